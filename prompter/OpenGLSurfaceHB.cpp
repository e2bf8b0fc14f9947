// Open, render and close handling of the OpenGL prompter surface.
#include "OpenGLSurfaceHB.h"

#include "EventGuard.h"
#include "OpenGLRenderer.h"
#include "mPreferences.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <qopengl.h>

OpenGLSurfaceHB::OpenGLSurfaceHB(QWidget* parent)
    : QOpenGLWidget(parent)
{
    // The renderer draws with the fixed-function pipeline; it asks nothing else of the pixel format.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    setFormat(format);
}

OpenGLSurfaceHB::~OpenGLSurfaceHB()
{
    closeSurface();
    // The base class destroys the context after this object has stopped being a surface.
    if (QOpenGLContext* ctx = context())
        disconnect(ctx, nullptr, this, nullptr);
}

void OpenGLSurfaceHB::initializeGL()
{
    EventGuard::run([this] {
        pRenderer = std::make_unique<OpenGLRenderer>();
        m_bClosed = false;
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &OpenGLSurfaceHB::closeSurface,
                Qt::UniqueConnection);
        glDisable(GL_DEPTH_TEST);
        pRenderer->Init();
        emit Open();
    });
}

void OpenGLSurfaceHB::paintGL()
{
    EventGuard::run([this] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const Color background = mPreferences::PrompterBackgroundColor();
        glClearColor(float(background.red()) / 255.0f, float(background.green()) / 255.0f,
                     float(background.blue()) / 255.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (!Resizing && pRenderer) {
            pRenderer->Render(width(), height());
            glFinish();
        }
    });
}

void OpenGLSurfaceHB::closeSurface()
{
    if (m_bClosed || !pRenderer)
        return;
    m_bClosed = true;
    EventGuard::run([this] {
        // Textures are deleted in the context that made them.
        if (context() && context()->isValid()) {
            makeCurrent();
            pRenderer->CleanUp();
            doneCurrent();
        } else {
            pRenderer->CleanUp();
        }
    });
}
