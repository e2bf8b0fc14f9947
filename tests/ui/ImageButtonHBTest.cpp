// The picture button: where it draws its picture, what it draws in each state, how presses become clicks,
// and how it looks at scale 1 and 2 against reference pictures the project drew.
#include "ImageButtonHB.h"
#include "Picture.h"
#include "PictureResources.h"
#include "TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<Picture> block(int w, int h, Color c = Color(200, 0, 0))
{
    return std::make_shared<Picture>(w, h, c);
}

// The button drawn at its own size onto a clear picture.
QImage render(ImageButtonHB& b, double scale = 1.0)
{
    QImage image(QSize(b.width(), b.height()) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    b.Action_Render(p);
    return image;
}

// The rectangle of pixels that are not clear.
QRect drawnRect(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

struct ButtonFixture : ::testing::Test {
    ButtonFixture()
    {
        host.resize(200, 200);
        button = new ImageButtonHB(&host);
        button->setGeometry(10, 10, 24, 24);
        host.show();
    }
    QWidget host;
    ImageButtonHB* button = nullptr;
};

} // namespace

TEST_F(ButtonFixture, PicturesAreDrawnCentredInTheButtonsProportions)
{
    struct Row {
        QSize control;
        QSize picture;
        QRect drawn;
    } rows[] = {
        {{24, 24}, {24, 24}, {0, 0, 24, 24}},
        {{24, 24}, {16, 16}, {4, 4, 16, 16}},
        {{24, 24}, {48, 48}, {0, 0, 24, 24}},  // wider than the control: fills it
        {{24, 24}, {16, 8}, {4, 4, 16, 16}},   // other proportions: stretched to the control's
        {{96, 8}, {100, 8}, {0, 0, 96, 8}},    // 100 × 8 at x = -2, clipped by the control
        {{16, 16}, {16, 16}, {0, 0, 16, 16}},
    };
    for (const Row& r : rows) {
        button->resize(r.control);
        button->SetIcons(block(r.picture.width(), r.picture.height()), nullptr);
        EXPECT_EQ(drawnRect(render(*button)), r.drawn) << r.control.width() << "x" << r.picture.width();
    }
    // The 100-wide picture in the 96 × 8 strip starts at x = -2: drawn into a wider surface, it shows there.
    button->resize(96, 8);
    button->SetIcons(block(100, 8), nullptr);
    QImage wide(100, 8, QImage::Format_ARGB32_Premultiplied);
    wide.fill(Qt::transparent);
    {
        QPainter p(&wide);
        p.translate(2, 0);
        button->Action_Render(p);
    }
    EXPECT_EQ(drawnRect(wide), QRect(0, 0, 100, 8));
}

TEST_F(ButtonFixture, StatesChooseThePictureTheShadeAndTheTransparency)
{
    const Color normal(200, 0, 0), active(0, 0, 200), background(255, 255, 255);
    button->SetIcons(block(16, 16, normal), block(16, 16, active));
    const auto centre = [&] { return QColor::fromRgba(render(*button).pixel(12, 12)); };
    const auto corner = [&] { return QColor::fromRgba(render(*button).pixel(1, 1)); };

    EXPECT_EQ(centre(), normal.toQColor());
    EXPECT_EQ(qAlpha(render(*button).pixel(1, 1)), 0) << "no background by default";

    button->setIsActive(true);
    EXPECT_EQ(centre(), active.toQColor());
    EXPECT_EQ(qAlpha(render(*button).pixel(1, 1)), 0) << "no active shade without a background";

    button->setBackgroundColor(background);
    button->setHasBackgroundColor(true);
    // White under #333333 at 20 % opacity.
    const QColor shaded = corner();
    EXPECT_NEAR(shaded.red(), 255 - int(0.2 * (255 - 0x33)), 2);
    EXPECT_EQ(shaded.alpha(), 255);

    button->setEnabled(false);
    const QColor disabled = QColor::fromRgba(render(*button).pixel(12, 12));
    EXPECT_NEAR(disabled.alpha(), 111, 2) << "picture and background, each at transparency 75";
    EXPECT_NEAR(QColor::fromRgba(render(*button).pixel(1, 1)).alpha(), 64, 2) << "no shade when disabled";
    EXPECT_GT(disabled.red(), disabled.blue()) << "the normal picture even while active";

    // Only an active picture: invisible while not active.
    button->setEnabled(true);
    button->setIsActive(false);
    button->setHasBackgroundColor(false);
    button->SetIcons(nullptr, block(16, 16, active));
    EXPECT_TRUE(drawnRect(render(*button)).isEmpty());
}

TEST_F(ButtonFixture, SettingAPropertyToItsValueDoesNotRepaint)
{
    const int64_t before = button->repaintRequests();
    button->setIsActive(false);
    button->setHasBorder(false);
    button->setBackgroundColor(Color::black());
    EXPECT_EQ(button->repaintRequests(), before);
    button->setIsActive(true);
    EXPECT_EQ(button->repaintRequests(), before + 1);
    button->setNormalImage(block(4, 4));
    EXPECT_EQ(button->repaintRequests(), before + 1) << "setting a picture does not repaint";
}

TEST_F(ButtonFixture, ClicksRaiseActionOnceWhenReleasedInside)
{
    button->SetIcons(block(24, 24), nullptr);
    QSignalSpy action(button, &ImageButtonHB::Action);

    // A still click: the press counts as inside, so the release raises Action once.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(action.count(), 1);
    EXPECT_FALSE(action.at(0).at(0).toBool());

    // A release exactly on the right edge is inside.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(24, 5));
    EXPECT_EQ(action.count(), 2);

    // Press, drag out, release outside: nothing, and the button stays down.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(button, QPoint(40, 5));
    EXPECT_FALSE(button->isInside());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(action.count(), 2);
    EXPECT_TRUE(button->isButtonDown());

    // A contextual press released inside reports True.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(action.count(), 3);
    EXPECT_TRUE(action.at(2).at(0).toBool());

    // Disabled: refused.
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(action.count(), 3);
}

namespace {

// Set ORVELA_UPDATE_REFERENCE=1 to draw the references again after an intended change of the drawing.
void compareWithReference(const QImage& drawn, const QString& name)
{
    testsupport::compareWithReference(drawn, QStringLiteral(ORVELA_TEST_DATA), QStringLiteral(ORVELA_BINARY_DIR), name);
}

} // namespace

TEST_F(ButtonFixture, GrabsAtScaleOneAndTwoMatchTheReferences)
{
    // A style toggle as the preferences dialog shows it (background and border), active, and a toolbar
    // button, grabbed through the widget's own painting.
    auto* toggle = new ImageButtonHB(&host);
    toggle->setGeometry(50, 10, 22, 22);
    toggle->SetIcons(EDIT_Bold(), EDIT_Bold_Active());
    toggle->setBackgroundColor(Color::white());
    toggle->setHasBackgroundColor(true);
    toggle->setHasBorder(true);
    toggle->setIsActive(true);
    button->SetIcons(EDIT_Italic(), EDIT_Italic_Active());
    toggle->show();

    for (int scale : {1, 2}) {
        for (ImageButtonHB* b : {button, toggle}) {
            QImage image(b->size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            b->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            compareWithReference(image, QStringLiteral("button-%1-%2x")
                                            .arg(b == button ? QStringLiteral("toolbar") : QStringLiteral("toggle"))
                                            .arg(scale));
        }
    }

    // At scale 2 a 24-point picture in a 24-point button is the picture's scale-2 drawing, pixel for pixel.
    QImage sharp(QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
    sharp.setDevicePixelRatio(2);
    sharp.fill(Qt::transparent);
    button->render(&sharp, QPoint(), QRegion(), QWidget::DrawChildren);
    sharp.setDevicePixelRatio(1);
    const QImage& face = EDIT_Italic()->bestFor(2).image();
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            differing += sharp.pixel(x, y) != face.pixel(x, y);
    if (differing > 0) {
        sharp.save(QStringLiteral(ORVELA_BINARY_DIR "/sharp-actual.png"));
        face.save(QStringLiteral(ORVELA_BINARY_DIR "/sharp-expected.png"));
    }
    EXPECT_EQ(differing, 0);
}
