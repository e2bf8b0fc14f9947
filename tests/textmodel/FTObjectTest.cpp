// Tests of the item base: place, styling, link colours, copies, and the selection tests.

#include "FTObject.h"

#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "FTCharacterStyle.h"
#include "FTMarker.h"
#include "FTParagraphStyle.h"
#include "Graphics.h"
#include "PaintProbe.h"
#include "Picture.h"
#include "RTFContext.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "SystemColors.h"

#include <gtest/gtest.h>

namespace {

// Four distinct colours used as recognisable values throughout; none of them equals any of the
// four link colours the control gives by default.
const Color kRed = Color::fromRGB(0xFF0000);
const Color kGreen = Color::fromRGB(0x00FF00);
const Color kBlue = Color::fromRGB(0x0000FF);
const Color kGrey = Color::fromRGB(0x777777);

} // namespace

// A new item made with the second argument false gets identifier 0 and length 1, while true gives
// a positive identifier, as the last check shows.
TEST(FTObject, NewItemDefaults)
{
    FakeControl control;
    const auto item = std::make_shared<FTObject>(&control, false);
    EXPECT_EQ(item->getId(), 0);
    EXPECT_EQ(item->getLength(), 1);
    EXPECT_EQ(item->getBackgroundColor(), Color::white());
    EXPECT_EQ(item->hyperLinkColorDisabled(), Color::fromRGB(0xC0C0C0));
    // Only x is checked here: before anything has been drawn it reads -11, and page and y are left
    // alone.
    int64_t page, x, y;
    item->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(x, -11);
    EXPECT_GT(std::make_shared<FTObject>(&control, true)->getId(), 0);
}

TEST(FTObject, PositionFollowsTheLength)
{
    FakeControl control;
    FTObject item(&control, false);
    // An item of length 1 ends where it starts, so the end follows start + length - 1: 4 + 1 - 1 =
    // 4.
    item.setPosition(4);
    EXPECT_EQ(item.getStartPosition(), 4);
    EXPECT_EQ(item.getEndPosition(), 4);

    // A marker has length 0, so the same rule puts its end one before its start: 7 + 0 - 1 = 6.
    FTMarker marker(&control, 1);
    marker.setPosition(7);
    EXPECT_EQ(marker.getStartPosition(), 7);
    EXPECT_EQ(marker.getEndPosition(), 6);
}

TEST(FTObject, NonTextDefaults)
{
    FTObject item;
    // The base reports a single character: a NUL when the argument is true and a space when it is
    // false, while getCharacter gives "@".
    EXPECT_EQ(item.getText(true), std::u32string(1, U'\0'));
    EXPECT_EQ(item.getText(false), U" ");
    EXPECT_EQ(item.getText(1, 1), U" ");
    EXPECT_EQ(item.getCharacter(1), U"@");
    EXPECT_FALSE(item.isEmpty(true));
    EXPECT_TRUE(item.isMonolithic());
    EXPECT_FALSE(item.isResizable());
    // The base even reports itself the same as a null item, and seekEndPosition returns 0 whatever
    // range it is given.
    EXPECT_TRUE(item.isSame(nullptr));
    EXPECT_EQ(item.seekEndPosition(1, 100), 0);
    EXPECT_EQ(item.getWidth(1.0, 0), 0);
    EXPECT_EQ(item.getHeight(1.0), 0);
    EXPECT_EQ(item.getDescent(1.0), 0);
    EXPECT_FALSE(item.callContextualMenuAction(nullptr));
    std::vector<QString> lines;
    item.setPosition(3);
    item.dump(lines);
    // dump writes one line for the start and one for the end, both 3 here because the length is 1.
    EXPECT_EQ(lines, (std::vector<QString>{"Start Position: 3", "End Position: 3"}));
}

TEST(FTObject, ColoursMarksAndLines)
{
    FTObject item;

    // Given a colour, changeBackgroundColor turns the background on; called without one it only
    // turns it off and keeps the stored colour.
    item.changeBackgroundColor(kRed);
    EXPECT_TRUE(item.useBackgroundColor());
    item.changeBackgroundColor();
    EXPECT_FALSE(item.useBackgroundColor());
    EXPECT_EQ(item.getBackgroundColor(), kRed); // kept while unused

    item.changeMark(kGreen);
    EXPECT_TRUE(item.marked());
    item.changeMark();
    EXPECT_FALSE(item.marked());
    EXPECT_EQ(item.markColor(), kGreen);

    // Style code 3 sets the underline and code 4 the strike-through.
    item.changeStyle(3, true);
    item.changeStyle(4, true);
    EXPECT_TRUE(item.underline());
    EXPECT_TRUE(item.strikeThrough());
    // Clearing codes 1, 2, 5, 6 and 9 leaves both lines on, so none of those codes touches the
    // underline or strike-through flag.
    for (int64_t code : {1, 2, 5, 6, 9})
        item.changeStyle(code, false);
    EXPECT_TRUE(item.underline() && item.strikeThrough());

    // Plain clears the lines and the colour but keeps mark, background and link
    item.changeColor(kBlue);
    item.changeMark(kGreen);
    item.changeBackgroundColor(kRed);
    item.ChangeHyperLink(QStringLiteral("https://example.org"), true);
    item.changeStyle(0, true);
    EXPECT_FALSE(item.underline());
    EXPECT_FALSE(item.strikeThrough());
    EXPECT_EQ(item.textColor(), Color::black());
    EXPECT_TRUE(item.marked());
    EXPECT_TRUE(item.useBackgroundColor());
    EXPECT_EQ(item.HyperLink(), "https://example.org");
    EXPECT_TRUE(item.inNewWindow());

    // hasLines is still true here although code 0 has cleared both the underline and the
    // strike-through; only clearLines turns it false.
    EXPECT_TRUE(item.hasLines());
    item.clearLines();
    EXPECT_FALSE(item.hasLines());
}

TEST(FTObject, CustomLinkColoursMeanAnyDiffersFromTheControlsDefaults)
{
    struct Case {
        const char* what;
        Color normal, rollover, visited, disabled;
        bool custom;
    };
    // The four link colours the control gives by default; the custom flag compares against these
    // and not against the item's own starting colours.
    const Color dn = Color::fromRGB(0x0000FF), dr = Color::fromRGB(0xFF0000), dv = Color::fromRGB(0x800080),
                dd = Color::fromRGB(0xCCCCCC);
    // In the third case the item's starting disabled colour, 0xC0C0C0, differs from the control's
    // 0xCCCCCC, so writing the starting colours back still counts as custom.
    const Case cases[] = {
        {"the control's defaults", dn, dr, dv, dd, false},
        {"one colour differs", dn, dr, dv, kGrey, true},
        {"the item's initial colours", dn, dr, dv, Color::fromRGB(0xC0C0C0), true},
        {"all differ", kRed, kGreen, kBlue, kGrey, true},
    };
    for (const Case& c : cases) {
        FakeControl control;
        FTObject item(&control, false);
        // Applied twice: the second application must not turn the custom colours off
        for (int round = 0; round < 2; ++round) {
            // The four flags set the underline for normal, rollover, visited and disabled links:
            // on, off, on, off, read back below.
            item.ChangeHyperLinkColor(c.normal, c.rollover, c.visited, c.disabled, true, false, true, false);
            EXPECT_EQ(item.useCustomHyperLinkColor(), c.custom) << c.what << " round " << round;
        }
        // Without custom colours the disabled colour comes from the control (dd); the colours
        // passed in are still stored, as getHyperLinkColorAndUnderline shows.
        EXPECT_EQ(item.getHyperLinkColor(FTObject::LinkDisabled), c.custom ? c.disabled : dd) << c.what;

        Color n, r, v, d;
        bool un, ur, uv, ud;
        item.getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
        EXPECT_EQ(n, c.normal);
        EXPECT_EQ(d, c.disabled);
        EXPECT_TRUE(un && !ur && uv && !ud) << c.what;
    }
}

TEST(FTObject, LinkColourOfAState)
{
    FakeControl control;
    FTObject item(&control, false);
    item.ChangeHyperLinkColor(kRed, kGreen, kBlue, kGrey, true, true, true, true);
    // States 0 to 3 give the normal, rollover, visited and disabled colour in turn; any other
    // state, 4 or -1 here, gives black.
    const std::pair<int64_t, Color> own[] = {{0, kRed}, {1, kGreen}, {2, kBlue}, {3, kGrey}, {4, Color::black()},
                                             {-1, Color::black()}};
    for (const auto& [state, colour] : own)
        EXPECT_EQ(item.getHyperLinkColor(state), colour) << state;

    FTObject plain(&control, false);
    // Set after the item was made, yet the next call returns it, so an item without custom colours
    // asks the control each time it is called.
    control.linkVisited = kGreen;
    EXPECT_EQ(plain.getHyperLinkColor(2), kGreen); // the control's current default
    // An item without a control cannot look up a default link colour, so the call throws instead.
    FTObject bare;
    EXPECT_THROW(bare.getHyperLinkColor(0), NilObjectException);
}

TEST(FTObject, RemovingALinkTakesTheControlsCurrentDefaults)
{
    FakeControl control;
    control.linkNormal = kGreen;
    FTObject item(&control, false);
    item.ChangeHyperLink(QStringLiteral("x"), true);
    // Four red colours with every underline off make the link custom in every respect, so each of
    // them must be undone by the removal.
    item.ChangeHyperLinkColor(kRed, kRed, kRed, kRed, false, false, false, false);

    // After removal the target is empty, the custom flag is off, the colours match the control and
    // all four underline flags are on again.
    item.removeHyperlinks();

    EXPECT_TRUE(item.HyperLink().isEmpty());
    EXPECT_TRUE(item.inNewWindow());
    EXPECT_FALSE(item.useCustomHyperLinkColor());
    // The normal colour is the control's linkNormal, set to green before the item was made, not
    // the red applied above.
    EXPECT_EQ(item.hyperLinkColor(), kGreen);
    EXPECT_EQ(item.hyperLinkColorDisabled(), Color::fromRGB(0xCCCCCC));
    Color n, r, v, d;
    bool un, ur, uv, ud;
    item.getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
    EXPECT_TRUE(un && ur && uv && ud);
}

TEST(FTObject, NamedStyleGivesOnlyACharacterStylesBackground)
{
    FakeControl control;
    FTObject item(&control, false);
    FTParagraphStyle paragraphStyle(&control, QStringLiteral("P"));
    paragraphStyle.setBackgroundColor(kRed);
    // A paragraph style's background is never taken, even when it has one set.
    item.updateWithStyle(&paragraphStyle);
    EXPECT_FALSE(item.useBackgroundColor());

    FTCharacterStyle noBackground(&control, QStringLiteral("C"));
    noBackground.setBold(true);
    // A character style with no background leaves the item's background off.
    item.updateWithStyle(&noBackground);
    EXPECT_FALSE(item.useBackgroundColor());

    FTCharacterStyle style(&control, QStringLiteral("C"));
    style.setBackgroundColor(kGreen);
    // Only a character style that has a background turns the item's background on, with that
    // style's colour.
    item.updateWithStyle(&style);
    EXPECT_TRUE(item.useBackgroundColor());
    EXPECT_EQ(item.getBackgroundColor(), kGreen);
    EXPECT_THROW(item.updateWithStyle(nullptr), NilObjectException);
}

TEST(FTObject, CopyCarriesTheIdentifierButNotTheParagraph)
{
    FakeControl control;
    FakeParagraph paragraph;
    auto source = std::make_shared<FTObject>(&control, true);
    source->setParagraph(&paragraph);
    source->setPosition(5);
    source->changeBackgroundColor(kRed);
    source->ChangeShadow(true, kBlue, 2, 3, 128, 45);
    source->ChangeHyperLinkColor(kRed, kRed, kRed, kRed, false, true, true, true);
    source->setTrimSide(2);
    source->saveSelectDimensions(1, 2, 3, 4);
    source->setTag(QStringLiteral("t"));

    FTObject target(&control, false);
    // copy writes into the target given; the target's own identifier and position are overwritten
    // by the source's.
    source->copy(&target);

    EXPECT_EQ(target.getId(), source->getId());
    // The paragraph link stays unset on the target, so a copy has to be placed in a paragraph
    // again before it can be selected.
    EXPECT_EQ(target.getParagraph(), nullptr);
    EXPECT_EQ(target.getStartPosition(), 5);
    EXPECT_TRUE(target.useBackgroundColor());
    EXPECT_EQ(target.shadowColor(), kBlue);
    EXPECT_EQ(target.shadowAngle(), 45);
    EXPECT_TRUE(target.useCustomHyperLinkColor());
    EXPECT_EQ(target.getTrimSide(), 2);
    int64_t x, y, w, h;
    target.getSelectionDimensions(x, y, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(std::any_cast<QString>(target.tag()), "t");
    // A null target throws rather than being ignored.
    EXPECT_THROW(source->copy(static_cast<FTObject*>(nullptr)), NilObjectException);

    // The base answers itself from clone
    EXPECT_EQ(source->clone(), source);
}

// --- selection ---

namespace {

// An item of a chosen length, standing in for a run.
class SizedItem : public FTObject {
public:
    // Overrides getLength, so position and selection arithmetic in the base sees the chosen
    // length.
    SizedItem(FTControl* control, int64_t length) : FTObject(control, false), length(length) {}
    int64_t getLength() override { return length; }
    int64_t length;
};

struct SelectionFixture {
    // Index 2 matches the paragraph every case below places its item in.
    SelectionFixture() { paragraph.index = 2; }

    // An item of `length` at `start` in paragraph 2.
    std::shared_ptr<FTObject> item(int64_t start, int64_t length)
    {
        // Length 0 takes a real marker, since a marker has length 0 and its selection rules differ
        // from those of an item with length.
        std::shared_ptr<FTObject> o;
        if (length == 0)
            o = std::make_shared<FTMarker>(&control, 1);
        else
            o = std::make_shared<SizedItem>(&control, length);
        o->setParagraph(&paragraph);
        o->setPosition(start);
        return o;
    }

    FakeControl control;
    FakeParagraph paragraph;
};

} // namespace

TEST(FTObject, SelectionTest)
{
    struct Case {
        const char* what;
        int64_t start, length;        // the item, in paragraph 2
        int64_t p1, o1, p2, o2;       // the selection, 0-based offsets
        bool selected;
        int64_t selStart, selEnd;
    };
    // Within one paragraph the part is counted from 1 inside the item and is not clamped: for an
    // item at 5 and offsets 3..8, start is 3 - 5 + 2 = 0 and end is 8 - 5 + 1 = 4. Outside the
    // item both are -1. In the first paragraph of a longer selection the end is the item's length,
    // in the last one the start is 1, and a marker there counts as selected even outside the
    // offsets.
    const Case cases[] = {
        {"caret selects nothing", 5, 0, 2, 4, 2, 4, false, -1, -1},
        {"caret on an item", 5, 1, 2, 4, 2, 5 - 1, false, -1, -1},
        {"marker inside", 7, 0, 2, 3, 2, 8, true, -2, 2},
        // the part is not the selection test: it counts a selection starting at the marker as enclosing it
        {"marker at the selection start", 7, 0, 2, 6, 2, 8, false, 1, 2},
        {"marker at the selection end", 7, 0, 2, 3, 2, 7, true, -2, 1},
        {"marker after the selection", 7, 0, 2, 3, 2, 5, false, -1, -1},
        {"item inside", 5, 1, 2, 3, 2, 8, true, 0, 4},
        {"run of six inside", 5, 6, 2, 2, 2, 12, true, -1, 8},
        {"selection inside a run", 5, 6, 2, 6, 2, 8, true, 3, 4},
        {"item is the selection", 5, 1, 2, 4, 2, 5, true, 1, 1},
        {"item before", 2, 1, 2, 3, 2, 8, false, -1, -1},
        {"middle paragraph", 5, 1, 1, 3, 3, 1, true, 1, 1},
        {"before the selection's paragraphs", 5, 1, 3, 0, 4, 1, false, -1, -1},
        {"first paragraph, item after start", 5, 1, 2, 2, 3, 1, true, -1, 1},
        {"first paragraph, item before start", 2, 1, 2, 4, 3, 1, false, 4, 1},
        {"first paragraph, marker anywhere", 2, 0, 2, 4, 3, 1, true, 4, 0},
        {"last paragraph, item before end", 3, 1, 1, 0, 2, 4, true, 1, 2},
        {"last paragraph, item after end", 6, 1, 1, 0, 2, 4, false, 1, -1},
        {"last paragraph, marker anywhere", 9, 0, 1, 0, 2, 4, true, 1, -4},
    };
    for (const Case& c : cases) {
        SelectionFixture f;
        const auto o = f.item(c.start, c.length);
        // select takes a paragraph and a 0-based offset for each end, while item positions count
        // from 1, so offset 4 is position 5.
        f.control.document.select(c.p1, c.o1, c.p2, c.o2);
        EXPECT_EQ(o->isSelected(), c.selected) << c.what;
        int64_t s, e;
        o->getSelection(s, e);
        if (c.p1 == c.p2 && c.o1 == c.o2)
            continue; // a caret's part is never asked for
        EXPECT_EQ(s, c.selStart) << c.what;
        EXPECT_EQ(e, c.selEnd) << c.what;
    }
}

TEST(FTObject, FirstAndLastPositionSelected)
{
    SelectionFixture f;
    // Offset 4 is the item's first position and offset 10 its last.
    const auto o = f.item(5, 6); // positions 5..10
    const std::tuple<int64_t, int64_t, bool, bool> cases[] = {
        {2, 12, false, true}, {4, 10, true, true}, {5, 8, false, false}, {4, 7, true, false},
    };
    // The first position counts as selected only when the selection begins exactly at offset 4;
    // beginning at 2 or at 5 does not. The last counts for ends at 10 and 12 but not at 7 or 8.
    for (const auto& [from, to, first, last] : cases) {
        f.control.document.select(2, from, 2, to);
        EXPECT_EQ(o->isFirstPositionSelected(), first) << from << ".." << to;
        EXPECT_EQ(o->isLastPositionSelected(), last) << from << ".." << to;
    }
}

TEST(FTObject, EmptyParagraphInsideTheSelection)
{
    SelectionFixture f;
    f.paragraph.length = 0;
    const auto o = f.item(1, 0);
    // The item's paragraph, 2, lies between the selection's paragraphs 1 and 3, yet with length 0
    // the part is -1 at both ends.
    f.control.document.select(1, 0, 3, 0);
    int64_t s, e;
    o->getSelection(s, e);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(e, -1);
}

TEST(FTObject, SelectionNeedsControlDocumentAndParagraph)
{
    FakeControl control;
    FTObject noParagraph(&control, false);
    EXPECT_THROW(noParagraph.isSelected(), NilObjectException);

    SelectionFixture f;
    const auto o = f.item(1, 1);
    // Clearing the control's doc pointer makes isSelected throw as well, even though a paragraph
    // is set.
    f.control.doc = nullptr;
    EXPECT_THROW(o->isSelected(), NilObjectException);

    FTObject bare;
    EXPECT_THROW(bare.getObjectScale(false, 2.0), NilObjectException);
    // With true the given scale comes back unchanged, so that path needs no control.
    EXPECT_EQ(bare.getObjectScale(true, 2.0), 2.0);
}

TEST(FTObject, ObjectColour)
{
    FakeControl control;
    control.focus = false;
    FTObject item(&control, false);
    // Without focus the colour is 0xDADADA; with a background in use each component drops by 50,
    // 218 - 50 = 168, which gives 0xA8A8A8.
    EXPECT_EQ(item.getObjectColor(), Color::fromRGB(0xDADADA));
    item.changeBackgroundColor(kRed);
    EXPECT_EQ(item.getObjectColor(), Color::fromRGB(0xA8A8A8));

    control.focus = true;
    const Color highlight = SystemColors::highlight();
    // With focus the highlight colour is darkened by the same 50 per component while a background
    // is in use.
    EXPECT_EQ(item.getObjectColor(),
              Color::fromComponents(highlight.red() - 50, highlight.green() - 50, highlight.blue() - 50));
    item.changeBackgroundColor();
    EXPECT_EQ(item.getObjectColor(), highlight);
}

// --- RTF ---

TEST(FTObject, RtfSetsOnlyTheCommonStateInUse)
{
    // Given an item with black text and nothing else, nothing is set
    {
        FTObject item;
        RTFWriter writer;
        writer.newParagraph();
        item.getRTF(&writer);
        const RTFContext& c = writer.getContext();
        // Black text counts as no colour, so the foreground flag also stays unset.
        EXPECT_FALSE(c.useBackgroundColor || c.useForegroundColor || c.strikeThrough || c.underline || c.shadow);
    }
    // Given every decoration, each is set; the background only while in use, the angle never
    {
        FTObject item;
        item.changeBackgroundColor(kRed);
        item.setStrikeThrough(true);
        item.setUnderline(true);
        item.changeColor(kGreen);
        // Shadow opacity 127.9 reaches the context as 127, so the fraction is dropped rather than
        // rounded.
        item.ChangeShadow(true, kBlue, 2.5, 4.0, 127.9, 30);
        RTFWriter writer;
        writer.newParagraph();
        item.getRTF(&writer);
        const RTFContext& c = writer.getContext();
        EXPECT_TRUE(c.useBackgroundColor);
        EXPECT_EQ(c.backgroundColor, kRed);
        EXPECT_TRUE(c.strikeThrough && c.underline);
        EXPECT_TRUE(c.useForegroundColor);
        EXPECT_EQ(c.foregroundColor, kGreen);
        EXPECT_TRUE(c.shadow);
        EXPECT_EQ(c.shadowColor, kBlue);
        EXPECT_EQ(c.shadowOffset, 2.5);
        EXPECT_EQ(c.shadowBlur, 4.0);
        EXPECT_EQ(c.shadowOpacity, 127);

        // Turning the background off is enough for the next writer's context to leave it out,
        // although the colour itself stays stored.
        item.changeBackgroundColor();
        RTFWriter again;
        again.newParagraph();
        item.getRTF(&again);
        EXPECT_FALSE(again.getContext().useBackgroundColor);
    }
    FTObject item;
    // A null writer throws instead of being ignored.
    EXPECT_THROW(item.getRTF(static_cast<RTFWriter*>(nullptr)), NilObjectException);
}

// --- decoration painting ---

using paintprobe::paintedBox;

namespace {

// An item whose every character is `advance` points wide, standing in for a run.
class MeasuredItem : public FTObject {
public:
    // Each character is a fixed number of points wide, so the widths the base computes can be
    // worked out by hand.
    MeasuredItem(FTControl* control, int64_t length, double advance)
        : FTObject(control, false), length(length), advance(advance)
    {
    }
    int64_t getLength() override { return length; }

protected:
    double Width(double scale, double) override { return double(length) * advance * scale; }
    double PartialWidth(int64_t start, int64_t end, double scale, double) override
    {
        // Counts the positions between start and end after limiting them to 1..length: with five
        // characters, start 0 and end 2 give 2, and start 4 and end 9 give 2.
        const int64_t n = std::max<int64_t>(0, std::min(end, length) - std::max<int64_t>(start, 1) + 1);
        return double(n) * advance * scale;
    }
    // An ascent of 9 at scale 1 puts the strike-through a third of it, 3, above the baseline.
    double Ascent(double scale) override { return 9 * scale; }

private:
    int64_t length;
    double advance;
};

} // namespace

TEST(FTObject, LineDecorationGeometry)
{
    struct Case {
        const char* what;
        bool underline, strike, link;
        double t, scale;
        int64_t width;
        bool printing;
        int64_t top, height; // of the painted band; height 0 means nothing painted
    };
    // x = 2, baseline y = 10; the stand-in's ascent is 9 × scale
    const Case cases[] = {
        {"underline at 12 points", true, false, false, 12, 1, 10, false, 11, 1},
        {"underline of a tab at scale 2", true, false, false, 0, 2, 10, false, 11, 2},
        {"underline of width 0", true, false, false, 12, 1, 0, false, 0, 0},
        {"no underline", false, false, false, 12, 1, 10, false, 0, 0},
        {"strike-through a third of the ascent up", false, true, false, 12, 1, 10, false, 7, 1},
        {"strike-through of width 0 is still drawn", false, true, false, 0, 1, 0, false, 0, 0},
        {"link underline", false, false, true, 12, 1, 10, false, 11, 1},
        {"link underline of width 0", false, false, true, 12, 1, 0, false, 0, 0},
    };
    // All three drawing calls run for every case; at most one decoration is switched on per case,
    // so the painted box belongs to that one.
    for (const Case& c : cases) {
        FakeControl control;
        MeasuredItem item(&control, 3, 5);
        item.setUnderline(c.underline);
        item.setStrikeThrough(c.strike);
        if (c.link)
            item.ChangeHyperLink(QStringLiteral("https://example.org"), false);
        Picture picture(30, 30);
        Graphics& g = picture.graphics();
        g.setForeColor(Color::black());
        // The underline sits one row below the baseline, top 11, with a height equal to the scale:
        // 1 at scale 1 and 2 at scale 2.
        item.drawUnderline(c.t, &g, c.width, 2, 10, c.printing, c.scale);
        item.drawStrikethrough(c.t, &g, c.width, 2, 10, c.printing, c.scale);
        item.drawHyperLink(c.t, &g, c.width, 2, 10, c.printing, c.scale);
        const auto box = paintedBox(picture);
        if (c.height == 0) {
            EXPECT_TRUE(box.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(box.left, 2) << c.what;
        EXPECT_EQ(box.width(), c.width) << c.what;
        EXPECT_EQ(box.top, c.top) << c.what;
        EXPECT_EQ(box.height(), c.height) << c.what;
        // The graphics foreground colour is restored to black after drawing.
        EXPECT_EQ(g.foreColor(), Color::black()) << c.what;
    }
}

TEST(FTObject, LinkUnderlineColourAndSwitch)
{
    FakeControl control;
    MeasuredItem item(&control, 3, 5);
    item.ChangeHyperLink(QStringLiteral("x"), false);

    Picture plain(30, 30);
    item.drawHyperLink(12, &plain.graphics(), 10, 2, 10, false, 1);
    // With no custom colours the underline takes the control's blue, one row under the baseline at
    // 10.
    EXPECT_EQ(plain.pixel(5, 11), Color::fromRGB(0x0000FF));

    // The item's opacity also applies to the link underline.
    item.ChangeOpacity(50);
    Picture faded(30, 30);
    item.drawHyperLink(12, &faded.graphics(), 10, 2, 10, false, 1);
    const Color p = faded.pixel(5, 11);
    EXPECT_EQ(p.blue(), 255);
    EXPECT_NEAR(p.red(), 127, 2); // half of the blue over white

    // No normal-state underline: nothing, whatever the other states say
    item.ChangeHyperLinkColor(kRed, kRed, kRed, kRed, false, true, true, true);
    Picture off(30, 30);
    item.drawHyperLink(12, &off.graphics(), 10, 2, 10, false, 1);
    EXPECT_TRUE(paintedBox(off).empty());
}

TEST(FTObject, MarkLine)
{
    FakeControl control;
    MeasuredItem item(&control, 3, 5);
    item.changeMark(kRed);

    Picture screen(40, 40);
    // On screen at scale 3 the mark is a band two rows high starting just under the baseline at
    // 10, in the mark colour.
    item.drawMark(&screen.graphics(), 10, 2, 10, false, 3.0);
    auto box = paintedBox(screen);
    EXPECT_EQ(box.top, 11);
    EXPECT_EQ(box.height(), 2);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(screen.pixel(5, 11), kRed);
    EXPECT_EQ(screen.graphics().foreColor(), Color::black()); // restored

    Picture printed(40, 40);
    // Printing at scale 2 gives a band that starts one row lower and is twice as high, top 12 and
    // height 4.
    item.drawMark(&printed.graphics(), 10, 2, 10, true, 2.0);
    box = paintedBox(printed);
    EXPECT_EQ(box.top, 12);
    EXPECT_EQ(box.height(), 4);

    FTMarker marker(&control, 1);
    marker.changeMark(kRed);
    Picture none(40, 40);
    // A marker paints no mark at all, and with a null graphics it does not throw.
    marker.drawMark(&none.graphics(), 10, 2, 10, false, 1.0);
    EXPECT_TRUE(paintedBox(none).empty());
    EXPECT_NO_THROW(marker.drawMark(nullptr, 10, 2, 10, false, 1.0)); // nothing to draw
    // An item with length still needs graphics, so a null one throws.
    EXPECT_THROW(item.drawMark(nullptr, 10, 2, 10, false, 1.0), NilObjectException);
}

TEST(FTObject, ItemBackground)
{
    struct Case {
        int64_t length;
        int64_t right;
        int64_t width;
    };
    // Width is length × advance up to the right limit: 3 × 5 = 15, with a right limit of 10 the
    // band ends there, 10 - 2 = 8, and an item of length 0 still gets 5.
    const Case cases[] = {{3, 100, 15}, {3, 10, 8}, {0, 100, 5}};
    for (const Case& c : cases) {
        FakeControl control;
        MeasuredItem item(&control, c.length, 5);
        item.changeBackgroundColor(kGreen);
        Picture picture(40, 40);
        item.drawObjectBackground(&picture.graphics(), 2, c.right, false, 4, 6, 1);
        const auto box = paintedBox(picture);
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.width(), c.width) << c.length << " " << c.right;
        EXPECT_EQ(box.top, 4);
        EXPECT_EQ(box.height(), 6);
        EXPECT_EQ(picture.pixel(3, 5), kGreen);
    }
    FakeControl control;
    MeasuredItem unused(&control, 3, 5);
    Picture picture(40, 40);
    // With no background switched on nothing is painted, whatever the size of the item.
    unused.drawObjectBackground(&picture.graphics(), 2, 100, false, 4, 6, 1);
    EXPECT_TRUE(paintedBox(picture).empty());
}

TEST(FTObject, SelectedBackground)
{
    struct Case {
        const char* what;
        int64_t o1, o2;      // selection in paragraph 0
        int64_t paragraphLength;
        int64_t right;
        bool printing;
        int64_t x, width;    // recorded selection rectangle; width 0 means nothing drawn
    };
    // An item of 5 characters of 4 pixels at positions 1..5, drawn at x = 10
    const Case cases[] = {
        {"part", 1, 3, 5, 100, false, 14, 9},
        {"whole item", 0, 5, 5, 100, false, 10, 20},
        {"from the first character", 0, 2, 5, 100, false, 10, 9},
        {"clipped at the right limit", 0, 5, 5, 20, false, 10, 10},
        {"empty paragraph", 0, 5, 0, 100, false, 10, 5},
        {"printing", 0, 5, 5, 100, true, 0, 0},
        {"caret", 2, 2, 5, 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        FakeControl control;
        FakeParagraph paragraph;
        paragraph.length = c.paragraphLength;
        control.document.select(0, c.o1, 0, c.o2);
        MeasuredItem item(&control, 5, 4);
        item.setParagraph(&paragraph);
        item.setPosition(1);
        Picture picture(60, 30);
        // Printing and a caret draw nothing, so no selection rectangle is compared in those cases.
        item.drawSelectedBackground(&picture.graphics(), 10, c.right, c.printing, 3, 12);
        const auto box = paintedBox(picture);
        if (c.width == 0) {
            EXPECT_TRUE(box.empty()) << c.what;
            continue;
        }
        int64_t x, y, w, h;
        item.getSelectionDimensions(x, y, w, h);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(y, 3);
        EXPECT_EQ(h, 12);
        EXPECT_EQ(box.left, c.x) << c.what;
        EXPECT_EQ(box.width(), c.width) << c.what;
        // Without focus the selection is painted in the same 0xDADADA as getObjectColor gives.
        EXPECT_EQ(picture.pixel(c.x, 5), Color::fromRGB(0xDADADA)) << c.what; // no focus
    }
}

TEST(FTObject, ForegroundRecordsWhereItWasDrawn)
{
    FakeControl control;
    FTObject item(&control, false);
    // With no graphics at all the call still records the page and the position it was given.
    item.drawForeground(nullptr, 3, 40, 50, 0, 100, 0, 0, false, 1);
    int64_t page, x, y;
    item.getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
}
