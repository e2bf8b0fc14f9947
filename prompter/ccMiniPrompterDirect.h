// The editor's mini prompter: a panel on the editor's Operator page that prompts the script inside the
// editor, through a hidden prompter pane, a hidden key field and a canvas drawn by the direct renderer.
#pragma once

#include "IPrompterWindow.h"

#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class IScriptEditorWindow;
class PrompterTextControl;
class ccScriptPrompter;
class clsPrompter;
class clsPrompterDirectRenderer;

// The canvas the operator sees: painted by its host without erasing, its pointer events handed on.
class MiniPrompterCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MiniPrompterCanvas(QWidget* parent);
    // Asks for a repaint without erasing and counts the request.
    void invalidate();
    int64_t invalidations() const { return m_invalidations; }
    int64_t paints() const { return m_paints; }

    std::function<void(QPainter& painter)> onPaint;
    std::function<bool(int64_t x, int64_t y, bool contextual)> onMouseDown;
    std::function<void(int64_t x, int64_t y)> onMouseDrag;
    std::function<void(int64_t x, int64_t y)> onMouseMove;
    std::function<void(int64_t x, int64_t y)> onMouseUp;
    std::function<void()> onMouseExit;
    std::function<bool(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY)> onMouseWheel;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool m_tracking = false; // a press answered true: its drags and release come here
    int64_t m_invalidations = 0;
    int64_t m_paints = 0;
};

// The hidden one-line field that holds the keyboard focus and hands every key to its host.
class MiniPrompterKeyField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    std::function<bool(QKeyEvent& e)> onKeyDown;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A paused mini prompter repaints once after each change that marks it dirty and then costs nothing per
// tick; a running one repaints on every tick; neither draws while the editor shows another page.
class ccMiniPrompterDirect : public QWidget, public IPrompterWindow {
    Q_OBJECT
public:
    // `editor` is the editor window the panel sits in; not owned (the editor owns the panel).
    explicit ccMiniPrompterDirect(IScriptEditorWindow* editor, QWidget* parent = nullptr);
    ~ccMiniPrompterDirect() override;

    // --- IPrompterWindow ---
    void AdvancePrompter(double ms) override;
    void ChangeSpeed(double speed) override;
    // Stops the animation and hides the panel. The pane's closing work is not done: the mini prompter is
    // never the script's prompter, so there is no end of prompting to report.
    void Close() override;
    void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget* editor) override;
    void PausePrompting() override;
    void PositionControls() override;
    void Reload() override;
    void ReRenderNow() override;
    void ResetDisplay() override;
    void SetStartingSpeed(double speed) override;
    void Show() override;
    void ShowFitToTime() override;
    void ShowSettings() override;
    double ScaleFactor() override;
    int64_t Width() override;
    // The editor window keeps its own title; the mini prompter gives it none.
    void setTitle(const QString& title) override;

    // The pane's CurrentSpeed: reading refreshes mCurrentSpeed; writing an equal value does nothing.
    double CurrentSpeed();
    void setCurrentSpeed(double speed);

    // --- the editor window's activation ---
    void Event_Activate();
    void Event_Deactivate();

    ccScriptPrompter& Pane() { return *ccPrompter; }
    clsPrompter& ScrollModel();
    MiniPrompterCanvas* Canvas() { return cvPrompter; }
    QLineEdit* KeyField() { return efKeyPress; }
    PrompterTextControl* PaneTextControl() { return m_text; }
    IScriptEditorWindow* pEditor = nullptr;
    bool bMiniPrompter = true;
    bool pDirty = true;
    double mCurrentSpeed = 0;

    // The dialogs the pane's commands open, within the given window, for the given scroll model; the
    // prompter windows' library installs them (the fit-to-time dialog by default). Unset, the commands
    // only pause.
    static std::function<void(QWidget* window, clsPrompter& prompter)> FitToTimeDialog;
    static inline std::function<void(QWidget* window, clsPrompter& prompter)> SettingsDialog;
    // Reports user activity so the display stays awake; by default the system activity report. Tests
    // count it.
    static inline std::function<void()> KeepAwake;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Event_Open();
    bool Event_KeyDown(QKeyEvent& e);
    bool cvPrompter_MouseDown(int64_t x, int64_t y, bool contextual);
    void cvPrompter_MouseDrag(int64_t x, int64_t y);
    void cvPrompter_MouseMove(int64_t x, int64_t y);
    void cvPrompter_MouseUp(int64_t x, int64_t y);
    void cvPrompter_MouseExit();
    bool cvPrompter_MouseWheel(int64_t deltaY);
    void cvPrompter_Paint(QPainter& painter);

    PrompterTextControl* m_text = nullptr; // the pane's hidden text control, a child far out of sight
    std::unique_ptr<ccScriptPrompter> ccPrompter;
    std::unique_ptr<clsPrompterDirectRenderer> m_oRenderer;
    MiniPrompterCanvas* cvPrompter = nullptr;
    MiniPrompterKeyField* efKeyPress = nullptr;
};
