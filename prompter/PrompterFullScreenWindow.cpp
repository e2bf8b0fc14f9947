// The full-screen prompter windows' screens, hand-over, placing, letter-box, layout, show and close.
#include "PrompterFullScreenWindow.h"

#include "PrompterTextControl.h"
#include "RuntimeException.h"
#include "ScreenHB.h"
#include "TalentWindowBase.h"
#include "WidgetScreenWindow.h"
#include "ccScriptPrompter.h"
#include "mPreferences.h"
#include "mPrompter.h"

#include <cmath>

PrompterFullScreenWindow::PrompterFullScreenWindow(const PaneFactory& paneFactory, QSize designSize,
                                                   QWidget* parent)
    : PrompterWindowBase(paneFactory, parent)
{
    // A plain box: no title bar, no frame, not resizable by the user; black wherever the drawing control
    // does not cover the window. The design size gives way to the screen's as soon as it is placed.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    MakeBlackScreenBox(*this, designSize);
}

QRect PrompterFullScreenWindow::LetterBox(int64_t Wo, int64_t Ho, int64_t Wp, int64_t Hp)
{
    int64_t w = Wp;
    int64_t h = Hp;
    if ((Wo < Wp || Ho < Hp) && Wp > 0 && Hp > 0) {
        // The prompter area does not fit: as wide as the screen, or as high where that is too high.
        const double a = double(Wp) / double(Hp);
        h = int64_t(std::ceil(double(Wo) / a));
        if (Ho < h) {
            h = Ho;
            w = int64_t(std::ceil(a * double(Ho)));
        } else {
            w = Wo;
        }
    }
    const int64_t left = int64_t(std::trunc(double(Wo - w) / 2.0));
    return QRect(int(left), 0, int(w), int(h));
}

bool PrompterFullScreenWindow::ChooseScreens(const QWidget* editor)
{
    if (mPrompter::DualScreenMode())
        return mPrompter::FindScreens(editor, pOperatorScreenIndex, pTalentScreenIndex);
    if (editor) {
        const WidgetScreenWindow screenWindow(const_cast<QWidget*>(editor));
        pOperatorScreenIndex = ScreenHB::GetScreenIndexByWindow(&screenWindow);
    } else {
        pOperatorScreenIndex = 0;
    }
    pTalentScreenIndex = pOperatorScreenIndex;
    return false;
}

void PrompterFullScreenWindow::DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc,
                                             QWidget* editor)
{
    ccScriptPrompter& pane = *ccPrompter();
    const bool talentFound = ChooseScreens(editor);
    if (talentFound) {
        // An existing talent window (the next script in the same window) is reused as it is.
        if (!talentWindow())
            createTalentWindow();
        vuvPrompter()->PrepareForScreen(pTalentScreenIndex);
    } else {
        vuvPrompter()->PrepareForScreen(pOperatorScreenIndex);
    }
    // Beside a talent window the operator's toolbar stays; alone it shows until prompting starts.
    if (talentFound)
        pane.oPrompter.ShowControls = true;
    else
        pane.oPrompter.AutoHide = true;
    rendererState.hasPrompter = true;
    PositionWindow();
    pane.DisplayScript(script, doc, pPrompterWidth);
    if (positionsControlsOnDisplay())
        PositionControls();
}

void PrompterFullScreenWindow::PositionWindow()
{
    const std::shared_ptr<ScreenHB> operatorScreen =
        requireObject(ScreenHB::GetScreenByIndex(pOperatorScreenIndex), "operator screen");
    operatorScreen->FillWindow(&m_screenWindow);
    rendererState.scale = operatorScreen->ScaleFactor;
    pOperatorWidth = operatorScreen->Width();
    pOperatorHeight = operatorScreen->Height();
    if (QWidget* talent = talentWindow()) {
        // A later hand-over that found no talent screen still places the talent window, on the screen
        // whose index it stored.
        const std::shared_ptr<ScreenHB> talentScreen =
            requireObject(ScreenHB::GetScreenByIndex(pTalentScreenIndex), "talent screen");
        WidgetScreenWindow talentScreenWindow(talent);
        talentScreen->FillWindow(&talentScreenWindow);
        setTalentScreenScale(talentScreen->ScaleFactor);
        pPrompterWidth = talentScreen->Width();
        pPrompterHeight = talentScreen->Height();
        talentPlaced();
        rendererState.viewMode = 2;
    } else {
        pPrompterWidth = pOperatorWidth;
        pPrompterHeight = pOperatorHeight;
        rendererState.viewMode = 1;
    }
    placeDrawingControl();
    applyRendererState();
}

void PrompterFullScreenWindow::PositionControls()
{
    placeTextControlOutOfSight();
    ccPrompter()->PrompterResized(pPrompterWidth, pPrompterHeight);
    // Read at every call, so a changed mirror setting reaches the views at the next layout. The
    // operator's own view beside a talent window is always upright.
    if (talentWindow()) {
        talentPositionControls();
        rendererState.horizontal = false;
        rendererState.vertical = false;
    } else {
        rendererState.horizontal = mPreferences::HorizontalMirror();
        rendererState.vertical = mPreferences::VerticalMirror();
    }
    rendererState.toolbar = true;
    applyRendererState();
}

void PrompterFullScreenWindow::Show()
{
    if (QWidget* talent = talentWindow()) {
        talent->show();
        mPrompter::HideStandBy();
    }
    show();
}

void PrompterFullScreenWindow::Event_Close()
{
    mPrompter::UnHideStandBy();
    if (QWidget* talent = talentWindow()) {
        forgetTalentWindow();
        talent->close();
        talent->deleteLater();
    }
}

void PrompterFullScreenWindow::destroyTalentWindow()
{
    forgetTalentWindow();
    delete m_ownedTalent.data();
}
