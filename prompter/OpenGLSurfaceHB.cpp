// Open, render, read-back and close handling of the OpenGL prompter surface.
#include "OpenGLSurfaceHB.h"

#include "EventGuard.h"
#include "OpenGLRenderer.h"
#include "mPreferences.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qopengl.h>

OpenGLSurfaceHB::OpenGLSurfaceHB(QWidget* parent)
    : QWidget(parent)
{
    // The renderer draws with the fixed-function pipeline; it asks nothing else of the pixel format.
    m_format = QSurfaceFormat::defaultFormat();
    m_format.setRenderableType(QSurfaceFormat::OpenGL);
    m_format.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Every frame covers the whole view: nothing is painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

OpenGLSurfaceHB::~OpenGLSurfaceHB()
{
    closeSurface();
    // The frame buffer is deleted in its context, before the context goes.
    if (m_context)
        m_context->makeCurrent(m_offscreen.get());
    m_buffer.reset();
    if (m_context)
        m_context->doneCurrent();
    m_context.reset();
}

QSurfaceFormat OpenGLSurfaceHB::format() const
{
    return m_context ? m_context->format() : m_format;
}

bool OpenGLSurfaceHB::open()
{
    if (m_context)
        return true;
    if (m_bFailed)
        return false;
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(m_format);
    auto offscreen = std::make_unique<QOffscreenSurface>();
    if (!context->create()) {
        m_bFailed = true;
        return false;
    }
    offscreen->setFormat(context->format());
    offscreen->create();
    if (!offscreen->isValid() || !context->makeCurrent(offscreen.get())) {
        m_bFailed = true;
        return false;
    }
    m_context = std::move(context);
    m_offscreen = std::move(offscreen);
    EventGuard::run([this] {
        pRenderer = std::make_unique<OpenGLRenderer>();
        m_bClosed = false;
        glDisable(GL_DEPTH_TEST);
        pRenderer->Init();
        emit Open();
    });
    return true;
}

bool OpenGLSurfaceHB::makeCurrent()
{
    if (!open() || !m_context->makeCurrent(m_offscreen.get()))
        return false;
    const double ratio = devicePixelRatioF();
    const QSize size(std::max(1, int(std::lround(width() * ratio))), std::max(1, int(std::lround(height() * ratio))));
    if (!m_buffer || m_buffer->size() != size)
        m_buffer = std::make_unique<QOpenGLFramebufferObject>(size);
    return m_buffer->bind();
}

void OpenGLSurfaceHB::doneCurrent()
{
    if (m_context)
        m_context->doneCurrent();
}

void OpenGLSurfaceHB::drawFrame()
{
    if (!makeCurrent()) {
        m_frame = QImage();
        return;
    }
    EventGuard::run([this] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const QSize size = m_buffer->size();
        glViewport(0, 0, size.width(), size.height());
        const Color background = mPreferences::PrompterBackgroundColor();
        glClearColor(float(background.red()) / 255.0f, float(background.green()) / 255.0f,
                     float(background.blue()) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The frame stays opaque whatever the renderer's pictures hold: it is shown as an opaque picture.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        if (!Resizing && pRenderer)
            pRenderer->Render(width(), height());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Rows of blue, green, red and alpha bytes: the picture's own layout, read in one copy into memory
        // kept from frame to frame while no one else holds it.
        if (m_frame.size() != size || !m_frame.isDetached() || m_frame.format() != QImage::Format_RGB32)
            m_frame = QImage(size, QImage::Format_RGB32);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, GLint(m_frame.bytesPerLine() / 4));
        glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_BYTE, m_frame.bits());
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        // The buffer's first row is the frame's bottom one: turned over in place, as the toolkit's own
        // OpenGL widget shows its frame, pixel for pixel.
        m_frame.mirror(false, true);
        m_frame.setDevicePixelRatio(devicePixelRatioF());
    });
    doneCurrent();
}

QImage OpenGLSurfaceHB::grabFramebuffer()
{
    drawFrame();
    return m_frame;
}

void OpenGLSurfaceHB::paintEvent(QPaintEvent*)
{
    drawFrame();
    QPainter painter(this);
    if (m_frame.isNull()) {
        painter.fillRect(rect(), mPreferences::PrompterBackgroundColor().toQColor());
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), m_frame);
}

void OpenGLSurfaceHB::closeSurface()
{
    if (m_bClosed || !pRenderer)
        return;
    m_bClosed = true;
    EventGuard::run([this] {
        // Textures are deleted in the context that made them.
        if (m_context && m_context->makeCurrent(m_offscreen.get())) {
            pRenderer->CleanUp();
            m_context->doneCurrent();
        } else {
            pRenderer->CleanUp();
        }
    });
}
