// The start-up options window: its form, the check boxes' coupling, and what Continue, Escape and Quit give.
#include "winStartup.h"

#include "Picture.h"
#include "PictureResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(winStartup, FormAndTheCouplingOfTheTwoChecks)
{
    winStartup w;
    EXPECT_EQ(w.windowTitle(), "Reset Startup Options");
    EXPECT_EQ(w.size(), QSize(512, 180));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
    EXPECT_EQ(w.lblAppName->text(), "Orvela 6.1.0.0");
    EXPECT_EQ(w.cmdContinue->geometry(), QRect(392, 140, 100, 20));
    EXPECT_EQ(w.chkResetPreferences->geometry(), QRect(142, 60, 350, 20));
    // Since Continue is not the default button, Return presses nothing, as the later test checks.
    EXPECT_FALSE(w.cmdContinue->isDefault());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The point 5,10 hits the box at the left of each 20-pixel-high check box.
    QTest::mouseClick(w.chkClearRecents, Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_TRUE(w.chkClearRecents->isChecked());
    QTest::mouseClick(w.chkResetPreferences, Qt::LeftButton, {}, QPoint(5, 10));
    // Checking the reset of preferences disables the recents box but keeps its check; unchecking
    // it enables the box again unchanged.
    EXPECT_FALSE(w.chkClearRecents->isEnabled());
    EXPECT_TRUE(w.chkClearRecents->isChecked()) << "disabled, still checked";
    QTest::mouseClick(w.chkResetPreferences, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(w.chkClearRecents->isEnabled());
    EXPECT_TRUE(w.chkClearRecents->isChecked());
}

namespace {

// Runs ResetOptions and, once its window is up, does `act` on it.
std::unique_ptr<ResetOptionsHB> runWith(const std::function<void(winStartup&)>& act)
{
    // Posted with a zero delay, the action runs inside the modal loop of ResetOptions once its
    // window is up. The first visible winStartup gets the action, and a failure is added if none
    // is found.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<winStartup*>(w); window != nullptr && window->isVisible()) {
                act(*window);
                return;
            }
        ADD_FAILURE() << "the window did not open";
    });
    // ResetOptions returns only when its window closes: the choices for Continue, or nullptr for
    // Quit.
    return winStartup::ResetOptions();
}

} // namespace

TEST(winStartup, ContinueEscapeQuitAndReturn)
{
    std::unique_ptr<ResetOptionsHB> plain = runWith([](winStartup& w) { QTest::mouseClick(w.cmdContinue, Qt::LeftButton); });
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->ResetPreferences);
    EXPECT_FALSE(plain->ClearRecents);

    std::unique_ptr<ResetOptionsHB> escaped = runWith([](winStartup& w) {
        w.chkResetPreferences->setChecked(true);
        QTest::keyClick(&w, Qt::Key_Return); // presses nothing
        ASSERT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    ASSERT_NE(escaped, nullptr) << "Escape is Continue";
    EXPECT_TRUE(escaped->ResetPreferences);

    EXPECT_EQ(runWith([](winStartup& w) { QTest::mouseClick(w.cmdQuit, Qt::LeftButton); }), nullptr);
    // Closing the window in any other way also answers nullptr.
    EXPECT_EQ(runWith([](winStartup& w) { w.close(); }), nullptr) << "closed otherwise: Quit";
}

TEST(winStartup, TheLogoIsDrawnSharpAtScaleTwo)
{
    winStartup w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::shared_ptr<Picture> logo = HBD_Logo();
    ASSERT_NE(logo, nullptr);
    for (int scale : {1, 2}) {
        // The target is the logo's 92x64 times the scale. With the device pixel ratio set, render
        // draws at that scale; resetting the ratio to 1 makes pixel(x, y) address device pixels.
        QImage grab(QSize(92, 64) * scale, QImage::Format_ARGB32_Premultiplied);
        grab.setDevicePixelRatio(scale);
        grab.fill(Qt::transparent);
        w.cvHBD_Logo->render(&grab, QPoint(), QRegion(), QWidget::DrawChildren);
        grab.setDevicePixelRatio(1);
        // At scale 2 the render must match the 184x128 face pixel for pixel, which an enlarged 1x
        // face would not.
        const QImage& face = logo->bestFor(scale).image();
        ASSERT_EQ(face.size(), grab.size());
        int differing = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                differing += grab.pixel(x, y) != face.pixel(x, y);
        EXPECT_EQ(differing, 0) << "scale " << scale;
    }
}
