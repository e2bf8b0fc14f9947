// The drawing control of the OpenGL prompter windows: an OpenGL view (compatibility profile) that owns one
// renderer, clears each frame to the prompter background, hands it the frame and shows what it drew.
#pragma once

#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>
#include <memory>

class OpenGLRenderer;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// The renderer and its textures touch OpenGL only inside the open, render and close handlers, where this
// view's context is current. The view draws at the full backing resolution of its screen: its frame
// buffer is width × height × the device-pixel ratio, which the renderer's viewport relies on.
//
// Each frame is drawn into a frame buffer of the view's own context, read back into a picture and painted
// as the widget's content, as plain painting is shown. An OpenGL widget of the toolkit would instead draw
// its frame, then draw it again with the window's own content over it into the window through a second
// context at every change: two more passes over the whole screen, each dearer than the frame itself where
// OpenGL is rasterized in software, which is what took several cores at full screen.
class OpenGLSurfaceHB : public QWidget {
    Q_OBJECT
public:
    explicit OpenGLSurfaceHB(QWidget* parent = nullptr);
    ~OpenGLSurfaceHB() override;

    // None before the view has opened; kept after it has closed (cleaned up).
    OpenGLRenderer* Renderer() const { return pRenderer.get(); }

    // While true, frames are only cleared (a live resize).
    bool Resizing = false;

    // The view's context (none before it has opened) and what it was made with.
    QOpenGLContext* context() const { return m_context.get(); }
    QSurfaceFormat format() const;
    // Makes the context current with the view's frame buffer bound, opening the view first if need be;
    // false when there is no context.
    bool makeCurrent();
    void doneCurrent();
    // Draws a frame now and answers it, top row first; a null picture when the view cannot open.
    QImage grabFramebuffer();

signals:
    // Raised at the end of the view's own open handling, once the renderer exists.
    void Open();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the context and the renderer the first time; answers whether the view is open.
    bool open();
    // Draws one frame into the frame buffer and reads it into m_frame.
    void drawFrame();
    // Cleans the renderer up with the context current, once, before the context goes away.
    void closeSurface();

    std::unique_ptr<OpenGLRenderer> pRenderer;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_offscreen;
    std::unique_ptr<QOpenGLFramebufferObject> m_buffer;
    QSurfaceFormat m_format;
    QImage m_frame; // the last frame read back, kept from frame to frame
    bool m_bClosed = false;
    bool m_bFailed = false; // no context could be made: nothing is tried again
};
