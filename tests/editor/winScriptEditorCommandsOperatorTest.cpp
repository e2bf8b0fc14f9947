// The Operator page's commands through the real window: Prompt and its hand-over to a prompter window,
// the settings shown in the mini prompter or broadcast, the popups, the font scale, the mini prompter's
// speed and the timer display.
#include "EditorCommandsFixture.h"

#include "mPreferences.h"

using namespace editortest;

using winScriptEditorCommandsOperator = EditorCommandsFixture;

// --- Prompt ---

TEST_F(winScriptEditorCommandsOperator, PromptCarriesTheMiniPromptersSpeedAndDirection)
{
    // The fake prompter window records each call made on it, and the checks below count those
    // calls.
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    w.setText(QStringLiteral("Good evening."));
    // A negative speed, so the test shows that the sign reaches the prompter unchanged.
    w.MiniPrompter()->ScrollModel().Speed = -0.3;
    click(w.btnPrompt);
    FakePrompterWindow* p = prompterOf(w);
    ASSERT_NE(p, nullptr);
    // Prompt displays this window's document and editor once, passes -0.3 as the only starting
    // speed, and shows and positions the prompter window once each.
    EXPECT_EQ(p->displays, 1);
    EXPECT_EQ(p->displayedDoc, w.getDoc());
    EXPECT_EQ(p->displayedEditor, &w);
    EXPECT_EQ(p->startingSpeeds, std::vector<double>{-0.3});
    EXPECT_EQ(p->shows, 1);
    EXPECT_EQ(p->positions, 1);
    // The mini prompter stops while the script is prompted.
    EXPECT_EQ(w.MiniPrompter()->Pane().PrompterTimer(), nullptr);
}

TEST_F(winScriptEditorCommandsOperator, PromptAtSpeedZeroLeavesTheStoredLastSpeed)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    // With the mini prompter at speed 0, no starting speed is passed, as the assertion on an empty
    // list shows.
    w.MiniPrompter()->ScrollModel().Speed = 0;
    QRT_Preferences::setDoubleValue(QStringLiteral("LastSpeed"), 0);
    click(w.btnPrompt);
    ASSERT_NE(prompterOf(w), nullptr);
    EXPECT_TRUE(prompterOf(w)->startingSpeeds.empty());
    // What the window's pane then reads: a stored 0 counts as half speed.
    EXPECT_EQ(mPreferences::LastSpeed(), 0.5);
}

TEST_F(winScriptEditorCommandsOperator, PromptWhilePromptingOnlyBringsTheWindowForward)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    w.MiniPrompter()->ScrollModel().Speed = 0.4;
    click(w.btnPrompt);
    FakePrompterWindow* p = prompterOf(w);
    ASSERT_NE(p, nullptr);
    // DonePrompting restarts the mini prompter.
    w.DonePrompting(); // the mini prompter runs again; a second Prompt must leave it so
    // A new speed of 0.9 shows whether a second Prompt passes a speed again.
    w.MiniPrompter()->ScrollModel().Speed = 0.9;
    click(w.btnPrompt);
    // Still one prompter window, shown twice but displayed once, with only the first speed 0.4
    // passed to it. The mini prompter's timer stays running.
    EXPECT_EQ(prompters.size(), 1u);
    EXPECT_EQ(p->shows, 2);
    EXPECT_EQ(p->displays, 1);
    EXPECT_EQ(p->startingSpeeds, std::vector<double>{0.4});
    EXPECT_NE(w.MiniPrompter()->Pane().PrompterTimer(), nullptr);
}

TEST_F(winScriptEditorCommandsOperator, PromptClosesTheColourPanelFirst)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    // The cue colour button opens the picker's panel, which Prompt must hide before the prompter
    // window appears.
    click(w.btnCueColor);
    ASSERT_TRUE((picker.panel() != nullptr && picker.panel()->isVisible()));
    click(w.btnPrompt);
    EXPECT_FALSE((picker.panel() != nullptr && picker.panel()->isVisible()));
    EXPECT_NE(prompterOf(w), nullptr);
}

TEST_F(winScriptEditorCommandsOperator, AFailedHandOverIsReportedOnceAndPromptWorksAgain)
{
    // Given a window whose first prompter window cannot take the script
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    w.MiniPrompter()->ScrollModel().Speed = 0.2;
    // Makes the fake's next display fail, so the first hand-over fails.
    failNextDisplay = true;
    click(w.btnPrompt);
    // Then one report, the window let go and closed, and the mini prompter running again (without the
    // mend the script kept the broken window, so every later Prompt only showed it).
    EXPECT_EQ(reports, 1);
    // The script holds no prompter after the failure, the failed window was closed once and never
    // shown, and the mini prompter runs again.
    EXPECT_EQ(w.Script()->Prompter(), nullptr);
    ASSERT_EQ(prompters.size(), 1u);
    EXPECT_EQ(prompters[0]->closes, 1);
    EXPECT_EQ(prompters[0]->shows, 0);
    EXPECT_NE(w.MiniPrompter()->Pane().PrompterTimer(), nullptr);
    // When Prompt is pressed again a new window takes the script
    click(w.btnPrompt);
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(prompters.size(), 2u);
    EXPECT_EQ(prompterOf(w), prompters[1].get());
    EXPECT_EQ(prompters[1]->shows, 1);
}

// --- popups ---

TEST_F(winScriptEditorCommandsOperator, PopupsCheckTheCurrentRowAndWriteOnlyANewChoice)
{
    // One popup case: a label, the button to click, a setup that stores the starting setting, the
    // expected rows, the row expected to be checked, the row to choose, a reader for the stored
    // setting and the value expected afterwards.
    struct Case {
        const char* what;
        ImageButtonHB* winScriptEditor::*button;
        std::function<void()> store;
        QStringList rows;
        QString checked; // empty: no row checked
        QString choose;  // empty: dismissed
        std::function<QString()> read;
        QString after;
    };
    // These factories return lambdas that store or read one setting.
    auto setInt = [](const char* key, int64_t v) {
        return [key, v] { QRT_Preferences::setIntegerValue(QString::fromLatin1(key), v); };
    };
    auto setDouble = [](const char* key, double v) {
        return [key, v] { QRT_Preferences::setDoubleValue(QString::fromLatin1(key), v); };
    };
    // The readers fall back to -99, so a missing value would show as "-99" instead of matching an
    // expected one.
    auto readInt = [](const char* key) {
        return [key] { return QString::number(QRT_Preferences::IntegerValue(QString::fromLatin1(key), -99)); };
    };
    auto readDouble = [](const char* key) {
        return [key] { return QString::number(QRT_Preferences::DoubleValue(QString::fromLatin1(key), -99)); };
    };
    const QStringList margins = {"0", "2", "5", "10", "20", "30", "40", "50", "100"};
    const QStringList spacings = {"1", "1.5", "2", "2.5", "3"};
    const QStringList cues = {"None", "Arrow"};
    // A stored value that matches no row checks nothing: margin 35 or spacing 1.25. The cue case
    // at -1 checks None, and choosing that checked row leaves -1 stored instead of writing 0. This
    // shows that only a new choice is written. A main button and its arrow open the same popup.
    const Case cases[] = {
        {"margin 30 chosen 50", &winScriptEditor::btnMargins, setInt("PrompterMargin", 30), margins, "30", "50",
         readInt("PrompterMargin"), "50"},
        {"margin 35 marks none", &winScriptEditor::btnMarginArrow, setInt("PrompterMargin", 35), margins, "", "0",
         readInt("PrompterMargin"), "0"},
        {"margin checked row writes nothing", &winScriptEditor::btnMargins, setInt("PrompterMargin", 30), margins,
         "30", "30", readInt("PrompterMargin"), "30"},
        {"margin dismissed", &winScriptEditor::btnMargins, setInt("PrompterMargin", 100), margins, "100", "",
         readInt("PrompterMargin"), "100"},
        {"spacing 1.5 chosen 2.5", &winScriptEditor::btnLineSpacing, setDouble("LineSpacing", 1.5), spacings, "1.5",
         "2.5", readDouble("LineSpacing"), "2.5"},
        {"spacing 1.25 marks none, 1 writes 1", &winScriptEditor::btnLineSpacingArrow, setDouble("LineSpacing", 1.25),
         spacings, "", "1", readDouble("LineSpacing"), "1"},
        {"spacing checked row", &winScriptEditor::btnLineSpacingArrow, setDouble("LineSpacing", 3), spacings, "3",
         "3", readDouble("LineSpacing"), "3"},
        {"cue stored -1 checks None", &winScriptEditor::btnCueShape, setInt("PrompterCue", -1), cues, "None", "None",
         readInt("PrompterCue"), "-1"},
        {"cue None to Arrow", &winScriptEditor::btnCueShape, setInt("PrompterCue", 0), cues, "None", "Arrow",
         readInt("PrompterCue"), "1"},
        {"cue Arrow to None", &winScriptEditor::btnCueShape, setInt("PrompterCue", 1), cues, "Arrow", "None",
         readInt("PrompterCue"), "0"},
        {"cue dismissed", &winScriptEditor::btnCueShape, setInt("PrompterCue", 1), cues, "Arrow", "",
         readInt("PrompterCue"), "1"},
    };
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    for (const Case& c : cases) {
        c.store();
        popups->answers.push_back(c.choose);
        // Each click must open exactly one popup.
        const size_t before = popups->requests.size();
        click(w.*c.button);
        ASSERT_EQ(popups->requests.size(), before + 1) << c.what;
        EXPECT_EQ(lastRows(), c.rows) << c.what;
        EXPECT_EQ(lastChecked(), c.checked.isEmpty() ? QStringList() : QStringList{c.checked}) << c.what;
        EXPECT_EQ(c.read(), c.after) << c.what;
    }
}

TEST_F(winScriptEditorCommandsOperator, NewMarginAndSpacingReachTheMiniPrompterAndTheDocument)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    w.setText(QStringLiteral("one\ntwo"));
    CountingMiniPrompter* m = mini(w);
    const int displays = m->displays;
    // The three answers are used in order by the three clicks: margin 20, spacing 2, then spacing
    // 1.5 from the arrow.
    popups->answers = {"20", "2", "1.5"};
    click(w.btnMargins);
    // A new margin redisplays the mini prompter once, and so does a new spacing on the next click.
    EXPECT_EQ(m->displays, displays + 1);
    click(w.btnLineSpacing);
    EXPECT_EQ(m->displays, displays + 2);
    // The spacing also reaches the document's paragraphs, paragraph 1 included.
    EXPECT_EQ(w.getDoc()->getParagraph(1)->getLineSpacing(), 2.0);
    const int reloads = m->reloads;
    click(w.btnLineSpacingArrow);
    EXPECT_GE(m->reloads, reloads + 1);
    EXPECT_EQ(w.getDoc()->getParagraph(0)->getLineSpacing(), 1.5);
    EXPECT_EQ(w.getDoc()->getParagraph(1)->getLineSpacing(), 1.5);
}

// --- settings shown in the mini prompter or broadcast ---

TEST_F(winScriptEditorCommandsOperator, LoopingAndCueShowInTheMiniPrompterWithoutAPrompterWindow)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    ccMiniPrompterDirect* m = w.MiniPrompter();
    // Looping starts off, so the click turns it on.
    setPref("ContinuousLoop", false);
    w.UpdateUI();
    // Counts the mini prompter's canvas invalidations before the click, to show that the toggle
    // redraws it.
    const int64_t redraws = m->Canvas()->invalidations();
    click(w.btnLooping);
    EXPECT_TRUE(mPreferences::ContinuousLoop());
    EXPECT_TRUE(w.btnLooping->IsActive());
    EXPECT_TRUE(m->ScrollModel().ContinuousLoop);
    EXPECT_GT(m->Canvas()->invalidations(), redraws);

    // Cue 0 is stored and Arrow is chosen, so the new pointer type must reach the mini prompter's
    // model.
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), 0);
    popups->answers.push_back(QStringLiteral("Arrow"));
    click(w.btnCueShape);
    EXPECT_EQ(m->ScrollModel().PointerType, PrompterPointerType::Arrow);
}

TEST_F(winScriptEditorCommandsOperator, WhilePromptingLoopingAndCueBroadcastOnceAndLeaveTheMiniPrompter)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    click(w.btnPrompt);
    FakePrompterWindow* p = prompterOf(w);
    ASSERT_NE(p, nullptr);
    ccMiniPrompterDirect* m = w.MiniPrompter();
    // The mini prompter's model starts with looping off, so the test can see that it is left alone
    // while prompting.
    m->ScrollModel().ContinuousLoop = false;
    setPref("ContinuousLoop", false);
    w.UpdateUI();
    int reloads = p->reloads;
    click(w.btnLooping);
    // One reload of the prompter window per change, while the mini prompter's model keeps its old
    // value.
    EXPECT_EQ(p->reloads, reloads + 1);
    EXPECT_FALSE(m->ScrollModel().ContinuousLoop);

    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), 0);
    m->ScrollModel().PointerType = PrompterPointerType::None;
    reloads = p->reloads;
    popups->answers.push_back(QStringLiteral("Arrow"));
    click(w.btnCueShape);
    EXPECT_EQ(p->reloads, reloads + 1);
    // The cue change also reloads the prompter once and leaves the mini prompter's pointer at
    // None.
    EXPECT_EQ(m->ScrollModel().PointerType, PrompterPointerType::None);
}

TEST_F(winScriptEditorCommandsOperator, MirrorsChangeTheSettingButNeverTheMiniPrompter)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    CountingMiniPrompter* m = mini(w);
    // Horizontal starts on and vertical off, so one click on each button flips both.
    setPref("HorizontalMirror", true);
    setPref("VerticalMirror", false);
    w.UpdateUI();
    const int reloads = m->reloads;
    const int64_t redraws = m->Canvas()->invalidations();
    click(w.btnHorizontal);
    click(w.btnVertical);
    EXPECT_FALSE(mPreferences::HorizontalMirror());
    EXPECT_TRUE(mPreferences::VerticalMirror());
    EXPECT_FALSE(w.btnHorizontal->IsActive());
    EXPECT_TRUE(w.btnVertical->IsActive());
    EXPECT_TRUE(w.btnHorizontal->isEnabled());
    // The mini prompter is neither reloaded nor redrawn by mirror changes.
    EXPECT_EQ(m->reloads, reloads);
    EXPECT_EQ(m->Canvas()->invalidations(), redraws);
}

TEST_F(winScriptEditorCommandsOperator, ScreenModesBroadcastAndDualScreenRefocusesOnlyWhenTurnedOn)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    click(w.btnPrompt);
    FakePrompterWindow* p = prompterOf(w);
    ASSERT_NE(p, nullptr);
    // Full screen is on, which enables the Dual Screen toggle.
    setPref("FullScreenMode", true);
    setPref("DualScreenMode", false);
    w.UpdateUI();
    ASSERT_TRUE(w.btnDualScreen->isEnabled());

    int reloads = p->reloads;
    // Turning dual screen on reloads the prompter once and arms the focus timer for a single tick.
    click(w.btnDualScreen);
    EXPECT_TRUE(mPreferences::DualScreenMode());
    EXPECT_EQ(p->reloads, reloads + 1);
    EXPECT_EQ(w.tmrFocus->mode(), Timer::Mode::Single);
    // The focus timer is reset to off, so the next check shows that turning dual screen off does
    // not arm it.
    w.tmrFocus->setMode(Timer::Mode::Off);
    click(w.btnDualScreen);
    EXPECT_FALSE(mPreferences::DualScreenMode());
    EXPECT_EQ(w.tmrFocus->mode(), Timer::Mode::Off);

    // Full screen off disables the dual-screen toggle, which then ignores clicks.
    reloads = p->reloads;
    // Turning full screen off reloads the prompter once and disables Dual Screen, after which its
    // click changes nothing.
    click(w.btnFullScreen);
    EXPECT_FALSE(mPreferences::FullScreenMode());
    EXPECT_EQ(p->reloads, reloads + 1);
    EXPECT_FALSE(w.btnDualScreen->isEnabled());
    click(w.btnDualScreen);
    EXPECT_FALSE(mPreferences::DualScreenMode());
    EXPECT_EQ(w.tmrFocus->mode(), Timer::Mode::Off);
}

TEST_F(winScriptEditorCommandsOperator, DisabledTogglesIgnoreTheirHandlers)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    setPref("ContinuousLoop", false);
    setPref("ShowTimer", true);
    w.UpdateUI();
    w.btnLooping->setEnabled(false);
    w.btnShowTimer->setEnabled(false);
    // Called as the button's signal would call them, the handlers still look at the button.
    emit w.btnLooping->Action(false);
    emit w.btnShowTimer->Action(false);
    // Both settings keep their stored values.
    EXPECT_FALSE(mPreferences::ContinuousLoop());
    EXPECT_TRUE(mPreferences::ShowTimer());
}

TEST_F(winScriptEditorCommandsOperator, FontScaleStepsByTenWithinTenToTwoHundred)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    click(w.btnPrompt);
    FakePrompterWindow* p = prompterOf(w);
    ASSERT_NE(p, nullptr);
    CountingMiniPrompter* m = mini(w);
    struct Case {
        int64_t from;
        ImageButtonHB* winScriptEditor::*button;
        int64_t to;
    };
    // Steps of 10 are clamped to the range 10 to 200. From 195, up gives 200 instead of 205. From
    // 15, down gives 10 instead of 5. At 200 or 10 the value stays where it is.
    const Case cases[] = {
        {195, &winScriptEditor::btnFontScaleIncrease, 200},
        {15, &winScriptEditor::btnFontScaleDecrease, 10},
        {100, &winScriptEditor::btnFontScaleDecrease, 90},
        {100, &winScriptEditor::btnFontScaleIncrease, 110},
        {200, &winScriptEditor::btnFontScaleIncrease, 200},
        {10, &winScriptEditor::btnFontScaleDecrease, 10},
    };
    for (const Case& c : cases) {
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), c.from);
        const int reloads = p->reloads;
        const int miniReloads = m->reloads;
        click(w.*c.button);
        EXPECT_EQ(mPreferences::PrompterFontSize(), c.to) << c.from;
        // The prompter window reloads once on every click, the clamped ones included.
        EXPECT_EQ(p->reloads, reloads + 1) << c.from;
        // The broadcast reloads nothing here (full screen); only a changed scale reloads the mini prompter.
        if (c.to == c.from)
            EXPECT_EQ(m->reloads, miniReloads) << c.from;
        else
            EXPECT_GT(m->reloads, miniReloads) << c.from;
    }
}

TEST_F(winScriptEditorCommandsOperator, FasterAndSlowerStayWithinFullSpeed)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    clsPrompter& model = w.MiniPrompter()->ScrollModel();
    // At full speed, 1 forward or -1 backward, Faster and Slower leave the speed unchanged. From
    // 0, Faster gives a positive speed.
    model.Speed = 1;
    click(w.btnScrollFaster);
    EXPECT_EQ(model.Speed, 1);
    model.Speed = -1;
    click(w.btnScrollSlower);
    EXPECT_EQ(model.Speed, -1);
    model.Speed = 0;
    click(w.btnScrollFaster);
    EXPECT_GT(model.Speed, 0);
}

TEST_F(winScriptEditorCommandsOperator, ColourButtonsOpenThePanelAndItsReportsReachTheSettings)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    // The fixture's picker records the open panel and the callback it was given. Calling that
    // callback with a colour's name stands in for the user's choice.
    click(w.btnCueColor);
    ASSERT_TRUE((picker.panel() != nullptr && picker.panel()->isVisible()));
    ASSERT_TRUE(picker.LastDelegate);
    picker.LastDelegate(QStringLiteral("Cue Color"), Color::fromRGB(0x123456));
    EXPECT_EQ(mPreferences::CueColor(), Color::fromRGB(0x123456));
    // The cue colour reaches both the stored setting and the mini prompter's model.
    EXPECT_EQ(w.MiniPrompter()->ScrollModel().CueColor, Color::fromRGB(0x123456));
    click(w.btnPrompterBackColor);
    picker.LastDelegate(QStringLiteral("Background Color"), Color::fromRGB(0x010203));
    EXPECT_EQ(mPreferences::PrompterBackgroundColor(), Color::fromRGB(0x010203));
}

TEST_F(winScriptEditorCommandsOperator, ControlSettingsOpenWithinTheWindow)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    std::vector<QWidget*> opened;
    // The hook records the window that the control settings are opened within, so the test needs
    // no real dialog.
    EditorHooks::setShowControlSettings([&](QWidget* window) { opened.push_back(window); });
    click(w.btnControlSettings);
    EXPECT_EQ(opened, std::vector<QWidget*>{&w});
    // When disabled, the button's emitted action opens nothing more.
    w.btnControlSettings->setEnabled(false);
    emit w.btnControlSettings->Action(false);
    EXPECT_EQ(opened.size(), 1u);
}

// --- the timer display ---

TEST_F(winScriptEditorCommandsOperator, TimerPopupChoosesElapsedOrRemaining)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    // The timer is shown, so the arrow is enabled. Only the remaining time is on.
    setPref("ShowTimer", true);
    setPref("ShowTimeElapsed", false);
    setPref("ShowTimeRemaining", true);
    w.UpdateUI();
    ASSERT_TRUE(w.btnShowTimerArrow->isEnabled());
    clsPrompter& model = w.MiniPrompter()->ScrollModel();

    popups->answers.push_back(QStringLiteral("Time elapsed"));
    click(w.btnShowTimerArrow);
    EXPECT_EQ(lastRows(), (QStringList{"Time elapsed", "Time remaining"}));
    // The checked row follows the stored settings, so Time remaining is checked.
    EXPECT_EQ(lastChecked(), QStringList{"Time remaining"});
    // Choosing elapsed turns elapsed on and remaining off, in the settings and in the mini
    // prompter's model alike.
    EXPECT_TRUE(mPreferences::ShowTimeElapsed());
    EXPECT_FALSE(mPreferences::ShowTimeRemaining());
    EXPECT_TRUE(model.ShowTimeElapsed);
    EXPECT_FALSE(model.ShowTimeRemaining);

    // Each row's mark follows its own setting: both at once, and neither.
    setPref("ShowTimeRemaining", true);
    popups->answers.push_back(QString());
    click(w.btnShowTimerArrow);
    EXPECT_EQ(lastChecked(), (QStringList{"Time elapsed", "Time remaining"}));
    EXPECT_TRUE(mPreferences::ShowTimeElapsed());
    EXPECT_TRUE(mPreferences::ShowTimeRemaining());

    // A right click on the timer button opens the same popup and leaves the timer on.
    popups->answers.push_back(QStringLiteral("Time remaining"));
    // The right click opens the same popup. Choosing remaining turns elapsed off.
    click(w.btnShowTimer, Qt::RightButton);
    EXPECT_TRUE(mPreferences::ShowTimer());
    EXPECT_FALSE(mPreferences::ShowTimeElapsed());
    EXPECT_TRUE(mPreferences::ShowTimeRemaining());
}

TEST_F(winScriptEditorCommandsOperator, TimerToggleOffDisablesTheArrowAndHidesTheTimeBox)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    setPref("ShowTimer", true);
    setPref("ShowTimeElapsed", false);
    setPref("ShowTimeRemaining", true);
    w.UpdateUI();
    clsPrompter& model = w.MiniPrompter()->ScrollModel();
    // Turning the timer off disables the arrow and hides both times in the model.
    click(w.btnShowTimer);
    EXPECT_FALSE(mPreferences::ShowTimer());
    EXPECT_FALSE(w.btnShowTimer->IsActive());
    EXPECT_FALSE(w.btnShowTimerArrow->isEnabled());
    EXPECT_FALSE(model.ShowTimeElapsed);
    EXPECT_FALSE(model.ShowTimeRemaining);
    // With the box off no popup opens, from the arrow's handler or a right click.
    const size_t popupsBefore = popups->requests.size();
    // Neither the arrow's handler nor a right click opens a popup while the timer is off.
    emit w.btnShowTimerArrow->Action(false);
    click(w.btnShowTimer, Qt::RightButton);
    EXPECT_EQ(popups->requests.size(), popupsBefore);
    EXPECT_FALSE(mPreferences::ShowTimer());
    // On again: the remaining time shows.
    click(w.btnShowTimer);
    EXPECT_TRUE(w.btnShowTimerArrow->isEnabled());
    EXPECT_FALSE(model.ShowTimeElapsed);
    EXPECT_TRUE(model.ShowTimeRemaining);
}

TEST_F(winScriptEditorCommandsOperator, WhilePromptingTimerChangesBroadcastOnce)
{
    winScriptEditor& w = shownWindow(EditorPage::Operator);
    click(w.btnPrompt);
    FakePrompterWindow* p = prompterOf(w);
    ASSERT_NE(p, nullptr);
    setPref("ShowTimer", true);
    w.UpdateUI();
    clsPrompter& model = w.MiniPrompter()->ScrollModel();
    // The mini prompter's model shows the remaining time, so the test can see that the changes
    // below leave it alone.
    model.ShowTimeRemaining = true;
    int reloads = p->reloads;
    popups->answers.push_back(QStringLiteral("Time elapsed"));
    click(w.btnShowTimerArrow);
    // Choosing from the popup reloads the prompter once. The toggle does the same, and the mini
    // prompter's model keeps the remaining time each time.
    EXPECT_EQ(p->reloads, reloads + 1);
    EXPECT_TRUE(model.ShowTimeRemaining);
    reloads = p->reloads;
    click(w.btnShowTimer);
    EXPECT_EQ(p->reloads, reloads + 1);
    EXPECT_TRUE(model.ShowTimeRemaining);
}
