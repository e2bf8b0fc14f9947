// Keep-awake: the inhibit is held once while asked for and released when sleep is allowed again; activity
// reports are spaced out; a desktop without the service is logged once and nothing fails.
#include "SystemActivity.h"
#include "TickClock.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's screen-saver service, so the tests can count inhibits, releases and
// activity reports.
struct FakeScreenSaver : SystemActivity::Backend {
    bool available = true;
    int inhibits = 0;
    std::vector<uint32_t> released;
    int activity = 0;

    // Hands out cookies 101, 102 and so on, or nothing when the service is marked unavailable.
    std::optional<uint32_t> inhibit(const QString& application, const QString&) override
    {
        // Every inhibit must name the application as "Orvela".
        EXPECT_EQ(application, "Orvela");
        if (!available)
            return std::nullopt;
        return uint32_t(100 + ++inhibits);
    }
    // Records every released cookie, so a test can check that the one handed out comes back once.
    void uninhibit(uint32_t cookie) override { released.push_back(cookie); }
    // Counts every report, even one made while the service is unavailable.
    bool simulateUserActivity() override
    {
        ++activity;
        return available;
    }
};

struct ActivityFixture : ::testing::Test {
    ActivityFixture()
    {
        auto fake = std::make_unique<FakeScreenSaver>();
        // A raw pointer is kept for checking, and it stays valid while the instance owns the fake.
        screenSaver = fake.get();
        SystemActivity::instance().setBackend(std::move(fake));
        // The clock reads `now`, which the tests advance by hand. The advances below are in
        // microseconds: 20000 for a 20 ms frame, and the interval in ms times 1000.
        TickClock::setSource([this] { return now; });
    }
    // The instance is shared across tests, so the clock source and the backend are reset to keep
    // one test's fake from reaching the next.
    ~ActivityFixture() override
    {
        TickClock::setSource({});
        SystemActivity::instance().setBackend(nullptr);
    }
    FakeScreenSaver* screenSaver = nullptr;
    double now = 1e6;
};

} // namespace

TEST_F(ActivityFixture, TheInhibitIsHeldOnceAndReleasedWithItsCookie)
{
    SystemActivity& a = SystemActivity::instance();
    a.setAllowSleep(false);
    // Asking again while already inhibited must not inhibit a second time.
    a.setAllowSleep(false);
    EXPECT_EQ(screenSaver->inhibits, 1);
    EXPECT_TRUE(a.isInhibited());
    a.setAllowSleep(true);
    // The release passes back cookie 101, the one the single inhibit received.
    EXPECT_EQ(screenSaver->released, std::vector<uint32_t>{101});
    EXPECT_FALSE(a.isInhibited());
    // Allowing sleep when nothing is held must release nothing more.
    a.setAllowSleep(true);
    EXPECT_EQ(screenSaver->released.size(), 1u);
}

TEST_F(ActivityFixture, ActivityReportsOnEveryFrameReachTheDesktopSpacedOut)
{
    SystemActivity& a = SystemActivity::instance();
    for (int frame = 0; frame < 100; ++frame) {
        // The first call reports at once; the rest of the 2 seconds of calls fall within the
        // interval and are held back.
        a.userActivity();
        now += 20000; // 20 ms a frame
    }
    EXPECT_EQ(screenSaver->activity, 1) << "2 seconds of frames";
    // Advancing by one full interval makes the next call report again.
    now += double(SystemActivity::kActivityIntervalMs) * 1000;
    a.userActivity();
    EXPECT_EQ(screenSaver->activity, 2);
}

TEST_F(ActivityFixture, NoServiceIsLoggedOnceAndPromptingGoesOn)
{
    screenSaver->available = false;
    SystemActivity& a = SystemActivity::instance();
    a.setAllowSleep(false);
    EXPECT_FALSE(a.isInhibited());
    // When the inhibit fails, a single log entry is made instead of an error, and the flag shows
    // it.
    EXPECT_TRUE(a.unavailableLogged());
    a.setAllowSleep(true);
    // No cookie was ever handed out, so there is nothing to release.
    EXPECT_TRUE(screenSaver->released.empty());
}

TEST(SystemActivity, WithoutASessionBusNothingFails)
{
    // The real backend on a machine whose session bus is missing (the tests run without one).
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // The address names a socket that does not exist, so any connection attempt fails.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvela-test-bus");
    // Clearing the backend leaves the instance with its real one, which must then fail quietly on
    // the missing bus.
    SystemActivity::instance().setBackend(nullptr);
    SystemActivity::instance().setAllowSleep(false);
    EXPECT_FALSE(SystemActivity::instance().isInhibited());
    SystemActivity::instance().setAllowSleep(true);
    // Puts back the address saved at the start, so later tests see the environment as it was.
    qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}
