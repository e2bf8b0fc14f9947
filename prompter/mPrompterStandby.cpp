// The one standby window of dual-screen prompting.
#include "ScreenHB.h"
#include "WidgetScreenWindow.h"
#include "mPrompter.h"
#include "winTalentStandby.h"

#include <QPointer>

namespace {
// Forgotten when closed; a guarded pointer, so a window deleted by other means is never used.
QPointer<winTalentStandby> m_wStandBy;
} // namespace

winTalentStandby* mPrompter::StandBy()
{
    // This is null once the window has been forgotten or deleted elsewhere.
    return m_wStandBy.data();
}

void mPrompter::ShowStandBy(const QWidget* window)
{
    int64_t operatorScreen = 0;
    int64_t talentScreen = 0;
    // On either failure, an existing standby window is closed so that it does not stay on a screen
    // that is no longer the talent's.
    if (!DualScreenMode() || !FindScreens(window, operatorScreen, talentScreen)) {
        CloseStandBy();
        return;
    }
    const std::shared_ptr<ScreenHB> screen = ScreenHB::GetScreenByIndex(talentScreen);
    // A talent index that names no screen is treated like having no talent screen.
    if (!screen) {
        CloseStandBy();
        return;
    }
    if (m_wStandBy) {
        // A hidden window stays hidden until UnHideStandBy shows it again.
        if (!m_wStandBy->isVisible())
            return;
        m_wStandBy->Update(true, true);
        winTalentStandby::setTopMost(m_wStandBy, true);
        m_wStandBy->show();
        return;
    }
    // The window gets the talent screen's size, and FillWindow then places it over that screen.
    m_wStandBy = new winTalentStandby(screen->Width(), screen->Height());
    WidgetScreenWindow screenWindow(m_wStandBy);
    screen->FillWindow(&screenWindow);
    winTalentStandby::setTopMost(m_wStandBy, true);
    m_wStandBy->show();
}

void mPrompter::HideStandBy()
{
    if (!m_wStandBy)
        return;
    // Top-most is cleared and restored together with visibility, in HideStandBy and UnHideStandBy.
    winTalentStandby::setTopMost(m_wStandBy, false);
    m_wStandBy->hide();
}

void mPrompter::UnHideStandBy()
{
    if (!m_wStandBy)
        return;
    winTalentStandby::setTopMost(m_wStandBy, true);
    m_wStandBy->show();
}

void mPrompter::UpdateStandby()
{
    if (m_wStandBy && m_wStandBy->isVisible())
        m_wStandBy->Update(true, true);
}

void mPrompter::CloseStandBy()
{
    if (!m_wStandBy)
        return;
    winTalentStandby* window = m_wStandBy;
    // The pointer is cleared before close, so StandBy() already answers null while the window is
    // closing.
    m_wStandBy = nullptr;
    window->close();
}
