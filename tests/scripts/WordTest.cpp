// Tests of the package reader of the Word importer: which parts it takes, in what order, and how it
// treats packages that are not Word documents or are hostile.
#include "Word.h"

#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "RuntimeException.h"
#include "TestSupport.h"
#include "VUVImporter.h"
#include "WordFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wordtest;

namespace {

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

    // Paragraphs beyond the limit (a few compressed bytes each, far more in memory) are refused up front.
    EXPECT_THROW(importEntries(target, {{"word/document.xml", documentXml(QString(QStringLiteral("<w:p/>"))
                                                                              .repeated(VUVImporter::kMaxParagraphs + 1))}}),
                 UnsupportedFormatException);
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
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->fontSize(), 16);
    EXPECT_EQ(title->font(), QStringLiteral("Arial"));

    // LibreOffice writes w:b w:val="false" on every later run: none of them may come out bold.
    auto second = doc.getParagraph(1);
    EXPECT_DOUBLE_EQ(second->getFirstIndent(), 0.5);
    for (int64_t i = 0; i < second->getItemCount(); ++i) {
        auto* run = dynamic_cast<FTStyleRun*>(second->getItem(i).get());
        ASSERT_NE(run, nullptr);
        EXPECT_FALSE(run->bold) << Text::fromU32(run->getText(false)).toStdString();
        EXPECT_EQ(run->font(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(run->fontSize(), 12);
        const std::u32string t = run->getText(false);
        EXPECT_EQ(run->italic, t == U"welcome") << Text::fromU32(t).toStdString();
        EXPECT_EQ(run->textColor == Color(255, 0, 0), t == U"news") << Text::fromU32(t).toStdString();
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
