// Tests of the document's RTF: the whole document and a range written, RTF inserted at the caret in place of
// the selection, and a round trip of every look through RTF.
#include "FTCharacterStyle.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "ImportControl.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "XmlDocument.h"
#include "Text.h"
#include "XmlElement.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>

namespace {

class FTDocumentRTFTest : public ::testing::Test {
protected:
    FTDocumentRTFTest() { control.doc = &doc; }

    void fill(FTDocument& d, const std::vector<std::u32string>& texts)
    {
        for (const auto& t : texts) {
            const auto p = d.addNewParagraph(nullptr);
            if (!t.empty())
                p->insertString(0, t);
        }
    }
    std::vector<std::u32string> texts(FTDocument& d)
    {
        std::vector<std::u32string> v;
        for (int64_t i = 0; i < d.getParagraphCount(); ++i)
            v.push_back(d.getParagraph(i)->getText(false));
        return v;
    }

    ImportControl control;
    FTDocument doc{&control, control.BackgroundColor()};
};

// The document's page setup, named styles and paragraphs as XML, each element without the attributes named.
QString documentXml(FTDocument& d, const std::set<QString>& without)
{
    XmlDocument xml;
    XmlElement root = xml.setRoot(QStringLiteral("Document"));
    XmlElement page = root.appendChild(QStringLiteral("Page"));
    for (const auto& [key, value] : {std::pair{"w", d.getPageWidth()}, {"h", d.getPageHeight()},
                                     {"l", d.getLeftMargin()}, {"r", d.getRightMargin()},
                                     {"t", d.getTopMargin()}, {"b", d.getBottomMargin()}})
        page.setAttribute(QString::fromLatin1(key), QString::number(value));
    for (const auto& entry : d.getCharacterStyles()->entries()) {
        XmlElement e = root.appendChild(QStringLiteral("FTCharacterStyle"));
        entry.second->getXML(&e);
    }
    for (const auto& entry : d.getParagraphStyles()->entries()) {
        XmlElement e = root.appendChild(QStringLiteral("FTParagraphStyle"));
        entry.second->getXML(&e);
    }
    for (int64_t i = 0; i < d.getParagraphCount(); ++i) {
        XmlElement e = root.appendChild(QStringLiteral("FTParagraph"));
        d.getParagraph(i)->getXML(&xml, &e);
    }
    QStringList lines = xml.toString(1).split(QLatin1Char('\n'));
    // Empty runs carry nothing; a false flag says what its absence says.
    lines.removeIf([](const QString& line) { return line.contains(QLatin1String("<FTStyleRun")) && line.contains(QLatin1String(" t=\"\"")); });
    for (QString& line : lines) {
        line.remove(QStringLiteral(" st=\"false\""));
        for (const QString& name : without)
            line.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(name)));
    }
    return lines.join(QLatin1Char('\n'));
}

// A second document that reads RTF into its one empty paragraph, as a load does.
struct ReadBack {
    explicit ReadBack(const QString& rtf)
    {
        control.doc = &document;
        document.addNewParagraph(nullptr);
        document.setInsertionPoint(int64_t(0), int64_t(0), false);
        document.setRTF(rtf.toLatin1());
    }
    ImportControl control;
    FTDocument document{&control, control.BackgroundColor()};
};

// A paragraph style of a paragraph's look under a name of its own.
class NamedParagraphStyle : public FTParagraphStyle {
public:
    NamedParagraphStyle(FTParagraph* p, const QString& name) : FTParagraphStyle(p) { styleName = name; }
};

} // namespace

TEST_F(FTDocumentRTFTest, WholeAndRangeRTFCarryTheDocumentSettings)
{
    fill(doc, {U"first", U"second", U"third"});
    const QString whole = doc.getRTF();
    EXPECT_FALSE(whole.contains(QStringLiteral("\\company")));
    EXPECT_TRUE(whole.contains(QStringLiteral("\\paperw12240")));
    EXPECT_TRUE(whole.contains(QStringLiteral("first")) && whole.contains(QStringLiteral("third")));

    doc.setXMLCreator(QStringLiteral("Maker"));
    doc.setXMLFileVersion(QStringLiteral("6.1"));
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Loud"));
    style->setId(4);
    style->setBold(true);
    doc.addCharacterStyle(style);
    doc.setPageSize(5, 7);
    const QString range = doc.getRTF(FTInsertionOffset(&doc, 1, 1, false), FTInsertionOffset(&doc, 1, 4, false));
    EXPECT_TRUE(range.contains(QStringLiteral("\\company Maker")));
    EXPECT_TRUE(range.contains(QStringLiteral("\\version 6.1")));
    EXPECT_TRUE(range.contains(QStringLiteral("Loud")));
    EXPECT_TRUE(range.contains(QStringLiteral("\\paperw7200")));
    EXPECT_TRUE(range.contains(QStringLiteral("eco")));
    EXPECT_FALSE(range.contains(QStringLiteral("second")));
    EXPECT_FALSE(range.contains(QStringLiteral("first")));
}

TEST_F(FTDocumentRTFTest, ARangeCarriesTheParagraphMarksItHolds)
{
    // Given a range copied out of one document and inserted at a caret inside a paragraph of another.
    struct Case {
        const char* what;
        int64_t fromParagraph, fromOffset, toParagraph, toOffset;
        std::vector<std::u32string> expected;
    };
    const std::vector<Case> cases = {
        // Without the fix the piece ended with a paragraph mark and split "XY" ("XbcY" came back as "Xbc", "Y").
        {"inside one paragraph", 0, 1, 0, 3, {U"XbcY"}},
        {"across paragraphs, stopping inside the last", 0, 2, 1, 2, {U"Xcd", U"efY"}},
        {"up to a paragraph's end, its mark not included", 0, 0, 0, 4, {U"XabcdY"}},
        {"with the paragraph's end mark", 0, 2, 0, 5, {U"Xcd", U"Y"}},
    };
    fill(doc, {U"abcd", U"efgh"});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString rtf = doc.getRTF(FTInsertionOffset(&doc, k.fromParagraph, k.fromOffset, false),
                                       FTInsertionOffset(&doc, k.toParagraph, k.toOffset, false));
        ImportControl otherControl;
        FTDocument other{&otherControl, otherControl.BackgroundColor()};
        otherControl.doc = &other;
        fill(other, {U"XY"});
        other.setInsertionPoint(int64_t(0), 1, false);
        ASSERT_TRUE(other.insertRtfString(rtf.toLatin1()));
        EXPECT_EQ(texts(other), k.expected);
    }
}

TEST_F(FTDocumentRTFTest, InsertRtfStringReplacesTheSelection)
{
    fill(doc, {U"Hello World"});
    doc.selectSegment(0, 6, 0, 11);
    EXPECT_FALSE(doc.insertRtfString(QByteArray()));
    EXPECT_TRUE(doc.isSelected());
    EXPECT_EQ(texts(doc), std::vector<std::u32string>{U"Hello World"});

    EXPECT_TRUE(doc.insertRtfString("{\\rtf1\\ansi\\paperw2000 there\\par now}"));
    EXPECT_EQ(texts(doc), (std::vector<std::u32string>{U"Hello there", U"now"}));
    EXPECT_FALSE(doc.isSelected());
    const FTInsertionOffset caret = doc.getInsertionOffset();
    EXPECT_EQ(caret.paragraph, 1);
    EXPECT_EQ(caret.offset, 3);
    EXPECT_DOUBLE_EQ(doc.getPageWidth(), 8.5);

    // A failed parse passes on and keeps the paragraphs ended before it; the text of the unfinished one was
    // never inserted.
    EXPECT_THROW(doc.insertRtfString("more\\par again}}"), OutOfBoundsException);
    EXPECT_EQ(texts(doc), (std::vector<std::u32string>{U"Hello there", U"nowmore", U""}));
}

TEST_F(FTDocumentRTFTest, RoundTripKeepsEveryLookRTFCarries)
{
    // A character style and a paragraph style, then paragraphs of every look, alignment, spacing, tab stops,
    // a link and a picture.
    auto loud = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Loud"));
    loud->setId(3);
    loud->setBold(true);
    loud->setTextColor(Color::fromRGB(0xCC0000));
    doc.addCharacterStyle(loud);

    const auto add = [&](const std::u32string& text, const std::function<void(FTStyleRun&)>& look,
                         FTParagraph& p) {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFont(QStringLiteral("Times New Roman"));
        r->setFontSize(14);
        if (look)
            look(*r);
        p.addObject(r);
    };
    auto p0 = doc.addNewParagraph(nullptr);
    add(U"plain ", nullptr, *p0);
    add(U"bold ", [](FTStyleRun& r) { r.setBold(true); }, *p0);
    add(U"italic ", [](FTStyleRun& r) { r.setItalic(true); }, *p0);
    add(U"under ", [](FTStyleRun& r) { r.setUnderline(true); }, *p0);
    add(U"strike ", [](FTStyleRun& r) { r.setStrikeThrough(true); }, *p0);
    add(U"red ", [](FTStyleRun& r) { r.changeColor(Color::fromRGB(0xFF0000)); }, *p0);
    add(U"big ", [](FTStyleRun& r) { r.setFontSize(24); }, *p0);
    add(U"mono ", [](FTStyleRun& r) { r.setFont(QStringLiteral("Courier New")); }, *p0);
    add(U"wide ", [](FTStyleRun& r) { r.setCharacterSpacing(100); }, *p0);
    add(U"link", [](FTStyleRun& r) { r.ChangeHyperLink(QStringLiteral("https://example.org/"), false); }, *p0);
    p0->setAlignment(FTParagraph::Alignment_Type::Left);

    auto p1 = doc.addNewParagraph(nullptr);
    add(U"centred", nullptr, *p1);
    p1->setAlignment(FTParagraph::Alignment_Type::Center);
    p1->setBeforeSpace(0.25);
    p1->setAfterSpace(0.5);

    auto p2 = doc.addNewParagraph(nullptr);
    add(U"a", nullptr, *p2);
    p2->addObject(std::make_shared<FTTab>(&control, true));
    add(U"b", nullptr, *p2);
    p2->setAlignment(FTParagraph::Alignment_Type::Right);
    p2->addTabStop(1, 2.0, FTTab::Tab_Leader_Type::Dots);
    p2->addTabStop(1, 3.5, FTTab::Tab_Leader_Type::None);

    auto p3 = doc.addNewParagraph(nullptr);
    add(U"x", nullptr, *p3);
    const Picture pixels(6, 3, Color::fromRGB(0x00FF00));
    p3->addObject(std::make_shared<FTPicture>(&control, &pixels, true, false));
    add(U"y", nullptr, *p3);
    p3->setAlignment(FTParagraph::Alignment_Type::Left);
    p3->setPageBreak(true);

    auto heading = std::make_shared<NamedParagraphStyle>(p1.get(), QStringLiteral("Heading"));
    heading->setId(2);
    doc.addParagraphStyle(heading);
    doc.setPageSize(8.25, 11.5);
    doc.setLeftMargin(0.75);
    doc.setRightMargin(1.25);
    doc.setTopMargin(0.5);
    doc.setBottomMargin(1.5);

    const QString rtf = doc.getRTF();

    ReadBack back(rtf);
    FTDocument& other = back.document;
    // The RTF ends with a paragraph mark, which leaves the empty paragraph the load began in behind.
    // The RTF ends with a paragraph mark, which leaves the empty paragraph the load began in behind; and the
    // page break, written as "\page" at the start of its paragraph, reads as a paragraph end of its own, so an
    // empty paragraph comes before the one that starts the page.
    ASSERT_EQ(other.getParagraphCount(), doc.getParagraphCount() + 2);
    EXPECT_EQ(other.getParagraph(5)->getLength(), 0);
    EXPECT_EQ(other.getParagraph(3)->getLength(), 0);
    EXPECT_TRUE(other.getParagraph(4)->getPageBreak());
    other.removeParagraph(5);
    other.removeParagraph(3);
    other.updateParagraphIndexes(0);

    // Not carried through RTF: identifiers (new on reading); the tab-stop type (every imported stop is of the
    // default type); line spacing, indents and the paragraph background (the reader does not take them from
    // the body); the paragraph style a paragraph names (not applied from the body).
    // Style numbers ("sid": the writer numbers the styles itself), the size before a script level ("os": the
    // writer writes the size in effect), and what a link run looks like besides its text and target (the
    // writer gives the link's text its own words), checked apart below.
    const std::set<QString> notCarried = {
        QStringLiteral("id"), QStringLiteral("ls"), QStringLiteral("lm"), QStringLiteral("rm"),
        QStringLiteral("fi"), QStringLiteral("bc"), QStringLiteral("ps"), QStringLiteral("sid"),
        QStringLiteral("os"),
    };
    const auto withoutLink = [&](FTDocument& d) {
        QStringList lines = documentXml(d, notCarried).split(QLatin1Char('\n'));
        lines.removeIf([](const QString& line) { return line.contains(QLatin1String("cushl=")); });
        // A style read from RTF has the spaces and alignment the writer always writes defined.
        for (QString& line : lines)
            if (line.contains(QLatin1String("<FTParagraphStyle")))
                line.remove(QRegularExpression(QStringLiteral(" (as|bs|a)=\"[^\"]*\"")));
        return lines.join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_EQ(withoutLink(other), withoutLink(doc));
    auto* link = dynamic_cast<FTStyleRun*>(other.getParagraph(0)->getItem(other.getParagraph(0)->getItemCount() - 1).get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getText(false), U"link");
    EXPECT_EQ(link->HyperLink(), QStringLiteral("https://example.org/"));
}

// Given a document whose first coloured text is red and whose later paragraphs are in other colours and in
// the default one, when its RTF is read back, then every run keeps its colour (the writer opens each
// paragraph with \pard, which gave the table's first colour, red, to every paragraph after the first).
TEST_F(FTDocumentRTFTest, OwnRTFReadsBackWithTheSameColours)
{
    const struct {
        std::u32string text;
        std::optional<Color> colour; // none: the default one
        bool newParagraph;
    } runs[] = {
        {U"Red ", Color(200, 0, 0), true}, {U"then default", std::nullopt, false},
        {U"Default paragraph", std::nullopt, true},
        {U"Green ", Color(0, 128, 0), true}, {U"and default", std::nullopt, false},
        {U"Default again", std::nullopt, true},
    };
    std::shared_ptr<FTParagraph> p;
    for (const auto& r : runs) {
        if (r.newParagraph)
            p = doc.addNewParagraph(nullptr);
        auto run = std::make_shared<FTStyleRun>(&control, r.text, true, -1);
        if (r.colour)
            run->changeColor(*r.colour);
        p->addObject(run);
    }
    const QString rtf = doc.getRTF();

    ReadBack back(rtf);
    FTDocument& other = back.document;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto written = doc.getParagraph(i);
        const auto read = other.getParagraph(i);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->getText(false), written->getText(false)) << i;
        for (int64_t k = 0, offset = 0; k < written->getItemCount(); ++k) {
            auto* w = dynamic_cast<FTStyleRun*>(written->getItem(k).get());
            if (w == nullptr || w->getLength() == 0)
                continue;
            // The run of the read paragraph holding the same first character.
            FTStyleRun* found = nullptr;
            for (int64_t m = 0, at = 0; m < read->getItemCount() && !found; ++m) {
                auto* candidate = dynamic_cast<FTStyleRun*>(read->getItem(m).get());
                const int64_t length = read->getItem(m)->getLength();
                if (candidate && offset >= at && offset < at + length)
                    found = candidate;
                at += length;
            }
            ASSERT_NE(found, nullptr) << Text::fromU32(w->getText(false)).toStdString();
            EXPECT_EQ(found->textColor(), w->textColor()) << Text::fromU32(w->getText(false)).toStdString();
            offset += w->getLength();
        }
    }
}
