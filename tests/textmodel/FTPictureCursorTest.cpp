// Tests of the pointer a picture in resize mode gives its control.

#include "FTPicture.h"

#include "FakeControl.h"
#include "Picture.h"

#include <gtest/gtest.h>

namespace {

// A control that keeps the pointer set on it and counts the changes.
class PointerControl : public FakeControl {
public:
    std::optional<Qt::CursorShape> getMouseCursor() override { return shown; }
    void setMouseCursor(std::optional<Qt::CursorShape> cursor) override
    {
        shown = cursor;
        ++changes;
    }
    std::optional<Qt::CursorShape> shown;
    int changes = 0;
};

TEST(FTPictureCursor, SetsTheControlsPointerOnlyWhenItDiffersAndRemembersIt)
{
    PointerControl control;
    const Picture pixels(20, 10, Color::fromRGB(0xFF0000));
    FTPicture picture(&control, &pixels, true, false);
    EXPECT_EQ(picture.getCurrentCursor(), std::nullopt);

    picture.setCursor(Qt::SizeHorCursor);
    EXPECT_EQ(control.shown, Qt::SizeHorCursor);
    EXPECT_EQ(picture.getCurrentCursor(), Qt::SizeHorCursor);
    EXPECT_EQ(control.changes, 1);

    // The pointer the control already shows changes nothing, not even the one the picture remembers.
    control.shown = Qt::IBeamCursor;
    picture.setCursor(Qt::IBeamCursor);
    EXPECT_EQ(control.changes, 1);
    EXPECT_EQ(picture.getCurrentCursor(), Qt::SizeHorCursor);

    picture.setCursor(std::nullopt);
    EXPECT_EQ(control.shown, std::nullopt);
    EXPECT_EQ(picture.getCurrentCursor(), std::nullopt);
    EXPECT_EQ(control.changes, 2);
}

} // namespace
