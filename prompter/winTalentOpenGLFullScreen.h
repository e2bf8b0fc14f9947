// The talent window of the OpenGL pair: its own surface and renderer draw the operator window's scroll
// model at the talent screen's scale, mirrored as the settings say, without the toolbar.
#pragma once

#include "TalentWindowBase.h"

class OpenGLRenderer;
class OpenGLSurfaceHB;

class winTalentOpenGLFullScreen : public TalentWindowBase {
    Q_OBJECT
public:
    explicit winTalentOpenGLFullScreen(QWidget* parent = nullptr);
    ~winTalentOpenGLFullScreen() override;

    OpenGLSurfaceHB* OpenGLSurfaceHB1() const { return m_surface; }
    // The surface's renderer; none until the surface has opened (it then takes what was set so far).
    OpenGLRenderer* GetRenderer() const;

    // From now on the renderer draws the pane's scroll model.
    void SetScriptPrompter(ccScriptPrompter* pane);
    void setScreenScale(double scale);
    // The talent view: the mirror settings (read now), no toolbar, the talent view mode.
    void PositionControls();

private:
    void applyToRenderer();

    OpenGLSurfaceHB* m_surface = nullptr;
    double m_scale = 1.0;
    bool m_horizontal = false;
    bool m_vertical = false;
    bool m_positioned = false;
};
