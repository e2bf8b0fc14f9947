// What the three talent windows share: a frameless window over the talent screen whose drawing control
// shows the operator window's scroll model, and whose keys, clicks and wheel turns go to the operator
// window's pane, so prompting can be driven from either screen.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

class PrompterKeyField;
class ccScriptPrompter;

// A window that fills a screen: its design size until it is placed, any size from 64 × 64 up, and black wherever
// its drawing control does not cover it.
void MakeBlackScreenBox(QWidget& window, QSize designSize);

class TalentWindowBase : public QWidget {
    Q_OBJECT
public:
    ~TalentWindowBase() override;

    // The operator window's pane; none until the operator window attaches it. Not owned.
    ccScriptPrompter* ccPrompter() const { return m_pane; }
    PrompterKeyField* efKeyPress() const { return m_keyField; }
    QWidget* drawingControl() const { return m_drawingControl; }

    // --- input, all handed to the pane ---
    // Every key runs the pane's bindings; reported handled.
    bool efKeyPress_KeyDown(int64_t keyCode);
    // A press at (x, y) relative to the drawing control: a press in the cue strip moves the cue, any other
    // runs the click's command (2 for a contextual click, else 1). Both far edges count as inside; a press
    // outside the window does nothing. Always false.
    bool DrawingControl_MouseDown(int64_t x, int64_t y, bool contextual);
    // deltaY in whole notches, positive toward the user; deltaX is ignored. Always false.
    bool DrawingControl_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    // Once, when the window first shows: the key field takes the focus.
    void Event_Open();

protected:
    TalentWindowBase(QSize designSize, QWidget* parent = nullptr);

    void setPane(ccScriptPrompter* pane) { m_pane = pane; }
    // Puts the drawing control over the whole window and takes its pointer events.
    void installDrawingControl(QWidget* control);

    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    ccScriptPrompter* m_pane = nullptr;
    PrompterKeyField* m_keyField = nullptr;
    QWidget* m_drawingControl = nullptr;
    bool m_opened = false;
    int m_wheelUnits = 0;
};
