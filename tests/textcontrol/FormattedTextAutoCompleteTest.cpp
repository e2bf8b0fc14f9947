// Tests of word completion: stored options, their search, the prefix before the caret and the options
// offered for it.
#include "UndoFixture.h"

#include "FTPicture.h"
#include "Picture.h"
#include "Text.h"

namespace {

// A host that may answer AutoCompleteOptions itself.
class HostedControl : public TestControl {
public:
    using TestControl::TestControl;
    bool answer = false;
    QString hostPrefix;
    std::vector<QString> hostOptions;

protected:
    // With answer false the override returns false, and the control uses its stored options. With
    // answer true it hands back the host's prefix and options.
    bool AutoCompleteOptions(FTInsertionPoint*, QString& prefix, std::vector<QString>& options) override
    {
        if (!answer)
            return false;
        prefix = hostPrefix;
        options = hostOptions;
        return true;
    }
};

class FormattedTextAutoCompleteTest : public UndoFixture {
protected:
    // One paragraph holding `text` with the caret at `caret`.
    void textWithCaret(const std::u32string& text, int64_t caret)
    {
        // setParagraphs replaces the whole document, so each call starts from this text alone.
        setParagraphs({text});
        doc().setInsertionPoint(int64_t(0), caret, false);
    }

    std::vector<QString> optionsFor(const std::u32string& text, QString* prefix = nullptr)
    {
        // The caret goes at the end of the text, and the options are those the control offers
        // there; the prefix found is copied out only when asked for.
        textWithCaret(text, int64_t(text.size()));
        QString found;
        std::vector<QString> options;
        control->getAutoCompleteOptions(found, options);
        if (prefix != nullptr)
            *prefix = found;
        return options;
    }

    void store(std::vector<QString> options) { control->setAutoCompleteOptions(options); }
};

using Strings = std::vector<QString>;

TEST_F(FormattedTextAutoCompleteTest, OptionsAreStoredSortedIgnoringCaseAndTheCallersArrayIsSortedToo)
{
    Strings given{"beta", "Alpha", "alpine", "gamma"};
    // The vector is sorted in place. "Alpha" comes before "alpine" because, ignoring case, "alpha"
    // is less than "alpine".
    control->setAutoCompleteOptions(given);
    const Strings sorted{"Alpha", "alpine", "beta", "gamma"};
    EXPECT_EQ(control->getStoredAutoCompleteOptions(), sorted);
    EXPECT_EQ(given, sorted);
    // A second call replaces the list rather than adding to it.
    Strings other{"zeta"};
    control->setAutoCompleteOptions(other);
    EXPECT_EQ(control->getStoredAutoCompleteOptions(), Strings{"zeta"});
}

TEST_F(FormattedTextAutoCompleteTest, PrefixBinarySearchFindsTheFirstOptionBeginningWithThePrefix)
{
    // The matching ignores case. The result is the index of the first option starting with the
    // prefix, or -1 when none does. For example, "alpi" skips "Alpha" at 0 and gives 1, and
    // "gammas" is longer than "gamma" and gives -1.
    const Strings sorted{"Alpha", "alpine", "beta", "gamma"};
    const struct {
        Strings options;
        QString prefix;
        int64_t index;
    } cases[] = {
        {sorted, "al", 0},     {sorted, "ALP", 0},   {sorted, "alpi", 1}, {sorted, "b", 2},
        {sorted, "gamma", 3},  {sorted, "z", -1},    {sorted, "a", 0},    {sorted, "gammas", -1},
        {{}, "a", -1},         {{"only"}, "o", 0},   {{"only"}, "p", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control->PrefixBinarySearch(c.options, c.prefix), c.index) << c.prefix.toStdString();
}

TEST_F(FormattedTextAutoCompleteTest, TheLastCharacterOfThePrefixDecidesTheLetterCaseOfTheOptions)
{
    // The stored "Their" is offered in lower case after a prefix ending in a lower-case letter:
    // the stored case is not kept.
    store({"Their", "then", "there"});
    const struct {
        std::u32string typed;
        Strings offered;
    } cases[] = {
        {U"th", {"their", "then", "there"}},
        {U"TH", {"THEIR", "THEN", "THERE"}},
        {U"Th", {"their", "then", "there"}},
        {U"tH", {"THEIR", "THEN", "THERE"}},
        {U"thei", {"their"}},
        {U"x", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(optionsFor(c.typed), c.offered) << Text::fromU32(c.typed).toStdString();
}

TEST_F(FormattedTextAutoCompleteTest, AnOptionEqualToThePrefixIsNeverOffered)
{
    store({"the", "then"});
    // The match ignores case, so "THEN" equals "then" and is not offered, and nothing else begins
    // with it.
    EXPECT_EQ(optionsFor(U"the"), Strings{"then"});
    EXPECT_EQ(optionsFor(U"THEN"), Strings{});
}

TEST_F(FormattedTextAutoCompleteTest, ThePrefixIsTheRunOfWordCharactersAndFullStopsBeforeTheCaret)
{
    const struct {
        std::u32string text;
        int64_t caret;
        QString prefix;
    } cases[] = {
        {U"e.g", 3, "e.g"},         // the full stop belongs to a word
        {U"e-g", 3, "g"},           // a hyphen does not
        {U"orbital", 3, "orb"},     // nothing after the caret is included
        {U"say th", 6, "th"},       // a space ends it
        {U"say ", 4, ""},           // a caret after a space has no prefix
        {U"", 0, ""},               // nor has an empty paragraph
        {U"word", 0, ""},           // nor the paragraph's start
        {U"x\ty", 3, "y"},          // a tab ends it
        {U"caf\u00e9", 4, "caf\u00e9"}, // letters beyond ASCII are word characters
    };
    for (const auto& c : cases) {
        textWithCaret(c.text, c.caret);
        // The prefix is found with the pattern "\\w" for word characters and "." as an extra
        // character allowed in a word.
        EXPECT_EQ(control->getAutoCompletePrefix(doc().getInsertionPoint().get(), "\\w", "."), c.prefix)
            << Text::fromU32(c.text).toStdString();
    }
}

TEST_F(FormattedTextAutoCompleteTest, APictureJustBeforeThePrefixEndsIt)
{
    control->setAllowPictures(true);
    setParagraphs({U"ab"});
    doc().setInsertionPoint(int64_t(0), 2, false);
    const Picture pixels(4, 4);
    doc().insertObject(std::make_shared<FTPicture>(control, &pixels, true, true));
    doc().insertString(U"cd", nullptr);
    // The picture sits in the paragraph text as character 0, between "ab" and "cd".
    ASSERT_EQ(doc().getParagraph(0)->getText(true), std::u32string(U"ab") + char32_t(0) + U"cd");
    // Character 0 is no word character, so the prefix stops at the picture and is "cd", not
    // "abcd".
    EXPECT_EQ(control->getAutoCompletePrefix(doc().getInsertionPoint().get(), "\\w", "."), "cd");
}

TEST_F(FormattedTextAutoCompleteTest, TabInsertsATabCompletesTheOneOptionOrShowsTheList)
{
    store({"Orbit", "their", "there"});
    struct Case {
        std::u32string typed;
        std::u32string after;
        bool listShown;
    };
    // One matching option replaces the prefix in the case of its last letter; two matches show the
    // list and change nothing; no prefix, or no option, inserts a tab.
    const Case cases[] = {
        {U"orb", U"orbit", false},
        {U"ORB", U"ORBIT", false},
        {U"Orb", U"Orbit", false},
        {U"the", U"the", true},
        {U"say ", U"say \t", false},
        {U"", U"\t", false},
        {U"orbit", U"orbit\t", false}, // the complete word is no option
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text::fromU32(c.typed).toStdString());
        // The list from the previous case is hidden first, so that isAutoCompleteVisible reflects
        // only this case.
        control->hideAutoComplete();
        textWithCaret(c.typed, int64_t(c.typed.size()));
        control->handleAutoCompleteKey();
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(control->isAutoCompleteVisible(), c.listShown);
    }

    // A read-only control takes neither a completion nor a tab.
    control->setReadOnly(true);
    // Even with the one option "orbit" matching, the text stays "orb" and no tab is added.
    textWithCaret(U"orb", 3);
    control->handleAutoCompleteKey();
    EXPECT_EQ(text(), U"orb");
}

TEST_F(FormattedTextAutoCompleteTest, WhatTabInsertsIsUndoneWithTheTypingBeforeIt)
{
    // Without an undo record for the completion, undoing the typing took away "orb" and left "it".
    store({"orbit"});
    // "orb" is completed to "orbit", while "x " has no prefix and gets a tab; either way one undo
    // must leave the paragraph empty.
    for (const QString& typed : {QString("orb"), QString("x ")}) {
        SCOPED_TRACE(typed.toStdString());
        setParagraphs({U""});
        // A new typing record starts at the caret, so the typed text and the insertion made by Tab
        // are undone together under "Typing".
        manager().startNewInsertion(doc().getInsertionOffset());
        typeText(typed);
        control->handleAutoCompleteKey();
        ASSERT_NE(text(), Text::toU32(typed));
        EXPECT_EQ(manager().getUndoName(), "Typing");
        manager().undo();
        EXPECT_EQ(text(), U"");
    }
}

using FormattedTextAutoCompleteHostTest = ControlFixture;

TEST_F(FormattedTextAutoCompleteHostTest, AHostThatAnswersGivesThePrefixAndOptionsAsTheyAre)
{
    auto* c = new HostedControl(&window);
    c->setGeometry(10, 20, 402, 302);
    control = c;
    open(*c);
    std::vector<QString> stored{"alpha"};
    c->setAutoCompleteOptions(stored);
    c->getDoc()->getParagraph(0)->addText(U"al", 2);
    c->getDoc()->setInsertionPoint(int64_t(0), 2, false);
    c->answer = true;
    c->hostPrefix = "X";
    c->hostOptions = {"Xy", "Xz"};
    QString prefix;
    // options starts non-empty, so the expected result shows that the host's list replaces it
    // instead of being added to it.
    std::vector<QString> options{"left over"};
    c->getAutoCompleteOptions(prefix, options);
    EXPECT_EQ(prefix, "X");
    EXPECT_EQ(options, (Strings{"Xy", "Xz"}));
    c->answer = false;
    // With answer false the stored options are used: the prefix is computed from the text, "al",
    // and "alpha" is offered.
    c->getAutoCompleteOptions(prefix, options);
    EXPECT_EQ(prefix, "al");
    EXPECT_EQ(options, Strings{"alpha"});

    // A host that answers with no options makes Tab insert a tab.
    c->answer = true;
    c->hostOptions.clear();
    // The host answers with an empty list, so Tab adds a tab after "al".
    c->handleAutoCompleteKey();
    EXPECT_EQ(c->getDoc()->getText(), U"al\t");
}

} // namespace
