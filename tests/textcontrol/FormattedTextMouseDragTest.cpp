// Tests of the gesture after a press: resizing a picture by its handles with one undo step per drag, the
// release of a click on a picture, and the wheel.
#include "MouseFixture.h"

namespace {

class FormattedTextMouseDragTest : public MouseFixture {
protected:
    // An open control holding "ab" with a 100 × 50 picture between the two letters, put into resize mode
    // by a click, as the user does.
    std::shared_ptr<FTPicture> clickedPicture()
    {
        openWith({U"ab"});
        const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 100, 50);
        click(onPicture(*picture, 50, 25));
        ticks += 100;
        return picture;
    }
    std::pair<int, int> shown(const FTPicture& picture)
    {
        return {picture.getPicture()->width(), picture.getPicture()->height()};
    }
};

TEST_F(FormattedTextMouseDragTest, AClickOnAPicturePutsItInResizeModeAndShowsItsHandles)
{
    openWith({U"ab"});
    const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 100, 50);
    const int changes = mc().textChanged;
    const int64_t undoItems = control->getUndoManager()->undoCount();
    click(onPicture(*picture, 50, 25));
    EXPECT_EQ(doc().getResizePicture(), picture);
    EXPECT_TRUE(picture->isResizeMode());
    // Nothing changed, but the host hears of it; a click records no undo step.
    EXPECT_EQ(mc().textChanged, changes + 1);
    EXPECT_EQ(control->getUndoManager()->undoCount(), undoItems);
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextMouseDragTest, DraggingAHandleResizesWithOneUndoStepThatGivesTheOldSizeBack)
{
    const std::shared_ptr<FTPicture> picture = clickedPicture();
    ASSERT_EQ(shown(*picture), std::make_pair(100, 50));
    VUVUndoManager& manager = *control->getUndoManager();

    const QPoint handle = onPicture(*picture, 99, 25);
    press(handle);
    ASSERT_EQ(doc().getResizeHandle(), FTPicture::HandleRight);
    // The press on a handle neither moves the caret nor starts a text selection.
    EXPECT_FALSE(mc().inMouseDrag);
    for (int step = 1; step <= 4; ++step)
        drag(handle + QPoint(25 * step, 0));
    release(handle + QPoint(100, 0));

    EXPECT_GT(shown(*picture).first, 150);
    EXPECT_EQ(manager.getUndoName(), QStringLiteral("Image Resize"));
    manager.undo();
    EXPECT_EQ(shown(*picture), std::make_pair(100, 50));
    // The four drag steps made one undo step: nothing is left to undo.
    EXPECT_FALSE(manager.isUndoable());
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextMouseDragTest, APictureNeverShrinksBelowThreePixelsEachWay)
{
    for (const auto modifiers : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        const std::shared_ptr<FTPicture> picture = clickedPicture();
        const QPoint corner = onPicture(*picture, 99, 49);
        press(corner, modifiers);
        ASSERT_EQ(doc().getResizeHandle(), FTPicture::HandleBottomRight);
        drag(corner - QPoint(300, 300), modifiers);
        release(corner - QPoint(300, 300), modifiers);
        const auto [w, h] = shown(*picture);
        EXPECT_GE(w, 3) << modifiers;
        EXPECT_GE(h, 3) << modifiers;
        if (modifiers == Qt::AltModifier) {
            // Without its proportions kept the picture goes down to 3 × 3 exactly.
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(3, 3));
        }
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseDragTest, ADragOnThePictureAwayFromItsHandlesDragsItOutAfterFifteenTicks)
{
    for (const auto& [since, drags] : std::vector<std::pair<int64_t, int>>{{14, 0}, {15, 1}}) {
        const std::shared_ptr<FTPicture> picture = clickedPicture();
        const QPoint middle = onPicture(*picture, 50, 25);
        press(middle);
        ASSERT_EQ(doc().getResizeHandle(), FTPicture::HandleNone);
        ASSERT_EQ(mc().clickCount, 1);
        // Time is counted from the last press that found nothing selected.
        mc().absoluteMouseDownTime = ticks - since;
        drag(middle - QPoint(60, 0));
        EXPECT_EQ(mc().pictureDrags, drags) << since;
        // Either way no text is selected and the picture keeps its size and its resize mode.
        EXPECT_FALSE(mc().inMouseDrag) << since;
        EXPECT_EQ(doc().getResizePicture(), picture) << since;
        EXPECT_EQ(shown(*picture), std::make_pair(100, 50)) << since;
        release(middle - QPoint(60, 0));
        EXPECT_FALSE(mc().inMouseDownEvent) << since;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseDragTest, APictureGrownOntoTheNextPageTakesTheViewToThatPage)
{
    // Given a page 2 inches high with quarter-inch margins (108 pixels of text), a paragraph of text and a
    // 40-pixel picture below it on the first page, and enough text after it to scroll a few pages
    std::vector<std::u32string> texts{U"some text", U"x"};
    texts.resize(40, U"more text");
    MouseControl& c = openWith(texts);
    c.setPageViewMode();
    c.setPageSize(4, 2);
    c.setMargins(0.25, 0.25, 0.25, 0.25);
    const std::shared_ptr<FTPicture> picture = insertPicture(1, 1, 60, 40);
    FTPage* page = nullptr;
    int64_t left = 0;
    int64_t top = 0;
    ASSERT_TRUE(c.findPictureCoordinates(picture.get(), page, left, top));
    ASSERT_EQ(page->getAbsolutePage(), 0);
    click(onPicture(*picture, 30, 20));
    ticks += 100;
    ASSERT_EQ(doc().getResizePicture(), picture);

    // When its bottom handle is dragged down, without keeping proportions, until it no longer fits
    const QPoint handle = onPicture(*picture, 30, 39);
    press(handle, Qt::AltModifier);
    ASSERT_EQ(doc().getResizeHandle(), FTPicture::HandleBottom);
    drag(handle + QPoint(0, 45), Qt::AltModifier);

    // Then the picture is on the second page and the view shows that page's top
    ASSERT_TRUE(c.findPictureCoordinates(picture.get(), page, left, top));
    EXPECT_EQ(page->getAbsolutePage(), 1);
    EXPECT_EQ(-c.getYDisplayPosition(), doc().getPageTop(1, c.getScale()));
    release(handle + QPoint(0, 45), Qt::AltModifier);
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextMouseDragTest, QtWheelTurnsScrollTheViewTheControlsWay)
{
    struct Case {
        int64_t screen;
        QPoint angle; // Qt's: positive when turned away from the user
        int expectedMove;
        std::pair<int64_t, int64_t> reported;
    };
    const std::vector<Case> cases{
        {0, {0, -120}, 12, {0, 3}}, // a notch toward the user: three lines down
        {0, {0, 120}, -12, {0, -3}},
        {1, {0, -40}, 8, {0, 2}},   // one line on a screen of scale 2
    };
    for (const Case& k : cases) {
        std::vector<std::u32string> many(80, U"line of text");
        MouseControl& c = openWith(many, k.screen);
        FTScrollbar& bar = *c.getVScrollbar();
        bar.setValue(100);
        const int before = bar.value();
        wheel(QPoint(50, 50), k.angle);
        EXPECT_EQ(bar.value() - before, k.expectedMove) << k.angle.y();
        ASSERT_EQ(c.wheels.size(), size_t(1));
        EXPECT_EQ(c.wheels.front(), k.reported);
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextMouseDragTest, WheelAmountsBelowALineAddUp)
{
    std::vector<std::u32string> many(80, U"line of text");
    MouseControl& c = openWith(many);
    FTScrollbar& bar = *c.getVScrollbar();
    bar.setValue(100);
    // A fine-grained wheel turns by a fifth of a notch: three make 1.8 lines, of which one is scrolled.
    for (int i = 0; i < 3; ++i)
        wheel(QPoint(50, 50), QPoint(0, -24));
    EXPECT_EQ(bar.value(), 104);
    EXPECT_EQ(c.wheels.size(), size_t(1));
}

} // namespace
