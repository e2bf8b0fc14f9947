// The pane's load: the copy of the editor's document taken a slice per tick and written out on the loading
// thread, the start and finish ticks, the starting and ending positions, reloading after a settings change,
// and the two dialogs.
#include "ccScriptPrompter.h"

#include "EventGuard.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTPage.h"
#include "FTTabStop.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTSnapshotDocument.h"
#include "IPrompterTextControl.h"
#include "IPrompterWindow.h"
#include "Numeric.h"
#include "PrompterLoadControl.h"
#include "QRT.h"
#include "RuntimeException.h"
#include "clsPrompterDoc.h"
#include "IScript.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>

namespace {
// Arms a timer to fire once, on the event loop; arming it again before it fires still gives one firing.
void armOnce(Timer& timer)
{
    timer.setMode(Timer::Mode::Single);
}

// Sees every input of the application before its target while a copy of the editor's document is being
// taken: whatever the input leads to (an edit, a deletion, closing the script) finds the copy complete.
class CopyGuard : public QObject {
public:
    explicit CopyGuard(std::function<void()> complete)
        : m_complete(std::move(complete))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CopyGuard() override { release(); }
    void release()
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::Close:
            m_complete();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_complete;
};
} // namespace

void ccScriptPrompter::initLoading()
{
    tmrStart.setPeriod(1);
    tmrStart.setMode(Timer::Mode::Off);
    tmrStart.setAction([this] { tmrStart_Action(); });
    tmrFinish.setPeriod(1);
    tmrFinish.setMode(Timer::Mode::Off);
    tmrFinish.setAction([this] { tmrFinish_Action(); });
    // A slice of the copy each pass of the event loop, input and drawing served between them.
    tmrCopy.setPeriod(0);
    tmrCopy.setMode(Timer::Mode::Off);
    tmrCopy.setAction([this] { tmrCopy_Action(); });
    thrLoad.setHandleEventHandler([this](QRT_Thread&, const QString& name) { thrLoad_HandleEvent(name); });
}

bool ccScriptPrompter::loadInFlight() const
{
    return thrLoad.State() == QRT_Thread::ThreadState::Running || (m_oLoad && !m_oLoad->finished);
}

bool ccScriptPrompter::copyUnderWay() const
{
    return m_oLoad && !m_oLoad->launched && !m_oLoad->finished;
}

IPrompterTextControl& ccScriptPrompter::textControl()
{
    return *requireObject(dynamic_cast<IPrompterTextControl*>(vuvPrompter), "prompter text control");
}

void ccScriptPrompter::DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc,
                                     int64_t prompterWidth)
{
    m_oDoc = doc;
    m_iPrompterWidth = prompterWidth;
    StopAnimation();
    requireObject(m_wPrompter, "prompter window")->ResetDisplay();
    oPrompter.ResetDisplay();
    if (script != m_oScript) {
        // The window passes from the previous script to this one.
        if (m_oScript)
            m_oScript->setPrompter(nullptr);
        m_oScript = script;
    }
    SetPrompterPreferences(oPrompter);
    oPrompter.setScript(m_oScript);
    IPrompterTextControl& text = textControl();
    // A copy still being taken belongs to the previous script: it is dropped, and the new start begins at
    // once (no thread waits to be joined).
    if (copyUnderWay()) {
        tmrCopy.setMode(Timer::Mode::Off);
        m_copyGuard.reset();
        m_oLoad->finished = true;
        m_oLoad->shown = true;
        // What it copied is freed by the next load's thread; the editor's own paragraphs are let go here.
        if (m_oLoad->source) {
            m_oLoad->source->abandon();
            m_retired.push_back({m_oLoad->sourceControl, nullptr, std::move(m_oLoad->source)});
            m_oLoad->sourceControl.reset();
        }
    }
    m_bReloadPending = false;
    text.setInhibitSelections(true);
    text.deleteAll();
    // What the prompter showed is freed by the next load's thread, not here.
    if (auto* shown = dynamic_cast<clsPrompterDoc*>(vuvPrompter->getDoc()))
        if (auto old = shown->takeRetired())
            m_retired.push_back({m_oCopyControl, std::move(old)});
    // A finished load not yet shown belongs to the previous script: its finish must not show it now.
    tmrFinish.setMode(Timer::Mode::Off);
    armOnce(tmrStart);
}

void ccScriptPrompter::tmrStart_Action()
{
    tmrStart.setMode(Timer::Mode::Off);
    // The thread counts as free from the moment it queues "Finished"; until that report has arrived here
    // the load is still the running one, so the report cannot be taken for the next load's.
    if (loadInFlight()) {
        // Started as soon as the running load reports "Finished", from the editor document then current.
        m_bLoadPending = true;
        return;
    }
    tmrFinish.setMode(Timer::Mode::Off);
    // A new frame size makes the hidden control a new display picture, which takes a tick of its own; the
    // load starts on the next.
    if (std::max<int64_t>(textColumnWidth(), 1) != m_iTextWidth
        || std::max<int64_t>(oPrompter.Height(), 1) != m_iTextHeight) {
        sizeTextControl(false, false);
        armOnce(tmrStart);
        return;
    }

    // Everything the worker reads is taken on the main thread: a copy of the editor's document (or, for a
    // kind of document that writes its own XML, that XML) and a still picture of the text control. The
    // copies are made here too, without their background timers, so that no timer lives on the worker or
    // is driven from it. The copy's styles and settings are taken now and its paragraphs a slice per tick
    // from the list the document has now; a reload takes the text the prompter shows instead.
    auto load = std::make_shared<PrompterLoad>();
    if (m_bReloadPending && m_oLoad && !m_oLoad->xml.isEmpty()) {
        load->reload = true;
        load->anchor = m_reloadAnchor;
        load->xml = m_oLoad->xml;
    } else {
        FTDocument& editor = *requireObject(m_oDoc, "editor document");
        if (editor.parentControl != nullptr) {
            auto sourceControl = std::make_shared<PrompterLoadControl>(*editor.parentControl);
            auto source = sourceControl->makeDocument<FTSnapshotDocument>();
            if (editor.copyInto(*source)) {
                load->sourceControl = std::move(sourceControl);
                load->source = std::move(source);
            }
        }
        if (!load->source)
            load->xml = editor.getXML();
    }
    m_bReloadPending = false;
    load->control = std::make_shared<PrompterLoadControl>(*requireObject(vuvPrompter, "prompter text control"));
    load->copy = load->control->makeDocument<clsPrompterDoc>();
    load->textColor = PromptTextColor;
    // The hidden control has taken the frame's size above (its display only: the document is empty), and
    // the worker lays the copy out at the page width that size gives, so taking it in costs the main thread
    // no layout.
    IPrompterTextControl& control = textControl();
    load->pageWidth = control.layoutPageWidth();
    load->textWidth = m_iTextWidth;
    // What the previous load's copy still holds (all of it when it was never shown) goes with the old
    // content.
    if (m_oLoad && m_oLoad->copy)
        m_retired.push_back({m_oLoad->control, m_oLoad->copy->releaseContent()});
    m_oLoad = load;
    control.setInhibitSelections(true);
    if (load->source && !load->source->complete()) {
        m_copyGuard = std::make_unique<CopyGuard>([this] { completeCopy(); });
        armOnce(tmrCopy);
        return;
    }
    runLoad(load);
}

void ccScriptPrompter::tmrCopy_Action()
{
    tmrCopy.setMode(Timer::Mode::Off);
    const std::shared_ptr<PrompterLoad> load = m_oLoad;
    if (!copyUnderWay() || !load->source)
        return;
    if (!load->source->copySlice(m_iCopySliceNs)) {
        armOnce(tmrCopy);
        return;
    }
    m_copyGuard.reset();
    runLoad(load);
}

void ccScriptPrompter::completeCopy()
{
    const std::shared_ptr<PrompterLoad> load = m_oLoad;
    if (!copyUnderWay() || !load->source)
        return;
    tmrCopy.setMode(Timer::Mode::Off);
    // The guard calls this from its own filter: it stops filtering now and goes once the event is through.
    if (auto* guard = static_cast<CopyGuard*>(m_copyGuard.release())) {
        guard->release();
        guard->deleteLater();
    }
    load->source->copySlice(-1);
    runLoad(load);
}

void ccScriptPrompter::runLoad(const std::shared_ptr<PrompterLoad>& load)
{
    load->launched = true;
    // The old content goes with this load's thread, which frees it after its copy, failed or not.
    auto retired = std::make_shared<std::vector<RetiredPrompterContent>>(std::move(m_retired));
    m_retired.clear();
    thrLoad.setRunHandler([work = loadWork(), load, retired](QRT_Thread&) {
        struct Release {
            std::vector<RetiredPrompterContent>& content;
            ~Release() { content.clear(); }
        } release{*retired};
        work(*load);
    });
    thrLoad.Run();
}

void ccScriptPrompter::thrLoad_Run(PrompterLoad& load)
{
    try {
        if (load.source) {
            load.xml = load.source->getXML();
            load.source.reset();
            load.sourceControl.reset();
        }
        clsPrompterDoc& copy = *requireObject(load.copy, "prompter copy");
        copy.setXML_New(load.xml);
        FormatPass pass{copy, *requireObject(load.control, "copy control"), load.defaultStyleId,
                        load.lastLineSpace, load.textColor};
        formatForPrompting(pass);
        load.defaultTabStop = pass.defaultTabStop;
        if (load.pageWidth > 0) {
            // Laid out here as the hidden control's edit view would: no page margins, its page width, the
            // scaled default tab stops.
            copy.setMargins(0, 0, 0, 0);
            copy.addDefaultTabStops(FTTabStop::TabStopType(1), load.defaultTabStop);
            copy.setPageWidth(load.pageWidth);
            copy.markAllParagraphsDirty();
            copy.compose();
            load.laidOut = true;
        }
    } catch (...) {
        // The thread drops the error after reporting "Killed"; the finish tick tells the operator this.
        load.error = EventGuard::describe(std::current_exception());
        throw;
    }
}

void ccScriptPrompter::thrLoad_HandleEvent(const QString& name)
{
    const bool killed = name == QLatin1String("Killed");
    if (!killed && name != QLatin1String("Finished"))
        return; // "Start"
    if (m_oLoad) {
        if (killed)
            m_oLoad->failed = true;
        else
            m_oLoad->finished = true;
    }
    if (m_bLoadPending) {
        // The load that ran copied a script the pane no longer shows: nothing of it is shown, and the
        // newest script is loaded once the thread is free.
        tmrFinish.setMode(Timer::Mode::Off);
        if (!killed) {
            m_bLoadPending = false;
            armOnce(tmrStart);
        }
        return;
    }
    armOnce(tmrFinish);
}

void ccScriptPrompter::tmrFinish_Action()
{
    IPrompterWindow& window = *requireObject(m_wPrompter, "prompter window");
    window.setTitle(requireObject(m_oScript, "script")->Title());
    tmrFinish.setMode(Timer::Mode::Off);

    // "Killed" and "Finished" each arm this tick; a load is dealt with once.
    const std::shared_ptr<PrompterLoad> load = m_oLoad;
    if (!load || !(load->failed || load->finished) || load->shown)
        return;
    if (load->failed) {
        load->shown = true;
        // The copy may hold part of the script only: prompting it would read as the whole script. The
        // prompter stays empty and still, and the operator is told.
        QRT::Alert(0, QStringLiteral("The script could not be prepared for prompting."), load->error,
                   QStringLiteral("OK"), QString(), QString());
        return;
    }

    clsPrompterDoc& doc = prompterDoc();
    clsPrompterDoc& copy = *requireObject(load->copy, "prompter copy");
    // Binding every object of a long copy to the hidden control takes longer than a frame: it is done a
    // slice a tick, and the bound copy is taken in at once on the tick after the last.
    if (load->bound < copy.getParagraphCount()) {
        load->bound = doc.bindContentOf(copy, load->bound, m_iBindSliceNs);
        armOnce(tmrFinish);
        return;
    }
    load->shown = true;
    if (m_iPrompterWidth == 0)
        m_iPrompterWidth = window.Width();
    IPrompterTextControl& text = textControl();
    if (load->reload) {
        // The text shown until now goes to the next load's thread to be freed.
        text.deleteAll();
        if (auto old = doc.takeRetired())
            m_retired.push_back({m_oCopyControl, std::move(old)});
    }
    // Read-only and the default stops before the copy arrives: either walks or marks the paragraphs the
    // document holds, which are none yet.
    text.setReadOnly(true);
    text.setDefaultTabStop(load->defaultTabStop);
    // A copy laid out at the column the control still has is taken as it is; a size change during the load
    // lays it out again below.
    const bool laidOut = load->laidOut && load->textWidth == textColumnWidth() && load->textWidth == m_iTextWidth;
    // The copy comes with the editor's page margins; on the prompter the prompter margin alone sets the
    // text column's edges, as the hidden control's edit view with its margins of 0 has it. The worker set
    // them on a copy it laid out; here they would mark every paragraph for a new layout.
    if (!laidOut)
        copy.setMargins(0, 0, 0, 0);
    doc.takeContentOf(copy, laidOut, load->bound);
    m_oCopyControl = load->control;
    m_iDefaultStyleId = load->defaultStyleId;
    dLastLineSpace = load->lastLineSpace;
    // A text colour changed while the copy was made applies to it now.
    doc.setDefaultTextColor(PromptTextColor);

    if (oPrompter.Width() == 0)
        oPrompter.setWidth(m_iPrompterWidth);
    // At most one layout, at the text column of the frame the prompter now has, before any band is drawn.
    sizeTextControl(!laidOut);
    PrompterResized(oPrompter.Width(), oPrompter.Height());
    if (load->reload)
        oPrompter.RestoreAnchor(load->anchor);
    else
        SetPrompterPosition(m_oDoc);
    StartAnimation();
}

int64_t ccScriptPrompter::textColumnWidth()
{
    // Before the finish step has fixed it, a width of 0 stands for the containing window's.
    const int64_t width =
        m_iPrompterWidth != 0 ? m_iPrompterWidth : requireObject(m_wPrompter, "prompter window")->Width();
    return Numeric::truncToInt64(double(width) / vuvPrompter->ContextScaleFactor()
                                 - oPrompter.RightMarginWidth() - oPrompter.LeftMarginWidth());
}

bool ccScriptPrompter::sizeTextControl(bool force, bool layOut)
{
    IPrompterTextControl& text = textControl();
    const int64_t width = std::max<int64_t>(textColumnWidth(), 1);
    const int64_t height = std::max<int64_t>(oPrompter.Height(), 1);
    if (!force && width == m_iTextWidth && height == m_iTextHeight)
        return false;
    const bool relayout = layOut && (force || width != m_iTextWidth);
    m_iTextWidth = width;
    m_iTextHeight = height;
    text.setLeft(0);
    text.setWidth(width);
    text.setHeight(height);
    // The never-shown control gets no resize events: its display picture and layout follow only here. A
    // new height alone changes the display picture, never the lines.
    if (relayout)
        text.resize();
    else
        text.resizeDisplay();
    return relayout;
}

bool ccScriptPrompter::loading() const
{
    return tmrStart.isRunning() || m_bLoadPending || (m_oLoad && !m_oLoad->shown);
}

void ccScriptPrompter::SetPrompterPosition(FTDocument* editorDoc)
{
    const FTInsertionOffset caret = requireObject(editorDoc, "editor document")->getInsertionOffset();
    if (!caret.isSet())
        return;
    clsPrompterDoc& doc = prompterDoc();
    // The copy has the editor's paragraphs and offsets, so the caret designates the same place in it.
    doc.setInsertionPoint(caret.paragraph, caret.offset, true);
    const FTInsertionOffset here = doc.getInsertionOffset();
    const std::shared_ptr<FTParagraphProxy> piece =
        requireObject(doc.getInsertionPoint(), "caret")->getCurrentProxyParagraph();
    if (!piece)
        return;
    FTControl& control = *requireObject(vuvPrompter, "prompter text control");
    // From the top of the piece down to the bottom of the caret's line.
    const int64_t lineBottom =
        Numeric::truncToInt64(piece->findLineHeightToOffset(here.offset, false, control.getScale()));
    const int64_t position =
        Numeric::truncToInt64(piece->getYPosition() + double(lineBottom) * control.getDisplayScale());
    if (position < 0)
        return;
    oPrompter.setPosition(double(position));
    requireObject(m_wPrompter, "prompter window")->ResetDisplay();
    oPrompter.ResetDisplay();
}

std::shared_ptr<clsPrompterDoc> ccScriptPrompter::vuvPrompter_NewDocument()
{
    FTControl& control = *requireObject(vuvPrompter, "prompter text control");
    return std::make_shared<clsPrompterDoc>(&control, control.BackgroundColor());
}

void ccScriptPrompter::Reload()
{
    // What the prompter shows is formatted again from its text, on the loading thread; so is a reload
    // under way, once more. A load of a script is formatted again by loading it again.
    const bool reloading = m_bReloadPending || (m_oLoad && m_oLoad->reload && !m_oLoad->shown);
    const bool again = reloading
        || (!loading() && !loadInFlight() && m_oLoad && m_oLoad->shown && !m_oLoad->failed
            && !m_oLoad->xml.isEmpty());
    // The loading thread reads the settings while it formats: a copy not yet taken in may hold the old ones,
    // so the script is loaded again, after the running load or at once.
    if (loadInFlight()) {
        m_bLoadPending = true;
    } else if (m_oLoad && !m_oLoad->shown) {
        tmrFinish.setMode(Timer::Mode::Off);
        armOnce(tmrStart);
    }
    StopAnimation();
    // The operator keeps the place: the text under the cue stays there whatever the new layout does.
    const clsPrompter::TextAnchor anchor = oPrompter.AnchorAtCue();
    SetPrompterPreferences(oPrompter);
    requireObject(m_wPrompter, "prompter window")->ResetDisplay();
    oPrompter.ResetDisplay();
    if (again) {
        // The finish tick takes the new copy in, puts the anchored text back under the cue and animates.
        // The text shown is still the one the first reload anchored in.
        if (!reloading)
            m_reloadAnchor = anchor;
        m_bReloadPending = true;
        textControl().setReadOnly(true);
        if (!loadInFlight())
            armOnce(tmrStart);
        return;
    }
    FormatScriptForPrompting();
    // A new margin changes the column's width: the control then lays the text out at it, once.
    if (!sizeTextControl(false))
        vuvPrompter->update(true, false);
    textControl().setReadOnly(true);
    if (!loading())
        oPrompter.RestoreAnchor(anchor);
    StartAnimation();
}

void ccScriptPrompter::vuvPrompter_Close()
{
    const int64_t y = Numeric::truncToInt64(std::round(oPrompter.Position()));
    clsPrompterDoc& doc = prompterDoc();
    const std::shared_ptr<FTPage> page = doc.getPage(0);
    if (!page)
        return;
    const int64_t index = page->findParagraphIndex(y);
    const std::shared_ptr<FTParagraphProxy> piece = page->getParagraph(index);
    if (!piece || piece->getParent() == nullptr)
        return;
    FTControl& control = *requireObject(vuvPrompter, "prompter text control");
    if (!piece->isPointInParagraph(index != 0, 0, y, true, control.getDisplayScale()))
        return;
    int64_t first = 0;
    int64_t last = 0;
    piece->getStartAndEndLines(first, last);
    FTParagraph& paragraph = *piece->getParent();
    // The line is found from the laid-out heights below the piece's top. The lines' own drawn places belong
    // to whichever band or frame drew them last, in that drawing's coordinates, not the document's.
    const double scale = control.getDisplayScale();
    const int64_t lastLine = std::min(last, paragraph.getLineCount() - 1);
    int64_t lineIndex = lastLine;
    for (int64_t k = first; k <= lastLine; ++k) {
        if (double(y) <= piece->getYPosition() + paragraph.getHeight(index != 0, first, k, scale)) {
            lineIndex = k;
            break;
        }
    }
    const std::shared_ptr<FTLine> line = paragraph.getLine(lineIndex);
    if (!line)
        return;
    int64_t offset = std::max<int64_t>(line->getParagraphOffset() - 1, 0);
    if (piece->getLineStart() > 0)
        offset += paragraph.getLineLength(0, piece->getLineStart() - 1);
    m_oPromptEndOffset = FTInsertionOffset(&doc, paragraph.getAbsoluteIndex(), offset, false);
}

void ccScriptPrompter::PromptFitToTime()
{
    oPrompter.Pause();
    if (showFitToTimeDialog)
        showFitToTimeDialog();
}

void ccScriptPrompter::PromptSettings()
{
    if (!oPrompter.Script())
        return;
    oPrompter.Pause();
    if (showSettingsDialog)
        showSettingsDialog();
}
