// Tests of the pointer shape over the control and of the press on a picture's resize handle.
#include "MouseFixture.h"

namespace {

// Adds to the mouse fixture a way to give the control focus and a one-call pointer probe.
class FormattedTextPointerTest : public MouseFixture {
protected:
    // Gives the control focus only when it lacks it; the last checks of the link test show that
    // without focus the pointer is left as it was.
    void focus()
    {
        if (!control->getFocusState())
            control->callGotFocus();
    }
    std::optional<Qt::CursorShape> pointerAt(QPoint p)
    {
        // Points are given in logical pixels and sent scaled by the context factor and truncated:
        // at a factor of 2, (10, 5) goes in as (20, 10). An empty answer is the standard arrow.
        const double f = control->ContextScaleFactor();
        control->setMousePointer(int64_t(p.x() * f), int64_t(p.y() * f));
        return control->getMouseCursor();
    }
};

TEST_F(FormattedTextPointerTest, EachHandleShowsItsResizeArrow)
{
    struct Case {
        int64_t hx, hy;
        int64_t handle;
        Qt::CursorShape shape;
    };
    // Points on the 100 × 50 picture: the middle of its right edge, the middle of its bottom edge
    // and its bottom-right corner.
    const std::vector<Case> cases{
        {99, 25, FTPicture::HandleRight, Qt::SizeHorCursor},
        {50, 49, FTPicture::HandleBottom, Qt::SizeVerCursor},
        {99, 49, FTPicture::HandleBottomRight, Qt::SizeFDiagCursor},
    };
    for (const Case& k : cases) {
        openWith({U"ab"});
        focus();
        const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 100, 50);
        // The first click selects the picture, so the later press can land on one of its handles.
        click(onPicture(*picture, 50, 25));
        ticks += 100;
        const FTInsertionOffset before = doc().getInsertionOffset();
        press(onPicture(*picture, k.hx, k.hy));
        EXPECT_EQ(doc().getResizeHandle(), k.handle);
        EXPECT_EQ(control->getMouseCursor(), k.shape) << k.handle;
        // While the button is held the pointer stays the handle's arrow, wherever it goes.
        drag(onPicture(*picture, k.hx + 3, k.hy + 3));
        EXPECT_EQ(control->getMouseCursor(), k.shape) << k.handle;
        // The drag does not move the caret.
        EXPECT_EQ(doc().getInsertionOffset().offset, before.offset);
        // The release gives the standard arrow back.
        release(onPicture(*picture, k.hx + 3, k.hy + 3));
        EXPECT_EQ(control->getMouseCursor(), std::nullopt) << k.handle;
        delete control;
        control = nullptr;
    }
}

TEST_F(FormattedTextPointerTest, HandleZeroOrAnUnknownHandleChangesNothing)
{
    openWith({U"ab"});
    focus();
    const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 100, 50);
    click(onPicture(*picture, 50, 25));
    control->setMouseCursor(Qt::IBeamCursor);
    // None of 0, 6 and 9 is one of the handles the first test uses, and the I-beam set above stays
    // for each.
    for (int64_t handle : {0, 6, 9}) {
        control->setHandleCursor(handle);
        EXPECT_EQ(control->getMouseCursor(), Qt::IBeamCursor) << handle;
    }
}

TEST_F(FormattedTextPointerTest, TextShowsTheIBeamLinksThePointingHandTheBarStripsTheArrow)
{
    openWith({U"see the link here"});
    // The link covers offsets 8 to 12, the word "link"; offset 10 lies in it and offset 2 in
    // "see".
    FTInsertionOffset from = doc().newInsertionOffset(0, 8);
    FTInsertionOffset to = doc().newInsertionOffset(0, 12);
    doc().ChangeHyperLink(&from, &to, QStringLiteral("https://example.org/"), false);
    control->updateFull();
    focus();
    EXPECT_EQ(pointerAt(at(0, 2)), Qt::IBeamCursor);
    EXPECT_EQ(pointerAt(at(0, 10)), Qt::PointingHandCursor);
    // The strips of the vertical and the horizontal bar.
    EXPECT_EQ(pointerAt(QPoint(control->width() - 3, 10)), std::nullopt);
    EXPECT_EQ(pointerAt(QPoint(10, control->height() - 3)), std::nullopt);
    // Without the focus nothing changes.
    control->setMouseCursor(Qt::WaitCursor);
    control->callLostFocus();
    // The wait cursor is set again after the focus is lost, so the answer shows that the probe
    // itself changed nothing.
    control->setMouseCursor(Qt::WaitCursor);
    EXPECT_EQ(pointerAt(at(0, 10)), Qt::WaitCursor);
}

TEST_F(FormattedTextPointerTest, WhileAPictureIsInResizeModeTextShowsTheArrow)
{
    openWith({U"ab some text"});
    focus();
    const std::shared_ptr<FTPicture> picture = insertPicture(0, 1, 40, 20);
    click(onPicture(*picture, 20, 10));
    ASSERT_TRUE(doc().isInResizeMode());
    points.clear();
    control->setMouseCursor(Qt::IBeamCursor);
    // Offset 8 lies in the text after the picture; in resize mode the I-beam set above gives way
    // to the standard arrow.
    EXPECT_EQ(pointerAt(at(0, 8)), std::nullopt);
}

} // namespace
