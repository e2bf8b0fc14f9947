// Keeping the display awake while prompting: an inhibit held through the desktop's screen saver service
// while a prompter window is open, and a report of user activity on the prompter's frames.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class SystemActivity {
public:
    // The desktop side; the real one talks to org.freedesktop.ScreenSaver on the session bus.
    class Backend {
    public:
        virtual ~Backend() = default;
        // A cookie for the inhibit, or none when the desktop offers no such service.
        virtual std::optional<uint32_t> inhibit(const QString& application, const QString& reason) = 0;
        virtual void uninhibit(uint32_t cookie) = 0;
        // Tells the desktop the user is active; false when it could not be told.
        virtual bool simulateUserActivity() = 0;
    };

    static SystemActivity& instance();
    // Puts a backend in place (tests use a fake); none restores the session bus's.
    void setBackend(std::unique_ptr<Backend> backend);

    // False holds the inhibit (once, however often asked); true releases it.
    void setAllowSleep(bool allow);
    bool isInhibited() const { return m_cookie.has_value(); }
    // One report of user activity; reaches the desktop at most once every `kActivityIntervalMs`, since it is
    // called on every animation frame.
    void userActivity();
    static constexpr int64_t kActivityIntervalMs = 20000;

    // Whether the missing service has been logged (it is logged once).
    bool unavailableLogged() const { return m_logged; }

private:
    SystemActivity();
    Backend& backend();
    void logUnavailable(const char* what);

    std::unique_ptr<Backend> m_backend;
    std::optional<uint32_t> m_cookie;
    double m_lastActivityUs = -1e18;
    bool m_logged = false;
};
