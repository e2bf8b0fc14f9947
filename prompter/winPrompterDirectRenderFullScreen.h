// The full-screen prompter window that draws with the direct renderer into a canvas covering the window;
// in dual-screen mode its talent window paints through the same renderer.
#pragma once

#include "PrompterFullScreenWindow.h"

class PrompterCanvas;
class clsPrompterDirectRenderer;
#include "winTalentDirectRenderFullScreen.h"

class winPrompterDirectRenderFullScreen : public PrompterFullScreenWindow {
    Q_OBJECT
public:
    explicit winPrompterDirectRenderFullScreen(const PaneFactory& paneFactory = defaultPane(),
                                               QWidget* parent = nullptr);
    ~winPrompterDirectRenderFullScreen() override;

    // Nothing: the direct renderer keeps nothing between frames.
    void ResetDisplay() override {}

    PrompterCanvas* cvPrompter() const { return m_canvas; }
    clsPrompterDirectRenderer* m_oRenderer() const { return m_renderer.get(); }
    winTalentDirectRenderFullScreen* m_wTalentScreen() const { return m_talent.data(); }
    QWidget* talentWindow() const override;
    // Operator view beside a talent window (letter-boxed by the renderer), else the whole screen.
    void cvPrompter_Paint();

    // The screens and prompter area under the names this window keeps them by.
    int64_t& m_iOperatorScreen = pOperatorScreenIndex;
    int64_t& m_iTalentScreen = pTalentScreenIndex;
    int64_t& m_iPrompterWidth = pPrompterWidth;
    int64_t& m_iPrompterHeight = pPrompterHeight;

protected:
    void renderFrame() override;
    void createTalentWindow() override;
    bool positionsControlsOnDisplay() const override { return false; }
    // Prompting goes on when this window loses the focus.
    bool pausesOnDeactivate() const override { return false; }
    std::optional<PrompterPointerPoints> pointerPoints(int64_t x, int64_t y) override;
    void releaseRenderer() override;

private:
    PrompterCanvas* m_canvas = nullptr;
    std::unique_ptr<clsPrompterDirectRenderer> m_renderer;
    QPointer<winTalentDirectRenderFullScreen> m_talent;
};
