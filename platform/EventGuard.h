// The one door through which every event handler, timer action and paint runs: an exception that escapes
// one of them goes to the unhandled-exception sink, and the event loop carries on.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class EventGuard {
public:
    using Sink = std::function<void(std::exception_ptr)>;

    // Replaces the sink (the application's unhandled-exception handler plugs in here); an empty
    // function restores the default, which logs the failure.
    static void setSink(Sink sink);

    // Runs `f`; an exception that escapes it is handed to the sink. Answers false when one escaped.
    template <typename F>
    static bool run(F&& f) noexcept
    {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            report(std::current_exception());
            return false;
        }
    }

    // Hands `e` to the sink. A sink that throws itself is not allowed to take the program down.
    static void report(std::exception_ptr e) noexcept;

    // A readable one-line description of `e`: class name and message for the run time's exceptions.
    static QString describe(std::exception_ptr e);
};
