// Tests of the document XML readers: round trips through both whole-document readers and through insertion,
// blank and partial texts, hostile and broken files with the recovery of the document, the owner's loading
// hooks, insertion at the caret, and appending another text or another control's document.
#include "DocumentXMLFixture.h"

#include "FTInsertionPoint.h"

#include <QRegularExpression>
#include <QStringList>
#include <typeinfo>

using Alignment = FTParagraph::Alignment_Type;

namespace {

enum class Reader { Tree, Streaming };

void read(FTDocument& doc, Reader reader, const QString& text)
{
    if (reader == Reader::Tree)
        doc.setXML(text);
    else
        doc.setXML_New(text);
}

const char* nameOf(Reader reader)
{
    return reader == Reader::Tree ? "setXML" : "setXML_New";
}

// Everything a whole-document load may change besides the paragraphs, as the writer puts it.
QString frameOf(FTDocument& doc)
{
    XmlDocument xml;
    xml.loadXml(doc.getXML());
    const XmlElement root = xml.documentElement();
    QString frame;
    for (int64_t i = 0; i < 4; ++i)
        frame += root.child(i).toString();
    return frame;
}

// A document XML text holding one paragraph per entry: its attributes and the text of its one run.
QString paragraphsXml(const std::vector<std::pair<QString, QString>>& paragraphs)
{
    QString body;
    for (const auto& [attributes, text] : paragraphs)
        body += QStringLiteral("<FTParagraph %1><FTStyleRun t=\"%2\"/></FTParagraph>").arg(attributes, text);
    return QStringLiteral("<root><Paragraphs>%1</Paragraphs></root>").arg(body);
}

struct FTDocumentXMLReadersTest : ::testing::Test, XmlHost {
    // Gives the document the paragraphs, each one run of text, with the caret at the start.
    void setParagraphs(const QStringList& texts)
    {
        doc.clearParagraphs();
        for (const QString& t : texts) {
            auto p = doc.addNewParagraph(nullptr);
            p->clearItems(-1);
            p->addObject(run(&control, Text::toU32(t)));
            p->updatePositions(true);
        }
        doc.setInsertionPoint(int64_t(0), int64_t(0), false);
    }
};

} // namespace

TEST_F(FTDocumentXMLReadersTest, WrittenTextReadsBackIntoAnEqualDocumentThroughBothReaders)
{
    fillWithEverything(doc, &control);
    // A style read from XML always has its alignment defined, so a default style left undefined, as a
    // new document's is, would come back defined as 0; a loaded document's default style already is.
    doc.defaultParagraphStyle->setAlignment(Alignment::None);
    const QString written = doc.getXML();
    for (Reader reader : {Reader::Tree, Reader::Streaming}) {
        XmlHost fresh;
        read(fresh.doc, reader, written);
        // The same text again: content, looks, styles of both kinds (the streaming reader takes the
        // writer's style element names), page settings and version texts all came through.
        EXPECT_EQ(firstDifference(fresh.doc.getXML(), written), "") << nameOf(reader);
        EXPECT_EQ(fresh.doc.getParagraphCount(), 4) << nameOf(reader);
        EXPECT_EQ(documentText(fresh.doc), documentText(doc)) << nameOf(reader);
        EXPECT_TRUE(fresh.doc.hasParagraphStyle(QStringLiteral("Heading & <Title>"))) << nameOf(reader);
        EXPECT_TRUE(fresh.doc.hasCharacterStyle(QStringLiteral("Loud \"one\""))) << nameOf(reader);
        const Dial* dial = nullptr;
        for (const auto& item : fresh.doc.getParagraph(1)->items)
            dial = dial != nullptr ? dial : dynamic_cast<Dial*>(item.get());
        ASSERT_NE(dial, nullptr) << nameOf(reader);
        EXPECT_EQ(dial->needle, 7);
        EXPECT_EQ(fresh.doc.endLoads, 1);
        EXPECT_EQ(fresh.doc.getInsertionOffset().paragraph, 0);
        EXPECT_EQ(fresh.doc.getInsertionOffset().offset, 0);
        EXPECT_NO_THROW(fresh.doc.compose());
    }
}

TEST_F(FTDocumentXMLReadersTest, AFileOfElementsOnlyReadsAsThroughTheDocumentModel)
{
    // A file of elements and attributes only takes the compact road; a comment sends the same content
    // through the document model. Both give the same document and the same hook calls in the same order.
    struct TagHost {
        struct Control : XmlHostControl {
            QStringList tags;
            void callXmlDecodeTag(const QString& tag, FTBase* item) override
            {
                tags << tag + QLatin1Char(':') + QString::fromLatin1(typeid(*item).name());
            }
        };
        struct Document : XmlDocumentUnderTest {
            using XmlDocumentUnderTest::XmlDocumentUnderTest;
            QStringList owners;
            void LoadXMLItem(const XmlElement& element) override
            {
                owners << element.toString() + QStringLiteral(" in ") + element.parent().name();
            }
        };
        TagHost() { control.doc = &doc; }
        Control control;
        Document doc{&control, control.BackgroundColor()};
    };
    fillWithEverything(doc, &control);
    doc.defaultParagraphStyle->setAlignment(Alignment::None);
    QString plain = doc.getXML();
    // Without the host's own item, which reaches the host as an element of the model.
    const QString withDial = plain;
    plain.remove(QRegularExpression(QStringLiteral("<Dial\\b[^>]*/>")));
    ASSERT_NE(plain, withDial);
    plain.replace(QStringLiteral("<FTParagraph "), QStringLiteral("<FTParagraph tg=\"p\" "));
    plain.replace(QStringLiteral("<FTStyleRun "), QStringLiteral("<ftstylerun tg=\"r\" "));
    plain.replace(QStringLiteral("<FTTab "), QStringLiteral("<FTTab tg=\"t\" "));
    plain.replace(QStringLiteral("<Paragraphs>"),
                  QStringLiteral("<Owner k=\"o\"><Inner k=\"i\"/></Owner>\n <Paragraphs>"));
    QString commented = plain;
    commented.replace(QStringLiteral("<Paragraphs>"), QStringLiteral("<Paragraphs><!-- c -->"));

    TagHost compact;
    TagHost model;
    compact.doc.setXML(plain);
    model.doc.setXML(commented);
    EXPECT_EQ(firstDifference(compact.doc.getXML(), model.doc.getXML()), "");
    EXPECT_EQ(compact.doc.getParagraphCount(), 4);
    EXPECT_EQ(documentText(compact.doc), documentText(model.doc));
    EXPECT_EQ(compact.control.tags, model.control.tags);
    EXPECT_TRUE(compact.control.tags.contains(QStringLiteral("r:") + QString::fromLatin1(typeid(FTStyleRun).name())));
    EXPECT_TRUE(compact.control.tags.contains(QStringLiteral("t:") + QString::fromLatin1(typeid(FTTab).name())));
    EXPECT_EQ(compact.doc.owners, model.doc.owners);
    EXPECT_EQ(compact.doc.owners, QStringList{"<Owner k=\"o\"><Inner k=\"i\"/></Owner> in root"});
    EXPECT_EQ(compact.doc.endLoads, 1);
}

TEST_F(FTDocumentXMLReadersTest, RangeAndSelectionReadBackAtACaret)
{
    fillWithEverything(doc, &control);
    const FTInsertionOffset from = doc.newInsertionOffset(0, 6);
    const FTInsertionOffset to = doc.newInsertionOffset(2, 5);
    const QString range = doc.getXML(from, to);
    doc.selectSegment(0, 6, 2, 5);
    FTInsertionOffset selectedFrom;
    FTInsertionOffset selectedTo;
    const QString selection = doc.getSelectedXML(selectedFrom, selectedTo);

    const QStringList source = documentText(doc).split(QLatin1Char('|'));
    const QString expected = QStringLiteral("<<") + source[0].mid(6) + QLatin1Char('|') + source[1]
                             + QLatin1Char('|') + source[2].left(5) + QStringLiteral(">>");
    for (const QString& text : {range, selection}) {
        XmlHost target;
        target.doc.addNewParagraph(nullptr)->addObject(run(&target.control, U"<<>>"));
        target.doc.getParagraph(0)->updatePositions(true);
        target.doc.setInsertionPoint(int64_t(0), int64_t(2), false);
        target.doc.insertXml(text, false, false);
        EXPECT_EQ(documentText(target.doc), expected);
        // The caret stands right after the inserted content.
        EXPECT_EQ(target.doc.getInsertionOffset().paragraph, 2);
        EXPECT_EQ(target.doc.getInsertionOffset().offset, 5);
        // The paragraphs after the first (which keeps its own attributes) are written again as in the source.
        XmlDocument written;
        written.loadXml(target.doc.getXML(target.doc.newInsertionOffset(0, 2), target.doc.newInsertionOffset(2, 5)));
        XmlDocument original;
        original.loadXml(range);
        for (int64_t i = 1; i <= 2; ++i)
            EXPECT_EQ(firstDifference(written.documentElement().child(4).child(i).toString(),
                                      original.documentElement().child(4).child(i).toString()),
                      "")
                << i;
    }
}

TEST_F(FTDocumentXMLReadersTest, BlankTextLeavesOneEmptyParagraphAndKeepsTheRest)
{
    fillWithEverything(doc, &control);
    const QString frame = frameOf(doc);
    for (Reader reader : {Reader::Tree, Reader::Streaming}) {
        for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\r\n\t \n")}) {
            read(doc, reader, blank);
            ASSERT_EQ(doc.getParagraphCount(), 1) << nameOf(reader);
            EXPECT_EQ(doc.getParagraph(0)->getLength(), 0);
            EXPECT_EQ(frameOf(doc), frame) << nameOf(reader);
        }
    }
    EXPECT_EQ(doc.endLoads, 0);
}

TEST_F(FTDocumentXMLReadersTest, MissingValuesAndMissingPartsReadAsDefaults)
{
    for (Reader reader : {Reader::Tree, Reader::Streaming}) {
        XmlHost host;
        const std::shared_ptr<FTParagraphStyle> defaultStyle = host.doc.defaultParagraphStyle;
        // No "pw" gives page width 0, no "pbc" a white page; an empty style list keeps the default style;
        // a text without paragraphs gives one empty paragraph, so the document can be composed.
        read(host.doc, reader,
             QStringLiteral("<root><FTDocument lm=\"2\" ph=\"5\" pbc=\"\"/><ParagraphStyles/></root>"));
        EXPECT_EQ(host.doc.getPageWidth(), 0) << nameOf(reader);
        EXPECT_EQ(host.doc.getPageHeight(), 5);
        EXPECT_EQ(host.doc.getLeftMargin(), 2);
        EXPECT_EQ(host.doc.getTopMargin(), 0);
        EXPECT_EQ(host.doc.getPageBackgroundColor(), Color::white());
        EXPECT_EQ(host.doc.defaultParagraphStyle, defaultStyle) << nameOf(reader);
        ASSERT_EQ(host.doc.getParagraphCount(), 1) << nameOf(reader);
        host.doc.setPageSize(3, 5);
        EXPECT_NO_THROW(host.doc.compose()) << nameOf(reader);
    }
}

TEST_F(FTDocumentXMLReadersTest, OwnerElementsReachTheLoadingHooks)
{
    const QString text = QStringLiteral(
        "<root k=\"r\"><Owner k=\"o\"><Inner k=\"i\"/></Owner><Paragraphs><FTParagraph/></Paragraphs></root>");
    doc.setXML(text);
    EXPECT_EQ(doc.loadItems, std::vector<QString>{"Owner"});
    EXPECT_TRUE(doc.attributeItems.empty());
    doc.setXML_New(text);
    EXPECT_EQ(doc.attributeItems, (std::vector<QString>{"r", "o", "i"}));
    EXPECT_EQ(doc.endLoads, 2);
}

TEST_F(FTDocumentXMLReadersTest, BrokenAndHostileTextsFailCleanlyAndRestoreTheDocument)
{
    XmlHost source;
    fillWithEverything(source.doc, &source.control);
    const QString good = source.doc.getXML();
    // A file whose settings, version and styles differ from the document's, so that a partial read shows.
    QString other = good;
    other.replace(QStringLiteral("Orvela &lt;6>"), QStringLiteral("Other"));
    other.replace(QStringLiteral("pw=\"8.25\""), QStringLiteral("pw=\"4\""));
    const qsizetype middle = good.indexOf(QStringLiteral("<FTParagraph "), good.indexOf(QStringLiteral("</FTParagraph>")));
    ASSERT_GT(middle, 0);

    QString laughs = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\">");
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY %1 \"%2\">").arg(QChar('a' + i)).arg(QString(QStringLiteral("&%1;")).arg(QChar('a' + i - 1)).repeated(10));
    laughs += QStringLiteral("]><root><version c=\"&j;\"/><Paragraphs/></root>");
    QString junk;
    junk.reserve(10 * 1024 * 1024);
    for (int64_t i = 0; junk.size() < 10 * 1024 * 1024; ++i)
        junk += QChar(char16_t(0x21 + (i * 7919) % 90));

    const std::vector<std::pair<const char*, QString>> cases{
        {"truncated", other.left(other.size() * 2 / 3)},
        {"bad element in the middle", other.left(middle) + QStringLiteral("<FTParagraph><FTTab></FTStyleRun>")
                                          + other.mid(middle)},
        {"entity expansion", laughs},
        {"external entity", QStringLiteral("<!DOCTYPE root [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                           "<root><version c=\"&x;\"/></root>")},
        {"10 MB of junk", junk},
        {"junk after the root", good + QStringLiteral("<root/>")},
    };

    fillWithEverything(doc, &control);
    doc.setXMLCreator(QStringLiteral("before"));
    const QString frame = frameOf(doc);
    for (Reader reader : {Reader::Tree, Reader::Streaming}) {
        for (const auto& [what, text] : cases) {
            EXPECT_THROW(read(doc, reader, text), RuntimeException) << nameOf(reader) << ": " << what;
            ASSERT_EQ(doc.getParagraphCount(), 1) << nameOf(reader) << ": " << what;
            EXPECT_EQ(doc.getParagraph(0)->getLength(), 0) << nameOf(reader) << ": " << what;
            // Without the restore the streaming reader leaves the file's settings and version here.
            EXPECT_EQ(frameOf(doc), frame) << nameOf(reader) << ": " << what;
        }
    }
    EXPECT_EQ(doc.endLoads, 0);

    // A failure of the owner's own hook is recovered in the same way.
    doc.failAtEnd = true;
    EXPECT_THROW(doc.setXML(other), RuntimeException);
    EXPECT_EQ(doc.getParagraphCount(), 1);
    EXPECT_EQ(frameOf(doc), frame);
}

TEST_F(FTDocumentXMLReadersTest, InsertedParagraphsJoinTheCaretParagraph)
{
    const QString one = paragraphsXml({{QStringLiteral("a=\"3\" lm=\"0.5\""), QStringLiteral("NEW")}});
    const QString three = paragraphsXml({{QStringLiteral("a=\"3\""), QStringLiteral("P1")},
                                         {QStringLiteral("a=\"2\""), QStringLiteral("P2")},
                                         {QStringLiteral("a=\"3\" lm=\"0.25\""), QStringLiteral("P3")}});
    struct Case {
        const char* what;
        QString text;
        int64_t caret;
        bool single;
        bool first;
        QString result;
        Alignment caretParagraphAlignment;
        int64_t caretParagraph;
        int64_t caretOffset;
    };
    const std::vector<Case> cases{
        {"one paragraph keeps the attributes", one, 3, false, false, "abcNEWdef", Alignment::Left, 0, 6},
        {"one paragraph, single applies", one, 3, true, false, "abcNEWdef", Alignment::Right, 0, 6},
        {"three in the middle", three, 3, false, false, "abcP1|P2|P3def", Alignment::Left, 2, 2},
        {"three at the start", three, 0, false, false, "P1|P2|P3abcdef", Alignment::Right, 2, 2},
        {"three, first applies", three, 3, false, true, "abcP1|P2|P3def", Alignment::Right, 2, 2},
    };
    for (const Case& c : cases) {
        setParagraphs({QStringLiteral("abcdef")});
        doc.getParagraph(0)->setAlignment(Alignment::Left);
        doc.setInsertionPoint(int64_t(0), c.caret, false);
        doc.insertXml(c.text, c.single, c.first);
        EXPECT_EQ(documentText(doc), c.result) << c.what;
        EXPECT_EQ(doc.getParagraph(0)->getAlignment(), c.caretParagraphAlignment) << c.what;
        EXPECT_EQ(doc.getInsertionOffset().paragraph, c.caretParagraph) << c.what;
        EXPECT_EQ(doc.getInsertionOffset().offset, c.caretOffset) << c.what;
        if (doc.getParagraphCount() == 3) {
            // Every further paragraph brings its own attributes.
            EXPECT_EQ(doc.getParagraph(1)->getAlignment(), Alignment::Center) << c.what;
            EXPECT_EQ(doc.getParagraph(2)->getAlignment(), Alignment::Right) << c.what;
            EXPECT_EQ(doc.getParagraph(2)->getLeftMargin(), 0.25) << c.what;
        }
    }
}

TEST_F(FTDocumentXMLReadersTest, InsertionDeletesTheSelectionFirstUnlessThereIsNothingToInsert)
{
    setParagraphs({QStringLiteral("hello world")});
    doc.selectSegment(0, 0, 0, 5);
    doc.insertXml(QString(), false, false);
    EXPECT_TRUE(doc.isSelected());
    EXPECT_EQ(documentText(doc), QStringLiteral("hello world"));

    doc.insertXml(QStringLiteral("<root><Paragraphs/></root>"), false, false);
    EXPECT_EQ(documentText(doc), QStringLiteral(" world"));

    doc.selectSegment(0, 1, 0, 6);
    doc.insertXml(paragraphsXml({{QString(), QStringLiteral("earth")}}), false, false);
    EXPECT_EQ(documentText(doc), QStringLiteral(" earth"));

    // A broken text fails after the selection is gone; nothing else is undone.
    EXPECT_THROW(doc.insertXml(QStringLiteral("<root><Paragraphs>"), false, false), RuntimeException);
}

TEST_F(FTDocumentXMLReadersTest, AppendingAddsAtTheEndAndLeavesTheSelectionAlone)
{
    setParagraphs({QStringLiteral("first"), QStringLiteral("one")});
    doc.selectSegment(0, 0, 0, 5);
    doc.appendXML(paragraphsXml({{QStringLiteral("a=\"3\""), QStringLiteral("X")}}));
    // Without the mend the selected "first" is deleted and the text goes in where it stood.
    EXPECT_EQ(documentText(doc), QStringLiteral("first|oneX"));
    EXPECT_EQ(doc.getParagraph(1)->getAlignment(), Alignment::Right);

    XmlHost other;
    fillWithEverything(other.doc, &other.control);
    const QString otherText = documentText(other.doc);
    doc.appendVUV(&other.control);
    EXPECT_EQ(documentText(doc), QStringLiteral("first|oneX") + otherText);
    // Only paragraphs travel: the other document's styles and settings stay behind.
    EXPECT_FALSE(doc.hasParagraphStyle(QStringLiteral("Heading & <Title>")));
    EXPECT_EQ(doc.getPageWidth(), 8.5);
    EXPECT_EQ(doc.getXMLCreator(), QString());
    EXPECT_THROW(doc.appendVUV(nullptr), NilObjectException);
}
