// Pointer clicks through the X test extension, the server's time, and window manager properties, read over
// the display's xcb connection.
#include "Desktop.h"

#include "TestSupport.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace desktop {
namespace {

// Answers nullptr on a platform other than X11, such as offscreen; every function below then does
// nothing and answers its default.
xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The 0 for only_if_exists makes the server create the atom if it lacks one. The call blocks for
// the reply, and a missing reply gives XCB_ATOM_NONE; xcb replies are freed with free.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(c, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Answers an empty string when the server sends no reply.
QString atomName(xcb_connection_t* c, xcb_atom_t a)
{
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr), &free);
    if (!reply)
        return {};
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// Uses the root window of the first screen in the connection's setup.
xcb_window_t rootOf(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

bool windowManagerRunning()
{
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return false;
    // Reads one 32-bit word of the root window's check property. A window manager that names
    // itself leaves a window id there, so four bytes or more mean that one runs.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, rootOf(c), atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(c, cookie, nullptr), &free);
    return reply && xcb_get_property_value_length(reply.get()) >= 4;
}

void click(QWidget* widget, QPoint local)
{
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return;
    const QPoint at = widget->mapToGlobal(local);
    const xcb_window_t root = rootOf(c);
    // The motion moves the real pointer to the global point first; the press and release of button
    // 1 then happen where the pointer now is.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    // Flushing sends the requests at once; nothing waits for the click to be handled.
    xcb_flush(c);
}

bool stampUserTime(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (c == nullptr || window->windowHandle() == nullptr)
        return false;
    // An empty append to a property of our own on the window changes nothing that is shown, and the server
    // answers it with a notification stamped with its current time, which the program takes as its own time
    // once it handles it.
    struct Notified : QAbstractNativeEventFilter {
        xcb_window_t window = 0;
        xcb_atom_t property = 0;
        bool seen = false;
        bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
        {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            // The top bit of response_type marks events sent by another client, so it is masked
            // off before the type is compared.
            if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                // Only a notification for this window and this property counts, and seen stays
                // true once it is set.
                seen = seen || (notify->window == window && notify->atom == property);
            }
            return false; // the program handles it as ever
        }
    } notified;
    notified.window = xcb_window_t(window->windowHandle()->winId());
    notified.property = atom(c, "_ORVELA_TEST_USER_TIME");
    qApp->installNativeEventFilter(&notified);
    // Append mode with zero length adds nothing, yet the server still sends a PropertyNotify.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, notified.window, notified.property, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    // The filter is removed after both success and timeout, since notified lives on this stack.
    const bool seen = testsupport::waitUntil([&] { return notified.seen; });
    qApp->removeNativeEventFilter(&notified);
    return seen;
}

WindowRequest request(QWidget* window)
{
    WindowRequest answer;
    xcb_connection_t* c = connection();
    if (c == nullptr || window->windowHandle() == nullptr)
        return answer;
    const auto id = xcb_window_t(window->windowHandle()->winId());
    // Reads at most 64 32-bit words of the property with the given type; a property of another
    // type gives a reply with no value.
    const auto property = [&](const char* name, xcb_atom_t type) {
        return std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>(
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom(c, name), type, 0, 64), nullptr), &free);
    };
    if (const auto types = property("_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM)) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(types.get()));
        // The value length is in bytes, so dividing by the atom's size gives the count.
        const int n = xcb_get_property_value_length(types.get()) / int(sizeof(xcb_atom_t));
        for (int i = 0; i < n; ++i)
            answer.types << atomName(c, atoms[i]);
    }
    // Flags, functions, decorations, ...: the functions count when the flags' first bit says so.
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    if (const auto hints = property("_MOTIF_WM_HINTS", motif);
        hints && xcb_get_property_value_length(hints.get()) >= int(2 * sizeof(uint32_t))) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(hints.get()));
        constexpr uint32_t functionsGiven = 1, all = 1, minimize = 8, maximize = 16;
        // With the "all" bit set, the list names the removed functions instead, and the answer
        // keeps its defaults. For example, flags 1 and functions 8 give minimise true and maximise
        // false.
        if ((values[0] & functionsGiven) != 0 && (values[1] & all) == 0) {
            answer.minimize = (values[1] & minimize) != 0;
            answer.maximize = (values[1] & maximize) != 0;
        }
    }
    return answer;
}

} // namespace desktop
