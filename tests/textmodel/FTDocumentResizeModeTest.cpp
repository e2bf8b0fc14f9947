// Tests of entering picture resize mode: the handle under a point, the selection at the picture, read-only
// controls, re-entering a flagged picture, and the picture under a display point.
#include "FTPicture.h"
#include "PositionsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Derives from PositionsFixture and passes the scale both to the base and to control.contextScale;
// the first test asserts the picture's width is 40 times this scale, so 80 at scale 2.
struct ResizeFixture : PositionsFixture {
    // Paragraphs "a", "b" and "abc" + picture + "de": the picture is item position 4 of paragraph 2.
    explicit ResizeFixture(double context = 1.0) : PositionsFixture(false, context)
    {
        control.contextScale = context;
        // Every handle point in the first test is computed from this 40 by 30 size, as scaled.
        Picture source(40, 30, Color::fromRGB(0x3366CC));
        picture = std::make_shared<FTPicture>(&control, &source, true, true);
        add({run(U"a")});
        add({run(U"b")});
        // The three characters of "abc" come first, so the picture spans offsets 3 to 4, which is
        // the range the selection assertions expect.
        paragraph = add({run(U"abc"), picture, run(U"de")});
        layout();
        place(0, 0, true);
    }

    std::shared_ptr<FTPicture> picture;
    std::shared_ptr<FTParagraph> paragraph;
};

} // namespace

TEST(FTDocumentResizeMode, TheHandleUnderThePoint)
{
    // Each scale gets a fresh fixture, so the handle cases run against a picture and a corner
    // square that are both scaled.
    for (const double context : {1.0, 2.0}) {
        ResizeFixture f(context);
        const int64_t w = f.picture->getPicture()->width();
        const int64_t h = f.picture->getPicture()->height();
        ASSERT_EQ(w, int64_t(40 * context));
        // Size of the corner square, rounded: 10 at scale 1 and 20 at scale 2. The square's
        // top-left case is then (30, 20) on the 40 by 30 picture and (60, 40) on the 80 by 60 one.
        const int64_t k = int64_t(std::lround(10 * context));
        struct Case {
            const char* what;
            int64_t x, y;
            int64_t handle;
        };
        // Points are relative to the picture's top-left. At scale 1 they are (39, 29), (30, 20),
        // (39, 15), (20, 29), (20, 15) and (1, 29). Only right, bottom and bottom-right handles
        // are expected, so the bottom-left corner gets none.
        const Case cases[] = {
            {"the bottom-right corner", w - 1, h - 1, FTPicture::HandleBottomRight},
            {"the corner square's top-left", w - k, h - k, FTPicture::HandleBottomRight},
            {"the middle of the right edge", w - 1, h / 2, FTPicture::HandleRight},
            {"the middle of the bottom edge", w / 2, h - 1, FTPicture::HandleBottom},
            {"the picture's middle", w / 2, h / 2, FTPicture::HandleNone},
            {"the bottom-left corner", 1, h - 1, FTPicture::HandleNone},
        };
        for (const Case& c : cases) {
            // Leaves the mode before each case, because re-entering the same picture can keep its
            // earlier handle, as EnteringByItemPositionAndByOffset asserts.
            f.doc.setResizePicture();
            f.doc.setResizePicture(f.picture, f.paragraph, c.x, c.y);
            const std::string what = std::string(c.what) + " at context scale " + std::to_string(int(context));
            EXPECT_EQ(f.doc.getResizeHandle(), c.handle) << what;
            // Even a point on no handle still enters resize mode and records the picture and its
            // paragraph.
            EXPECT_TRUE(f.picture->isResizeMode()) << what;
            EXPECT_EQ(f.doc.getResizePicture(), f.picture) << what;
            EXPECT_EQ(f.doc.getResizeParagraph(), f.paragraph) << what;
        }
    }
}

TEST(FTDocumentResizeMode, EnteringSelectsThePicture)
{
    ResizeFixture f;
    // Without a point the handle stays 0, and the picture's single character, offsets 3 to 4,
    // becomes the selection.
    f.doc.setResizePicture(f.picture, f.paragraph);
    EXPECT_TRUE(f.doc.isInResizeMode());
    EXPECT_EQ(f.doc.getResizeHandle(), 0);
    EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{2, 3, false}, {2, 4, false}}));
    EXPECT_EQ(f.doc.getSelectionLength(), 1);
    // Clears the stored range, yet the picture in resize mode still answers as the selection with
    // the same range.
    f.doc.deselectAll();
    EXPECT_TRUE(f.doc.isSelected()) << "the picture in resize mode stays the selection";
    EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{2, 3, false}, {2, 4, false}}));

    // The form with a point leaves the selection alone.
    f.doc.setResizePicture();
    // Clears the stored range first, so the final isSelected reflects only what the point form
    // stored.
    f.doc.setSelectionRange();
    f.doc.setResizePicture(f.picture, f.paragraph, 5, 5);
    // Leaving resize mode removes the picture's share of the selection, so a false result means
    // the point form stored no range.
    f.doc.setResizePicture();
    EXPECT_FALSE(f.doc.isSelected());
}

TEST(FTDocumentResizeMode, AReadOnlyControlNeverEnters)
{
    ResizeFixture f;
    // With readOnly set, the four entry forms below are each tried, and all of them must leave the
    // mode, the flag and the selection untouched.
    f.control.readOnly = true;
    f.doc.setResizePicture(f.picture, f.paragraph);
    f.doc.setResizePicture(f.picture, f.paragraph, 39, 29);
    f.doc.setResizePicture(f.paragraph, 4, 39, 29);
    f.doc.setResizePictureAtOffset(f.at(2, 3));
    EXPECT_FALSE(f.doc.isInResizeMode());
    EXPECT_FALSE(f.picture->isResizeMode());
    EXPECT_FALSE(f.doc.isSelected());
}

TEST(FTDocumentResizeMode, EnteringByItemPositionAndByOffset)
{
    ResizeFixture f;
    // Item position 4 is the picture, and (39, 29) is its bottom-right pixel at scale 1.
    f.doc.setResizePicture(f.paragraph, 4, 39, 29);
    EXPECT_EQ(f.doc.getResizePicture(), f.picture);
    EXPECT_EQ(f.doc.getResizeHandle(), FTPicture::HandleBottomRight);
    EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{2, 3, false}, {2, 4, false}}));

    // (20, 15) is the picture's middle, which names no handle on a fresh entry, yet the handle
    // stays bottom-right.
    f.doc.setResizePicture(f.paragraph, 4, 20, 15);
    EXPECT_EQ(f.doc.getResizeHandle(), FTPicture::HandleBottomRight) << "the same picture keeps its handle";

    // Item position 2 falls on the text, so the mode is left and the picture's flag is cleared.
    f.doc.setResizePicture(f.paragraph, 2, 0, 0);
    EXPECT_FALSE(f.doc.isInResizeMode()) << "a text item leaves the mode";
    EXPECT_FALSE(f.picture->isResizeMode());

    // Offset 3 is just before the picture, so the picture after it is entered.
    f.doc.setResizePictureAtOffset(f.at(2, 3));
    EXPECT_EQ(f.doc.getResizePicture(), f.picture) << "the picture just after the position";
    EXPECT_TRUE(f.picture->isResizeMode());

    // Offset 4 is past the picture, with "de" after it. The record is forgotten but the flag
    // stays, which the next call relies on.
    f.doc.setResizePictureAtOffset(f.at(2, 4));
    EXPECT_FALSE(f.doc.isInResizeMode()) << "text after the position forgets the state";
    EXPECT_TRUE(f.picture->isResizeMode()) << "but leaves the picture's flag";

    // Finds the still-flagged picture and restores the picture, the paragraph and the handle from
    // the point.
    f.doc.findResizeModePicture(39, 29);
    EXPECT_EQ(f.doc.getResizePicture(), f.picture) << "the flagged picture is taken back";
    EXPECT_EQ(f.doc.getResizeParagraph(), f.paragraph);
    EXPECT_EQ(f.doc.getResizeHandle(), FTPicture::HandleBottomRight);

    // Clears every picture's flag, so nothing is left to be found.
    f.doc.deselectResizePictures();
    f.doc.findResizeModePicture(39, 29);
    EXPECT_FALSE(f.doc.isInResizeMode()) << "no flagged picture: the state is cleared";
}

TEST(FTDocumentResizeMode, ThePictureUnderADisplayPoint)
{
    ResizeFixture f;
    int64_t page = 0;
    int64_t left = 0;
    int64_t bottom = 0;
    // Reads where the picture was last drawn; the point (left + 5, bottom - 5) then lies inside
    // it.
    f.picture->getLastDrawnCoordinates(page, left, bottom);
    ASSERT_GT(left, 0);

    std::shared_ptr<FTParagraph> paragraph;
    std::shared_ptr<FTPicture> picture;
    EXPECT_TRUE(f.doc.isPointInPicture(left + 5, bottom - 5, 0, 600, paragraph, picture));
    EXPECT_EQ(picture, f.picture);
    EXPECT_EQ(paragraph, f.paragraph);

    // Fifteen points to the left of the picture falls on "abc"; a miss also sets both outputs to
    // null.
    EXPECT_FALSE(f.doc.isPointInPicture(left - 15, bottom - 5, 0, 600, paragraph, picture)) << "on the text";
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(paragraph, nullptr);

    // In page view a point on a page below the last one the display reaches touches nothing.
    ResizeFixture paged;
    paged.control.pageView = true;
    // Marking every paragraph dirty lets the next layout redo them all with page view on.
    paged.doc.markAllParagraphsDirty();
    paged.layout();
    // The outputs are preset to the fixture's objects, so the checks below show that a point past
    // the reachable pages leaves them untouched instead of nulling them.
    paragraph = paged.paragraph;
    picture = paged.picture;
    EXPECT_FALSE(paged.doc.isPointInPicture(100, 400, 0, 100, paragraph, picture));
    EXPECT_EQ(picture, paged.picture);
    EXPECT_EQ(paragraph, paged.paragraph);
}
