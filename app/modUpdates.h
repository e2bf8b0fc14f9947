// The update check: asks the update server for the latest version, offers the download page when it is
// newer, and tells the caller's completion handler the outcome.
#pragma once

#include <QDateTime>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace modUpdates {

// The completion handler: true when a newer version was found and announced. A loud check may call it twice.
using UpdateCompleteDelegate = std::function<void(bool)>;

// Starts a check and returns at once; the reply is handled later on the event loop. A check still pending
// is aborted and replaced. With no update server set, nothing goes on the network: a quiet check completes
// with false, a loud one first says that no server is set. Dialogs are modal to `parent` when given.
void CheckForUpdates(QWidget* parent, bool quiet, UpdateCompleteDelegate handler);

// Whether a check is pending (its request, or its new-version offer).
bool IsChecking();

// Whether an update server is set: without one a check reaches nothing.
bool HasServer();

// What the check depends on, replaceable by the application and by tests.
struct Options {
    // The running version the reply is compared with.
    QString runningVersion;
    // The server's address ("https://host[:port]"); none reads it from the settings (mConfig).
    std::optional<QUrl> serverURL;
    int timeoutMs = 60000;
    // How long after the reply the new-version offer shows.
    int delayMs = 150;
    // The TLS settings of the request; none keeps the system's (certificate checks always stay on).
    std::optional<QSslConfiguration> sslConfiguration;
    // Opens the download page; the default is the desktop's URL handler.
    std::function<bool(const QUrl&)> openUrl;
    // The clock of the "LastUpdateCheck" setting.
    std::function<QDateTime()> now;
};
Options& options();
// Puts every option back to its default.
void resetOptions();

// The steps of a check, in the order they run.
// The reply: an HTTP status (0 when there was none) and the content.
void CheckForUpdatesResponse(int status, const QByteArray& content);
void CheckForUpdatesError(const QString& message);
// Shows `text` in the "Check For Updates" dialog unless the check is quiet, then completes with false.
void CheckForUpdatesAnnounce(const QString& text);
void CheckForUpdatesNewVersion();
// Ends the check and calls the completion handler. A handler that fails is reported in the "Check For
// Updates" dialog when the user asked for the check (once a check), and stays unseen otherwise.
void CheckForUpdatesComplete(bool result);

// Replies longer than this are not read: a version number is a few characters.
constexpr qint64 kMaxReplyBytes = 4096;

} // namespace modUpdates
