// Tests of the streaming document reader: element dispatch, styles, page settings, paragraphs, items and
// malformed or hostile text.

#include "FTXMLReader.h"

#include "FTCharacterStyle.h"
#include "FTCustom.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FakeControl.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <set>

namespace {

// An item type that only the host control builds; the tests spot it among a paragraph's items by
// its dynamic type.
class Dial : public FTCustom {
public:
    Dial(FTControl* control, bool newId) : FTCustom(control, newId) {}
};

// A control whose host builds "Dial" items and records what the reader hands it.
class HostControl : public FakeControl {
public:
    using FakeControl::callUnrecognizedXmlObject;
    using FakeControl::callXmlObjectCreate;
    // Decodes the base64 tag text and records it with the object it belongs to, in call order; an
    // empty text is not recorded, so only elements that handed over a non-empty tag show up in
    // tags.
    void callXmlDecodeTag(const QString& base64, FTBase* object) override
    {
        if (!base64.isEmpty())
            tags.push_back({QString::fromUtf8(Text::fromBase64(base64.toLatin1())), object});
    }
    // Builds a Dial only when the element's "kind" is "dial"; for any other kind it answers null,
    // and the reader then reports the element through callUnrecognizedXmlObject, which is how
    // "clock" ends up in unrecognized.
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlAttributeList& attributes) override
    {
        if (attributes.value(QStringLiteral("kind")) != QStringLiteral("dial"))
            return nullptr;
        return FTCustom::create<Dial>(this, 8, 8, true);
    }
    // Keeps only the "kind" value, so a test can check which elements were reported and in what
    // order.
    void callUnrecognizedXmlObject(const XmlAttributeList& attributes) override
    {
        unrecognized.push_back(attributes.value(QStringLiteral("kind")));
    }
    // Pairs of decoded tag text and the object it was decoded for; the pointers are only recorded
    // and compared, never dereferenced here.
    std::vector<std::pair<QString, FTBase*>> tags;
    std::vector<QString> unrecognized;
};

// A document whose owner records the "k" attribute of every element handed to its loading hook.
class RecordingDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    // Filled only by the loading hook, in the order the reader calls it; an element without "k"
    // adds an empty text.
    std::vector<QString> hooked;

protected:
    void LoadXMLItemFromAttributeList(const XmlAttributeList& attributes) override
    {
        hooked.push_back(attributes.value(QStringLiteral("k")));
    }
};

// Opens the reader for a test: it is used exactly as the document's streaming load uses it.
class Loader : public FTXMLReader {
public:
    using FTXMLReader::FTXMLReader;
    // Exposes the reader's protected paragraph flag, so a test can check that it is cleared after
    // the last paragraph end tag.
    bool insideParagraph() const { return bParagraph; }
};

// The control is declared before the document, so it is built first; the document's constructor
// takes its address and background colour, and the constructor then points the control back at
// this document, so getDoc answers it and not the fake's own document.
class FTXMLReaderTest : public ::testing::Test {
protected:
    FTXMLReaderTest() : doc(&control, control.BackgroundColor()) { control.doc = &doc; }

    // Each call makes a new reader, so reader state never carries over, but the document does:
    // paragraphs from earlier loads stay unless a test clears them, as the second load of the
    // host-items test shows.
    void load(const QString& text)
    {
        Loader reader(&doc);
        reader.parse(text);
    }

    // The paragraph's content: run texts, "\t" for a tab, "[W×H]" for a picture.
    QString content(int64_t index)
    {
        // Items that are not runs, pictures or tabs, such as a host Dial, add nothing; for the
        // whole document the first paragraph gives "Hello", a tab and "world", so "Hello\tworld".
        QString s;
        for (const auto& item : doc.getParagraph(index)->items) {
            if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
                s += Text::fromU32(run->getText(false));
            else if (auto* picture = dynamic_cast<FTPicture*>(item.get()))
                s += QStringLiteral("[%1x%2]").arg(picture->getOriginalPicture()->width())
                         .arg(picture->getOriginalPicture()->height());
            else if (dynamic_cast<FTTab*>(item.get()))
                s += QStringLiteral("\t");
        }
        return s;
    }

    // Zero-length items are skipped, and the set collapses repeated ids, so its size counts
    // distinct ids.
    std::set<int64_t> itemIds()
    {
        std::set<int64_t> ids;
        for (int64_t p = 0; p < doc.getParagraphCount(); ++p)
            for (const auto& item : doc.getParagraph(p)->items)
                if (item->getLength() > 0)
                    ids.insert(item->getId());
        return ids;
    }

    HostControl control;
    RecordingDocument doc;
};

// Base64 of the pixel text of a 2 x 1 picture: red, then blue.
const char* const kTwoPixels = "/wAAAAD/";

// One text that exercises every element group the reader handles; %1 is replaced by the picture
// data constant.
QString wholeDocument()
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
 <version c="Orvela" ft="script" fv="6" dt=""/>
 <FTDocument lm="0.5" rm="0.75" tm="1.25" bm="1.5" pbc="10 20 30" ph="11" pw="8.5" tg="ZG9j"/>
 <ParagraphStyles>
  <FTParagraphStyle n="Normal" sid="0" f="Times New Roman" s="14" a="1" tg="aWdub3JlZA=="/>
  <FTParagraphStyle n="Heading" sid="31" b="true" a="2" tg="aGVhZA=="/>
 </ParagraphStyles>
 <CharacterStyles>
  <FTCharacterStyle n="Loud" sid="41" b="true"/>
 </CharacterStyles>
 <Paragraphs>
  <FTParagraph>
   <FTStyleRun f="Arial" s="12" te="true" t="SGVsbG8="/>
   <FTTab/>
   <FTStyleRun f="Arial" s="12" b="true" te="true" t="d29ybGQ="/>
  </FTParagraph>
  <FTParagraph>
   <FTPicture d="%1" w="2" h="1" sw="2" sh="1" nu="0"/>
  </FTParagraph>
 </Paragraphs>
</root>)")
        .arg(QLatin1String(kTwoPixels));
}

} // namespace

TEST_F(FTXMLReaderTest, LoadsAWholeDocumentInOnePass)
{
    // Every expectation below comes from a single parse of the whole text, so one pass must fill
    // page settings, both style tables and the paragraphs.
    load(wholeDocument());
    EXPECT_EQ(doc.getLeftMargin(), 0.5);
    EXPECT_EQ(doc.getRightMargin(), 0.75);
    EXPECT_EQ(doc.getTopMargin(), 1.25);
    EXPECT_EQ(doc.getBottomMargin(), 1.5);
    EXPECT_EQ(doc.getPageWidth(), 8.5);
    EXPECT_EQ(doc.getPageHeight(), 11);
    // The "pbc" attribute holds three space-separated numbers, read as red, green and blue: "10 20
    // 30" becomes Color(10, 20, 30).
    EXPECT_EQ(doc.getPageBackgroundColor(), Color(10, 20, 30));

    // The first paragraph style is the default one; the others are named.
    EXPECT_EQ(doc.getParagraphStyle(QStringLiteral("no such name"))->getStyleName(), QStringLiteral("Normal"));
    // "Normal" became the default style, so it is not kept in the named table even though
    // getParagraphStyle falls back to it.
    EXPECT_FALSE(doc.hasParagraphStyle(QStringLiteral("Normal")));
    ASSERT_TRUE(doc.hasParagraphStyle(QStringLiteral("Heading")));
    EXPECT_TRUE(doc.getParagraphStyle(QStringLiteral("Heading"))->getBold());
    ASSERT_NE(doc.getCharacterStyle(41), nullptr);
    EXPECT_EQ(doc.getCharacterStyle(41)->getStyleName(), QStringLiteral("Loud"));

    ASSERT_EQ(doc.getParagraphCount(), 2);
    EXPECT_EQ(content(0), QStringLiteral("Hello\tworld"));
    EXPECT_EQ(content(1), QStringLiteral("[2x1]"));
    // The picture is the only and so the last item of the second paragraph.
    const auto* picture = dynamic_cast<FTPicture*>(doc.getParagraph(1)->items.back().get());
    ASSERT_NE(picture, nullptr);
    // Pixel (1, 0) is the second of the two pixels, which the data constant describes as blue.
    EXPECT_EQ(picture->getOriginalPicture()->pixel(1, 0), Color::fromRGB(0x0000FF));

    // Tags reach the host for the document and the named style, not for the default style.
    std::vector<QString> tags;
    for (const auto& [text, object] : control.tags)
        tags.push_back(text);
    EXPECT_EQ(tags, (std::vector<QString>{"doc", "head"}));
}

// Loading the same text twice must not reuse any item id from the first load.
TEST_F(FTXMLReaderTest, EveryLoadGivesNewIdentifiers)
{
    load(wholeDocument());
    const std::set<int64_t> first = itemIds();
    // Four distinct ids confirm that ids are unique within one load as well.
    EXPECT_EQ(first.size(), 4u); // two runs, a tab and a picture, each with its own id
    // Clearing first means the second set holds only the ids that the second load made.
    doc.clearParagraphs();
    load(wholeDocument());
    for (int64_t id : itemIds())
        EXPECT_EQ(first.count(id), 0u) << id;
}

// Element names match whatever their case, "ps", "cs" and "paragraph" are read like the full
// names, and "te" is read case-insensitively too.
TEST_F(FTXMLReaderTest, NamesIgnoreCaseAndShortStyleNames)
{
    load(QStringLiteral(R"(<ROOT><paragraphstyles><ps n="Base" sid="0"/><PS n="Quote" sid="5" i="true"/>
        </paragraphstyles><CHARACTERSTYLES><Cs n="Tiny" sid="6" s="7"/></CHARACTERSTYLES>
        <PARAGRAPHS><paragraph><ftstylerun te="TRUE" t="YQ=="/><fttab/></paragraph>
        <FtParagraph><FTSTYLERUN t="b"/></FtParagraph></PARAGRAPHS></ROOT>)"));
    EXPECT_TRUE(doc.hasParagraphStyle(QStringLiteral("Quote")));
    EXPECT_EQ(doc.getParagraphStyle(QStringLiteral("none"))->getStyleName(), QStringLiteral("Base"));
    ASSERT_NE(doc.getCharacterStyle(6), nullptr);
    EXPECT_EQ(doc.getCharacterStyle(6)->getFontSize(), 7);
    ASSERT_EQ(doc.getParagraphCount(), 2);
    // With "te" set, the "t" value is decoded, giving "a" as expected here; in the second
    // paragraph "t" has no "te" and its "b" is used as written.
    EXPECT_EQ(content(0), QStringLiteral("a\t"));
    EXPECT_EQ(content(1), QStringLiteral("b"));
}

// A style group replaces the named table, while the default style is set only once, by the first
// style ever read.
TEST_F(FTXMLReaderTest, StyleTablesAndDefaults)
{
    // No style elements: the tables and default style stay as they were.
    doc.addParagraphStyle(std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Kept")));
    // The fallback for an unknown name is the current default style, captured so it can be
    // compared by pointer after the load.
    auto before = doc.getParagraphStyle(QStringLiteral("none"));
    load(QStringLiteral("<root><Paragraphs><FTParagraph/></Paragraphs></root>"));
    EXPECT_TRUE(doc.hasParagraphStyle(QStringLiteral("Kept")));
    EXPECT_EQ(doc.getParagraphStyle(QStringLiteral("none")), before);
    // A paragraph loaded without a style refers to the default style by id.
    EXPECT_EQ(doc.getParagraph(0)->getParagraphStyle(), before->getId());

    // Two style groups: the second empties the named table again; only the very first style is the default.
    load(QStringLiteral(R"(<root><ParagraphStyles><ps n="First" sid="0"/><ps n="A" sid="2"/></ParagraphStyles>
        <ParagraphStyles><ps n="B" sid="3"/></ParagraphStyles></root>)"));
    // The second group emptied the table again, so both the style added by hand and "A" from the
    // first group are gone.
    EXPECT_FALSE(doc.hasParagraphStyle(QStringLiteral("Kept")));
    EXPECT_FALSE(doc.hasParagraphStyle(QStringLiteral("A")));
    EXPECT_TRUE(doc.hasParagraphStyle(QStringLiteral("B")));
    // "First" stays the default even though the group it came from was wiped by the second group.
    EXPECT_EQ(doc.getParagraphStyle(QStringLiteral("none"))->getStyleName(), QStringLiteral("First"));
}

TEST_F(FTXMLReaderTest, ParagraphAttributesAndTabStops)
{
    // The "ts" value holds stops separated by spaces, each of three colon-separated fields;
    // surrounding spaces do not add stops, so two stops result and the second field of "2:3:0" is
    // the position 3.
    load(QStringLiteral(R"(<root><Paragraphs>
        <FTParagraph a="3" lm="0.5" ls="2" ts="  1:1.5:2 2:3:0  " tg="cGFy"/>
        <FTParagraph/></Paragraphs></root>)"));
    const auto first = doc.getParagraph(0);
    // Alignment code 3 maps to Right.
    EXPECT_EQ(first->getAlignment(), FTParagraph::Alignment_Type::Right);
    EXPECT_EQ(first->getLeftMargin(), 0.5);
    EXPECT_EQ(first->getLineSpacing(), 2);
    ASSERT_EQ(first->tabStops.size(), 2u);
    EXPECT_EQ(first->tabStops[1]->getTabStop(), 3);
    EXPECT_TRUE(doc.getParagraph(1)->tabStops.empty()); // no "ts": no stops
    // Only the paragraph has a tag, and the pointer recorded by the host is the loaded paragraph
    // itself.
    ASSERT_EQ(control.tags.size(), 1u);
    EXPECT_EQ(control.tags[0].second, first.get());
}

TEST_F(FTXMLReaderTest, DocumentElementWithoutAttributes)
{
    // An element with no attributes resets margins and page size to zero and the background to
    // white instead of leaving them unread.
    load(QStringLiteral("<root><FTDocument/></root>"));
    EXPECT_EQ(doc.getLeftMargin(), 0);
    EXPECT_EQ(doc.getBottomMargin(), 0);
    EXPECT_EQ(doc.getPageWidth(), 0);
    EXPECT_EQ(doc.getPageHeight(), 0);
    EXPECT_EQ(doc.getPageBackgroundColor(), Color::white());
}

TEST_F(FTXMLReaderTest, HostItemsPicturesOffAndUnknownElements)
{
    // With pictures off, the reader still makes pictures and host items but does not add them to
    // the paragraph.
    control.allowPictures = false;
    load(QStringLiteral(R"(<root><Paragraphs><FTParagraph>
        <FTPicture w="4" h="4"/><Widget kind="dial"/><Widget kind="clock"/><FTStyleRun t="x"/>
        </FTParagraph></Paragraphs></root>)"));
    // Pictures and host objects are made but not added while pictures are off; the unknown one is reported.
    EXPECT_EQ(content(0), QStringLiteral("x"));
    // Only the kind the host could not build is reported; the dial was built and then dropped.
    EXPECT_EQ(control.unrecognized, (std::vector<QString>{"clock"}));

    control.allowPictures = true;
    // The document is not cleared, so this load appends a second paragraph, which is why index 1
    // is searched.
    load(QStringLiteral(R"(<root><Paragraphs><FTParagraph><Widget kind="dial"/></FTParagraph></Paragraphs></root>)"));
    bool hasDial = false;
    for (const auto& item : doc.getParagraph(1)->items)
        hasDial = hasDial || dynamic_cast<Dial*>(item.get()) != nullptr;
    EXPECT_TRUE(hasDial);
}

TEST_F(FTXMLReaderTest, ParagraphStateFollowsStartAndEndTags)
{
    // The reader is made here rather than through load, so its state can still be queried after
    // parsing.
    Loader reader(&doc);
    // A paragraph start inside a paragraph starts a second one; after the first end tag, items go nowhere.
    // After the first end tag, items go to the document's hook until the next paragraph starts.
    reader.parse(QStringLiteral(R"(<root k="root"><Paragraphs><FTParagraph><FTStyleRun t="a"/>
        <FTParagraph><FTStyleRun t="b"/></FTParagraph><FTStyleRun k="lost" t="lost"/></FTParagraph>
        <FTStyleRun k="outside" t="outside"/><FTParagraph><FTStyleRun t="c"/></FTParagraph></Paragraphs></root>)"));
    EXPECT_FALSE(reader.insideParagraph());
    // The nested start tag opened the paragraph holding "b", and "c" got its own, giving three
    // paragraphs.
    ASSERT_EQ(doc.getParagraphCount(), 3);
    EXPECT_EQ(content(0), QStringLiteral("a"));
    EXPECT_EQ(content(1), QStringLiteral("b"));
    EXPECT_EQ(content(2), QStringLiteral("c"));
    // Paragraph start and end tags and the "Paragraphs" group never reach the hook; the root and
    // the runs read while no paragraph is open do.
    EXPECT_EQ(doc.hooked, (std::vector<QString>{"root", "lost", "outside"}));
}

TEST_F(FTXMLReaderTest, VersionTextsReachTheDocumentAsRead)
{
    // One version element, with the four texts the document should hold after it is read.
    struct Case {
        const char* element;
        const char* creator;
        const char* fileType;
        const char* fileVersion;
        const char* documentTag;
    };
    const Case cases[] = {
        {R"(<version c="Orvela" ft="script" fv="6" dt="tag"/>)", "Orvela", "script", "6", "tag"},
        {R"(<VERSION dt=" t " fv=" 7" c="me "/>)", "me ", "", " 7", " t "}, // untrimmed; "ft" absent
        {"<version/>", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Each case gets a fresh document and the control is pointed at it, so values from an
        // earlier case cannot satisfy a later one.
        RecordingDocument fresh(&control, control.BackgroundColor());
        fresh.setXMLFileType(QStringLiteral("stale")); // an absent attribute still overwrites
        control.doc = &fresh;
        Loader reader(&fresh);
        reader.parse(QStringLiteral("<root>%1</root>").arg(QLatin1String(c.element)));
        EXPECT_EQ(fresh.getXMLCreator(), QLatin1String(c.creator));
        EXPECT_EQ(fresh.getXMLFileType(), QLatin1String(c.fileType));
        EXPECT_EQ(fresh.getXMLFileVersion(), QLatin1String(c.fileVersion));
        EXPECT_EQ(fresh.getXMLDocumentTag(), QLatin1String(c.documentTag));
        EXPECT_EQ(fresh.hooked.size(), 1u); // only the root: "version" is the reader's own
    }
    // Points the control back at the fixture's document for the rest of the test.
    control.doc = &doc;

    // A text without "version" keeps the texts the document had.
    load(wholeDocument());
    // Loaded into the same document after the whole text, so the texts it set must survive a load
    // that has no version element.
    load(QStringLiteral("<root><Paragraphs/></root>"));
    EXPECT_EQ(doc.getXMLCreator(), QStringLiteral("Orvela"));
    EXPECT_EQ(doc.getXMLFileVersion(), QStringLiteral("6"));
}

TEST_F(FTXMLReaderTest, ElementsOutsideAParagraphGoOnlyToTheDocumentHook)
{
    // The k attributes name each element so the hook's record shows which ones it saw and in what
    // order.
    load(QStringLiteral(R"(<root k="root"><version k="v"/><FTDocument k="d"/><Paragraphs k="ps">
        <FTStyleRun k="run" t="dropped"/><FTTab k="tab"/><Extra k="extra"><Inner k="inner"/></Extra>
        <FTParagraph k="p"><FTStyleRun k="kept" t="kept"/></FTParagraph></Paragraphs><Trailer k="trailer"/></root>)"));
    // Every element the reader has no rule for outside a paragraph, nested ones included, in document order.
    EXPECT_EQ(doc.hooked, (std::vector<QString>{"root", "run", "tab", "extra", "inner", "trailer"}));
    ASSERT_EQ(doc.getParagraphCount(), 1);
    EXPECT_EQ(content(0), QStringLiteral("kept"));
    // Elements outside a paragraph reach only the document's hook, never the control's
    // unrecognized-object hook.
    EXPECT_TRUE(control.unrecognized.empty()); // the control's hooks are for items inside a paragraph
}

TEST_F(FTXMLReaderTest, MalformedTextEndsInAnXmlException)
{
    const QString whole = wholeDocument();
    // Cases: the whole text cut in half, an unclosed element, an unterminated attribute value, two
    // root elements, text without markup and an undeclared entity.
    const QString cases[] = {
        whole.left(whole.size() / 2),
        QStringLiteral("<root><FTParagraph><FTStyleRun t='x'></root>"),
        QStringLiteral("<root><FTParagraph t=\"unterminated></FTParagraph></root>"),
        QStringLiteral("<root/><second/>"),
        QStringLiteral("not XML at all"),
        QStringLiteral("<root>&undefined;</root>"),
    };
    // A fresh document per case, since a failed parse may already have added content before it
    // throws.
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(60).toStdString());
        FTDocument fresh(&control, control.BackgroundColor());
        control.doc = &fresh;
        Loader reader(&fresh);
        // Each malformed text must end in an XmlException rather than a partial, silent load.
        EXPECT_THROW(reader.parse(text), XmlException);
    }
    control.doc = &doc;
}

TEST_F(FTXMLReaderTest, NoExternalEntityIsResolvedAndExpansionIsBounded)
{
    QFile hostFile(QStringLiteral("/etc/hostname"));
    // If the file cannot be read, a fixed text is searched for instead, so the check below still
    // runs.
    const QString secret = hostFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(hostFile.readAll()).trimmed()
                                                               : QStringLiteral("root:x:0:0");
    // The document type declares an entity that refers to a local file, and the run's text uses
    // it.
    const QString external = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE root [<!ENTITY leak SYSTEM "file:///etc/hostname">]>
<root><Paragraphs><FTParagraph><FTStyleRun t="&leak;"/></FTParagraph></Paragraphs></root>)");
    // Either outcome passes: the parser may reject the text or load it without resolving the
    // entity; only the loaded content is checked.
    try {
        load(external);
    } catch (const XmlException&) {
    }
    for (int64_t p = 0; p < doc.getParagraphCount(); ++p)
        EXPECT_FALSE(!secret.isEmpty() && content(p).contains(secret));

    // Each of the nine levels below repeats the previous entity ten times, so l9 stands for 10^9
    // copies of "lol".
    QString laughs = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE root [\n<!ENTITY l0 \"lol\">\n");
    for (int i = 1; i <= 9; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                      .arg(i)
                      .arg(i - 1);
    laughs += QStringLiteral("]>\n<root><Paragraphs><FTParagraph><FTStyleRun t=\"&l9;\"/></FTParagraph>"
                             "</Paragraphs></root>");
    // A fresh document keeps the counted lengths apart from the fixture's earlier loads.
    FTDocument fresh(&control, control.BackgroundColor());
    control.doc = &fresh;
    Loader reader(&fresh);
    try {
        reader.parse(laughs);
    } catch (const XmlException&) {
    }
    // Sums item lengths across every paragraph, so content that went to any paragraph is counted.
    int64_t total = 0;
    for (int64_t p = 0; p < fresh.getParagraphCount(); ++p)
        for (const auto& item : fresh.getParagraph(p)->items)
            total += item->getLength();
    EXPECT_LT(total, 1000000); // a billion characters were asked for
    control.doc = &doc;
}

TEST_F(FTXMLReaderTest, HostilePicturesDegradeToCappedOrBlankPictures)
{
    // A huge size, data that is not base64, and a zero and negative size.
    load(QStringLiteral(R"(<root><Paragraphs><FTParagraph>
        <FTPicture w="100000" h="100000" sw="100000" sh="100000" d="AAAA"/>
        <FTPicture w="3" h="2" d="!!!not base64!!!"/>
        <FTPicture w="0" h="-1"/>
        </FTParagraph></Paragraphs></root>)"));
    std::vector<FTPicture*> pictures;
    for (const auto& item : doc.getParagraph(0)->items)
        if (auto* p = dynamic_cast<FTPicture*>(item.get()))
            pictures.push_back(p);
    // None of the three is dropped; each stays an item, with its size capped or replaced.
    ASSERT_EQ(pictures.size(), 3u);
    for (FTPicture* p : pictures) {
        const auto& o = *p->getOriginalPicture();
        EXPECT_TRUE(Picture::isValidSize(o.width(), o.height()));
        // Both the stored original and the picture shown must have a size Picture accepts.
        EXPECT_TRUE(Picture::isValidSize(p->getPicture()->width(), p->getPicture()->height()));
    }
    EXPECT_LE(pictures[0]->getOriginalPicture()->width(), Picture::kMaxSide);
    // 6.5 inches at 72 points per inch is 468.
    EXPECT_LE(pictures[0]->getWidth(1, 0), 6.5 * 72); // shown within the page, as layout would limit it
    // The width from the attributes is kept, but undecodable data leaves the pixels white, here
    // the last pixel (2, 1).
    EXPECT_EQ(pictures[1]->getOriginalPicture()->width(), 3);
    EXPECT_EQ(pictures[1]->getOriginalPicture()->pixel(2, 1), Color::white());
    // A zero width is raised to one pixel.
    EXPECT_EQ(pictures[2]->getOriginalPicture()->width(), 1);
}

TEST(FTXMLReader, NeedsADocumentWithAControl)
{
    // A null document is refused when the reader is built, not later when it parses.
    EXPECT_THROW(FTXMLReader(nullptr), NilObjectException);
    FTDocument bare;
    // Braces make this an expression building a temporary; written with parentheses, the statement
    // would parse as the declaration of a reference named bare.
    EXPECT_THROW(FTXMLReader{&bare}, NilObjectException);
}
