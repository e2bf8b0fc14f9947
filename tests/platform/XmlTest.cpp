// Tests of the XML document model and the streaming reader.
#include "RuntimeException.h"
#include "XmlDocument.h"
#include "XmlElementTree.h"
#include "XmlReader.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QRandomGenerator>
#include <functional>
#include <string>

namespace {
// Records each hook call as one line. Every start logs attribute a and the absent attribute zz, to
// show that missing attributes read as empty. Text that is only white space is dropped so layout
// never shows up among the events.
class RecordingReader : public XmlReader {
public:
    QStringList events;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override
    {
        events << "start " + name + " a=" + attributes.value("a") + " missing=" + attributes.value("zz");
    }
    void EndElement(const QString& name) override { events << "end " + name; }
    void Characters(const QString& text) override
    {
        if (!text.trimmed().isEmpty())
            events << "text " + text;
    }
};
} // namespace

TEST(XmlAttributeList, MissingKeyReadsAsEmptyText)
{
    XmlAttributeList list;
    list.append("s", "12");
    EXPECT_EQ(list.value("s"), "12");
    EXPECT_EQ(list.value("missing"), "");
    EXPECT_TRUE(list.value("missing").isEmpty());
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.name(0), "s");
    // An index past the last attribute throws instead of returning empty text.
    EXPECT_THROW(list.name(1), OutOfBoundsException);
}

TEST(XmlReader, CallsTheHooksInDocumentOrder)
{
    RecordingReader r;
    // The &amp; in the attribute reaches StartElement already decoded. The self-closing q still
    // produces a start followed by an end.
    r.parse("<root a=\"1\"><p a=\"x &amp; y\">hi</p><q/></root>");
    EXPECT_EQ(r.events, (QStringList{"start root a=1 missing=", "start p a=x & y missing=", "text hi", "end p",
                                     "start q a= missing=", "end q", "end root"}));
}

TEST(XmlReader, MalformedTextThrowsXmlExceptionAfterTheGoodPart)
{
    // In order: a mismatched end tag, an unfinished tag, empty input, no markup, a repeated
    // attribute and an undefined entity.
    const char* bad[] = {"<root><p></root>", "<root", "", "not xml at all", "<a b=\"1\" b=\"2\"/>",
                         "<root>&undefined;</root>"};
    for (const char* text : bad) {
        RecordingReader r;
        EXPECT_THROW(r.parse(QString::fromUtf8(text)), XmlException) << text;
    }
    RecordingReader r;
    // The root's start event was already delivered when the unclosed p broke the parse, so hooks
    // run while reading rather than after the whole text has been checked.
    EXPECT_THROW(r.parse("<root a=\"1\"><p>"), XmlException);
    EXPECT_EQ(r.events.value(0), "start root a=1 missing=");
}

TEST(XmlReader, ExternalEntitiesAreNeverResolved)
{
    // The entity points at a real file; its content must not appear in what the reader hands over.
    const QString text = "<?xml version=\"1.0\"?>"
                         "<!DOCTYPE root [<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>"
                         "<root a=\"1\">&ext;</root>";
    RecordingReader r;
    try {
        r.parse(text);
    } catch (const XmlException&) {
        // refusing the reference is fine too
    }
    // The root holds no text but the entity reference, so any text event could only come from
    // resolving it.
    for (const QString& e : r.events)
        EXPECT_FALSE(e.startsWith("text ")) << e.toStdString();

    // The document model either refuses the reference or leaves it empty; it never reads the file.
    try {
        // The document model is held to the same rule: it either throws or gives the root empty
        // text.
        XmlDocument doc(text);
        EXPECT_TRUE(doc.documentElement().text().isEmpty());
    } catch (const XmlException&) {
        SUCCEED();
    }
}

TEST(XmlDocument, BuildsWritesAndReadsBackAnElementTree)
{
    XmlDocument doc;
    XmlElement root = doc.setRoot("root");
    root.setAttribute("version", "6");
    XmlElement p = root.appendChild("p");
    // The value holds every character that needs escaping in an attribute. Reading it back
    // unchanged shows the writer escapes them.
    p.setAttribute("t", "a<b>&\"c\"");
    root.appendChild("q");

    XmlDocument back(doc.toString());
    const XmlElement r = back.documentElement();
    EXPECT_EQ(r.name(), "root");
    EXPECT_EQ(r.getAttribute("version"), "6");
    EXPECT_EQ(r.getAttribute("absent"), "");
    ASSERT_EQ(r.childCount(), 2);
    EXPECT_EQ(r.child(0).getAttribute("t"), "a<b>&\"c\"");
    EXPECT_EQ(r.child(1).name(), "q");
    // Asking for a child past the last one throws, just as the attribute list does.
    EXPECT_THROW(r.child(2), OutOfBoundsException);
    // A malformed text makes the constructor throw rather than build a partial document.
    EXPECT_THROW(XmlDocument("<root><unclosed></root>"), XmlException);
}

TEST(XmlDocument, CompactTextKeepsLineBreaksInsideValues)
{
    XmlDocument doc;
    XmlElement root = doc.setRoot("root");
    root.appendChild("v").setText("a\nb");
    root.setAttribute("t", "c\nd");

    const QString compact = doc.toString();
    XmlDocument back(compact);
    EXPECT_EQ(back.documentElement().child(0).text(), "a\nb");
    EXPECT_EQ(back.documentElement().getAttribute("t"), "c\nd");
    // The newline inside the attribute is written as &#xa;, because XML readers turn a literal
    // newline in an attribute value into a space; in element text it stays a literal newline.
    EXPECT_EQ(root.toString(), "<root t=\"c&#xa;d\"><v>a\nb</v></root>");
}

TEST(XmlElement, AttributeLookupAnswersAsTheElementDoes)
{
    // Few attributes are scanned from a list, many are looked up in the element; both answer alike,
    // and the lookup outlives the element and document it was taken from.
    for (const int n : {0, 1, 12, 48, 49, 400}) {
        QString text = "<r";
        for (int i = 0; i < n; ++i)
            text += QStringLiteral(" k%1=\"v%1 &amp; &#xa;\"").arg(i);
        text += " e=\"\"/>";
        std::function<QString(const QString&)> lookup;
        XmlAttributeList list;
        {
            const XmlDocument doc(text);
            const XmlElement r = doc.documentElement();
            lookup = r.attributeLookup();
            list = r.attributeList();
        }
        ASSERT_EQ(list.count(), n + 1) << n;
        for (int i = 0; i < n; ++i) {
            const QString key = QStringLiteral("k%1").arg(i);
            EXPECT_EQ(lookup(key), QStringLiteral("v%1 & \n").arg(i)) << n;
            EXPECT_EQ(list.value(key), lookup(key)) << n;
        }
        // An empty value and an absent key both read as empty through the lookup; only the list's
        // contains tells them apart.
        EXPECT_TRUE(lookup("e").isEmpty());
        EXPECT_TRUE(list.contains("e"));
        EXPECT_TRUE(lookup("missing").isEmpty());
        EXPECT_TRUE(lookup("K0").isEmpty()) << "keys keep their case";
        EXPECT_FALSE(list.contains("missing"));
    }
}

TEST(XmlElementTree, KeepsElementsAndAttributesAndRefusesAnythingElse)
{
    XmlElementTree tree;
    // The compact tree accepts an XML declaration and white space between elements.
    ASSERT_TRUE(tree.parse("<?xml version=\"1.0\"?>\n<root a=\"1\">\n  <p k=\"x &amp; &#xa;y\"><i/></p>\t<q/></root>\n"));
    const XmlElementTree::Element& root = tree.element(tree.root());
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.attributes.value("a"), "1");
    // Children are linked by index through firstChild and nextSibling, and -1 ends a chain.
    const XmlElementTree::Element& p = tree.element(root.firstChild);
    EXPECT_EQ(p.name, "p");
    EXPECT_EQ(p.attributes.value("k"), "x & \ny");
    EXPECT_EQ(tree.element(p.firstChild).name, "i");
    EXPECT_EQ(tree.element(p.firstChild).firstChild, -1);
    EXPECT_EQ(tree.element(p.nextSibling).name, "q");
    EXPECT_EQ(tree.element(p.nextSibling).nextSibling, -1);
    // The tree holds four elements (root, p, i and q), so index 5 is past its end and throws.
    EXPECT_THROW(tree.element(5), OutOfBoundsException);

    // Repeated and ever new names and values (past any table of shared copies) all read back as written.
    QString many = "<root>";
    for (int i = 0; i < 6000; ++i)
        many += QStringLiteral("<e%1 same=\"v%2\" own=\"%1\" e=\"\"/>").arg(i).arg(i % 7);
    many += "</root>";
    ASSERT_TRUE(tree.parse(many));
    int count = 0;
    // Walks the root's children by their sibling links, counting them, until the -1 that ends the
    // chain.
    for (int64_t c = tree.element(tree.root()).firstChild; c >= 0; c = tree.element(c).nextSibling, ++count) {
        const XmlElementTree::Element& e = tree.element(c);
        ASSERT_EQ(e.name, QStringLiteral("e%1").arg(count));
        ASSERT_EQ(e.attributes.value("same"), QStringLiteral("v%1").arg(count % 7));
        ASSERT_EQ(e.attributes.value("own"), QString::number(count));
        ASSERT_TRUE(e.attributes.contains("e"));
    }
    EXPECT_EQ(count, 6000);

    // Texts the compact tree does not hold, and malformed ones, are left to the document model.
    const char* refused[] = {
        "<root>text</root>", "<root><![CDATA[ ]]></root>", "<root><!-- c --></root>", "<root><?pi x?></root>",
        "<!DOCTYPE root><root/>", "<!DOCTYPE root [<!ENTITY e \"v\">]><root>&e;</root>",
        "<root xmlns:n=\"urn:x\"><n:p/></root>", "<root><p></root>", "<root", "", "<a b=\"1\" b=\"2\"/>",
        "<root/><root/>", "<n:root/>"};
    // Each refused text must also leave the tree empty, so no partly built tree from an earlier or
    // failed parse remains.
    for (const char* text : refused) {
        EXPECT_FALSE(tree.parse(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(tree.isEmpty()) << text;
    }
}

TEST(XmlElementTree, CopiesASubtreeIntoTheDocumentModelInOrder)
{
    XmlElementTree tree;
    // The 200 nested d elements add depth to the copy.
    QString deep = "<root><keep a=\"1\" b=\"&lt;2&gt;\"><x/><y c=\"3\"><z/></y><w/></keep><skip/>";
    for (int i = 0; i < 200; ++i)
        deep += "<d>";
    for (int i = 0; i < 200; ++i)
        deep += "</d>";
    deep += "</root>";
    ASSERT_TRUE(tree.parse(deep));
    XmlDocument doc;
    // With no parent given, the copied element becomes the root of doc; its children are keep,
    // skip and the outer d, which makes 3.
    XmlElement root = tree.copyTo(tree.root(), doc, nullptr);
    EXPECT_EQ(root.childCount(), 3);
    const int64_t keep = tree.element(tree.root()).firstChild;
    XmlDocument other;
    XmlElement top = other.setRoot("top");
    // Given a parent, the copy is attached under top, keeping the attribute order, the decoded
    // values and the order of the children.
    const XmlElement copy = tree.copyTo(keep, other, &top);
    EXPECT_EQ(copy.getAttribute("a"), "1");
    EXPECT_EQ(copy.getAttribute("b"), "<2>");
    EXPECT_EQ(copy.attributeCount(), 2);
    EXPECT_EQ(copy.child(1).toString(), "<y c=\"3\"><z/></y>");
    EXPECT_EQ(copy.child(0).name() + copy.child(2).name(), "xw");
    EXPECT_EQ(copy.parent().name(), "top");
    // The deep chain survives a write and a read back, and it is the root's third child.
    EXPECT_EQ(XmlDocument(doc.toString()).documentElement().child(2).name(), "d");
}

namespace {

// "" when the trees are alike; otherwise the first difference.
std::string treeDifference(const XmlElementTree& a, const XmlElementTree& b)
{
    // Compares element by element under the same index, links included, so two trees count as
    // alike only if they number their elements in the same order.
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (int64_t i = 0; i < a.size(); ++i) {
        const XmlElementTree::Element& x = a.element(i);
        const XmlElementTree::Element& y = b.element(i);
        bool same = x.name == y.name && x.firstChild == y.firstChild && x.nextSibling == y.nextSibling
                    && x.attributes.count() == y.attributes.count();
        for (int64_t k = 0; same && k < x.attributes.count(); ++k)
            same = x.attributes.name(k) == y.attributes.name(k) && x.attributes.value(k) == y.attributes.value(k);
        if (!same)
            return "element " + std::to_string(i) + " " + x.name.toStdString();
    }
    return {};
}

} // namespace

TEST(XmlElementTree, TheQuickScanBuildsWhatTheFullReaderBuildsOrLeavesTheText)
{
    // A file in the form the document writes, then thousands of damaged copies of it: whatever the quick
    // scan takes, the full reader and the document model take too, and the scan's tree is the reader's.
    const QString written = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><version c=\"Orvela &lt;6> &amp; &quot;x&quot;\" "
        "fv='6.1'/><FTDocument lm=\"0.75\" pbc=\"&amp;h00FFFFFF\"/><ParagraphStyles><ps n=\"Heading\" b=\"1\"/>"
        "</ParagraphStyles><Paragraphs><FTParagraph ls=\"1\" a=\"0\"><FTStyleRun f=\"Arial\" s=\"12\" "
        "t=\"SGVsbG8=\" te=\"1\"/><FTTab cuto=\"0\"/><FTStyleRun t=\"a&#xa;b&#9;c&#xd;&#x1F600;\u00e9\U0001D11E'\"/>"
        "</FTParagraph>\n  <FTParagraph/></Paragraphs></root>\n");
    XmlElementTree scanned;
    XmlElementTree read;
    // The quick scan and the full reader must both accept the written form and build identical
    // trees.
    ASSERT_TRUE(scanned.scan(written));
    ASSERT_TRUE(read.read(written));
    EXPECT_EQ(treeDifference(scanned, read), "");
    // Elements are numbered in document order, with the root at 0, so its first child, version, is
    // element 1.
    EXPECT_EQ(scanned.element(scanned.root()).firstChild, 1);
    // The entities and character references in the value come back decoded.
    EXPECT_EQ(scanned.element(1).attributes.value("c"), "Orvela <6> & \"x\"");

    // Fragments that can damage the text: markup characters, valid and invalid entity and
    // character references, surrogates and other unusual code points, comments, CDATA, processing
    // instructions, namespace prefixes, repeated attributes and declarations.
    const QStringList pieces{"<", ">", "&", ";", "#", "x", "\"", "'", "=", "/", "?", "!", "\n", "\r", "\t", " ",
                             "a", "Z", "0", ":", "-", ".", "_", QString(QChar(0xE9)), QString(QChar(0xA0)),
                             QString(QChar(0xD800)), QString(QChar(0xDC00)), QString(QChar(0xFFFE)),
                             QString(QChar(0x1)), QString(QChar(0xFDD0)), "&#xD800;", "&#x10FFFF;", "&#x110000;",
                             "&#0;", "&#65;", "&#X41;", "&#x;", "&lt", "&foo;", "<!--c-->", "<![CDATA[x]]>",
                             "<?pi?>", " xmlns=\"u\"", " a:b=\"1\"", "<a:b/>", " c=\"1\"", " c='2'", "<x/>",
                             "</x>", "<?xml version=\"1.0\"?>", "\r\n", "<!DOCTYPE root>", "\xEF\xBB\xBF"};
    // A fixed seed produces the same damaged texts on every run, so any failure can be repeated.
    QRandomGenerator random(20261215);
    int taken = 0;
    for (int round = 0; round < 8000; ++round) {
        QString text = written;
        // Each copy gets 1 to 3 edits. Each edit inserts a fragment, replaces one character with
        // it, or removes 1 to 4 characters.
        const int edits = 1 + int(random.bounded(3));
        for (int e = 0; e < edits; ++e) {
            // The bound is size + 1, so an insert can land at the very end of the text.
            const qsizetype at = qsizetype(random.bounded(int(text.size()) + 1));
            const QString& piece = pieces[int(random.bounded(int(pieces.size())))];
            switch (random.bounded(3)) {
            case 0:
                text.insert(at, piece);
                break;
            case 1:
                text.replace(at, 1, piece);
                break;
            default:
                text.remove(at, 1 + qsizetype(random.bounded(4)));
                break;
            }
        }
        // When the scan refuses a text, the only requirement is that it leaves the tree empty; the
        // full reader may still accept that text.
        if (!scanned.scan(text)) {
            EXPECT_TRUE(scanned.isEmpty());
            continue;
        }
        ++taken;
        // Whatever the scan accepts, the full reader must accept with the same tree, and the
        // document model must load it without throwing.
        ASSERT_TRUE(read.read(text)) << text.toStdString();
        ASSERT_EQ(treeDifference(scanned, read), "") << text.toStdString();
        EXPECT_NO_THROW(XmlDocument{text}) << text.toStdString();
    }
    // Most damage breaks the file; a fair share (inside values, spaces) leaves it readable by the scan.
    EXPECT_GT(taken, 400);
}
