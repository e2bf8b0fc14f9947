// The program's one colour panel: a window shows it beside itself with a tag naming the colour and a
// delegate that receives every change; a new request takes the panel over from the previous one.
#pragma once

#include "Color.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class clsNSColorPanelMBS;

class clsMacColorPicker : public QObject {
    Q_OBJECT
public:
    using UpdateColorDelegate = std::function<void(const QString& tag, Color c)>;

    clsMacColorPicker();
    ~clsMacColorPicker() override;

    // Applies the request (delegate, title unless empty, tag, colour, alpha control) and, when the panel is
    // not on screen yet, places it beside `parent` and shows it. A panel already shown stays where it is.
    // Raises NilObjectException when the panel must be placed and there is no parent.
    void ShowColorPicker(QWidget* parent, const QString& tag, Color c, UpdateColorDelegate delegate,
                         const QString& title, bool showsAlpha);
    // Closes the panel; nothing happens when it is not shown.
    void CloseColorPicker();

    // The delegate of the latest request; every change goes to it.
    UpdateColorDelegate LastDelegate;

    clsNSColorPanelMBS* panel() const { return Panel.get(); }

    // Where the panel's window goes beside a parent: left of the panel = parent left + parent width + 10;
    // top = parent height + the parent window's top − 20 − the panel's height.
    static QPointF PanelPosition(int64_t parentLeft, int64_t parentWidth, int64_t parentHeight,
                                 double parentNativeTop, double panelHeight);

private:
    void ColorChanged(clsNSColorPanelMBS* panel);

    std::unique_ptr<clsNSColorPanelMBS> Panel;
};
