// Tests of host-painted inline objects: opening, painting, focus and idle timer, mouse routing and saving.

#include "FTCustom.h"

#include "FakeControl.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "Picture.h"
#include "TickClock.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <vector>

namespace {

// A control that records double clicks and maps display points to pages of 100 pixels in page view.
class CustomControl : public FakeControl {
public:
    // Letter-sized pages, 8.5 by 11, give the document a page size; the tests below set pageView
    // themselves when they need pages.
    CustomControl()
    {
        document.setPageWidth(8.5);
        document.setPageHeight(11);
    }
    void CallObjectDoubleClick(FTObject* item) override { doubleClicks.push_back(item); }
    // In page view each 100 pixels of y is one page, so y 140 becomes page 1 at y 40; otherwise
    // the page is always 0 and y passes through unchanged.
    void convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& px, int64_t& py) override
    {
        page = pageView ? y / 100 : 0;
        px = x;
        py = pageView ? y % 100 : y;
    }
    // Only calls that both compose and draw are counted, which lets the first test tell repaints
    // apart from lighter updates.
    void update(bool compose, bool draw) override { updates += (compose && draw) ? 1 : 0; }
    std::vector<FTObject*> doubleClicks;
    int updates = 0;
};

// A host kind that records every hook it hears.
class Gauge : public FTCustom {
public:
    // focusPeriod is what GotFocus answers, so it becomes the idle timer's period; the tests use 0
    // to show that no timer is started.
    Gauge(FTControl* control, bool newId, int64_t focusPeriod = 0) : FTCustom(control, newId), period(focusPeriod) {}

    std::vector<QString> log;
    int64_t period;
    int64_t idleAnswer = 0;
    bool paintRed = false;
    bool saveOwnElement = false;
    // Starts true so that the read-back test can see OpenXML turn it false.
    bool pictureWhenOpenXML = true;
    bool loseFocusOnIdle = false;

protected:
    void Open() override { log.push_back(QStringLiteral("Open")); }
    void OpenXML(const XmlElement&) override
    {
        // Records whether the picture already existed when OpenXML ran, for the read-back test to
        // check.
        pictureWhenOpenXML = getOriginalPicture() != nullptr;
        log.push_back(QStringLiteral("OpenXML"));
    }
    void Paint(Graphics* g, bool printing, double) override
    {
        // The log entry holds the size of the graphics handed to Paint and whether it was
        // printing; the red square covers pixels 0 to 4, so pixel (1,1) shows whether it was
        // drawn.
        log.push_back(QStringLiteral("Paint %1x%2%3").arg(g->width()).arg(g->height()).arg(printing ? " print" : ""));
        if (paintRed) {
            g->setForeColor(Color::fromRGB(0xFF0000));
            g->fillRect(0, 0, 5, 5);
        }
    }
    int64_t GotFocus() override { return period; }
    // Calling callLostFocus from inside Idle drops the timer that is firing it; the returned
    // idleAnswer is then the new period, and 0 keeps the old one.
    int64_t Idle() override
    {
        log.push_back(QStringLiteral("Idle"));
        if (loseFocusOnIdle)
            callLostFocus();
        return idleAnswer;
    }
    void LostFocus() override { log.push_back(QStringLiteral("LostFocus")); }
    void MouseDown(int64_t x, int64_t y) override { log.push_back(QStringLiteral("Down %1,%2").arg(x).arg(y)); }
    void MouseUp(int64_t x, int64_t y) override { log.push_back(QStringLiteral("Up %1,%2").arg(x).arg(y)); }
    void MouseEnter() override { log.push_back(QStringLiteral("Enter")); }
    void MouseExit() override { log.push_back(QStringLiteral("Exit")); }
    void MouseMove(int64_t x, int64_t y) override { log.push_back(QStringLiteral("Move %1,%2").arg(x).arg(y)); }
    // Returns true so that callMouseDrag's result can be checked as passed through.
    bool MouseDrag(int64_t x, int64_t y) override
    {
        log.push_back(QStringLiteral("Drag %1,%2").arg(x).arg(y));
        return true;
    }
    bool MouseWheel(int64_t x, int64_t y, int64_t dx, int64_t dy) override
    {
        log.push_back(QStringLiteral("Wheel %1,%2 %3,%4").arg(x).arg(y).arg(dx).arg(dy));
        return true;
    }
    // Only "a" is handled, so callKeyDown is expected to return true for "a" and false for
    // anything else.
    bool KeyDown(const QString& key) override { return key == QStringLiteral("a"); }
    // An empty element makes getXML save the object as an ordinary FTPicture with its image data;
    // a Gauge element replaces that, with the needle attribute added.
    XmlElement SaveXML(XmlDocument* doc) override
    {
        if (!saveOwnElement)
            return XmlElement();
        XmlElement e = doc->createElement(QStringLiteral("Gauge"));
        e.setAttribute(QStringLiteral("needle"), QStringLiteral("3"));
        return e;
    }
};

// Holds the tick clock still at a time the test sets.
class StillClock {
public:
    StillClock()
    {
        // The source converts the test's ticks through 1e6 / ticksPerSecond, so time moves only
        // when the test changes ticks.
        TickClock::setSource([this] { return double(ticks) * 1e6 / TickClock::ticksPerSecond; });
    }
    // Clears the source it set when the test ends.
    ~StillClock() { TickClock::setSource(nullptr); }
    int64_t ticks = 1000000;
};

} // namespace

TEST(FTCustom, OpeningPaintsTheUnscaledPictureOnce)
{
    CustomControl control;
    // 40 by 20 pixels with a new id: creation runs Open and then paints once at the unscaled size,
    // and the object counts as one character.
    const auto g = FTCustom::create<Gauge>(&control, 40, 20, true);
    EXPECT_EQ(g->log, (std::vector<QString>{"Open", "Paint 40x20"}));
    EXPECT_EQ(g->getOriginalPicture()->width(), 40);
    EXPECT_EQ(g->getLength(), 1);
    EXPECT_GT(g->getId(), 0);

    // Every paint starts from white, so a Paint that draws nothing leaves the object white.
    g->paintRed = true;
    // updateContents repaints the picture and asks the control for a composed redraw.
    g->updateContents();
    EXPECT_EQ(g->getOriginalPicture()->pixel(1, 1), Color::fromRGB(0xFF0000));
    g->paintRed = false;
    g->updateContents();
    EXPECT_EQ(g->getOriginalPicture()->pixel(1, 1), Color::white());
    // One update for each of the two updateContents calls; creation adds none.
    EXPECT_EQ(control.updates, 2);
}

TEST(FTCustom, FocusStartsAndStopsTheIdleTimer)
{
    CustomControl control;
    const auto none = FTCustom::create<Gauge>(&control, 10, 10, true, 0);
    // A GotFocus answer of 0 leaves the object without an idle timer.
    none->callGotFocus();
    EXPECT_EQ(none->getIdleTimer(), nullptr);

    const auto g = FTCustom::create<Gauge>(&control, 10, 10, true, 50);
    g->callGotFocus();
    ASSERT_NE(g->getIdleTimer(), nullptr);
    EXPECT_EQ(g->getIdleTimer()->period(), 50);
    // Multiple mode means the timer keeps firing at its period until focus is lost.
    EXPECT_EQ(g->getIdleTimer()->mode(), Timer::Mode::Multiple);

    g->getIdleTimer()->fire(); // an answer of 0 keeps the period
    EXPECT_EQ(g->getIdleTimer()->period(), 50);
    g->idleAnswer = 30;
    g->getIdleTimer()->fire();
    EXPECT_EQ(g->getIdleTimer()->period(), 30);

    // Losing focus drops the timer, clears the mouse-inside flag and raises the LostFocus hook
    // last.
    g->callLostFocus();
    EXPECT_EQ(g->getIdleTimer(), nullptr);
    EXPECT_FALSE(g->isMouseInsideControl());
    EXPECT_EQ(g->log.back(), QStringLiteral("LostFocus"));
}

TEST(FTCustom, LosingTheFocusFromItsOwnIdleIsSafe)
{
    CustomControl control;
    const auto g = FTCustom::create<Gauge>(&control, 10, 10, true, 40);
    g->callGotFocus();
    g->loseFocusOnIdle = true;
    g->idleAnswer = 25;
    // The raw pointer is kept because getIdleTimer returns null once Idle has dropped the timer.
    FTCustomTimer* timer = g->getIdleTimer();
    timer->fire(); // the timer is dropped while its own action runs
    EXPECT_EQ(g->getIdleTimer(), nullptr);
    // The timer is left off even though Idle answered 25, so that answer does not restart it.
    EXPECT_EQ(timer->mode(), Timer::Mode::Off);
    // Delivers Qt's pending deferred deletions before the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FTCustom, ResizeModeRaisesTheFocusHooks)
{
    CustomControl control;
    const auto g = FTCustom::create<Gauge>(&control, 10, 10, true, 20);
    // Entering resize mode raises GotFocus, which starts the 20-tick timer, and leaving it raises
    // LostFocus.
    g->setResizeMode(true);
    EXPECT_NE(g->getIdleTimer(), nullptr);
    g->setResizeMode(false);
    EXPECT_EQ(g->getIdleTimer(), nullptr);
}

TEST(FTCustom, DoubleClicksPerObject)
{
    StillClock clock;
    CustomControl control;
    const auto g = FTCustom::create<Gauge>(&control, 10, 10, true);
    g->callMouseDown(0, 0);
    clock.ticks += 1;
    // The second press, 1 tick after the first, is the first double click.
    g->callMouseDown(0, 0);
    clock.ticks += 1;
    g->callMouseDown(0, 0); // still within the interval of the first press
    EXPECT_EQ(control.doubleClicks.size(), 2u);
    clock.ticks += FTUtilities::getDoubleClickTime() + 10;
    // The gap exceeds the double-click time, so this press starts a new sequence and is not
    // counted.
    g->callMouseDown(0, 0);
    EXPECT_EQ(control.doubleClicks.size(), 2u);
}

TEST(FTCustom, MouseInLocalCoordinates)
{
    CustomControl control;
    const auto g = FTCustom::create<Gauge>(&control, 40, 20, true);
    FakeParagraph paragraph;
    g->setParagraph(&paragraph);
    Picture canvas(200, 200);
    // The picture is 20 high on baseline 50, so its top is at y 30; local points are the display
    // point minus (10, 30).
    g->drawForeground(&canvas.graphics(), 0, 10, 50, 0, 200, 0, 0, false, 1); // left 10, baseline 50
    g->log.clear();
    g->callMouseDown(10, 30); // the top-left corner of the picture
    g->callMouseUp(15, 35);
    EXPECT_TRUE(g->callMouseWheel(10, 30, 1, -2));
    // A drag from outside raises Enter and Move at (10,10) before the Drag hook itself.
    EXPECT_TRUE(g->callMouseDrag(20, 40));
    // A move to (5,25) falls outside the picture: Exit comes first, and Move is still sent, at
    // local (-5,-5).
    g->callMouseMovement(5, 25);
    EXPECT_EQ(g->log, (std::vector<QString>{"Down 0,0", "Up 5,5", "Wheel 0,0 1,-2", "Enter", "Move 10,10",
                                            "Drag 10,10", "Exit", "Move -5,-5"}));
    EXPECT_TRUE(g->callKeyDown(QStringLiteral("a")));
    EXPECT_FALSE(g->callKeyDown(QStringLiteral("b")));
}

TEST(FTCustom, PageViewIgnoresPointsOnOtherPages)
{
    CustomControl control;
    control.pageView = true;
    const auto g = FTCustom::create<Gauge>(&control, 40, 20, true);
    FakeParagraph paragraph;
    g->setParagraph(&paragraph);
    Picture canvas(200, 200);
    // Drawn on page 1, so only points that convertDisplayToPageCoordinates places on page 1 reach
    // the object.
    g->drawForeground(&canvas.graphics(), 1, 10, 50, 0, 200, 0, 0, false, 1);
    g->log.clear();
    g->callMouseMovement(20, 40); // page 0
    EXPECT_TRUE(g->log.empty());
    g->callMouseMovement(20, 140); // page 1, y 40 on it
    // Display y 140 is y 40 on page 1, which is local (10,10) as in the previous test.
    EXPECT_EQ(g->log, (std::vector<QString>{"Enter", "Move 10,10"}));
}

TEST(FTCustom, PaintingOnScreenAndInPrint)
{
    CustomControl control;
    const auto g = FTCustom::create<Gauge>(&control, 40, 20, true);
    FakeParagraph paragraph;
    g->setParagraph(&paragraph);
    g->log.clear();
    Picture canvas(100, 100);
    g->drawForeground(&canvas.graphics(), 0, 0, 50, 0, 100, 0, 0, false, 1);
    Picture page(200, 200);
    // Printing at a scale of 2 makes Paint draw an 80 by 40 picture with the print flag set.
    g->drawForeground(&page.graphics(), 0, 0, 50, 0, 200, 0, 0, true, 2);
    EXPECT_EQ(g->log, (std::vector<QString>{"Paint 40x20", "Paint 80x40 print"}));
}

TEST(FTCustom, SavesItsOwnElementOrAnOrdinaryPicture)
{
    CustomControl control;
    const auto g = FTCustom::create<Gauge>(&control, 6, 4, true);
    XmlDocument doc;
    XmlElement paragraph = doc.setRoot(QStringLiteral("FTParagraph"));
    // Without its own element the object is written as an FTPicture carrying a "d" attribute with
    // its image.
    g->getXML(&doc, &paragraph);
    EXPECT_EQ(paragraph.child(0).name(), QStringLiteral("FTPicture"));
    EXPECT_TRUE(paragraph.child(0).hasAttribute(QStringLiteral("d")));

    g->saveOwnElement = true;
    g->getXML(&doc, &paragraph);
    // The second getXML appended a second child, so index 1 holds the object's own element.
    const XmlElement own = paragraph.child(1);
    EXPECT_EQ(own.name(), QStringLiteral("Gauge"));
    EXPECT_FALSE(own.hasAttribute(QStringLiteral("d")));
    // The size attributes are still written on the host's element, while the image data is left
    // out.
    EXPECT_EQ(own.getAttribute(QStringLiteral("w")), QStringLiteral("6"));
    EXPECT_EQ(own.getAttribute(QStringLiteral("needle")), QStringLiteral("3"));

    // Read back by the host: OpenXML comes before the picture exists, and the picture is blank at its size.
    const auto back = FTCustom::createFromXML<Gauge>(&control, own, true);
    EXPECT_FALSE(back->pictureWhenOpenXML);
    // Reading back runs OpenXML, then Open, then one Paint at the saved size of 6 by 4.
    EXPECT_EQ(back->log, (std::vector<QString>{"OpenXML", "Open", "Paint 6x4"}));
    EXPECT_EQ(back->getWidth(1, 0), 6);
    EXPECT_EQ(back->getHeight(1), 4);
}
