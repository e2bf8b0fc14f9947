// The floating prompter window that draws through OpenGL.
#pragma once

#include "PrompterFloatingWindow.h"

class OpenGLSurfaceHB;

class winPrompterOpenGLFloating : public PrompterFloatingWindow {
    Q_OBJECT
public:
    explicit winPrompterOpenGLFloating(const PaneFactory& paneFactory = defaultPane(), QWidget* parent = nullptr);
    ~winPrompterOpenGLFloating() override;

    // The surface's renderer drops its text bands and pictures; nothing before the surface has opened.
    void ResetDisplay() override;

    OpenGLSurfaceHB* OpenGLSurfaceHB1() const { return m_surface; }

protected:
    void renderFrame() override;
    void applyRendererScript() override;
    void applyRendererLayout() override;
    void resizingStep() override;
    void resizeFinished() override;
    void releaseRenderer() override;

private:
    OpenGLSurfaceHB* m_surface = nullptr;
};
