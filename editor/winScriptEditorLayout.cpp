// The editor window's geometry: the script list beside the pages, resizing and moving between screens.
#include "winScriptEditor.h"

#include "AnchorLayout.h"
#include "EditorPage.h"
#include "EventGuard.h"
#include "ImageButtonHB.h"
#include "ScreenHB.h"
#include "WidgetScreenWindow.h"
#include "cCustomTabs.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptList.h"
#include "clsScript.h"
#include "mPreferences.h"
#include "mPrompter.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>

// Keeps the list's own left edge, but lines its top up with the list button's top and makes it as
// tall as the page panel, so the list and the pages share one vertical band.
void winScriptEditor::PositionControls()
{
    oScriptList->move(oScriptList->x(), btnScriptList->y());
    oScriptList->resize(oScriptList->width(), ppMain->height());
}

void winScriptEditor::ScriptListShow()
{
    // The panel gives up the list's width plus a 10-pixel gap, and the list is then placed so its
    // right edge meets the list button's left edge. For example, with a 200-wide list and a
    // 900-wide panel, the panel becomes 690 wide and the tab bar follows it.
    ppMain->resize(ppMain->width() - oScriptList->width() - 10, ppMain->height());
    oScriptList->move(btnScriptList->x() - oScriptList->width(), oScriptList->y());
    ccTabMain->resize(ppMain->width(), ccTabMain->height());
    oScriptList->show();
    // Anchors are applied only after the panel and tab bar have their new widths, so anchored
    // controls follow them; the script view is resized after that.
    m_windowAnchors->applyAll();
    vuvScript->resize();
    m_content->update();
}

void winScriptEditor::ScriptListHide()
{
    oScriptList->hide();
    // Gives back exactly what ScriptListShow took (the list's width plus 10). Showing and then
    // hiding the list returns the panel to its old width only if the list's width has not changed
    // in between.
    ppMain->resize(ppMain->width() + oScriptList->width() + 10, ppMain->height());
    ccTabMain->resize(ppMain->width(), ccTabMain->height());
    m_windowAnchors->applyAll();
    vuvScript->resize();
    m_content->update();
}

void winScriptEditor::Event_Resizing()
{
    m_windowAnchors->applyAll();
    vuvScript->resize();
    btnScriptList->update();
}

void winScriptEditor::Event_Resized()
{
    // Does everything a live resize step does. Then, on the Operator page with a bound script, it
    // has the mini prompter display the script again at the settled size.
    Event_Resizing();
    if (ShownPage() == EditorPage::Operator && m_oScript != nullptr) {
        if (ccMiniPrompterDirect* mini = MiniPrompter())
            mini->DisplayScript(m_oScript, getDoc(), this);
    }
}

void winScriptEditor::Event_Moved()
{
    const WidgetScreenWindow screenWindow(this);
    const int64_t i = ScreenHB::GetScreenIndexByWindow(&screenWindow);
    // A move that stays on the same screen does nothing.
    if (i == m_iScreen)
        return;
    if (mPreferences::DualScreenMode()) {
        mPrompter::CloseStandBy();
        mPrompter::ShowStandBy(this);
    }
    // The new index is stored before the script view is prepared for it, so a later move onto this
    // same screen returns early.
    m_iScreen = i;
    vuvScript->PrepareForScreen(i);
    if (ShownPage() == EditorPage::Operator && m_oScript != nullptr) {
        if (ccMiniPrompterDirect* mini = MiniPrompter())
            mini->DisplayScript(m_oScript, getDoc(), this);
    }
}

void winScriptEditor::resizeEvent(QResizeEvent* e)
{
    WindowMenuWindow::resizeEvent(e);
    // Before the window has opened, only the base class handles the resize.
    if (!hasOpened())
        return;
    // A live resize raises Resizing at each size and Resized once it has come to rest.
    EventGuard::run([this] { Event_Resizing(); });
    // FinishResize clears this flag, so Event_Resized runs once per pending resize, however often
    // FinishResize is called.
    m_resizing = true;
    m_resizeSettle.start();
}

void winScriptEditor::FinishResize()
{
    if (!m_resizing)
        return;
    m_resizing = false;
    EventGuard::run([this] { Event_Resized(); });
}

void winScriptEditor::moveEvent(QMoveEvent* e)
{
    WindowMenuWindow::moveEvent(e);
    // Moves are ignored before the window opens and after it has closed.
    if (!hasOpened() || m_closed)
        return;
    EventGuard::run([this] { Event_Moved(); });
}
