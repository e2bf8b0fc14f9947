// The alert, time formatting and screen placement helpers.
#include "QRT.h"

#include "MessageDialogService.h"
#include "RuntimeException.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace QRT {

namespace {

// Turns numbered alert types into the message service's icons and its buttons back into numbers,
// formats second counts as clock text, and places windows on the screen holding their centre,
// using each screen's available area. Types 0 to 4 give Stop, Note, Caution, None and Question;
// any other number gives the default icon.
MessageDialogService::Icon iconForType(int64_t type)
{
    switch (type) {
    case 0: return MessageDialogService::Icon::Stop;
    case 1: return MessageDialogService::Icon::Note;
    case 2: return MessageDialogService::Icon::Caution;
    case 3: return MessageDialogService::Icon::None;
    case 4: return MessageDialogService::Icon::Question;
    default: return MessageDialogService::Icon::Default;
    }
}

// Pads to at least two digits: 5 gives "05", 125 stays "125".
QString twoDigits(uint64_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// NaN gets through std::clamp unchanged, so it is turned into 0, the left or top edge.
double clampFraction(double f)
{
    if (std::isnan(f))
        return 0.0;
    return std::clamp(f, 0.0, 1.0);
}

std::vector<QRect> availableAreas()
{
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

} // namespace

// Answers 1 for the action, 2 for cancel, 3 for the alternate, 0 for none; a button with an empty
// caption is not shown.
int64_t Alert(int64_t type, const QString& message, const QString& explanation, const QString& actionCaption,
              const QString& cancelCaption, const QString& alternateCaption)
{
    MessageDialogService::Request request;
    request.icon = iconForType(type);
    request.message = message;
    request.explanation = explanation;
    request.actionCaption = actionCaption;
    request.cancelCaption = cancelCaption;
    request.cancelVisible = !cancelCaption.isEmpty();
    request.alternateCaption = alternateCaption;
    request.alternateVisible = !alternateCaption.isEmpty();
    switch (MessageDialogService::instance().ShowModal(request)) {
    case MessageDialogService::Button::Action: return 1;
    case MessageDialogService::Button::Alternate: return 3;
    case MessageDialogService::Button::Cancel: return 2;
    case MessageDialogService::Button::Closed: break;
    }
    return 0;
}

QString FormatTime(int64_t seconds)
{
    // Unsigned magnitude, so the most negative count has one too.
    const uint64_t total = seconds < 0 ? uint64_t(0) - uint64_t(seconds) : uint64_t(seconds);
    // 3725 seconds gives "01:02:05"; under an hour the hours are dropped, so -65 gives "-01:05".
    const uint64_t hours = total / 3600;
    const uint64_t minutes = (total - hours * 3600) / 60;
    const uint64_t secs = total - hours * 3600 - minutes * 60;
    QString text = hours > 0 ? twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(secs)
                             : twoDigits(minutes) + u':' + twoDigits(secs);
    return seconds < 0 ? u'-' + text : text;
}

int64_t ScreenIndexOfCentre(const QRect& window, const std::vector<QRect>& areas)
{
    // Centre truncated: x 10, width 5 gives 12.
    const int64_t cx = int64_t(std::trunc(window.x() + window.width() / 2.0));
    const int64_t cy = int64_t(std::trunc(window.y() + window.height() / 2.0));
    for (size_t i = 0; i < areas.size(); ++i) {
        const QRect& a = areas[i];
        // Left and top edges are excluded and right and bottom included, so a centre on the edge
        // two side-by-side screens share belongs to the left one; the first match wins.
        if (a.x() < cx && cx <= int64_t(a.x()) + a.width() && a.y() < cy && cy <= int64_t(a.y()) + a.height())
            return int64_t(i);
    }
    return -1;
}

QPoint PlacedTopLeft(const QRect& window, const QRect& available, double fx, double fy)
{
    // Fraction 0 sets the window at the left or top, 1 flush right or bottom: area width 1920,
    // window 800, fx 0.5 gives x 560.
    const double x = available.x() + (double(available.width()) - window.width()) * clampFraction(fx);
    const double y = available.y() + (double(available.height()) - window.height()) * clampFraction(fy);
    return QPoint(int(std::trunc(x)), int(std::trunc(y)));
}

int64_t CurrentScreen(const QWidget* window)
{
    requireObject(window, "window");
    return ScreenIndexOfCentre(window->geometry(), availableAreas());
}

void PositionOnScreen(QWidget* window, double fx, double fy)
{
    requireObject(window, "window");
    const QRect geometry = window->geometry();
    const std::vector<QRect> areas = availableAreas();
    const int64_t n = ScreenIndexOfCentre(geometry, areas);
    // A window centred on no screen stays where it is.
    if (n < 0)
        return;
    window->setGeometry(QRect(PlacedTopLeft(geometry, areas[size_t(n)], fx, fy), geometry.size()));
}

} // namespace QRT
