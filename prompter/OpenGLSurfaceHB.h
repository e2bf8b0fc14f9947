// The drawing control of the OpenGL prompter windows: a double-buffered OpenGL view (compatibility
// profile) that owns one renderer, clears each frame to the prompter background and hands it the frame.
#pragma once

#include <QOpenGLWidget>
#include <memory>

class OpenGLRenderer;

// The renderer and its textures touch OpenGL only inside the open, render and close handlers, where this
// view's context is current. The view draws at the full backing resolution of its screen: Qt sizes its
// framebuffer at width × height × the device-pixel ratio, which the renderer's viewport relies on.
class OpenGLSurfaceHB : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit OpenGLSurfaceHB(QWidget* parent = nullptr);
    ~OpenGLSurfaceHB() override;

    // None before the view has opened; kept after it has closed (cleaned up).
    OpenGLRenderer* Renderer() const { return pRenderer.get(); }

    // While true, frames are only cleared (a live resize).
    bool Resizing = false;

signals:
    // Raised at the end of the view's own open handling, once the renderer exists.
    void Open();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    // Cleans the renderer up with the context current, once, before the context goes away.
    void closeSurface();

    std::unique_ptr<OpenGLRenderer> pRenderer;
    bool m_bClosed = false;
};
