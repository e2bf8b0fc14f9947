// Tests of the typed values and their XML form: writing, reading, decoding and hostile input.
#include "RuntimeException.h"
#include "TransportManager.h"
#include "TransportableArray.h"
#include "TransportableBoolean.h"
#include "TransportableColor.h"
#include "TransportableDictionary.h"
#include "TransportableDouble.h"
#include "TransportableFolderItem.h"
#include "TransportableInteger.h"
#include "TransportableString.h"
#include "XmlDocument.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

TransportableItemPtr decode(const QString& xml)
{
    // Parses the text into an XmlDocument and decodes it. The texts here are either bare elements
    // or a TransportableItem wrapper.
    return TransportManager::DecodeTransportableItem(XmlDocument(xml));
}

// The element text of a value, without the XML declaration and the wrapper.
QString written(const TransportableItemPtr& item)
{
    return item->AsXMLElement().toString();
}

template <typename T>
const T& as(const TransportableItemPtr& item)
{
    // Checks that the item is present and reports T's kType before it is cast to T.
    EXPECT_TRUE(item);
    EXPECT_EQ(item->Type(), T::kType);
    return static_cast<const T&>(*item);
}

} // namespace

TEST(TransportManager, WritesEachKindAsItsElement)
{
    const auto file = std::make_shared<TransportableFolderItem>(QStringLiteral("/tmp/x"));
    // Each value is paired with the exact element text it must write. Strings escape < and &,
    // booleans write 1 or 0, and a folder item with no path writes an empty file element.
    const struct {
        TransportableItemPtr item;
        const char* xml;
    } cases[] = {
        {std::make_shared<TransportableString>(QString()), "<string></string>"},
        {std::make_shared<TransportableString>(QStringLiteral("a<b&c")), "<string>a&lt;b&amp;c</string>"},
        {std::make_shared<TransportableInteger>(-42), "<integer>-42</integer>"},
        {std::make_shared<TransportableInteger>(1234567), "<integer>1234567</integer>"},
        {std::make_shared<TransportableDouble>(0.15), "<double>0.15</double>"},
        {std::make_shared<TransportableDouble>(-2.5), "<double>-2.5</double>"},
        {std::make_shared<TransportableBoolean>(true), "<boolean>1</boolean>"},
        {std::make_shared<TransportableBoolean>(false), "<boolean>0</boolean>"},
        // The alpha byte is never written.
        {std::make_shared<TransportableColor>(Color(255, 128, 0, 77)), "<color>255,128,0</color>"},
        {file, "<file>L3RtcC94</file>"},
        {std::make_shared<TransportableFolderItem>(std::nullopt), "<file/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.item), QString::fromUtf8(c.xml));
}

TEST(TransportManager, SaveWritesTheWorkedExampleOnOneLine)
{
    auto dict = std::make_shared<TransportableDictionary>();
    dict->setValue(QStringLiteral("StyleTextSize"), std::make_shared<TransportableInteger>(12));
    dict->setValue(QStringLiteral("CueColor"), std::make_shared<TransportableColor>(Color(255, 0, 0)));
    // A null value is stored under Gone, yet no item for it appears in the saved text.
    dict->setValue(QStringLiteral("Gone"), nullptr);
    auto list = std::make_shared<TransportableArray>();
    list->Append(std::make_shared<TransportableString>(QStringLiteral("a")));
    list->Append(std::make_shared<TransportableBoolean>(true));
    dict->setValue(QStringLiteral("List"), list);

    // The text holds the XML declaration, then the TransportableItem wrapper, then one item per
    // key that has a value, in insertion order.
    const QString text = TransportManager::Save(dict);

    EXPECT_EQ(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary>"
                                   "<item><key>StyleTextSize</key><integer>12</integer></item>"
                                   "<item><key>CueColor</key><color>255,0,0</color></item>"
                                   "<item><key>List</key><array><string>a</string><boolean>1</boolean></array></item>"
                                   "</dictionary></TransportableItem>"));
    // No whitespace sits between any two tags, so the whole document is on one line.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral(">\\s+<"))));
}

TEST(TransportManager, EmptyStoreWritesAnEmptyDictionaryAndReadsItBack)
{
    const QString text = TransportManager::Save(std::make_shared<TransportableDictionary>());
    // A dictionary with no keys is written as a self-closing element.
    EXPECT_TRUE(text.endsWith(QStringLiteral("<TransportableItem><dictionary/></TransportableItem>")));
    EXPECT_EQ(as<TransportableDictionary>(decode(text)).Count(), 0);
}

TEST(TransportManager, SaveOfNoneRaisesNilObject)
{
    EXPECT_THROW(TransportManager::Save(nullptr), NilObjectException);
}

TEST(TransportManager, ReadsScalarTexts)
{
    using Check = std::function<void(const TransportableItemPtr&)>;
    // An integer keeps its leading number truncated toward zero: 7.9 gives 7, -7.9 gives -7 and
    // 12px gives 12. Text with no number, or no text at all, gives 0, and element names match in
    // any letter case.
    const auto integer = [](int64_t v) -> Check { return [v](auto& i) { EXPECT_EQ(as<TransportableInteger>(i).Value, v); }; };
    // A double with no number gives 0.0; exponent notation such as 2.5e3 gives 2500.
    const auto real = [](double v) -> Check { return [v](auto& i) { EXPECT_EQ(as<TransportableDouble>(i).Value, v); }; };
    // Only the text 1 reads as true; the word true and an empty element both read as false.
    const auto boolean = [](bool v) -> Check { return [v](auto& i) { EXPECT_EQ(as<TransportableBoolean>(i).Value, v); }; };
    // A colour takes its first three parts and ignores a fourth. Each part is truncated and
    // clamped to 0 to 255, so 12.9 gives 12, -5 gives 0 and 999 gives 255, while an empty element
    // gives black.
    const auto color = [](Color v) -> Check { return [v](auto& i) { EXPECT_EQ(as<TransportableColor>(i).Value, v); }; };
    // A string's entities are decoded, so &amp; gives &, and an empty element gives the empty
    // string.
    const auto string = [](const char* v) -> Check {
        return [v](auto& i) { EXPECT_EQ(as<TransportableString>(i).Value, QString::fromUtf8(v)); };
    };
    const struct {
        const char* xml;
        Check check;
    } cases[] = {
        {"<integer>7.9</integer>", integer(7)},
        {"<integer>-7.9</integer>", integer(-7)},
        {"<integer>abc</integer>", integer(0)},
        {"<integer>12px</integer>", integer(12)},
        {"<integer/>", integer(0)},
        {"<INTEGER>5</INTEGER>", integer(5)},
        {"<double>abc</double>", real(0.0)},
        {"<double>2.5e3</double>", real(2500.0)},
        {"<Double>-0.25</Double>", real(-0.25)},
        {"<boolean>1</boolean>", boolean(true)},
        {"<boolean>0</boolean>", boolean(false)},
        {"<boolean>true</boolean>", boolean(false)},
        {"<boolean/>", boolean(false)},
        {"<color>12,34,56,78</color>", color(Color(12, 34, 56))},
        {"<color>12.9,-5,999</color>", color(Color(12, 0, 255))},
        {"<color/>", color(Color(0, 0, 0))},
        {"<string/>", string("")},
        {"<String>x &amp; y</String>", string("x & y")},
        {"<TransportableItem><string>wrapped</string></TransportableItem>", string("wrapped")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        c.check(decode(QString::fromUtf8(c.xml)));
    }
}

TEST(TransportManager, ColourWithFewerThanThreePartsRaisesOutOfBounds)
{
    // Two parts, or one part that cannot be split, is fewer than three, so both raise, whereas an
    // empty colour element decodes as black.
    EXPECT_THROW(decode(QStringLiteral("<color>12,34</color>")), OutOfBoundsException);
    EXPECT_THROW(decode(QStringLiteral("<color>garbage</color>")), OutOfBoundsException);
}

TEST(TransportManager, UnknownNamesDecodeAsNone)
{
    // An unknown element name, inside or outside the wrapper, and a null QDomNode all decode to
    // nullptr instead of raising.
    EXPECT_EQ(decode(QStringLiteral("<unknown>1</unknown>")), nullptr);
    EXPECT_EQ(decode(QStringLiteral("<TransportableItem><widget/></TransportableItem>")), nullptr);
    EXPECT_EQ(TransportManager::DecodeTransportableItem(QDomNode()), nullptr);
}

TEST(TransportManager, MissingKeysAndEmptyWrappersRaiseNilObject)
{
    // An empty wrapper, an item with no key element, an item with an empty key, and a dictionary
    // whose only child is a comment all raise NilObjectException.
    for (const char* xml : {
             "<TransportableItem/>",
             "<dictionary><item><integer>1</integer></item></dictionary>",
             "<dictionary><item><key/><integer>1</integer></item></dictionary>",
             // Every child of a dictionary is an item, also a comment.
             "<dictionary><!-- note --></dictionary>",
         }) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(decode(QString::fromUtf8(xml)), NilObjectException);
    }
}

TEST(TransportManager, DictionaryItemsTakeTheLastKeyAndValueAndIgnoreCase)
{
    // In the first item the later KEY wins over key and the second integer over the first. The
    // fourth item's SIZE then matches Size regardless of case and replaces its value with 3, while
    // the first spelling is kept.
    const auto item = decode(QStringLiteral(
        "<dictionary>"
        "<item><key>first</key><KEY>Size</KEY><integer>1</integer><integer>2</integer></item>"
        "<item><key>NoValue</key></item>"
        "<item><key>Odd</key><widget/></item>"
        "<item><key>SIZE</key><integer>3</integer></item>"
        "</dictionary>"));
    const auto& dict = as<TransportableDictionary>(item);
    ASSERT_EQ(dict.Count(), 3);
    EXPECT_EQ(dict.Key(0), QStringLiteral("Size"));
    EXPECT_EQ(as<TransportableInteger>(dict.Value(QStringLiteral("size"))).Value, 3);
    // NoValue is kept as a key that holds none, and Odd's unknown widget child also decodes as
    // none.
    EXPECT_TRUE(dict.HasKey(QStringLiteral("novalue")));
    EXPECT_EQ(dict.Value(QStringLiteral("NoValue")), nullptr);
    EXPECT_EQ(dict.Value(QStringLiteral("Odd")), nullptr);
    EXPECT_EQ(dict.Value(QStringLiteral("absent")), nullptr);
    EXPECT_FALSE(dict.HasKey(QStringLiteral("first")));
    // Valid key indexes run from 0 to Count minus 1, so 3 and -1 both raise.
    EXPECT_THROW(dict.Key(3), OutOfBoundsException);
    EXPECT_THROW(dict.Key(-1), OutOfBoundsException);

    // Keys without a value are not written, so they are gone after a save.
    const auto again = decode(TransportManager::Save(item));
    // Only Size comes back, since NoValue and Odd both held none.
    EXPECT_EQ(as<TransportableDictionary>(again).Count(), 1);
}

TEST(TransportManager, ArraysKeepOrderNestAndHoldNoneForUnknownChildren)
{
    // Four children in order: a string, an unknown element kept as none, a nested array and a
    // nested dictionary.
    const auto item = decode(QStringLiteral(
        "<array><string>b</string><widget/><array><integer>1</integer></array>"
        "<dictionary><item><key>k</key><string>v</string></item></dictionary></array>"));
    const auto& list = as<TransportableArray>(item);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(as<TransportableString>(list.Item(0)).Value, QStringLiteral("b"));
    EXPECT_EQ(list.Item(1), nullptr);
    EXPECT_EQ(as<TransportableInteger>(as<TransportableArray>(list.Item(2)).Item(0)).Value, 1);
    // Looking up K finds the key written as k, because lookups ignore letter case.
    EXPECT_EQ(as<TransportableString>(as<TransportableDictionary>(list.Item(3)).Value(QStringLiteral("K"))).Value,
              QStringLiteral("v"));

    // A none element is left out when written instead of making the whole text fail.
    EXPECT_EQ(as<TransportableArray>(decode(TransportManager::Save(item))).Count(), 3);
}

TEST(TransportManager, ArrayIndexesAndHasString)
{
    TransportableArray list;
    // An empty array holds no strings at all.
    EXPECT_FALSE(list.HasString(QStringLiteral("x")));
    list.Append(std::make_shared<TransportableInteger>(1));
    list.Append(nullptr);
    list.Append(std::make_shared<TransportableString>(QStringLiteral("Hello")));
    EXPECT_TRUE(list.HasString(QStringLiteral("hELLO")));
    // HasString looks only at string items and ignores letter case, so the integer 1 does not
    // match the text 1.
    EXPECT_FALSE(list.HasString(QStringLiteral("1")));

    // Removing index 0 moves the null entry down to index 0.
    list.Remove(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), nullptr);
    list.setItem(0, std::make_shared<TransportableString>(QStringLiteral("x")));
    EXPECT_TRUE(list.HasString(QStringLiteral("X")));
    // With two items left, -1 and 2 are both out of range for reading, replacing and removing.
    for (int64_t bad : {int64_t(-1), int64_t(2)}) {
        EXPECT_THROW(list.Item(bad), OutOfBoundsException);
        EXPECT_THROW(list.setItem(bad, nullptr), OutOfBoundsException);
        EXPECT_THROW(list.Remove(bad), OutOfBoundsException);
    }
}

TEST(TransportManager, ContainersShareTheirValues)
{
    auto shared = std::make_shared<TransportableInteger>(1);
    TransportableDictionary dict;
    // Setting Size and then size touches one entry: the second call replaces the value and keeps
    // the first spelling of the key.
    dict.setValue(QStringLiteral("Size"), shared);
    dict.setValue(QStringLiteral("size"), shared);
    // The dictionary holds this same object, so a change made afterwards is seen through the
    // lookup.
    shared->Value = 9;
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(dict.Key(0), QStringLiteral("Size"));
    EXPECT_EQ(as<TransportableInteger>(dict.Value(QStringLiteral("SIZE"))).Value, 9);
}

TEST(TransportManager, TextValuesRoundTripUnchanged)
{
    // Empty, blank, padded, tab and newline, markup characters, non-Latin and astral text, and the
    // CDATA end marker must all survive a save and decode unchanged.
    const QString texts[] = {
        QString(),
        QStringLiteral("  "), // the parser drops blank-only text unless it travels as CDATA
        QStringLiteral(" padded "),
        QStringLiteral("line\nbreak\tand tab"),
        QStringLiteral("<&>\"'"),
        QStringLiteral("Grüße 漢字 \U0001F600"),
        QStringLiteral("]]>"),
    };
    auto dict = std::make_shared<TransportableDictionary>();
    for (int i = 0; i < int(std::size(texts)); ++i)
        dict->setValue(QString::number(i), std::make_shared<TransportableString>(texts[i]));
    // A key with spaces and markup characters must be readable again through a lookup in a
    // different letter case.
    dict->setValue(QStringLiteral("k e y <&>"), std::make_shared<TransportableString>(QStringLiteral("v")));

    const auto back = decode(TransportManager::Save(dict));

    const auto& d = as<TransportableDictionary>(back);
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(as<TransportableString>(d.Value(QString::number(i))).Value, texts[i]) << i;
    EXPECT_TRUE(d.HasKey(QStringLiteral("K E Y <&>")));
}

TEST(TransportManager, CharactersXmlCannotCarryAreDroppedSoTheFileStaysReadable)
{
    auto dict = std::make_shared<TransportableDictionary>();
    // U+0001 is not allowed in XML and 0xD800 is a lone surrogate. The expected text shows that
    // the first is dropped and the second becomes U+FFFD.
    const QString bad = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0xD800) + QStringLiteral("c");
    dict->setValue(QStringLiteral("k"), std::make_shared<TransportableString>(bad));
    const QString text = TransportManager::Save(dict);
    const auto back = decode(text); // without the fix the parse raises XmlException
    EXPECT_EQ(as<TransportableString>(as<TransportableDictionary>(back).Value(QStringLiteral("k"))).Value,
              QStringLiteral("ab\uFFFDc"));
}

TEST(TransportManager, NumbersAndFilesRoundTrip)
{
    auto dict = std::make_shared<TransportableDictionary>();
    // Values near both ends of the double range, and one that needs many digits, must come back
    // exactly, since EXPECT_EQ compares them without tolerance.
    const double doubles[] = {0.1, -1e-300, 1.7976931348623157e308, 123456.789};
    for (int i = 0; i < int(std::size(doubles)); ++i)
        dict->setValue(QStringLiteral("d%1").arg(i), std::make_shared<TransportableDouble>(doubles[i]));
    // -(2^53), that is -9007199254740992, must come back unchanged.
    dict->setValue(QStringLiteral("imin"), std::make_shared<TransportableInteger>(-(int64_t(1) << 53)));
    // The 120 repeated characters make the path long enough that its encoded form spans more than
    // one line.
    const QString longPath = QStringLiteral("/home/someone/") + QString(120, QLatin1Char('x')) + QStringLiteral("/ä.png");
    dict->setValue(QStringLiteral("file"), std::make_shared<TransportableFolderItem>(longPath));

    const QString text = TransportManager::Save(dict);
    const auto back = decode(text);
    const auto& d = as<TransportableDictionary>(back);

    for (int i = 0; i < int(std::size(doubles)); ++i)
        EXPECT_EQ(as<TransportableDouble>(d.Value(QStringLiteral("d%1").arg(i))).Value, doubles[i]);
    EXPECT_EQ(as<TransportableInteger>(d.Value(QStringLiteral("imin"))).Value, -(int64_t(1) << 53));
    EXPECT_EQ(as<TransportableFolderItem>(d.Value(QStringLiteral("file"))).Value, longPath);
    EXPECT_TRUE(text.contains(QLatin1Char('\n'))) << "long Base64 is broken into 76-character lines";
}

TEST(TransportManager, FileTextThatIsNoAbsolutePathResolvesToNone)
{
    // Each of these file texts decodes to a folder item that holds no path.
    for (const char* xml : {"<file>not base64!</file>", "<file>cmVsYXRpdmUvcGF0aA==</file>", "<file/>"}) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(as<TransportableFolderItem>(decode(QString::fromUtf8(xml))).Value, std::nullopt);
    }
}

TEST(TransportManager, DeepNestingFailsCleanly)
{
    QString xml;
    // 500 nested array elements make the decode raise XmlException.
    for (int i = 0; i < 500; ++i)
        xml += QStringLiteral("<array>");
    for (int i = 0; i < 500; ++i)
        xml += QStringLiteral("</array>");
    EXPECT_THROW(decode(xml), XmlException);

    QString shallow = QStringLiteral("<array><array><array><integer>1</integer></array></array></array>");
    // Three levels of nesting decode normally, and the outer array holds one child.
    EXPECT_EQ(as<TransportableArray>(decode(shallow)).Count(), 1);
}
