// Tests of the document's range styling: every character-level operation over a range inside runs, the
// whole and range forms at the ends of a range, reselection, and the paragraph-level operations.
#include "EditingFixture.h"
#include "FTCharacterStyle.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u32string>;
using Range = std::function<void(FTDocument&, const FTInsertionOffset*, const FTInsertionOffset*)>;

// The look of an item: every attribute its XML writer sets except its identifier and its text.
QString look(FTObject& item)
{
    // Starts from the attributes every item writes and, for a style run only, appends the run's
    // own attributes, so two runs look alike only when both sets match.
    FTObject::XmlAttributes attributes = item.xmlBaseAttributes();
    if (auto* run = dynamic_cast<FTStyleRun*>(&item)) {
        const FTObject::XmlAttributes own = run->xmlRunAttributes();
        attributes.insert(attributes.end(), own.begin(), own.end());
    }
    QStringList out;
    for (const auto& [key, value] : attributes) {
        // The identifier and the text are dropped because the two halves of a split run differ in
        // both, yet should compare equal when their styling is the same.
        if (key != QLatin1String("id") && key != QLatin1String("t"))
            out << key + QLatin1Char('=') + value;
    }
    // The pairs are joined in the writer's order, so two looks are equal only when their
    // attributes also come out in the same order.
    return out.join(QLatin1Char(' '));
}

// doc, control, fill, at, texts and expectParagraphInvariants used below come from EditingFixture,
// since gtest's Test supplies none of them.
class FTDocumentStylingTest : public ::testing::Test, public EditingFixture {
protected:
    // Runs underlined, marked red, on a yellow background and linked, so that every operation has something
    // to change.
    void fillStyled(const Texts& texts)
    {
        // fill replaces the whole content, so each case in a loop starts again from the same
        // paragraphs.
        fill(texts);
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
            FTParagraph& p = *doc.getParagraph(i);
            // The styling goes through each paragraph directly rather than through the document's
            // range operations under test, so every run starts with one shared look.
            p.changeStyle(3, true);
            p.changeMark(Color::fromRGB(0xFF0000));
            p.changeBackgroundColor(Color::fromRGB(0xFFFF00));
            p.ChangeHyperLink(QStringLiteral("http://example.org/a"), false);
        }
        // Composing after the per-paragraph changes leaves the document in its composed state
        // before any test reads items or looks.
        doc.compose();
    }
    // '*' for each bold character of a paragraph, '.' for the others; '|' between items.
    std::string boldMap(int64_t paragraph)
    {
        std::string out;
        // Items come through items(), so a left-over empty run never adds a stray '|'; for
        // "abcdefg" made bold over offsets 2 to 5 the map is "..|***|..".
        for (const auto& item : items(paragraph)) {
            if (!out.empty())
                out += '|';
            auto* run = dynamic_cast<FTStyleRun*>(item.get());
            // An item that is not a style run always counts as not bold.
            out += std::string(size_t(item->getLength()), run != nullptr && run->bold() ? '*' : '.');
        }
        return out;
    }
    // The items holding characters. A range form starting at a run's first character leaves an empty run
    // before it, which the next normalisation drops.
    std::vector<std::shared_ptr<FTObject>> items(int64_t paragraph)
    {
        std::vector<std::shared_ptr<FTObject>> out;
        FTParagraph& p = *doc.getParagraph(paragraph);
        for (int64_t i = 0; i < p.getItemCount(); ++i) {
            // Only length is checked, so any empty item, run or not, is left out.
            if (p.getItem(i)->getLength() > 0)
                out.push_back(p.getItem(i));
        }
        return out;
    }
};

} // namespace

TEST_F(FTDocumentStylingTest, EachOperationChangesOnlyTheRangeAndSplitsOnlyTheEndRuns)
{
    // The id 77 is what the "named character style" case passes, so that case finds this style by
    // id once it is added to the document.
    auto named = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Named"));
    named->setId(77);
    named->setBold(true);
    // This style is never added to the document; the "with a style" case hands it over by pointer.
    auto italic = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Slanted"));
    italic->setItalic(true);
    const Color blue = Color::fromRGB(0x0000FF);
    struct Case {
        const char* name;
        Range apply;
        Texts after; // empty: the text stays as it is
    };
    const std::vector<Case> cases = {
        {"background colour off", [](auto& d, auto p, auto q) { d.changeBackgroundColor(p, q); }, {}},
        {"background colour", [&](auto& d, auto p, auto q) { d.changeBackgroundColor(p, q, blue); }, {}},
        {"character spacing", [](auto& d, auto p, auto q) { d.changeCharacterSpacing(3, p, q); }, {}},
        {"named character style", [](auto& d, auto p, auto q) { d.changeCharacterStyle(p, q, 77); }, {}},
        {"font", [](auto& d, auto p, auto q) { d.changeFont(QStringLiteral("Courier"), p, q); }, {}},
        {"hyperlink", [](auto& d, auto p, auto q) { d.ChangeHyperLink(p, q, QStringLiteral("http://b"), true); }, {}},
        {"hyperlink colours",
         [&](auto& d, auto p, auto q) {
             d.ChangeHyperLinkColor(p, q, blue, blue, blue, blue, false, true, false, true);
         },
         {}},
        {"mark off", [](auto& d, auto p, auto q) { d.changeMark(p, q); }, {}},
        {"mark", [&](auto& d, auto p, auto q) { d.changeMark(p, q, blue); }, {}},
        {"opacity", [](auto& d, auto p, auto q) { d.changeOpacity(50, p, q); }, {}},
        {"shadow", [&](auto& d, auto p, auto q) { d.ChangeShadow(true, blue, 2, 3, 40, 45, p, q); }, {}},
        {"size", [](auto& d, auto p, auto q) { d.changeSize(20, p, q); }, {}},
        {"style code 1", [](auto& d, auto p, auto q) { d.changeStyle(p, q, 1, true); }, {}},
        {"text colour", [&](auto& d, auto p, auto q) { d.changeTextColor(p, q, blue); }, {}},
        {"lower case", [](auto& d, auto p, auto q) { d.changeToLowerCase(p, q); }, {U"abcdef", U"ghij", U"klmNop"}},
        {"title case", [](auto& d, auto p, auto q) { d.changeToTitleCase(p, q); }, {U"abcdef", U"Ghij", U"KlmNop"}},
        {"upper case", [](auto& d, auto p, auto q) { d.changeToUpperCase(p, q); }, {U"abCDEF", U"GHIJ", U"KLMNop"}},
        {"bigger", [](auto& d, auto p, auto q) { d.makeFontBigger(p, q); }, {}},
        {"smaller", [](auto& d, auto p, auto q) { d.makeFontSmaller(p, q); }, {}},
        {"hyperlink off", [](auto& d, auto p, auto q) { d.removeHyperLink(p, q); }, {}},
        {"with a style", [&](auto& d, auto p, auto q) { d.updateWithStyle(p, q, italic.get()); }, {}},
        {"plain", [](auto& d, auto p, auto q) { d.changePlainStyle(p, q, true); }, {}},
        {"bold", [](auto& d, auto p, auto q) { d.changeBoldStyle(p, q, true); }, {}},
        {"italic", [](auto& d, auto p, auto q) { d.changeItalicStyle(p, q, true); }, {}},
        {"underline off", [](auto& d, auto p, auto q) { d.changeUnderlineStyle(p, q, false); }, {}},
        {"strike-through", [](auto& d, auto p, auto q) { d.changeStrikeThrough(p, q, true); }, {}},
        {"superscript", [](auto& d, auto p, auto q) { d.changeSuperscript(p, q, true); }, {}},
        {"subscript", [](auto& d, auto p, auto q) { d.changeSubscript(p, q, true); }, {}},
    };
    // Mixed case lets the case operations show their range: from offset 2 of paragraph 0 to offset
    // 3 of paragraph 2, upper case turns "CdEf" into "CDEF", all of "gHij", and "kLm" into "KLM",
    // leaving "ab" and "Nop".
    const Texts before = {U"abCdEf", U"gHij", U"kLmNop"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for every case so no earlier operation's runs carry over.
        fillStyled(before);
        doc.addCharacterStyle(named);
        // Taken before the operation; after fillStyled every run has this same look.
        const QString original = look(*doc.getParagraph(0)->getItem(0));
        const FTInsertionOffset p = at(0, 2);
        const FTInsertionOffset q = at(2, 3);

        c.apply(doc, &p, &q);

        EXPECT_EQ(texts(), c.after.empty() ? before : c.after);
        // Only the first and the last paragraph's runs are cut, each once.
        const auto first = items(0);
        const auto middle = items(1);
        const auto last = items(2);
        // Paragraph 0 "abCdEf" is cut at offset 2 into 2 + 4 characters, paragraph 1 is covered
        // whole, and paragraph 2 "kLmNop" is cut at offset 3 into 3 + 3.
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(middle.size(), 1u);
        ASSERT_EQ(last.size(), 2u);
        EXPECT_EQ(first[0]->getLength(), 2);
        EXPECT_EQ(last[0]->getLength(), 3);
        EXPECT_EQ(look(*first[0]), original) << "before the range";
        EXPECT_EQ(look(*last[1]), original) << "after the range";
        // The case operations change characters rather than attributes, so only cases that keep
        // the text must show a changed look.
        if (c.after.empty()) {
            const QString changed = look(*first[1]);
            // This holds for every styling case only because fillStyled set underline, mark,
            // background and link, giving even the "off" operations something to remove.
            EXPECT_NE(changed, original);
            EXPECT_EQ(look(*middle[0]), changed);
            EXPECT_EQ(look(*last[0]), changed);
        }
        // The invariants are checked after composing, the same state fillStyled leaves the
        // document in.
        doc.compose();
        expectParagraphInvariants(doc);
    }
}

TEST_F(FTDocumentStylingTest, TheEndsOfARangeTakeTheWholeOrTheRangeForm)
{
    struct Case {
        const char* name;
        Texts before;
        int64_t p1, o1, p2, o2;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"inside one paragraph", {U"abcdefg"}, 0, 2, 0, 5, {"..|***|.."}},
        {"a whole document of one paragraph", {U"abc"}, 0, 0, 0, 3, {"***"}},
        {"from a start to a later end: no run is split", {U"abc", U"de", U"fgh"}, 0, 0, 2, 3, {"***", "**", "***"}},
        {"ending at offset 0 of a non-empty paragraph", {U"abc", U"de"}, 0, 1, 1, 0, {".|**", ".."}},
        {"ending at offset 0 of an empty paragraph", {U"abc", U""}, 0, 1, 1, 0, {".|**", ""}},
        {"starting at the end of the first paragraph", {U"abc", U"de"}, 0, 3, 1, 1, {"...", "*|."}},
        {"reversed: nothing", {U"abc", U"de"}, 1, 1, 0, 1, {"...", ".."}},
        {"beyond the last paragraph: nothing", {U"abc", U"de"}, 0, 1, 2, 0, {"...", ".."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Plain fill, so every run starts not bold and the map shows just what the operation
        // changed.
        fill(c.before);
        // In the "ending at offset 0" cases the range reaches paragraph 1 but covers none of its
        // characters, which stay "..".
        const FTInsertionOffset p = at(c.p1, c.o1);
        const FTInsertionOffset q = at(c.p2, c.o2);
        doc.changeBoldStyle(&p, &q, true);
        std::vector<std::string> maps;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            maps.push_back(boldMap(i));
        EXPECT_EQ(maps, c.after);
    }
    // The empty paragraph's own run took the change.
    fill({U"abc", U""});
    const FTInsertionOffset p = at(0, 1);
    const FTInsertionOffset q = at(1, 0);
    doc.changeBoldStyle(&p, &q, true);
    EXPECT_TRUE(dynamic_cast<FTStyleRun&>(*doc.getParagraph(1)->getItem(0)).bold());

    // Removing the background colour takes the range form at both ends; in an empty paragraph that form
    // reaches its one run.
    fillStyled({U"abc", U""});
    // p and q are plain values, so they still name offset 1 of paragraph 0 through offset 0 of
    // paragraph 1 after the refill.
    doc.changeBackgroundColor(&p, &q);
    EXPECT_FALSE(doc.getParagraph(1)->getItem(0)->useBackgroundColor());
    // items(0) holds "a" before the range and "bc" inside it.
    EXPECT_FALSE(items(0)[1]->useBackgroundColor());
    EXPECT_TRUE(items(0)[0]->useBackgroundColor());

    // A null start throws instead of changing nothing.
    EXPECT_THROW(doc.changeBoldStyle(nullptr, &q, true), NilObjectException);
}

TEST_F(FTDocumentStylingTest, TheDocumentsSelectionIsSelectedAgainExceptAfterUpdateWithStyle)
{
    fill({U"abc", U"de"});
    // The selection differs from the operated range, so the checks below show that the document's
    // own selection is restored, not the range.
    doc.setSelectionRange(0, 1, 1, 1);
    const FTInsertionOffset p = at(0, 0);
    const FTInsertionOffset q = at(0, 2);
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("s"));
    style->setBold(true);

    // The counter is reset so only the selection changes made by the next call are counted.
    control.selectionChanges = 0;
    doc.changeSize(14, &p, &q);
    EXPECT_GE(control.selectionChanges, 1);
    FTInsertionOffset s;
    FTInsertionOffset e;
    doc.getSelectionRange(s, e);
    EXPECT_EQ(std::make_pair(s.paragraph, s.offset), std::make_pair(int64_t(0), int64_t(1)));
    EXPECT_EQ(std::make_pair(e.paragraph, e.offset), std::make_pair(int64_t(1), int64_t(1)));

    control.selectionChanges = 0;
    doc.updateWithStyle(&p, &q, style.get());
    EXPECT_EQ(control.selectionChanges, 0);

    // A range naming no paragraph changes nothing and reselects nothing.
    const FTInsertionOffset beyond = at(4, 0);
    doc.changeSize(20, &p, &beyond);
    // The counter is still 0 from the updateWithStyle check, so any change here would come from
    // this call.
    EXPECT_EQ(control.selectionChanges, 0);
}

TEST_F(FTDocumentStylingTest, ParagraphOperationsReachEveryParagraphTheRangeTouches)
{
    // Added only after fill, with id 12, size 24 and right alignment, so setParagraphStyle(12)
    // below can be told apart from the defaults.
    auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Heading"));
    heading->setId(12);
    heading->setFontSize(24);
    heading->setAlignment(FTParagraph::Alignment_Type::Right);
    fill({U"abc", U"de", U"fg", U"hi"});
    doc.addParagraphStyle(heading);
    // Every paragraph gets 2.0 so the untouched ones can be told from the reached ones at 1.5.
    for (int64_t i = 0; i < 4; ++i)
        doc.getParagraph(i)->setLineSpacing(2.0);
    doc.compose();

    // Selected from inside paragraph 1 to offset 0 of paragraph 2: both are reached, the others are not.
    doc.setSelectionRange(1, 1, 2, 0);
    // Neither call takes a range; both act on the document's selection.
    doc.setLineSpacing(1.5);
    doc.setParagraphAlignment(FTParagraph::Alignment_Type::Center);
    const FTInsertionOffset p = at(1, 1);
    const FTInsertionOffset q = at(2, 0);
    doc.changeParagraphBackgroundColor(&p, &q, Color::fromRGB(0x00FF00));
    for (int64_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool reached = i == 1 || i == 2;
        FTParagraph& paragraph = *doc.getParagraph(i);
        EXPECT_DOUBLE_EQ(paragraph.getLineSpacing(), reached ? 1.5 : 2.0);
        EXPECT_EQ(paragraph.getAlignment(),
                  reached ? FTParagraph::Alignment_Type::Center : FTParagraph::Alignment_Type::Left);
        // Untouched paragraphs keep a white background and left alignment.
        EXPECT_EQ(paragraph.getBackgroundColor(), reached ? Color::fromRGB(0x00FF00) : Color::white());
    }

    // Applied to the selection; the reached paragraphs also take the style's right alignment.
    doc.setParagraphStyle(12);
    for (int64_t i = 0; i < 4; ++i) {
        const bool reached = i == 1 || i == 2;
        EXPECT_EQ(doc.getParagraph(i)->getParagraphStyle() == 12, reached) << i;
        EXPECT_EQ(doc.getParagraph(i)->getAlignment() == FTParagraph::Alignment_Type::Right, reached) << i;
    }
    // The run of a reached paragraph takes the style's font size of 24.
    EXPECT_EQ(dynamic_cast<FTStyleRun&>(*doc.getParagraph(1)->getItem(0)).getFontSize(), 24);
    FTInsertionOffset s;
    FTInsertionOffset e;
    // The paragraph operations leave the selection where it was.
    doc.getSelectionRange(s, e);
    EXPECT_EQ(std::make_pair(s.paragraph, s.offset), std::make_pair(int64_t(1), int64_t(1)));
    EXPECT_EQ(std::make_pair(e.paragraph, e.offset), std::make_pair(int64_t(2), int64_t(0)));

    // Without a selection the caret's paragraph; a spacing of 0 or less becomes 1.
    doc.deselectAll();
    doc.setInsertionPoint(int64_t(3), 1, false);
    // The caret sits in paragraph 3, so only it is reset, to 1.0, and paragraph 0 keeps 2.0.
    doc.setLineSpacing(-2);
    EXPECT_DOUBLE_EQ(doc.getParagraph(3)->getLineSpacing(), 1.0);
    EXPECT_DOUBLE_EQ(doc.getParagraph(0)->getLineSpacing(), 2.0);
    // With no colour given, the range's paragraphs go back to white.
    doc.changeParagraphBackgroundColor(&p, &q);
    EXPECT_EQ(doc.getParagraph(1)->getBackgroundColor(), Color::white());
}
