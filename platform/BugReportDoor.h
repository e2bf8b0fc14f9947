// The door through which code below the application object reports an exception it caught: the application
// plugs its ReportBug in here, so a window of any module can hand a failure to the bug reporter.
#pragma once

#include <exception>
#include <functional>

class BugReportDoor {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Installs the application's handler; an empty one restores the default, which hands the exception to
    // the event guard's sink (logged when nothing else is installed).
    static void setHandler(Handler handler);
    // Reports `e`; a handler that throws itself does not take the caller down.
    static void report(std::exception_ptr e) noexcept;
};
