// What the three floating prompter windows share: the script hand-over, the layout of pane and drawing
// control, the saved rectangle and transparency, moves, resizes and scale changes.
#pragma once

#include "PrompterWindowBase.h"

#include <QSize>
#include <QTimer>

class FTDocument;
class IScript;

class PrompterFloatingWindow : public PrompterWindowBase {
    Q_OBJECT
public:
    // 1.0 less the stored transparency, at least 0.1 so that the window can always be found; a stored
    // value outside 0..1 (or not a number) counts as 0.
    static double FloatingOpacity();
    // How long the size must stay still before a resize counts as finished.
    static constexpr int kResizeSettleMs = 250;

    void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget* editor) override;
    void PositionControls() override;

    // The framework's window events, as the floating windows handle them.
    void Event_Moved();
    void Event_Resizing();
    void Event_Resized();
    // The window moved to a screen of another backing scale.
    void Event_ScaleFactorChanged();

    std::shared_ptr<IScript> pScript;
    FTDocument* pDoc = nullptr; // the editor's document, not owned
    bool pScriptDisplayed = false;
    int64_t pCurrentScreenIndex = 0;

protected:
    PrompterFloatingWindow(const PaneFactory& paneFactory, QSize designSize, QSize minimumSize,
                           QWidget* parent = nullptr);

    // The window's own kind: whether it keeps its renderer's scale and screen (Metal, OpenGL), where the
    // prompter size comes from, the renderer's settings, and its live-resize steps.
    virtual bool setsUpRenderer() const { return true; }
    virtual QSize prompterSize() const { return size(); }
    virtual void applyRendererScript() {}
    virtual void applyRendererLayout() {}
    virtual void resizingStep() {}
    virtual void resizeFinished() {}
    virtual bool handlesScaleChange() const { return true; }

    void Open() override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void saveBounds();
    void redisplay();

    QTimer m_resizeSettled;
    QSize m_lastSize;
    double m_lastScale = 0;
};
