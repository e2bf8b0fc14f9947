// Tests of the alert, time formatting and screen placement helpers.
#include "MessageBoxDialogService.h"
#include "MessageDialogService.h"
#include "QRT.h"
#include "RuntimeException.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// Under an hour the text is minutes and seconds; from an hour on, hours come first and keep
// growing past two digits instead of rolling into days; a negative time gets a leading minus sign.
TEST(QRT, FormatTime)
{
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},         {59, "00:59"},       {60, "01:00"},         {3599, "59:59"},
        {3600, "01:00:00"},   {3661, "01:01:01"},  {86399, "23:59:59"},   {86400, "24:00:00"},
        {360000, "100:00:00"}, {-75, "-01:15"},    {INT64_MIN, "-2562047788015215:30:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QRT::FormatTime(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(QRT, ScreenIndexOfCentre)
{
    // Two screens side by side; the second one's menu bar takes its top 25 points.
    const std::vector<QRect> areas = {QRect(0, 0, 1000, 800), QRect(1000, 25, 1000, 775)};
    // Several windows put their centre exactly on a screen edge, so each expected index fixes
    // which edges count as inside; for example the 300-wide window at x = 900 has its centre at
    // 1050, on the second screen.
    const struct {
        const char* name;
        QRect window;
        int64_t index;
    } cases[] = {
        {"inside the first", QRect(100, 100, 200, 100), 0},
        {"straddling, centre on the second", QRect(900, 100, 300, 100), 1},
        {"straddling, centre on the first", QRect(800, 100, 300, 100), 0},
        {"centre on the first's left edge", QRect(-100, 100, 200, 100), -1},
        {"centre on the first's right edge", QRect(900, 100, 200, 100), 0},
        {"centre on the second's top edge", QRect(1100, -25, 100, 100), -1},
        {"centre on the second's bottom edge", QRect(1100, 750, 100, 100), 1},
        {"off every screen", QRect(5000, 5000, 10, 10), -1},
        {"odd size truncates the centre", QRect(-1, 10, 3, 10), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QRT::ScreenIndexOfCentre(c.window, areas), c.index) << c.name;
    // With no areas at all the answer is -1.
    EXPECT_EQ(QRT::ScreenIndexOfCentre(QRect(0, 0, 10, 10), {}), -1);
}

// The window goes at fraction fx of the free width and fy of the free height; in the first case x
// = 100 + (1000 − 400) × 0.5 = 400 and y = 25 + (775 − 175) × 0.25 = 175. Only the window's size
// counts, as the window at (7, 7) in the "top left" case shows.
TEST(QRT, PlacedTopLeft)
{
    const QRect area(100, 25, 1000, 775);
    const struct {
        const char* name;
        QRect window;
        double fx, fy;
        QPoint topLeft;
    } cases[] = {
        {"centred, a quarter down", QRect(0, 0, 400, 175), 0.5, 0.25, QPoint(400, 175)},
        {"fractions clamped", QRect(0, 0, 400, 175), -2, 5, QPoint(100, 625)},
        {"top left", QRect(7, 7, 400, 175), 0, 0, QPoint(100, 25)},
        {"larger than the area", QRect(0, 0, 1200, 975), 0.5, 0.5, QPoint(0, -75)},
        {"truncated toward zero", QRect(0, 0, 997, 772), 0.5, 0.5, QPoint(101, 26)},
        {"not a number counts as 0", QRect(0, 0, 400, 175), std::nan(""), 1, QPoint(100, 625)},
    };
    // In the other rows, fractions clamp to 0 to 1, so fy 5 gives 25 + 600 = 625; a window larger
    // than the area has a negative free size, giving 100 − 100 = 0 and 25 − 100 = −75; 101.5 and
    // 26.5 truncate to 101 and 26; and NaN is taken as 0.
    for (const auto& c : cases)
        EXPECT_EQ(QRT::PlacedTopLeft(c.window, area, c.fx, c.fy), c.topLeft) << c.name;
}

TEST(QRT, PositionOnScreenMovesAWindowOnItsScreenAndLeavesAnOffScreenOneAlone)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(area.x() + 10, area.y() + 10, 200, 100);
    // A window 10 points inside the primary screen's free area is on that screen, counted by its
    // index in QGuiApplication::screens().
    EXPECT_EQ(QRT::CurrentScreen(&window), QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
    QRT::PositionOnScreen(&window, 0.5, 0.25);
    // The expected geometry comes from PlacedTopLeft on the same area, so this checks that
    // PositionOnScreen uses the window's size and its screen's available area.
    EXPECT_EQ(window.geometry(), QRect(QRT::PlacedTopLeft(QRect(0, 0, 200, 100), area, 0.5, 0.25), QSize(200, 100)));

    // 5000 points past the bottom right corner of the primary area, where the test expects no
    // screen.
    const QRect away(area.right() + 5000, area.bottom() + 5000, 200, 100);
    window.setGeometry(away);
    EXPECT_EQ(QRT::CurrentScreen(&window), -1);
    // With no screen found, PositionOnScreen leaves the geometry as it was.
    QRT::PositionOnScreen(&window, 0.5, 0.5);
    EXPECT_EQ(window.geometry(), away);
    // A null widget raises NilObjectException instead of answering -1.
    EXPECT_THROW(QRT::CurrentScreen(nullptr), NilObjectException);
}

namespace {

// Answers each dialog with the next scripted button and keeps what it was asked to show.
struct ScriptedDialogs : MessageDialogService {
    // Every request is kept, and the same preset answer is returned each time.
    Button ShowModal(const Request& request) override
    {
        requests.push_back(request);
        return answer;
    }
    Button answer = Button::Closed;
    std::vector<Request> requests;
};

struct ScriptedDialogsInstalled {
    // The constructor installs the scripted service and the destructor removes it, so later tests
    // get the default service back.
    ScriptedDialogsInstalled() : dialogs(std::make_shared<ScriptedDialogs>()) { MessageDialogService::setInstance(dialogs); }
    ~ScriptedDialogsInstalled() { MessageDialogService::setInstance(nullptr); }
    std::shared_ptr<ScriptedDialogs> dialogs;
};

} // namespace

TEST(QRT, AlertAnswersTheButtonThatClosedTheDialog)
{
    using B = MessageDialogService::Button;
    ScriptedDialogsInstalled scripted;
    const struct {
        B pressed;
        int64_t result;
    } cases[] = {{B::Action, 1}, {B::Cancel, 2}, {B::Alternate, 3}, {B::Closed, 0}};
    for (const auto& c : cases) {
        scripted.dialogs->answer = c.pressed;
        EXPECT_EQ(QRT::Alert(2, "Message", "Why", "Save", "Cancel", "Don't Save"), c.result);
    }
    // The last request shows that Alert passes on the message, the explanation and all three
    // captions, and shows both extra buttons when their captions are given.
    const auto& r = scripted.dialogs->requests.back();
    EXPECT_EQ(r.message, QStringLiteral("Message"));
    EXPECT_EQ(r.explanation, QStringLiteral("Why"));
    EXPECT_EQ(r.actionCaption, QStringLiteral("Save"));
    EXPECT_EQ(r.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_EQ(r.alternateCaption, QStringLiteral("Don't Save"));
    EXPECT_TRUE(r.cancelVisible && r.alternateVisible);
}

TEST(QRT, AlertIconsAndButtonsFollowTheTypeAndTheCaptions)
{
    using I = MessageDialogService::Icon;
    ScriptedDialogsInstalled scripted;
    // Types 0 to 4 choose Stop, Note, Caution, None and Question; 7 and -1 fall back to Default.
    const I icons[] = {I::Stop, I::Note, I::Caution, I::None, I::Question, I::Default, I::Default};
    const int64_t types[] = {0, 1, 2, 3, 4, 7, -1};
    for (size_t i = 0; i < std::size(types); ++i) {
        QRT::Alert(types[i], "m", "", "", "", "");
        EXPECT_EQ(scripted.dialogs->requests.back().icon, icons[i]) << types[i];
    }
    // The last call passed empty captions, and an empty cancel or alternate caption hides that
    // button.
    const auto& oneButton = scripted.dialogs->requests.back();
    EXPECT_FALSE(oneButton.cancelVisible);
    EXPECT_FALSE(oneButton.alternateVisible);

    // A cancel caption alone shows the cancel button and keeps the alternate one hidden.
    QRT::Alert(1, "m", "", "OK", "Cancel", "");
    EXPECT_TRUE(scripted.dialogs->requests.back().cancelVisible);
    EXPECT_FALSE(scripted.dialogs->requests.back().alternateVisible);
}

TEST(QRT, TheMessageBoxServiceMapsItsButtons)
{
    using B = MessageDialogService::Button;
    const struct {
        const char* press; // null: close the dialog with Escape
        bool withCancel;
        B result;
        // The action caption is "Go" unless a case gives another; the last case gives an empty one
        // to get an OK button.
        const char* action = "Go";
    } cases[] = {
        {"Go", true, B::Action}, {"Stop", true, B::Cancel}, {"Other", true, B::Alternate}, {nullptr, true, B::Cancel},
        {"Go", false, B::Action},
        // No caption of its own: the usual confirmation, not a blank button.
        {"OK", false, B::Action, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "Escape");
        bool pressed = false;
        // The zero-delay timer fires inside the modal loop that ShowModal starts below. The
        // presses are queued once more, so they run after this lambda returns, while the box is
        // still open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The request's Caution icon shows as the Warning icon.
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->text(), QStringLiteral("Message"));
            // The alternate button is always visible here, so the box has three buttons with
            // cancel and two without.
            EXPECT_EQ(box->buttons().size(), c.withCancel ? 3 : 2);
            if (!c.press) {
                QMetaObject::invokeMethod(box, [box] { QTest::keyClick(box, Qt::Key_Escape); }, Qt::QueuedConnection);
            } else {
                bool found = false;
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == QString::fromUtf8(c.press)) {
                        found = true;
                        QMetaObject::invokeMethod(b, [b] { b->click(); }, Qt::QueuedConnection);
                    }
                }
                EXPECT_TRUE(found) << "a button reads " << c.press;
                // If no button matches, done(0) closes the box so that ShowModal returns and the
                // loop goes on instead of waiting.
                if (!found)
                    QMetaObject::invokeMethod(box, [box] { box->done(0); }, Qt::QueuedConnection);
            }
            pressed = true;
        });
        MessageDialogService::Request r;
        r.icon = MessageDialogService::Icon::Caution;
        r.message = QStringLiteral("Message");
        r.actionCaption = QString::fromUtf8(c.action);
        r.cancelCaption = QStringLiteral("Stop");
        r.cancelVisible = c.withCancel;
        r.alternateCaption = QStringLiteral("Other");
        r.alternateVisible = true;
        // Escape, with a cancel button shown, answers Cancel, not Closed.
        EXPECT_EQ(MessageBoxDialogService().ShowModal(r), c.result);
        // Proves the timer callback ran, so the checks inside it were reached.
        EXPECT_TRUE(pressed);
    }
}
