// Tests of the body reader of the Word importer.
#include "WordDocument.h"

#include "FTCharacterStyle.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "WordFixture.h"
#include "WordStyles.h"

#include <gtest/gtest.h>

using namespace wordtest;

namespace {

// Holds one import target and empty picture and relationship tables; most tests read into
// target.document, and the tests that need a clean document for each case build a fresh
// ImportTarget instead.
class WordDocumentTest : public ::testing::Test {
protected:
    // Reads the styles (when given) and then the body, as the package reader does.
    void read(const QString& body, const QString& styles = QString())
    {
        // Styles are read first because the body reader looks up the ids of paragraph and
        // character styles while it reads; when no styles are given, the body's style references
        // are skipped.
        if (!styles.isEmpty()) {
            VUVImporter::WordStyles styleReader(&target.control);
            styleReader.parsePart(QString::fromUtf8(stylesXml(styles)));
        }
        // A new reader for each call, appending to target's document, so a second read adds after
        // whatever is already there.
        VUVImporter::WordDocument reader(target, pictures, relationships);
        reader.parsePart(QString::fromUtf8(documentXml(body)));
    }
    std::shared_ptr<FTParagraph> paragraph(int64_t index) { return target.document.getParagraph(index); }
    // The text run holding the first character of `text` in paragraph `index`.
    FTStyleRun* runWith(int64_t index, const std::u32string& text)
    {
        // Walks the items in order and returns the first style run whose text contains `text`;
        // tabs and pictures fail the cast and are passed over, and a missing paragraph gives null.
        auto p = paragraph(index);
        for (int64_t i = 0; p && i < p->getItemCount(); ++i) {
            auto* run = dynamic_cast<FTStyleRun*>(p->getItem(i).get());
            if (run && run->getText(false).find(text) != std::u32string::npos)
                return run;
        }
        return nullptr;
    }
    QString text(int64_t index) { return paragraphText(target.document, index); }

    ImportTarget target;
    VUVImporter::WordDocument::PictureTable pictures;
    VUVImporter::WordRels::Table relationships;
};

} // namespace

TEST_F(WordDocumentTest, RunPropertiesGiveTheRunItsLook)
{
    // w:sz is in half-points: 24 gives 12 points, and 21 gives 10 once the remainder is dropped.
    read(QStringLiteral(
        "<w:p><w:r><w:rPr><w:b/><w:i/><w:sz w:val=\"24\"/></w:rPr><w:t>Bold</w:t></w:r>"
        "<w:r><w:rPr><w:b w:val=\"0\"/><w:u w:val=\"single\"/><w:color w:val=\"FF0000\"/></w:rPr><w:t>Red</w:t></w:r>"
        "<w:r><w:rPr><w:rFonts w:ascii=\"Calibri\"/><w:strike/><w:sz w:val=\"21\"/></w:rPr><w:t>Calibri</w:t></w:r>"
        "<w:r><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Courier New\" w:cs=\"Mangal\"/>"
        "<w:highlight w:val=\"darkBlue\"/><w:vertAlign w:val=\"subscript\"/><w:u w:val=\"none\"/></w:rPr>"
        "<w:t>Low</w:t></w:r></w:p>"));
    ASSERT_EQ(target.document.getParagraphCount(), 1);
    EXPECT_EQ(text(0), QStringLiteral("BoldRedCalibriLow"));

    FTStyleRun* bold = runWith(0, U"Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->bold());
    EXPECT_TRUE(bold->italic());
    EXPECT_EQ(bold->fontSize(), 12);

    FTStyleRun* red = runWith(0, U"Red");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->bold()); // w:val="0" switches off; it used to turn bold on
    EXPECT_TRUE(red->underline());
    EXPECT_EQ(red->textColor(), Color(255, 0, 0));

    FTStyleRun* calibri = runWith(0, U"Calibri");
    ASSERT_NE(calibri, nullptr);
    EXPECT_EQ(calibri->font(), QStringLiteral("Calibri")); // Latin text takes w:ascii
    EXPECT_TRUE(calibri->strikeThrough());
    EXPECT_EQ(calibri->fontSize(), 10);

    FTStyleRun* low = runWith(0, U"Low");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->font(), QStringLiteral("Calibri")); // w:ascii before w:hAnsi, never w:cs
    // A highlight turns on the run's background colour and sets it to the highlight's colour.
    EXPECT_TRUE(low->useBackgroundColor());
    EXPECT_EQ(low->getBackgroundColor(), Color(12, 0, 128));
    // Subscript gives script level -1, and superscript gives 1, as the note test shows.
    EXPECT_EQ(low->scriptLevel(), -1);
    EXPECT_FALSE(low->underline());
    // One full update after the whole body, not one per paragraph or run.
    EXPECT_EQ(target.fullUpdates, 1);
}

TEST_F(WordDocumentTest, ParagraphPropertiesTabStopsAndPageBreaks)
{
    // Indents and tab positions are in twips: 360 is a quarter inch, 720 a half inch, 1440 one
    // inch and 2880 two inches.
    read(QStringLiteral(
        "<w:p><w:pPr><w:jc w:val=\"center\"/><w:ind w:firstLine=\"720\"/>"
        "<w:tabs><w:tab w:val=\"clear\" w:pos=\"720\"/><w:tab w:val=\"left\" w:pos=\"1440\"/><w:tab w:val=\"right\" w:pos=\"2880\" w:leader=\"dot\"/></w:tabs>"
        "</w:pPr><w:r><w:t>Name</w:t><w:tab/><w:t>Page</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:ind w:left=\"720\" w:firstLine=\"360\"/><w:jc w:val=\"both\"/></w:pPr>"
        "<w:r><w:t>Hello</w:t><w:br w:type=\"page\"/></w:r></w:p>"
        "<w:p><w:pPr><w:ind w:left=\"720\"/><w:jc w:val=\"\"/></w:pPr><w:r><w:t>One</w:t><w:br/><w:t>Line</w:t></w:r></w:p>"));
    // Four paragraphs, because the line break in the third source paragraph splits it in two.
    ASSERT_EQ(target.document.getParagraphCount(), 4);

    auto first = paragraph(0);
    EXPECT_EQ(first->getAlignment(), FTParagraph::Alignment_Type::Center);
    EXPECT_DOUBLE_EQ(first->getFirstIndent(), 0.5);
    // Default stops are left out so that only the stops the paragraph sets itself are compared.
    std::vector<std::shared_ptr<FTTabStop>> own;
    for (const auto& stop : first->getTabStops()) {
        if (!stop->isDefault)
            own.push_back(stop);
    }
    ASSERT_EQ(own.size(), 2u); // the cleared stop at 0.5 inch is not added
    EXPECT_DOUBLE_EQ(own[0]->getTabStop(), 1.0);
    EXPECT_EQ(own[0]->GetTabLeader(), FTTab::Tab_Leader_Type::None);
    EXPECT_DOUBLE_EQ(own[1]->getTabStop(), 2.0);
    EXPECT_EQ(own[1]->getTabType(), 1);
    EXPECT_EQ(own[1]->GetTabLeader(), FTTab::Tab_Leader_Type::Dots);
    EXPECT_FALSE(first->getPageBreak());

    auto second = paragraph(1);
    EXPECT_EQ(text(1), QStringLiteral("Hello"));
    // A page break inside a run marks the paragraph that holds it; it does not start a new
    // paragraph.
    EXPECT_TRUE(second->getPageBreak());
    // With w:left 720 and w:firstLine 360, the first indent is the first-line value alone, 0.25
    // inch; the left indent is not added to it.
    EXPECT_DOUBLE_EQ(second->getFirstIndent(), 0.25);
    EXPECT_EQ(second->getAlignment(), FTParagraph::Alignment_Type::None);

    auto third = paragraph(2);
    EXPECT_EQ(text(2), QStringLiteral("One")); // a line break goes on in a new paragraph
    EXPECT_EQ(text(3), QStringLiteral("Line"));
    EXPECT_FALSE(third->getPageBreak());
    // w:left on its own leaves the first indent at 0.
    EXPECT_DOUBLE_EQ(third->getFirstIndent(), 0.0);
    EXPECT_EQ(third->getAlignment(), FTParagraph::Alignment_Type::Left); // an empty w:jc changes nothing
}

TEST_F(WordDocumentTest, TextKeepsItsPiecesAndItsOrderAroundTabs)
{
    // A tab inside a run used to land before the run's text, and each w:t replaced the text before it.
    read(QStringLiteral("<w:p><w:r><w:t>Hello</w:t><w:tab/><w:t>World</w:t></w:r></w:p>"
                        "<w:p><w:r><w:t xml:space=\"preserve\">Fish &amp; </w:t><w:t>chips</w:t></w:r>"
                        "<w:r><w:tab/><w:t>end</w:t><w:tab/></w:r></w:p>"
                        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>A</w:t><w:tab/><w:t>B</w:t></w:r></w:p>"));
    EXPECT_EQ(text(0), QStringLiteral("Hello\tWorld"));
    // Text pieces within one run, and runs within one paragraph, join in order. A tab at a run's
    // start or end stays where it is, "&amp;" comes in as "&", and the spaces kept by xml:space
    // survive.
    EXPECT_EQ(text(1), QStringLiteral("Fish & chips\tend\t"));
    EXPECT_EQ(text(2), QStringLiteral("A\tB"));
    // The text after the tab goes on in the run's look.
    FTStyleRun* after = runWith(2, U"B");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->bold());
    // The tab is an item of its own between the two text runs, so item 1 of the first paragraph is
    // an FTTab.
    EXPECT_NE(dynamic_cast<FTTab*>(paragraph(0)->getItem(1).get()), nullptr);
}

TEST_F(WordDocumentTest, ListParagraphsCarryOneBullet)
{
    // The ListParagraph style puts one bullet and a space in front of each of its paragraphs,
    // ahead of any leading tab; a paragraph without the style gets none.
    read(QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"ListParagraph\"/></w:pPr><w:r><w:t>Milk</w:t></w:r></w:p>"
                        "<w:p><w:pPr><w:pStyle w:val=\"ListParagraph\"/></w:pPr>"
                        "<w:r><w:t>Eggs</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>, twelve</w:t></w:r></w:p>"
                        "<w:p><w:pPr><w:pStyle w:val=\"ListParagraph\"/></w:pPr><w:r><w:tab/><w:t>Tea</w:t></w:r></w:p>"
                        "<w:p><w:r><w:t>Plain</w:t></w:r></w:p>"),
         QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:pPr><w:ind w:firstLine=\"360\"/>"
                        "</w:pPr></w:style>"));
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("\u2022 Milk"), QStringLiteral("\u2022 Eggs, twelve"),
                                    QStringLiteral("\u2022 \tTea"), QStringLiteral("Plain")}));
    // The style's firstLine of 360 twips gives 0.25 inch.
    EXPECT_DOUBLE_EQ(paragraph(0)->getFirstIndent(), 0.25); // the style's paragraph attributes
}

TEST_F(WordDocumentTest, StylesReachParagraphsAndRunsAndDirectPropertiesWin)
{
    // Heading1 gives its paragraph right alignment and gives the paragraph's runs bold and 16
    // points (32 half-points); Emphasis is a character style that adds italic.
    read(QStringLiteral(
             "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>"
             "<w:r><w:t>Loud</w:t></w:r><w:r><w:rPr><w:b w:val=\"0\"/></w:rPr><w:t>quiet</w:t></w:r>"
             "<w:r><w:rPr><w:rStyle w:val=\"Emphasis\"/></w:rPr><w:t>slanted</w:t></w:r></w:p>"
             "<w:p><w:pPr><w:pStyle w:val=\"Missing\"/></w:pPr><w:r><w:rPr><w:rStyle w:val=\"Nope\"/></w:rPr>"
             "<w:t>plain</w:t></w:r></w:p>"),
         QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:pPr><w:jc w:val=\"right\"/></w:pPr>"
                        "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>"
                        "<w:style w:type=\"character\" w:styleId=\"Emphasis\"><w:rPr><w:i/></w:rPr></w:style>"));
    ASSERT_EQ(target.document.getParagraphCount(), 2);
    EXPECT_EQ(paragraph(0)->getAlignment(), FTParagraph::Alignment_Type::Right);
    // The paragraph holds the id of the paragraph style it names.
    EXPECT_EQ(paragraph(0)->getParagraphStyle(),
              target.document.getParagraphStyle(QStringLiteral("Heading1"))->getId());

    FTStyleRun* loud = runWith(0, U"Loud");
    ASSERT_NE(loud, nullptr);
    EXPECT_TRUE(loud->bold());
    EXPECT_EQ(loud->fontSize(), 16);
    FTStyleRun* quiet = runWith(0, U"quiet");
    ASSERT_NE(quiet, nullptr);
    // The direct w:b val="0" overrides the style's bold, while the style's size still applies.
    EXPECT_FALSE(quiet->bold());
    EXPECT_EQ(quiet->fontSize(), 16);
    FTStyleRun* slanted = runWith(0, U"slanted");
    ASSERT_NE(slanted, nullptr);
    EXPECT_TRUE(slanted->italic());
    // The character style's italic is added to the paragraph style's bold instead of replacing it.
    EXPECT_TRUE(slanted->bold());
    // A run with a character style holds a non-zero style id; the plain run below shows that 0
    // means none.
    EXPECT_NE(slanted->getCharacterStyle(), 0);

    EXPECT_EQ(text(1), QStringLiteral("plain")); // unknown styles are skipped
    FTStyleRun* plain = runWith(1, U"plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->bold());
    EXPECT_EQ(plain->getCharacterStyle(), 0);
}

TEST_F(WordDocumentTest, TablesAndTextBoxesComeInAsParagraphsWithNothingLost)
{
    // Each table cell's paragraph comes in as an ordinary paragraph, row by row and cell by cell,
    // and the paragraph inside the text box comes in as a paragraph of its own.
    read(QStringLiteral(
        "<w:tbl><w:tblPr><w:jc w:val=\"center\"/></w:tblPr>"
        "<w:tr><w:tc><w:p><w:r><w:t>A1</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>B1</w:t></w:r></w:p></w:tc></w:tr>"
        "<w:tr><w:tc><w:p><w:r><w:t>A2</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>B2</w:t></w:r></w:p></w:tc></w:tr>"
        "</w:tbl>"
        "<w:p><w:pPr><w:rPr><w:highlight w:val=\"yellow\"/></w:rPr></w:pPr>"
        "<w:r><w:t>Before</w:t></w:r>"
        "<w:r><w:drawing><w:txbxContent><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
        "<w:t>Boxed</w:t></w:r></w:p></w:txbxContent></w:drawing><w:t> after</w:t></w:r>"
        "<w:r><w:t> end</w:t></w:r></w:p>"));
    // The outer paragraph was started first; the text box's paragraph follows it, and the outer one keeps
    // the text after the box.
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2"),
                                    QStringLiteral("Before after end"), QStringLiteral("Boxed")}));
    // The outer paragraph sets no alignment and keeps Left; the box's w:jc of right goes only to
    // the box's own paragraph.
    EXPECT_EQ(paragraph(4)->getAlignment(), FTParagraph::Alignment_Type::Left);
    EXPECT_EQ(paragraph(5)->getAlignment(), FTParagraph::Alignment_Type::Right);
    FTStyleRun* before = runWith(4, U"Before");
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->useBackgroundColor()); // the paragraph mark's highlight has no run
    EXPECT_FALSE(before->bold());                 // the box's run properties stay in the box
}

TEST_F(WordDocumentTest, EmptyBodyAppendsNothingAndStillUpdates)
{
    // A body that holds only section properties: no paragraph is added, yet the full update still
    // runs.
    read(QStringLiteral("<w:sectPr><w:pgMar w:left=\"1440\"/></w:sectPr>"));
    EXPECT_EQ(target.document.getParagraphCount(), 0);
    EXPECT_EQ(target.fullUpdates, 1);
}

TEST_F(WordDocumentTest, MalformedBodyKeepsWhatCameBeforeTheFaultAndSkipsTheUpdate)
{
    // The reader is built directly, not through read, so the part can be cut short before it is
    // parsed.
    VUVImporter::WordDocument reader(target, pictures, relationships);
    const QString body = QString::fromUtf8(documentXml(QStringLiteral("<w:p><w:r><w:t>Kept</w:t></w:r></w:p><w:p><w:r>")));
    // Removing the closing body tag leaves the XML unfinished, so parsing throws XmlException.
    EXPECT_THROW(reader.parsePart(QString(body).replace(QStringLiteral("</w:body>"), QString())), XmlException);
    // Paragraphs completed before the fault stay in the document.
    EXPECT_EQ(paragraphText(target.document, 0), QStringLiteral("Kept"));
    // The full update runs only after a body has been read to its end.
    EXPECT_EQ(target.fullUpdates, 0);
}

// Given drawings as a word processor writes them, when the body is read, then each picture comes in as a
// picture item where its drawing stands, at the drawing's size (before, no drawing put anything into the
// document: only the text around it came in).
TEST_F(WordDocumentTest, DrawingsPutTheirPictureWhereTheyStandAtTheirSize)
{
    // A 30 by 20 red picture; the check of its centre pixel below confirms that the placed picture
    // is this one.
    pictures[QStringLiteral("media/image1.png")] = Picture(30, 20, Color(255, 0, 0)).toPNG();
    // Bytes that decode to no picture, reached through rId8.
    pictures[QStringLiteral("media/broken.png")] = QByteArray("not a picture");
    // Maps relationship ids to part names in the pictures table; rId9 is absent from it.
    const VUVImporter::WordRels::Table parts = {{QStringLiteral("rId7"), QStringLiteral("media/image1.png")},
                                                {QStringLiteral("rId8"), QStringLiteral("media/broken.png")}};
    // %1: the drawing's own extent; %2: the graphic's kind; %3: the picture's name; %4: the relationship;
    // %5: the picture shape's extent.
    const QString drawing = QStringLiteral(
        "<w:r><w:t>Look:</w:t><w:drawing><wp:inline>%1<a:graphic><a:graphicData uri=\"%2\"><pic:pic>"
        "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"%3\"/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"%4\">"
        "<a:extLst><a:ext uri=\"{28A0092B-C50C-407E-A947-70E740481C1C}\"/></a:extLst></a:blip></pic:blipFill>"
        "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>%5</a:xfrm></pic:spPr></pic:pic></a:graphicData></a:graphic>"
        "</wp:inline></w:drawing><w:t> after</w:t></w:r>");
    const QString picture = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
    const QString shape = QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
    // Extents are in EMUs at 12700 per point, so 914400 by 457200 gives 72 by 36, and 254000 by
    // 127000 gives 20 by 10.
    const QString inch = QStringLiteral("<wp:extent cx=\"914400\" cy=\"457200\"/>");
    const QString shapeSize = QStringLiteral("<a:ext cx=\"254000\" cy=\"127000\"/>");
    const struct Case {
        const char* what;
        QString extent, kind, name, relationship, shapeExtent;
        int64_t width, height; // 0: no picture
    } cases[] = {
        {"named by its relationship, at the drawing's size", inch, picture, "Picture 1", "rId7", shapeSize, 72, 36},
        {"the picture shape's size without the drawing's", "", picture, "Picture 1", "rId7", shapeSize, 20, 10},
        {"its own size without either", "", picture, "Picture 1", "rId7", "", 30, 20},
        {"named by its part's name without a relationship", inch, picture, "media/image1.png", "", "", 72, 36},
        {"a part that does not decode", inch, picture, "Picture 1", "rId8", "", 0, 0},
        {"a relationship the package lacks", inch, picture, "Picture 1", "rId9", "", 0, 0},
        {"a shape's picture fill", inch, shape, "Picture 1", "rId7", "", 0, 0},
    };
    // The size comes from the drawing's extent first, then from the picture shape's extent, then
    // from the picture itself. A missing relationship falls back to the name in pic:cNvPr, which
    // only works when that name is a part's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh target for each case, so that each case checks a single paragraph of its own.
        ImportTarget fresh;
        VUVImporter::WordDocument reader(fresh, pictures, relationships);
        // The reader resolves r:embed through this table before looking the part up in pictures.
        reader.PictureParts = &parts;
        reader.parsePart(QString::fromUtf8(documentXml(
            QStringLiteral("<w:p>") + drawing.arg(c.extent, c.kind, c.name, c.relationship,
                                                   c.shapeExtent) + QStringLiteral("</w:p>"))));
        ASSERT_EQ(fresh.document.getParagraphCount(), 1);
        const auto p = fresh.document.getParagraph(0);
        std::vector<FTPicture*> found;
        for (int64_t i = 0; i < p->getItemCount(); ++i)
            if (auto* item = dynamic_cast<FTPicture*>(p->getItem(i).get()))
                found.push_back(item);
        // When no picture is placed, only the text around the drawing is kept, joined as it stood.
        if (c.width == 0) {
            EXPECT_TRUE(found.empty());
            EXPECT_EQ(paragraphText(fresh.document, 0), QStringLiteral("Look: after"));
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->getOriginalPicture()->width(), c.width);
        EXPECT_EQ(found[0]->getOriginalPicture()->height(), c.height);
        EXPECT_EQ(found[0]->getOriginalPicture()->pixel(c.width / 2, c.height / 2), Color(255, 0, 0));
        // The picture stands between the text before and after it.
        ASSERT_GE(p->getItemCount(), 3);
        EXPECT_EQ(p->getItem(0)->getText(false), U"Look:");
        EXPECT_EQ(p->getItem(1).get(), found[0]);
        EXPECT_EQ(p->getItem(2)->getText(false), U" after");
        // Twelve: "Look:" is 5, the picture counts as 1, and " after" is 6.
        EXPECT_EQ(p->getLength(), 12);
        // CurrentPicture is cleared once the picture has been placed.
        EXPECT_FALSE(reader.CurrentPicture); // placed, not kept
    }
}

TEST_F(WordDocumentTest, LineBreaksGoOnInANewParagraphOfTheSameLook)
{
    // A w:br with no type, w:cr, and breaks of type textWrapping and column each end the current
    // paragraph and go on in a new one.
    read(QStringLiteral(
        "<w:p><w:pPr><w:jc w:val=\"center\"/><w:ind w:firstLine=\"720\"/><w:tabs><w:tab w:pos=\"2880\"/></w:tabs>"
        "</w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>end</w:t><w:br/><w:t>Start</w:t><w:cr/><w:t>Third</w:t></w:r>"
        "<w:r><w:br w:type=\"textWrapping\"/><w:br w:type=\"page\"/><w:t>Last</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>Next</w:t><w:br w:type=\"column\"/><w:t>column</w:t></w:r></w:p>"));
    // The textWrapping break followed by the page break gives one new paragraph, "Last", with no
    // empty paragraph between them.
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("end"), QStringLiteral("Start"), QStringLiteral("Third"),
                                    QStringLiteral("Last"), QStringLiteral("Next"), QStringLiteral("column")}));
    // The first four paragraphs come from one source paragraph and share its alignment and its tab
    // stop at 2880 twips.
    for (int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(paragraph(i)->getAlignment(), FTParagraph::Alignment_Type::Center) << i;
        EXPECT_DOUBLE_EQ(paragraph(i)->getFirstIndent(), i == 0 ? 0.5 : 0.0) << i; // only the first line
        std::vector<double> stops;
        for (const auto& stop : paragraph(i)->getTabStops()) {
            if (!stop->isDefault)
                stops.push_back(stop->getTabStop());
        }
        EXPECT_EQ(stops, std::vector<double>{2.0}) << i;
        EXPECT_EQ(paragraph(i)->getPageBreak(), i == 3) << i; // the page break stays one
    }
    // The run goes on in its look after the break.
    FTStyleRun* start = runWith(1, U"Start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->bold());
}

TEST_F(WordDocumentTest, AlternativeContentIsReadOnce)
{
    // mc:Choice Requires lists namespace prefixes, and %1 is filled in from each case; the
    // paragraph declares the wps and cx prefixes but not nodecl.
    const QString box = QStringLiteral(
        "<w:p xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
        "xmlns:cx=\"http://schemas.microsoft.com/office/drawing/2014/chartex\">"
        "<w:r><w:t>Before</w:t></w:r>"
        "<w:r><mc:AlternateContent><mc:Choice Requires=\"%1\"><w:drawing><wps:txbx><w:txbxContent>"
        "<w:p><w:r><w:t>Choice</w:t></w:r></w:p></w:txbxContent></wps:txbx></w:drawing></mc:Choice>"
        "<mc:Fallback><w:pict><w:txbxContent><w:p><w:r><w:t>Fallback</w:t></w:r></w:p></w:txbxContent></w:pict>"
        "</mc:Fallback></mc:AlternateContent></w:r>"
        "<w:r><w:rPr><w:b/><w:rPrChange w:id=\"1\"><w:rPr><w:i/></w:rPr></w:rPrChange></w:rPr><w:t> after</w:t></w:r>"
        "</w:p>");
    struct Case {
        const char* required;
        const char* shown;
    } cases[] = {
        {"wps", "Choice"},       // a namespace the reader understands: the choice
        {"cx", "Fallback"},      // one it does not: the fallback
        {"wps cx", "Fallback"},  // every namespace must be understood
        {"nodecl", "Fallback"},  // an undeclared prefix is not understood
    };
    // Exactly one of Choice and Fallback is read, never both, so each case gives exactly two
    // paragraphs.
    for (const Case& c : cases) {
        ImportTarget fresh;
        VUVImporter::WordDocument reader(fresh, pictures, relationships);
        reader.parsePart(QString::fromUtf8(documentXml(box.arg(QLatin1String(c.required)))));
        EXPECT_EQ(paragraphTexts(fresh.document),
                  (std::vector<QString>{QStringLiteral("Before after"), QString::fromLatin1(c.shown)}))
            << c.required;
        // The properties before a tracked change are not the run's.
        auto* after = dynamic_cast<FTStyleRun*>(fresh.document.getParagraph(0)->getItem(1).get());
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(after->bold());
        // The italic held in w:rPrChange is not applied, while the bold from the run's own w:rPr
        // is.
        EXPECT_FALSE(after->italic());
    }
}

TEST_F(WordDocumentTest, NoteReferencesKeepTheirNumber)
{
    // Footnotes are numbered by their order among numbered footnotes, not by w:id: ids 2, 3 and 5
    // give 1, 2 and 3, and the custom-marked id 4 takes no number. Endnotes with ids 2 and 3 give
    // "i" and "ii", so the second paragraph ends in "iii".
    read(QStringLiteral(
        "<w:p><w:r><w:t>Claim</w:t></w:r><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
        "<w:footnoteReference w:id=\"2\"/></w:r><w:r><w:t> and more</w:t></w:r>"
        "<w:r><w:footnoteReference w:id=\"3\"/></w:r></w:p>"
        "<w:p><w:r><w:footnoteReference w:customMarkFollows=\"1\" w:id=\"4\"/><w:t>*</w:t></w:r>"
        "<w:r><w:footnoteReference w:id=\"5\"/></w:r><w:r><w:endnoteReference w:id=\"2\"/></w:r>"
        "<w:r><w:endnoteReference w:id=\"3\"/></w:r></w:p>"));
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("Claim1 and more2"), QStringLiteral("*3iii")}));
    FTStyleRun* mark = runWith(0, U"1");
    ASSERT_NE(mark, nullptr);
    // The reference's run keeps its superscript, which is script level 1.
    EXPECT_EQ(mark->scriptLevel(), 1);
}

TEST_F(WordDocumentTest, SymbolFontCharactersAndNonBreakingHyphensKeepTheirText)
{
    // A run in a symbol font, by its bytes or its private codes, and w:sym: without the fix they came in as
    // the letters and codes ("·", "o", "§") and the hyphen of "49A-12" was lost.
    struct Case {
        QString runs;
        QString text;
    };
    // Builds a one-run body whose w:ascii and w:hAnsi are both `font`.
    const auto run = [](const char* font, const QString& t) {
        return QStringLiteral("<w:r><w:rPr><w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\"/></w:rPr><w:t>%2</w:t></w:r>")
            .arg(QLatin1String(font), t);
    };
    // Symbol and Wingdings runs map both the plain character and its private-use form, so "a" and
    // U+F061 both give alpha, while a Courier New run is left as written. Of the five w:sym
    // elements, only three add a character.
    const Case cases[] = {
        {run("Symbol", QStringLiteral("\u00B7 a\uF061")), QStringLiteral("\u2022 \u03B1\u03B1")},
        {run("Wingdings", QStringLiteral("o\u00A7\uF0FC")), QStringLiteral("\u25A1\u25AA\u2714")},
        {run("Courier New", QStringLiteral("o\u00A7")), QStringLiteral("o\u00A7")},
        {QStringLiteral("<w:r><w:t>x</w:t><w:sym w:font=\"Wingdings\" w:char=\"F0F0\"/>"
                        "<w:sym w:font=\"Symbol\" w:char=\"B7\"/><w:sym w:font=\"Unknown\" w:char=\"F041\"/>"
                        "<w:sym w:font=\"Symbol\" w:char=\"zz\"/><w:sym w:font=\"Symbol\"/></w:r>"),
         QStringLiteral("x\u21E8\u2022\u2022")},
        {QStringLiteral("<w:r><w:t>49A</w:t><w:noBreakHyphen/><w:t>12</w:t></w:r>"), QStringLiteral("49A-12")},
    };
    for (const Case& c : cases) {
        // The fixture's target is reused across cases, so its paragraphs are cleared first and
        // each case's paragraph is at index 0.
        target.document.clearParagraphs();
        read(QStringLiteral("<w:p>%1</w:p>").arg(c.runs));
        EXPECT_EQ(text(0), c.text) << c.runs.toStdString();
    }
}
