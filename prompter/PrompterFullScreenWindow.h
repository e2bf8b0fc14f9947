// What the three full-screen prompter windows share: the choice of the operator and talent screens, the
// hand-over of a script, placing the window (and its talent window) over whole screens, the letter-box of
// the operator view, the pane's layout, showing and closing with the standby window.
#pragma once

#include "PrompterWindowBase.h"

#include <QPointer>
#include <QRect>

class FTDocument;
class IScript;

class PrompterFullScreenWindow : public PrompterWindowBase {
    Q_OBJECT
public:
    // Where the drawing control lies on an operator screen Wo × Ho when the prompter is laid out for
    // Wp × Hp: the prompter's proportions, never larger than the prompter area, inside the screen, centred
    // across and at the top edge.
    static QRect LetterBox(int64_t Wo, int64_t Ho, int64_t Wp, int64_t Hp);

    // Chooses the screens, makes the talent window on the first hand-over that finds a talent screen,
    // places the windows and hands the script to the pane, laid out for the prompter area's width.
    void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget* editor) override;
    // The window over the operator screen, the talent window over the talent screen, the prompter area,
    // the operator view's mode and letter-box.
    void PositionWindow();
    // The pane out of sight and sized to the prompter area; the renderers' mirroring and toolbar.
    void PositionControls() override;
    // The talent window first, then the standby window goes, then this window.
    void Show() override;
    // The standby window comes back, then the talent window closes.
    void Event_Close() override;

    // The talent window, or none (outside dual-screen mode).
    virtual QWidget* talentWindow() const = 0;

    int64_t pOperatorScreenIndex = 0;
    int64_t pTalentScreenIndex = 0;
    int64_t pOperatorWidth = 0;
    int64_t pOperatorHeight = 0;
    // The area the prompter is laid out for: the talent screen's size beside a talent window, else the
    // operator screen's.
    int64_t pPrompterWidth = 0;
    int64_t pPrompterHeight = 0;

protected:
    PrompterFullScreenWindow(const PaneFactory& paneFactory, QSize designSize, QWidget* parent = nullptr);

    // Whether a talent screen was found; sets both screen indexes.
    bool ChooseScreens(const QWidget* editor);
    // Makes the talent window of this kind and attaches the pane (and the renderer) to it.
    virtual void createTalentWindow() = 0;
    // Whether DisplayScript ends by laying the controls out (the GPU windows).
    virtual bool positionsControlsOnDisplay() const { return true; }
    // The talent window's backing scale, its own layout and what the operator view takes of it.
    virtual void setTalentScreenScale(double) {}
    virtual void talentPositionControls() {}
    virtual void talentPlaced() {}
    // The drawing control's place once the screens are known (the GPU windows letter-box it).
    virtual void placeDrawingControl() {}
    // Hands what the renderer should be set to (rendererState) to the renderer, when it exists.
    virtual void applyRendererState() {}
    // The talent window this window made; it goes at the latest with this window's renderer.
    void ownTalentWindow(QWidget* talent) { m_ownedTalent = talent; }
    // Lets the talent window go at once: nothing of it may outlive the pane or the shared renderer.
    void destroyTalentWindow();
    // Forgets the talent window when it closes (the GPU windows); the direct window keeps its field.
    virtual void forgetTalentWindow() {}

    // What the GPU windows' renderer is set to; kept here, since the OpenGL renderer only exists once
    // its surface has opened, which is usually after the script was handed over.
    struct RendererState {
        bool hasPrompter = false;
        double scale = 1.0;
        int64_t viewMode = 1;
        bool horizontal = false;
        bool vertical = false;
        bool toolbar = true;
    };
    RendererState rendererState;

private:
    QPointer<QWidget> m_ownedTalent;
};
