// Tests of the scroll model's moves over a three-page script: line by line, between cue points, to the
// ends, and the line under the cue.
#include "clsPrompter.h"

#include "PrompterFixture.h"

#include <gtest/gtest.h>

namespace {

// 34 paragraphs of three lines (20, 20 and 30 pixels: the last carries 10 pixels of space after), 2380
// pixels in all, three pages of an 11-inch script. Cue points ("*") stand on line 1 of paragraph 5, line 0
// of paragraph 20 and line 2 of paragraph 30.
struct ScriptFixture : PrompterFixture {
    ScriptFixture()
    {
        for (int i = 0; i < 34; ++i) {
            std::u32string text = U"aaaaaaaaa bbbbbbbbb ccccccccc";
            if (i == 5)
                text = U"aaaaaaaaa bbbb*bbbb ccccccccc";
            else if (i == 20)
                text = U"aaaa*aaaa bbbbbbbbb ccccccccc";
            else if (i == 30)
                text = U"aaaaaaaaa bbbbbbbbb cccc*cccc";
            add(text)->setAfterSpace(10.0 / 72);
        }
        compose();
        wire(p);
    }

    // The document y of line j of paragraph i.
    static double top(int i, int j) { return 70.0 * i + 20.0 * j; }

    clsPrompter p;
};

} // namespace

TEST(clsPrompterNavigation, TheFixtureIsAThreePageScriptOfThreeLineParagraphs)
{
    ScriptFixture f;
    ASSERT_EQ(f.doc->getNumberOfPages(), 1);
    ASSERT_EQ(f.p.ScriptHeight(), 2380);
    const auto p = f.doc->getParagraph(0);
    ASSERT_EQ(p->getLineCount(), 3);
    EXPECT_EQ(p->getLine(0)->getLineHeight(false, 1.0), 20);
    EXPECT_EQ(p->getLine(2)->getLineHeight(false, 1.0), 30);
    EXPECT_EQ(f.page()->findParagraphPosition(33), 2310);
}

TEST(clsPrompterNavigation, NextAndPreviousLineLandOnEveryLineTopAndStopAtTheEnds)
{
    ScriptFixture f;
    std::vector<double> tops;
    for (int i = 0; i < 34; ++i) {
        for (int j = 0; j < 3; ++j)
            tops.push_back(ScriptFixture::top(i, j));
    }

    // Forward from the first line: each move brings the next line's top to the cue.
    for (size_t k = 1; k < tops.size(); ++k) {
        f.p.GotoNextLine();
        ASSERT_EQ(f.p.Position(), tops[k]) << "move " << k;
        ASSERT_EQ(f.p.LineTop(), f.p.CuePosition());
        ASSERT_EQ(f.p.LinePosition(), 0);
    }
    // On the last line there is no next one.
    f.p.GotoNextLine();
    EXPECT_EQ(f.p.Position(), tops.back());

    // Backward from the end of the script (no line under the cue there) through every line to the first.
    f.p.GotoEnd();
    f.p.AdvancePrompter(0);
    EXPECT_EQ(f.p.LinePosition(), 1) << "no line under the cue at the end";
    for (size_t k = tops.size(); k-- > 0;) {
        f.p.GotoPreviousLine();
        ASSERT_EQ(f.p.Position(), tops[k]) << "line " << k;
    }
    // On the first line it stays: the first line's own top is already at the cue.
    f.p.GotoPreviousLine();
    EXPECT_EQ(f.p.Position(), 0);
    EXPECT_FALSE(f.p.IsStarted()) << "no end rule paused or started anything";

    // Half-way into the first line, a move back stops at the start of the script.
    f.p.setPosition(10);
    f.p.AdvancePrompter(0);
    EXPECT_EQ(f.p.LinePosition(), 0.5);
    f.p.GotoPreviousLine();
    EXPECT_EQ(f.p.Position(), 0);
}

TEST(clsPrompterNavigation, CuePointMovesLandOnStarredLinesAndStopAtTheLastOne)
{
    ScriptFixture f;
    const double cues[] = {ScriptFixture::top(5, 1), ScriptFixture::top(20, 0), ScriptFixture::top(30, 2)};

    // Forward: a "*" on the line under the cue is skipped, so each move reaches the next one.
    for (double cue : cues) {
        f.p.GotoNextCuePoint();
        ASSERT_EQ(f.p.Position(), cue);
        ASSERT_EQ(f.p.LineTop(), f.p.CuePosition());
    }
    f.p.GotoNextCuePoint();
    EXPECT_EQ(f.p.Position(), cues[2]) << "past the last cue point nothing moves";

    // Backward to the first one; before it nothing moves.
    f.p.GotoPreviousCuePoint();
    EXPECT_EQ(f.p.Position(), cues[1]);
    f.p.GotoPreviousCuePoint();
    EXPECT_EQ(f.p.Position(), cues[0]);
    f.p.GotoPreviousCuePoint();
    EXPECT_EQ(f.p.Position(), cues[0]);
}

TEST(clsPrompterNavigation, FromBeyondTheEndTheSearchBackStartsAtTheLastLine)
{
    ScriptFixture f;
    f.p.GotoEnd();
    f.p.AdvancePrompter(0);
    // No line under the cue: nothing to search forward from.
    f.p.GotoNextCuePoint();
    EXPECT_EQ(f.p.Position(), 2380);
    f.p.GotoPreviousCuePoint();
    EXPECT_EQ(f.p.Position(), ScriptFixture::top(30, 2));
}

TEST(clsPrompterNavigation, ALineBoundaryAtTheCueBelongsToTheLowerLine)
{
    ScriptFixture f;
    for (const auto& [position, lineTop, linePosition] :
         {std::tuple{0.0, 300, 0.0}, {5.0, 295, 0.25}, {20.0, 300, 0.0}, {55.0, 285, 0.5}}) {
        f.p.setPosition(position);
        f.p.AdvancePrompter(0);
        EXPECT_EQ(f.p.LineTop(), lineTop) << position;
        EXPECT_DOUBLE_EQ(f.p.LinePosition(), linePosition) << position;
    }
}

TEST(clsPrompterNavigation, WordUnderTheRunningPointOfTheCue)
{
    // The point runs from the left margin (50) to the right one (400 − 30) while the cue passes down
    // through the line; the word's extent is in prompter pixels from the left margin.
    ScriptFixture f;
    f.p.Margin = 30;
    struct Case {
        double position;
        int64_t left, width;
    };
    // Line 0 "aaaaaaaaa " (10 characters of 20 pixels): the word spans 0..180 after the margin. Line 2
    // "ccccccccc" is found through the paragraph's third line.
    const Case cases[] = {
        {0, 50, 180},  // point at x 50: offset 0
        {5, 50, 180},  // a quarter through: x 130
        {19, 0, 0},    // 95 %: x 354, beyond the line's text
        {45, 50, 180}, // line 2, a sixth through
    };
    for (const Case& c : cases) {
        f.p.setPosition(c.position);
        f.p.AdvancePrompter(0);
        int64_t left = -1, width = -1;
        f.p.FindCurrentWordBounds(left, width);
        EXPECT_EQ(left, c.left) << c.position;
        EXPECT_EQ(width, c.width) << c.position;
    }
    // No line under the cue: nothing.
    f.p.GotoEnd();
    f.p.AdvancePrompter(0);
    int64_t left = -1, width = -1;
    f.p.FindCurrentWordBounds(left, width);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(width, 0);
}
