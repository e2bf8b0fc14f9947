// The bug-report door: the installed handler receives the exception; a failing handler is contained.
#include "BugReportDoor.h"
#include "EventGuard.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

// Without a handler, a report goes to the EventGuard sink. Once a handler is set, reports go to it
// alone, so the sink stays at one entry. A handler that throws is contained: report still returns.
TEST(BugReportDoor, HandsTheExceptionToTheInstalledHandlerOrTheEventSink)
{
    std::vector<QString> reported, sunk;
    EventGuard::setSink([&](std::exception_ptr e) { sunk.push_back(EventGuard::describe(e)); });
    BugReportDoor::report(std::make_exception_ptr(IOException(QStringLiteral("disk full"))));
    ASSERT_EQ(sunk.size(), 1u);
    EXPECT_TRUE(sunk[0].contains(QStringLiteral("disk full")));

    BugReportDoor::setHandler([&](std::exception_ptr e) { reported.push_back(EventGuard::describe(e)); });
    BugReportDoor::report(std::make_exception_ptr(IOException(QStringLiteral("no window"))));
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(sunk.size(), 1u);

    BugReportDoor::setHandler([](std::exception_ptr) { throw std::runtime_error("reporter broke"); });
    BugReportDoor::report(std::make_exception_ptr(IOException(QStringLiteral("again")))); // returns normally
    // Both hooks are cleared so later tests see neither.
    BugReportDoor::setHandler({});
    EventGuard::setSink({});
}
