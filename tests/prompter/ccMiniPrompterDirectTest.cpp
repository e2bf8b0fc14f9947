// The editor's mini prompter in a real 1920 × 1080 editor window: when it repaints and keeps the display
// awake, its speeds, the wheel, keys and presses reaching the pane, activation, displaying a script twice,
// the fit-to-time dialog's window, and a frame of a real script.
#include "ccMiniPrompterDirect.h"

#include "FormattedText.h"
#include "IScript.h"
#include "MessageDialogService.h"
#include "QRT_Preferences.h"
#include "TestSupport.h"
#include "TickClock.h"
#include "ccScriptPrompter.h"
#include "clsPrompter.h"
#include "clsPrompterTimer.h"
#include "clsPrompterDoc.h"
#include "winTime.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The editor window as the mini prompter sees it: a real top-level window whose Operator page shows or
// not as the test says.
class MiniEditor : public QWidget, public IScriptEditorWindow {
public:
    void SetTabPanel(EditorPage page) override { tab = page; }
    bool OperatorPageShown() override { return operatorShown; }
    QWidget* DialogWindow() override { return this; }
    bool operatorShown = true;
    std::optional<EditorPage> tab;
};

class MiniScript : public IScript {
public:
    explicit MiniScript(IScriptEditorWindow* editor) : m_editor(editor) {}
    QString Title() override { return QStringLiteral("Rehearsal"); }
    IScriptEditorWindow* Editor() override { return m_editor; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}

private:
    IScriptEditorWindow* m_editor;
};

// The editor's document: a real control holding a few lines of text.
struct MiniFixture : ::testing::Test {
    MiniFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        TickClock::setSource([this] { return nowUs; });
        ccMiniPrompterDirect::KeepAwake = [this] { ++keptAwake; };
        editor.resize(1920, 1080);
        editorText = new FormattedText(&editor);
        editorText->setGeometry(0, -3000, 1200, 900);
        editorText->Event_Open();
        QString text = QStringLiteral("First line of the script");
        for (int i = 2; i <= 60; ++i)
            text += QStringLiteral("\nLine %1 of the script").arg(i);
        editorText->setText(text);
        // Where the editor's file panel lies in a 1920 × 1080 window.
        mini = new ccMiniPrompterDirect(&editor, &editor);
        mini->setGeometry(11, 140, 1874, 919);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    ~MiniFixture() override
    {
        delete mini;
        ccMiniPrompterDirect::KeepAwake = nullptr;
        ccMiniPrompterDirect::FitToTimeDialog = nullptr;
        TickClock::setSource(nullptr);
        QRT_Preferences::setMyDict(nullptr);
    }

    // Shows the script and runs the event loop until the pane has taken in its copy and animates.
    bool display()
    {
        mini->DisplayScript(script, editorText->getDoc(), &editor);
        return loaded();
    }
    bool loaded()
    {
        return testsupport::waitUntil(
            [this] {
                return mini->Pane().prompterDoc().getParagraphCount() == editorText->getDoc()->getParagraphCount()
                       && mini->Pane().PrompterTimer() != nullptr
                       && mini->Pane().LoadThread().State() == QRT_Thread::ThreadState::NotRunning;
            },
            20000);
    }
    // One animation tick as the timer runs it, 20 ms after the previous one.
    void tick()
    {
        nowUs += 20000;
        mini->Pane().PrompterTimer()->Event_Action();
    }
    // Lets the canvas paint what was asked of it.
    bool painted() { return testsupport::waitUntil([this] { return !mini->pDirty; }); }

    double nowUs = 1e9;
    int keptAwake = 0;
    MiniEditor editor;
    FormattedText* editorText = nullptr;
    ccMiniPrompterDirect* mini = nullptr;
    std::shared_ptr<MiniScript> script = std::make_shared<MiniScript>(&editor);
};

} // namespace

TEST_F(MiniFixture, APausedPrompterRepaintsOnceAfterEachDirtyingEventAndOnlyOnTheOperatorPage)
{
    ASSERT_TRUE(display());
    clsPrompter& p = mini->ScrollModel();
    ASSERT_FALSE(p.IsRunning());
    tick();
    ASSERT_TRUE(painted());
    const int64_t before = mini->Canvas()->invalidations();
    const int awakeBefore = keptAwake;
    EXPECT_GE(awakeBefore, 1);
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(mini->Canvas()->invalidations(), before); // idle: nothing per tick
    EXPECT_EQ(keptAwake, awakeBefore);

    struct Row {
        const char* what;
        std::function<void()> dirty;
    };
    const Row rows[] = {
        {"speed change", [&] { mini->ChangeSpeed(1.5); }},
        {"move over the canvas",
         [&] {
             QMouseEvent move(QEvent::MouseMove, QPointF(400, 300), mini->Canvas()->mapToGlobal(QPointF(400, 300)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(mini->Canvas(), &move);
         }},
        {"pause", [&] { mini->PausePrompting(); }},
        {"reload", [&] { mini->Reload(); }},
        {"display reset", [&] { mini->ResetDisplay(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const int64_t start = mini->Canvas()->invalidations();
        r.dirty();
        ASSERT_TRUE(mini->pDirty);
        ASSERT_TRUE(loaded());
        tick();
        EXPECT_EQ(mini->Canvas()->invalidations(), start + 1);
        ASSERT_TRUE(painted());
        tick();
        tick();
        EXPECT_EQ(mini->Canvas()->invalidations(), start + 1);
    }

    // Another page shows: a dirty or running prompter still advances but neither repaints nor keeps
    // the display awake.
    editor.operatorShown = false;
    mini->ResetDisplay();
    p.Resume();
    const double position = p.Position();
    const int64_t start = mini->Canvas()->invalidations();
    const int awake = keptAwake;
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_EQ(mini->Canvas()->invalidations(), start);
    EXPECT_EQ(keptAwake, awake);
    EXPECT_GT(p.Position(), position);
    // Back on the Operator page a running prompter repaints on every tick.
    editor.operatorShown = true;
    tick();
    ASSERT_TRUE(painted()); // the animation timer's own ticks may run meanwhile
    const int64_t painting = mini->Canvas()->invalidations();
    const int awakePainting = keptAwake;
    tick();
    tick();
    EXPECT_EQ(mini->Canvas()->invalidations(), painting + 2);
    EXPECT_EQ(keptAwake, awakePainting + 2);
}

TEST_F(MiniFixture, SpeedsPassAsTheMiniPrompterTakesThem)
{
    clsPrompter& p = mini->ScrollModel();
    p.Speed = 0.2;
    mini->setCurrentSpeed(2.5);
    EXPECT_DOUBLE_EQ(p.Speed, 0.5);
    EXPECT_DOUBLE_EQ(mini->mCurrentSpeed, 2.5);
    p.Speed = 0.1;
    mini->setCurrentSpeed(2.5); // the pane's current speed already: nothing
    EXPECT_DOUBLE_EQ(p.Speed, 0.1);
    EXPECT_DOUBLE_EQ(mini->CurrentSpeed(), 2.5);

    mini->SetStartingSpeed(1.5); // not clamped
    EXPECT_DOUBLE_EQ(p.Speed, 1.5);
    mini->SetStartingSpeed(-0.25);
    EXPECT_DOUBLE_EQ(p.Speed, -0.25);
}

TEST_F(MiniFixture, WheelTurnsReachThePaneAndAreNeverConsumed)
{
    ASSERT_TRUE(display());
    clsPrompter& p = mini->ScrollModel();
    // By the default bindings a wheel turned down is Forward (faster), up is Back (slower).
    struct Row {
        int angleY;       // Qt's angle delta: negative when turned towards the user
        int speedChange;  // the sign of the change of Speed
    };
    const Row rows[] = {{-120, +1}, {120, -1}, {0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angleY);
        p.Pause();
        p.Speed = 0.3;
        const QPointF at(500, 400);
        QWheelEvent wheel(at, mini->Canvas()->mapToGlobal(at), QPoint(), QPoint(0, r.angleY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(mini->Canvas(), &wheel);
        EXPECT_FALSE(wheel.isAccepted());
        EXPECT_EQ((p.Speed > 0.3) - (p.Speed < 0.3), r.speedChange);
        EXPECT_EQ(p.IsRunning(), r.speedChange != 0);
    }
}

TEST_F(MiniFixture, KeysPressesAndActivationReachThePane)
{
    ASSERT_TRUE(display());
    clsPrompter& p = mini->ScrollModel();
    editor.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mini->KeyField()->hasFocus(); }));
    EXPECT_EQ(mini->KeyField()->pos(), QPoint(-500, -500));

    // Space (Pause) starts and pauses; Down (Forward) speeds up; every key goes to the pane.
    ASSERT_FALSE(p.IsRunning());
    ASSERT_EQ(QApplication::focusWidget(), mini->KeyField());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(p.IsRunning());
    const double speed = p.Speed;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_GT(p.Speed, speed);
    EXPECT_TRUE(mini->KeyField()->text().isEmpty()); // consumed, never typed into the field
    EXPECT_TRUE(mini->KeyField()->hasFocus());

    // Deactivating the editor pauses; activating does not resume.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(mini, &deactivate);
    EXPECT_FALSE(p.IsRunning());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(mini, &activate);
    EXPECT_FALSE(p.IsRunning());

    // A press in the cue band at the left edge moves the cue there; elsewhere a click toggles pausing.
    QTest::mouseClick(mini->Canvas(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_EQ(p.CuePosition(), 200);
    EXPECT_FALSE(p.IsRunning());
    QTest::mouseClick(mini->Canvas(), Qt::LeftButton, {}, QPoint(900, 200));
    EXPECT_TRUE(p.IsRunning());
}

TEST_F(MiniFixture, TheSameScriptShownAgainStartsFromAClearedState)
{
    ASSERT_TRUE(display());
    clsPrompter& p = mini->ScrollModel();
    p.Resume();
    p.Speed = 1;
    for (int i = 0; i < 100; ++i)
        tick();
    ASSERT_GE(p.DisplayTime(), 2);
    ASSERT_GT(p.Position(), 0);

    mini->DisplayScript(script, editorText->getDoc(), &editor);
    EXPECT_EQ(p.DisplayTime(), 0);
    EXPECT_EQ(p.Position(), 0);
    EXPECT_TRUE(p.AutoHide);
    EXPECT_TRUE(mini->pDirty);
    EXPECT_EQ(p.Script(), script);
    ASSERT_TRUE(loaded());
}

TEST_F(MiniFixture, FitToTimeOpensWithinTheEditorWindow)
{
    ASSERT_TRUE(display());
    clsPrompter& p = mini->ScrollModel();
    QWidget* openedIn = nullptr;
    clsPrompter* forPrompter = nullptr;
    bool pausedFirst = false;
    ccMiniPrompterDirect::FitToTimeDialog = [&](QWidget* window, clsPrompter& prompter) {
        openedIn = window;
        forPrompter = &prompter;
        pausedFirst = !prompter.IsRunning();
    };
    p.Resume();
    mini->ShowFitToTime();
    EXPECT_EQ(openedIn, &editor);
    EXPECT_EQ(forPrompter, &p);
    EXPECT_TRUE(pausedFirst);
}

TEST_F(MiniFixture, AFrameShowsTheFirstLineWhereThePanePutsIt)
{
    ASSERT_TRUE(display());
    tick();
    ASSERT_TRUE(painted());
    clsPrompter& p = mini->ScrollModel();
    const Color text = mini->Pane().PromptTextColor;
    const QImage frame = mini->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), QSize(1874, 919));
    // The caret at the start: the first line's bottom stands at the cue, half the height down.
    ASSERT_EQ(p.CuePosition(), 919 / 2);
    auto textPixels = [&](int top, int bottom) {
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, frame.height()); ++y)
            for (int x = 0; x < frame.width(); ++x)
                n += Color::fromQColor(frame.pixelColor(x, y)) == text;
        return n;
    };
    EXPECT_GT(textPixels(p.CuePosition() - p.LineHeight(), p.CuePosition() + 2), 50);
    EXPECT_EQ(textPixels(0, p.CuePosition() - p.LineHeight() - 2), 0); // nothing above the first line
    // Nothing of the operator toolbar in the mini prompter: the background fills the top.
    EXPECT_EQ(Color::fromQColor(frame.pixelColor(900, 5)), p.BackgroundColor);
}

// Given a sixty-line script, when the mini prompter has taken in its copy and ticks, then the scroll model
// knows the whole script's height, not the one line of the copy still being made when the first tick ran
// (prompting then stopped after a line), and a second display of the same script measures it again.
TEST_F(MiniFixture, TheWholeScriptIsMeasuredOnceTheCopyIsTakenIn)
{
    ASSERT_TRUE(display());
    tick();
    clsPrompter& p = mini->ScrollModel();
    EXPECT_GT(p.ScriptHeight(), 50.0 * double(p.LineHeight())) << "sixty lines measured";
    const double first = p.ScriptHeight();
    mini->DisplayScript(script, editorText->getDoc(), &editor);
    ASSERT_TRUE(loaded());
    tick();
    EXPECT_EQ(p.ScriptHeight(), first);
}

TEST_F(MiniFixture, TheFitToTimeDialogGoesWithTheMiniPrompter)
{
    ASSERT_TRUE(display());
    // The dialog the prompter windows install, opened within the editor window.
    ccMiniPrompterDirect::FitToTimeDialog = [](QWidget* window, clsPrompter& prompter) {
        winTime::OpenOver(window, prompter);
    };
    mini->ShowFitToTime();
    QPointer<winTime> dialog = editor.findChild<winTime*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog->isVisible());
    // Without this the dialog kept a dangling scroll model, and OK wrote through it.
    delete mini;
    mini = nullptr;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }));
}
