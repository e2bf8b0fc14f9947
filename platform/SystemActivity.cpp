// The screen saver inhibit over the session bus, with a log line when the desktop has no such service.
#include "SystemActivity.h"

#include "TickClock.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QtGlobal>

namespace {

// The default backend, made on first use. It looks up the screen saver service once, and every
// call answers none or false, or does nothing, when that service could not be found.
class ScreenSaverBackend : public SystemActivity::Backend {
public:
    std::optional<uint32_t> inhibit(const QString& application, const QString& reason) override
    {
        QDBusInterface* s = service();
        if (s == nullptr)
            return std::nullopt;
        // An error reply, or a reply whose argument is not a 32-bit unsigned value, leaves the
        // reply invalid, which reads as no inhibit.
        const QDBusReply<uint32_t> reply = s->call(QStringLiteral("Inhibit"), application, reason);
        if (!reply.isValid())
            return std::nullopt;
        return reply.value();
    }

    void uninhibit(uint32_t cookie) override
    {
        if (QDBusInterface* s = service())
            s->call(QStringLiteral("UnInhibit"), cookie);
    }

    bool simulateUserActivity() override
    {
        QDBusInterface* s = service();
        if (s == nullptr)
            return false;
        // Success is judged only by the reply not being an error message; the reply's contents are
        // ignored.
        return s->call(QStringLiteral("SimulateUserActivity")).type() != QDBusMessage::ErrorMessage;
    }

private:
    QDBusInterface* service()
    {
        // The lookup runs only once, so a missing bus or service is not asked for again on later
        // calls and null is returned straight away.
        if (!m_tried) {
            m_tried = true;
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (bus.isConnected()) {
                m_iface = std::make_unique<QDBusInterface>(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                           QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                           QStringLiteral("org.freedesktop.ScreenSaver"), bus);
                // An interface to a name nobody owns on the bus is invalid; dropping it makes
                // service() answer null rather than a dead interface.
                if (!m_iface->isValid())
                    m_iface.reset();
            }
        }
        return m_iface.get();
    }

    bool m_tried = false;
    std::unique_ptr<QDBusInterface> m_iface;
};

} // namespace

SystemActivity::SystemActivity() = default;

SystemActivity& SystemActivity::instance()
{
    // Never destroyed: the bus connection must not be torn down after the application object has gone.
    static SystemActivity* activity = new SystemActivity;
    return *activity;
}

void SystemActivity::setBackend(std::unique_ptr<Backend> backend)
{
    m_backend = std::move(backend);
    // Any cookie held is forgotten without being released through the old backend. Resetting the
    // log flag and the activity time lets the new backend log once more and receive the very next
    // activity report.
    m_cookie.reset();
    m_logged = false;
    m_lastActivityUs = -1e18;
}

SystemActivity::Backend& SystemActivity::backend()
{
    // Created lazily, so a test backend set before first use means the session bus is never
    // touched.
    if (m_backend == nullptr)
        m_backend = std::make_unique<ScreenSaverBackend>();
    return *m_backend;
}

void SystemActivity::logUnavailable(const char* what)
{
    if (m_logged)
        return;
    m_logged = true;
    qInfo("Orvela: the desktop's screen saver service is not available (%s); the display may sleep while "
          "prompting.",
          what);
}

void SystemActivity::setAllowSleep(bool allow)
{
    if (allow) {
        if (m_cookie) {
            backend().uninhibit(*m_cookie);
            m_cookie.reset();
        }
        return;
    }
    // An inhibit already held is kept. A failed inhibit leaves no cookie, so the next call with
    // false tries again.
    if (m_cookie)
        return;
    m_cookie = backend().inhibit(QStringLiteral("Orvela"), QStringLiteral("Prompting a script"));
    if (!m_cookie)
        logUnavailable("inhibit");
}

void SystemActivity::userActivity()
{
    const double now = TickClock::microseconds();
    // Times are in microseconds: with the interval at 20000 ms, a report at 24,000,000 µs after
    // one at 5,000,000 µs (19,000,000 apart) is dropped. The starting value of −1e18 lets the
    // first report through.
    if (now - m_lastActivityUs < double(kActivityIntervalMs) * 1000.0)
        return;
    // The time is stored before the call, so a failing desktop is also asked at most once per
    // interval.
    m_lastActivityUs = now;
    if (!backend().simulateUserActivity())
        logUnavailable("activity");
}
