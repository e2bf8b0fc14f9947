// The find window: its layout in both modes, the commands sent to the editor activated last, the results
// it shows, the beep of a miss, and the colour buttons.
#include "winScriptSearch.h"

#include "ColorButtonHB.h"
#include "EditorHooks.h"
#include "EditorTestSupport.h"
#include "FakeEditorWindow.h"
#include "IScriptSearchEditor.h"
#include "clsScriptManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// An editor window that records the find window's requests and answers as a test sets.
class SearchEditor : public FakeEditorWindow, public IScriptSearchEditor {
public:
    // Each override records its request as one string and answers with found or count, which a
    // test can change between calls.
    bool FindNext(const QString& text) override
    {
        calls << QStringLiteral("FindNext ") + text;
        return found;
    }
    void Replace(const QString& text, const QString& replacement) override
    {
        calls << QStringLiteral("Replace ") + text + QLatin1Char('|') + replacement;
    }
    bool ReplaceAndFind(const QString& text, const QString& replacement) override
    {
        calls << QStringLiteral("ReplaceAndFind ") + text + QLatin1Char('|') + replacement;
        return found;
    }
    int64_t ReplaceAll(const QString& text, const QString& replacement) override
    {
        calls << QStringLiteral("ReplaceAll ") + text + QLatin1Char('|') + replacement;
        return count;
    }
    int64_t ColorAll(const QString& text, const Color& color) override
    {
        // The colour appears as lowercase hex without leading zeros: 0xA36929 becomes "a36929".
        calls << QStringLiteral("ColorAll ") + text + QLatin1Char('|') + QString::number(color.rgb(), 16);
        return count;
    }
    Color DefaultColor() override { return Color::fromRGB(0x000000); }
    std::vector<Color> MarkupColors() override { return markup; }

    QStringList calls;
    bool found = true;
    int64_t count = 3;
    // The same four colours the markup dialog uses as its defaults; tests replace or shorten this
    // to see how the buttons follow.
    std::vector<Color> markup{Color::fromRGB(0x6B702E), Color::fromRGB(0xA36929), Color::fromRGB(0xA24827),
                              Color::fromRGB(0x0B706C)};
};

// Each test gets a beep counter hooked into EditorHooks, the find window attached to its own
// manager, and first as the active editor.
struct FindWindowFixture : ::testing::Test {
    FindWindowFixture()
    {
        EditorHooks::setBeep([this] { ++beeps; });
        window = winScriptSearch::Instance();
        window->ScriptManager = &manager;
        manager.Activate(&first);
    }
    ~FindWindowFixture() override
    {
        // The destructor body runs before the members are destroyed, so the window goes before the
        // manager and editors it points at; Instance(false) returns nullptr when there is no
        // window, as ClosingDiscardsTheWindow shows.
        delete winScriptSearch::Instance(false);
        EditorHooks::Reset();
    }
    void find(const QString& text) { window->efFind()->setText(text); }

    clsScriptManager manager;
    SearchEditor first;
    SearchEditor second;
    winScriptSearch* window = nullptr;
    int beeps = 0;
};

TEST_F(FindWindowFixture, IsOneFixedFindWindowWithItsControls)
{
    EXPECT_EQ(winScriptSearch::Instance(), window) << "the one window is reused";
    // Load(true) is the find-and-replace mode; Load(false) hides the replace controls.
    window->Load(true);
    EXPECT_EQ(window->windowTitle(), "Find");
    EXPECT_EQ(window->size(), QSize(482, 167));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_EQ(window->replaceLabel()->text(), "Replace with:");
    EXPECT_EQ(window->pbReplaceAll()->text(), "Replace All");
    EXPECT_EQ(window->pbReplace()->text(), "Replace");
    // In Qt button text "&&" shows a single ampersand.
    EXPECT_EQ(window->pbReplaceAndFind()->text(), "Replace && Find");
    EXPECT_EQ(window->pbNext()->text(), "Next");
    EXPECT_TRUE(window->pbNext()->isDefault());
    // Buttons 2 to 5 show the active editor's four markup colours in order, so button 2 has
    // markup[0] and button 5 has markup[3].
    EXPECT_EQ(window->cvColor(2)->ButtonColor(), Color::fromRGB(0x6B702E));
    EXPECT_EQ(window->cvColor(5)->ButtonColor(), Color::fromRGB(0x0B706C));
    editortest::compareWithReference(editortest::grab(*window), QStringLiteral("find-replace"));

    window->Load(false);
    editortest::compareWithReference(editortest::grab(*window), QStringLiteral("find-only"));
}

TEST_F(FindWindowFixture, FindOnlyModeHidesTheReplaceControlsButKeepsTheirContents)
{
    window->Load(true);
    window->efReplaceWith()->setText(QStringLiteral("with"));
    find(QStringLiteral("word"));
    // Done before switching modes so the result label has text whose survival can be checked.
    window->pbReplaceAll_Action();
    window->Load(false);
    for (QWidget* w : std::initializer_list<QWidget*>{window->replaceLabel(), window->efReplaceWith(),
                                                      window->stResult(), window->pbReplaceAll(), window->pbReplace(),
                                                      window->pbReplaceAndFind()})
        EXPECT_TRUE(w->isHidden());
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(window->cvColor(k)->isHidden());
    EXPECT_TRUE(window->efFind()->isVisible());
    EXPECT_TRUE(window->pbNext()->isVisible());
    window->Load(true);
    EXPECT_EQ(window->efReplaceWith()->text(), "with");
    EXPECT_EQ(window->stResult()->text(), "3 replaced");
}

TEST_F(FindWindowFixture, CommandsTakeTheTrimmedSearchTextAndTheReplacementAsTyped)
{
    window->Load(true);
    // The search text is trimmed before it is sent, so "  word " goes out as "word"; the
    // replacement " new " is sent with its spaces.
    find(QStringLiteral("  word "));
    window->efReplaceWith()->setText(QStringLiteral(" new "));
    window->pbNext_Action();
    window->pbReplace_Action();
    window->pbReplaceAndFind_Action();
    window->pbReplaceAll_Action();
    EXPECT_EQ(first.calls, (QStringList{"FindNext word", "Replace word| new ", "ReplaceAndFind word| new ",
                                        "ReplaceAll word| new "}));
    EXPECT_EQ(window->stResult()->text(), "3 replaced");
    first.count = 0;
    window->pbReplaceAll_Action();
    EXPECT_EQ(window->stResult()->text(), "0 replaced");
    // Button 3 carries markup[1], 0xA36929; with count at 0 the label reads "0 colored", and a
    // count of 0 does not beep.
    window->cvColor_Action(3);
    EXPECT_EQ(first.calls.last(), "ColorAll word|a36929");
    EXPECT_EQ(window->stResult()->text(), "0 colored");
    EXPECT_EQ(beeps, 0);
}

TEST_F(FindWindowFixture, AMissSaysNotFoundAndBeepsOnce)
{
    window->Load(true);
    // Blank text trims to empty and counts as a miss without asking the editor, so it beeps.
    find(QStringLiteral("   "));
    window->pbNext_Action();
    EXPECT_EQ(window->stResult()->text(), "Not found");
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(first.calls.isEmpty()) << "nothing is searched";

    find(QStringLiteral("word"));
    first.found = false;
    // A false answer from ReplaceAndFind is reported as "Not found" and beeps; Replace afterwards
    // clears the label without beeping, so the total is two.
    window->pbReplaceAndFind_Action();
    EXPECT_EQ(window->stResult()->text(), "Not found");
    window->pbReplace_Action();
    EXPECT_EQ(window->stResult()->text(), "") << "Replace reports nothing";
    EXPECT_EQ(beeps, 2);
}

TEST_F(FindWindowFixture, ReturnInEitherFieldPressesNext)
{
    window->Load(true);
    // The window is activated so the key clicks reach its fields.
    window->activateWindow();
    find(QStringLiteral("word"));
    QTest::keyClick(window->efFind(), Qt::Key_Return);
    QTest::keyClick(window->efReplaceWith(), Qt::Key_Return);
    EXPECT_EQ(first.calls, (QStringList{"FindNext word", "FindNext word"}));
    EXPECT_TRUE(window->isVisible()) << "Return does not close the window";
}

TEST_F(FindWindowFixture, CommandsGoToTheEditorActivatedLast)
{
    window->Load(true);
    find(QStringLiteral("word"));
    second.markup = {Color::fromRGB(0x111111), Color::fromRGB(0x222222), Color::fromRGB(0x333333),
                     Color::fromRGB(0x444444)};
    manager.Activate(&second);
    // Event_Activate makes the window look up the manager's active editor again, both for commands
    // and for the button colours.
    window->Event_Activate();
    window->pbNext_Action();
    EXPECT_TRUE(first.calls.isEmpty());
    EXPECT_EQ(second.calls, QStringList{"FindNext word"});
    EXPECT_EQ(window->cvColor(5)->ButtonColor(), Color::fromRGB(0x444444));

    // Fewer than four markup colours: the buttons keep theirs, and a button without a colour does nothing.
    first.markup.resize(2);
    manager.Activate(&first);
    window->Event_Activate();
    EXPECT_EQ(window->cvColor(5)->ButtonColor(), Color::fromRGB(0x444444));
    window->cvColor_Action(5);
    EXPECT_TRUE(first.calls.isEmpty());
    window->cvColor_Action(2);
    EXPECT_EQ(first.calls, QStringList{"ColorAll word|6b702e"});
}

TEST_F(FindWindowFixture, WithEveryEditorClosedTheButtonsAreDisabled)
{
    // With no active editor, every command button and colour button is disabled, but text can
    // still be typed; pbNext_Action then neither searches nor beeps.
    manager.Deactivate(&first);
    window->Load(true);
    for (QPushButton* b : {window->pbNext(), window->pbReplace(), window->pbReplaceAndFind(), window->pbReplaceAll()})
        EXPECT_FALSE(b->isEnabled());
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(window->cvColor(k)->isEnabled());
    EXPECT_TRUE(window->efFind()->isEnabled());
    find(QStringLiteral("word"));
    window->pbNext_Action();
    EXPECT_EQ(beeps, 0);

    // Reactivating an editor and calling Event_Activate enables the buttons again.
    manager.Activate(&first);
    window->Event_Activate();
    EXPECT_TRUE(window->pbNext()->isEnabled());
}

TEST_F(FindWindowFixture, ClosingDiscardsTheWindow)
{
    window->Load(false);
    find(QStringLiteral("kept?"));
    window->close();
    // Closing schedules a deferred delete; delivering DeferredDelete events here removes the
    // window so that Instance(false) can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(winScriptSearch::Instance(false), nullptr);
    // A new window is created, with an empty find field rather than the text typed before closing.
    winScriptSearch* again = winScriptSearch::Instance();
    EXPECT_EQ(again->efFind()->text(), "");
}

} // namespace
