// Tests of the speed slider: knob position and value mapping, grabbing, the drag area and releasing.
#include "clsPrompterSlider.h"

#include "Picture.h"
#include "PictureResources.h"
#include "QRT_Preferences.h"
#include "clsPrompter.h"
#include "clsPrompterToolbar.h"

#include <gtest/gtest.h>

namespace {
struct SliderFixture : ::testing::Test {
    SliderFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        toolbar = std::make_unique<clsPrompterToolbar>(&prompter, false);
        s = toolbar->Slider();
    }
    ~SliderFixture() override { QRT_Preferences::setMyDict(nullptr); }
    clsPrompter prompter;
    std::unique_ptr<clsPrompterToolbar> toolbar;
    clsPrompterSlider* s = nullptr;
};
} // namespace

TEST_F(SliderFixture, PicturesAndMapping)
{
    // Track 130 wide, knob 10: the knob travels 120 points.
    EXPECT_EQ(PictureResources::named("PROMPT_Slider")->width(), 130);
    EXPECT_EQ(PictureResources::named("PROMPT_SliderWidget")->width(), 10);
    const int64_t L = s->Left();
    EXPECT_EQ(L, 191);
    const std::pair<double, int64_t> cases[] = {{-5, L + 20}, {0, L + 80}, {5, L + 140}, {2.5, L + 110}};
    for (const auto& [v, x] : cases) {
        EXPECT_EQ(s->XPositionFromValue(v), x) << v;
        EXPECT_DOUBLE_EQ(s->ValueFromXPosition(x), v) << v;
    }
    // Beyond the track ends: the end values.
    EXPECT_DOUBLE_EQ(s->ValueFromXPosition(L - 50), -5);
    EXPECT_DOUBLE_EQ(s->ValueFromXPosition(L + 500), 5);
    EXPECT_EQ(s->MinimumLabel(), "-5");
    EXPECT_EQ(s->MaximumLabel(), "+5");
    EXPECT_EQ(clsPrompterSlider::FormatValue(2.5), "2.5");
    EXPECT_EQ(clsPrompterSlider::FormatValue(0), "0.0");
    EXPECT_EQ(clsPrompterSlider::FormatValue(-1), "-1.0");
}

TEST_F(SliderFixture, ValueClampsAndMarksDirtyOnChangeOnly)
{
    s->setValue(7);
    EXPECT_DOUBLE_EQ(s->Value(), 5);
    s->Dirty = false;
    s->setValue(5);
    EXPECT_FALSE(s->Dirty);
    // Narrowing the bounds adjusts the value at its next read, without marking dirty through the read.
    s->setMaximum(3);
    s->Dirty = false;
    EXPECT_DOUBLE_EQ(s->Value(), 3);
    EXPECT_FALSE(s->Dirty);
}

TEST_F(SliderFixture, DragAreaEdges)
{
    const int64_t L = s->Left(), W = s->Width();
    struct Case {
        int64_t x, y;
        bool in;
    };
    const Case cases[] = {{L - 99, 20, true},  {L - 100, 20, false}, {L + W + 99, 20, true},
                          {L + W + 100, 20, false}, {L, 1, true},    {L, 0, false},
                          {L, 39, true},       {L, 40, false}};
    for (const Case& c : cases)
        EXPECT_EQ(s->DragAreaContainsPoint(c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST_F(SliderFixture, GrabDragAndRelease)
{
    const int64_t L = s->Left(), W = s->Width();
    const int64_t centre = L + 80 + 5; // value 0
    // 10 points from the centre does not grab; 9 does.
    EXPECT_FALSE(toolbar->MouseDown(centre + 10, 20));
    EXPECT_FALSE(s->Dragging());
    ASSERT_TRUE(toolbar->MouseDown(centre - 9, 20));
    EXPECT_TRUE(s->Dragging());
    // Releasing 150 right of the control leaves everything as it was.
    toolbar->MouseDrag(L + W + 150, 20);
    EXPECT_FALSE(s->Dragging());
    toolbar->MouseUp(L + W + 150, 20);
    EXPECT_DOUBLE_EQ(s->Value(), 0);
    EXPECT_DOUBLE_EQ(prompter.Speed, 0);

    // Releasing 50 right of it takes the maximum and sets the speed.
    ASSERT_TRUE(toolbar->MouseDown(centre, 20));
    toolbar->MouseUp(L + W + 50, 20);
    EXPECT_DOUBLE_EQ(s->Value(), 5);
    EXPECT_DOUBLE_EQ(prompter.Speed, 1);

    // Grab and release without moving: the value stays and the action still runs.
    prompter.Speed = 0.3;
    ASSERT_TRUE(toolbar->MouseDown(L + 140 + 5, 20));
    toolbar->MouseUp(L + 140 + 5, 20);
    EXPECT_DOUBLE_EQ(s->Value(), 5);
    EXPECT_DOUBLE_EQ(prompter.Speed, 1);
}
