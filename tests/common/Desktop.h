// What tests on the desktop need beyond Qt's own test events: pointer clicks that go through the X server
// (so that the window manager sees them and moves the focus as it does for a user), the server time that a
// real key press or click brings, and the window manager's word on what it allows a window.
#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;

namespace desktop {

// Whether a window manager runs on the display (it names itself on the root window).
bool windowManagerRunning();

// Presses and releases the left button at `local` in `widget`, moving the real pointer there first.
void click(QWidget* widget, QPoint local);

// Brings the program's notion of the X server's time up to date, as every real key press or click does.
// Qt's test events carry no server time, and a window is activated with the time of the last real event:
// without a window manager, the server ignores a focus change dated before the last one it made. Answers
// whether the program has the time.
bool stampUserTime(QWidget* window);

// What a shown window asks of the window manager: its types ("_NET_WM_WINDOW_TYPE_DIALOG", ...) and
// whether it lets the user minimise and maximise it (all functions are the manager's to give when the
// window names none).
struct WindowRequest {
    QStringList types;
    bool minimize = true;
    bool maximize = true;
};
WindowRequest request(QWidget* window);

} // namespace desktop
