// Tests of text runs: editing, typing, tabs, case, clone, look, named styles, measuring, painting and RTF.

#include "FTStyleRun.h"

#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "QtTextMetrics.h"
#include "FTCharacterStyle.h"
#include "FTParagraphStyle.h"
#include "FTTab.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "PaintProbe.h"
#include "Picture.h"
#include "RTFContext.h"
#include "RTFStyleAttributes.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "XmlAttributeList.h"

#include <gtest/gtest.h>
#include <random>

namespace {

const Color kRed = Color::fromRGB(0xFF0000);
const Color kGreen = Color::fromRGB(0x00FF00);

// Builds a run whose count comes from the text and places it at start. insertText offsets count
// from start − 1, the place before the first character. getStartPosition and deleteText name the
// first character as start.
std::shared_ptr<FTStyleRun> makeRun(FakeControl& control, const std::u32string& text, int64_t start = 1)
{
    auto run = std::make_shared<FTStyleRun>(&control, text, true, -1);
    run->setPosition(start);
    return run;
}

} // namespace

TEST(FTStyleRun, LengthIsTheCountGivenOrTheCharacters)
{
    FakeControl control;
    // A count of −1 takes the number of characters. A count that is given is kept even when the
    // text is shorter, as 5 for "abc" shows.
    EXPECT_EQ(FTStyleRun(&control, U"abc", false, -1).getLength(), 3);
    EXPECT_EQ(FTStyleRun(&control, U"abc", false, 5).getLength(), 5);
    // Length counts code points, so "é" and one character outside the basic plane make 2.
    EXPECT_EQ(FTStyleRun(&control, U"é\U0001F600", false, -1).getLength(), 2);
    // A run built without text has length 0.
    EXPECT_EQ(FTStyleRun(&control, false).getLength(), 0);
}

TEST(FTStyleRun, TextQueries)
{
    FakeControl control;
    const auto run = makeRun(control, U"Hello");
    // getText(first, last) counts from 1 and includes both ends, so 2 to 4 of "Hello" is "ell". A
    // last past the end stops at the end, and a first past the end gives an empty string.
    EXPECT_EQ(run->getText(2, 4), U"ell");
    EXPECT_EQ(run->getText(4, 99), U"lo");
    EXPECT_EQ(run->getText(6, 9), U"");
    // getCharacter answers one character, or an empty string for 0 or for a position past the end.
    EXPECT_EQ(run->getCharacter(5), U"o");
    EXPECT_EQ(run->getCharacter(6), U"");
    EXPECT_EQ(run->getCharacter(0), U"");
    EXPECT_EQ(run->getText(true), U"Hello");

    // A trusted count longer than the text never reads past it
    FTStyleRun longer(&control, U"abc", false, 5);
    EXPECT_EQ(longer.getText(1, 5), U"abc");
}

TEST(FTStyleRun, TypingInsertsAtParagraphOffsets)
{
    struct Case {
        std::u32string text;
        std::vector<std::pair<int64_t, std::u32string>> inserts; // (paragraph offset, text)
        std::u32string expected;
    };
    const char32_t wide = U'\U0001F600';
    const std::u32string w(1, wide);
    const Case cases[] = {
        {U"Hello", {{10, U"X"}}, U"XHello"},
        {U"Hello", {{12, U"X"}}, U"HeXllo"},
        {U"Hello", {{15, U"X"}}, U"HelloX"},
        {U"Hello", {{12, U"a"}, {13, U"b"}}, U"Heabllo"},
        {U"Hello", {{12, U"a"}, {13, U"b"}, {14, U"c"}}, U"Heabcllo"},
        {U"Hello", {{12, U"a"}, {11, U"b"}}, U"Hbeallo"},
        {U"H" + w + U"llo", {{12, U"a"}, {13, w}}, U"H" + w + U"a" + w + U"llo"},
        {U"Hello", {{12, w + w}, {14, U"z"}}, U"He" + w + w + U"zllo"},
    };
    for (const Case& c : cases) {
        FakeControl control;
        // Start 11 puts the place before the first character at offset 10, so offset 12 inserts
        // after two characters: "He" + "X" + "llo". Inserts at 12 and then 13 continue where the
        // last one ended. Inserts at 12 and then 11 go back one place, giving "Hbeallo". A wide
        // character is one place, so after "H" + w the next place is 13.
        const auto run = makeRun(control, c.text, 11);
        // The saved state is set before typing, and the check below expects insertText to leave it
        // set.
        run->setSaveState(true);
        for (const auto& [offset, inserted] : c.inserts)
            run->insertText(offset, inserted);
        EXPECT_EQ(run->getText(true), c.expected);
        EXPECT_EQ(run->getLength(), int64_t(c.expected.size()));
        EXPECT_TRUE(run->isSaved()); // typing keeps the saved state
    }
}

TEST(FTStyleRun, TypingAfterTheRunMovedNeverUsesAStaleTail)
{
    // Given typing at one place, when an earlier item grows and the run moves one place on,
    // then typing at the old cached offset inserts into the current text (the stale tail dropped the 'a').
    FakeControl control;
    const auto run = makeRun(control, U"Hello", 11);
    run->insertText(12, U"a"); // "Heallo", tail cached for offset 13
    run->setPosition(12);
    // After the move the run begins after offset 12 rather than 11. Offset 13 is therefore after
    // two characters of "Heallo": "He" + "b" + "allo".
    run->insertText(13, U"b");
    EXPECT_EQ(run->getText(true), U"Heballo");
}

TEST(FTStyleRun, TypingTailAndSavedLookLiveSideBySide)
{
    // The typing tail and the look saved under a named style are kept in one place: letting go of one of
    // them (typing elsewhere, moving the run, removing the style) must leave the other as it was.
    FakeControl control;
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("S"));
    style->setBold(true);
    control.document.addCharacterStyle(style);
    const auto run = makeRun(control, U"Hello", 11);
    run->insertText(12, U"a"); // "Heallo", tail kept for offset 13
    // Applying the named style saves the run's look as it was, with bold off, and then applies the
    // style's bold.
    run->changeCharacterStyle(style->getId());
    ASSERT_TRUE(run->defaultCharacterStyle());
    EXPECT_FALSE(run->defaultCharacterStyle()->getBold());
    run->insertText(13, U"b"); // the kept tail still serves
    EXPECT_EQ(run->getText(true), U"Heabllo");
    run->setPosition(12); // the tail goes, the saved look stays
    ASSERT_TRUE(run->defaultCharacterStyle());
    // With the run now starting at 12, offset 14 is after three characters: "Hea" + "c" + "bllo".
    run->insertText(14, U"c");
    EXPECT_EQ(run->getText(true), U"Heacbllo");
    run->changeCharacterStyle(0); // the saved look goes, the tail made by the last typing stays
    EXPECT_EQ(run->defaultCharacterStyle(), nullptr);
    EXPECT_FALSE(run->bold());
    // Offset 15 from start 12 is after four characters, so "d" follows "Heac", nine characters in
    // all.
    run->insertText(15, U"d");
    EXPECT_EQ(run->getText(true), U"Heacdbllo");
    EXPECT_EQ(run->getLength(), 9);
}

TEST(FTStyleRun, RareValuesKeepEachOtherInAnyOrder)
{
    // The tag, the last paint, the selection box, the trim side, the typing tail and the saved look are kept
    // apart from the run until one is set, and let go of when all are back to their initial values; the tag
    // comes first when the host sets it while the run is read. Each value must answer what was set whatever
    // else comes and goes.
    struct TaggingControl : FakeControl {
        // Turns a nonempty decoded tag text into the object's tag. An empty text leaves no tag, so
        // the loop covers runs read both with and without a tag.
        void callXmlDecodeTag(const QString& text, FTBase* object) override
        {
            if (!text.isEmpty())
                object->setTag(text);
        }
    };
    TaggingControl control;
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("S"));
    style->setBold(true);
    control.document.addCharacterStyle(style);
    for (const char* tag : {"host", ""}) {
        SCOPED_TRACE(tag);
        XmlAttributeList attributes;
        // The run is read from attributes: "t" gives its text, and "tg" goes to the host's tag
        // decoding above.
        attributes.append(QStringLiteral("t"), QStringLiteral("Hello"));
        attributes.append(QStringLiteral("tg"), QString::fromLatin1(tag));
        const auto run = std::make_shared<FTStyleRun>(&control, attributes, true);
        run->setPosition(11);
        const auto tagText = [&] {
            // Reports the tag as its QString, or "none" when no tag is held.
            return run->tag().has_value() ? std::any_cast<QString>(run->tag()) : QStringLiteral("none");
        };
        const QString read = *tag ? QString::fromLatin1(tag) : QStringLiteral("none");
        // `box` is the selection box's x; y, width and height follow it by one each (all 0 when it is 0).
        const auto expectRecords = [&](int64_t page, int64_t x, int64_t y, int64_t box, int64_t trim) {
            // With box 5 the expected box is 5, 6, 7, 8, matching saveSelectDimensions(5, 6, 7, 8)
            // below. With box 0 all four are 0.
            const int64_t step = box == 0 ? 0 : 1;
            int64_t p = 0, px = 0, py = 0, bx = 0, by = 0, bw = 0, bh = 0;
            run->getLastDrawnCoordinates(p, px, py);
            run->getSelectionDimensions(bx, by, bw, bh);
            EXPECT_EQ(std::vector<int64_t>({p, px, py, bx, by, bw, bh, run->getTrimSide()}),
                      std::vector<int64_t>({page, x, y, box, box + step, box + 2 * step, box + 3 * step, trim}));
        };
        // Before anything is set, the last paint is page 0, x −11, y 0, and the box and the trim
        // side are 0.
        expectRecords(0, -11, 0, 0, 0);

        run->insertText(12, U"a"); // "Heallo", tail kept for offset 13
        run->setLastDrawnCoordinates(2, 30, 40);
        run->saveSelectDimensions(5, 6, 7, 8);
        run->setTrimSide(3);
        run->changeCharacterStyle(style->getId());
        run->insertText(13, U"b"); // the kept tail still serves
        EXPECT_EQ(run->getText(true), U"Heabllo");
        EXPECT_EQ(tagText(), read);
        expectRecords(2, 30, 40, 5, 3);
        ASSERT_TRUE(run->defaultCharacterStyle());

        // A clone carries the tag, the selection box and the trim side, but not the last paint
        const auto copy = std::static_pointer_cast<FTStyleRun>(run->clone());
        // *tag != 0 holds only for the nonempty "host" tag, the one case where the host set a tag.
        EXPECT_EQ(copy->tag().has_value(), *tag != 0);
        int64_t bx = 0, by = 0, bw = 0, bh = 0, p = 0, px = 0, py = 0;
        copy->getSelectionDimensions(bx, by, bw, bh);
        copy->getLastDrawnCoordinates(p, px, py);
        // x −11 is the copy's initial last paint, not the 30 set on the source.
        EXPECT_EQ(std::vector<int64_t>({bx, bh, copy->getTrimSide(), px}), std::vector<int64_t>({5, 8, 3, -11}));

        // Each value back to its initial one leaves the others as they were
        run->setLastDrawnCoordinates(0, -11, 0);
        expectRecords(0, -11, 0, 5, 3);
        run->setPosition(12); // the tail goes
        run->saveSelectDimensions(0, 0, 0, 0);
        run->setTrimSide(0);
        expectRecords(0, -11, 0, 0, 0);
        EXPECT_EQ(tagText(), read);
        ASSERT_TRUE(run->defaultCharacterStyle());
        run->changeCharacterStyle(0);
        EXPECT_EQ(run->defaultCharacterStyle(), nullptr);
        EXPECT_FALSE(run->bold());
        // An empty std::any clears the tag. A new tag set afterwards must still live beside
        // typing.
        run->setTag(std::any());
        EXPECT_EQ(tagText(), QStringLiteral("none"));
        run->setTag(QStringLiteral("again"));
        // Start is 12 here, so offset 14 puts "c" after "Hea".
        run->insertText(14, U"c");
        EXPECT_EQ(run->getText(true), U"Heacbllo");
        EXPECT_EQ(tagText(), QStringLiteral("again"));
        expectRecords(0, -11, 0, 0, 0);
    }
}

TEST(FTStyleRun, DeleteFamily)
{
    const char32_t wide = U'\U0001F600';
    struct Case {
        const char* what;
        std::u32string text;
        std::function<void(FTStyleRun&)> op;
        std::u32string expected;
        int64_t length;
    };
    const std::u32string hello = U"Hello";
    const std::u32string wideHello = std::u32string(1, wide) + U"ello";
    // Runs start at position 4. deleteLeft(n) keeps characters from n on, so 3 leaves "llo", while
    // 1 or 0 leaves all. deleteRight(n) keeps the first n, so 0 empties the run and 6 keeps all
    // five. deleteMid(2, 4) removes characters 2 to 4 inclusive. deleteText takes a position where
    // the first character sits at getStartPosition(), so start + 1 removes "e". A wide character
    // counts as one.
    const Case cases[] = {
        {"deleteLeft 1", hello, [](FTStyleRun& r) { r.deleteLeft(1); }, U"Hello", 5},
        {"deleteLeft 3", hello, [](FTStyleRun& r) { r.deleteLeft(3); }, U"llo", 3},
        {"deleteLeft 0", hello, [](FTStyleRun& r) { r.deleteLeft(0); }, U"Hello", 5},
        {"deleteLeft past the end", hello, [](FTStyleRun& r) { r.deleteLeft(9); }, U"", 0},
        {"deleteRight 2", hello, [](FTStyleRun& r) { r.deleteRight(2); }, U"He", 2},
        {"deleteRight 6", hello, [](FTStyleRun& r) { r.deleteRight(6); }, U"Hello", 5},
        {"deleteRight 0", hello, [](FTStyleRun& r) { r.deleteRight(0); }, U"", 0},
        {"deleteMid 2..4", hello, [](FTStyleRun& r) { r.deleteMid(2, 4); }, U"Ho", 2},
        {"deleteText start + 1", hello, [](FTStyleRun& r) { r.deleteText(r.getStartPosition() + 1); }, U"Hllo", 4},
        {"deleteText outside", hello, [](FTStyleRun& r) { r.deleteText(99); }, U"Hello", 5},
        {"wide deleteLeft 2", wideHello, [](FTStyleRun& r) { r.deleteLeft(2); }, U"ello", 4},
        {"wide deleteRight 1", wideHello, [](FTStyleRun& r) { r.deleteRight(1); }, std::u32string(1, wide), 1},
        {"wide deleteMid 2..3", wideHello, [](FTStyleRun& r) { r.deleteMid(2, 3); },
         std::u32string(1, wide) + U"lo", 3},
        {"wide deleteText", wideHello, [](FTStyleRun& r) { r.deleteText(r.getStartPosition()); }, U"ello", 4},
    };
    for (const Case& c : cases) {
        FakeControl control;
        const auto run = makeRun(control, c.text, 4);
        c.op(*run);
        EXPECT_EQ(run->getText(true), c.expected) << c.what;
        EXPECT_EQ(run->getLength(), c.length) << c.what;
    }
}

TEST(FTStyleRun, SetTextClearsTheSavedStateAndAnEmptyRunsMisspelling)
{
    FakeControl control;
    const auto run = makeRun(control, U"Hel");
    run->setSaveState(true);
    // appendText is expected to clear the saved state set just before, unlike insertText in the
    // typing test.
    run->appendText(U"lo");
    EXPECT_EQ(run->getText(true), U"Hello");
    EXPECT_EQ(run->getLength(), 5);
    EXPECT_FALSE(run->isSaved());

    run->changeMisspelledWord(true);
    // reset keeps the misspelled flag, but setting empty text clears it.
    run->reset();
    EXPECT_TRUE(run->misspelled);
    run->setText(U"", -1);
    EXPECT_FALSE(run->misspelled);
}

TEST(FTStyleRun, LineEndingsAndEmptiness)
{
    FakeControl control;
    const auto run = makeRun(control, U"a\r\nb\nc\rd");
    // All three line endings, \r\n, \n and \r, are removed, leaving four characters.
    run->removeLineEndings();
    EXPECT_EQ(run->getText(true), U"abcd");
    EXPECT_EQ(run->getLength(), 4);

    const auto spaces = makeRun(control, U"   ");
    // With false a run of spaces counts as empty, and with true it does not. A run with no
    // characters is empty either way.
    EXPECT_TRUE(spaces->isEmpty(false));
    EXPECT_FALSE(spaces->isEmpty(true));
    const auto empty = makeRun(control, U"");
    EXPECT_TRUE(empty->isEmpty(false));
    EXPECT_TRUE(empty->isEmpty(true));
    EXPECT_FALSE(run->isMonolithic());
}

TEST(FTStyleRun, CaseChangesKeepTheLength)
{
    FakeControl control;
    struct Case {
        std::u32string text;
        std::u32string preceding;
        int which; // 0 lower, 1 upper, 2 title
        std::u32string expected;
    };
    // Each change keeps the length. Lower case leaves "ß", and upper case keeps "ß" as it is.
    // Title case looks at the preceding text: "ORLD" after "Hello w" is mid-word and becomes
    // "orld", while with nothing before it becomes "Orld". The apostrophe in "don't" does not
    // start a word.
    const Case cases[] = {
        {U"HeLLo ß", U"", 0, U"hello ß"},
        {U"straße", U"", 1, U"STRAßE"},
        {U"ORLD", U"Hello w", 2, U"orld"},
        {U"ORLD", U"", 2, U"Orld"},
        {U"hello WORLD don't", U"", 2, U"Hello World Don't"},
        {U"\U0001F600abc", U"", 1, U"\U0001F600ABC"},
    };
    for (const Case& c : cases) {
        const auto run = makeRun(control, c.text);
        if (c.which == 0)
            run->changeToLowerCase();
        else if (c.which == 1)
            run->changeToUpperCase();
        else
            run->changeToTitleCase(c.preceding);
        EXPECT_EQ(run->getText(true), c.expected);
        EXPECT_EQ(run->getLength(), int64_t(c.text.size()));
    }
}

TEST(FTStyleRun, SplitOnTabs)
{
    FakeControl control;
    struct Case {
        std::u32string text;
        std::vector<std::u32string> pieces; // runs' texts; U"\t" stands for a tab item
    };
    const std::u32string w(1, U'\U0001F600');
    // Each tab becomes a tab item, and the text on either side becomes a new run. Two adjacent
    // tabs leave an empty run between them. A tab at either end leaves an empty run on that side.
    // Text with no tab, even empty text, gives one copy.
    const Case cases[] = {
        {U"a\t\tb", {U"a", U"\t", U"", U"\t", U"b"}},
        {U"abc", {U"abc"}},
        {U"", {U""}},
        {U"\ta" + w, {U"", U"\t", U"a" + w}},
        {w + U"\t", {w, U"\t", U""}},
    };
    for (const Case& c : cases) {
        const auto run = makeRun(control, c.text);
        run->setBold(true);
        const auto items = run->splitOnTabs();
        ASSERT_EQ(items.size(), c.pieces.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (c.pieces[i] == U"\t") {
                const auto tab = std::dynamic_pointer_cast<FTTab>(items[i]);
                ASSERT_TRUE(tab);
                // Tab items get an id of their own, while the text pieces keep the run's id and
                // its look, here bold.
                EXPECT_NE(tab->getId(), run->getId());
                continue;
            }
            const auto piece = std::dynamic_pointer_cast<FTStyleRun>(items[i]);
            ASSERT_TRUE(piece);
            EXPECT_NE(piece, run);
            EXPECT_EQ(piece->getText(true), c.pieces[i]);
            EXPECT_EQ(piece->getId(), run->getId());
            EXPECT_TRUE(piece->bold());
        }
        EXPECT_EQ(run->getText(true), c.text); // unchanged
    }
}

TEST(FTStyleRun, FaceAndSizeDefaults)
{
    FakeControl control;
    FTStyleRun run(&control, U"x", false, -1);
    // With nothing set, the face is Arial and the size is 12.
    EXPECT_EQ(run.font(), "Arial");
    EXPECT_EQ(run.fontSize(), 12);
    control.defaultFontSize = 20;
    EXPECT_EQ(run.fontSize(), 12); // fixed by the first read

    // Faces are trimmed, and "System", "smallsystem" and an empty name are stored as Arial.
    const std::pair<const char*, const char*> faces[] = {
        {" Helvetica ", "Helvetica"}, {"System", "Arial"}, {"smallsystem", "Arial"}, {"", "Arial"},
    };
    for (const auto& [given, stored] : faces) {
        run.setFont(QString::fromLatin1(given));
        EXPECT_EQ(run.font(), QString::fromLatin1(stored)) << given;
    }
    // A size of 0 or below is replaced by the control's default, which is now 20.
    for (int64_t bad : {0, -3}) {
        run.setFontSize(bad);
        EXPECT_EQ(run.fontSize(), 20) << bad;
    }
    // A run made without a control throws on reading its face or its size.
    FTStyleRun bare;
    EXPECT_THROW(bare.font(), NilObjectException);
    EXPECT_THROW(bare.fontSize(), NilObjectException);
}

TEST(FTStyleRun, CloneCarriesIdTextLookAndItsOwnSavedLook)
{
    FakeControl control;
    const auto run = makeRun(control, U"Hello", 3);
    run->setBold(true);
    run->setCharacterSpacing(4);
    run->changeCharacterStyle(0);
    // saveDefaultCharacterStyle records the current look, so the source holds a saved look for the
    // clone to copy.
    run->saveDefaultCharacterStyle();
    run->setSaveState(true);
    run->changeMark(kRed);

    const auto copy = std::dynamic_pointer_cast<FTStyleRun>(run->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, run);
    EXPECT_EQ(copy->getId(), run->getId());
    EXPECT_EQ(copy->getText(true), U"Hello");
    EXPECT_EQ(copy->getLength(), 5);
    EXPECT_TRUE(copy->bold());
    EXPECT_EQ(copy->characterSpacing(), 4);
    EXPECT_EQ(copy->font(), "Arial");
    EXPECT_TRUE(copy->marked());
    EXPECT_EQ(copy->getStartPosition(), 3);
    // The clone keeps the id, text, look and start position but not the saved state. Its saved
    // look is a separate object.
    EXPECT_FALSE(copy->isSaved());
    ASSERT_TRUE(copy->defaultCharacterStyle());
    EXPECT_NE(copy->defaultCharacterStyle(), run->defaultCharacterStyle());
}

TEST(FTStyleRun, APartIsTheCutCopyAndHoldsOnlyItsCharacters)
{
    FakeControl control;
    struct Case {
        std::u32string text;
        int64_t count; // below 0: the characters
        int64_t keep;  // below 0: no cut at the end
        int64_t from;  // 0: no cut at the start
    };
    // A count below 0 takes the characters, keep −1 means no cut at the end, and from 0 means no
    // cut at the start. The cases include cuts past the end (keep 12, from 40), a count longer
    // than the text ("abc" with 7) and empty text.
    const std::vector<Case> cases = {
        {U"Hello world", -1, 7, 3},  {U"Hello world", -1, -1, 4}, {U"Hello world", -1, 5, 0},
        {U"Hello world", -1, 11, 1}, {U"Hello world", -1, 0, 0},  {U"Hello world", -1, 12, 2},
        {U"Hello world", -1, 3, 9},  {U"Hello world", -1, -1, 40}, {U"abc", 7, 5, 2},
        {U"abc", 7, -1, 6},          {U"", -1, 0, 1},             {U"", 4, 2, 1},
    };
    for (const Case& c : cases) {
        // The run is flagged misspelled, given a saved look, and measured whole and for height
        // before the cut. The part is therefore cut from a run that already holds measurements.
        auto run = std::make_shared<FTStyleRun>(&control, c.text, true, c.count);
        run->setPosition(4);
        run->setBold(true);
        run->misspelled = true;
        run->saveDefaultCharacterStyle();
        run->measureWhole(1.0);
        run->getHeight(1.0);
        auto copy = std::static_pointer_cast<FTStyleRun>(run->clone());
        // The expected result is a full clone cut by deleteRight(keep) and then deleteLeft(from).
        copy->deleteRight(c.keep);
        copy->deleteLeft(c.from);
        const auto part = run->clonePart(c.keep, c.from);
        const std::string what = QString::fromStdU32String(c.text).toStdString() + " keep " +
                                 std::to_string(c.keep) + " from " + std::to_string(c.from);
        std::vector<QString> expected;
        std::vector<QString> actual;
        copy->dump(expected);
        part->dump(actual);
        EXPECT_EQ(actual, expected) << what;
        EXPECT_EQ(part->getText(true), copy->getText(true)) << what;
        EXPECT_EQ(part->misspelled, copy->misspelled) << what;
        EXPECT_EQ(part->getLength(), copy->getLength()) << what;
        EXPECT_EQ(part->getStartPosition(), copy->getStartPosition()) << what;
        EXPECT_EQ(part->getId(), run->getId()) << what;
        ASSERT_TRUE(part->defaultCharacterStyle()) << what;
        // Every suffix of the part must measure the same as that suffix of the cut clone.
        for (int64_t first = 1; first <= part->getLength(); ++first)
            EXPECT_EQ(part->getWidth(first, part->getLength(), 1.0, 0),
                      copy->getWidth(first, copy->getLength(), 1.0, 0))
                << what << " from " << first;
    }

    // A few characters of a long run hold a few characters, not the run's.
    auto longRun = std::make_shared<FTStyleRun>(&control, std::u32string(200000, U'w'), true, -1);
    // clonePart(100010, 100001) keeps characters 100001 to 100010, ten in all. The capacity check
    // shows that the part's storage fits those ten and not the 200000 of the run.
    const auto piece = longRun->clonePart(100010, 100001);
    EXPECT_EQ(piece->getLength(), 10);
    EXPECT_LT(piece->textData().capacity(), 64u);
}

TEST(FTStyleRun, ScriptLevelsReduceFromTheRecordedSize)
{
    struct Step {
        int64_t code;
        bool value;
        int64_t size, level;
        double original;
    };
    struct Case {
        const char* what;
        int64_t startSize;
        std::vector<Step> steps;
    };
    // Raising or lowering a 12-point run sets 7 points and level 1 or −1, and records 12 as the
    // original size. Turning superscript off also ends a subscript and returns to 12. Code 0 sets
    // level 0 but keeps 7 points. A raised 1-point run takes 12, the default, and records 1.
    const Case cases[] = {
        {"superscript on and off", 12, {{5, true, 7, 1, 12}, {5, false, 12, 0, 12}}},
        {"subscript then superscript", 12, {{6, true, 7, -1, 12}, {5, true, 7, 1, 12}}},
        {"superscript off ends a subscript", 12, {{6, true, 7, -1, 12}, {5, false, 12, 0, 12}}},
        {"plain keeps the reduced size", 12, {{5, true, 7, 1, 12}, {0, true, 7, 0, 12}}},
        {"a 1-point run falls back to the default", 1, {{5, true, 12, 1, 1}}},
    };
    for (const Case& c : cases) {
        FakeControl control;
        FTStyleRun run(&control, U"x", false, -1);
        run.setFontSize(c.startSize);
        for (const Step& s : c.steps) {
            run.changeStyle(s.code, s.value);
            EXPECT_EQ(run.fontSize(), s.size) << c.what;
            EXPECT_EQ(run.scriptLevel(), s.level) << c.what;
            EXPECT_EQ(run.originalFontSize(), s.original) << c.what;
        }
    }

    // A raised run resized to 20 returns to the size recorded when it was raised
    FakeControl control;
    FTStyleRun run(&control, U"x", false, -1);
    run.setFontSize(12);
    run.changeStyle(5, true);
    // Resizing to 20 while raised leaves the recorded 12 untouched, and that size returns when the
    // superscript goes off.
    run.changeSize(20);
    run.changeStyle(5, false);
    EXPECT_EQ(run.fontSize(), 12);
}

TEST(FTStyleRun, StyleCodes)
{
    FakeControl control;
    FTStyleRun run(&control, U"x", false, -1);
    // Codes 1 to 4 turn on bold, italic, underline and strike-through, as the check below expects.
    run.changeStyle(1, true);
    run.changeStyle(2, true);
    run.changeStyle(3, true);
    run.changeStyle(4, true);
    run.setCharacterSpacing(9);
    run.changeColor(kRed);
    EXPECT_TRUE(run.bold() && run.italic() && run.underline() && run.strikeThrough());

    // Code 0 with false clears those four, sets the character spacing to 0 and sets the text
    // colour back to black.
    run.changeStyle(0, false);
    EXPECT_FALSE(run.bold() || run.italic() || run.underline() || run.strikeThrough());
    EXPECT_EQ(run.characterSpacing(), 0);
    EXPECT_EQ(run.textColor(), Color::black());

    // makeFontBigger at 1000 and makeFontSmaller at 1 both leave the size where it is.
    run.setFontSize(1000);
    run.makeFontBigger();
    EXPECT_EQ(run.fontSize(), 1000);
    run.setFontSize(1);
    run.makeFontSmaller();
    EXPECT_EQ(run.fontSize(), 1);
}

TEST(FTStyleRun, MergeTest)
{
    struct Case {
        const char* what;
        std::function<void(FTStyleRun&)> change;
        bool same;
    };
    // Run b differs from a by one change, and same says whether isSameStyle still matches. Text,
    // named style, a hidden background, the letter case of the face and a plain run's unused link
    // colours do not keep runs apart. The misspelled flag, bold, size, mark, background colour,
    // link, shadow and opacity do.
    const Case cases[] = {
        {"other text", [](FTStyleRun& r) { r.setText(U"other", -1); }, true},
        {"other named style", [](FTStyleRun& r) { r.setCharacterStyle(7); }, true},
        {"background not shown", [](FTStyleRun& r) { r.changeBackgroundColor(); }, true},
        {"face in other case", [](FTStyleRun& r) { r.setFont(QStringLiteral("arial")); }, true},
        {"misspelled", [](FTStyleRun& r) { r.changeMisspelledWord(true); }, false},
        {"bold", [](FTStyleRun& r) { r.setBold(true); }, false},
        {"size", [](FTStyleRun& r) { r.setFontSize(13); }, false},
        {"mark colour of a marked run", [](FTStyleRun& r) { r.changeMark(kGreen); }, false},
        {"background colour", [](FTStyleRun& r) { r.changeBackgroundColor(kGreen); }, false},
        {"link", [](FTStyleRun& r) { r.ChangeHyperLink(QStringLiteral("x"), false); }, false},
        {"shadow angle", [](FTStyleRun& r) { r.setShadowAngle(3); }, false},
        {"opacity", [](FTStyleRun& r) { r.ChangeOpacity(5); }, false},
        // Link colours are written only for a link: a plain run's unused ones do not keep it apart.
        {"link colour of a plain run", [](FTStyleRun& r) { r.setHyperLinkColor(kGreen); }, true},
    };
    for (const Case& c : cases) {
        FakeControl control;
        FTStyleRun a(&control, U"Hello", false, -1);
        // Both runs are marked and show a red background, so the mark and background cases change
        // a value in use.
        a.changeMark(kRed);
        a.changeBackgroundColor(kRed);
        FTStyleRun b(&control, U"Hello", false, -1);
        b.changeMark(kRed);
        b.changeBackgroundColor(kRed);
        c.change(b);
        EXPECT_EQ(a.isSameStyle(&b), c.same) << c.what;
    }
    // Two runs of one link that differ in their own link colours or underlines stay apart; merged, the
    // later run would take the earlier one's look.
    const std::function<void(FTStyleRun&)> linkChanges[] = {
        [](FTStyleRun& r) { r.setHyperLinkColor(kGreen); },
        [](FTStyleRun& r) { r.setHyperLinkColorVisited(kGreen); },
        [](FTStyleRun& r) { r.setUseCustomHyperLinkColor(true); },
    };
    // Two runs on the same link match until one of them takes its own link colour, its own visited
    // colour or the custom colour flag.
    for (const auto& change : linkChanges) {
        FakeControl control;
        FTStyleRun a(&control, U"Hello", false, -1);
        a.ChangeHyperLink(QStringLiteral("https://example.org"), false);
        FTStyleRun b(&control, U"Hello", false, -1);
        b.ChangeHyperLink(QStringLiteral("https://example.org"), false);
        EXPECT_TRUE(a.isSameStyle(&b));
        change(b);
        EXPECT_FALSE(a.isSameStyle(&b));
    }
    FakeControl control;
    FTStyleRun a(&control, U"Hello", false, -1);
    FTStyleRun same(&control, U"HELLO", false, -1);
    FTStyleRun other(&control, U"Help", false, -1);
    FTTab tab(&control, false);
    // isSame compares text without regard to case and is false against a tab item or null.
    // isSameStyle throws on null.
    EXPECT_TRUE(a.isSame(&same));
    EXPECT_FALSE(a.isSame(&other));
    EXPECT_FALSE(a.isSame(&tab));
    EXPECT_FALSE(a.isSame(nullptr));
    EXPECT_THROW(a.isSameStyle(nullptr), NilObjectException);
}

TEST(FTStyleRun, NamedStylesApplyAndRemove)
{
    // Given a run with its own look and two named styles in the document
    FakeControl control;
    auto a = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("A"));
    a->setBold(true);
    a->setFontName(QStringLiteral("Courier"));
    a->setFontSize(30);
    a->setBackgroundColor(kGreen);
    auto b = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("B"));
    b->setItalic(true);
    b->setMarkColor(kRed);
    b->setTextColor(kRed);
    control.document.addCharacterStyle(a);
    control.document.addCharacterStyle(b);
    FTStyleRun run(&control, U"x", false, -1);
    run.setFontSize(12);

    // When A and then B are applied
    run.changeCharacterStyle(a->getId());
    EXPECT_TRUE(run.bold());
    EXPECT_EQ(run.font(), "Courier");
    EXPECT_EQ(run.fontSize(), 30);
    EXPECT_TRUE(run.useBackgroundColor());
    EXPECT_EQ(run.getCharacterStyle(), a->getId());
    // Applying B on top of A saves the look that A gave, which is what the removal below returns
    // to.
    run.changeCharacterStyle(b->getId());
    EXPECT_TRUE(run.italic());
    EXPECT_TRUE(run.marked());

    // Then removing the style returns to the look A gave, and B's mark stays
    run.changeCharacterStyle(0);
    EXPECT_EQ(run.getCharacterStyle(), 0);
    EXPECT_EQ(run.defaultCharacterStyle(), nullptr);
    EXPECT_TRUE(run.bold());
    EXPECT_FALSE(run.italic());
    EXPECT_EQ(run.font(), "Courier");
    EXPECT_EQ(run.fontSize(), 30);
    EXPECT_EQ(run.textColor(), Color::black());
    EXPECT_TRUE(run.useBackgroundColor());
    EXPECT_EQ(run.getBackgroundColor(), kGreen);
    EXPECT_TRUE(run.marked());

    // An unknown id saves the look and applies nothing
    run.changeCharacterStyle(987654);
    EXPECT_EQ(run.getCharacterStyle(), 987654);
    ASSERT_TRUE(run.defaultCharacterStyle());
    EXPECT_TRUE(run.bold());
}

TEST(FTStyleRun, RemovingAStyleFromARunWithoutBackgroundLeavesItOff)
{
    FakeControl control;
    auto a = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("A"));
    a->setBackgroundColor(kGreen);
    control.document.addCharacterStyle(a);
    FTStyleRun run(&control, U"x", false, -1);
    run.changeCharacterStyle(a->getId());
    EXPECT_TRUE(run.useBackgroundColor());
    // The background comes on with A and goes off when A is removed, since the saved look had
    // none.
    run.changeCharacterStyle(0);
    EXPECT_FALSE(run.useBackgroundColor());
}

TEST(FTStyleRun, ParagraphStyleGivesItsCharacterPartButNotItsBackground)
{
    FakeControl control;
    FTParagraphStyle style(&control, QStringLiteral("P"));
    style.setBackgroundColor(kGreen);
    style.setUnderline(true);
    style.setScriptLevel(1);
    FTStyleRun run(&control, U"x", false, -1);
    run.setFontSize(12);
    // The paragraph style gives underline and script level 1 but not its background. The level
    // does not shrink the 12 points, and a null style is accepted.
    run.updateWithStyle(&style);
    EXPECT_FALSE(run.useBackgroundColor());
    EXPECT_TRUE(run.underline());
    EXPECT_EQ(run.scriptLevel(), 1);
    EXPECT_EQ(run.fontSize(), 12); // a level from a style does not reduce the size
    EXPECT_NO_THROW(run.updateWithStyle(nullptr));
}

TEST(FTStyleRun, StyleFromARunAndMatchingIt)
{
    FakeControl control;
    FTStyleRun run(&control, U"x", false, -1);
    run.setBold(true);
    run.setFontSize(14);
    run.changeMark(kRed);
    // A style built from a run has id 0 and defines what the run sets, including the mark, but no
    // background since the run shows none.
    const FTCharacterStyle fromRun(&control, &run);
    EXPECT_EQ(fromRun.getId(), 0);
    EXPECT_TRUE(fromRun.isBoldDefined() && fromRun.getBold());
    EXPECT_EQ(fromRun.getFontSize(), 14);
    EXPECT_EQ(fromRun.getFontName(), "Arial");
    EXPECT_FALSE(fromRun.isBackgroundColorDefined());
    bool on = false;
    EXPECT_TRUE(fromRun.isMarkDefined(on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(run.isSameCharacterStyle(const_cast<FTCharacterStyle*>(&fromRun)));

    FTStyleRun unmarked(&control, U"x", false, -1);
    const FTCharacterStyle plain(&control, &unmarked);
    // An unmarked run gives a style with no mark defined.
    EXPECT_FALSE(plain.isMarkDefined(on));

    // A style defining only bold matches every bold run
    FTCharacterStyle boldOnly(&control, QStringLiteral("B"));
    boldOnly.setBold(true);
    FTStyleRun other(&control, U"y", false, -1);
    other.setBold(true);
    other.setFont(QStringLiteral("Courier"));
    // Only defined settings are compared, so the run's Courier face does not matter. Clearing bold
    // ends the match.
    EXPECT_TRUE(other.isSameCharacterStyle(&boldOnly));
    other.setBold(false);
    EXPECT_FALSE(other.isSameCharacterStyle(&boldOnly));

    // A mark colour matches an unmarked run with that mark colour
    FTCharacterStyle markStyle(&control, QStringLiteral("M"));
    markStyle.setMarkColor(Color::black());
    // A black mark colour matches this unmarked run, and a style that defines nothing matches it
    // too.
    EXPECT_TRUE(other.isSameCharacterStyle(&markStyle));
    FTCharacterStyle none(&control, QStringLiteral("N"));
    EXPECT_TRUE(other.isSameCharacterStyle(&none));
}

TEST(FTStyleRun, CopyingALook)
{
    FakeControl control;
    FTStyleRun source(&control, U"src", false, -1);
    source.setBold(true);
    source.setFontSize(18);
    source.changeColor(kRed);
    source.ChangeHyperLink(QStringLiteral("link"), true);
    source.ChangeShadow(true, kGreen, 1, 2, 3, 4);
    source.changeBackgroundColor(kGreen);
    source.changeMark(kRed);

    FTStyleRun target(&control, U"dst", false, -1);
    target.setCharacterStyle(5);
    // copyStyleData takes bold, size, colour, link and shadow. It leaves the target's text, named
    // style 5, mark and background, and does not carry the new-window flag.
    source.copyStyleData(&target);
    EXPECT_TRUE(target.bold());
    EXPECT_EQ(target.fontSize(), 18);
    EXPECT_EQ(target.textColor(), kRed);
    EXPECT_EQ(target.HyperLink(), "link");
    EXPECT_FALSE(target.inNewWindow());
    EXPECT_TRUE(target.hasShadow());
    EXPECT_EQ(target.shadowAngle(), 4);
    EXPECT_EQ(target.getText(true), U"dst");
    EXPECT_FALSE(target.marked());
    EXPECT_FALSE(target.useBackgroundColor());
    EXPECT_EQ(target.characterStyle(), 5);

    FTCharacterStyle style;
    // Copied into a character style, the background is defined, but the mark is not, though the
    // source is marked.
    source.copyStyleData(&style);
    EXPECT_TRUE(style.isBackgroundColorDefined());
    EXPECT_EQ(style.getFontSize(), 18);
    bool on = false;
    EXPECT_FALSE(style.isMarkDefined(on));
    EXPECT_THROW(source.copyStyleData(static_cast<FTStyleRun*>(nullptr)), NilObjectException);
}

// --- RTF and diagnostics ---

TEST(FTStyleRun, RtfIsOneGroupOfTheRunsSettings)
{
    struct Case {
        const char* what;
        std::function<void(FTStyleRun&)> setup;
        std::vector<const char*> contains;
        std::vector<const char*> absent;
    };
    // Size 12 is written as \fs24 because RTF counts font size in half-points. A superscript is
    // written at its full size, so \fs14 for the 7-point text never appears. A named style unknown
    // to the document writes no \cs.
    const Case cases[] = {
        {"plain run", [](FTStyleRun&) {}, {"\\fs24", "\\kerning0", "Hello"}, {"\\b ", "\\i ", "\\super", "\\cs"}},
        {"bold italic", [](FTStyleRun& r) {
             r.setBold(true);
             r.setItalic(true);
         }, {"\\b ", "\\i "}, {}},
        {"superscript at its full size", [](FTStyleRun& r) { r.changeStyle(5, true); }, {"\\super", "\\fs24"}, {"\\fs14"}},
        {"unknown named style", [](FTStyleRun& r) { r.setCharacterStyle(4242); }, {"Hello"}, {"\\cs"}},
        {"link", [](FTStyleRun& r) { r.ChangeHyperLink(QStringLiteral("https://example.org"), false); },
         {"HYPERLINK", "https://example.org"}, {}},
        {"red text", [](FTStyleRun& r) { r.changeColor(Color::fromRGB(0xFF0000)); }, {"\\red255\\green0\\blue0"}, {}},
    };
    for (const Case& c : cases) {
        FakeControl control;
        FTStyleRun run(&control, U"Hello", false, -1);
        run.setFontSize(12);
        c.setup(run);
        RTFWriter writer;
        writer.newParagraph();
        run.getRTF(&writer);
        EXPECT_FALSE(writer.getContext().bold) << c.what; // the group is closed
        const QString rtf = writer.getRTF();
        for (const char* piece : c.contains)
            EXPECT_TRUE(rtf.contains(QString::fromLatin1(piece))) << c.what << ": " << piece << "\n" << rtf.toStdString();
        for (const char* piece : c.absent)
            EXPECT_FALSE(rtf.contains(QString::fromLatin1(piece))) << c.what << ": " << piece << "\n" << rtf.toStdString();
    }
}

TEST(FTStyleRun, RtfNamesAKnownCharacterStyle)
{
    FakeControl control;
    auto style = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Shout"));
    style->setBold(true);
    control.document.addCharacterStyle(style);
    FTStyleRun run(&control, U"Hi", false, -1);
    run.setCharacterStyle(style->getId());
    RTFWriter writer;
    // The style writes its own RTF into the writer first, so the run's reference to it comes out
    // as \cs.
    style->getRTF(&writer, nullptr);
    writer.newParagraph();
    run.getRTF(&writer);
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cs"))) << rtf.toStdString();
}

TEST(FTStyleRun, DumpAndDifference)
{
    FakeControl control;
    FTStyleRun run(&control, U"Hi", false, -1);
    run.setBold(true);
    run.setFontSize(14);
    std::vector<QString> lines;
    run.dump(lines);
    // dump gives 14 lines: a title, then one "name: value" line per setting, in the fixed order
    // the indices below rely on.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Style Run");
    EXPECT_EQ(lines[1], "text: \"Hi\"");
    EXPECT_EQ(lines[2], "text length: 2");
    EXPECT_EQ(lines[3], "bold: true");
    EXPECT_EQ(lines[5], "font: Arial");
    EXPECT_EQ(lines[7], "fontSize: 14");
    EXPECT_TRUE(lines[13].startsWith("backgroundColor: "));

    FTStyleRun other(&control, U"Other", false, -1);
    other.setFontSize(9);
    // findDifference gives one "name: mine other" line per compared setting, 13 in all.
    const QStringList diff = run.findDifference(&other).split(QLatin1Char('\n'));
    ASSERT_EQ(diff.size(), 13);
    EXPECT_EQ(diff[0], "bold: true false");
    EXPECT_EQ(diff[4], "fontSize: 14 9");
    EXPECT_EQ(diff[11], "hyperlink:  "); // two empty values and the space between them
    const QStringList same = run.findDifference(&run).split(QLatin1Char('\n'));
    for (const QString& line : same) {
        // For an identical run both values match. "bold: true true" leaves "true true", size 9,
        // half 4, and left(4) and mid(5) are both "true". The hyperlink's "  " leaves " ", half 0,
        // which gives two empty halves.
        const QString values = line.mid(line.indexOf(QLatin1String(": ")) + 2);
        const qsizetype half = values.size() / 2;
        EXPECT_EQ(values.left(half), values.mid(half + 1)) << line.toStdString();
    }
}

TEST(FTStyleRun, TakesTheRtfReadersState)
{
    struct Case {
        int64_t size, level;
        int64_t fontSize;
        double original;
    };
    // A size with a script level reduces 12 to 7 and records 12. Size 0 falls back to the
    // control's default of 20 and records 0. A 1-point subscript takes 20 and records 1.
    const Case cases[] = {{12, 1, 7, 12}, {12, 0, 12, 12}, {0, 0, 20, 0}, {1, -1, 20, 1}};
    for (const Case& c : cases) {
        FakeControl control;
        control.defaultFontSize = 20;
        RTFStyleAttributes state;
        state.fontSize = c.size;
        state.scriptLevel = c.level;
        state.bold = true;
        // The reader's face has spaces around it, which the run trims to "Times".
        state.font.font = QStringLiteral(" Times ");
        state.characterStyle = 3;
        state.hyperlink = QStringLiteral("https://example.org");
        state.shadow = true;
        state.shadowOpacity = 77;
        state.strikeThrough = true;
        state.textColor = kRed;
        state.useForegroundColor = true;
        state.backgroundColor = kGreen;
        // A background colour that is not in use is not taken.
        state.useBackgroundColor = false;
        FTStyleRun run(&control, U"x", false, -1);

        run.copyStyleData(&state);

        EXPECT_EQ(run.fontSize(), c.fontSize) << c.size << " " << c.level;
        EXPECT_EQ(run.originalFontSize(), c.original) << c.size << " " << c.level;
        EXPECT_EQ(run.scriptLevel(), c.level);
        EXPECT_TRUE(run.bold());
        EXPECT_EQ(run.font(), "Times");
        EXPECT_EQ(run.getCharacterStyle(), 3);
        EXPECT_EQ(run.HyperLink(), "https://example.org");
        EXPECT_TRUE(run.hasShadow());
        EXPECT_EQ(run.shadowOpacity(), 77);
        EXPECT_TRUE(run.strikeThrough());
        EXPECT_EQ(run.textColor(), kRed);
        EXPECT_FALSE(run.useBackgroundColor());
    }
    FTObject item;
    RTFStyleAttributes state;
    state.underline = true;
    state.backgroundColor = kGreen;
    state.useBackgroundColor = true;
    // A plain object also takes the underline and the background that is in use. A null state
    // throws.
    item.copyStyleData(&state);
    EXPECT_TRUE(item.underline());
    EXPECT_TRUE(item.useBackgroundColor());
    EXPECT_EQ(item.getBackgroundColor(), kGreen);
    EXPECT_EQ(item.textColor(), Color::black()); // not used: not taken
    EXPECT_THROW(item.copyStyleData(static_cast<RTFStyleAttributes*>(nullptr)), NilObjectException);
}

TEST(FTStyleRun, RandomEditsMatchAPlainString)
{
    // Seeded random typing, moves and deletions against a plain string: the typing tail cache must never
    // change a result, whatever the run's moves between insertions.
    const std::u32string alphabet = U"ab \U0001F600é\t";
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Each seed gives the same sequence, so a failure names its seed and step and can be
        // replayed.
        std::mt19937 random(seed);
        auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
        auto someText = [&] {
            std::u32string s;
            for (int64_t n = pick(1, 3); n > 0; --n)
                s.push_back(alphabet[size_t(pick(0, int64_t(alphabet.size()) - 1))]);
            return s;
        };
        FakeControl control;
        FTStyleRun run(&control, U"Hello", false, -1);
        int64_t start = 11;
        run.setPosition(start);
        std::u32string oracle = U"Hello";
        int64_t typingAt = -1; // the offset the next typed character goes to, while typing goes on

        for (int step = 0; step < 300; ++step) {
            const int64_t len = int64_t(oracle.size());
            const int64_t op = pick(0, 9);
            if (op <= 4) { // typing: mostly where the last character went
                // Three times in four, typing continues at typingAt. Otherwise it goes to a random
                // place between the run's beginning (start − 1) and its end.
                int64_t offset = (typingAt >= 0 && pick(0, 3) > 0) ? typingAt : start - 1 + pick(0, len);
                // Keeps the offset between start − 1 and start − 1 + len.
                offset = std::clamp<int64_t>(offset, start - 1, start - 1 + len);
                const std::u32string s = someText();
                run.insertText(offset, s);
                // An offset o from start s is index o − s + 1 in the string, so offset 12 from
                // start 11 is index 2.
                oracle.insert(size_t(offset - start + 1), s);
                typingAt = offset + int64_t(s.size());
            } else if (op == 5) { // an earlier item grew or shrank
                // Start moves by up to two either way and never below 1. typingAt moves with it,
                // so continued typing aims at the same character.
                const int64_t moved = std::max<int64_t>(1, start + pick(-2, 2));
                typingAt += moved - start;
                start = moved;
                run.setPosition(start);
            } else if (op == 6 && len > 0) {
                const int64_t f = pick(1, len), l = pick(f, len);
                run.deleteMid(f, l);
                oracle.erase(size_t(f - 1), size_t(l - f + 1));
                // After a deletion or an append, typing no longer continues, so the next insertion
                // picks a random place.
                typingAt = -1;
            } else if (op == 7 && len > 0) {
                // deleteText takes a position from start to start + len − 1, which is index p −
                // start in the string.
                const int64_t p = pick(start, start + len - 1);
                run.deleteText(p);
                oracle.erase(size_t(p - start), 1);
                typingAt = -1;
            } else if (op == 8 && len > 0) {
                const int64_t n = pick(0, len);
                run.deleteRight(n);
                // deleteRight(n) keeps the first n characters.
                oracle.resize(size_t(n));
                typingAt = -1;
            } else if (op == 9) {
                const std::u32string s = someText();
                run.appendText(s);
                oracle += s;
                typingAt = -1;
            }
            ASSERT_EQ(run.getText(true), oracle) << "seed " << seed << " step " << step;
            ASSERT_EQ(run.getLength(), int64_t(oracle.size())) << "seed " << seed << " step " << step;
        }
    }
}

// --- measuring and painting ---

using paintprobe::paintedBox;

namespace {

// Fixed metrics that count the widths they measure.
class CountingMetrics : public FixedTextMetrics {
public:
    // Increased in the const measureWidth, hence mutable. Comparing it around a call tells a
    // cached answer from a measurement.
    mutable int widths = 0;

protected:
    double measureWidth(const Font& font, QStringView text) const override
    {
        ++widths;
        return FixedTextMetrics::measureWidth(font, text);
    }
};

// The metrics member exists before the constructor body makes it current. The destructor body
// clears it before the member goes.
struct RunFixture {
    RunFixture() { TextMetrics::setCurrent(metrics); }
    ~RunFixture() { TextMetrics::setCurrent(nullptr); }

    // Places the run at position 1, so its positions match its character numbers.
    std::shared_ptr<FTStyleRun> run(const std::u32string& text, int64_t size = 12)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, false, -1);
        r->setFontSize(size);
        r->setPosition(1);
        return r;
    }

    std::shared_ptr<CountingMetrics> metrics = std::make_shared<CountingMetrics>();
    FakeControl control;
};

} // namespace

TEST(FTStyleRunMeasure, AscentHeightAndWidthAtAScale)
{
    RunFixture f;
    const auto r = f.run(U"abcd");
    EXPECT_EQ(r->getAscent(1.0), 9);    // 0.8 × 12, cut
    EXPECT_EQ(r->getHeight(1.0), 12);
    // 4 × 12 = 48. At scale 2.0 the ascent is 0.8 × 24 = 19.2, cut to 19, and the width is 96.
    EXPECT_EQ(r->getWidth(1.0, 0), 48);
    EXPECT_EQ(r->getWidth(2, 3, 1.0, 0), 24);
    EXPECT_EQ(r->getAscent(2.0), 19);
    EXPECT_EQ(r->getWidth(2.0, 0), 96);
    EXPECT_EQ(f.run(U"")->getWidth(1.0, 0), 0);
}

TEST(FTStyleRunMeasure, WidthIsNeverAnsweredFromAnotherScale)
{
    // Cached at 1.0, then asked at 2.0 without an ascent in between: the old cache answered 48.
    RunFixture f;
    const auto r = f.run(U"abcd");
    EXPECT_EQ(r->getWidth(1.0, 0), 48);
    EXPECT_EQ(r->getWidth(2.0, 0), 96);
    // Characters 1 to 2 are 2 × 12 × 2 = 48 at scale 2.0 and 24 at 1.0.
    EXPECT_EQ(r->getWidth(1, 2, 2.0, 0), 48);
    EXPECT_EQ(r->getWidth(1, 2, 1.0, 0), 24);
}

TEST(FTStyleRunMeasure, WidthCacheHoldsAtMost21Ranges)
{
    RunFixture f;
    const auto r = f.run(U"abcdefghijklmnopqrstuvwxyz");
    // Twenty-two distinct ranges, each measured once.
    for (int64_t end = 1; end <= 22; ++end)
        r->getWidth(1, end, 1.0, 0);
    EXPECT_EQ(f.metrics->widths, 22);

    // The first 21 are answered from the cache; the 22nd is measured each time
    for (int64_t end = 1; end <= 21; ++end)
        EXPECT_EQ(r->getWidth(1, end, 1.0, 0), double(end * 12));
    EXPECT_EQ(f.metrics->widths, 22);
    r->getWidth(1, 22, 1.0, 0);
    r->getWidth(1, 22, 1.0, 0);
    // (1,22) is measured on both calls, 24 in all, since the cache is full at 21.
    EXPECT_EQ(f.metrics->widths, 24);

    // (3, 7) and (3, 8) are different entries; a reset empties the cache
    r->reset();
    r->getWidth(3, 7, 1.0, 0);
    r->getWidth(3, 8, 1.0, 0);
    r->getWidth(3, 7, 1.0, 0);
    // After reset, (3,7) and (3,8) each measure once, giving 26, and the second (3,7) is served
    // from the cache.
    EXPECT_EQ(f.metrics->widths, 26);
}

// With the system's fonts a run measured whole answers every width, and so do its copies cut at either end,
// as the width of that part measured by itself. A change of text or look is never answered from the old
// measurement.
TEST(FTStyleRunMeasure, PiecesOfTheWholeTextMeasureAsThemselves)
{
    // Counts measurements over the system's font metrics instead of the fixed ones.
    struct CountingMetrics : QtTextMetrics {
        mutable int widths = 0;

    protected:
        double measureWidth(const Font& font, QStringView text) const override
        {
            ++widths;
            return QtTextMetrics::measureWidth(font, text);
        }
    };
    const auto counting = std::make_shared<CountingMetrics>();
    // Installs the counting metrics as current for this test's scope.
    TextMetrics::Scope scope(counting);
    FakeControl control;
    const std::u32string text = U"To AVOID a WAVE, Wo  office LAVA 1,234.50 ";
    // Measures characters first to last as a new run holding only that text, with the same face,
    // size, bold, italic and spacing.
    const auto direct = [&](FTStyleRun& run, int64_t first, int64_t last) {
        FTStyleRun alone(&control, run.getText(first, last), false, -1);
        alone.setFont(run.font());
        alone.setFontSize(run.fontSize());
        alone.setBold(run.bold());
        alone.setItalic(run.italic());
        alone.setCharacterSpacing(run.characterSpacing());
        // Within the new run that text is characters 1 to last − first + 1.
        return FTUtilities::getStringWidth(&alone, 1, last - first + 1, 1.0);
    };
    const auto expectEveryPiece = [&](FTStyleRun& run, const char* what) {
        const int64_t n = run.getLength();
        // Every range first to last of the run must equal the direct measurement.
        for (int64_t first = 1; first <= n; ++first)
            for (int64_t last = first; last <= n; ++last)
                ASSERT_EQ(run.getWidth(first, last, 1.0, 0), direct(run, first, last))
                    << what << " " << first << ".." << last;
    };
    for (const char* face : {"Arial", "Times New Roman"}) {
        auto run = std::make_shared<FTStyleRun>(&control, text, true, -1);
        run->setFont(QString::fromLatin1(face));
        run->setFontSize(31);
        run->setItalic(true);
        run->measureWhole(1.0);
        // After measureWhole a range of the run is answered without measuring, so only the direct
        // helper adds one.
        const int measured = counting->widths;
        EXPECT_EQ(run->getWidth(3, 30, 1.0, 0), direct(*run, 3, 30));
        EXPECT_EQ(counting->widths, measured + 1) << "only the direct measurement measures";
        expectEveryPiece(*run, "whole");
        auto copy = std::static_pointer_cast<FTStyleRun>(run->clone());
        // deleteLeft(4) keeps from character 4, dropping three. deleteRight(20) then keeps the
        // first 20.
        copy->deleteLeft(4);
        copy->deleteRight(20);
        expectEveryPiece(*copy, "cut copy");
        // Bold and a spacing of −2 change the look. Every range must follow the new look both
        // before and after a fresh whole measurement.
        run->setBold(true);
        run->setCharacterSpacing(-2);
        expectEveryPiece(*run, "new look");
        run->measureWhole(1.0);
        expectEveryPiece(*run, "new look measured whole");
        // Typing keeps the width cache until the paragraph resets its runs; the whole measurement goes at once.
        run->insertText(run->getStartPosition() + 5, U"Vo");
        run->measureWhole(1.0);
        expectEveryPiece(*run, "typed into, measured whole");
    }
}

TEST(FTStyleRunMeasure, FittingSearch)
{
    struct Case {
        const char* what;
        std::u32string text;
        int64_t start, available, expected;
    };
    // Every character is 10 points wide (size 10)
    const Case cases[] = {
        {"no room", U"abcdef", 2, 0, 2},
        {"negative room", U"abcdef", 2, -5, 2},
        {"room for 4 of abc   def", U"abc   def", 1, 45, 6},
        {"exact fit at the estimate", U"abcdefghij", 1, 70, 7},
        {"exact fit searching down", U"abcdefghij", 1, 50, 5},
        {"searching down", U"abcdefghij", 1, 55, 5},
        {"searching up", U"abcdefghij", 1, 81, 8},
        {"from a later start", U"abcdefghij", 3, 40, 6},
        {"one character always", U"abc", 1, 5, 1},
        {"leading spaces taken", U"  ab", 1, 5, 2},
        {"whole run", U"abc", 1, 30, 3},
        {"wide characters", U"\U0001F600\U0001F600 \U0001F600", 1, 25, 3},
    };
    for (const Case& c : cases) {
        RunFixture f;
        const auto r = f.run(c.text, 10);
        // "from a later start" takes characters 3 to 6 in 40, giving 6. "wide characters" fits two
        // of 10 in 25 and takes the following space, giving 3. "leading spaces taken" stops at 2.
        EXPECT_EQ(r->seekEndPosition(c.start, c.available), c.expected) << c.what;
    }
}

TEST(FTStyleRunPaint, TextColour)
{
    struct Case {
        const char* what;
        Color text;
        double opacity;
        bool link, useDefault;
        Color expected;
    };
    const Color red = Color::fromRGB(0xFF0000);
    const Case cases[] = {
        {"plain", red, 0, false, false, red},
        {"own transparency kept without opacity", red.withAlpha(40), 0, false, false, red.withAlpha(40)},
        {"opacity 50", red, 50, false, false, red.withAlpha(128)},
        {"link colour of the control", red, 0, true, false, Color::fromRGB(0x0000FF)},
        {"link with opacity uses the own link colour", red, 50, true, false, Color::fromRGB(0x0000FF).withAlpha(128)},
        {"document default wins", red, 50, true, true, Color::fromRGB(0x336699)},
    };
    for (const Case& c : cases) {
        RunFixture f;
        const auto r = f.run(U"ab");
        r->changeColor(c.text);
        r->ChangeOpacity(c.opacity);
        if (c.link)
            r->ChangeHyperLink(QStringLiteral("https://example.org"), false);
        r->setUseDefaultTextColor(c.useDefault);
        Picture picture(60, 30);
        r->drawForeground(&picture.graphics(), 0, 2, 20, 0, 100, 0, 0, false, 1.0);
        // Opacity 50 becomes alpha 128. A link takes the control's link colour, and the document
        // default overrides both.
        EXPECT_EQ(picture.graphics().foreColor(), c.expected) << c.what;
    }
}

TEST(FTStyleRunPaint, MisspellingMarkOnScreenOnly)
{
    for (const bool printing : {false, true}) {
        RunFixture f;
        const auto r = f.run(U"    ");
        r->changeMisspelledWord(true);
        Picture picture(80, 40);
        r->drawForeground(&picture.graphics(), 0, 4, 20, 0, 100, 0, 0, printing, 1.0);
        const auto box = paintedBox(picture);
        if (printing) {
            EXPECT_TRUE(box.empty());
            continue;
        }
        // With x 4 and baseline 20, the mark starts one row below the baseline and is two rows
        // tall. Printing paints none.
        EXPECT_EQ(box.top, 21);
        EXPECT_EQ(box.height(), 2);
        EXPECT_EQ(box.left, 4);
        EXPECT_EQ(picture.pixel(10, 21), Color::fromRGB(0xFF7F7F));
    }
    RunFixture f;
    const auto empty = f.run(U"");
    empty->misspelled = true;
    Picture picture(80, 40);
    // No characters means no mark, even when flagged.
    empty->drawMispelledIndicator(&picture.graphics(), 4, 20, false, 1.0);
    EXPECT_TRUE(paintedBox(picture).empty());
}

TEST(FTStyleRunPaint, ScriptLevelsShiftTheBaseline)
{
    struct Case {
        int64_t code; // 0 none, 5 superscript, 6 subscript
        int64_t underlineRow;
    };
    // Baseline 20, 12-point run: the full-size ascent is 9 and descent 3; the underline of the
    // 7-point text sits one row below the shifted baseline: 20 − 2.7 and 20 + 2.1, cut
    const Case cases[] = {{0, 21}, {5, 18}, {6, 23}};
    for (const Case& c : cases) {
        RunFixture f;
        const auto r = f.run(U"   ");
        if (c.code != 0)
            r->changeStyle(c.code, true);
        // The text is spaces, so the box top is the underline row.
        r->setUnderline(true);
        Picture picture(80, 40);
        r->drawForeground(&picture.graphics(), 0, 4, 20, 0, 100, 0, 0, false, 1.0);
        EXPECT_EQ(paintedBox(picture).top, c.underlineRow) << c.code;
    }
}

TEST(FTStyleRunPaint, SoftShadowSitsTwiceTheOffsetAwayAndNotWhenSelected)
{
    // Given a black run with a hard shadow 2 pixels at 90 degrees, the shadow's glyphs land 4 pixels lower.
    // The shadow picture used to be sized by the signed offset, so a downward shadow lost its lower part
    // and showed only 2 pixels.
    auto paint = [](bool shadow, bool selected) {
        RunFixture f;
        FakeParagraph paragraph;
        const auto r = f.run(U"HH", 20);
        r->setParagraph(&paragraph);
        if (selected)
            f.control.document.select(0, 0, 0, 2);
        r->ChangeShadow(shadow, Color::black(), 2, 0, 0, 90);
        Picture picture(100, 60);
        r->drawForeground(&picture.graphics(), 0, 10, 30, 0, 100, 0, 0, false, 1.0);
        return paintedBox(picture);
    };
    const auto plain = paint(false, false);
    const auto shadowed = paint(true, false);
    ASSERT_FALSE(plain.empty());
    // A selected run drops its shadow, so its bottom equals the plain one.
    EXPECT_NEAR(shadowed.bottom - plain.bottom, 4, 1);
    EXPECT_EQ(paint(true, true).bottom, plain.bottom);
}

TEST(FTStyleRunPaint, BackgroundThenSelection)
{
    RunFixture f;
    FakeParagraph paragraph;
    const auto r = f.run(U"abcd");
    r->setParagraph(&paragraph);
    r->changeBackgroundColor(Color::fromRGB(0x00FF00));
    f.control.document.select(0, 1, 0, 2); // the second character
    Picture picture(100, 40);
    r->drawBackground(&picture.graphics(), 10, 5, 0, 100, 5.0, 14, false, 1.0);
    // x 11 falls in the first character (10 to 21) and x 23 in the selected second one (22 to 33).
    // The background spans all 48 pixels.
    EXPECT_EQ(picture.pixel(11, 6), Color::fromRGB(0x00FF00));
    EXPECT_EQ(picture.pixel(23, 6), Color::fromRGB(0xA8A8A8)); // grey less 50 over an own background
    EXPECT_EQ(paintedBox(picture).width(), 48);
}
