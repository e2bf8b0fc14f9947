// The full-screen prompter window that draws through OpenGL; in dual-screen mode it opens an OpenGL
// talent window over the talent screen and shows the operator an upright, letter-boxed copy.
#pragma once

#include "PrompterFullScreenWindow.h"

class OpenGLRenderer;
class OpenGLSurfaceHB;
#include "winTalentOpenGLFullScreen.h"

class winPrompterOpenGLFullScreen : public PrompterFullScreenWindow {
    Q_OBJECT
public:
    explicit winPrompterOpenGLFullScreen(const PaneFactory& paneFactory = defaultPane(), QWidget* parent = nullptr);
    ~winPrompterOpenGLFullScreen() override;

    // The own renderer drops its caches, then the talent window's.
    void ResetDisplay() override;
    // The framework window's close, and nothing more.
    void Close() override { PrompterWindowBase::Close(); }

    OpenGLSurfaceHB* OpenGLSurfaceHB1() const { return m_surface; }
    OpenGLRenderer* Renderer() const;
    winTalentOpenGLFullScreen* pTalentWindow() const { return m_talent.data(); }
    QWidget* talentWindow() const override;

protected:
    void renderFrame() override;
    void createTalentWindow() override;
    void forgetTalentWindow() override { m_talent = nullptr; }
    void setTalentScreenScale(double scale) override;
    void talentPositionControls() override;
    void placeDrawingControl() override;
    void applyRendererState() override;
    std::optional<PrompterPointerPoints> pointerPoints(int64_t x, int64_t y) override;
    void releaseRenderer() override;

private:
    OpenGLSurfaceHB* m_surface = nullptr;
    QPointer<winTalentOpenGLFullScreen> m_talent;
};
