// The guard around every entry from the event loop.
#include "EventGuard.h"

#include "RuntimeException.h"

#include <QDebug>
#include <mutex>

namespace {
// The mutex lets setSink and report be called from different threads.
std::mutex g_sinkMutex;
EventGuard::Sink g_sink;
} // namespace

void EventGuard::setSink(Sink sink)
{
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void EventGuard::report(std::exception_ptr e) noexcept
{
    // The sink is copied under the lock and called outside it, so a sink that calls setSink or
    // report itself does not block on the mutex.
    Sink sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    try {
        if (sink) {
            sink(e);
            return;
        }
        qWarning().noquote() << "Unhandled exception:" << describe(e);
    } catch (...) {
        // Nothing may leave this noexcept function, or std::terminate ends the program.
        qWarning("The unhandled-exception handler failed itself.");
    }
}

QString EventGuard::describe(std::exception_ptr e)
{
    if (!e)
        return QStringLiteral("(no exception)");
    try {
        // Rethrows so that the catch clauses can match the type, trying RuntimeException first,
        // then std::exception, then anything.
        std::rethrow_exception(e);
    } catch (const RuntimeException& ex) {
        return ex.className() + QStringLiteral(": ") + ex.message();
    } catch (const std::exception& ex) {
        return QStringLiteral("std::exception: ") + QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}
