// The installed bug-report handler.
#include "BugReportDoor.h"

#include "EventGuard.h"

#include <QtGlobal>

namespace {
// The handler is a function-local static, built on first use, so setHandler and report can run
// before or during other files' static initialisation.
BugReportDoor::Handler& handler()
{
    static BugReportDoor::Handler h;
    return h;
}
} // namespace

void BugReportDoor::setHandler(Handler h)
{
    handler() = std::move(h);
}

void BugReportDoor::report(std::exception_ptr e) noexcept
{
    try {
        // With no handler, or after an empty one was set, the exception goes to the event guard's
        // report instead.
        if (handler())
            handler()(e);
        else
            EventGuard::report(e);
    } catch (...) {
        qWarning("Orvela: reporting a failure failed: %s", qPrintable(EventGuard::describe(std::current_exception())));
    }
}
