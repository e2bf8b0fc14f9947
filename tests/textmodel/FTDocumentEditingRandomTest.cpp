// Differential test of document editing: thousands of seeded random insertions, deletions (ordered, reversed
// and across paragraphs), stylings, page breaks and paragraph moves, each checked against a plain code-point
// model of the text and against the paragraph list's invariants.
#include "EditingFixture.h"
#include "FTCharacterStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u32string>;

// The oracle: the document as one code-point string per paragraph, a tab as code 9, and which paragraphs
// start a new page (composition puts an empty paragraph before a first one that does).
struct PlainText {
    // The oracle starts as one empty paragraph with no break, the state the document is compared
    // against after deleteAll. paragraphs and breaks always change together, so index i of each
    // describes the same paragraph.
    Texts paragraphs{U""};
    std::vector<bool> breaks{false};

    // p and o are taken by reference and advanced past the text, so the caller's variables end at
    // the expected caret. A '\r' cuts the paragraph at o and moves the tail into a new paragraph
    // after p, with no break. For example, inserting "x\ry" into "abcd" at o = 2 gives "abx" and
    // "ycd", and leaves p + 1, o = 1.
    void insert(int64_t& p, int64_t& o, const std::u32string& text)
    {
        for (char32_t c : text) {
            if (c == U'\r') {
                const std::u32string tail = paragraphs[size_t(p)].substr(size_t(o));
                paragraphs[size_t(p)].erase(size_t(o));
                paragraphs.insert(paragraphs.begin() + p + 1, tail);
                breaks.insert(breaks.begin() + p + 1, false);
                ++p;
                o = 0;
            } else {
                paragraphs[size_t(p)].insert(size_t(o), 1, c);
                ++o;
            }
        }
    }
    // The range runs from (p1, o1) up to but not including (p2, o2). A reversed or empty range
    // changes nothing, so the document is expected to delete nothing for one. Across paragraphs,
    // p1's head is joined to p2's tail, and paragraphs p1+1..p2 are dropped with their break
    // flags, so p1 keeps its own flag.
    void erase(int64_t p1, int64_t o1, int64_t p2, int64_t o2)
    {
        if (p1 > p2 || (p1 == p2 && o1 >= o2))
            return;
        if (p1 == p2) {
            paragraphs[size_t(p1)].erase(size_t(o1), size_t(o2 - o1));
            return;
        }
        paragraphs[size_t(p1)] =
            paragraphs[size_t(p1)].substr(0, size_t(o1)) + paragraphs[size_t(p2)].substr(size_t(o2));
        paragraphs.erase(paragraphs.begin() + p1 + 1, paragraphs.begin() + p2 + 1);
        breaks.erase(breaks.begin() + p1 + 1, breaks.begin() + p2 + 1);
    }
    // Called after every doc.compose(), so the paragraph count matches what composition produced.
    // The inserted paragraph carries no break, so a second call does nothing.
    void composed()
    {
        if (breaks.front()) {
            paragraphs.insert(paragraphs.begin(), U"");
            breaks.insert(breaks.begin(), false);
        }
    }
    // Only ASCII a–z change. The range starts at o1 in the first paragraph and ends at o2 in the
    // last, with whole paragraphs in between. A reversed paragraph order changes nothing, and on
    // one paragraph o1 >= o2 leaves the inner loop empty.
    void upperCase(int64_t p1, int64_t o1, int64_t p2, int64_t o2)
    {
        if (p1 > p2)
            return;
        for (int64_t p = p1; p <= p2; ++p) {
            std::u32string& text = paragraphs[size_t(p)];
            const int64_t from = p == p1 ? o1 : 0;
            const int64_t to = p == p2 ? o2 : int64_t(text.size());
            for (int64_t i = from; i < to; ++i) {
                if (text[size_t(i)] >= U'a' && text[size_t(i)] <= U'z')
                    text[size_t(i)] = text[size_t(i)] - U'a' + U'A';
            }
        }
    }
    int64_t length(int64_t p) const { return int64_t(paragraphs[size_t(p)].size()); }
    // Each paragraph counts its characters plus one for its end mark, so {"ab", ""} gives 3 + 1 =
    // 4. The step loop compares this against 150.
    int64_t total() const
    {
        int64_t n = 0;
        for (const auto& t : paragraphs)
            n += int64_t(t.size()) + 1;
        return n;
    }
};

// Mixes the gtest base with EditingFixture, which supplies doc, control and the caret(), at(),
// texts() and expectParagraphInvariants helpers used below.
class FTDocumentEditingRandomTest : public ::testing::Test, public EditingFixture {};

} // namespace

TEST_F(FTDocumentEditingRandomTest, RandomEditsKeepTheTextAndTheInvariants)
{
    // Each seed replays its own fixed sequence of up to 1500 steps, so a failure can be reproduced
    // from the seed and step in the trace.
    for (const unsigned seed : {20261214u, 7u, 4242u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Both bounds are inclusive: pick(0, 9) yields one of ten kinds.
        auto pick = [&](int64_t low, int64_t high) {
            return std::uniform_int_distribution<int64_t>(low, high)(random);
        };
        auto bold = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Strong"));
        bold->setBold(true);
        // The tab and '\r' let typing add tabs and split paragraphs. The letters are lowercase, so
        // the upper-case styling has something to change.
        const std::u32string alphabet = U"abcxyz \t\r";

        doc.deleteAll();
        PlainText oracle;
        // Any paragraph, and any offset from 0 up to and including its length, so both paragraph
        // ends can be drawn.
        auto position = [&](int64_t& p, int64_t& o) {
            p = pick(0, int64_t(oracle.paragraphs.size()) - 1);
            o = pick(0, oracle.length(p));
        };
        auto expectCaret = [&](int64_t p, int64_t o) { EXPECT_EQ(caret(), std::make_pair(p, o)); };

        for (int step = 0; step < 1500 && !HasFailure(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Deletions win while the text is long, so the document stays small.
            const int64_t kind = oracle.total() > 150 ? pick(3, 6) : pick(0, 9);
            int64_t p1 = 0, o1 = 0, p2 = 0, o2 = 0;
            position(p1, o1);
            position(p2, o2);
            switch (kind) {
            case 0:
            case 1:
            case 2: { // typing at the caret, sometimes in a style
                std::u32string text;
                for (int64_t n = pick(1, 6); n > 0; --n)
                    text += alphabet[size_t(pick(0, int64_t(alphabet.size()) - 1))];
                // Styled typing happens one time in three. Because oracle.insert advances p1 and
                // o1, expectCaret checks that the caret sits right after the typed text.
                doc.setInsertionPoint(p1, o1, false);
                const bool styled = pick(0, 2) == 0;
                doc.insertString(text, styled ? bold.get() : nullptr);
                oracle.insert(p1, o1, text);
                expectCaret(p1, o1);
                break;
            }
            // Neither position is ordered first, so the oracle's rule that a reversed range
            // deletes nothing applies to the document too.
            case 3: { // a range between any two positions, reversed ones included
                const FTInsertionOffset from = at(p1, o1);
                const FTInsertionOffset to = at(p2, o2);
                doc.deleteSegment(&from, &to);
                oracle.erase(p1, o1, p2, o2);
                break;
            }
            case 4: { // the selection, deleted or typed over
                // Ordered so the selection runs forward. The caret must end at the start (p1, o1)
                // after a delete, or right after "q\rr" after typing over it.
                if (p1 > p2 || (p1 == p2 && o1 > o2)) {
                    std::swap(p1, p2);
                    std::swap(o1, o2);
                }
                doc.setSelectionRange(p1, o1, p2, o2);
                doc.setInsertionPoint(p2, o2, false);
                oracle.erase(p1, o1, p2, o2);
                if (pick(0, 1) == 0) {
                    doc.deleteSelected();
                } else {
                    // Typing over the selection: the oracle has already removed the range, so
                    // inserting at (p1, o1) splits there and leaves the caret at (p1 + 1, 1).
                    doc.insertString(U"q\rr", nullptr);
                    oracle.insert(p1, o1, U"q\rr");
                }
                expectCaret(p1, o1);
                EXPECT_FALSE(doc.isSelected());
                break;
            }
            case 5:
            case 6: { // one character either way, joining paragraphs at their boundaries
                const bool forward = pick(0, 1) == 1;
                doc.setInsertionPoint(p1, o1, false);
                std::shared_ptr<FTParagraph> removed;
                const bool joined = doc.deleteCharacter(forward, removed);
                // Forward deletion is at a boundary when o1 is at the paragraph's end, backward
                // deletion when o1 is 0. A join is expected only if a neighbour exists there. At
                // the document's first or last position nothing is removed and the caret stays.
                const bool atBoundary = forward ? o1 >= oracle.length(p1) : o1 == 0;
                const bool canJoin = forward ? p1 + 1 < int64_t(oracle.paragraphs.size()) : p1 > 0;
                EXPECT_EQ(joined, atBoundary && canJoin);
                if (forward) {
                    if (!atBoundary)
                        oracle.erase(p1, o1, p1, o1 + 1);
                    else if (canJoin)
                        oracle.erase(p1, o1, p1 + 1, 0);
                } else if (!atBoundary) {
                    oracle.erase(p1, o1 - 1, p1, o1);
                    --o1;
                } else if (canJoin) {
                    // The previous paragraph's length is read before the erase changes it. With
                    // "ab" and "cd" and the caret at (1, 0), o1 becomes 2, the text becomes "abcd"
                    // and the caret is expected at (0, 2).
                    o1 = oracle.length(p1 - 1);
                    oracle.erase(p1 - 1, o1, p1, 0);
                    --p1;
                }
                expectCaret(p1, o1);
                break;
            }
            // Only the case change alters the oracle; bold, size and colour leave the letters
            // alone. The ends may be reversed, in which case oracle.upperCase changes nothing.
            case 7: { // styling between two positions: the look changes, the letters only by the case change
                const FTInsertionOffset from = at(p1, o1);
                const FTInsertionOffset to = at(p2, o2);
                switch (pick(0, 3)) {
                case 0:
                    doc.changeBoldStyle(&from, &to, pick(0, 1) == 1);
                    break;
                case 1:
                    doc.changeSize(int(pick(8, 14)), &from, &to);
                    break;
                case 2:
                    // Grey levels 0, 0x404040, 0x808080 and 0xC0C0C0.
                    doc.changeTextColor(&from, &to, Color::fromRGB(uint32_t(pick(0, 3)) * 0x404040));
                    break;
                default:
                    doc.changeToUpperCase(&from, &to);
                    oracle.upperCase(p1, o1, p2, o2);
                    break;
                }
                break;
            }
            case 8: { // a page break
                // The oracle splits at (p1, o1). Its insert leaves p1 on the new paragraph, so
                // that paragraph is the one flagged, and the caret must stand at its start.
                const FTInsertionOffset at1 = at(p1, o1);
                doc.insertPageBreak(&at1);
                oracle.insert(p1, o1, U"\r");
                oracle.breaks[size_t(p1)] = true;
                expectCaret(p1, 0);
                break;
            }
            default: { // moving the caret's paragraph
                doc.setInsertionPoint(p1, o1, false);
                const bool forward = pick(0, 1) == 1;
                if (forward)
                    doc.moveParagraphForward();
                else
                    doc.moveParagraphBackward();
                // At the first or last paragraph there is no neighbour, so the oracle expects no
                // change. Otherwise text and break flag swap together, so a page break travels
                // with its paragraph.
                const int64_t other = forward ? p1 + 1 : p1 - 1;
                if (other >= 0 && other < int64_t(oracle.paragraphs.size())) {
                    std::swap(oracle.paragraphs[size_t(p1)], oracle.paragraphs[size_t(other)]);
                    const bool moved = oracle.breaks[size_t(p1)];
                    oracle.breaks[size_t(p1)] = oracle.breaks[size_t(other)];
                    oracle.breaks[size_t(other)] = moved;
                }
                doc.deselectAll();
                break;
            }
            }
            // ASSERT_EQ returns from the whole test, so a text mismatch also skips the remaining
            // seeds. The kind is printed to name the operation that caused it.
            doc.compose();
            oracle.composed();
            ASSERT_EQ(texts(), oracle.paragraphs) << "operation kind " << kind;
            expectParagraphInvariants(doc);
        }
    }
}
