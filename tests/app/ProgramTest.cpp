// The built program, started as a user would on the test's X display: a first run in a fresh home, a
// script on the command line (the splash, then the script's editor window, as the screen shows them), a
// second launch that hands its file to the program already running, several files named at a cold start,
// and a clean end when the windows are closed the way a window manager closes them.
#include "Color.h"
#include "FTDocument.h"
#include "FormattedText.h"
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString kProgram = QStringLiteral(ORVELA_BINARY_DIR "/app/Orvela");
// Start-up of the sanitized build on a shared machine can be slow; these bound it, they time nothing.
constexpr int kStartMs = 90000;
constexpr int kEndMs = 60000;

// The splash picture's background and its lower band.
const QColor kSplashBackground(0x24, 0x2D, 0x24);
const QColor kSplashBand(0x1B, 0x22, 0x19);
// Text colours no part of the program's own windows uses.
const QColor kTalkColour(0xD0, 0x20, 0xB0);
const QColor kSecondColour(0x20, 0x60, 0xE8);

QProcessEnvironment freshHome(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

// A script in the program's own file format, written by the document writer: one paragraph of large text
// in `colour`.
void writeScript(const QString& path, const QString& text, const QColor& colour)
{
    FormattedText control;
    control.Event_Open();
    control.setText(text);
    control.selectAll();
    control.changeSize(72);
    control.changeTextColor(Color::fromQColor(colour));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(control.getDoc()->getXML().toUtf8());
}

// The preferences a user who turned the update check off has.
void writePreferencesWithoutUpdateCheck(const QTemporaryDir& home)
{
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config"))));
    QFile file(home.filePath(QStringLiteral("config/com.harbeckdigital.orvela")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TransportableItem><dictionary>"
               "<item><key>CheckUpdatesAtStartup</key><boolean>0</boolean></item>"
               "</dictionary></TransportableItem>");
}

QByteArray preferencesOf(const QTemporaryDir& home)
{
    QFile file(home.filePath(QStringLiteral("config/com.harbeckdigital.orvela")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The X server's own view of a program's top-level windows. No window manager runs on the test display, so
// each top-level window is a child of the root window.
class XServer {
public:
    struct Window {
        xcb_window_t id = 0;
        QString title;
        QRect rect;
    };

    XServer()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_pid = atom("_NET_WM_PID");
        m_name = atom("_NET_WM_NAME");
        m_utf8 = atom("UTF8_STRING");
        m_protocols = atom("WM_PROTOCOLS");
        m_delete = atom("WM_DELETE_WINDOW");
    }
    ~XServer() { xcb_disconnect(m_c); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool connected() const { return xcb_connection_has_error(m_c) == 0; }

    // The windows of process `pid` now shown on the screen, in stacking order (bottom first).
    std::vector<Window> shownBy(qint64 pid)
    {
        std::vector<Window> found;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr), &std::free);
        if (!tree)
            return found;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t w = children[i];
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr), &std::free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            const QByteArray owner = property(w, m_pid, XCB_ATOM_CARDINAL);
            if (owner.size() != 4 || *reinterpret_cast<const uint32_t*>(owner.constData()) != uint32_t(pid))
                continue;
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr), &std::free);
            if (!geometry)
                continue;
            found.push_back({w, QString::fromUtf8(property(w, m_name, m_utf8)),
                             QRect(geometry->x, geometry->y, geometry->width, geometry->height)});
        }
        return found;
    }

    // Asks the window to close, as a window manager's close button does.
    void close(xcb_window_t w)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = m_protocols;
        event.data.data32[0] = m_delete;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_c);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    QByteArray property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, name, type, 0, 1024), nullptr), &std::free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pid = 0, m_name = 0, m_utf8 = 0, m_protocols = 0, m_delete = 0;
};

// The whole screen as the user sees it.
QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of `rect` in `image` within 8 of `colour` in each channel.
int countNear(const QImage& image, const QRect& rect, const QColor& colour)
{
    int n = 0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::abs(qRed(line[x]) - colour.red()) <= 8 && std::abs(qGreen(line[x]) - colour.green()) <= 8
                && std::abs(qBlue(line[x]) - colour.blue()) <= 8)
                ++n;
        }
    return n;
}

// Looks at the screen every 150 ms until `seen` finds what it looks for in a window of `program` (the
// windows of other test programs on the shared display may cover it for a while); answers that window.
std::optional<XServer::Window> watchFor(XServer& x, const QProcess& program,
                                        const std::function<bool(const XServer::Window&, const QImage&)>& seen,
                                        int timeoutMs = kStartMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        const std::vector<XServer::Window> windows = x.shownBy(program.processId());
        if (!windows.empty()) {
            const QImage screen = grabScreen();
            for (const XServer::Window& w : windows)
                if (seen(w, screen))
                    return w;
        }
        testsupport::pump(150);
    }
    return std::nullopt;
}

// Closes every window of `program` as a window manager would, and waits for the program to end.
bool closeAllAndWait(XServer& x, QProcess& program)
{
    QDeadlineTimer deadline(kEndMs);
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        for (const XServer::Window& w : x.shownBy(program.processId()))
            x.close(w.id);
        program.waitForFinished(500);
    }
    return program.state() == QProcess::NotRunning;
}

// Ends a program a failed check left running.
struct EndAtExit {
    QProcess& program;
    ~EndAtExit()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
};

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(x.connected()) << "no X display";
    }
    void start(QProcess& program, const QStringList& arguments)
    {
        program.setProcessEnvironment(freshHome(home));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(kProgram, arguments);
        ASSERT_TRUE(program.waitForStarted(kStartMs));
    }
    std::string output(QProcess& program) { return program.readAll().toStdString(); }

    QTemporaryDir home;
    XServer x;
};

} // namespace

TEST_F(Program, AFirstRunInAFreshHomeOpensUntitled1WritesThePreferencesAndEndsWhenClosed)
{
    QProcess program;
    EndAtExit end{program};
    start(program, {});

    const auto editor = watchFor(x, program, [](const XServer::Window& w, const QImage&) {
        return w.title == QLatin1String("Untitled 1");
    });
    ASSERT_TRUE(editor) << output(program);
    // The first run has saved its values at once.
    const QByteArray first = preferencesOf(home);
    EXPECT_TRUE(first.contains("FirstOV6Run")) << first.toStdString();
    EXPECT_TRUE(first.contains("Markup4")) << first.toStdString();
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("data/Orvela6"))).exists());

    ASSERT_TRUE(closeAllAndWait(x, program)) << "the program went on after its last window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output(program);
    EXPECT_EQ(program.exitCode(), 0) << output(program);
    const QByteArray last = preferencesOf(home);
    EXPECT_TRUE(last.contains("FirstOV6Run")) << last.toStdString();
    EXPECT_TRUE(last.contains("Markup4")) << last.toStdString();
}

TEST_F(Program, AScriptOnTheCommandLineShowsTheSplashThenItsTextAndASecondLaunchHandsItsFileOver)
{
    writePreferencesWithoutUpdateCheck(home);
    const QString talk = home.filePath(QStringLiteral("talk.ov6s"));
    const QString second = home.filePath(QStringLiteral("second.ov6s"));
    writeScript(talk, QStringLiteral("Good evening WWW"), kTalkColour);
    writeScript(second, QStringLiteral("And now MMM"), kSecondColour);

    QProcess program;
    EndAtExit end{program};
    start(program, {talk});

    // The splash: the program's 480 × 300 picture, mostly its background, with the darker band below.
    const auto splash = watchFor(x, program, [](const XServer::Window& w, const QImage& screen) {
        const int area = w.rect.width() * w.rect.height();
        return area > 0 && countNear(screen, w.rect, kSplashBackground) > area / 2
               && countNear(screen, w.rect.adjusted(0, w.rect.height() - 40, 0, 0), kSplashBand) > area / 20;
    });
    ASSERT_TRUE(splash) << "no splash seen; " << output(program);
    EXPECT_EQ(splash->rect.size(), QSize(480, 300));

    // Then the script's editor window, named after the file, with the script's text in its colour.
    const auto editor = watchFor(x, program, [](const XServer::Window& w, const QImage& screen) {
        return w.title == QLatin1String("talk.ov6s") && countNear(screen, w.rect, kTalkColour) > 400;
    });
    ASSERT_TRUE(editor) << "the script's text was not seen; " << output(program);
    EXPECT_EQ(countNear(grabScreen(), editor->rect, kSecondColour), 0);

    // A second launch hands its file over and ends; the first program opens it in a window of its own.
    QProcess another;
    EndAtExit endAnother{another};
    start(another, {second});
    ASSERT_TRUE(another.waitForFinished(kStartMs)) << "the second launch did not end";
    EXPECT_EQ(another.exitStatus(), QProcess::NormalExit) << output(another);
    EXPECT_EQ(another.exitCode(), 0) << output(another);
    const auto secondEditor = watchFor(x, program, [](const XServer::Window& w, const QImage& screen) {
        return w.title == QLatin1String("second.ov6s") && countNear(screen, w.rect, kSecondColour) > 400;
    });
    ASSERT_TRUE(secondEditor) << "the handed file was not seen; " << output(program);
    EXPECT_NE(secondEditor->id, editor->id);
    EXPECT_EQ(x.shownBy(program.processId()).size(), 2u);

    // Closed as a user closes the windows, the program ends by itself after its quit steps (the recent
    // files are saved with the preferences), keeping the user's choice of no update check.
    ASSERT_TRUE(closeAllAndWait(x, program)) << "the program went on after its last window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output(program);
    EXPECT_EQ(program.exitCode(), 0) << output(program);
    const QByteArray preferences = preferencesOf(home);
    EXPECT_TRUE(preferences.contains("<key>Recent0</key>")) << preferences.toStdString();
    EXPECT_TRUE(preferences.contains("<key>CheckUpdatesAtStartup</key><boolean>0</boolean>"))
        << preferences.toStdString();
}

// Given no program running, when it starts with three files named, the middle one missing, then the first
// opens, the missing one is told of in an alert, and once that is answered the third opens too: two editor
// windows, stacked in the order named, and no untitled script. (Before, only the last file named opened.)
TEST_F(Program, SeveralFilesNamedAtAColdStartOpenInTurnAndAMissingOneOnlyGivesItsAlert)
{
    writePreferencesWithoutUpdateCheck(home);
    const QString first = home.filePath(QStringLiteral("first.rtf"));
    const QString second = home.filePath(QStringLiteral("second.rtf"));
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Good evening.\\par}");
    }

    QProcess program;
    EndAtExit end{program};
    start(program, {first, home.filePath(QStringLiteral("missing.rtf")), second});
    // An imported script is unsaved: its title carries the modified mark, which is no part of its name.
    const auto name = [](const XServer::Window& w) {
        return w.title.endsWith(QLatin1Char('*')) ? w.title.chopped(1) : w.title;
    };
    const auto titles = [&] {
        QStringList shown;
        for (const XServer::Window& w : x.shownBy(program.processId()))
            shown << name(w);
        return shown;
    };

    // The first file's window, and over it the alert about the missing one (or, wrongly, the last file's
    // window alone).
    std::optional<XServer::Window> alert;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const std::vector<XServer::Window> shown = x.shownBy(program.processId());
            const auto titled = [&](const char* title) {
                return std::any_of(shown.begin(), shown.end(),
                                   [&](const XServer::Window& w) { return name(w) == QLatin1String(title); });
            };
            if (titled("second"))
                return true;
            if (!titled("first"))
                return false;
            for (const XServer::Window& w : shown)
                if (name(w) != QLatin1String("first"))
                    alert = w;
            return alert.has_value();
        },
        kStartMs))
        << "seen: " << titles().join(QLatin1String(", ")).toStdString() << "; " << output(program);
    ASSERT_TRUE(alert) << "seen: " << titles().join(QLatin1String(", ")).toStdString() << "; " << output(program);

    // Answered, the alert lets start-up go on with the file after it.
    x.close(alert->id);
    ASSERT_TRUE(testsupport::waitUntil([&] { return titles().contains(QLatin1String("second")); }, kStartMs))
        << "seen: " << titles().join(QLatin1String(", ")).toStdString() << "; " << output(program);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST(ProgramHandOff, ASecondLaunchHandsItsFileToTheRunningProgramAndEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The running program's side, on the socket the program looks for, inside this test's own TMPDIR.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", home.path().toUtf8());
    SingleInstance running;
    std::vector<QStringList> received;
    ASSERT_TRUE(running.listen([&](const QStringList& files) { received.push_back(files); }));

    const QString script = home.filePath(QStringLiteral("talk.ov6s"));
    QProcess second;
    second.setProcessEnvironment(freshHome(home));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(kProgram, {script});
    const bool ended = testsupport::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 120000);
    qputenv("TMPDIR", savedTmp);
    ASSERT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], QStringList{script});
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/com.harbeckdigital.orvela"))))
        << "the second copy started nothing of its own";
}
