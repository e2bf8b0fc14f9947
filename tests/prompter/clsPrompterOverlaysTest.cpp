// Tests of the scroll model's overlays and pointer input: the time box, the toolbar picture and its
// preparation, the toolbar's visibility and hit area, the cue-adjustment band and pointer forwarding.
#include "clsPrompter.h"

#include "FakePrompterHosts.h"
#include "Graphics.h"
#include "IScript.h"
#include "PaintProbe.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// A scroll model 400 × 600 with a left margin band of 50 (Margin 30 + 20) and a toolbar 400 × 50.
struct OverlayFixture {
    OverlayFixture()
    {
        // Members are built in declaration order before this body runs, so the toolbar already
        // exists when it is handed over here.
        p.setWidth(400);
        p.setHeight(600);
        p.Margin = 30;
        p.SetToolbar(toolbar);
    }
    std::shared_ptr<FakeToolbar> toolbar = std::make_shared<FakeToolbar>();
    clsPrompter p;
};

} // namespace

TEST(clsPrompterOverlays, TimeBoxTextIsMinutesAndSecondsWithoutHours)
{
    // Division truncates toward zero, so a negative count signs both fields (−75 gives −1 and −15,
    // −5 gives 0 and −5); hours fold into minutes (3725 is 62:05), and minutes may run past two
    // digits.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {75, "01:15"}, {3725, "62:05"}, {6000, "100:00"}, {-75, "-01:-15"}, {-5, "00:-05"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(clsPrompter::FormatTimeBox(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(clsPrompterOverlays, TimeBoxIsFilledFramedAndLeavesTheCueColour)
{
    clsPrompter p;
    p.CueColor = Color::fromRGB(0x00FF00);
    Picture picture(200, 80, Color::white());
    Graphics& g = picture.graphics();

    // The box covers columns 20 to 179 and rows 10 to 69; its corner pixel is the frame and a
    // pixel five inside it is the fill.
    p.DrawTime(&g, 20, 10, 160, 60);

    const Color fill = Color::fromRGB(0x242D24);
    const Color putty = Color::fromRGB(0xE2DFD6);
    EXPECT_EQ(picture.pixel(10, 5), Color::white()) << "nothing outside the box";
    EXPECT_EQ(picture.pixel(20, 10), putty) << "the frame";
    EXPECT_EQ(picture.pixel(25, 15), fill);
    // The text "00:00" is centred: its pixels lie in the middle of the box.
    Picture inner(120, 40, fill);
    for (int64_t y = 0; y < 40; ++y)
        for (int64_t x = 0; x < 120; ++x)
            inner.setPixel(x, y, picture.pixel(40 + x, 20 + y));
    const paintprobe::Box text = paintprobe::paintedBox(inner, fill);
    ASSERT_FALSE(text.empty());
    EXPECT_NEAR((text.left + text.right) / 2.0, 60, 4);
    // Drawing the box changes the graphics colour, and the test requires the cue colour to be
    // restored when it finishes.
    EXPECT_EQ(g.foreColor(), p.CueColor);
}

TEST(clsPrompterOverlays, ToolbarPictureSpansTheGraphicsWidthKeepingItsProportions)
{
    OverlayFixture f;
    const Color red = Color::fromRGB(0xFF0000);
    // A 100 × 10 picture stretched to the 400-pixel width keeps its ratio, so it must fill rows 0
    // to 39.
    f.toolbar->picture = std::make_shared<Picture>(100, 10, red);
    f.toolbar->updateRequired = true;
    Picture target(400, 100, Color::white());

    f.p.DrawControls(&target.graphics());

    EXPECT_EQ(f.toolbar->width, 400);
    EXPECT_EQ(f.toolbar->updates, 1);
    const paintprobe::Box box = paintprobe::paintedBox(target);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 399);
    EXPECT_EQ(box.bottom, 39);

    // Without a picture or a toolbar nothing is drawn.
    Picture blank(400, 100, Color::white());
    f.toolbar->picture.reset();
    f.p.DrawControls(&blank.graphics());
    clsPrompter bare;
    bare.DrawControls(&blank.graphics());
    EXPECT_TRUE(paintprobe::paintedBox(blank).empty());
}

TEST(clsPrompterOverlays, UpdateControlsDisablesSettingsAndFitWhileRunning)
{
    OverlayFixture f;
    f.toolbar->updateRequired = true;
    // Once started, the settings and fit buttons must come back disabled, and the toolbar is
    // resized to the width passed in.
    f.p.Resume();
    EXPECT_EQ(f.p.UpdateControls(640).get(), f.toolbar.get());
    EXPECT_EQ(f.toolbar->width, 640);
    EXPECT_FALSE(f.toolbar->settingsEnabled);
    EXPECT_FALSE(f.toolbar->fitEnabled);
    EXPECT_EQ(f.toolbar->updates, 1);
    f.p.Pause();
    f.p.UpdateControls(640);
    EXPECT_TRUE(f.toolbar->settingsEnabled);
    EXPECT_TRUE(f.toolbar->fitEnabled);
    EXPECT_EQ(f.toolbar->updates, 1) << "painted again only when required";

    clsPrompter bare;
    // With no toolbar attached, updating has nothing to act on and throws instead of returning
    // null.
    EXPECT_THROW(bare.UpdateControls(640), NilObjectException);
}

namespace {
// A script whose place in its list the test sets.
class PlacedScript : public IScript {
public:
    QString Title() override { return {}; }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}
    bool HasNextScript() override { return next; }
    bool HasPreviousScript() override { return previous; }
    bool next = false;
    bool previous = false;
};
} // namespace

TEST(clsPrompterOverlays, ScriptButtonsFollowTheScriptsNeighboursAtEveryUpdateAndDrawing)
{
    OverlayFixture f;
    // No script: neither neighbour.
    f.p.UpdateControls(640);
    EXPECT_FALSE(f.toolbar->previousEnabled);
    EXPECT_FALSE(f.toolbar->nextEnabled);

    auto script = std::make_shared<PlacedScript>();
    f.p.setScript(script);
    const struct {
        bool previous, next;
    } cases[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        script->previous = c.previous;
        script->next = c.next;
        f.p.UpdateControls(640);
        EXPECT_EQ(f.toolbar->previousEnabled, c.previous);
        EXPECT_EQ(f.toolbar->nextEnabled, c.next);
        // Drawing asks again: a list changed since the last update shows at once.
        script->previous = !c.previous;
        script->next = !c.next;
        Picture target(400, 100, Color::white());
        f.p.DrawControls(&target.graphics());
        EXPECT_EQ(f.toolbar->previousEnabled, !c.previous);
        EXPECT_EQ(f.toolbar->nextEnabled, !c.next);
    }
}

TEST(clsPrompterOverlays, ControlsShowWhenAlwaysShownOrAutoHiddenBeforeTheStart)
{
    OverlayFixture f;
    EXPECT_FALSE(f.p.AreControlsVisible()) << "neither flag set: hidden";
    EXPECT_EQ(f.p.ControlsHeight(), 0);

    // Auto-hide shows the controls only before the text starts; a pause keeps them hidden, and
    // only a stop brings them back, at the toolbar's height of 50.
    f.p.AutoHide = true;
    EXPECT_TRUE(f.p.AreControlsVisible());
    EXPECT_EQ(f.p.ControlsHeight(), 50);
    f.p.Resume();
    EXPECT_FALSE(f.p.AreControlsVisible());
    f.p.Pause();
    EXPECT_FALSE(f.p.AreControlsVisible()) << "stays hidden while paused";
    f.p.Stop();
    EXPECT_TRUE(f.p.AreControlsVisible());

    f.p.AutoHide = false;
    f.p.ShowControls = true;
    f.p.Resume();
    EXPECT_TRUE(f.p.AreControlsVisible());

    // Without a toolbar the controls stay hidden whatever the flag says, and there is no control
    // area.
    clsPrompter bare;
    bare.ShowControls = true;
    EXPECT_FALSE(bare.AreControlsVisible());
    EXPECT_FALSE(bare.InControlArea(0, 0));
}

TEST(clsPrompterOverlays, HitAreas)
{
    OverlayFixture f;
    f.p.ShowControls = true;
    struct Case {
        int64_t x, y;
        bool control, cue;
    };
    // The toolbar area includes both edges, x 0 to 400 and y 0 to 50. The cue band takes columns 1
    // to 49 (the margin band of 30 + 20, excluding column 0) and rows 50 to 599.
    const Case cases[] = {
        {400, 50, true, false}, // the toolbar's right and bottom edges are inside
        {0, 0, true, false},     {-1, 10, false, false}, {10, -1, false, false}, {401, 10, false, false},
        {1, 50, true, true},     // the band starts at the toolbar's height
        {1, 599, false, true},   {1, 600, false, false}, {0, 300, false, false}, {49, 300, false, true},
        {50, 300, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.p.InControlArea(c.x, c.y), c.control) << c.x << "," << c.y;
        EXPECT_EQ(f.p.InCueAdjustmentRegion(c.x, c.y), c.cue) << c.x << "," << c.y;
    }
    // While the text runs the cue cannot be moved.
    f.p.Resume();
    EXPECT_FALSE(f.p.InCueAdjustmentRegion(1, 300));
    // The controls hidden, the band starts at the top.
    f.p.Pause();
    f.p.ShowControls = false;
    // With no toolbar shown the band begins at row 0, and the usable width is 400 minus the
    // 50-pixel band minus the 30 margin, which is 320.
    EXPECT_TRUE(f.p.InCueAdjustmentRegion(1, 0));
    EXPECT_FALSE(f.p.InControlArea(400, 50));
    EXPECT_EQ(f.p.AvailableWidth(), 400 - 50 - 30);
}

TEST(clsPrompterOverlays, PointerReachesTheToolbar)
{
    OverlayFixture f;
    // Hidden controls take no press, but drags and releases still reach the toolbar.
    EXPECT_FALSE(f.p.MouseDown(5, 5));
    f.p.MouseDrag(6, 7);
    f.p.MouseUp(8, 9);
    EXPECT_EQ(f.toolbar->events, (std::vector<QString>{"drag 6 7", "up 8 9"}));
    EXPECT_EQ(f.p.MouseX, 0) << "a drag does not move the pointer position";

    f.p.ShowControls = true;
    EXPECT_TRUE(f.p.MouseDown(5, 5));
    f.p.MouseMove(10, 300);
    EXPECT_EQ(f.p.MouseX, 10);
    EXPECT_EQ(f.p.MouseY, 300);
    // Without arguments the check uses the stored pointer position, (10, 300), which lies in the
    // band; leaving resets that position to −1, −1, which lies outside it.
    EXPECT_TRUE(f.p.InCueAdjustmentRegion());
    f.p.MouseExit();
    EXPECT_EQ(f.p.MouseX, -1);
    EXPECT_EQ(f.p.MouseY, -1);
    EXPECT_FALSE(f.p.InCueAdjustmentRegion());
    EXPECT_EQ(f.toolbar->events.back(), "exit");
    // Five events in all reach the toolbar, the earlier drag and release included, and the exit
    // comes last.
    EXPECT_EQ(f.toolbar->events.size(), 5u);
}
