// Tests of the document XML writer: the frame of a new document, the page settings and styles written, the
// range and selection forms, the owner's SaveXML hook and the host's tags.
#include "DocumentXMLFixture.h"

#include "FTSegment.h"

namespace {

// Builds a one-paragraph document in each test, writes it with getXML, getXML(from, to) or
// getSelectedXML, parses the text back and checks the element tree: the five children of root in
// order, the attributes of version and FTDocument, the style lists and the number of FTParagraph
// elements. rootOf loads the text into an XmlDocument owned by the caller and returns its document
// element, so that XmlDocument must live as long as any XmlElement taken from it. doc and control
// are members the fixture gets from XmlHost. Tests set control.encodeTag or doc.onSave before
// writing, to reach the host's tag hook and the owner's save hook.
XmlElement rootOf(XmlDocument& xml, const QString& text)
{
    xml.loadXml(text);
    return xml.documentElement();
}

struct FTDocumentXMLWriterTest : ::testing::Test, XmlHost {
    // Adds a single empty paragraph, so every test starts with one paragraph; one more
    // addNewParagraph gives the two paragraphs that the save hook test expects.
    FTDocumentXMLWriterTest() { doc.addNewParagraph(nullptr); }
};

} // namespace

TEST_F(FTDocumentXMLWriterTest, NewDocumentWritesTheWholeFrame)
{
    const QString text = doc.getXML();
    XmlDocument xml;
    const XmlElement root = rootOf(xml, text);
    EXPECT_EQ(root.name(), QStringLiteral("root"));
    EXPECT_EQ(childNames(root), (QStringList{"version", "FTDocument", "ParagraphStyles", "CharacterStyles",
                                             "Paragraphs"}));

    // On a new document all four version attributes are present but empty.
    const XmlElement version = root.child(0);
    EXPECT_EQ(version.attributeCount(), 4);
    for (const char* key : {"c", "ft", "fv", "dt"}) {
        EXPECT_TRUE(version.hasAttribute(QLatin1String(key))) << key;
        EXPECT_EQ(version.getAttribute(QLatin1String(key)), QString()) << key;
    }

    // The seven attributes are four margins of 1, a page height of 11, a width of 8.5 and the page
    // background as three space-separated components.
    const XmlElement settings = root.child(1);
    EXPECT_EQ(settings.attributeCount(), 7);
    EXPECT_EQ(settings.getAttribute("bm"), "1");
    EXPECT_EQ(settings.getAttribute("lm"), "1");
    EXPECT_EQ(settings.getAttribute("rm"), "1");
    EXPECT_EQ(settings.getAttribute("tm"), "1");
    EXPECT_EQ(settings.getAttribute("ph"), "11");
    EXPECT_EQ(settings.getAttribute("pw"), "8.5");
    EXPECT_EQ(settings.getAttribute("pbc"), "255 255 255");

    // A new document has the default paragraph style, no character style and its single paragraph.
    EXPECT_EQ(childNames(root.child(2)), QStringList{"FTParagraphStyle"});
    EXPECT_EQ(root.child(3).childCount(), 0);
    EXPECT_EQ(childNames(root.child(4)), QStringList{"FTParagraph"});
    // No host gives tags, so none is written anywhere.
    EXPECT_FALSE(text.contains(QStringLiteral(" tg=")));
}

TEST_F(FTDocumentXMLWriterTest, SettingsVersionAndStylesAreWrittenAsStored)
{
    // The stored values hold <, >, & and quotes, so each must be escaped when written and come
    // back as the same text when read.
    fillWithEverything(doc, &control);
    XmlDocument xml;
    const XmlElement root = rootOf(xml, doc.getXML());

    const XmlElement version = root.child(0);
    EXPECT_EQ(version.getAttribute("c"), QStringLiteral("Orvela <6> & \"friends\""));
    EXPECT_EQ(version.getAttribute("ft"), QStringLiteral("script"));
    EXPECT_EQ(version.getAttribute("fv"), QStringLiteral("6.1"));
    EXPECT_EQ(version.getAttribute("dt"), QStringLiteral("tag 'one'"));

    const XmlElement settings = root.child(1);
    // Only the leading number of each attribute is compared, so the test does not depend on how
    // the writer formats it.
    EXPECT_EQ(Text::leadingDouble(settings.getAttribute("pw")), 8.25);
    EXPECT_EQ(Text::leadingDouble(settings.getAttribute("ph")), 11.75);
    EXPECT_EQ(Text::leadingDouble(settings.getAttribute("lm")), 0.75);
    EXPECT_EQ(Text::leadingDouble(settings.getAttribute("rm")), 1.25);
    EXPECT_EQ(Text::leadingDouble(settings.getAttribute("tm")), 0.5);
    EXPECT_EQ(Text::leadingDouble(settings.getAttribute("bm")), 1.5);
    EXPECT_EQ(settings.getAttribute("pbc"), "250 240 230");

    // The default paragraph style comes first, then the named one; the character style has its name.
    const XmlElement paragraphStyles = root.child(2);
    ASSERT_EQ(paragraphStyles.childCount(), 2);
    EXPECT_EQ(paragraphStyles.child(0).getAttribute("sid"), "0");
    EXPECT_EQ(paragraphStyles.child(1).getAttribute("n"), QStringLiteral("Heading & <Title>"));
    ASSERT_EQ(root.child(3).childCount(), 1);
    EXPECT_EQ(root.child(3).child(0).name(), "FTCharacterStyle");
    EXPECT_EQ(root.child(3).child(0).getAttribute("n"), QStringLiteral("Loud \"one\""));
    EXPECT_EQ(root.child(4).childCount(), doc.getParagraphCount());
}

TEST_F(FTDocumentXMLWriterTest, SaveXMLIsRaisedOnceByTheWholeFormOnly)
{
    // A second paragraph, so the hook can check a list of two.
    doc.addNewParagraph(nullptr);
    int64_t calls = 0;
    // onSave receives the document being built and its root; whatever it appends ends up after the
    // five standard children.
    doc.onSave = [&](XmlDocument*, XmlElement* root) {
        ++calls;
        // The paragraph list is complete when the owner is asked.
        EXPECT_EQ(root->child(4).childCount(), 2);
        root->appendChild(QStringLiteral("Owner")).setAttribute(QStringLiteral("k"), QStringLiteral("v"));
    };
    XmlDocument xml;
    const XmlElement root = rootOf(xml, doc.getXML());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(childNames(root).last(), QStringLiteral("Owner"));

    // Neither the range form nor getSelectedXML calls onSave, so the count stays at 1 and the
    // range text has no Owner element.
    const QString range = doc.getXML(doc.newInsertionOffset(0, 0), doc.newInsertionOffset(1, 0));
    FTInsertionOffset from;
    FTInsertionOffset to;
    doc.selectSegment(0, 0, 1, 0);
    doc.getSelectedXML(from, to);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(range.contains(QStringLiteral("Owner")));
}

TEST_F(FTDocumentXMLWriterTest, RangeFormWritesTheFrameAndTheCutParagraphs)
{
    // Three paragraphs with text; each has its positions refreshed before offsets into it are
    // built.
    doc.getParagraph(0)->addObject(run(&control, U"first line"));
    doc.addNewParagraph(nullptr)->addObject(run(&control, U"middle"));
    doc.addNewParagraph(nullptr)->addObject(run(&control, U"last line"));
    for (int64_t i = 0; i < 3; ++i)
        doc.getParagraph(i)->updatePositions(true);

    // Every range must still give the full five-child frame; only the number of FTParagraph
    // children is returned.
    const auto paragraphsOf = [&](const FTInsertionOffset& from, const FTInsertionOffset& to) {
        XmlDocument xml;
        const XmlElement root = rootOf(xml, doc.getXML(from, to));
        EXPECT_EQ(childNames(root), (QStringList{"version", "FTDocument", "ParagraphStyles", "CharacterStyles",
                                                 "Paragraphs"}));
        return root.child(4).childCount();
    };
    // (0,6)–(2,4) touches all three paragraphs and writes three; (1,1)–(1,3) lies inside the
    // middle one and writes one.
    EXPECT_EQ(paragraphsOf(doc.newInsertionOffset(0, 6), doc.newInsertionOffset(2, 4)), 3);
    EXPECT_EQ(paragraphsOf(doc.newInsertionOffset(1, 1), doc.newInsertionOffset(1, 3)), 1);

    // No paragraph for a missing position or a range that is empty or reversed.
    FTInsertionOffset unset = doc.newInsertionOffset(0, 0);
    unset.clear();
    EXPECT_EQ(paragraphsOf(unset, doc.newInsertionOffset(1, 2)), 0);
    EXPECT_EQ(paragraphsOf(doc.newInsertionOffset(1, 2), doc.newInsertionOffset(1, 2)), 0);
    EXPECT_EQ(paragraphsOf(doc.newInsertionOffset(2, 0), doc.newInsertionOffset(0, 3)), 0);
    // The document's own paragraphs are not cut by writing a range.
    EXPECT_EQ(documentText(doc), QStringLiteral("first line|middle|last line"));
}

TEST_F(FTDocumentXMLWriterTest, SelectedXMLFollowsTheSelection)
{
    doc.getParagraph(0)->addObject(run(&control, U"one two"));
    doc.getParagraph(0)->updatePositions(true);
    // Puts a caret at offset 3 with nothing selected.
    doc.setInsertionPoint(int64_t(0), 3, false);

    FTInsertionOffset from = doc.newInsertionOffset(0, 7);
    FTInsertionOffset to = doc.newInsertionOffset(0, 7);
    // With no selection the result is empty, and from and to are overwritten with the caret's
    // (0,3), which replaces the (0,7) they held.
    EXPECT_EQ(doc.getSelectedXML(from, to), QString());
    EXPECT_EQ(from.paragraph, 0);
    EXPECT_EQ(from.offset, 3);
    EXPECT_EQ(to.offset, 3);

    // With a selection, from and to receive its ends, and the text equals the range form over the
    // same two places.
    doc.selectSegment(0, 4, 0, 7);
    const QString selected = doc.getSelectedXML(from, to);
    EXPECT_EQ(from.offset, 4);
    EXPECT_EQ(to.offset, 7);
    EXPECT_EQ(selected, doc.getXML(doc.newInsertionOffset(0, 4), doc.newInsertionOffset(0, 7)));
    EXPECT_TRUE(selected.contains(QStringLiteral("<FTParagraph")));
}

TEST_F(FTDocumentXMLWriterTest, HostTagsGoOnRootAndStyles)
{
    // The document gets one tag and every other object gets another, so the test can tell where
    // each tg attribute lands.
    control.encodeTag = [this](FTBase* object) {
        return object == &doc ? QStringLiteral("the document") : QStringLiteral("style");
    };
    XmlDocument xml;
    const XmlElement root = rootOf(xml, doc.getXML());
    // Tags are written as base64, so they are decoded before the comparison; the settings element
    // gets no tag.
    EXPECT_EQ(Text::fromBase64(root.getAttribute("tg").toLatin1()), QByteArray("the document"));
    EXPECT_EQ(Text::fromBase64(root.child(2).child(0).getAttribute("tg").toLatin1()), QByteArray("style"));
    EXPECT_FALSE(root.child(1).hasAttribute("tg"));
}

TEST_F(FTDocumentXMLWriterTest, CharactersXmlCannotCarryAreLeftOutSoTheTextStaysReadable)
{
    // A name reaches the file as an attribute; control characters, U+FFFF and a lone surrogate in it
    // would make the whole file unreadable.
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("a") + QChar(0x1) + QChar(0xFFFF)
                                                                  + QChar(0xD800) + QStringLiteral("b\tc"));
    // Adding the style puts its name into CharacterStyles as the n attribute.
    doc.addCharacterStyle(style);
    XmlDocument xml;
    const XmlElement root = rootOf(xml, doc.getXML()); // without the mend the parse fails here
    // Only the control character, U+FFFF and the lone surrogate are dropped; the tab is allowed in
    // XML and stays.
    EXPECT_EQ(root.child(3).child(0).getAttribute("n"), QStringLiteral("ab\tc"));
}
