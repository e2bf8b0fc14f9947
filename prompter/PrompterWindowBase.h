// What every prompter window shares: the hidden prompter pane and its text control, the hidden key field,
// the window contract's common answers, pointer input over the drawing control, activation and closing.
#pragma once

#include "IPrompterWindow.h"
#include "WindowMenuWindow.h"
#include "WidgetScreenWindow.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class FTControl;
class PrompterTextControl;
class PrompterWindowBase;
class QWheelEvent;
class ccScriptPrompter;
class clsPrompter;

// The hidden key field: it holds the keyboard focus only to pass every key to its window as a key code,
// and never shows any text. The window's own shortcuts (Close, Minimize) still reach the window.
class PrompterKeyField : public QLineEdit {
    Q_OBJECT
public:
    explicit PrompterKeyField(PrompterWindowBase* owner, QWidget* parent);
    // A key field that hands every key code to `onKey` (a window that is not a prompter window).
    PrompterKeyField(std::function<void(int64_t keyCode)> onKey, QWidget* parent);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    std::function<void(int64_t)> m_onKey;
};

// The two points a pointer event gives: the toolbar point (xt, yt) for the toolbar's press, drag and
// release, and the view point (xv, yv) for the cue band, moves and the cue line.
struct PrompterPointerPoints {
    int64_t xt = 0, yt = 0, xv = 0, yv = 0;
};

class PrompterWindowBase : public WindowMenuWindow, public IPrompterWindow {
    Q_OBJECT
public:
    // Makes the window's pane on its hidden text control; tests put a recording pane in its place.
    using PaneFactory = std::function<std::unique_ptr<ccScriptPrompter>(FTControl* textControl)>;
    static PaneFactory defaultPane();

    ~PrompterWindowBase() override;

    // The prompter pane; it lives as long as the window.
    ccScriptPrompter* ccPrompter() const { return m_pane.get(); }
    PrompterKeyField* efKeyPress() const { return m_keyField; }
    PrompterTextControl* vuvPrompter() const { return m_textControl; }
    // The control the prompter is drawn in; pointer events over it are the window's.
    QWidget* drawingControl() const { return m_drawingControl; }

    // --- the window contract, the same in every kind ---
    void AdvancePrompter(double ms) override;
    void ChangeSpeed(double speed) override;
    // The window's close, once: a request while the window is closing or closed does nothing.
    void Close() override;
    void PausePrompting() override {}
    void Reload() override;
    // The kind's frame (renderFrame), then the display is kept awake.
    void ReRenderNow() override;
    void SetStartingSpeed(double speed) override;
    void Show() override;
    void ShowFitToTime() override;
    void ShowSettings() override;
    double ScaleFactor() override;
    int64_t Width() override { return WindowMenuWindow::Width(); }
    void setTitle(const QString& title) override { setWindowTitle(title); }

    bool isClosing() const { return m_closing; }

    // --- keys and menus ---
    // Every key goes to the pane's bindings; reported handled, so the field's text never changes.
    bool efKeyPress_KeyDown(int64_t keyCode);
    bool _FileClose_Action() override;

    // --- pointer input (x and y relative to the drawing control), activation ---
    // True when the toolbar tracks the press; only then do its drag and release follow.
    bool PointerDown(int64_t x, int64_t y, bool contextual);
    void PointerDrag(int64_t x, int64_t y);
    void PointerUp(int64_t x, int64_t y);
    void PointerMove(int64_t x, int64_t y);
    void PointerExit();
    // deltaY in whole notches, positive toward the user ("Scroll-Wheel Down"); always false.
    bool PointerWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    void Event_Activate();
    void Event_Deactivate();

    // --- the coordinate mappings of the window kinds; none where the event must do nothing ---
    static PrompterPointerPoints MapFloating(int64_t x, int64_t y, int64_t left, int64_t top);
    // Full-screen Metal and OpenGL: y scaled from the control's height to the prompter's.
    static std::optional<PrompterPointerPoints> MapFullScreen(int64_t x, int64_t y, int64_t controlHeight,
                                                               int64_t prompterHeight);
    // Direct full screen: the letter-boxed view at `offsetX`, scaled by min(1, control width ÷ prompter
    // width).
    static std::optional<PrompterPointerPoints> MapDirectFullScreen(int64_t x, int64_t y, int64_t left,
                                                                     int64_t top, int64_t controlWidth,
                                                                     int64_t prompterWidth, int64_t offsetX);

    // What the window reports on every frame to keep the display awake; none restores the desktop's
    // activity report.
    static void setKeepAwakeHook(std::function<void()> hook);
    // Opens the preferences dialog in its prompter mode over `window`; the application installs it.
    static void setSettingsDialogHook(std::function<void(QWidget* window)> hook);

    // Whole wheel notches in `e`, positive toward the user, with what does not make a whole notch yet
    // carried over in `carried` (120 units a notch; pixel steps count one notch per scroll step).
    static int takeWheelNotches(const QWheelEvent* e, int& carried);

    // The framework window's close event, before the pane closes; the full-screen windows hand the talent
    // screen back here.
    virtual void Event_Close() {}

protected:
    PrompterWindowBase(const PaneFactory& paneFactory, QWidget* parent = nullptr);

    // Puts the drawing control in the window and takes its pointer events; filling the window, or placed
    // by the window itself.
    void installDrawingControl(QWidget* control, bool fill = true);
    // Registers the window with its pane and wires the pane's hooks.
    void attachPane();
    // Keeps the pane's hidden text control above the content, out of sight. Its size is the pane's alone:
    // the text column the pane lays the script out at, which it remembers to know when to lay out again.
    void placeTextControlOutOfSight();
    // The kind's part of ReRenderNow: render or invalidate its drawing control (or nothing).
    virtual void renderFrame() = 0;
    // The two points of an event at (x, y) over the drawing control; none makes the event do nothing.
    virtual std::optional<PrompterPointerPoints> pointerPoints(int64_t x, int64_t y);
    // Whether losing the focus pauses prompting.
    virtual bool pausesOnDeactivate() const { return true; }
    // Lets go of everything that draws the pane's scroll model, before the pane goes.
    virtual void releaseRenderer() {}
    // The scroll model, for renderers that share it; it must not outlive the pane.
    std::shared_ptr<clsPrompter> sharedPrompter() const;

    void Open() override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    WidgetScreenWindow m_screenWindow{this};

private:
    void handleWheel(QWheelEvent* e);
    void runClose();

    QWidget* m_central = nullptr;
    PrompterTextControl* m_textControl = nullptr;
    PrompterKeyField* m_keyField = nullptr;
    QWidget* m_drawingControl = nullptr;
    std::unique_ptr<ccScriptPrompter> m_pane;
    bool m_closing = false;
    bool m_tracking = false;  // the toolbar took the last press
    int m_wheelUnits = 0;     // angle units not yet making a whole notch (120 a notch)
};
