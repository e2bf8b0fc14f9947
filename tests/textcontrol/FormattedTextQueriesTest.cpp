// Tests of the selection style queries as the control asks them: its fixed arguments, the opacity as a
// double, and the typing style read in place of the run at the caret.
#include "CommandFixture.h"

#include <functional>
#include <vector>

// Starts each test from three paragraphs, "one two", "three" and "four", in the default style.
class FormattedTextQueriesTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        setParagraphs({U"one two", U"three", U"four"});
    }

    void apply(int64_t paragraph, int64_t from, int64_t to,
               const std::function<void(const FTInsertionOffset*, const FTInsertionOffset*)>& change)
    {
        // Both offsets live only for the call, so each change reaches just the characters from
        // `from` up to `to` of one paragraph.
        const FTInsertionOffset s = pos(paragraph, from);
        const FTInsertionOffset e = pos(paragraph, to);
        change(&s, &e);
    }
};

TEST_F(FormattedTextQueriesTest, ValueQueriesAgreeOrAnswerZero)
{
    using A = FTParagraph::Alignment_Type;
    doc().getParagraph(1)->setAlignment(A::Center);
    // The selection runs from paragraph 0 into paragraph 1, which are Left and Center, so the
    // answer is the zero value; once both are Center it agrees.
    select(0, 1, 1, 2);
    EXPECT_EQ(control->selectionAlignment(), A(0));
    doc().getParagraph(0)->setAlignment(A::Center);
    EXPECT_EQ(control->selectionAlignment(), A::Center);

    doc().getParagraph(1)->setLineSpacing(1.5);
    // Still spanning paragraphs 0 and 1, whose spacings are 1.0 and 1.5, the query answers 0; a
    // caret alone answers with its own paragraph's spacing.
    EXPECT_EQ(control->selectionLineSpacing(), 0.0);
    select(1, 0, 1, 2);
    EXPECT_EQ(control->selectionLineSpacing(), 1.5);
    caret(2, 1);
    EXPECT_EQ(control->selectionLineSpacing(), 1.0);

    apply(0, 0, 3, [this](auto s, auto e) { doc().changeFont(QStringLiteral("Liberation Serif"), s, e); });
    apply(0, 4, 7, [this](auto s, auto e) { doc().changeSize(14, s, e); });
    // "one" has the serif font and "two" size 14, so over the whole paragraph name and size
    // disagree and come back empty and 0; over "one" alone both agree, the size being the default
    // 12.
    select(0, 0, 0, 7);
    EXPECT_EQ(control->selectionFontName(), QString());
    EXPECT_EQ(control->selectionFontSize(), 0);
    select(0, 0, 0, 3);
    EXPECT_EQ(control->selectionFontName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(control->selectionFontSize(), 12);

    // Opacity: a leading 0 counts as no value yet; the answer is cut to a whole number.
    struct Case {
        double first, second;
        double expected;
    };
    // Traced: {0, 50} answers 50 since the leading 0 is passed over; {50, 0} disagree and give 0;
    // {37.9, 37.9} agree and 37.9 is cut to 37.
    for (const Case& c : std::vector<Case>{{0, 50, 50.0}, {50, 0, 0.0}, {37.9, 37.9, 37.0}}) {
        apply(2, 0, 2, [&](auto s, auto e) { doc().changeOpacity(c.first, s, e); });
        apply(2, 2, 4, [&](auto s, auto e) { doc().changeOpacity(c.second, s, e); });
        select(2, 0, 2, 4);
        EXPECT_EQ(control->SelectionOpacity(), c.expected) << c.first << " " << c.second;
    }
}

TEST_F(FormattedTextQueriesTest, ColourAndLinkQueries)
{
    const Color red = Color::fromRGB(0xFF0000);
    apply(0, 0, 3, [&](auto s, auto e) { doc().changeTextColor(s, e, red); });
    apply(0, 3, 7, [&](auto s, auto e) { doc().changeTextColor(s, e, Color::fromRGB(0x0000FF)); });
    apply(1, 0, 5, [&](auto s, auto e) { doc().changeBackgroundColor(s, e, red); });
    bool allSame = true;
    // "one" is red and " two" blue, so the colour comes back with allSame false; "three" is all
    // red and sets it true.
    select(0, 0, 0, 7);
    EXPECT_EQ(control->selectionFontColor(allSame), red);
    EXPECT_FALSE(allSame);
    select(1, 0, 1, 5);
    EXPECT_EQ(control->selectionBackgroundColor(allSame), red);
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(control->selectionHasBackgroundColor(allSame));

    // The link covers "ur" of "four", offsets 2 to 4.
    makeLink(2, 2, 4, QStringLiteral("https://example.org/"));
    bool newWindow = true;
    select(2, 0, 2, 4); // starts in plain text
    EXPECT_EQ(control->selectionHyperLink(newWindow), QString());
    select(2, 2, 2, 4);
    EXPECT_EQ(control->selectionHyperLink(newWindow), QStringLiteral("https://example.org/"));
    EXPECT_FALSE(newWindow);
    Color n, r, v, d;
    bool un = false, ur = false, uv = false, ud = false;
    // Inside the link the colour query answers true and sets its first flag; over plain "one" it
    // answers false.
    EXPECT_TRUE(control->selectionHyperLinkColor(n, r, v, d, un, ur, uv, ud));
    EXPECT_TRUE(un);
    select(0, 0, 0, 3);
    EXPECT_FALSE(control->selectionHyperLinkColor(n, r, v, d, un, ur, uv, ud));

    apply(1, 0, 5, [&](auto s, auto e) { doc().ChangeShadow(true, red, 2, 3, 4, 5, s, e); });
    select(1, 0, 1, 5);
    Color shadow;
    double blur = 0, offset = 0, angle = 0, opacity = 0;
    EXPECT_TRUE(control->SelectionShadow(shadow, blur, offset, angle, opacity, false));
    EXPECT_EQ(shadow, red);
    // The shadow was set with 2, 3, 4, 5 and reads back as offset 2, blur 3, opacity 4 and angle
    // 5, so the setter takes them in that order, unlike the query.
    EXPECT_EQ((std::vector<double>{offset, blur, opacity, angle}), (std::vector<double>{2, 3, 4, 5}));
}

// Without a selection, a pending typing style answers the six toggles in place of the run at the caret.
TEST_F(FormattedTextQueriesTest, TogglesReadThePendingTypingStyle)
{
    apply(0, 0, 3, [this](auto s, auto e) { doc().changeBoldStyle(s, e, true); });
    select(0, 0, 0, 7);
    // Only "one" is bold: with false the mixed selection answers false, with true it answers true.
    EXPECT_FALSE(control->selectionBold(false));
    EXPECT_TRUE(control->selectionBold(true));

    caret(0, 2);
    // The caret in "one" reads the bold run; binding a plain run makes the answer false, and
    // clearing the binding reads the caret's run again.
    EXPECT_TRUE(control->selectionBold(false));
    control->setStyleBinding(runAt(0, 5).get()); // a plain run: bold defined off
    EXPECT_FALSE(control->selectionBold(false));
    control->setStyleBinding(nullptr);
    EXPECT_TRUE(control->selectionBold(false));

    // The subscript and superscript commands decide by these queries, through the typing style.
    caret(1, 5);
    // With the caret at the end of "three" and nothing selected, each command's result is read
    // back through the pending typing style; subscript comes on after superscript was set.
    control->changeSuperscript();
    EXPECT_TRUE(control->selectionSuperscript(false));
    EXPECT_FALSE(control->selectionSubscript(false));
    control->changeSubscript();
    EXPECT_TRUE(control->selectionSubscript(false));
    control->changeUnderlineStyle();
    control->changeStrikeThrough();
    control->changeItalicStyle();
    EXPECT_TRUE(control->selectionUnderline(false));
    EXPECT_TRUE(control->selectionStrikethrough(false));
    EXPECT_TRUE(control->selectionItalic(false));
}

TEST_F(FormattedTextQueriesTest, TabsCountOnlyForTheItemQueries)
{
    caret(2, 2);
    const FTInsertionOffset at = pos(2, 2);
    doc().insertTabCharacter(&at);
    ASSERT_EQ(doc().getParagraph(2)->getText(false), U"fo\tur");
    // The selection holds only the tab inserted at offset 2; with no text run counted, bold
    // answers true while underline and marked answer false.
    select(2, 2, 2, 3);
    EXPECT_TRUE(control->selectionBold(false)); // no text run counts
    EXPECT_FALSE(control->selectionUnderline(false));
    EXPECT_FALSE(control->selectionMarked(false));
}
