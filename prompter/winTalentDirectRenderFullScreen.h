// The talent window of the direct-drawing pair: a canvas painted by the operator window's renderer in the
// talent view, mirrored by the scroll model's flags and without the toolbar.
#pragma once

#include "TalentWindowBase.h"

class PrompterCanvas;
class clsPrompterDirectRenderer;

class winTalentDirectRenderFullScreen : public TalentWindowBase {
    Q_OBJECT
public:
    explicit winTalentDirectRenderFullScreen(QWidget* parent = nullptr);

    // The operator window attaches its pane, right after making this window.
    void setCcPrompter(ccScriptPrompter* pane) { setPane(pane); }
    PrompterCanvas* cvPrompter() const { return m_canvas; }
    // Draws the talent view through the shared renderer; without one nothing is drawn but black.
    void cvPrompter_Paint();

    // The operator window's renderer, shared and not owned; none until attached.
    clsPrompterDirectRenderer* m_oRenderer = nullptr;

private:
    PrompterCanvas* m_canvas = nullptr;
};
