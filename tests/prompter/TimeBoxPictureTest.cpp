/*
 * Tests of TimeBoxPicture, which draws the prompter's time-remaining box into a picture sized by a
 * scale and passes it to an upload callback. The tests check when it redraws: on a new second, a
 * new scale, after Invalidate, or after Clear. They also check that a failed upload is tried
 * again. A counting prompter stands in for the scroll model so the tests can count draws.
 */
#include "TimeBoxPicture.h"

#include "Picture.h"
#include "clsPrompter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Shows a settable number of seconds and counts the time boxes drawn.
class CountingPrompter : public clsPrompter {
public:
    CountingPrompter() { ShowTimeRemaining = true; }
    // Update reads the seconds from here, so a test changes `seconds` to make a new second.
    int64_t TimeRemainingSec() override { return seconds; }
    void DrawTime(Graphics* g, int64_t x, int64_t y, int64_t width, int64_t height) override
    {
        ++draws;
        clsPrompter::DrawTime(g, x, y, width, height);
    }
    int64_t seconds = 5;
    int draws = 0;
};

// Keeps the raw pointer of each uploaded picture, so tests can count uploads and compare them with
// box.picture().
struct Uploads {
    std::vector<const Picture*> pictures;
    TimeBoxPicture::Upload fn()
    {
        return [this](const std::shared_ptr<Picture>& picture) { pictures.push_back(picture.get()); };
    }
};

} // namespace

TEST(TimeBoxPicture, IsTheBoxInPixelsAndRedrawnAndUploadedOnlyOnANewSecond)
{
    CountingPrompter p;
    TimeBoxPicture box;
    Uploads up;
    box.Update(p, 2.0, up.fn());
    ASSERT_NE(box.picture(), nullptr);
    // The box is 80 × 32 times the scale: 160 × 64 at 2.0, and 120 × 48 at 1.5 in the next test.
    EXPECT_EQ(box.picture()->width(), 160);
    EXPECT_EQ(box.picture()->height(), 64);
    EXPECT_EQ(p.draws, 1);
    ASSERT_EQ(up.pictures.size(), 1u);
    EXPECT_EQ(up.pictures[0], box.picture().get());

    box.Update(p, 2.0, up.fn());
    EXPECT_EQ(p.draws, 1) << "same second: nothing redrawn";
    EXPECT_EQ(up.pictures.size(), 1u);

    const Picture* kept = box.picture().get();
    p.seconds = 6;
    box.Update(p, 2.0, up.fn());
    EXPECT_EQ(p.draws, 2);
    EXPECT_EQ(up.pictures.size(), 2u);
    EXPECT_EQ(box.picture().get(), kept) << "redrawn in place";
}

TEST(TimeBoxPicture, ANewScaleMakesANewPictureAndUploadsIt)
{
    CountingPrompter p;
    TimeBoxPicture box;
    Uploads up;
    box.Update(p, 1.0, up.fn());
    box.Update(p, 1.5, up.fn());
    EXPECT_EQ(box.picture()->width(), 120);
    EXPECT_EQ(box.picture()->height(), 48);
    EXPECT_EQ(p.draws, 2);
    EXPECT_EQ(up.pictures.size(), 2u);
}

TEST(TimeBoxPicture, InvalidateRedrawsButUploadsOnlyOnANewSecondAndClearStartsAfresh)
{
    CountingPrompter p;
    TimeBoxPicture box;
    Uploads up;
    box.Update(p, 1.0, up.fn());
    // After Invalidate the same second is drawn again, yet the upload count stays at one.
    box.Invalidate();
    box.Update(p, 1.0, up.fn());
    EXPECT_EQ(p.draws, 2);
    EXPECT_EQ(up.pictures.size(), 1u);

    box.Clear();
    EXPECT_EQ(box.picture(), nullptr);
    box.Update(p, 1.0, up.fn());
    EXPECT_EQ(p.draws, 3);
    EXPECT_EQ(up.pictures.size(), 2u);
}

TEST(TimeBoxPicture, AFailedUploadIsTriedAgainOnTheSameSecond)
{
    CountingPrompter p;
    TimeBoxPicture box;
    int calls = 0;
    const auto failing = [&calls](const std::shared_ptr<Picture>&) {
        ++calls;
        throw std::runtime_error("no texture");
    };
    // The throwing upload escapes Update after the draw; the next Update at the same second
    // uploads without drawing again.
    EXPECT_THROW(box.Update(p, 1.0, failing), std::runtime_error);
    Uploads up;
    box.Update(p, 1.0, up.fn());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.draws, 1) << "the picture itself was drawn";
    EXPECT_EQ(up.pictures.size(), 1u);
}
