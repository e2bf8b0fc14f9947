// The prompter pane: the scroll model and the prompter's formatted copy of a script. This part formats the
// copy for prompting and copies the prompter settings into the scroll model.
#pragma once

#include "Color.h"
#include "FTInsertionOffset.h"
#include "QRT_Thread.h"
#include "Timer.h"
#include "clsPrompter.h"
#include "clsPrompterDoc.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FTCharacterStyle;
class FTControl;
class FTDocument;
class FTSnapshotDocument;
class QObject;
class IPrompterTextControl;
class IPrompterWindow;
class PrompterLoadControl;
class PrompterTextControl;
class clsPrompterDoc;
class clsPrompterTimer;
class clsPrompterToolbar;
class IScript;

class ccScriptPrompter {
public:
    // `textControl` is the pane's hidden text control, whose document is the prompter document; not owned.
    explicit ccScriptPrompter(FTControl* textControl, bool bMiniPrompter = false);
    virtual ~ccScriptPrompter();
    ccScriptPrompter(const ccScriptPrompter&) = delete;
    ccScriptPrompter& operator=(const ccScriptPrompter&) = delete;

    // --- formatting for prompting ---

    // The pane's default character style in the prompter document, created on first use and refreshed
    // from the default-style settings on every call.
    virtual std::shared_ptr<FTCharacterStyle> GetDefaultStyle();
    // Restyles every paragraph and text run of the prompter document in place: prompting size, colours
    // and spacing. Repeated passes never compound the sizes.
    virtual void FormatScriptForPrompting();
    // Copies the prompter settings into `p`, into PromptTextColor and into the document's TextStartOffset.
    virtual void SetPrompterPreferences(clsPrompter& p);
    // A new prompter text colour, followed at once by every default-coloured run; no pass runs.
    virtual void UpdatePrompterTextColor(const Color& c);

    // --- animation ---

    // The host that contains the pane; the animation timer drives it. Not owned.
    // The operator toolbar finds its window through the pane.
    virtual void SetPrompterWindow(IPrompterWindow* window);
    // A 20 ms repeating animation timer for the host; nothing when one already runs.
    virtual void StartAnimation();
    // Switches the animation timer off and drops it; nothing without one.
    virtual void StopAnimation();
    clsPrompterTimer* PrompterTimer() const { return m_oPrompterTimer.get(); }

    // --- operator commands, key and mouse dispatch, closing ---

    // The pane's opening: a full prompter gets its operator toolbar (height 50) on the scroll model; the
    // scroll model gets the prompter document and the prompter settings.
    virtual void Event_Open();
    // The operator toolbar; none in the mini prompter or before the pane opens.
    std::shared_ptr<clsPrompterToolbar> Toolbar() const { return m_oToolbar; }

    // The scroll model takes the prompter size, with the cue line at half its height; then the display
    // is reset.
    virtual void PrompterResized(int64_t width, int64_t height);
    // Stops the animation, resets the scroll model's and the host's display, and starts it again. The
    // host must be set (NilObjectException otherwise).
    virtual void ResetDisplay();
    // Moves the cue line to a click at `y` in the operator's view, which is mirrored vertically with the
    // scroll model except in dual-screen mode.
    virtual void ChangeCuePosition(int64_t y);
    // Changes the direction while running; paused or stopped nothing happens.
    virtual void PromptReverse();
    // The scroll model's CurrentSpeed. A full prompter ignores a write of the speed it already has.
    virtual double CurrentSpeed();
    virtual void setCurrentSpeed(double speed);
    // Runs the action bound to the key that typed `key` (its first character); nothing when none is bound.
    virtual void HandleKeyDown(const QString& key);
    // The same for a key code (KeyCode): the first action bound to it runs.
    virtual void HandleKeyCode(int64_t code);
    // Runs the action bound to a mouse input (mKeys::enMouse as integer); None does nothing. The exit
    // action ends prompting at once.
    virtual void HandleMouse(int64_t code);
    // The pane's close: stops the animation, keeps the speed's size as "LastSpeed" and hands the end
    // position back to the script (its editor back on the Edit page).
    virtual void Event_Close();
    // What ending prompting asks of the script being prompted (close the prompter, back to the editor);
    // the host wires it to its script. Unset, the exit action does nothing.
    std::function<void()> onStopPrompting;
    double mCurrentSpeed = 0; // the last speed read or written through CurrentSpeed

    // --- loading a script, starting and ending positions, reload, dialogs ---

    // Shows `script`, whose editor document is `doc`: stops the animation, empties the prompter and starts
    // the load on the next pass of the event loop. prompterWidth 0 lays the text out for the containing
    // window's width. `doc` is read on the main thread only (copied when the load starts, and for the
    // starting position when it finishes) and never changed; it must live until the load has finished.
    virtual void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, int64_t prompterWidth);
    // Starts the scroll position at the editor's caret: the bottom of the caret's line at the cue. Nothing
    // when the editor has no caret position or the position would be negative.
    virtual void SetPrompterPosition(FTDocument* editorDoc);
    // After a change of the settings: applies them and formats the script again, from the text the
    // prompter shows (the editor's document is not copied again), on the loading thread; the text under the
    // cue stays there once the new copy is taken in. During a load the script is loaded once more after it,
    // so the copy being made cannot keep the old settings.
    virtual void Reload();
    // The hidden text control's document when it opens: a prompter document on the control's background.
    virtual std::shared_ptr<clsPrompterDoc> vuvPrompter_NewDocument();
    // The hidden text control closes: records where prompting ended, in the copy's paragraph and offset
    // (which are the editor's). Nothing is recorded when the position lies outside every paragraph.
    virtual void vuvPrompter_Close();
    // Pause, then the host's fit-to-time dialog for the scroll model.
    virtual void PromptFitToTime();
    // Without a script nothing; otherwise pause, then the host's settings dialog.
    virtual void PromptSettings();
    // What opens the two dialogs over the right window (the editor's for the mini prompter); the host
    // sets them. Unset, the command only pauses.
    std::function<void()> showFitToTimeDialog;
    std::function<void()> showSettingsDialog;

    std::shared_ptr<IScript> Script() const { return m_oScript; }
    const std::optional<FTInsertionOffset>& PromptEndOffset() const { return m_oPromptEndOffset; }
    const QRT_Thread& LoadThread() const { return thrLoad; }

protected:
    // What one load works on. The main thread makes it, the loading thread alone fills it between the
    // start and its "Finished" report, and the main thread reads it afterwards.
    struct PrompterLoad {
        // The editor's document as XML text: written out on the main thread for a kind of document that
        // writes its own, else by the worker from `source`.
        QString xml;
        // A copy of the editor's document made on the main thread a slice per tick, as the document stood
        // when the load started, bound to `sourceControl`, a still picture of the editor's control; once
        // complete the worker writes it out and drops both.
        std::shared_ptr<PrompterLoadControl> sourceControl;
        std::shared_ptr<FTSnapshotDocument> source;
        // A reload: `xml` is the text the prompter showed, and the text at the cue goes back under it.
        bool reload = false;
        clsPrompter::TextAnchor anchor;
        std::shared_ptr<PrompterLoadControl> control; // the copy's control, a still picture of the pane's
        std::shared_ptr<clsPrompterDoc> copy;         // the prompter's copy, made for `control`
        int64_t defaultStyleId = 0;                   // the default style the pass made in the copy
        double lastLineSpace = -1;                    // a new copy has had no spacing applied
        Color textColor;
        double defaultTabStop = kDefaultTabStop; // what the pass scaled the default tab stop to
        // The page width (inches) the worker lays the copy out at: the hidden control's, taken at the start.
        // 0: the copy is left for the main thread to lay out.
        double pageWidth = 0;
        int64_t textWidth = 0; // the hidden control's width that page width belongs to
        bool laidOut = false;  // the worker composed the copy at pageWidth
        int64_t bound = 0;     // the copy's paragraphs bound to the hidden control so far
        QString error;          // what stopped a failed load
        bool failed = false;    // "Killed" was reported: the worker is done with the copy
        bool finished = false;  // "Finished" was reported: every later report belongs to a later load
        bool shown = false;     // a finish tick has dealt with it
        bool launched = false;  // handed to the loading thread (read on the main thread only)
    };
    // What the prompter document held before it was emptied for a new script, and the control it was made
    // for: the loading thread frees it once it has made its copy, so the main thread never waits for it.
    struct RetiredPrompterContent {
        std::shared_ptr<PrompterLoadControl> control; // freed after the content
        std::unique_ptr<clsPrompterDoc::RetiredContent> content;
        std::shared_ptr<FTSnapshotDocument> source = nullptr; // a copy of an editor's document given up half-way
    };

    // The loading thread's work: reads the XML into the copy and formats it. Touches nothing but `load`.
    static void thrLoad_Run(PrompterLoad& load);

    // The work the loading thread is handed, chosen on the main thread at each start; the worker calls
    // only this function, never the pane.
    virtual std::function<void(PrompterLoad&)> loadWork() { return &ccScriptPrompter::thrLoad_Run; }
    // The thread's reports, on the main thread.
    virtual void thrLoad_HandleEvent(const QString& name);
    // Starts the load, or remembers it while another load is still running.
    virtual void tmrStart_Action();
    // Copies the next slice of the editor's document; the last one hands the copy to the loading thread.
    void tmrCopy_Action();
    // The rest of the editor's document is copied at once: the user is about to act on it.
    void completeCopy();
    // Hands the load's copy (or text) to the loading thread, with the old content to free.
    void runLoad(const std::shared_ptr<PrompterLoad>& load);
    // Takes the finished copy in, sizes the text, starts at the editor's caret and animates; a failed
    // load is reported to the operator and nothing is prompted.
    virtual void tmrFinish_Action();

    // One formatting pass's document, control and memory: the pane's own, or a load's.
    struct FormatPass {
        clsPrompterDoc& doc;
        FTControl& control;
        int64_t& defaultStyleId;
        double& lastLineSpace;
        Color textColor;
        // Out: the default tab stop interval (inches) at prompting size, for the control that lays it out.
        double defaultTabStop = kDefaultTabStop;
    };
    // The hidden control's default tab stop at editing size, in inches.
    static constexpr double kDefaultTabStop = 0.5;
    // The time one finish tick spends binding the copy to the hidden control, well inside a frame.
    static constexpr int64_t kBindSliceNs = 4'000'000;
    int64_t m_iBindSliceNs = kBindSliceNs;
    // The same for copying the editor's document when a load starts.
    static constexpr int64_t kCopySliceNs = 4'000'000;
    int64_t m_iCopySliceNs = kCopySliceNs;
    static void formatForPrompting(FormatPass& pass);
    static std::shared_ptr<FTCharacterStyle> defaultStyleIn(clsPrompterDoc& doc, FTControl& control,
                                                            int64_t& styleId);
    IPrompterTextControl& textControl();
    void initLoading();
    // The width the text is laid out at: the prompter width less both margins, in the control's points.
    int64_t textColumnWidth();
    // Gives the hidden control the text column's width and the prompter's height: a new width (or `force`)
    // lays the text out once, a new height alone (or any change without `layOut`) rebuilds the display
    // picture only. True when it laid out.
    bool sizeTextControl(bool force, bool layOut = true);
    // From DisplayScript until its copy has been taken in (or given up).
    bool loading() const;
    // A load has started and its "Finished" report has not arrived yet (its copy may still be being made).
    bool loadInFlight() const;
    // The editor's document is being copied, a slice per tick.
    bool copyUnderWay() const;

    std::shared_ptr<IScript> m_oScript;
    FTDocument* m_oDoc = nullptr;
    int64_t m_iPrompterWidth = 0;
    int64_t m_iTextWidth = 0;  // the size last given to the hidden control
    int64_t m_iTextHeight = 0;
    std::optional<FTInsertionOffset> m_oPromptEndOffset;
    // The running load, or the last one.
    std::shared_ptr<PrompterLoad> m_oLoad;
    // The control the prompter document's content was made for; kept until other content replaces it, so
    // that nothing taken over can outlive the control it came from.
    std::shared_ptr<PrompterLoadControl> m_oCopyControl;
    // Old content waiting for the next load's thread to free it.
    std::vector<RetiredPrompterContent> m_retired;
    // The text control whose events the pane answers, when it is the pane's own kind.
    QPointer<PrompterTextControl> m_wiredControl;
    // A start tick met a running load: the newest script is loaded as soon as that one reports "Finished".
    bool m_bLoadPending = false;
    // A reload asked for while the prompter showed a script: the next start formats that text again.
    bool m_bReloadPending = false;
    clsPrompter::TextAnchor m_reloadAnchor;
    Timer tmrStart;
    Timer tmrCopy;
    Timer tmrFinish;
    // While the editor's document is being copied: sees the user's input first and completes the copy
    // before it, so that no edit reaches a paragraph not copied yet.
    std::unique_ptr<QObject> m_copyGuard;
    QRT_Thread thrLoad;

private:
    std::shared_ptr<clsPrompterToolbar> m_oToolbar;

public:

    // The prompter document: the text control's document; NilObjectException when it is none or not one.
    clsPrompterDoc& prompterDoc();

    bool bMiniPrompter = false;
    double dLastLineSpace = -1; // the line spacing of the last pass; −1 so that the first pass applies it
    int64_t m_iDefaultStyleId = 0;
    clsPrompter oPrompter;
    Color PromptTextColor = Color::black();

protected:
    FTControl* vuvPrompter = nullptr;
    IPrompterWindow* m_wPrompter = nullptr;
    std::unique_ptr<clsPrompterTimer> m_oPrompterTimer;
};
