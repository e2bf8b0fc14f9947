// Tests of the model's shared helpers: identifiers, lengths, XML text forms, words, text clean-up, files.

#include "FTUtilities.h"

#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "FTStyleRun.h"
#include "RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace FTUtilities;

TEST(FTUtilities, NewIdentifiersWrapAfterTheLargest32BitNumber)
{
    // nextID is shared by every identifier in the process. It is saved here and put back at the
    // end so other tests keep their numbering. After 2147483647 the next identifier is 1, so 0 is
    // skipped.
    const int64_t saved = nextID.load();
    nextID = 2147483646;
    EXPECT_EQ(getNewID(), 2147483647);
    EXPECT_EQ(getNewID(), 1);
    EXPECT_EQ(getNewID(), 2);
    nextID = saved;
}

TEST(FTUtilities, ScaledLength)
{
    // The length is inches × scale × pixels per inch: 1.5 × 2 × 72 = 216.
    EXPECT_DOUBLE_EQ(getScaledLength(1.5, 2, 72), 216);
    EXPECT_DOUBLE_EQ(getScaledLength(8.5, 1, 72), 612);
}

TEST(FTUtilities, BooleanText)
{
    EXPECT_EQ(booleanToString(true), "true");
    EXPECT_EQ(booleanToString(false), "false");
    // Only the exact word "true", in any case, reads as true. "yes", "1", empty text and a leading
    // space all read as false.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"yes", false}, {"1", false}, {"", false}, {" true", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(stringToBoolean(QString::fromLatin1(text)), expected) << text;
}

TEST(FTUtilities, ColourText)
{
    EXPECT_EQ(colorToString(Color::fromRGB(0xFF8000)), "255 128 0");
    // The alpha channel is not written, so a colour with alpha 90 gives the same text.
    EXPECT_EQ(colorToString(Color::fromRGB(0xFF8000).withAlpha(90)), "255 128 0");

    const Color fallback(1, 2, 3, 77);
    // The text is split on spaces. A missing part becomes 0, so "10 20" gives 10, 20, 0. A
    // fraction is truncated, so 1.9 gives 1. A part that is not a number becomes 0. Empty text, or
    // text with a leading space, returns the fallback unchanged, alpha 77 included.
    const std::pair<const char*, Color> cases[] = {
        {"255 128 0", Color::fromRGB(0xFF8000)},
        {"10 20", Color::fromRGB(0x0A1400)},
        {"1.9 2.9 3.9", Color::fromRGB(0x010203)},
        {"12", Color::fromRGB(0x0C0000)},
        {"x 5 y", Color::fromRGB(0x000500)},
        {"", fallback},
        {" 1 2 3", fallback},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(stringToColor(QString::fromLatin1(text), fallback), expected) << text;
}

TEST(FTUtilities, WordDividersAreExactlyTheAsciiPunctuationAndControls)
{
    for (char32_t c = 0; c < 200; ++c) {
        // Dividers are code points 0 to 47 except the apostrophe (39), 58 to 64, 91 to 96, and 123
        // to 127. Nothing above 127 divides words.
        const bool expected = (c <= 47 && c != 39) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96)
                              || (c >= 123 && c <= 127);
        EXPECT_EQ(isWordDivider(std::u32string(1, c)), expected) << int(c);
    }
    EXPECT_FALSE(isWordDivider(U""));
    EXPECT_FALSE(isWordDivider(U"é"));
    EXPECT_FALSE(isWordDivider(U"\U0001F600"));
    EXPECT_TRUE(isWordDivider(U"-x")); // only the first character counts
}

TEST(FTUtilities, EndOfWord)
{
    const std::u32string text = U"hello world";
    struct Case {
        int64_t start;
        bool forward;
        int64_t expected;
    };
    // The text has "hello" at 0–4, a space at 5 and "world" at 6–10. Going back gives one past the
    // word's first index: 7 for "world" and 1 for "hello". Going forward from 1 or 0 gives 5, and
    // from 8 gives 11. Starts past the end behave as at the end: 20 forward gives 11 and 20
    // backward gives 7.
    const Case cases[] = {
        {1, true, 5}, {11, false, 7}, {6, true, 5}, {8, true, 11}, {20, true, 11}, {0, false, 1},
        {6, false, 7}, {3, false, 1}, {0, true, 5}, {20, false, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findEndOfWord(text, c.start, c.forward), c.expected) << c.start << " " << c.forward;
    // On empty text, going forward gives 0, while going back returns the start, 1, unchanged.
    EXPECT_EQ(findEndOfWord(U"", 1, true), 0);
    EXPECT_EQ(findEndOfWord(U"", 1, false), 1);
}

TEST(FTUtilities, FlipScriptLevel)
{
    struct Case {
        int64_t level;
        bool subscript;
        int64_t expected;
    };
    // Asking for the direction already in force turns it off. For example, 1 with superscript
    // gives 0, and so does 3, which counts as superscript. Asking for the other direction, or
    // asking from 0, gives ±1.
    const Case cases[] = {
        {1, true, -1}, {-1, true, 0}, {-1, false, 1}, {0, false, 1}, {0, true, -1}, {1, false, 0}, {3, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flipScriptLevel(c.level, c.subscript), c.expected) << c.level << " " << c.subscript;
}

TEST(FTUtilities, PrepareTextEndsLinesWithCrAndDropsControlCharacters)
{
    // CR LF becomes one CR, and a lone LF or CR becomes CR. A tab stays. Every other character
    // below 0x20 is removed, NUL included, while 0x7F and characters outside ASCII stay.
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"a\r\nb\nc\rd", U"a\rb\rc\rd"},
        {U"a\tb", U"a\tb"},
        // Every run goes: without the fix the second control character stayed in the text.
        {U"a\x01" U"b\x02" U"c", U"abc"},
        {U"\x01\x02\x1Fxy\x0B", U"xy"},
        {std::u32string(U"a\0b\x0C" U"c\x7F", 6), U"abc\x7F"},
        {U"\n\n", U"\r\r"},
        {U"é\U0001F600\x07", U"é\U0001F600"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(prepareText(in), out);
}

TEST(FTUtilities, Suffix)
{
    // The suffix is the text after the last dot. A name with no dot, or ending in a dot, has none.
    // A leading dot counts, so ".hidden" gives "hidden".
    const std::pair<const char*, const char*> cases[] = {
        {"a.b.txt", "txt"}, {"archive.tar.gz", "gz"}, {"README", ""}, {"name.", ""}, {".hidden", "hidden"},
    };
    for (const auto& [name, suffix] : cases)
        EXPECT_EQ(getSuffix(QString::fromLatin1(name)), QString::fromLatin1(suffix)) << name;
}

TEST(FTUtilities, PictureAndTextFilesMatchWholeExtensions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each file is created empty and closed when the QFile goes out of scope. The name must exist
    // on disk, as the missing.png checks show.
    auto make = [&](const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    };
    struct Case {
        const char* name;
        bool picture;
        bool text;
    };
    // A fragment of a listed extension ("pe", "tif", "ht") and a name with no extension used to pass
    // the substring search; they must not.
    const Case cases[] = {
        {"photo.JPG", true, false}, {"a.png", true, false},  {"a.Jpeg", true, false}, {"a.gif", true, false},
        {"a.tiff", true, false},    {"a.tif", false, false}, {"a.pe", false, false},  {"noext", false, false},
        {"name.", false, false},    {"notes.txt", false, true}, {"page.HTM", false, true}, {"a.rtf", false, true},
        {"a.ht", false, false},     {"a.text", false, true},
    };
    for (const Case& c : cases) {
        const QString path = make(c.name);
        EXPECT_EQ(isPictureFile(path), c.picture) << c.name;
        EXPECT_EQ(isTextfile(path), c.text) << c.name;
    }
    EXPECT_FALSE(isPictureFile(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(isPictureFile(QString()));
    EXPECT_EQ(ExtractExtension(dir.filePath(QStringLiteral("missing.png"))), QString());
}

TEST(FTUtilities, ReadTextFile)
{
    QString text = QStringLiteral("unchanged");
    // An empty path returns false and leaves the target text as it was.
    EXPECT_FALSE(readTextFile(QString(), text));
    EXPECT_EQ(text, "unchanged");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("héllo\nwörld").toUtf8());
    }
    EXPECT_TRUE(readTextFile(path, text));
    // The file's bytes are read as UTF-8, so the accented letters come back unchanged.
    EXPECT_EQ(text, QStringLiteral("héllo\nwörld"));

    QString kept = QStringLiteral("kept");
    // A path that does not exist throws IOException, and the target keeps its old value.
    EXPECT_THROW(readTextFile(dir.filePath(QStringLiteral("missing.txt")), kept), IOException);
    EXPECT_EQ(kept, "kept");
}

TEST(FTUtilities, DoubleClickTimeIsInTicks)
{
    const int ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A tick is a sixtieth of a second, with integer division: 400 ms would give 24 ticks.
    EXPECT_EQ(getDoubleClickTime(), int64_t(ms * 60 / 1000));
}

// --- font metrics ---

namespace {

// Fixed metrics whose bold text is twice as tall, so a measurement shows which bold setting it used.
class BoldTallMetrics : public FixedTextMetrics {
protected:
    double measureHeight(const Font& font) const override
    {
        // A bold font reports twice the plain height, so a height shows which bold setting was in
        // force.
        return FixedTextMetrics::measureHeight(font) * (font.bold ? 2 : 1);
    }
};

} // namespace

TEST(FTUtilities, FontMetricsRoundAndCutAsMeasured)
{
    // The 0.55 is the width of a character per point of size, as the worked widths below use it.
    TextMetrics::Scope scope(std::make_shared<FixedTextMetrics>(0.55));
    EXPECT_EQ(getStringAscent(QStringLiteral("Arial"), 12, 1.0), 9);  // 9.6
    EXPECT_EQ(getStringAscent(QStringLiteral("Arial"), 12, 1.5), 14); // at round(18) points: 14.4
    EXPECT_EQ(getStringHeight(QStringLiteral("Arial"), 12, 1.5), 18);
    // The name-based height is rounded to a whole number, while the run-based height below keeps
    // 14.3.
    EXPECT_EQ(getStringHeight(QStringLiteral("Arial"), 11, 1.3), 14); // 14.3

    FakeControl control;
    FTStyleRun run(&control, U"abc", false, -1);
    run.setFontSize(11);
    run.setCharacterSpacing(2);
    EXPECT_EQ(getStringAscent(&run, 2.0), 17);       // 8.8 × 2, cut
    EXPECT_DOUBLE_EQ(getStringHeight(&run, 1.3), 14.3);
    // round(11 × 1.5) = 17 points: 3 × (17 × 0.55 + 2) = 34.05, rounded down; the spacing is not scaled
    EXPECT_EQ(getStringWidth(&run, 1, 3, 1.5), 34);
    EXPECT_EQ(getStringWidth(&run, 2, 2, 1.0), 8);   // 11 × 0.55 + 2 = 8.05
}

TEST(FTUtilities, HeightKeepsTheBoldOfTheMeasurementBefore)
{
    // Each call leaves its bold setting in place for the next one. A plain name-based height is 10
    // after a plain measurement, but 20 right after a bold run was measured.
    TextMetrics::Scope scope(std::make_shared<BoldTallMetrics>());
    FakeControl control;
    FTStyleRun bold(&control, U"x", false, -1);
    bold.setFontSize(10);
    bold.setBold(true);

    getStringAscent(QStringLiteral("Arial"), 10, 1.0); // sets plain
    EXPECT_EQ(getStringHeight(QStringLiteral("Arial"), 10, 1.0), 10);
    getStringHeight(&bold, 1.0); // leaves bold on
    EXPECT_EQ(getStringHeight(QStringLiteral("Arial"), 10, 1.0), 20);
}

TEST(FTUtilities, IndexSetKeepsEachIndexOnceInOrder)
{
    struct Step {
        char op; // '+' insert, '-' erase, 'c' clear
        int64_t index;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int64_t> keys;
    };
    // The keys come back in ascending order with no repeats. The "across words" case tests 63/64
    // and 127/128, either side of each 64 boundary. Erasing an absent index, or any negative
    // index, changes nothing, and a cleared set can be filled again.
    const Case cases[] = {
        {"empty", {}, {}},
        {"out of order, twice", {{'+', 5}, {'+', 1}, {'+', 5}, {'+', 0}}, {0, 1, 5}},
        {"across words", {{'+', 64}, {'+', 63}, {'+', 200}, {'+', 127}, {'+', 128}}, {63, 64, 127, 128, 200}},
        {"erase present and absent", {{'+', 3}, {'+', 70}, {'-', 70}, {'-', 4}, {'-', 1000}}, {3}},
        {"negatives name nothing", {{'+', -1}, {'+', 2}, {'-', -1}}, {2}},
        {"cleared, then used again", {{'+', 9}, {'+', 90}, {'c', 0}, {'+', 7}}, {7}},
    };
    for (const Case& c : cases) {
        IndexSet set;
        for (const Step& s : c.steps) {
            if (s.op == '+')
                set.insert(s.index);
            else if (s.op == '-')
                set.erase(s.index);
            else
                set.clear();
        }
        EXPECT_EQ(set.keys(), c.keys) << c.what;
        EXPECT_EQ(set.size(), c.keys.size()) << c.what;
        EXPECT_EQ(set.empty(), c.keys.empty()) << c.what;
        for (const int64_t k : c.keys)
            EXPECT_TRUE(set.contains(k)) << c.what << ' ' << k;
        EXPECT_FALSE(set.contains(-1)) << c.what;
        EXPECT_FALSE(set.contains(100000)) << c.what;
    }
}

TEST(FTUtilities, AttributeTableSharesOneRecordPerValueAndKeepsSignedZerosApart)
{
    // share returns the single record held for an equal value, so asking twice gives the same
    // pointer.
    ParagraphAttributesTable table;
    ParagraphAttributes a;
    a.alignment = FTParagraph::Alignment_Type::Center;
    a.lineSpacing = 1.5;
    a.beforeSpace = 0.0;
    const auto first = table.share(a);
    EXPECT_EQ(table.share(a), first);
    ParagraphAttributes minusZero = a;
    minusZero.beforeSpace = -0.0;
    const auto other = table.share(minusZero);
    // The comparison tells 0 from −0 by sign, so −0 gets a record of its own.
    EXPECT_NE(other, first) << "0 and -0 are written differently and must not share a record";
    EXPECT_TRUE(std::signbit(other->beforeSpace));
    // Each change alters one field, and a difference in the background's alpha alone counts. Each
    // must fail sameAs and get a record other than the first.
    for (auto change : std::vector<std::function<void(ParagraphAttributes&)>>{
             [](ParagraphAttributes& x) { x.alignment = FTParagraph::Alignment_Type::Right; },
             [](ParagraphAttributes& x) { x.lineSpacing = 2; },
             [](ParagraphAttributes& x) { x.paragraphStyle = 4; },
             [](ParagraphAttributes& x) { x.afterSpace = 0.1; },
             [](ParagraphAttributes& x) { x.firstIndent = -0.5; },
             [](ParagraphAttributes& x) { x.leftMargin = 1; },
             [](ParagraphAttributes& x) { x.rightMargin = 1; },
             [](ParagraphAttributes& x) { x.backgroundColor = Color(1, 2, 3); },
             [](ParagraphAttributes& x) { x.backgroundColor = Color(0, 0, 0, 9); },
             [](ParagraphAttributes& x) { x.pageBreak = true; },
         }) {
        ParagraphAttributes changed = a;
        change(changed);
        EXPECT_FALSE(changed.sameAs(a));
        EXPECT_NE(table.share(changed), first);
    }
    // Records nobody holds are let go once the table grows: a thousand values in turn leave a small table.
    for (int i = 0; i < 1000; ++i) {
        ParagraphAttributes x = a;
        x.leftMargin = i;
        // The returned record is dropped at once, so nothing holds it and the table may let it go
        // as it grows.
        table.share(x);
    }
    EXPECT_LE(table.size(), 130u);
    // The first record is still held by the local variable, so sharing the same value again
    // returns it.
    EXPECT_EQ(table.share(a), first) << "a record still held stays in the table";
}
