// In-house helpers shared by many windows: the alert, time text, and placing a window on its screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace QRT {

// A modal alert through MessageDialogService. type: 0 stop, 1 note, 2 caution, 3 no icon, 4 question,
// anything else the dialog's own icon. The cancel and alternate buttons show only with a caption.
// Answers 1 action, 2 cancel, 3 alternate, 0 when the dialog closed otherwise.
int64_t Alert(int64_t type, const QString& message, const QString& explanation, const QString& actionCaption,
              const QString& cancelCaption, const QString& alternateCaption);

// "mm:ss" below an hour, else "hh:mm:ss", each part at least two digits (no rollover into days).
// A negative count is the same text after a "-".
QString FormatTime(int64_t seconds);

// The index, in the system's screen list, of the screen whose available area holds the window's centre; -1
// when none does.
int64_t CurrentScreen(const QWidget* window);
// Moves the window on its screen to fractions fx, fy (each clamped to 0..1) of the free space; a window
// whose centre is on no screen stays where it is.
void PositionOnScreen(QWidget* window, double fx, double fy);

// The rules of the two above over plain rectangles. A centre on an area's left or top edge is outside
// it, one on its right or bottom edge (left + width, top + height) inside.
int64_t ScreenIndexOfCentre(const QRect& window, const std::vector<QRect>& availableAreas);
QPoint PlacedTopLeft(const QRect& window, const QRect& available, double fx, double fy);

} // namespace QRT
