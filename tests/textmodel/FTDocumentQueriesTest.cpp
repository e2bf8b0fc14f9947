// Tests of the selection style queries: a table of selections over mixed content against every combining
// rule, and the answers from the typing style or the caret when nothing is selected.
#include "EditingFixture.h"
#include "FTCharacterStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The table compares colours as hex text of rgb(), without leading zeros, so red reads "ff0000"
// and blue reads "ff".
const Color red = Color::fromRGB(0xFF0000);
const Color blue = Color::fromRGB(0x0000FF);

// One-letter answers let boolean and text queries share one string-valued table.
QString yes(bool b)
{
    return b ? QStringLiteral("T") : QStringLiteral("F");
}

// Each query's answer as text; the uniform flags follow the colour after a slash.
const std::map<std::string, std::function<QString(FTDocument&)>>& queries()
{
    // The table is built once on first use. Rows name their queries by key, and at() throws
    // std::out_of_range for a misspelt key rather than silently adding an empty entry.
    static const std::map<std::string, std::function<QString(FTDocument&)>> table = {
        {"bold all", [](FTDocument& d) { return yes(d.selectionBold(false)); }},
        {"bold any", [](FTDocument& d) { return yes(d.selectionBold(true)); }},
        {"italic all", [](FTDocument& d) { return yes(d.selectionItalic(false)); }},
        {"underline all", [](FTDocument& d) { return yes(d.selectionUnderline(false)); }},
        {"underline any", [](FTDocument& d) { return yes(d.selectionUnderline(true)); }},
        {"subscript any", [](FTDocument& d) { return yes(d.selectionSubscript(true)); }},
        {"font", [](FTDocument& d) { return d.selectionFontName(QString()); }},
        {"font Courier", [](FTDocument& d) { return d.selectionFontName(QStringLiteral("courier")); }},
        {"size", [](FTDocument& d) { return QString::number(d.selectionFontSize(-1)); }},
        {"opacity", [](FTDocument& d) { return QString::number(d.selectionOpacity(-1)); }},
        {"alignment",
         [](FTDocument& d) {
             // The preferred value -1 is cast in and the answer cast out to an integer. So Left
             // reads "1", Center "2" and a mixed or empty answer "0".
             return QString::number(int64_t(d.selectionAlignment(FTParagraph::Alignment_Type(-1))));
         }},
        {"spacing", [](FTDocument& d) { return QString::number(d.selectionLineSpacing(-1.0)); }},
        {"colour",
         [](FTDocument& d) {
             // The flag starts false, so a "T" after the slash can only come from the query
             // writing true into it.
             bool uniform = false;
             const Color c = d.selectionFontColor(uniform);
             return QString::number(c.rgb(), 16) + QLatin1Char('/') + yes(uniform);
         }},
        {"link",
         [](FTDocument& d) {
             bool newWindow = false;
             const QString link = d.selectionHyperLink(newWindow);
             return link + QLatin1Char('/') + yes(newWindow);
         }},
        {"link colours",
         [](FTDocument& d) {
             // Only the first of the four returned colours is printed. The flags are requested but
             // never compared.
             Color n, r, v, x;
             bool un = false, ur = false, uv = false, ux = false;
             const bool found = d.selectionHyperLinkColor(n, r, v, x, un, ur, uv, ux);
             // With nothing found the answer is a bare "F" with no slash, which is what the table
             // rows expect.
             return yes(found) + (found ? QLatin1Char('/') + QString::number(n.rgb(), 16) : QString());
         }},
    };
    return table;
}

// EditingFixture supplies doc, control, fill() and run(). run(text, size) builds the plain run
// that styled() then recolours and refonts.
class FTDocumentQueriesTest : public ::testing::Test, public EditingFixture {
protected:
    std::shared_ptr<FTStyleRun> styled(const std::u32string& text, int64_t size, const QString& font, Color colour)
    {
        auto r = run(text, size);
        r->changeFont(font);
        r->setTextColor(colour);
        return r;
    }
    // Replaces a paragraph's items wholesale. The positions are recomputed once, after all the
    // fast adds.
    void setItems(int64_t paragraph, const std::vector<std::shared_ptr<FTObject>>& items)
    {
        FTParagraph& p = *doc.getParagraph(paragraph);
        p.clearItems(-1);
        for (const auto& item : items)
            p.addObjectFast(item);
        p.updatePositions(true);
    }

    // Paragraph 0 (alignment 1, spacing 1): "aa" bold underlined Arial 12 red, linked;
    //   "bb" bold italic arial 14 red, opacity 50; an underlined tab; "cc" subscript underlined Courier 12
    //   blue, opacity 37.9.
    // Paragraphs 1 and 2 (alignment 2, spacing 1.5): "dd" bold Arial 12 red; "ee" bold italic Arial 12 red,
    //   linked, opening a new window.
    void SetUp() override
    {
        // Three empty paragraphs are filled first, so setItems has paragraphs 0 to 2 to replace.
        fill({U"", U"", U""});
        auto aa = styled(U"aa", 12, QStringLiteral("Arial"), red);
        aa->setBold(true);
        aa->setUnderline(true);
        aa->ChangeHyperLink(QStringLiteral("http://a"), false);
        aa->ChangeHyperLinkColor(blue, red, red, red, true, true, true, true);
        auto bb = styled(U"bb", 14, QStringLiteral("arial"), red);
        bb->setBold(true);
        bb->setItalic(true);
        bb->setColorOpacity(50);
        auto tab = std::make_shared<FTTab>(&control, true);
        tab->setUnderline(true);
        auto cc = styled(U"cc", 12, QStringLiteral("Courier"), blue);
        cc->setScriptLevel(-1);
        cc->setUnderline(true);
        cc->setColorOpacity(37.9);
        // Offsets in paragraph 0 are then: aa 0–2, bb 2–4, the tab 4–5, cc 5–7. The table rows
        // select by these offsets.
        setItems(0, {aa, bb, tab, cc});
        auto dd = styled(U"dd", 12, QStringLiteral("Arial"), red);
        dd->setBold(true);
        setItems(1, {dd});
        auto ee = styled(U"ee", 12, QStringLiteral("Arial"), red);
        ee->setBold(true);
        ee->setItalic(true);
        ee->ChangeHyperLink(QStringLiteral("http://e"), true);
        setItems(2, {ee});
        doc.getParagraph(0)->setAlignment(FTParagraph::Alignment_Type::Left);
        for (int64_t i : {1, 2}) {
            doc.getParagraph(i)->setAlignment(FTParagraph::Alignment_Type::Center);
            doc.getParagraph(i)->setLineSpacing(1.5);
        }
        // The items were set behind the document's back, so every paragraph is marked dirty before
        // compose lays them out again.
        doc.markAllParagraphsDirty();
        doc.compose();
    }
};

} // namespace

TEST_F(FTDocumentQueriesTest, EachQueryCombinesTheSelectedItemsByItsRule)
{
    // p1, o1 give the selection start and p2, o2 its end, as (paragraph, offset). Only the queries
    // listed in expected are checked for a row.
    struct Row {
        const char* name;
        int64_t p1, o1, p2, o2;
        std::map<std::string, QString> expected;
    };
    // Worked cases: "aa bb" mixes 12 and 14 pt, so size is "0". Its fonts "Arial" and "arial"
    // still give "Arial", so names match without regard to case. The tab alone has no run: "bold
    // all" holds vacuously while "bold any" fails. cc's opacity of 37.9 reads back as "37".
    const std::vector<Row> rows = {
        {"aa bb", 0, 0, 0, 4,
         {{"bold all", "T"}, {"bold any", "T"}, {"italic all", "F"}, {"underline all", "F"}, {"underline any", "T"},
          {"subscript any", "F"}, {"font", "Arial"}, {"font Courier", "Arial"}, {"size", "0"}, {"opacity", "50"},
          {"alignment", "1"}, {"spacing", "1"}, {"colour", "ff0000/T"}, {"link", "http://a/F"},
          {"link colours", "T/ff"}}},
        {"the tab alone", 0, 4, 0, 5,
         {{"bold all", "T"}, {"bold any", "F"}, {"underline all", "T"}, {"underline any", "T"}, {"font", ""},
          {"size", "0"}, {"opacity", "0"}, {"colour", "0/T"}, {"link", "/F"}, {"link colours", "F"}}},
        {"cc alone", 0, 5, 0, 7, {{"opacity", "37"}, {"subscript any", "T"}, {"font", "Courier"}, {"size", "12"}}},
        {"bb tab cc", 0, 2, 0, 7,
         {{"bold all", "F"}, {"underline all", "F"}, {"font", ""}, {"font Courier", "courier"}, {"size", "0"},
          {"opacity", "0"}, {"colour", "ff0000/F"}, {"link", "/F"}, {"link colours", "F"}}},
        {"everything", 0, 0, 2, 2,
         {{"bold all", "F"}, {"bold any", "T"}, {"italic all", "F"}, {"font", ""}, {"font Courier", "courier"},
          {"alignment", "0"}, {"spacing", "0"}, {"colour", "ff0000/F"}, {"link", "http://a/F"},
          {"link colours", "T/ff"}}},
        {"paragraphs 1 and 2", 1, 0, 2, 2,
         {{"bold all", "T"}, {"italic all", "F"}, {"underline any", "F"}, {"font", "Arial"}, {"size", "12"},
          {"opacity", "0"}, {"alignment", "2"}, {"spacing", "1.5"}, {"link", "/F"}, {"link colours", "T/ff"}}},
        {"ee alone", 2, 0, 2, 2, {{"link", "http://e/T"}, {"italic all", "T"}}},
        {"ending at offset 0 of a paragraph counts its attributes", 0, 6, 1, 0,
         {{"alignment", "0"}, {"spacing", "0"}, {"subscript any", "T"}}},
    };
    // Each row moves the selection, then asks only its own queries. A failure message names both
    // the row and the query.
    for (const auto& row : rows) {
        doc.setSelectionRange(row.p1, row.o1, row.p2, row.o2);
        for (const auto& [query, expected] : row.expected)
            EXPECT_EQ(queries().at(query)(doc), expected) << row.name << ": " << query;
    }
}

TEST_F(FTDocumentQueriesTest, ShadowValuesComeFromTheDecidingItem)
{
    // fill() replaces SetUp's three paragraphs with a single "aabbcc".
    fill({U"aabbcc"});
    FTParagraph& p = *doc.getParagraph(0);
    // Going by the expectations below, the arguments are colour, offset 5, blur 6, opacity 70 and
    // angle 80. Shadowing offsets 3–4 splits the run into three items: 0–3, 3–4 and 4–6.
    p.ChangeShadow(3, 4, true, blue, 5, 6, 70, 80);
    doc.compose();
    ASSERT_EQ(p.getItemCount(), 3);
    doc.setSelectionRange(0, 0, 0, 6);

    Color colour = red;
    double blur = -1, offset = -1, angle = -1, opacity = -1;
    // With the last argument true the shadowed middle item decides and the query returns true.
    // With false, the first item decides; it has no shadow, so false comes back and offset is set
    // to 0.
    EXPECT_TRUE(doc.selectionShadow(colour, blur, offset, angle, opacity, true));
    EXPECT_EQ(colour, blue);
    EXPECT_DOUBLE_EQ(blur, 6);
    EXPECT_DOUBLE_EQ(offset, 5);
    EXPECT_DOUBLE_EQ(angle, 80);
    EXPECT_DOUBLE_EQ(opacity, 70);

    EXPECT_FALSE(doc.selectionShadow(colour, blur, offset, angle, opacity, false));
    EXPECT_DOUBLE_EQ(offset, 0) << "the first item, without a shadow, decided";
}

TEST_F(FTDocumentQueriesTest, WithNothingSelectedTheTypingStyleOrTheCaretAnswers)
{
    // Caret after "dd": a bold, non-italic run.
    doc.setInsertionPoint(int64_t(1), 2, false);
    // Paragraph 1, offset 2 puts the caret at the end of "dd".
    EXPECT_TRUE(doc.selectionBold(false));
    EXPECT_FALSE(doc.selectionItalic(true));
    // The run's own size comes back, not the preferred 99.
    EXPECT_EQ(doc.selectionFontSize(99), 12) << "the preferred value plays no part";
    EXPECT_EQ(doc.selectionAlignment(FTParagraph::Alignment_Type::None), FTParagraph::Alignment_Type::Center);
    bool uniform = false;
    EXPECT_EQ(doc.selectionFontColor(uniform), red);
    EXPECT_TRUE(uniform);

    // A typing style decides for its six members, by its defined flags only.
    auto typing = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("typing"));
    typing->setItalic(true);
    // Only the typing style's defined flags override the run. Italic is defined here, bold is not,
    // and font name is not among its members.
    control.typingStyle = typing;
    EXPECT_TRUE(doc.selectionItalic(false));
    EXPECT_FALSE(doc.selectionBold(false)) << "bold is not defined by the typing style";
    EXPECT_EQ(doc.selectionFontName(QString()), QStringLiteral("Arial")) << "the other members read the run";
    // Dropping the typing style returns the queries to reading the run.
    control.typingStyle.reset();

    // No run at the caret (resize mode): the defaults.
    auto picture = std::make_shared<LayoutPicture>(&control, 10, 10);
    // The picture goes in at offset 1, between the two d's.
    doc.getParagraph(1)->insertPicture(1, picture);
    doc.compose();
    doc.enterResizeMode(picture, doc.getParagraph(1));
    // Resize mode counts as a selection: the picture alone, which no run query counts.
    EXPECT_TRUE(doc.selectionBold(false));
    EXPECT_FALSE(doc.selectionBold(true));
    EXPECT_EQ(doc.selectionFontName(QString()), QString());
    EXPECT_EQ(doc.selectionFontSize(-1), 0);
    EXPECT_EQ(doc.selectionBackgroundColor(uniform), Color::black());
    EXPECT_TRUE(uniform);
    // Clears the resize picture before the unset-caret case.
    doc.setResizePicture();

    // The caret unset: no paragraph and no run.
    doc.getInsertionPoint()->reset();
    EXPECT_FALSE(doc.selectionBold(false));
    EXPECT_EQ(doc.selectionBackgroundColor(uniform), Color::white());
    EXPECT_FALSE(uniform);
    EXPECT_EQ(doc.selectionFontColor(uniform), Color::black());
    EXPECT_FALSE(uniform);
    EXPECT_EQ(doc.selectionFontName(QStringLiteral("x")), QString());
    EXPECT_EQ(doc.selectionOpacity(-1), 0);
    EXPECT_EQ(doc.selectionAlignment(FTParagraph::Alignment_Type::Left), FTParagraph::Alignment_Type::None);
    EXPECT_DOUBLE_EQ(doc.selectionLineSpacing(-1.0), 1.0);
    bool flag = true;
    EXPECT_EQ(doc.selectionHyperLink(flag), QString());
    // A query that finds no link leaves the caller's newWindow flag untouched.
    EXPECT_TRUE(flag) << "left as it was";
    Color colour = red;
    double blur = 1, offset = 1, angle = 1, opacity = 1;
    EXPECT_FALSE(doc.selectionShadow(colour, blur, offset, angle, opacity, false));
    // A failed shadow query likewise leaves the caller's colour as it was.
    EXPECT_EQ(colour, red);
}
