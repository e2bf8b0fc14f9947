// Tests of the hyperlink and letter-case commands: what each acts on with and without a selection, the
// events they raise, and case changes that keep every length.
#include "CommandFixture.h"

#include <tuple>
#include <vector>

namespace {

const Color red = Color::fromRGB(0xFF0000);
const Color green = Color::fromRGB(0x00FF00);
const QString site = QStringLiteral("https://example.org/");

} // namespace

class FormattedTextHyperlinksTest : public CommandFixture {
protected:
    // "see the site now" with "the site" a link that continues into the next paragraph's "more".
    void SetUp() override
    {
        CommandFixture::SetUp();
        fill();
    }

    void fill()
    {
        setParagraphs({U"see the site", U"more here"});
        makeLink(0, 4, 12, site);
        const auto s = pos(1, 0), e = pos(1, 4);
        doc().ChangeHyperLink(&s, &e, site, false);
        manager().clear();
    }
};

TEST_F(FormattedTextHyperlinksTest, ChangeHyperLinkOnTheSelectionOrTheWholeLinkAtTheCaret)
{
    // A selection becomes exactly a link, plain text included; no TextChanged.
    select(0, 0, 0, 3);
    control->textChanged = 0;
    control->changeHyperLink(QStringLiteral("https://a.example/"), true);
    EXPECT_EQ(runAt(0, 0)->HyperLink(), QStringLiteral("https://a.example/"));
    EXPECT_TRUE(runAt(0, 2)->inNewWindow());
    EXPECT_TRUE(runAt(0, 3)->HyperLink().isEmpty());
    EXPECT_EQ(runAt(0, 4)->HyperLink(), site);
    EXPECT_EQ(control->textChanged, 0);
    EXPECT_EQ(undoName(), QStringLiteral("hyperlink"));

    // The caret inside a link: the whole link, on both sides and across the paragraph end.
    caret(0, 6);
    control->changeHyperLink(QStringLiteral("https://b.example/"), false);
    EXPECT_EQ(runAt(0, 4)->HyperLink(), QStringLiteral("https://b.example/"));
    EXPECT_EQ(runAt(0, 11)->HyperLink(), QStringLiteral("https://b.example/"));
    EXPECT_EQ(runAt(1, 3)->HyperLink(), QStringLiteral("https://b.example/"));
    EXPECT_TRUE(runAt(1, 4)->HyperLink().isEmpty());
    EXPECT_EQ(runAt(0, 0)->HyperLink(), QStringLiteral("https://a.example/"));

    // Undo gives the former address back.
    manager().undo();
    EXPECT_EQ(runAt(0, 6)->HyperLink(), site);

    // The caret in plain text away from any link: nothing changes, no step.
    caret(1, 7);
    const int64_t steps = manager().undoCount();
    const QString before = doc().getXML();
    control->changeHyperLink(QStringLiteral("https://c.example/"), false);
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_EQ(manager().undoCount(), steps);
}

TEST_F(FormattedTextHyperlinksTest, AnEmptyAddressOnASelectionMakesPlainTextKeepingItsColours)
{
    // Bold, so that the former link stays a run of its own beside "see ".
    const auto s = pos(0, 4), e = pos(0, 12);
    doc().changeBoldStyle(&s, &e, true);
    caret(0, 6);
    control->changeHyperLinkColor(red, green, red, green, true, true, true, true);
    select(0, 4, 0, 12);
    control->textChanged = 0;
    control->changeHyperLink(QString(), false);
    EXPECT_FALSE(runAt(0, 5)->isHyperlink());
    EXPECT_TRUE(runAt(0, 5)->useCustomHyperLinkColor());
    EXPECT_EQ(runAt(0, 5)->hyperLinkColor(), red);
    EXPECT_EQ(runAt(1, 0)->HyperLink(), site);
    EXPECT_EQ(undoName(), QStringLiteral("hyperlink"));
    EXPECT_EQ(control->textChanged, 0);
}

TEST_F(FormattedTextHyperlinksTest, ColourAndRemoveActOnTheLinkAtTheCaretNotTheSelection)
{
    // The link in bold, so that its runs stay apart from the plain text once it is no link.
    for (const auto& [p, from, to] : {std::tuple{0, 4, 12}, std::tuple{1, 0, 4}}) {
        const auto s = pos(p, from), e = pos(p, to);
        doc().changeBoldStyle(&s, &e, true);
    }
    // The caret touches no link: nothing happens, whatever is selected.
    caret(1, 7);
    select(0, 4, 0, 12);
    control->changeHyperLinkColor(red, green, red, green, true, false, true, false);
    control->removeHyperLink();
    EXPECT_FALSE(manager().isUndoable());
    EXPECT_FALSE(runAt(0, 6)->useCustomHyperLinkColor());
    EXPECT_EQ(runAt(0, 6)->HyperLink(), site);

    // The caret inside the link's second paragraph, plain text selected: the whole link is recoloured,
    // the selection not.
    caret(1, 2);
    select(0, 0, 0, 3);
    control->textChanged = 0;
    control->changeHyperLinkColor(red, green, red, green, true, false, true, false);
    EXPECT_EQ(runAt(0, 6)->hyperLinkColor(), red);
    EXPECT_EQ(runAt(0, 6)->hyperLinkColorRollover(), green);
    EXPECT_TRUE(runAt(0, 6)->useCustomHyperLinkColor());
    EXPECT_TRUE(runAt(1, 0)->useCustomHyperLinkColor());
    EXPECT_FALSE(runAt(0, 0)->useCustomHyperLinkColor());
    Color n, r, v, d;
    bool un = false, ur = false, uv = false, ud = false;
    runAt(0, 6)->getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
    EXPECT_EQ((std::vector<bool>{un, ur, uv, ud}), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(undoName(), QStringLiteral("hyperlinkcolor"));

    // Remove: no link, the control's colours, every state underlined, the new-window flag kept.
    caret(0, 6);
    control->changeHyperLink(site, true);
    select(0, 0, 0, 3);
    control->removeHyperLink();
    for (const auto& run : {runAt(0, 6), runAt(1, 1)}) {
        EXPECT_FALSE(run->isHyperlink());
        EXPECT_TRUE(run->inNewWindow());
        EXPECT_EQ(run->hyperLinkColor(), control->defaultHyperLinkColor());
        EXPECT_EQ(run->hyperLinkColorVisited(), control->defaultHyperLinkColorVisited());
        EXPECT_FALSE(run->useCustomHyperLinkColor());
        run->getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
        EXPECT_EQ((std::vector<bool>{un, ur, uv, ud}), (std::vector<bool>{true, true, true, true}));
    }
    EXPECT_EQ(control->textChanged, 0);
    EXPECT_EQ(undoName(), QStringLiteral("hyperlink"));
}

// Case changes keep every length: "ß" stays one character, and the positions after it stay valid.
TEST_F(FormattedTextHyperlinksTest, CaseCommandsKeepLengths)
{
    struct Case {
        std::u32string text;
        void (FormattedText::*command)();
        std::u32string expected;
    };
    const std::vector<Case> cases{
        {U"straße ﬁx", &FormattedText::changeToUpperCase, U"STRAßE ﬁX"},
        {U"ǅungla ÀÉÎ", &FormattedText::changeToLowerCase, U"ǆungla àéî"},
        {U"große ﬂut", &FormattedText::changeToTitleCase, U"Große ﬂut"},
    };
    for (const Case& c : cases) {
        setParagraphs({c.text});
        select(0, 0, 0, int64_t(c.text.size()));
        (control->*c.command)();
        const std::u32string result = doc().getParagraph(0)->getText(false);
        EXPECT_EQ(result.size(), c.text.size());
        EXPECT_EQ(QString::fromStdU32String(result), QString::fromStdU32String(c.expected));
    }
}

// Title case treats a word split over two runs as one word, and a selection starting inside a word does
// not capitalise its first selected letter.
TEST_F(FormattedTextHyperlinksTest, TitleCaseCarriesAcrossRuns)
{
    setParagraphs({U"hello world"});
    const auto s = pos(0, 2), e = pos(0, 8);
    doc().changeBoldStyle(&s, &e, true); // runs "he", "llo wo", "rld"
    select(0, 0, 0, 11);
    control->changeToTitleCase();
    EXPECT_EQ(doc().getText(), U"Hello World");

    setParagraphs({U"hello world"});
    select(0, 2, 0, 11);
    control->changeToTitleCase();
    EXPECT_EQ(doc().getText(), U"hello World");
}

TEST_F(FormattedTextHyperlinksTest, WithoutSelectionTheWordAtTheCaretOnly)
{
    struct Case {
        int64_t offset;
        std::u32string expected;
    };
    const std::vector<Case> cases{
        {2, U"see the site\rMORE here"}, // between two letters
        {4, U"see the site\rmore here"}, // right after the word
        {0, U"see the site\rmore here"}, // paragraph start
        {9, U"see the site\rmore here"}, // paragraph end
    };
    for (const Case& c : cases) {
        fill();
        caret(1, c.offset);
        control->textChanged = 0;
        control->changeToUpperCase();
        EXPECT_EQ(doc().getText(), c.expected) << c.offset;
        EXPECT_EQ(control->textChanged, 1) << c.offset;
        EXPECT_EQ(manager().isUndoable(), c.offset == 2) << c.offset;
    }
}

TEST_F(FormattedTextHyperlinksTest, CaseUndoRestoresTextAndStyles)
{
    setParagraphs({U"Mixed Case words"});
    const auto s = pos(0, 3), e = pos(0, 9);
    doc().changeItalicStyle(&s, &e, true);
    manager().clear();
    const QString before = doc().getXML();
    select(0, 0, 0, 16);
    control->changeToUpperCase();
    ASSERT_EQ(doc().getText(), U"MIXED CASE WORDS");
    EXPECT_EQ(undoName(), QStringLiteral("Upper Case"));
    manager().undo();
    EXPECT_TRUE(sameXml(doc().getXML(), before));
}
