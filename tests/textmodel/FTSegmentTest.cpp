// Tests of segments: detached copies of whole and cut paragraphs, their lookup, and moving them to a control.
#include "FTSegment.h"
#include "FTObject.h"
#include "PositionsFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

TEST(FTSegment, CopiesAreDetachedFromTheirParagraphs)
{
    PositionsFixture f;
    f.fill({U"hello world"});
    FTParagraph& source = *f.doc.getParagraph(0);

    FTSegment segment;
    EXPECT_EQ(segment.getNumberOfParagraphs(), 0);
    segment.setParent(&f.control);
    EXPECT_EQ(segment.getNumberOfParagraphs(), 0) << "moving an empty segment does nothing";

    // Three copies of one paragraph: the whole of it, the range 1 to its length, and characters 7
    // to 9. Positions count from 1 and include both ends, so 7 to 9 of "hello world" are "wor".
    segment.addParagraph(&source);
    segment.addParagraph(&source, 1, source.getLength());
    segment.addParagraph(&source, 7, 9);
    ASSERT_EQ(segment.getNumberOfParagraphs(), 3);
    // Inserting into the source after the copies were made shows that the stored paragraphs are
    // separate objects.
    source.insertString(0, U">> ");
    ASSERT_EQ(source.getText(false), U">> hello world");
    EXPECT_EQ(segment.getParagraph(0)->getText(false), U"hello world") << "editing the source leaves the copy";
    EXPECT_EQ(segment.getParagraph(1)->getText(false), U"hello world") << "the range 1..length is a full copy";
    EXPECT_EQ(segment.getParagraph(2)->getText(false), U"wor") << "characters 7..9";
    EXPECT_NE(segment.getParagraph(0).get(), &source);
    // getParagraph hands back the stored pointer itself, so two calls compare equal.
    EXPECT_EQ(segment.getParagraph(1), segment.getParagraph(1)) << "the stored paragraph itself, twice";
    // Index 3 is one past the three stored paragraphs, and -1 is below the first; both must throw.
    EXPECT_THROW(segment.getParagraph(3), OutOfBoundsException);
    EXPECT_THROW(segment.getParagraph(-1), OutOfBoundsException);
    // A null source throws even when a range is given.
    EXPECT_THROW(segment.addParagraph(nullptr, 1, 2), NilObjectException);
}

TEST(FTSegment, SetParentMovesEveryParagraphAndItem)
{
    PositionsFixture f;
    f.fill({U"ab", U"cd"});
    FTSegment segment;
    segment.addParagraph(f.doc.getParagraph(0).get());
    // Paragraph 1 contributes only its first character, "c", as a range of 1 to 1.
    segment.addParagraph(f.doc.getParagraph(1).get(), 1, 1);

    PositionsFixture other;
    // After the move, each paragraph and every item inside it must name the other fixture's
    // control and document.
    segment.setParent(&other.control);
    for (int64_t i = 0; i < segment.getNumberOfParagraphs(); ++i) {
        FTParagraph& p = *segment.getParagraph(i);
        EXPECT_EQ(p.parentControl, &other.control) << "paragraph " << i;
        EXPECT_EQ(p.doc, &other.doc) << "paragraph " << i;
        for (int64_t k = 0; k < p.getItemCount(); ++k) {
            EXPECT_EQ(p.getItem(k)->parentControl, &other.control) << "paragraph " << i << " item " << k;
            EXPECT_EQ(p.getItem(k)->doc, &other.doc) << "paragraph " << i << " item " << k;
        }
    }
}
