// Tests of the package reader of the Word importer: which parts it takes, in what order, and how it
// treats packages that are not Word documents or are hostile.
#include "Word.h"

#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "Picture.h"
#include "FTStyleRun.h"
#include "QtTextMetrics.h"
#include "RuntimeException.h"
#include "TestSupport.h"
#include "VUVImporter.h"
#include "WordFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wordtest;

namespace {

// A numbering part holding `definitions`.
QByteArray numberingXml(const QString& definitions)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:numbering %1>%2</w:numbering>")
        .arg(QLatin1String(kNamespaces), definitions)
        .toUtf8();
}

// A list paragraph of list `numId` at `level` holding `text`.
QString item(int numId, int level, const QString& text)
{
    return QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"ListParagraph\"/><w:numPr><w:ilvl w:val=\"%1\"/>"
                          "<w:numId w:val=\"%2\"/></w:numPr></w:pPr><w:r><w:t>%3</w:t></w:r></w:p>")
        .arg(level)
        .arg(numId)
        .arg(text);
}

const QString kHello = QStringLiteral("<w:p><w:r><w:t>Hello</w:t></w:r></w:p>");

QString data(const char* name)
{
    return testsupport::dataPath(QStringLiteral(ORVELA_TEST_DATA), QString::fromUtf8(name));
}

} // namespace

TEST(WordTest, ReadsStylesBeforeTheBodyAndSetsTheMargins)
{
    ImportTarget target;
    target.document.setMargins(1, 1, 1, 1);
    ASSERT_TRUE(importBody(target,
                           QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>Big</w:t></w:r></w:p>"),
                           QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:rPr><w:sz w:val=\"48\"/>"
                                          "</w:rPr></w:style>")));
    ASSERT_EQ(target.document.getParagraphCount(), 1);
    auto* run = dynamic_cast<FTStyleRun*>(target.document.getParagraph(0)->getItem(0).get());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->fontSize(), 24);
    EXPECT_EQ(target.marginCalls, 1);
    const FTUtilities::DisplayMargins m = target.document.getDisplayMargins();
    EXPECT_DOUBLE_EQ(m.leftMargin, 0.1);
    EXPECT_DOUBLE_EQ(m.rightMargin, 0.1);
    EXPECT_DOUBLE_EQ(m.topMargin, 0.1);
    EXPECT_DOUBLE_EQ(m.bottomMargin, 0.1);
    EXPECT_EQ(target.fullUpdates, 1);
}

TEST(WordTest, PartsAreFoundByTheirReducedNameIgnoringCase)
{
    struct Case {
        const char* entry;
        bool read;
    } cases[] = {
        {"word/document.xml", true},
        {"document.xml", true},       // at the archive's top level
        {"WORD/Document.XML", true},  // letter case is ignored
        {"other/word/document.xml", false},
        {"word/documents.xml", false},
    };
    for (const Case& c : cases) {
        ImportTarget target;
        EXPECT_EQ(importEntries(target, {{c.entry, documentXml(kHello)}}), c.read) << c.entry;
        EXPECT_EQ(target.document.getParagraphCount(), c.read ? 1 : 0) << c.entry;
    }

    // word/STYLES.xml is the styles part; the entry scanned last wins over an earlier one of the same name.
    ImportTarget target;
    ASSERT_TRUE(importEntries(
        target, {{"word/document.xml", documentXml(QStringLiteral("<w:p><w:r><w:t>first</w:t></w:r></w:p>"))},
                 {"word/STYLES.xml", stylesXml(QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"S\"/>"))},
                 {"document.xml", documentXml(QStringLiteral("<w:p><w:r><w:t>second</w:t></w:r></w:p>"))}}));
    EXPECT_TRUE(target.document.hasParagraphStyle(QStringLiteral("S")));
    EXPECT_EQ(paragraphTexts(target.document), std::vector<QString>{QStringLiteral("second")});
}

TEST(WordTest, PackagesThatAreNoWordDocumentReportFailureAndChangeNothing)
{
    QTemporaryDir folder;
    ImportTarget target;
    target.document.setMargins(1, 1, 1, 1);
    VUVImporter::Word word;

    // Not a zip archive at all ("letter.docx" that is really text), an empty file, a missing file.
    const QString letter = folder.filePath(QStringLiteral("letter.docx"));
    QFile file(letter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dear reader,\nthis is no package.\n");
    file.close();
    EXPECT_FALSE(word.Load(letter, target));
    const QString empty = folder.filePath(QStringLiteral("empty.docx"));
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(word.Load(empty, target));
    EXPECT_FALSE(word.Load(folder.filePath(QStringLiteral("missing.docx")), target));
    EXPECT_FALSE(word.Load(QString(), target));

    // A zip archive without a main document part: its styles come in, nothing else happens.
    EXPECT_FALSE(importEntries(target, {{"word/styles.xml", stylesXml(QStringLiteral(
                                                                "<w:style w:type=\"paragraph\" w:styleId=\"Kept\"/>"))},
                                        {"notes.txt", QByteArray("hello")}}));
    EXPECT_TRUE(target.document.hasParagraphStyle(QStringLiteral("Kept")));

    EXPECT_EQ(target.document.getParagraphCount(), 0);
    EXPECT_EQ(target.marginCalls, 0);
    EXPECT_EQ(target.fullUpdates, 0);
    EXPECT_DOUBLE_EQ(target.document.getLeftMargin(), 1.0);
}

TEST(WordTest, MalformedBodyRaisesAfterTheStylesAreIn)
{
    ImportTarget target;
    target.document.setMargins(1, 1, 1, 1);
    EXPECT_THROW(importEntries(target, {{"word/document.xml", QByteArray("<w:document><w:body><w:p>")},
                                        {"word/styles.xml", stylesXml(QStringLiteral(
                                                                "<w:style w:type=\"paragraph\" w:styleId=\"In\"/>"))}}),
                 XmlException);
    EXPECT_TRUE(target.document.hasParagraphStyle(QStringLiteral("In")));
    EXPECT_EQ(target.marginCalls, 0);
    EXPECT_DOUBLE_EQ(target.document.getLeftMargin(), 1.0);
}

TEST(WordTest, HostilePackagesFailQuicklyAndCleanly)
{
    QTemporaryDir folder;
    QElapsedTimer clock;

    // A main document part that expands to 1 GB is never extracted.
    const QString bomb = folder.filePath(QStringLiteral("bomb.docx"));
    ASSERT_TRUE(writeZipWithZeros(bomb, {}, "word/document.xml", 1ULL << 30));
    ASSERT_LT(QFileInfo(bomb).size(), 16 << 20); // a small file on disk
    ImportTarget target;
    VUVImporter::Word word;
    clock.start();
    EXPECT_FALSE(word.Load(bomb, target));
    EXPECT_TRUE(word.DocumentXml.isEmpty());
    EXPECT_EQ(target.document.getParagraphCount(), 0);

    // An entity bomb and deep nesting in the main document part are refused before anything is added.
    const QString entities = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaa\">"
                                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                            "<w:document %1><w:body><w:p><w:r><w:t>&c;</w:t></w:r></w:p></w:body>"
                                            "</w:document>")
                                 .arg(QLatin1String(kNamespaces));
    EXPECT_THROW(importEntries(target, {{"word/document.xml", entities.toUtf8()}}), XmlException);
    const QString deep = QString(QStringLiteral("<w:p>")).repeated(50000) + QString(QStringLiteral("</w:p>")).repeated(50000);
    EXPECT_THROW(importEntries(target, {{"word/document.xml", documentXml(deep)}}), XmlException);
    EXPECT_EQ(target.document.getParagraphCount(), 0);
    EXPECT_EQ(target.marginCalls, 0);

    // Paragraphs beyond the limit (a few compressed bytes each, far more in memory) are refused up front:
    // Load answers false, as for every package over the limits, and the document stays as it was.
    bool read = true;
    EXPECT_NO_THROW(read = importEntries(target, {{"word/document.xml",
                                                   documentXml(QString(QStringLiteral("<w:p/>"))
                                                                   .repeated(VUVImporter::kMaxParagraphs + 1))}}));
    EXPECT_FALSE(read);
    EXPECT_EQ(target.document.getParagraphCount(), 0);
    EXPECT_EQ(target.marginCalls, 0);
    // Line breaks start paragraphs as well, and count with them.
    read = true;
    EXPECT_NO_THROW(read = importEntries(target, {{"word/document.xml",
                                                   documentXml(QStringLiteral("<w:p><w:r>")
                                                               + QString(QStringLiteral("<w:br/>"))
                                                                     .repeated(VUVImporter::kMaxParagraphs)
                                                               + QStringLiteral("</w:r></w:p>"))}}));
    EXPECT_FALSE(read);
    EXPECT_EQ(target.document.getParagraphCount(), 0);

    // A package of more entries than the limit is not read at all.
    Entries many{{"word/document.xml", documentXml(kHello)}};
    for (int64_t i = 0; i < VUVImporter::kMaxEntryCount; ++i)
        many.emplace_back("e" + std::to_string(i), QByteArray());
    EXPECT_FALSE(importEntries(target, many));
    EXPECT_EQ(target.document.getParagraphCount(), 0);
    EXPECT_LT(clock.elapsed(), 60000);
}

TEST(WordTest, DamagedEntryRaisesAnInputErrorAndAddsNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.docx"));
    QString body;
    for (int i = 0; i < 200; ++i)
        body += QStringLiteral("<w:p><w:r><w:t>Paragraph %1</w:t></w:r></w:p>").arg(i);
    ASSERT_TRUE(writeZip(path, {{"word/document.xml", documentXml(body)}}));

    // Flip bytes in the middle of the entry's compressed data (it follows the 30-byte local header, the
    // name and the extra field).
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int start = 30 + int(uchar(bytes[26]) | uchar(bytes[27]) << 8) + int(uchar(bytes[28]) | uchar(bytes[29]) << 8);
    const int compressed = int(uchar(bytes[18]) | uchar(bytes[19]) << 8 | uchar(bytes[20]) << 16);
    ASSERT_GT(compressed, 64);
    for (int i = start + compressed / 2; i < start + compressed / 2 + 16; ++i)
        bytes[i] = char(~bytes[i]);
    file.seek(0);
    file.write(bytes);
    file.close();

    ImportTarget target;
    VUVImporter::Word word;
    EXPECT_THROW(word.Load(path, target), IOException);
    EXPECT_EQ(target.document.getParagraphCount(), 0);
    EXPECT_EQ(target.marginCalls, 0);
}

TEST(WordTest, DocumentWrittenByLibreOfficeComesInWhole)
{
    // Made by converting data/script-source.rtf to .docx with LibreOffice Writer.
    ImportTarget target;
    VUVImporter::Word word;
    ASSERT_TRUE(word.Load(data("script.docx"), target));
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("Opening Scene"), QStringLiteral("Good evening, and welcome to the news."),
                                    QStringLiteral("Host\tAnchor desk"), QStringLiteral("Second page line.")}));
    FTDocument& doc = target.document;
    EXPECT_EQ(doc.getParagraph(0)->getAlignment(), FTParagraph::Alignment_Type::Center);
    auto* title = dynamic_cast<FTStyleRun*>(doc.getParagraph(0)->getItem(0).get());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold());
    EXPECT_EQ(title->fontSize(), 16);
    EXPECT_EQ(title->font(), QStringLiteral("Arial"));

    // LibreOffice writes w:b w:val="false" on every later run: none of them may come out bold.
    auto second = doc.getParagraph(1);
    EXPECT_DOUBLE_EQ(second->getFirstIndent(), 0.5);
    for (int64_t i = 0; i < second->getItemCount(); ++i) {
        auto* run = dynamic_cast<FTStyleRun*>(second->getItem(i).get());
        ASSERT_NE(run, nullptr);
        EXPECT_FALSE(run->bold()) << Text::fromU32(run->getText(false)).toStdString();
        EXPECT_EQ(run->font(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(run->fontSize(), 12);
        const std::u32string t = run->getText(false);
        EXPECT_EQ(run->italic(), t == U"welcome") << Text::fromU32(t).toStdString();
        EXPECT_EQ(run->textColor() == Color(255, 0, 0), t == U"news") << Text::fromU32(t).toStdString();
    }

    // The tab stop at 2 inches; the break after "Anchor desk" marks that paragraph.
    // LibreOffice also clears the default stop at 0.5 inch, which must not become a stop of its own.
    std::vector<double> stops;
    for (const auto& stop : doc.getParagraph(2)->getTabStops()) {
        if (!stop->isDefault)
            stops.push_back(stop->getTabStop());
    }
    EXPECT_EQ(stops, std::vector<double>{2.0});
    EXPECT_TRUE(doc.getParagraph(2)->getPageBreak());
    EXPECT_DOUBLE_EQ(doc.getLeftMargin(), 0.1);
}

TEST(WordTest, ListParagraphsTakeTheLabelTheirLevelDefines)
{
    const QString numbering = QStringLiteral(
        // 0: "1." then "a)" under it; level 1 restarts after each level-0 item.
        "<w:abstractNum w:abstractNumId=\"0\">"
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"%2)\"/></w:lvl>"
        "<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerRoman\"/><w:lvlText w:val=\"%1.%2.%3\"/>"
        "<w:isLgl/></w:lvl></w:abstractNum>"
        // 1: a bullet in the Symbol font's private code, and "o".
        "<w:abstractNum w:abstractNumId=\"1\">"
        "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\uF0B7\"/></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"o\"/></w:lvl></w:abstractNum>"
        // 2: upper roman from 4, and upper letters whose level never restarts.
        "<w:abstractNum w:abstractNumId=\"2\">"
        "<w:lvl w:ilvl=\"0\"><w:start w:val=\"4\"/><w:numFmt w:val=\"upperRoman\"/><w:lvlText w:val=\"%1 \u2013\"/></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"upperLetter\"/><w:lvlRestart w:val=\"0\"/>"
        "<w:lvlText w:val=\"(%2)\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
        "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>"
        // 4: list 0 again, restarting at 1 where it is first used.
        "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"0\"/>"
        "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"1\"/></w:lvlOverride></w:num>"
        // 5: numbering that a paragraph style carries.
        "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"2\"/></w:num>");
    const QString styles = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"/>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Step\"><w:pPr><w:numPr><w:numId w:val=\"5\"/></w:numPr>"
        "</w:pPr></w:style>");
    const QString body = item(1, 0, QStringLiteral("One")) + item(1, 1, QStringLiteral("sub"))
        + item(1, 1, QStringLiteral("sub")) + item(1, 2, QStringLiteral("deep")) + item(1, 0, QStringLiteral("Two"))
        + item(1, 1, QStringLiteral("again")) + item(2, 0, QStringLiteral("dot")) + item(2, 1, QStringLiteral("circle"))
        + item(3, 0, QStringLiteral("Four")) + item(3, 1, QStringLiteral("A")) + item(3, 0, QStringLiteral("Five"))
        + item(3, 1, QStringLiteral("goes on")) + item(1, 0, QStringLiteral("Three"))
        + item(4, 0, QStringLiteral("Restarted")) + item(0, 0, QStringLiteral("No list"))
        + QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Step\"/></w:pPr><w:r><w:t>Styled</w:t></w:r></w:p>"
                         "<w:p><w:pPr><w:pStyle w:val=\"Step\"/><w:numPr><w:ilvl w:val=\"1\"/></w:numPr></w:pPr>"
                         "<w:r><w:t>styled level</w:t></w:r></w:p>")
        + item(1, 0, QString()) + item(1, 0, QStringLiteral("Five"));
    ImportTarget target;
    ASSERT_TRUE(importEntries(target, {{"word/document.xml", documentXml(body)},
                                       {"word/styles.xml", stylesXml(styles)},
                                       {"word/numbering.xml", numberingXml(numbering)}}));
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{
                  QStringLiteral("1. One"), QStringLiteral("a) sub"), QStringLiteral("b) sub"),
                  QStringLiteral("1.2.1 deep"), // a legal-style level shows every number in decimal
                  QStringLiteral("2. Two"), QStringLiteral("a) again"), QStringLiteral("\u2022 dot"),
                  QStringLiteral("o circle"), QStringLiteral("IV \u2013 Four"), QStringLiteral("(A) A"),
                  QStringLiteral("V \u2013 Five"), QStringLiteral("(B) goes on"), QStringLiteral("3. Three"),
                  QStringLiteral("1. Restarted"), QStringLiteral("No list"), QStringLiteral("VI \u2013 Styled"),
                  QStringLiteral("(C) styled level"), QStringLiteral("2. "), QStringLiteral("3. Five")}));

    // Without a numbering part a list paragraph keeps its bullet.
    ImportTarget plain;
    ASSERT_TRUE(importBody(plain, item(1, 0, QStringLiteral("Milk"))));
    EXPECT_EQ(paragraphTexts(plain.document), std::vector<QString>{QStringLiteral("\u2022 Milk")});
}

TEST(WordTest, NumberFormatsOfLists)
{
    struct Case {
        int64_t value;
        const char* format;
        const char* text;
    } cases[] = {
        {7, "decimal", "7"},         {7, "decimalZero", "07"},    {12, "decimalZero", "12"},
        {1, "lowerLetter", "a"},     {26, "lowerLetter", "z"},    {27, "lowerLetter", "aa"},
        {28, "upperLetter", "BB"},   {4, "lowerRoman", "iv"},     {1994, "upperRoman", "MCMXCIV"},
        {9, "none", ""},             {3, "ordinalText", "3"},     {0, "lowerRoman", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VUVImporter::WordNumbering::formatNumber(c.value, QString::fromLatin1(c.format)),
                  QString::fromUtf8(c.text))
            << c.value << " " << c.format;
}

TEST(WordTest, PartsAreFoundThroughThePackageRelationships)
{
    const QByteArray packageRels(
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
        "core-properties\" Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"/text/main.xml\"/></Relationships>");
    const QByteArray mainRels(
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"looks.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
        "Target=\"../design/colours.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "hyperlink\" Target=\"https://example.org/\" TargetMode=\"External\"/></Relationships>");
    const QByteArray theme(
        "<?xml version=\"1.0\"?><a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
        "<a:themeElements><a:fontScheme name=\"Office\"><a:majorFont><a:latin typeface=\"Liberation Serif\"/>"
        "<a:ea typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"Liberation Sans\"/></a:minorFont>"
        "</a:fontScheme></a:themeElements></a:theme>");
    const QString styles = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\" "
        "w:hAnsiTheme=\"majorHAnsi\" w:cs=\"Mangal\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:rPr><w:rFonts w:hAnsi=\"Courier New\" w:cs=\"Arial\"/>"
        "</w:rPr></w:style>");
    const QString body = QStringLiteral(
        "<w:p><w:pPr><w:pStyle w:val=\"Heading\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
        "<w:p><w:r><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:ascii=\"Calibri\"/></w:rPr><w:t>Body</w:t></w:r></w:p>"
        "<w:p><w:r><w:rPr><w:rFonts w:cs=\"Mangal\"/></w:rPr><w:t>Kept</w:t></w:r></w:p>");

    ImportTarget target;
    VUVImporter::Word word;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("renamed.docx"));
    ASSERT_TRUE(writeZip(path, {{"_rels/.rels", packageRels},
                                {"word/document.xml", documentXml(QStringLiteral("<w:p><w:r><w:t>Decoy</w:t></w:r></w:p>"))},
                                {"text/main.xml", documentXml(body)},
                                {"text/_rels/main.xml.rels", mainRels},
                                {"text/looks.xml", stylesXml(styles)},
                                {"word/styles.xml", stylesXml(QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Decoy\"/>"))},
                                {"design/colours.xml", theme}}));
    ASSERT_TRUE(word.Load(path, target));
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("Title"), QStringLiteral("Body"), QStringLiteral("Kept")}));
    EXPECT_FALSE(target.document.hasParagraphStyle(QStringLiteral("Decoy")));
    ASSERT_TRUE(target.document.hasParagraphStyle(QStringLiteral("Heading")));
    EXPECT_EQ(target.document.getParagraphStyle(QStringLiteral("Heading"))->getFontName(),
              QStringLiteral("Liberation Serif")); // the theme's major font
    EXPECT_EQ(target.document.getParagraphStyle(QStringLiteral("Body"))->getFontName(), QStringLiteral("Courier New"));
    auto* title = dynamic_cast<FTStyleRun*>(target.document.getParagraph(0)->getItem(0).get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), QStringLiteral("Liberation Serif"));
    auto* bodyRun = dynamic_cast<FTStyleRun*>(target.document.getParagraph(1)->getItem(0).get());
    ASSERT_NE(bodyRun, nullptr);
    EXPECT_EQ(bodyRun->font(), QStringLiteral("Liberation Sans")); // the theme reference wins over its old name
    auto* kept = dynamic_cast<FTStyleRun*>(target.document.getParagraph(2)->getItem(0).get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->font(), QStringLiteral("Arial")); // only a complex-script font: the run's own stays
    EXPECT_EQ(word.Relationships.at(QStringLiteral("rId3")), QStringLiteral("https://example.org/"));
}

TEST(WordTest, DamagedPartsTheImportCanDoWithoutAreLeftOut)
{
    // Relationships, a theme and list definitions that are not well-formed: the body comes in by the
    // names Word gives its parts, the list paragraph with its plain bullet.
    const QByteArray broken("<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\"");
    ImportTarget target;
    ASSERT_TRUE(importEntries(target, {{"_rels/.rels", broken},
                                       {"word/_rels/document.xml.rels", broken},
                                       {"word/theme/theme1.xml", QByteArray("<a:theme><a:fontScheme>")},
                                       {"word/numbering.xml", numberingXml(QStringLiteral("<w:num w:numId=\"1\">"))},
                                       {"word/document.xml", documentXml(item(1, 0, QStringLiteral("Milk")))}}));
    EXPECT_EQ(paragraphTexts(target.document), std::vector<QString>{QStringLiteral("\u2022 Milk")});
    EXPECT_EQ(target.marginCalls, 1);

    // Over the limits, such a part makes the package fail like any other.
    ImportTarget over;
    bool read = true;
    EXPECT_NO_THROW(read = importEntries(over, {{"word/numbering.xml",
                                                  numberingXml(QString(QStringLiteral("<w:num/>"))
                                                                   .repeated(VUVImporter::kMaxElements))},
                                                 {"word/document.xml", documentXml(kHello)}}));
    EXPECT_FALSE(read);
    EXPECT_EQ(over.document.getParagraphCount(), 0);
}

TEST(WordTest, BulletsInSymbolFontsShowTheCharacterTheFontShows)
{
    // A level's bullet in the font its w:rPr names: without the fix Symbol's "·" showed as a middle dot and
    // Wingdings' "§" and "o" as those letters.
    struct Case {
        const char* font;
        QString bullet;
        QString label;
    };
    const Case cases[] = {
        {"Symbol", QStringLiteral("\u00B7"), QStringLiteral("\u2022")},
        {"Symbol", QStringLiteral("\uF0B7"), QStringLiteral("\u2022")},
        {"Wingdings", QStringLiteral("\u00A7"), QStringLiteral("\u25AA")},
        {"Wingdings", QStringLiteral("o"), QStringLiteral("\u25A1")},
        {"Courier New", QStringLiteral("o"), QStringLiteral("o")},
        {"OpenSymbol", QStringLiteral("\uE00C"), QStringLiteral("\u2022")},
    };
    for (const Case& c : cases) {
        const QString numbering = QStringLiteral(
            "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
            "<w:lvlText w:val=\"%1\"/><w:rPr><w:rFonts w:ascii=\"%2\" w:hAnsi=\"%2\" w:hint=\"default\"/></w:rPr>"
            "</w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>")
            .arg(c.bullet, QLatin1String(c.font));
        ImportTarget target;
        ASSERT_TRUE(importEntries(target, {{"word/document.xml", documentXml(item(1, 0, QStringLiteral("Milk")))},
                                           {"word/numbering.xml", numberingXml(numbering)}}));
        EXPECT_EQ(paragraphTexts(target.document), std::vector<QString>{c.label + QStringLiteral(" Milk")}) << c.font;
    }
}

TEST(WordTest, BodyAndHeadingsTakeTheFontsTheirStylesAndTheThemeGive)
{
    // A package as a word processor writes it: the body face only in the defaults (through the theme's
    // minor font), headings based on a style in the theme's major font. Without the fix the body came in
    // sans and the headings without their face.
    const QByteArray theme(
        "<?xml version=\"1.0\"?><a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
        "<a:themeElements><a:fontScheme name=\"x\"><a:majorFont><a:latin typeface=\"Liberation Sans\"/></a:majorFont>"
        "<a:minorFont><a:latin typeface=\"Liberation Serif\"/></a:minorFont></a:fontScheme></a:themeElements>"
        "</a:theme>");
    const QString styles = QStringLiteral(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>"
        "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading\"><w:basedOn w:val=\"Normal\"/>"
        "<w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\" w:hAnsiTheme=\"majorHAnsi\"/><w:sz w:val=\"28\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:basedOn w:val=\"Heading\"/><w:rPr><w:b/></w:rPr>"
        "</w:style>");
    const QString body = QStringLiteral(
        "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>Body</w:t></w:r></w:p>"
        "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Liberation Mono\"/></w:rPr><w:t>Code</w:t></w:r></w:p>"
        "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Orvela Missing Docx Serif\"/></w:rPr><w:t>Missing</w:t></w:r></w:p>");
    // A face the system lacks shows in the face of the family the font table gives it.
    const QByteArray fontTable = QStringLiteral(
        "<?xml version=\"1.0\"?><w:fonts %1><w:font w:name=\"Orvela Missing Docx Serif\"><w:charset w:val=\"00\"/>"
        "<w:family w:val=\"roman\"/></w:font><w:font w:name=\"Liberation Mono\"><w:family w:val=\"modern\"/>"
        "</w:font></w:fonts>").arg(QLatin1String(kNamespaces)).toUtf8();
    ImportTarget target;
    ASSERT_TRUE(importEntries(target, {{"word/document.xml", documentXml(body)},
                                       {"word/styles.xml", stylesXml(styles)},
                                       {"word/fontTable.xml", fontTable},
                                       {"word/theme/theme1.xml", theme}}));
    struct Expected {
        const char* face;
        int64_t size;
        bool bold;
    };
    const Expected expected[] = {{"Liberation Sans", 14, true}, {"Liberation Serif", 12, false},
                                 {"Liberation Mono", 12, false}, {"Orvela Missing Docx Serif", 12, false}};
    ASSERT_EQ(target.document.getParagraphCount(), 4);
    for (int64_t i = 0; i < 4; ++i) {
        auto* run = dynamic_cast<FTStyleRun*>(target.document.getParagraph(i)->getItem(0).get());
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->font(), QLatin1String(expected[i].face)) << i;
        EXPECT_EQ(run->fontSize(), expected[i].size) << i;
        EXPECT_EQ(run->bold(), expected[i].bold) << i;
    }
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    EXPECT_EQ(QFontInfo(QtTextMetrics::qfont(TextMetrics::Font{QStringLiteral("Orvela Missing Docx Serif"), 12})).family(),
              QFontInfo(serif).family());
}

TEST(WordTest, PicturesOverTheLimitsAreLeftOutAndTheRestIsRead)
{
    QTemporaryDir folder;
    // A picture larger than its limit: the package is read without it.
    const QString large = folder.filePath(QStringLiteral("large.docx"));
    ASSERT_TRUE(writeZipWithZeros(large, {{"word/document.xml", documentXml(kHello)}}, "word/media/image1.png",
                                  uint64_t(VUVImporter::kMaxPictureBytes) + 1));
    ImportTarget target;
    VUVImporter::Word word;
    ASSERT_TRUE(word.Load(large, target));
    EXPECT_EQ(paragraphTexts(target.document), std::vector<QString>{QStringLiteral("Hello")});
    EXPECT_TRUE(word.Pictures.empty());

    // Pictures that fill the whole total: the text is taken out first, and the picture that no longer fits
    // is left out. Without the fix the pictures took the total and the package was refused.
    const int64_t pictureCount = VUVImporter::kMaxTotalBytes / VUVImporter::kMaxPictureBytes;
    Entries entries{{"word/document.xml", documentXml(kHello)}};
    for (int64_t i = 1; i < pictureCount; ++i)
        entries.emplace_back("word/media/image" + std::to_string(i) + ".png",
                             QByteArray(qsizetype(VUVImporter::kMaxPictureBytes), '\0'));
    const QString full = folder.filePath(QStringLiteral("full.docx"));
    ASSERT_TRUE(writeZipWithZeros(full, entries, "word/media/last.png", uint64_t(VUVImporter::kMaxPictureBytes)));
    entries.clear();
    ImportTarget second;
    VUVImporter::Word reader;
    ASSERT_TRUE(reader.Load(full, second));
    EXPECT_EQ(paragraphTexts(second.document), std::vector<QString>{QStringLiteral("Hello")});
    EXPECT_EQ(int64_t(reader.Pictures.size()), pictureCount - 1);
    EXPECT_EQ(reader.Pictures.count(QStringLiteral("media/last.png")), 0u);
}

// Given list paragraphs and indented paragraphs, when the package is read, then each paragraph has the
// indents Word gives it: its own w:ind, else its list level's, else its style's, indent by indent (before,
// only w:firstLine was read, so a bulleted list lost its 0.5 inch and its hanging bullet).
TEST(WordTest, ParagraphsTakeTheirIndentsFromThemselvesTheirListAndTheirStyle)
{
    const QString numbering = QStringLiteral(
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"o\"/><w:pPr>"
        "<w:ind w:left=\"1440\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");
    const QString styles = QStringLiteral(
        "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:pPr><w:ind w:left=\"720\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:pPr><w:ind w:left=\"720\" w:right=\"360\" "
        "w:firstLine=\"360\"/></w:pPr></w:style>");
    const struct Case {
        QString paragraph;
        double left, first, right;
    } cases[] = {
        {item(1, 0, QStringLiteral("level 0")), 0.5, -0.25, 0},
        {item(1, 1, QStringLiteral("level 1")), 1.0, -0.25, 0},
        {QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"ListParagraph\"/><w:numPr><w:ilvl w:val=\"0\"/>"
                        "<w:numId w:val=\"1\"/></w:numPr><w:ind w:left=\"1080\"/></w:pPr><w:r><w:t>own left</w:t>"
                        "</w:r></w:p>"),
         0.75, -0.25, 0},
        {QStringLiteral("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                        "<w:ind w:firstLine=\"0\"/></w:pPr><w:r><w:t>own first line</w:t></w:r></w:p>"),
         0.5, 0, 0},
        {QStringLiteral("<w:p><w:pPr><w:ind w:start=\"360\" w:end=\"720\" w:hanging=\"180\" w:firstLine=\"90\"/>"
                        "</w:pPr><w:r><w:t>start, end, hanging</w:t></w:r></w:p>"),
         0.25, -0.125, 0.5},
        {QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Quote\"/></w:pPr><w:r><w:t>style</w:t></w:r></w:p>"),
         0.5, 0.25, 0.25},
        {QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Quote\"/><w:ind w:left=\"0\"/></w:pPr><w:r><w:t>style, own left"
                        "</w:t></w:r></w:p>"),
         0, 0.25, 0.25},
        {QStringLiteral("<w:p><w:r><w:t>none</w:t></w:r></w:p>"), 0, 0, 0},
    };
    QString body;
    for (const Case& c : cases)
        body += c.paragraph;
    // A line break in a list item goes on at the item's left indent, without the hanging first line.
    body += QStringLiteral("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
                           "<w:r><w:t>first line</w:t><w:br/><w:t>second line</w:t></w:r></w:p>");
    ImportTarget target;
    ASSERT_TRUE(importEntries(target, {{"word/document.xml", documentXml(body)},
                                       {"word/styles.xml", stylesXml(styles)},
                                       {"word/numbering.xml", numberingXml(numbering)}}));
    ASSERT_EQ(target.document.getParagraphCount(), int64_t(std::size(cases)) + 2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(paragraphText(target.document, int64_t(i)).toStdString());
        const auto p = target.document.getParagraph(int64_t(i));
        EXPECT_DOUBLE_EQ(p->getLeftMargin(), cases[i].left);
        EXPECT_DOUBLE_EQ(p->getFirstIndent(), cases[i].first);
        EXPECT_DOUBLE_EQ(p->getRightMargin(), cases[i].right);
    }
    const auto first = target.document.getParagraph(int64_t(std::size(cases)));
    const auto second = target.document.getParagraph(int64_t(std::size(cases)) + 1);
    EXPECT_EQ(paragraphText(target.document, int64_t(std::size(cases)) + 1), QStringLiteral("second line"));
    EXPECT_DOUBLE_EQ(first->getFirstIndent(), -0.25);
    EXPECT_DOUBLE_EQ(second->getLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(second->getFirstIndent(), 0);
}

// Given a word processor's package of a paragraph, a PNG picture and a three-item bulleted list, when it is
// imported, then the picture stands in its own paragraph at the drawing's size and each item keeps its
// bullet, its 0.5 inch indent and its hanging first line (before, the picture and the indents were lost).
TEST(WordTest, AWordProcessorsPictureAndBulletedListComeInWhole)
{
    ImportTarget target;
    VUVImporter::Word word;
    ASSERT_TRUE(word.Load(data("picture-list.docx"), target));
    EXPECT_EQ(paragraphTexts(target.document),
              (std::vector<QString>{QStringLiteral("Tonight on the news:"), QStringLiteral(" "),
                                    QStringLiteral("\u2022 Weather"), QStringLiteral("\u2022 Sport"),
                                    QStringLiteral("\u2022 Traffic")}));
    const auto pictureParagraph = target.document.getParagraph(1);
    FTPicture* picture = nullptr;
    for (int64_t i = 0; i < pictureParagraph->getItemCount() && !picture; ++i)
        picture = dynamic_cast<FTPicture*>(pictureParagraph->getItem(i).get());
    ASSERT_NE(picture, nullptr);
    // One inch by half an inch, in points; the file's picture is 96 × 48 pixels, red on the left.
    EXPECT_EQ(picture->getOriginalPicture()->width(), 72);
    EXPECT_EQ(picture->getOriginalPicture()->height(), 36);
    EXPECT_EQ(picture->getOriginalPicture()->pixel(10, 18), Color(255, 0, 0));
    EXPECT_EQ(picture->getOriginalPicture()->pixel(62, 18), Color(0, 0, 255));
    for (int64_t i = 2; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(target.document.getParagraph(i)->getLeftMargin(), 0.5) << i;
        EXPECT_DOUBLE_EQ(target.document.getParagraph(i)->getFirstIndent(), -0.25) << i;
    }
    EXPECT_DOUBLE_EQ(target.document.getParagraph(0)->getLeftMargin(), 0);
}
