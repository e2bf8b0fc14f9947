// The update check over the toolkit's HTTP client.
#include "modUpdates.h"

#include "AppInfo.h"
#include "EventGuard.h"
#include "MessageDialogService.h"
#include "mPreferences.h"
#include "mConfig.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace modUpdates {

namespace {

// All of a check's state lives in one function-local static, so only one check exists at a time.
// CheckForUpdates resets the flags, and dropPending clears the reply and timer before a new check
// starts.
struct State {
    // When true, CheckForUpdatesAnnounce shows nothing, and a failing completion handler is not
    // reported.
    bool mbUpdatesCheckQuiet = false;
    // Whether this check has told the user that its completion failed; a loud check completes twice.
    bool mbFailureAnnounced = false;
    // These pointers become null when their object is deleted. A parent window closed during the
    // check, a reply removed by deleteLater or a timer that has fired therefore reads as absent.
    QPointer<QWidget> moUpdateParent;
    UpdateCompleteDelegate moUpdateCompleteDelegate;
    QPointer<QNetworkReply> moUpdateSocket;
    QPointer<QTimer> newVersionTimer;
};

State& state()
{
    static State s;
    return s;
}

Options defaultOptions()
{
    Options o;
    o.runningVersion = AppInfo::ShortVersion();
    o.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    o.now = [] { return QDateTime::currentDateTime(); };
    return o;
}

Options& mutableOptions()
{
    // The options are built from defaultOptions on first use. resetOptions assigns a fresh default
    // over them, so a replaced clock or URL handler does not outlive the reset.
    static Options o = defaultOptions();
    return o;
}

QNetworkAccessManager& network()
{
    // Owned by the application object, so it goes before the toolkit does.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

QUrl serverURL()
{
    // A serverURL option, once set, takes precedence over the setting, even when it holds an empty
    // URL.
    return options().serverURL ? *options().serverURL : mConfig::UpdateServerURL();
}

QUrl withPath(QUrl base, const QString& path)
{
    if (!base.isEmpty())
        base.setPath(path);
    return base;
}

void dropPending()
{
    State& s = state();
    if (s.moUpdateSocket) {
        // Cleared first, so the aborted reply's own handler sees that it is no longer the check's.
        QNetworkReply* reply = s.moUpdateSocket;
        s.moUpdateSocket = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    if (s.newVersionTimer) {
        s.newVersionTimer->stop();
        s.newVersionTimer->deleteLater();
    }
    // This is cleared even when the pointer had already gone null, so IsChecking reports false
    // afterwards.
    s.newVersionTimer = nullptr;
}

MessageDialogService::Request dialogRequest()
{
    MessageDialogService::Request request;
    request.title = QStringLiteral("Check For Updates");
    // The parent is held weakly, so a window closed since the check began leaves the dialog
    // without a parent.
    request.parent = state().moUpdateParent;
    return request;
}

const QString kUnexpected = QStringLiteral("Response from server was not the expected data.");

} // namespace

Options& options()
{
    return mutableOptions();
}

void resetOptions()
{
    mutableOptions() = defaultOptions();
}

bool IsChecking()
{
    // A check is pending from its request until its reply is handled. When a newer version is
    // found, it stays pending until the delayed offer fires.
    return state().moUpdateSocket || state().newVersionTimer;
}

bool HasServer()
{
    const QUrl url = withPath(serverURL(), QStringLiteral("/version.txt"));
    // Only https counts, so a serverURL option with another scheme is treated as no server at all.
    return !url.isEmpty() && url.scheme() == QStringLiteral("https");
}

void CheckForUpdates(QWidget* parent, bool quiet, UpdateCompleteDelegate handler)
{
    State& s = state();
    // The previous check's reply is aborted here. Its finished handler then finds that
    // moUpdateSocket no longer points at it, and returns without announcing anything.
    dropPending();
    s.mbUpdatesCheckQuiet = quiet;
    s.mbFailureAnnounced = false;
    s.moUpdateParent = parent;
    // The handler is stored before the server test, so even a check with no server reaches it.
    s.moUpdateCompleteDelegate = std::move(handler);

    const QUrl url = withPath(serverURL(), QStringLiteral("/version.txt"));
    if (!HasServer()) {
        CheckForUpdatesAnnounce(QStringLiteral("No update server is set."));
        CheckForUpdatesComplete(false);
        return;
    }

    QNetworkRequest request(url);
    // A transfer that stalls for longer than timeoutMs is aborted by the toolkit and ends as a
    // network error.
    request.setTransferTimeout(options().timeoutMs);
    if (options().sslConfiguration)
        request.setSslConfiguration(*options().sslConfiguration);
    QNetworkReply* reply = network().get(request);
    s.moUpdateSocket = reply;

    // Both lambdas hold copies of this flag. readyRead sets it when the buffered data passes
    // kMaxReplyBytes, so finished can tell an abort for size from a network error.
    auto tooLong = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, tooLong] {
        if (reply->bytesAvailable() > kMaxReplyBytes) {
            *tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLong] {
        // The reply is deleted later rather than now, because the lines below still read from it.
        reply->deleteLater();
        if (state().moUpdateSocket != reply)
            return;
        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply with no status attribute, such as a connection that never got an answer, gives
        // 0. That passes the range test and leaves the decision to the error check.
        const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
        // An answer that is too long or not a success is no version, whatever else went wrong with it.
        if (*tooLong || (status != 0 && (status < 200 || status > 299))) {
            CheckForUpdatesAnnounce(kUnexpected);
            CheckForUpdatesComplete(false);
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            CheckForUpdatesError(reply->errorString());
            return;
        }
        // One byte beyond the limit is read so that the response check sees an oversized body. Any
        // body longer than 12 characters fails there anyway.
        CheckForUpdatesResponse(status, reply->read(kMaxReplyBytes + 1));
    });
}

void CheckForUpdatesResponse(int status, const QByteArray& content)
{
    // Only a successful reply holding a plain version number counts; an error page or an empty body is not
    // "version 0".
    static const QRegularExpression versionForm(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    const QString text = QString::fromUtf8(content);
    const QString serverVersion = text.trimmed();
    // The 12-character limit is checked on the untrimmed text. For example, "1.10.3\n" is 7
    // characters and matches once trimmed, but a number padded with many spaces is rejected.
    if (status < 200 || status > 299 || text.size() > 12 || !versionForm.match(serverVersion).hasMatch()) {
        CheckForUpdatesAnnounce(kUnexpected);
        CheckForUpdatesComplete(false);
        return;
    }
    // Versions are compared field by field as numbers, with a missing or non-numeric field
    // counting as 0. Running 1.9 against server 1.10 compares 9 with 10 and finds an update.
    // Running 2.0 against server 2 finds every field equal and reports up to date.
    const QStringList running = options().runningVersion.split(u'.');
    const QStringList server = serverVersion.split(u'.');
    // The time of the check is recorded for every well-formed version, before the comparison,
    // whether or not a newer version turns up.
    mPreferences::setLastUpdateCheck(options().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    const qsizetype fields = std::max(running.size(), server.size());
    for (qsizetype i = 0; i < fields; ++i) {
        const qint64 mine = running.value(i).toLongLong();
        const qint64 theirs = server.value(i).toLongLong();
        if (mine < theirs) {
            State& s = state();
            // The reply's part of the check is done. Clearing it hands the pending state to the
            // timer, so IsChecking stays true until the offer shows.
            s.moUpdateSocket = nullptr;
            auto* timer = new QTimer(QCoreApplication::instance());
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, timer, [timer] {
                timer->deleteLater();
                // A timer that a later check has replaced returns without showing the offer.
                if (state().newVersionTimer != timer)
                    return;
                state().newVersionTimer = nullptr;
                CheckForUpdatesNewVersion();
            });
            s.newVersionTimer = timer;
            timer->start(options().delayMs);
            return;
        }
        // The first field in which the running version is higher decides the result: there is no
        // update, even if later fields are lower.
        if (mine > theirs)
            break;
    }
    CheckForUpdatesAnnounce(QStringLiteral("You have the most up to date version."));
    CheckForUpdatesComplete(false);
}

void CheckForUpdatesError(const QString& message)
{
    CheckForUpdatesAnnounce(message);
    CheckForUpdatesComplete(false);
}

void CheckForUpdatesAnnounce(const QString& text)
{
    if (state().mbUpdatesCheckQuiet)
        return;
    MessageDialogService::Request request = dialogRequest();
    request.explanation = text;
    request.actionCaption = QStringLiteral("OK");
    MessageDialogService::instance().ShowModal(request);
    // The announcement itself completes with false. Callers that complete again after it therefore
    // make a loud check call the handler twice, both times with false.
    CheckForUpdatesComplete(false);
}

void CheckForUpdatesNewVersion()
{
    MessageDialogService::Request request = dialogRequest();
    request.message = QStringLiteral("Update Available");
    request.explanation = QStringLiteral("A new version is available! Would you like to open the website to download it?");
    request.actionCaption = QStringLiteral("Download");
    request.cancelCaption = QStringLiteral("Cancel");
    request.cancelVisible = true;
    // Only the action button opens the page. Cancelling or closing the dialog still completes with
    // true, because a newer version was found.
    if (MessageDialogService::instance().ShowModal(request) == MessageDialogService::Button::Action) {
        const QUrl page = withPath(serverURL(), QStringLiteral("/update"));
        // When the page URL is empty or no openUrl function is set, nothing is opened.
        if (!page.isEmpty() && options().openUrl)
            options().openUrl(page);
    }
    CheckForUpdatesComplete(true);
}

void CheckForUpdatesComplete(bool result)
{
    State& s = state();
    if (s.moUpdateSocket)
        s.moUpdateSocket->deleteLater();
    s.moUpdateSocket = nullptr;
    // One request per check: no connection is kept open to the server afterwards.
    network().clearConnectionCache();
    // The handler is copied before the call. If it starts a new check, that check replaces
    // moUpdateCompleteDelegate without destroying the function that is still running.
    const UpdateCompleteDelegate handler = s.moUpdateCompleteDelegate;
    if (!handler)
        return;
    try {
        handler(result);
    } catch (...) {
        // The handler's failure does not change the check's outcome, and a check at start-up stays quiet;
        // a user who asked for the check hears that it could not be completed, once for the check.
        if (s.mbUpdatesCheckQuiet || s.mbFailureAnnounced)
            return;
        s.mbFailureAnnounced = true;
        MessageDialogService::Request request = dialogRequest();
        request.message = QStringLiteral("The update check could not be completed.");
        request.explanation = EventGuard::describe(std::current_exception());
        request.actionCaption = QStringLiteral("OK");
        MessageDialogService::instance().ShowModal(request);
    }
}

} // namespace modUpdates
