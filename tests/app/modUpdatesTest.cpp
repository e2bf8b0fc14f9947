// Tests of the update check against a local HTTPS server with a certificate made for the test.
#include "AppTestSupport.h"
#include "QRT_Preferences.h"
#include "RuntimeException.h"
#include "TestSupport.h"
#include "mConfig.h"
#include "modUpdates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using Button = MessageDialogService::Button;

namespace {

// A certificate for 127.0.0.1 and its key, made once per run with the openssl command.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

// The certificate is built once, inside a function-local static. If openssl cannot start, does not
// finish within 30 seconds or exits with a non-zero code, the result is an empty TestCertificate.
// The fixture then reports its null certificate. The temporary directory is removed when the
// lambda returns, after both files have been read.
const TestCertificate& testCertificate()
{
    static const TestCertificate made = [] {
        TestCertificate c;
        QTemporaryDir dir;
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath, QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // waitForFinished also returns false when the process never started, for example when
        // openssl is not installed.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return c;
        QFile keyFile(keyPath);
        QFile certFile(certPath);
        if (keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly)) {
            // The key is read as an elliptic-curve key to match -newkey ec.
            c.key = QSslKey(keyFile.readAll(), QSsl::Ec);
            c.certificate = QSslCertificate(certFile.readAll());
        }
        return c;
    }();
    return made;
}

// Answers every request with a scripted raw reply, cuts the connection, or stays silent.
class TlsServer : public QTcpServer {
public:
    enum class Mode { Reply, Cut, Silence };
    Mode mode = Mode::Reply;
    QByteArray reply;
    QStringList requests; // the request lines received
    // Started when a reply is written, so a test can measure how long after the reply a dialog
    // appears.
    QElapsedTimer sinceReply;

    // Builds the whole raw response and also resets the mode to Reply, so a caller that wants Cut
    // or Silence must set the mode afterwards. Every status other than 200 gets the reason "Not
    // Found". For example, answer(404, "x") gives a "HTTP/1.1 404 Not Found" line,
    // "Content-Length: 1" and the body x.
    void answer(int status, const QByteArray& body)
    {
        mode = Mode::Reply;
        reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") +
                "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The socket is a child of the server, so it is freed on disconnect through deleteLater,
        // or else together with the server.
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(testCertificate().certificate);
        socket->setPrivateKey(testCertificate().key);
        // The lambda holds the shared buffer, so data that comes in over several readyRead signals
        // builds up for this one connection.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // Waits for the blank line that ends the headers; any request body is ignored.
            if (!buffer->contains("\r\n\r\n"))
                return;
            // Only the request line is kept, for example "GET /version.txt HTTP/1.1".
            requests << QString::fromLatin1(buffer->left(buffer->indexOf("\r\n")));
            // The buffer is cleared so that a further request on the same connection is parsed
            // from its start.
            buffer->clear();
            switch (mode) {
            case Mode::Reply:
                socket->write(reply);
                sinceReply.start();
                // disconnectFromHost closes only after the written reply has been sent, whereas
                // abort in Cut mode drops the connection at once with nothing sent.
                socket->disconnectFromHost();
                break;
            case Mode::Cut: socket->abort(); break;
            // The connection stays open with no answer, so the client can only end the wait by its
            // own timeout.
            case Mode::Silence: break;
            }
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // The handshake starts only after the certificate and key are set, because the server side
        // needs both in order to answer.
        socket->startServerEncryption();
    }
};

// The constructor points modUpdates at the local server, trusts only the test certificate, records
// URLs instead of opening them and fixes the clock. The destructor restores the options and clears
// the preferences again, so later tests start from defaults.
struct UpdateFixture {
    apptest::DialogScope scope;
    TlsServer server;
    std::vector<bool> results;
    std::vector<QUrl> opened;
    QSslConfiguration trusting;

    UpdateFixture()
    {
        EXPECT_FALSE(testCertificate().certificate.isNull()) << "openssl could not make a certificate";
        // Port 0 lets the system choose a free port; serverPort() then supplies it for the URL.
        EXPECT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        // Clearing the preferences dictionary means no stored host or last-check time carries over
        // from an earlier test.
        QRT_Preferences::setMyDict(nullptr);
        modUpdates::resetOptions();
        modUpdates::Options& o = modUpdates::options();
        o.runningVersion = QStringLiteral("6.1.0");
        o.serverURL = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()));
        trusting = QSslConfiguration::defaultConfiguration();
        // With the self-signed certificate as the only CA, the check trusts this server and no
        // other.
        trusting.setCaCertificates({testCertificate().certificate});
        o.sslConfiguration = trusting;
        // The browser is replaced by a recorder, so the Download path can be checked without
        // opening anything.
        o.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        // A fixed clock makes the recorded last-check time predictable.
        o.now = [] { return QDateTime(QDate(2020, 3, 14), QTime(9, 26, 53)); };
    }
    ~UpdateFixture()
    {
        modUpdates::resetOptions();
        QRT_Preferences::setMyDict(nullptr);
    }

    // Runs one check to its end: the request done and the handler called.
    void check(bool quiet, QWidget* parent = nullptr)
    {
        // Both conditions are awaited because the handler can run before the check has fully
        // ended, and can run more than once.
        results.clear();
        scope.dialogs->shown.clear();
        modUpdates::CheckForUpdates(parent, quiet, [this](bool r) { results.push_back(r); });
        EXPECT_TRUE(testsupport::waitUntil([this] { return !results.empty() && !modUpdates::IsChecking(); }, 10000));
    }
    // Returns an empty string when no check has been recorded.
    QString lastCheck() const { return QRT_Preferences::StringValue(QStringLiteral("LastUpdateCheck"), QString()); }
};

const QString kUpToDate = QStringLiteral("You have the most up to date version.");
const QString kUnexpected = QStringLiteral("Response from server was not the expected data.");

} // namespace

TEST(modUpdatesTest, RepliesAreComparedWithTheRunningVersion)
{
    UpdateFixture f;
    enum Outcome { Newer, Current, Rejected, Failed };
    // The cases pin down the comparison. "6.1" equals "6.1.0" because a missing field counts as 0.
    // "10.0" is newer because fields compare as numbers, not as text. "6.1.0.0.0.01" has 12
    // characters and is newer because its last field, 1, is above 0, but the 13-character
    // "6.1.0.0.0.001" is rejected.
    const struct {
        const char* name;
        int status;
        QByteArray body;
        TlsServer::Mode mode;
        Outcome outcome;
    } cases[] = {
        {"same", 200, "6.1.0", TlsServer::Mode::Reply, Current},
        {"missing field is 0", 200, "6.1", TlsServer::Mode::Reply, Current},
        {"longer", 200, "6.1.0.1", TlsServer::Mode::Reply, Newer},
        {"minor", 200, "6.2", TlsServer::Mode::Reply, Newer},
        {"numeric", 200, "10.0", TlsServer::Mode::Reply, Newer},
        {"trimmed", 200, " 6.2.0\n", TlsServer::Mode::Reply, Newer},
        {"older", 200, "6.0.9", TlsServer::Mode::Reply, Current},
        {"12 characters", 200, "6.1.0.0.0.01", TlsServer::Mode::Reply, Newer},
        {"13 characters", 200, "6.1.0.0.0.001", TlsServer::Mode::Reply, Rejected},
        {"404", 404, "6.9", TlsServer::Mode::Reply, Rejected},
        {"empty", 200, "", TlsServer::Mode::Reply, Rejected},
        {"not a number", 200, "6.x", TlsServer::Mode::Reply, Rejected},
        {"html", 200, "<html><body>Down</body></html>", TlsServer::Mode::Reply, Rejected},
        {"10 MB", 200, QByteArray(10 * 1024 * 1024, '7'), TlsServer::Mode::Reply, Rejected},
        {"cut", 200, "", TlsServer::Mode::Cut, Failed},
        {"silence", 200, "", TlsServer::Mode::Silence, Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the silent server is waited out quickly: on a busy machine a reply that is slow to arrive
        // (ten megabytes over TLS) would otherwise time out before it is seen to be too long.
        modUpdates::options().timeoutMs = c.mode == TlsServer::Mode::Silence ? 500 : 60000;
        // The last-check time is blanked so each case shows on its own whether its reply was
        // recorded.
        QRT_Preferences::setStringValue(QStringLiteral("LastUpdateCheck"), QString());
        f.server.answer(c.status, c.body);
        // Set after answer(), which would otherwise put the mode back to Reply.
        f.server.mode = c.mode;
        // Cancel declines any offer, so no case opens the update page.
        f.scope.dialogs->answers = {Button::Cancel};
        f.check(false);
        ASSERT_FALSE(f.results.empty());
        const auto& shown = f.scope.dialogs->shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, QStringLiteral("Check For Updates"));
        if (c.outcome == Newer) {
            EXPECT_EQ(f.results, std::vector<bool> {true});
            EXPECT_EQ(shown[0].message, QStringLiteral("Update Available"));
        } else {
            // A loud announcement completes the check, and so does its caller: the handler may run twice.
            for (bool r : f.results)
                EXPECT_FALSE(r);
            // Announcements other than an offer leave the message empty and carry their text in
            // the explanation.
            EXPECT_EQ(shown[0].message, QString());
            EXPECT_EQ(shown[0].actionCaption, QStringLiteral("OK"));
            EXPECT_FALSE(shown[0].cancelVisible);
            if (c.outcome == Current)
                EXPECT_EQ(shown[0].explanation, kUpToDate);
            else if (c.outcome == Rejected)
                EXPECT_EQ(shown[0].explanation, kUnexpected);
            else
                EXPECT_FALSE(shown[0].explanation.isEmpty());
        }
        // Only an accepted reply is recorded.
        const bool accepted = c.outcome == Newer || c.outcome == Current;
        EXPECT_EQ(f.lastCheck(), accepted ? QStringLiteral("2020-03-14 09:26:53") : QString());
        // value() gives an empty string when no request arrived, so the comparison fails instead
        // of reading past the list.
        EXPECT_EQ(f.server.requests.value(f.server.requests.size() - 1), QStringLiteral("GET /version.txt HTTP/1.1"));
    }
    EXPECT_TRUE(f.opened.empty());
}

TEST(modUpdatesTest, ANewerVersionIsOfferedAfterTheDelayAndDownloadOpensTheUpdatePage)
{
    UpdateFixture f;
    QWidget parent;
    f.server.answer(200, "7.0");
    QElapsedTimer shownAfterReply;
    // The offer is checked to appear at least 150 ms after the server wrote its reply.
    f.scope.dialogs->onShow = [&f, &shownAfterReply](const MessageDialogService::Request&) {
        shownAfterReply.start();
        EXPECT_GE(f.server.sinceReply.elapsed(), 150);
    };
    // Pressing Action, captioned Download, is expected to open the update page exactly once.
    f.scope.dialogs->answers = {Button::Action};
    // A quiet check still shows the offer, and only that.
    f.check(true, &parent);
    ASSERT_EQ(f.scope.dialogs->shown.size(), 1u);
    const auto& r = f.scope.dialogs->shown[0];
    EXPECT_EQ(r.title, QStringLiteral("Check For Updates"));
    EXPECT_EQ(r.message, QStringLiteral("Update Available"));
    EXPECT_EQ(r.explanation, QStringLiteral("A new version is available! Would you like to open the website to download it?"));
    EXPECT_EQ(r.actionCaption, QStringLiteral("Download"));
    EXPECT_EQ(r.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_TRUE(r.cancelVisible);
    EXPECT_EQ(r.parent, &parent);
    EXPECT_EQ(f.results, std::vector<bool> {true});
    ASSERT_EQ(f.opened.size(), 1u);
    // The update page is the server's address with the /update path.
    EXPECT_EQ(f.opened[0], QUrl(QStringLiteral("https://127.0.0.1:%1/update").arg(f.server.serverPort())));
}

// A quiet check shows nothing both when the version is current and when the server answers 404,
// and calls the handler only once with false.
TEST(modUpdatesTest, AQuietCheckThatFindsNothingShowsNothingAndCompletesOnce)
{
    UpdateFixture f;
    f.server.answer(200, "6.1.0");
    f.check(true);
    EXPECT_TRUE(f.scope.dialogs->shown.empty());
    EXPECT_EQ(f.results, std::vector<bool> {false});
    f.server.answer(404, "x");
    f.check(true);
    EXPECT_TRUE(f.scope.dialogs->shown.empty());
    EXPECT_EQ(f.results, std::vector<bool> {false});
}

TEST(modUpdatesTest, AnUntrustedCertificateFails)
{
    UpdateFixture f;
    // With the default configuration the self-signed certificate is not trusted, so the handler
    // never reports true and the announcement is a failure message, not the up-to-date text.
    modUpdates::options().sslConfiguration.reset();
    f.server.answer(200, "9.0");
    f.check(false);
    EXPECT_TRUE(std::all_of(f.results.begin(), f.results.end(), [](bool r) { return !r; }));
    ASSERT_EQ(f.scope.dialogs->shown.size(), 1u);
    EXPECT_NE(f.scope.dialogs->shown[0].explanation, kUpToDate);
    EXPECT_TRUE(f.opened.empty());
}

TEST(modUpdatesTest, ANewCheckAbortsThePendingOne)
{
    UpdateFixture f;
    f.server.mode = TlsServer::Mode::Silence;
    bool firstCalled = false;
    // This first check stalls on the silent server. Waiting until its request has arrived makes
    // sure it is still pending when the second check starts.
    modUpdates::CheckForUpdates(nullptr, true, [&firstCalled](bool) { firstCalled = true; });
    ASSERT_TRUE(testsupport::waitUntil([&f] { return f.server.requests.size() == 1; }, 10000));
    f.server.answer(200, "6.1.0");
    f.check(true);
    EXPECT_EQ(f.results, std::vector<bool> {false});
    // Gives a late callback from the aborted check time to run, so that firstCalled being false
    // shows it never will.
    testsupport::pump(100);
    EXPECT_FALSE(firstCalled);
}

TEST(modUpdatesTest, TheServerIsASettingAndNothingGoesOutWithoutIt)
{
    UpdateFixture f;
    // Without the option, the server comes only from the preferences, and none are set yet.
    modUpdates::options().serverURL.reset();
    // Not set: a quiet check is skipped silently, a loud one says why.
    f.check(true);
    EXPECT_TRUE(f.scope.dialogs->shown.empty());
    EXPECT_EQ(f.results, std::vector<bool> {false});
    f.check(false);
    ASSERT_EQ(f.scope.dialogs->shown.size(), 1u);
    EXPECT_EQ(f.scope.dialogs->shown[0].explanation, QStringLiteral("No update server is set."));
    EXPECT_TRUE(f.server.requests.isEmpty());

    // Set through the preferences, it is reached over HTTPS.
    QRT_Preferences::setStringValue(mConfig::kUpdateHostKey, QStringLiteral("127.0.0.1:%1").arg(f.server.serverPort()));
    f.server.answer(200, "6.1.0");
    f.check(true);
    // Exactly one request reached the server, so the two earlier checks sent nothing.
    EXPECT_EQ(f.server.requests.size(), 1);
    EXPECT_EQ(mConfig::UpdatePageURL(), QUrl(QStringLiteral("https://127.0.0.1:%1/update").arg(f.server.serverPort())));
}

// A plain host is a name or address with an optional port within range. Paths, user info, schemes,
// spaces, a leading hyphen, an empty value and port 99999 are all rejected, and the check URL
// stays empty in exactly those cases.
TEST(modUpdatesTest, OnlyAPlainHostIsAcceptedAsTheServer)
{
    const struct {
        const char* host;
        bool plain;
    } cases[] = {{"updates.example.com", true}, {"127.0.0.1:8443", true}, {"", false},
                 {"example.com/evil", false},   {"user@example.com", false}, {"example.com:99999", false},
                 {"http://example.com", false}, {"exa mple.com", false},     {"-example.com", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(mConfig::IsPlainHost(QString::fromUtf8(c.host)), c.plain) << c.host;
        QRT_Preferences::setStringValue(mConfig::kUpdateHostKey, QString::fromUtf8(c.host));
        EXPECT_EQ(mConfig::CheckForUpdatesURL().isEmpty(), !c.plain) << c.host;
    }
    // With no preferences at all, neither the update URL nor the support address is available.
    QRT_Preferences::setMyDict(nullptr);
    EXPECT_TRUE(mConfig::CheckForUpdatesURL().isEmpty());
    EXPECT_TRUE(mConfig::SupportEmailAddress().isEmpty());
}

TEST(modUpdatesTest, AFailingCompletionHandlerDoesNotStopTheCheck)
{
    UpdateFixture f;
    f.server.answer(200, "6.1.0");
    int calls = 0;
    // The handler throws; the check is expected to end anyway, with the handler called only once.
    modUpdates::CheckForUpdates(nullptr, true, [&calls](bool) {
        ++calls;
        throw RuntimeException(QStringLiteral("handler failed"));
    });
    EXPECT_TRUE(testsupport::waitUntil([&calls] { return calls > 0 && !modUpdates::IsChecking(); }, 10000));
    EXPECT_EQ(calls, 1);
    // The next check runs as usual.
    f.check(true);
    EXPECT_EQ(f.results, std::vector<bool> {false});
}

// Given a completion handler that fails (recording the check), when the check ends, then a user who asked
// for it is told once that it could not be completed, and a check at start-up shows nothing. Before, the
// failure was dropped whoever had asked.
TEST(modUpdatesTest, AFailedCompletionIsToldOnceToAUserWhoAskedAndToNoOneElse)
{
    UpdateFixture f;
    const struct {
        bool quiet;
        std::vector<QString> messages;
    } cases[] = {
        {false, {QString(), QStringLiteral("The update check could not be completed.")}},
        {true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quiet ? "quiet" : "asked");
        f.server.answer(200, "6.1.0");
        f.scope.dialogs->shown.clear();
        int calls = 0;
        modUpdates::CheckForUpdates(nullptr, c.quiet, [&calls](bool) {
            ++calls;
            throw RuntimeException(QStringLiteral("the last check could not be recorded"));
        });
        ASSERT_TRUE(testsupport::waitUntil([&calls] { return calls > 0 && !modUpdates::IsChecking(); }, 10000));
        std::vector<QString> messages;
        for (const auto& shown : f.scope.dialogs->shown)
            messages.push_back(shown.message);
        EXPECT_EQ(messages, c.messages);
        if (!c.quiet) {
            EXPECT_EQ(f.scope.dialogs->shown[0].explanation, kUpToDate);
            EXPECT_EQ(f.scope.dialogs->shown[1].title, QStringLiteral("Check For Updates"));
            EXPECT_TRUE(f.scope.dialogs->shown[1].explanation.contains("the last check could not be recorded"))
                << f.scope.dialogs->shown[1].explanation.toStdString();
        }
    }
}

// Given no scripted dialogs and no update server, when the user checks for updates, then the real alert is
// wide enough for its whole title beside the title bar's buttons and shows the announcement as its text.
TEST(modUpdatesTest, TheAnnouncementIsARealAlertWithItsWholeTitle)
{
    // Removing the scripted service makes the check use a real QMessageBox. With no server set,
    // the check fails with the no-server message and sends no request.
    MessageDialogService::setInstance(nullptr);
    modUpdates::resetOptions();
    modUpdates::options().serverURL.reset();
    QString shownText;
    int width = 0;
    QString title;
    auto* timer = new QTimer;
    timer->setInterval(10);
    // CheckForUpdates blocks while the modal box runs, so this timer polls from inside that loop
    // every 10 ms. Once it finds the visible box, it stops and deletes itself, copies the text,
    // width and title, and accepts the box so the call can return.
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        shownText = box->text();
        width = box->width();
        title = box->windowTitle();
        box->accept();
    });
    timer->start();
    modUpdates::CheckForUpdates(nullptr, false, [](bool) {});
    modUpdates::resetOptions();
    EXPECT_EQ(title, QStringLiteral("Check For Updates"));
    EXPECT_EQ(shownText, QStringLiteral("No update server is set."));
    // The title is measured in the MDI title-bar font, and 120 pixels are allowed for the title
    // bar's buttons.
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
    EXPECT_GE(width, titleWidth + 120) << "the title fits beside the title bar's buttons";
}
