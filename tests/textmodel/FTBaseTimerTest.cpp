// Tests of the background pass: one paragraph per tick, restarts, stopping and failing paragraphs.
#include "EventGuard.h"
#include "FTBaseTimer.h"
#include "FTDocument.h"
#include "FakeControl.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class ParagraphListDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    void append(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i) {
            auto p = std::make_shared<FakeParagraph>();
            p->index = int64_t(paragraphs.size());
            paragraphs.push_back(p);
        }
    }
};

// A pass whose work records the paragraphs it visits and can be told to fail on some of them.
class RecordingTimer : public FTBaseTimer {
public:
    using FTBaseTimer::FTBaseTimer;
    int64_t position() const { return index; }
    bool restartPending() const { return needsRestart; }
    FTDocument* document() const { return doc; }

    std::vector<int64_t> visited;
    std::function<bool(int64_t)> fails = [](int64_t) { return false; };

protected:
    void processParagraph(FTParagraph& paragraph) override
    {
        const int64_t i = paragraph.getAbsoluteIndex();
        visited.push_back(i);
        if (fails(i))
            throw OutOfBoundsException(QStringLiteral("paragraph %1 cannot be worked on").arg(i));
    }
};

// Fires until the timer turns off (at most `limit` ticks); answers the number of ticks.
int ticksUntilOff(RecordingTimer& timer, int limit = 1000)
{
    int ticks = 0;
    while (timer.mode() != Timer::Mode::Off && ticks < limit) {
        timer.fire();
        ++ticks;
    }
    return ticks;
}

std::vector<int64_t> range(int64_t from, int64_t to)
{
    std::vector<int64_t> v;
    for (int64_t i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

struct SinkCounter {
    SinkCounter()
    {
        EventGuard::setSink([this](std::exception_ptr e) {
            ++count;
            last = EventGuard::describe(e);
        });
    }
    ~SinkCounter() { EventGuard::setSink({}); }
    int count = 0;
    QString last;
};

class FTBaseTimerTest : public ::testing::Test {
protected:
    FakeControl control;
    ParagraphListDocument document{&control, Color::fromRGB(0xA0ADCD)};
};

} // namespace

TEST_F(FTBaseTimerTest, StartsOffAtTheFirstParagraphWithItsPeriod)
{
    RecordingTimer timer(&document, 25);
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_EQ(timer.period(), 25);
    EXPECT_EQ(timer.position(), 0);
    EXPECT_FALSE(timer.restartPending());
}

TEST_F(FTBaseTimerTest, APassOverNParagraphsTakesNPlusOneTicks)
{
    for (int64_t n : {0, 1, 10}) {
        ParagraphListDocument doc(&control, Color::white());
        doc.append(n);
        RecordingTimer timer(&doc, 25);
        timer.restart();
        EXPECT_EQ(ticksUntilOff(timer), n + 1) << n << " paragraphs";
        EXPECT_EQ(timer.visited, range(0, n - 1));
        EXPECT_EQ(timer.position(), 0);
        EXPECT_FALSE(timer.restartPending());
    }
}

TEST_F(FTBaseTimerTest, ARestartDuringAPassFinishesItThenRunsOneFullPass)
{
    // Given a pass at paragraph 5 of 10
    document.append(10);
    RecordingTimer timer(&document, 40);
    timer.restart();
    for (int i = 0; i < 5; ++i)
        timer.fire();
    ASSERT_EQ(timer.position(), 5);
    // When it is restarted twice
    timer.restart();
    timer.restart();
    // Then it goes on to 9, runs one full pass from 0, and stops
    const int ticks = ticksUntilOff(timer);
    std::vector<int64_t> expected = range(0, 9);
    const std::vector<int64_t> second = range(0, 9);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(timer.visited, expected);
    EXPECT_EQ(ticks, 5 + 1 + 10 + 1);
    EXPECT_EQ(timer.position(), 0);
}

TEST_F(FTBaseTimerTest, ARestartBeforeThePassBeginsIsServedByThatPass)
{
    document.append(3);
    RecordingTimer timer(&document, 40);
    timer.restart();
    timer.restart();
    EXPECT_EQ(ticksUntilOff(timer), 4);
    EXPECT_EQ(timer.visited, range(0, 2));
}

TEST_F(FTBaseTimerTest, AStoppedPassResumesWhereItStopped)
{
    document.append(4);
    RecordingTimer timer(&document, 40);
    timer.restart();
    timer.fire();
    timer.fire();
    timer.setMode(Timer::Mode::Off);
    EXPECT_EQ(timer.position(), 2);
    timer.restart();
    ticksUntilOff(timer);
    EXPECT_EQ(timer.visited, (std::vector<int64_t>{0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(FTBaseTimerTest, AFailingParagraphIsReportedOnceAndSkipped)
{
    // Given paragraph 2 of 5 whose work always fails
    SinkCounter sink;
    document.append(5);
    RecordingTimer timer(&document, 25);
    timer.fails = [](int64_t i) { return i == 2; };
    // When two full passes run
    timer.restart();
    EXPECT_EQ(ticksUntilOff(timer), 6);
    timer.restart();
    EXPECT_EQ(ticksUntilOff(timer), 6);
    // Then each pass finishes (without the fix the pass retried paragraph 2 for ever), and the failure
    // reached the error report once
    EXPECT_EQ(timer.visited, (std::vector<int64_t>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    EXPECT_EQ(sink.count, 1);
    EXPECT_TRUE(sink.last.contains(QStringLiteral("paragraph 2 cannot be worked on"))) << sink.last.toStdString();
}

TEST_F(FTBaseTimerTest, KillTurnsOffAndDropsTheDocumentKeepingThePosition)
{
    document.append(3);
    RecordingTimer timer(&document, 25);
    timer.restart();
    timer.fire();
    timer.kill();
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_EQ(timer.document(), nullptr);
    EXPECT_EQ(timer.position(), 1);
    // A tick that was already queued does nothing.
    timer.fire();
    EXPECT_EQ(timer.visited, (std::vector<int64_t>{0}));
}
