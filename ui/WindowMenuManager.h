// Shared operations of the Window menu: listing the open windows, Bring All to Front, Minimize, Zoom and
// the choice of the screen a window mainly lies on.
#pragma once

#include <QList>
#include <QWidget>
#include <cstdint>

class WindowMenuWindow;

namespace WindowMenuManager {

// Gives the Window menu an entry for every open window it does not list yet; each new entry's shortcut is
// the window's position in the window list plus 1.
void Add(QWidget* window);
// Brings every open window to the front once, keeping their front-to-back order.
void BringAllToFront();
// The index of the screen on which the window mainly lies.
int64_t FindBestScreen(const WindowMenuWindow* window);
void Minimize(QWidget* window);
// Toggles the window between its own bounds and the usable area of its best screen.
void Zoom(WindowMenuWindow* window);

// Starts following window activation (done by every listed window when it is made); safe to call again.
void startTracking();
// The open windows, front first: the order of activation, newest first, then windows never activated.
QList<QWidget*> windowList();
QWidget* frontWindow();
// Shows, raises and activates `window`, and puts it at the front of the window list at once.
void bringToFront(QWidget* window);

} // namespace WindowMenuManager
