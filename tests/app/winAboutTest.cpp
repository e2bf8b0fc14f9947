// Tests of the About and splash windows: one About window at a time, sizes after their pictures,
// placement, closing, and grabs compared with references drawn here.
#include "AppFixture.h"
#include "AppInfo.h"
#include "AppPictures.h"
#include "AppTestSupport.h"
#include "Desktop.h"
#include "RuntimeException.h"
#include "TestSupport.h"
#include "winAbout.h"
#include "winSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Installs pictures for the test's life.
struct PictureScope {
    // Pictures by name that the provider answers; a test fills the map after construction, and the
    // provider looks names up on each request, so entries added later are still found.
    std::map<QString, std::shared_ptr<Picture>> pictures;
    PictureScope()
    {
        // The provider captures this object and answers from its map only while the scope lives; a
        // name that is not in the map answers nullptr.
        AppPictures::setProvider([this](const QString& name) {
            auto it = pictures.find(name);
            return it == pictures.end() ? nullptr : it->second;
        });
    }
    ~PictureScope()
    {
        // Clearing both the provider and the fixed day here keeps one test's pictures and date
        // from reaching the next, even when an ASSERT returns from the test early.
        AppPictures::setProvider(nullptr);
        AppInfo::setToday(nullptr);
    }
};

// Closes the About window as its close box does, and makes sure it is gone before the next test.
void closeAbout()
{
    // The QPointer turns null if the window deletes itself during the pump, and the delete below
    // is then a delete of nullptr, which does nothing.
    QPointer<winAbout> w = winAbout::Instance();
    w->close();
    // Twenty milliseconds of events let the close and any deferred deletion run before the
    // explicit delete.
    testsupport::pump(20);
    delete w.data();
}

// The picture with each label's text drawn as the label draws it: centred in its rectangle, its own font
// and colour.
QImage reference(const Picture& picture, const std::vector<const QLabel*>& labels)
{
    // The converted image is painted on, so the picture's own image is left as it was. RGB32
    // matches the format of the grabs that it is compared with.
    QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    for (const QLabel* label : labels) {
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        // The label's own geometry and alignment flags place the text, so the reference follows
        // any move or realignment of the label.
        painter.drawText(label->geometry(), int(label->alignment()), label->text());
    }
    return image;
}

// Counts the pixels whose red, green or blue differ and ignores alpha. Images of different sizes
// count as wholly different: a 489x326 grab against a 489x325 reference counts 489*326 = 159414.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

} // namespace

TEST(winAboutTest, SizedAfterItsPictureAndPlacedOnItsScreen)
{
    PictureScope pictures;
    // A 600x300 picture gives a 600x350 window, so the window is 50 pixels higher than its
    // picture.
    pictures.pictures[QStringLiteral("HBD_About")] = apptest::patternPicture(600, 300);
    AppInfo::setToday([] { return QDate(2031, 1, 2); });
    winAbout* w = winAbout::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(600, 350));
    EXPECT_EQ(w->Canvas1()->geometry(), QRect(0, 0, 600, 300));
    EXPECT_EQ(w->lblVersion()->text(), QStringLiteral("Version 6.1.0.0"));
    EXPECT_EQ(w->lblVersion()->geometry(), QRect(129, 26, 245, 20));
    EXPECT_TRUE(w->lblCopyright()->text().startsWith(QStringLiteral("\u00A9 2006-2031 ")));
    // Anchored to the bottom: 72 points from the window's bottom edge to its top.
    EXPECT_EQ(w->lblCopyright()->geometry(), QRect(158, 350 - 92, 202, 20));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("About ") + AppInfo::LongVersion());
    // The window sits half the spare width from the left and a quarter of the spare height from
    // the top of the available area. For example, on a 1920x1040 area at 0,0 that is (660, 172),
    // with 690*0.25 = 172.5 truncated.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w->geometry().topLeft(), QPoint(available.x() + int((available.width() - 600) * 0.5),
                                              available.y() + int((available.height() - 350) * 0.25)));
    // Showing the window must leave every diagnostic button hidden; the failure message names any
    // button that is visible.
    winAbout::ShowAbout();
    for (QPushButton* b : w->diagnosticButtons())
        EXPECT_FALSE(b->isVisible()) << b->text().toStdString();
    closeAbout();
}

// Given the About window shown, then it asks the desktop to be a dialog without minimise or maximise.
TEST(winAboutTest, IsADialogWithoutMinimiseOrMaximise)
{
    // The window manager's properties exist only once the native window is exposed; before that,
    // request answers its defaults with minimise and maximise true, and the last two checks would
    // fail.
    PictureScope pictures;
    pictures.pictures[QStringLiteral("HBD_About")] = apptest::patternPicture(600, 300);
    winAbout::ShowAbout();
    winAbout* w = winAbout::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const desktop::WindowRequest asked = desktop::request(w);
    // The joined list in the message shows which types were asked for instead.
    EXPECT_TRUE(asked.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"))) << asked.types.join(' ').toStdString();
    EXPECT_FALSE(asked.minimize);
    EXPECT_FALSE(asked.maximize);
    closeAbout();
}

TEST(winAboutTest, OneWindowAtATimeAndANewOneAfterClosing)
{
    PictureScope pictures;
    pictures.pictures[QStringLiteral("HBD_About")] = apptest::patternPicture(489, 326);
    winAbout::ShowAbout();
    // A QPointer, so that the check after the close can see the window deleted.
    QPointer<winAbout> first = winAbout::Instance();
    // A second ShowAbout while one window is open must reuse it.
    winAbout::ShowAbout();
    EXPECT_EQ(winAbout::Instance(), first.data());
    int aboutWindows = 0;
    // Counting every top-level widget catches a second About window even if Instance kept pointing
    // at the first.
    for (QWidget* top : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<winAbout*>(top) != nullptr;
    EXPECT_EQ(aboutWindows, 1);

    first->close();
    // Closing alone must delete the window, since nothing here deletes it; waitUntil answers false
    // at its timeout and the check then fails.
    EXPECT_TRUE(testsupport::waitUntil([&] { return first.isNull(); }));
    AppInfo::setToday(nullptr);
    winAbout* second = winAbout::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->lblCopyright()->text().contains(QStringLiteral("2006-%1 ").arg(QDate::currentDate().year())));
    closeAbout();
}

TEST(winAboutTest, WithoutItsPictureTheOpeningFailsAtTheDesignedSize)
{
    PictureScope pictures;
    // With no picture registered the first Instance throws; the next call must still give a window
    // at its designed 489x378, with its labels set.
    EXPECT_THROW(winAbout::Instance(), NilObjectException);
    winAbout* w = winAbout::Instance();
    EXPECT_EQ(w->size(), QSize(489, 378));
    EXPECT_EQ(w->lblVersion()->text(), QStringLiteral("Version 6.1.0.0"));
    closeAbout();
}

TEST(winAboutTest, TheGrabShowsThePictureWithTheLabelsInPlace)
{
    PictureScope pictures;
    const auto picture = apptest::patternPicture(489, 326);
    pictures.pictures[QStringLiteral("HBD_About")] = picture;
    winAbout::ShowAbout();
    winAbout* w = winAbout::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Grabbing the canvas rather than the window limits the comparison to the area that the
    // picture covers.
    const QImage grab = w->Canvas1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = reference(*picture, {w->lblVersion(), w->lblCopyright()});
    // Zero differences mean that both labels drew at the reference's place, font and colour.
    EXPECT_EQ(differingPixels(grab, expected), 0);
    // The labels did draw something, inside their rectangles.
    EXPECT_GT(differingPixels(expected, picture->image().convertToFormat(QImage::Format_RGB32)), 0);
    closeAbout();
}

TEST_F(AppFixture, TheHiddenResetPrefsButtonForcesTheFirstRunValuesAndSavesThem)
{
    PictureScope pictures;
    pictures.pictures[QStringLiteral("HBD_About")] = apptest::patternPicture(489, 326);
    // Looks the button up again on each call, because each ShowAbout after closeAbout gives a new
    // window.
    const auto resetButton = [] {
        for (QPushButton* b : winAbout::Instance()->diagnosticButtons())
            if (b->text() == QStringLiteral("Reset Prefs"))
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    // The default 0 tells an absent value apart from the 40 and 72 that the test expects.
    const auto fontSize = [] { return QRT_Preferences::IntegerValue(QStringLiteral("PrompterFontSize"), 0); };
    // A store past its first run, holding the user's own values.
    const auto userValues = [] {
        QRT_Preferences::setStringValue(QStringLiteral("FirstOV6Run"), QStringLiteral("Done"));
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 40);
        QRT_Preferences::setColorValue(QStringLiteral("Markup2"), Color::fromRGB(0x123456));
        QRT_Preferences::setBooleanValue(QStringLiteral("CheckUpdatesAtStartup"), false);
    };

    // Without an application object the click changes nothing and raises nothing.
    userValues();
    winAbout::ShowAbout();
    QPushButton* button = resetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    // The button is hidden by design; it is shown here so that the click lands on a visible,
    // exposed window as a user's would.
    button->setVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(winAbout::Instance()));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fontSize(), 40);
    EXPECT_TRUE(reports.empty());
    closeAbout();

    // From here the fixture's make has run, and the same user values are set and saved, so that
    // the file's bytes give a state to compare with after the click.
    make();
    userValues();
    QRT_Preferences::Save();
    const QByteArray before = preferencesBytes();
    winAbout::ShowAbout();
    button = resetButton();
    button->setVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(winAbout::Instance()));
    QTest::mouseClick(button, Qt::LeftButton);

    // Forced although the first run is long done: the first-run values, and saved at once.
    EXPECT_EQ(fontSize(), 72);
    EXPECT_EQ(QRT_Preferences::ColorValue(QStringLiteral("Markup2"), Color()).rgb(), 0xA36929u);
    EXPECT_FALSE(QRT_Preferences::BooleanValue(QStringLiteral("CheckUpdatesAtStartup"), true))
        << "a setting outside the first-run values is left as it was";
    // The file's bytes changed without any Save call here, so the click saved on its own.
    EXPECT_NE(preferencesBytes(), before);
    // Dropping the dictionary in memory and loading again shows that the 72 comes from the file.
    QRT_Preferences::setMyDict(nullptr);
    QRT_Preferences::Load();
    EXPECT_EQ(fontSize(), 72) << "the reset reached the file";
    EXPECT_TRUE(reports.empty());
    closeAbout();
}

TEST(winSplashTest, SizedAfterItsPictureElseAsDesigned)
{
    PictureScope pictures;
    {
        winSplash splash;
        EXPECT_EQ(splash.size(), QSize(511, 317));
        EXPECT_EQ(splash.lblCopyright()->text(), AppInfo::CopyrightText());
        EXPECT_EQ(splash.tmrClose().mode(), Timer::Mode::Multiple);
        EXPECT_EQ(splash.tmrCloseAlternate().mode(), Timer::Mode::Multiple);
        EXPECT_EQ(splash.tmrClose().period(), 3000);
        EXPECT_EQ(splash.tmrCloseAlternate().period(), 3000);
        EXPECT_TRUE(splash.tmrClose().isRunning());
    }
    // With a picture the window follows its 640x400, and the close timer fires once while the
    // other timer still repeats.
    pictures.pictures[QStringLiteral("HBD_Splash")] = apptest::patternPicture(640, 400);
    winSplash splash;
    EXPECT_EQ(splash.size(), QSize(640, 400));
    EXPECT_EQ(splash.cvLogo()->geometry(), QRect(0, 0, 640, 400));
    EXPECT_EQ(splash.tmrClose().mode(), Timer::Mode::Single);
    EXPECT_EQ(splash.tmrCloseAlternate().mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

TEST(winSplashTest, ClosesWhenATimerFiresOrAtAClick)
{
    PictureScope pictures;
    pictures.pictures[QStringLiteral("HBD_Splash")] = apptest::patternPicture(511, 317);
    const struct {
        const char* name;
        std::function<void(winSplash&)> closeIt;
    } cases[] = {
        {"close timer", [](winSplash& s) { s.tmrClose().fire(); }},
        {"other timer", [](winSplash& s) { s.tmrCloseAlternate().fire(); }},
        {"click", [](winSplash& s) { QTest::mouseClick(s.cvLogo(), Qt::LeftButton, {}, QPoint(250, 150)); }},
        {"click on the copyright line", [](winSplash& s) { QTest::mouseClick(s.cvLogo(), Qt::LeftButton, {}, QPoint(255, 287)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        winSplash splash;
        bool acted = false;
        // The action runs 50 ms into the modal loop that ShowModal starts, so the splash is
        // already visible when the case acts.
        QTimer::singleShot(50, &splash, [&splash, &c, &acted] {
            EXPECT_TRUE(splash.isVisible());
            acted = true;
            c.closeIt(splash);
        });
        // The guard ends the modal loop after 2500 ms if the case did not close the splash. Once
        // the guard has fired it is no longer active, which the check below reports as a failure.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &splash, [&splash] { splash.done(0); });
        guard.start(2500);
        splash.ShowModal();
        EXPECT_TRUE(acted);
        EXPECT_TRUE(guard.isActive()) << "the splash did not close";
        EXPECT_FALSE(splash.isVisible());
    }
}

TEST(winSplashTest, TheGrabShowsThePictureWithTheCopyrightLine)
{
    PictureScope pictures;
    const auto picture = apptest::patternPicture(511, 317);
    pictures.pictures[QStringLiteral("HBD_Splash")] = picture;
    winSplash splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // The label spans x 161 to 350 and y 277 to 297, so the click case at 255,287 falls on it and
    // must still close the splash.
    EXPECT_EQ(splash.lblCopyright()->geometry(), QRect(161, 277, 189, 20));
    const QImage grab = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differingPixels(grab, reference(*picture, {splash.lblCopyright()})), 0);
    splash.close();
}
