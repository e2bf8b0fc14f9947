// The full-screen prompter window that draws through the GPU canvas; in dual-screen mode it opens a GPU
// talent window over the talent screen and shows the operator an upright, letter-boxed copy drawn from the
// talent renderer's text tiles.
#pragma once

#include "PrompterFullScreenWindow.h"

class MTLCanvas;
class MTLRenderer;
#include "winTalentMetalFullScreen.h"

class winPrompterMetalFullScreen : public PrompterFullScreenWindow {
    Q_OBJECT
public:
    explicit winPrompterMetalFullScreen(const PaneFactory& paneFactory = defaultPane(), QWidget* parent = nullptr);
    ~winPrompterMetalFullScreen() override;

    // Beside a talent window only the talent renderer drops its caches (the operator view draws its
    // tiles); alone, the own renderer.
    void ResetDisplay() override;
    // The canvas's view follows the window's new size.
    void Event_Resized();

    MTLCanvas* MTLCanvas1() const { return m_canvas; }
    MTLRenderer* Renderer() const;
    winTalentMetalFullScreen* pTalentWindow() const { return m_talent.data(); }
    QWidget* talentWindow() const override;

protected:
    // Each tick asks the talent's view for a frame, then its own: each shows every position of the script
    // once.
    void renderFrame() override;
    void createTalentWindow() override;
    void forgetTalentWindow() override { m_talent = nullptr; }
    void setTalentScreenScale(double scale) override;
    void talentPositionControls() override;
    void talentPlaced() override;
    void placeDrawingControl() override;
    void applyRendererState() override;
    std::optional<PrompterPointerPoints> pointerPoints(int64_t x, int64_t y) override;
    void releaseRenderer() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    MTLCanvas* m_canvas = nullptr;
    QPointer<winTalentMetalFullScreen> m_talent;
};
