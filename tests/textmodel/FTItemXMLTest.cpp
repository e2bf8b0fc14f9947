// Tests of the item XML: the keys each kind writes and their order, the defaults readers give, both reader forms.

#include "FTMarker.h"
#include "FTObject.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FakeControl.h"
#include "Picture.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <gtest/gtest.h>

namespace {

// A control whose host decodes tags: it records what it was handed.
class TagControl : public FakeControl {
public:
    // Records what the host receives: for each non-empty tag while decodes is true, its text read
    // from Base64 as UTF-8, and, for an FTObject, the item's hyperlink at that moment. The second
    // record shows whether the link had been read before the tag was handed over.
    void callXmlDecodeTag(const QString& base64, FTBase* object) override
    {
        // An empty tag or a host told not to decode records nothing, so decoded only grows for
        // real hand-overs.
        if (base64.isEmpty() || !decodes)
            return;
        decoded.push_back(QString::fromUtf8(Text::fromBase64(base64.toLatin1())));
        // Only an FTObject has a hyperlink; any other FTBase leaves linkWhenDecoded as it was.
        if (auto* item = dynamic_cast<FTObject*>(object))
            linkWhenDecoded = item->HyperLink();
    }
    bool decodes = true;
    std::vector<QString> decoded;
    // The non-empty start value tells "no FTObject was decoded" apart from "decoded while the link
    // was still empty".
    QString linkWhenDecoded = QStringLiteral("unset");
};

// Keeps only the keys, in the writer's order, so a comparison checks which attributes were written
// and in what sequence while ignoring their values.
std::vector<QString> keys(const FTObject::XmlAttributes& attributes)
{
    std::vector<QString> k;
    for (const auto& [key, text] : attributes)
        k.push_back(key);
    return k;
}

// Builds the expected key list from literals, in the same shape as the overload above, so the two
// compare with EXPECT_EQ.
std::vector<QString> keys(std::initializer_list<const char*> list)
{
    std::vector<QString> k;
    for (const char* key : list)
        k.push_back(QString::fromLatin1(key));
    return k;
}

// The streaming reader's form of an element's attributes.
XmlAttributeList toList(const XmlElement& e)
{
    XmlAttributeList list;
    // Walking by index keeps the element's attribute order, so the list-form reader sees the keys
    // in the order the element reader does.
    for (int64_t i = 0; i < e.attributeCount(); ++i)
        list.append(e.attributeName(i), e.attributeValue(i));
    return list;
}

// Builds the list-form input for the streaming reader constructors; values are taken as UTF-8,
// keys as Latin-1.
XmlAttributeList listOf(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    XmlAttributeList list;
    for (const auto& [key, text] : pairs)
        list.append(QString::fromLatin1(key), QString::fromUtf8(text));
    return list;
}

// Writes the item into a fresh paragraph element and answers the item's element.
XmlElement written(FTObject& item, XmlDocument& doc)
{
    XmlElement paragraph = doc.setRoot(QStringLiteral("FTParagraph"));
    item.getXML(&doc, &paragraph);
    // An item that appends no child answers a null element, which MarkerWritesNothing tests with
    // isNull.
    return paragraph.childCount() == 0 ? XmlElement() : paragraph.child(0);
}

} // namespace

TEST(FTItemXML, PlainBlackRunWritesOnlyTheRunEssentials)
{
    TagControl control;
    // Non-ASCII text checks that "t" carries the Base64 of the text's bytes, with "te" set to true
    // to mark it as encoded.
    FTStyleRun run(&control, U"Grüße", false, -1);
    const auto base = run.xmlBaseAttributes();
    const auto own = run.xmlRunAttributes();
    // A black run with default settings writes only "cuto" among the shared keys; colours, marks,
    // links and shadow left at their defaults add nothing.
    EXPECT_EQ(keys(base), keys({"cuto"}));
    EXPECT_EQ(keys(own), keys({"f", "s", "os", "te", "t"}));
    EXPECT_EQ(own[0].second, QStringLiteral("Arial"));
    EXPECT_EQ(own[1].second, QStringLiteral("12"));
    EXPECT_EQ(own[3].second, QStringLiteral("true"));
    EXPECT_EQ(own[4].second, QString::fromLatin1(QByteArray("Grüße").toBase64()));

    XmlDocument doc;
    const XmlElement e = written(run, doc);
    EXPECT_EQ(e.name(), QStringLiteral("FTStyleRun"));
    // Six attributes: the one shared key plus the five run keys. No "tg" appears while the host
    // gives no tag text.
    EXPECT_EQ(e.attributeCount(), 6);
    EXPECT_FALSE(e.hasAttribute(QStringLiteral("tg")));

    // A host that gives text for the tag adds "tg" as Base64 of it.
    control.encodeTag = [](FTBase*) { return QStringLiteral("note"); };
    // A fresh document is used for the second write, since written replaces the root of the
    // document it is given.
    XmlDocument doc2;
    EXPECT_EQ(written(run, doc2).getAttribute(QStringLiteral("tg")), QStringLiteral("bm90ZQ=="));
}

TEST(FTItemXML, CommonKeysComeInWriterOrder)
{
    FakeControl control;
    FTTab tab(&control, false);
    tab.changeBackgroundColor(Color::fromRGB(0x102030));
    tab.changeMark(Color::fromRGB(0xFFFF00));
    tab.setStrikeThrough(true);
    tab.setTextColor(Color::fromRGB(0x00FF00));
    tab.setUnderline(true);
    tab.ChangeHyperLink(QStringLiteral("https://example.org"), false);
    tab.ChangeOpacity(25);
    tab.ChangeShadow(true, Color::fromRGB(0x808080), 2, 3, 128, 45);
    // The expected list fixes the writer's order, so reordering the keys in xmlBaseAttributes
    // breaks this test even if every key is still written.
    EXPECT_EQ(keys(tab.xmlBaseAttributes()),
              keys({"bc", "bcd", "m", "mc", "st", "tc", "u", "cushl", "cushlc", "cushlcr", "cushlcv", "cushlcd",
                    "cushlucc", "cushuln", "cushulr", "cushulv", "cushuld", "cuto", "cuhs", "cusc", "cusb", "cuso",
                    "cusop", "cusa"}));
    // Colours are written as their decimal components separated by spaces: 0x102030 gives 16, 32
    // and 48.
    EXPECT_EQ(tab.xmlBaseAttributes()[0].second, QStringLiteral("16 32 48"));
}

TEST(FTItemXML, RunAttributesInWriterOrder)
{
    FakeControl control;
    FTStyleRun run(&control, U"x", false, -1);
    run.setCharacterStyle(7);
    run.setBold(true);
    run.setCharacterSpacing(-2);
    run.setItalic(true);
    run.setScriptLevel(2);
    // The keys for style, bold, spacing, italic and script level come before the five keys every
    // run writes.
    EXPECT_EQ(keys(run.xmlRunAttributes()), keys({"cs", "b", "ts", "i", "sps", "f", "s", "os", "te", "t"}));
    run.setScriptLevel(-3);
    // A negative script level writes "sbs" in the place where a positive one writes "sps".
    EXPECT_EQ(keys(run.xmlRunAttributes())[4], QStringLiteral("sbs"));
}

TEST(FTItemXML, RunReadingDefaultsAndTruncation)
{
    struct Row {
        const char* what;
        XmlAttributeList attributes;
        int64_t fontSize;
        int64_t spacing;
        int64_t scriptLevel;
        std::u32string text;
    };
    // Sizes that are missing, zero or negative fall back to the control default. 12.9 is cut to 12
    // and spacing -1.5 to -1. "sps" wins over "sbs", and "sbs" is read case-insensitively. "t" is
    // taken as raw text unless "te" is true, and bad Base64 yields empty text.
    const Row rows[] = {
        {"missing size", listOf({}), 15, 0, 0, U""},
        {"size 0", listOf({{"s", "0"}}), 15, 0, 0, U""},
        {"size -3", listOf({{"s", "-3"}}), 15, 0, 0, U""},
        {"size 12.9", listOf({{"s", "12.9"}}), 12, 0, 0, U""},
        {"spacing -1.5", listOf({{"ts", "-1.5"}}), 15, -1, 0, U""},
        {"sps and sbs", listOf({{"sps", "true"}, {"sbs", "true"}}), 15, 0, 1, U""},
        {"sbs only", listOf({{"sbs", "TRUE"}}), 15, 0, -1, U""},
        {"t without te is raw", listOf({{"t", "aGk="}}), 15, 0, 0, U"aGk="},
        {"t with te", listOf({{"te", "true"}, {"t", "aGk="}}), 15, 0, 0, U"hi"},
        {"te with empty t", listOf({{"te", "true"}}), 15, 0, 0, U""},
        {"te with bad Base64", listOf({{"te", "true"}, {"t", "a$$b"}}), 15, 0, 0, U""},
    };
    FakeControl control;
    // 15 differs from the writer's default size of 12, so a fallback to the control default shows
    // in fontSize.
    control.defaultFontSize = 15;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FTStyleRun run(&control, row.attributes, true);
        EXPECT_EQ(run.fontSize(), row.fontSize);
        EXPECT_EQ(run.characterSpacing(), row.spacing);
        EXPECT_EQ(run.scriptLevel(), row.scriptLevel);
        EXPECT_EQ(run.getText(false), row.text);
        EXPECT_EQ(run.getLength(), int64_t(row.text.size()));
        EXPECT_EQ(run.font(), QStringLiteral("Arial"));
        // Every run that is read gets a positive id of its own.
        EXPECT_GT(run.getId(), 0);
    }
}

TEST(FTItemXML, MissingLinkColoursDifferByKind)
{
    FakeControl control;
    control.linkNormal = Color::fromRGB(0x123456);
    const XmlAttributeList none = listOf({{"cushl", "a"}});
    // A run with no link colours falls back to the control's normal link colour, while a tab falls
    // back to white for both the normal and the disabled colour.
    EXPECT_EQ(FTStyleRun(&control, none, false).hyperLinkColor(), Color::fromRGB(0x123456));
    EXPECT_EQ(FTTab(&control, none, false).hyperLinkColor(), Color::white());
    EXPECT_EQ(FTTab(&control, none, false).hyperLinkColorDisabled(), Color::white());
    // Every key is read: a missing one resets the field whatever the constructor set before.
    FTTab bare(&control, listOf({}), false);
    EXPECT_TRUE(bare.HyperLink().isEmpty());
    EXPECT_EQ(bare.hyperLinkColorRollover(), Color::white());
    EXPECT_EQ(bare.textColor(), Color::black());
}

TEST(FTItemXML, TextColourAlphaIsNotKept)
{
    FakeControl control;
    FTTab tab(&control, false);
    // A text colour with alpha 40 is written as its components alone. Reading it back gives opaque
    // black, so the alpha is lost in a round trip.
    EXPECT_EQ(keys(tab.xmlBaseAttributes()), keys({"cuto"})); // opaque black writes no "tc"
    tab.setTextColor(Color(0, 0, 0, 40));
    XmlDocument doc;
    const XmlElement e = written(tab, doc);
    EXPECT_EQ(e.getAttribute(QStringLiteral("tc")), QStringLiteral("0 0 0"));
    EXPECT_EQ(FTTab(&control, e, false).textColor(), Color::black());
}

TEST(FTItemXML, MarkerWritesNothing)
{
    FakeControl control;
    FTMarker marker(&control, 1);
    XmlDocument doc;
    // A marker appends no child, so written answers a null element.
    EXPECT_TRUE(written(marker, doc).isNull());
}

TEST(FTItemXML, LinkAndShadowSurviveBothReaderFormsForEveryKind)
{
    FakeControl control;
    const Picture pixels(4, 2, Color::fromRGB(0x336699));
    std::vector<std::shared_ptr<FTObject>> items = {std::make_shared<FTStyleRun>(&control, U"link", false, -1),
                                                    std::make_shared<FTTab>(&control, false)};
    // The page size is set on the control's document before the picture item is made.
    control.document.setPageWidth(8.5);
    control.document.setPageHeight(11);
    items.push_back(std::make_shared<FTPicture>(&control, &pixels, false, false));
    for (const auto& item : items) {
        item->ChangeHyperLink(QStringLiteral("https://example.org/a"), false);
        item->ChangeHyperLinkColor(Color::fromRGB(0x010203), Color::fromRGB(0x040506), Color::fromRGB(0x070809),
                                   Color::fromRGB(0x0A0B0C), false, true, false, true);
        item->ChangeShadow(true, Color::fromRGB(0x111111), 1.5, 2.25, 200, 30);
        item->ChangeOpacity(12.5);
        item->changeMark(Color::fromRGB(0xABCDEF));
        XmlDocument doc;
        const XmlElement e = written(*item, doc);
        const XmlAttributeList list = toList(e);
        std::shared_ptr<FTObject> fromElement;
        std::shared_ptr<FTObject> fromList;
        if (e.name() == QStringLiteral("FTStyleRun")) {
            fromElement = std::make_shared<FTStyleRun>(&control, e, true);
            fromList = std::make_shared<FTStyleRun>(&control, list, true);
        } else if (e.name() == QStringLiteral("FTTab")) {
            fromElement = std::make_shared<FTTab>(&control, e, true);
            fromList = std::make_shared<FTTab>(&control, list, true);
        } else {
            ASSERT_EQ(e.name(), QStringLiteral("FTPicture"));
            fromElement = std::make_shared<FTPicture>(&control, e, true);
            fromList = std::make_shared<FTPicture>(&control, list, true);
        }
        for (const auto& read : {fromElement, fromList}) {
            SCOPED_TRACE(e.name().toStdString());
            // Equal shared-key lists show that link, colours, shadow, opacity and mark all survive
            // both reader forms.
            EXPECT_EQ(read->xmlBaseAttributes(), item->xmlBaseAttributes());
            Color n, r, v, d;
            bool un, ur, uv, ud;
            read->getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
            EXPECT_EQ(d, Color::fromRGB(0x0A0B0C));
            EXPECT_EQ(read->useCustomHyperLinkColor(), item->useCustomHyperLinkColor());
            EXPECT_EQ(read->shadowBlur(), 2.25);
            // Reading makes a new object, so its id never matches the one that was written.
            EXPECT_NE(read->getId(), item->getId());
        }
        EXPECT_EQ(fromElement->getLength(), fromList->getLength());
    }
}

TEST(FTItemXML, TagGoesToTheHostDecodedAfterTheColoursAndBeforeTheLink)
{
    TagControl control;
    // "tg" comes first in the list, yet the host sees an empty link when it decodes the tag, so
    // the tag is decoded before "cushl" is read.
    FTStyleRun run(&control, listOf({{"tg", "bm90ZQ=="}, {"cushl", "x"}, {"tc", "1 2 3"}}), true);
    ASSERT_EQ(control.decoded.size(), 1u);
    EXPECT_EQ(control.decoded[0], QStringLiteral("note"));
    EXPECT_EQ(control.linkWhenDecoded, QString());
    EXPECT_EQ(run.HyperLink(), QStringLiteral("x"));

    // With no "tg", the host is not called at all.
    FTTab(&control, listOf({}), true); // no "tg": nothing handed over
    EXPECT_EQ(control.decoded.size(), 1u);
}
