// The talent window of the GPU-canvas pair: its own canvas and renderer draw the operator window's scroll
// model at the talent screen's scale, mirrored as the settings say, without the toolbar; the operator's
// renderer draws from this renderer's text tiles.
#pragma once

#include "TalentWindowBase.h"

#include <memory>

class MTLCanvas;
class MTLRenderer;

class winTalentMetalFullScreen : public TalentWindowBase {
    Q_OBJECT
public:
    explicit winTalentMetalFullScreen(QWidget* parent = nullptr);
    ~winTalentMetalFullScreen() override;

    MTLCanvas* MTLCanvas1() const { return m_canvas; }
    // The canvas's renderer.
    std::shared_ptr<MTLRenderer> GetRenderer() const;

    // From now on the renderer draws the pane's scroll model.
    void SetScriptPrompter(ccScriptPrompter* pane);
    void setScreenScale(double scale);
    // The talent view: the mirror settings (read now), no toolbar, the talent view mode.
    void PositionControls();
    // The canvas's view follows its new size.
    void Event_Resized();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    MTLCanvas* m_canvas = nullptr;
};
