// The floating prompter window that draws with the direct renderer into a plain canvas.
#pragma once

#include "PrompterFloatingWindow.h"

class clsPrompterDirectRenderer;

// The canvas the direct renderer paints; its paint handling is the window's.
class PrompterCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PrompterCanvas(std::function<void(QPaintEvent*)> paint, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void(QPaintEvent*)> m_paint;
};

class winPrompterDirectRenderFloating : public PrompterFloatingWindow {
    Q_OBJECT
public:
    explicit winPrompterDirectRenderFloating(const PaneFactory& paneFactory = defaultPane(),
                                             QWidget* parent = nullptr);
    ~winPrompterDirectRenderFloating() override;

    // Nothing: the direct renderer keeps nothing between frames.
    void ResetDisplay() override {}

    PrompterCanvas* cvPrompter() const { return m_canvas; }
    clsPrompterDirectRenderer* m_oRenderer() const { return m_renderer.get(); }

protected:
    void renderFrame() override;
    bool setsUpRenderer() const override { return false; }
    bool handlesScaleChange() const override { return false; }
    QSize prompterSize() const override;
    void releaseRenderer() override;

private:
    void cvPrompter_Paint();

    PrompterCanvas* m_canvas = nullptr;
    std::unique_ptr<clsPrompterDirectRenderer> m_renderer;
};
