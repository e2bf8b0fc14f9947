// The floating prompter window that draws through the GPU canvas.
#pragma once

#include "PrompterFloatingWindow.h"

class MTLCanvas;
class MTLRenderer;

class winPrompterMetalFloating : public PrompterFloatingWindow {
    Q_OBJECT
public:
    explicit winPrompterMetalFloating(const PaneFactory& paneFactory = defaultPane(), QWidget* parent = nullptr);
    ~winPrompterMetalFloating() override;

    // The canvas's renderer drops its text bands and pictures.
    void ResetDisplay() override;

    MTLCanvas* MTLCanvas1() const { return m_canvas; }
    MTLRenderer* Renderer() const;

protected:
    // Each tick asks the canvas's view for the frame that shows the tick's position.
    void renderFrame() override;
    void applyRendererScript() override;
    void applyRendererLayout() override;
    void resizingStep() override;
    void resizeFinished() override;
    void releaseRenderer() override;

private:
    MTLCanvas* m_canvas = nullptr;
};
