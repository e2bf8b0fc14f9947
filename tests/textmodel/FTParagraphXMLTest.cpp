// Tests of a paragraph's XML element: the attributes written, reading them back, tab-stop text, items, insertion.
#include "FTParagraph.h"

#include "FTParagraphHostFixture.h"
#include "FTParagraphStyle.h"
#include "FTParagraphTestFixture.h"
#include "FTPicture.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "FTXMLReader.h"
#include "Picture.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

using Alignment = FTParagraph::Alignment_Type;
using Leader = FTTab::Tab_Leader_Type;

namespace {

// The paragraph written into a fresh element; the document is kept alive with the element.
struct Written {
    XmlDocument doc;
    // Members are destroyed in reverse order, so the element goes before the document it belongs
    // to.
    XmlElement element;
};

std::unique_ptr<Written> write(FTParagraph& p)
{
    auto w = std::make_unique<Written>();
    // The root holds a single FTParagraph child, which getXML fills with the paragraph's
    // attributes and items.
    w->element = w->doc.setRoot(QStringLiteral("Paragraphs")).appendChild(QStringLiteral("FTParagraph"));
    p.getXML(&w->doc, &w->element);
    return w;
}

std::map<QString, QString> attributesOf(const XmlElement& e)
{
    std::map<QString, QString> out;
    // A map compares the attributes without regard to the order they were written in.
    for (int64_t i = 0; i < e.attributeCount(); ++i)
        out[e.attributeName(i)] = e.attributeValue(i);
    return out;
}

QStringList childNames(const XmlElement& e)
{
    QStringList names;
    for (int64_t i = 0; i < e.childCount(); ++i)
        names << e.child(i).name();
    return names;
}

// The first element of a paragraph written as text.
XmlElement parse(XmlDocument& doc, const QString& paragraphXml)
{
    // Wrapping the text in a root makes the paragraph element child 0.
    doc.loadXml(QStringLiteral("<Paragraphs>") + paragraphXml + QStringLiteral("</Paragraphs>"));
    return doc.documentElement().child(0);
}

// "type:position:leader" of each own stop, space-separated, with "d" after a default stop.
std::string stopsOf(FTParagraph& p)
{
    QStringList out;
    // A type-3 stop at 4.0 with a Dots leader prints 3:4:1; a default stop of type 1 at 5.0 with
    // no leader prints 1:5:0d.
    for (const auto& s : p.tabStops)
        out << QStringLiteral("%1:%2:%3%4")
                   .arg(s->getTabType())
                   .arg(s->getTabStop())
                   .arg(int64_t(s->GetTabLeader()))
                   .arg(s->isDefault ? "d" : "");
    return out.join(QLatin1Char(' ')).toStdString();
}

void setPlainAttributes(FTParagraph& p)
{
    // Left alignment, single spacing and a white background; with these only ls, a and ps are
    // written.
    FTUtilities::ParagraphAttributes a;
    a.alignment = Alignment::Left;
    a.lineSpacing = 1;
    a.backgroundColor = Color::white();
    p.setParagraphAttributes(a);
}

// A paragraph of every item kind that survives the XML and with every attribute set.
std::shared_ptr<FTParagraph> fullParagraph(HostEnv& env)
{
    // Style 5 is registered so the paragraph writes ps as Body and reads it back to 5.
    auto body = std::make_shared<FTParagraphStyle>(&env.control, QStringLiteral("Body"));
    body->setId(5);
    env.document->addParagraphStyle(body);

    // After the three inserts below the items are run, tab, run, picture, run, dial, run, the
    // order the children are written in.
    auto p = env.make({U"Plain ", U"Bold", U"link", U"marked"});
    auto run = [&](int64_t i) { return dynamic_cast<FTStyleRun*>(p->getItem(i).get()); };
    run(1)->setBold(true);
    run(1)->setItalic(true);
    run(1)->changeSize(20);
    run(1)->changeColor(Color::fromRGB(0xAA0000));
    run(2)->ChangeHyperLink(QStringLiteral("https://example.org/?a=1&b=\"2\""), true);
    run(3)->changeMark(Color::fromRGB(0x00FF00));
    run(3)->changeBackgroundColor(Color::fromRGB(0x102030));
    run(3)->ChangeShadow(true, Color::fromRGB(0x404040), 2, 3, 128, 45);
    // A single pixel set apart from the fill, so comparing the hex data checks pixel content and
    // not only size.
    Picture picture(3, 2, Color::fromRGB(0x336699));
    picture.setPixel(1, 1, Color::fromRGB(0xFF0000));
    p->insertObject(1, std::make_shared<FTTab>(&env.control, true), true);
    p->insertObject(3, std::make_shared<FTPicture>(&env.control, &picture, true, false), true);
    auto dial = FTCustom::create<Dial>(&env.control, 5, 4, true);
    // The needle is checked after reading, to show the custom item's own state survives.
    dial->needle = 42;
    p->insertObject(5, dial, true);

    FTUtilities::ParagraphAttributes a;
    a.afterSpace = 0.25;
    a.beforeSpace = 0.5;
    a.lineSpacing = 1.5;
    a.alignment = Alignment::Center;
    a.leftMargin = 1;
    a.rightMargin = 0.5;
    a.backgroundColor = Color::fromRGB(0x0A141E);
    a.firstIndent = -0.25;
    a.pageBreak = true;
    a.paragraphStyle = 5;
    p->setParagraphAttributes(a);
    // Two own stops and one default stop; only the own ones are written.
    p->tabStops = {
        std::make_shared<FTTabStop>(&env.control, 1, 1.5, false, Leader::None),
        std::make_shared<FTTabStop>(&env.control, 3, 4.0, false, Leader::Dots),
        std::make_shared<FTTabStop>(&env.control, 1, 5.0, true, Leader::None),
    };
    // Only the paragraph carries a tag; items would write their own.
    FTParagraph* tagged = p.get();
    // The tag is given for the paragraph alone; every other object gets an empty tag and writes no
    // tg.
    env.control.encodeTag = [tagged](FTBase* o) { return o == tagged ? QStringLiteral("note") : QString(); };
    return p;
}

} // namespace

TEST(FTParagraphXML, PlainParagraphWritesOnlySpacingAlignmentAndStyle)
{
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("abc@12 TAB MRK"));
    setPlainAttributes(*p);
    auto w = write(*p);
    // Only these three keys appear; the margins, spaces, indent, page break and stops left at
    // their defaults write nothing.
    const std::map<QString, QString> expected{
        {QStringLiteral("ls"), QStringLiteral("1")},
        {QStringLiteral("a"), QStringLiteral("1")},
        {QStringLiteral("ps"), env.document->getParagraphStyle(int64_t(0))->getStyleName()},
    };
    EXPECT_EQ(attributesOf(w->element), expected);
    // The marker writes nothing.
    EXPECT_EQ(childNames(w->element).join(QLatin1Char(' ')).toStdString(), "FTStyleRun FTTab");
}

TEST(FTParagraphXML, EveryAttributeIsWrittenAsItsText)
{
    HostEnv env;
    auto p = fullParagraph(env);
    auto w = write(*p);
    const std::map<QString, QString> expected{
        {QStringLiteral("as"), QStringLiteral("0.25")},   {QStringLiteral("bs"), QStringLiteral("0.5")},
        {QStringLiteral("ls"), QStringLiteral("1.5")},    {QStringLiteral("a"), QStringLiteral("2")},
        {QStringLiteral("lm"), QStringLiteral("1")},      {QStringLiteral("rm"), QStringLiteral("0.5")},
        {QStringLiteral("bc"), QStringLiteral("10 20 30")}, {QStringLiteral("fi"), QStringLiteral("-0.25")},
        {QStringLiteral("pb"), QStringLiteral("true")},   {QStringLiteral("ps"), QStringLiteral("Body")},
        // Own stops only, the default one left out.
        {QStringLiteral("ts"), QStringLiteral("1:1.5:0 3:4:1")},
        {QStringLiteral("tg"), QStringLiteral("bm90ZQ==")},
    };
    EXPECT_EQ(attributesOf(w->element), expected);
    // The marker writes nothing, while the tab, picture and dial each write a child between the
    // runs.
    EXPECT_EQ(childNames(w->element).join(QLatin1Char(' ')).toStdString(),
              "FTStyleRun FTTab FTStyleRun FTPicture FTStyleRun Dial FTStyleRun");
}

TEST(FTParagraphXML, OnlyDefaultStopsWriteAnEmptyStopText)
{
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("abc@12"));
    p->tabStops = {std::make_shared<FTTabStop>(&env.control, 1, 0.5, true, Leader::None)};
    auto w = write(*p);
    // With only a default stop the attribute is still written, but empty.
    ASSERT_TRUE(w->element.hasAttribute(QStringLiteral("ts")));
    EXPECT_EQ(w->element.getAttribute(QStringLiteral("ts")), QString());

    // Reading that empty text back leaves no own stops at all.
    FTParagraph q(&env.control, 0, int64_t(0));
    q.addXmlNode(w->element);
    EXPECT_EQ(stopsOf(q), "");
}

TEST(FTParagraphXML, WriteThenReadGivesAnEqualParagraph)
{
    HostEnv env;
    auto p = fullParagraph(env);
    auto w = write(*p);
    // Through the text form too, as a file holds it.
    XmlDocument reread(w->doc.toString());
    const XmlElement element = reread.documentElement().child(0);

    auto q = std::make_shared<FTParagraph>(&env.control, int64_t(1), int64_t(0));
    q->addXmlNode(element);
    // On failure both dumps are printed for comparison.
    EXPECT_EQ(q->operator_compare(p.get()), 0) << q->dump().toStdString() << p->dump().toStdString();
    EXPECT_TRUE(q->getParagraphAttributes() == p->getParagraphAttributes());
    EXPECT_EQ(stopsOf(*q), "1:1.5:0 3:4:1");
    // The host records each tag it decodes; exactly one, the paragraph's, is read back.
    EXPECT_EQ(env.control.decodedTags, QStringList{QStringLiteral("note")});
    ASSERT_EQ(q->getItemCount(), p->getItemCount());
    // Item 3 is the picture, by the insertion order in fullParagraph.
    auto* original = dynamic_cast<FTPicture*>(p->getItem(3).get());
    auto* copy = dynamic_cast<FTPicture*>(q->getItem(3).get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPictureHexData(), original->getPictureHexData());
    auto* readDial = dynamic_cast<Dial*>(q->getItem(5).get());
    ASSERT_NE(readDial, nullptr);
    EXPECT_EQ(readDial->needle, 42);
    // Read items are new items, each owned by the paragraph that read them.
    for (int64_t i = 0; i < q->getItemCount(); ++i) {
        // Read items get new ids instead of the written items' ids.
        EXPECT_NE(q->getItem(i)->getId(), p->getItem(i)->getId());
        EXPECT_EQ(q->getItem(i)->getParagraph(), q.get());
    }
}

TEST(FTParagraphXML, AttributesReadTheSameFromAnElementAndAStartTag)
{
    using Field = std::function<double(FTParagraph&)>;
    // Each getter returns a double so that one table can cover fields of different types.
    const Field lineSpacing = [](FTParagraph& p) { return p.getLineSpacing(); };
    const Field left = [](FTParagraph& p) { return p.getLeftMargin(); };
    const Field right = [](FTParagraph& p) { return p.getRightMargin(); };
    const Field after = [](FTParagraph& p) { return p.getAfterParagraphSpace(); };
    const Field indent = [](FTParagraph& p) { return p.getFirstIndent(); };
    const Field alignment = [](FTParagraph& p) { return double(int64_t(p.getAlignment())); };
    const Field pageBreak = [](FTParagraph& p) { return p.getPageBreak() ? 1.0 : 0.0; };
    const Field background = [](FTParagraph& p) { return double(p.getParagraphAttributes().backgroundColor.rgb()); };
    struct Case {
        const char* key; // "" for an element without attributes
        const char* value;
        Field field;
        double expected;
    };
    const Case cases[] = {
        // A line spacing that would give lines without height reads single spacing.
        {"", "", lineSpacing, 1.0},
        {"ls", "0", lineSpacing, 1.0},
        {"ls", "-2", lineSpacing, 1.0},
        {"ls", "abc", lineSpacing, 1.0},
        {"ls", "-0", lineSpacing, 1.0},
        {"ls", "1.5", lineSpacing, 1.5},
        {"lm", "-1", left, 0},
        {"lm", "1.25", left, 1.25},
        {"rm", "-0.5", right, 0},
        {"rm", "-7e3", right, 0},
        // The other lengths are kept as they stand, a negative first indent included.
        {"fi", "-0.5", indent, -0.5},
        {"as", "0.2in", after, 0.2},
        {"as", "in", after, 0},
        {"", "", after, 0},
        {"a", "2.7", alignment, 2},
        {"a", "3", alignment, 3},
        {"a", "4", alignment, 0},
        {"a", "-1", alignment, 0},
        {"a", "99999999999999999999", alignment, 0},
        {"", "", alignment, 0},
        {"pb", "true", pageBreak, 1},
        {"pb", "TRUE", pageBreak, 1},
        {"pb", "yes", pageBreak, 0},
        {"", "", pageBreak, 0},
        {"", "", background, 0xFFFFFF},
        {"bc", "1 2 3", background, 0x010203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=\"" << c.value << "\"");
        // A fresh environment for each case, so no setting carries over.
        ParagraphEnv env;
        XmlDocument doc;
        XmlElement element = doc.setRoot(QStringLiteral("FTParagraph"));
        XmlAttributeList list;
        // With an empty key neither the element nor the list gets an attribute, which tests the
        // values read when nothing is given.
        if (*c.key != '\0') {
            element.setAttribute(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
            list.append(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        }
        auto fromElement = env.make(QStringLiteral("abc@12"));
        fromElement->addXMLParagraphAttributes(element);
        auto fromTag = env.make(QStringLiteral("abc@12"));
        fromTag->addXMLAttributesParagraphAttributes(list);
        EXPECT_EQ(c.field(*fromElement), c.expected);
        // Reading from an element and from a start tag's attribute list must give the same
        // attributes in every case.
        EXPECT_TRUE(fromTag->getParagraphAttributes() == fromElement->getParagraphAttributes());
        // The alignment goes through its setter, which marks the paragraph for composition.
        EXPECT_TRUE(fromElement->dirty);
    }
}

TEST(FTParagraphXML, StyleNameReadsAsTheDocumentsStyleId)
{
    ParagraphEnv env;
    auto body = std::make_shared<FTParagraphStyle>(&env.control, QStringLiteral("Body"));
    body->setId(5);
    env.document->addParagraphStyle(body);
    const int64_t defaultId = env.document->getParagraphStyle(QString())->getId();
    struct Case {
        const char* name;
        int64_t expected;
    };
    // The paragraph is first set to style 5, so falling back to the default id for an unknown or
    // empty name shows.
    for (const Case& c : {Case{"Body", 5}, Case{"Unknown", defaultId}, Case{"", defaultId}}) {
        auto p = env.make(QStringLiteral("abc@12"));
        p->setParagraphStyle(5, false);
        XmlAttributeList list;
        list.append(QStringLiteral("ps"), QString::fromLatin1(c.name));
        p->addXMLAttributesParagraphAttributes(list);
        EXPECT_EQ(p->getParagraphStyle(), c.expected) << c.name;
    }
}

TEST(FTParagraphXML, TabStopText)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // In 5:2:9 the type 5 reads as 1 and the leader 9 as 0; in 2:nan:1 the nan reads 0, and the
    // stop at -1 sorts first.
    const Case cases[] = {
        {"", ""},
        {"2:1:1", "2:1:1"},
        {"5:2:9", "1:2:0"},
        {"3:0.5:4 1:2.25:2", "3:0.5:4 1:2.25:2"},
        // Kept in ascending position whatever the order of the text.
        {"1:3:0 2:1:0", "2:1:0 1:3:0"},
        // Two spaces: the empty piece between them is a stop at 0.
        {"2:1:1  3:2:0", "1:0:0 2:1:1 3:2:0"},
        // Missing or unreadable fields read 0 (then 1 for the type); the leader is all after the second colon.
        {"x:y:z", "1:0:0"},
        {"2:1.5", "2:1.5:0"},
        {"3:2:4:7", "3:2:4"},
        {"2:nan:1 3:-1:2", "3:-1:2 2:0:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParagraphEnv env;
        auto p = env.make(QStringLiteral("abc@12"));
        // A stop that must be replaced, and the flag cleared, so each case shows the list rebuilt
        // and the flag set again.
        p->tabStops = {std::make_shared<FTTabStop>(&env.control, 2, 7.0, false, Leader::Dots)};
        p->addDefaultTabStops = false;
        p->addXMLTabstops(QString::fromLatin1(c.text));
        EXPECT_EQ(stopsOf(*p), c.expected);
        // The old list may have held merged default stops, so the defaults are always merged again; an
        // empty text once left the flag clear, and the paragraph's tabs without any stop.
        EXPECT_TRUE(p->addDefaultTabStops);
    }
}

TEST(FTParagraphXML, StopTextOfAnElementIsTrimmed)
{
    ParagraphEnv env;
    XmlDocument doc;
    // Text that is only whitespace trims to nothing and leaves no stops; the spaces around 2:1:1
    // are dropped.
    for (const char* ts : {" \t ", " 2:1:1 "}) {
        XmlElement element = doc.setRoot(QStringLiteral("FTParagraph"));
        element.setAttribute(QStringLiteral("ts"), QString::fromLatin1(ts));
        auto p = env.make(QStringLiteral("abc@12"));
        p->tabStops = {std::make_shared<FTTabStop>(&env.control, 2, 7.0, false, Leader::Dots)};
        p->addXMLTabstops(element);
        EXPECT_EQ(stopsOf(*p), QString::fromLatin1(ts).trimmed().toStdString()) << ts;
    }
}

TEST(FTParagraphXML, UnknownElementsGoToTheHostAndAreSkipped)
{
    HostEnv env;
    XmlDocument doc;
    // Gadget is unknown, while ftstylerun in lower case is still read as a run.
    const XmlElement element = parse(doc, QStringLiteral(R"(<FTParagraph ls="1" a="1">
        <FTStyleRun t="ab" s="12"/><Gadget kind="x"/><FTTab/><ftstylerun t="cd" s="20"/></FTParagraph>)"));
    auto p = std::make_shared<FTParagraph>(&env.control, int64_t(0), int64_t(0));
    p->addXmlNode(element);
    EXPECT_EQ(ParagraphEnv::describe(*p), "ab@12 TAB cd@20");
    // The host is told of the unknown element once, and reading goes on past it.
    EXPECT_EQ(env.control.unrecognized, QStringList{QStringLiteral("Gadget")});
}

TEST(FTParagraphXML, InsertXmlNode)
{
    struct Case {
        const char* name;
        const char* into;
        int64_t position;
        const char* element;
        bool applyAttributes;
        int64_t count;
        const char* items;
        const char* stops;
    };
    // count is the length inserted: XY adds 2 and the tab 1, giving 3; an element without children
    // adds 0.
    const Case cases[] = {
        {"inside a run", "abcd@12", 2, R"(<FTParagraph ls="2"><FTStyleRun t="XY" s="20"/></FTParagraph>)", false,
         2, "ab@12 XY@20 cd@12", ""},
        {"an empty paragraph loses its empty run", "@12", 0,
         R"(<FTParagraph ts="2:1:1"><FTStyleRun t="XY" s="20"/><FTTab/></FTParagraph>)", true, 3, "XY@20 TAB", "2:1:1"},
        {"no children", "abcd@12", 4, R"(<FTParagraph ts="3:2:0" tg="bm90ZQ=="/>)", true, 0, "abcd@12", "3:2:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostEnv env;
        ParagraphEnv notation;
        auto p = std::make_shared<FTParagraph>(&env.control, int64_t(0), int64_t(0));
        p->clearItems(-1);
        for (const QString& token : QString::fromLatin1(c.into).split(QLatin1Char(' '))) {
            // Runs are built by the notation environment and moved onto the host's control before
            // they are added.
            auto run = notation.run(token);
            run->setParent(&env.control);
            p->addObjectFast(run);
        }
        p->updatePositions(true);
        // This stop is replaced in every case, so the stop text read decides the list.
        p->tabStops = {std::make_shared<FTTabStop>(&env.control, 2, 7.0, false, Leader::Dots)};
        XmlDocument doc;
        EXPECT_EQ(p->insertXmlNode(parse(doc, QString::fromLatin1(c.element)), c.position, c.applyAttributes), c.count);
        p->updatePositions(true);
        EXPECT_EQ(ParagraphEnv::describe(*p), c.items);
        // The stops are replaced whatever applyAttributes says.
        EXPECT_EQ(stopsOf(*p), c.stops);
        // A tag is decoded only when the element carries tg.
        EXPECT_EQ(env.control.decodedTags.size(), std::string(c.element).find("tg=") != std::string::npos ? 1 : 0);
    }
}

TEST(FTParagraphXML, InsertXmlNodeAppliesAttributesOnlyWhenAsked)
{
    ParagraphEnv env;
    XmlDocument doc;
    for (bool apply : {false, true}) {
        auto p = env.make(QStringLiteral("abcd@12"));
        p->setLineSpacing(3);
        // Spacing 3 is kept unless the element's ls is applied.
        p->insertXmlNode(parse(doc, QStringLiteral(R"(<FTParagraph ls="2" a="3"/>)")), 0, apply);
        EXPECT_DOUBLE_EQ(p->getLineSpacing(), apply ? 2.0 : 3.0);
    }
}

TEST(FTParagraphXML, RefusedPicturesAreNeitherInsertedNorCounted)
{
    ParagraphEnv env;
    auto source = env.make(QStringLiteral("XY@20"));
    Picture picture(2, 2);
    source->insertObject(1, std::make_shared<FTPicture>(&env.control, &picture, true, false), true);
    auto w = write(*source);
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        // With pictures refused the picture item is skipped and not counted: 2 for XY against 3,
        // and a length of 4 against 5.
        env.control.allowPictures = allow;
        auto p = env.make(QStringLiteral("ab@12"));
        EXPECT_EQ(p->insertXmlNode(w->element, 2, false), allow ? 3 : 2);
        p->updatePositions(true);
        EXPECT_EQ(p->getLength(), allow ? 5 : 4);
    }
}

TEST(FTParagraphXML, StreamingReaderReadsAttributesTagAndStops)
{
    HostEnv env;
    FTXMLReader reader(env.document.get());
    // The streaming reader applies the same rules: ls -1 reads 1, lm -2 reads 0, pb True is true,
    // and the padded stop text is trimmed and ordered.
    reader.parse(QStringLiteral(R"(<root><Paragraphs>
        <FTParagraph ls="-1" a="3" lm="-2" fi="0.5" pb="True" ts=" 2:1:1 3:0.5:0 " tg="bm90ZQ=="><FTStyleRun t="ab"/></FTParagraph>
        </Paragraphs></root>)"));
    ASSERT_EQ(env.document->getParagraphCount(), 1);
    auto p = env.document->getParagraph(0);
    EXPECT_DOUBLE_EQ(p->getLineSpacing(), 1.0);
    // Alignment 3 reads as Right.
    EXPECT_EQ(p->getAlignment(), Alignment::Right);
    EXPECT_DOUBLE_EQ(p->getLeftMargin(), 0);
    EXPECT_DOUBLE_EQ(p->getFirstIndent(), 0.5);
    EXPECT_TRUE(p->getPageBreak());
    EXPECT_EQ(stopsOf(*p), "3:0.5:0 2:1:1");
    EXPECT_EQ(env.control.decodedTags, QStringList{QStringLiteral("note")});
    EXPECT_EQ(p->getText(false), U"ab");
}

TEST(FTParagraphXML, StopTextOrdersStopsAsAddingThemOneByOne)
{
    // The oracle adds each stop as the list keeps them: before the first stop when smaller than it, else
    // after the first stop i with stop i <= position <= stop i + 1, else at the end.
    const auto oracle = [](const std::vector<std::pair<int, int>>& stops) {
        // Adding (2, c) to [(0, a), (2, b)] finds 0 <= 2 <= 2 at i = 0 and gives [(0, a), (2, c),
        // (2, b)], so a stop goes before an equal one further on.
        std::vector<std::pair<int, int>> list; // position, entry number
        for (const auto& s : stops) {
            if (!list.empty() && s.first < list.front().first) {
                list.insert(list.begin(), s);
                continue;
            }
            bool placed = false;
            for (size_t i = 0; i + 1 < list.size() && !placed; ++i) {
                if (list[i].first <= s.first && s.first <= list[i + 1].first) {
                    list.insert(list.begin() + std::ptrdiff_t(i + 1), s);
                    placed = true;
                }
            }
            if (!placed)
                list.push_back(s);
        }
        return list;
    };
    ParagraphEnv env;
    auto p = env.make(QStringLiteral("abc@12"));
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Few distinct positions, so equal positions meet in every order; the leader tells entries apart.
        std::vector<std::pair<int, int>> stops;
        QStringList text;
        // From zero to eight stops at positions 0 to 3; the leader k % 5 tells entries apart, and
        // the type is always 1.
        const int n = int(random() % 9);
        for (int k = 0; k < n; ++k) {
            stops.emplace_back(int(random() % 4), k);
            text << QStringLiteral("1:%1:%2").arg(stops.back().first).arg(k % 5);
        }
        // The same paragraph is reused, so each stop text must replace the list the previous round
        // left.
        p->addXMLTabstops(text.join(QLatin1Char(' ')));
        QStringList expected;
        for (const auto& s : oracle(stops))
            expected << QStringLiteral("1:%1:%2").arg(s.first).arg(s.second % 5);
        ASSERT_EQ(stopsOf(*p), expected.join(QLatin1Char(' ')).toStdString()) << text.join(QLatin1Char(' ')).toStdString();
    }
}
