// Showing, re-targeting and closing the one colour panel, and passing its changes on.
#include "clsMacColorPicker.h"

#include "EventGuard.h"
#include "RuntimeException.h"
#include "clsNSColorPanelMBS.h"

#include <QSignalBlocker>
#include <QWidget>

// The picker owns its single panel for its whole lifetime. Every currentColorChanged signal of
// that panel is routed to ColorChanged.
clsMacColorPicker::clsMacColorPicker()
    : Panel(std::make_unique<clsNSColorPanelMBS>())
{
    // Changes are reported while the user drags, not only at the end: the dialog's current colour signal.
    connect(Panel.get(), &QColorDialog::currentColorChanged, this,
            [this] { EventGuard::run([this] { ColorChanged(Panel.get()); }); });
}

clsMacColorPicker::~clsMacColorPicker() = default;

QPointF clsMacColorPicker::PanelPosition(int64_t parentLeft, int64_t parentWidth, int64_t parentHeight,
                                         double parentNativeTop, double panelHeight)
{
    // For example, a parent at left 100, width 600 and height 400, whose window top is 50, with a
    // panel 300 high, gives (710, 400 + 50 − 20 − 300 = 130).
    return QPointF(double(parentLeft + parentWidth + 10), double(parentHeight) + parentNativeTop - 20.0 - panelHeight);
}

void clsMacColorPicker::ShowColorPicker(QWidget* parent, const QString& tag, Color c, UpdateColorDelegate delegate,
                                        const QString& title, bool showsAlpha)
{
    // The delegate and tag are replaced even when the panel is already shown, so the previous
    // requester stops receiving changes.
    LastDelegate = std::move(delegate);
    if (!title.isEmpty())
        Panel->setWindowTitle(title);
    Panel->Tag = tag;
    {
        // Setting the start colour is no change made by the user.
        const QSignalBlocker quiet(Panel.get());
        // The blocker suppresses currentColorChanged until the end of this scope, so the start
        // colour never reaches the delegate.
        Panel->setCurrentColor(c.toQColor());
    }
    Panel->setOption(QColorDialog::ShowAlphaChannel, showsAlpha);
    // A visible panel keeps its place, and parent is not checked on this path, so null is accepted
    // here.
    if (Panel->isVisible())
        return;
    if (parent == nullptr)
        throw NilObjectException(QStringLiteral("no window to show the colour panel beside"));
    QWidget* window = parent->window();
    // The parent's client geometry gives left, width and height, while the top comes from the
    // frame geometry.
    const QRect bounds = window->geometry();
    const QPointF at = PanelPosition(bounds.x(), bounds.width(), bounds.height(), window->frameGeometry().y(),
                                     Panel->frameGeometry().height());
    Panel->move(int(at.x()), int(at.y()));
    Panel->show();
    Panel->raise();
}

void clsMacColorPicker::CloseColorPicker()
{
    Panel->close();
}

void clsMacColorPicker::ColorChanged(clsNSColorPanelMBS* panel)
{
    // The tag is read at the moment of the change, so it is the tag of the latest request.
    const QString tag = panel->Tag;
    const Color colour = Color::fromQColor(panel->currentColor());
    // An empty delegate, such as one passed to ShowColorPicker, makes every change throw.
    if (!LastDelegate)
        throw NilObjectException(QStringLiteral("the colour panel has no delegate"));
    LastDelegate(tag, colour);
}
