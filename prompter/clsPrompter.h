// The scroll model of one prompter: speed, position, cue line, state, elapsed time and the line under the
// cue, advanced by the animation timer and read by the renderers.
#pragma once

#include "Color.h"
#include "PrompterPointerType.h"

#include <QString>
#include <cstdint>
#include <memory>

class Graphics;
class FTLine;
class FTPage;
class IPrompterToolbar;
class clsPrompterDoc;
class IScript;

// Lengths are pixels at the prompter document's display scale. A document y (from the top of the script)
// shows at prompter y = document y − Position + CuePosition: at Position 0 the top of the script stands at
// the cue line, at Position = script height its end does.
class clsPrompter {
public:
    using enPointerType = PrompterPointerType;

    clsPrompter() = default;
    virtual ~clsPrompter() = default;
    clsPrompter(const clsPrompter&) = delete;
    clsPrompter& operator=(const clsPrompter&) = delete;

    // --- speed and state ---

    // One speed step up (down), capped at 1 (−1); then the state update, or Resume when not running.
    virtual void Faster();
    virtual void Slower();
    virtual void Pause();
    virtual void Resume();
    virtual void Stop();
    // Not started and the elapsed time back to 0; the pause flag stays.
    virtual void Clear();
    virtual void PromptToggle();
    virtual bool IsRunning();
    virtual bool IsStarted();
    // The toolbar switches the cue marker; nothing without a toolbar.
    virtual void CueToggle();
    // Sets Speed so that the rest of the script takes `seconds` (at least 1); 1 when even that is too slow.
    // False when the time cannot be reached: at the fastest speed the rest takes longer, in whole seconds,
    // than `seconds`.
    virtual bool FitSpeedToTimeRemaining(int64_t seconds);

    // --- position and navigation ---

    // One animation tick: `ms` elapsed milliseconds since the previous one (0 on the first).
    virtual void AdvancePrompter(double ms);
    virtual void GotoBeginning();
    virtual void GotoEnd();
    virtual void GotoNextLine();
    virtual void GotoPreviousLine();
    // Bring the next (previous) line holding a "*" to the cue.
    virtual void GotoNextCuePoint();
    virtual void GotoPreviousCuePoint();
    // The horizontal extent, in prompter pixels, of the word at the point that runs from the left to the
    // right margin while the cue passes down through its line; 0 and 0 when there is none.
    virtual void FindCurrentWordBounds(int64_t& left, int64_t& width);

    // --- timing and wiring ---

    // Seconds until the end at the present speed: 0 before the first measure or at speed 0, negative
    // while reversing.
    virtual int64_t TimeRemainingSec();
    virtual void SetDocument(const std::shared_ptr<clsPrompterDoc>& doc);
    virtual void SetToolbar(const std::shared_ptr<IPrompterToolbar>& toolbar);

    // --- drawing and pointer input ---

    // The script's band through the prompter document; NilObjectException without one.
    virtual void DrawText(Graphics* g, int64_t position, int64_t offset, int64_t height);
    // The time box (DisplayTime as "mm:ss") in the rectangle; leaves the graphics in the cue colour.
    virtual void DrawTime(Graphics* g, int64_t x, int64_t y, int64_t width, int64_t height);
    // The toolbar's picture across the full width of g, keeping its proportions; nothing without one.
    virtual void DrawControls(Graphics* g);
    // Prepares the toolbar for a renderer that uploads its picture; NilObjectException without one.
    virtual std::shared_ptr<IPrompterToolbar> UpdateControls(int64_t width);
    virtual void InitSpeedSlider();
    virtual bool AreControlsVisible();
    virtual int64_t ControlsHeight();
    // Both edges of the toolbar included.
    virtual bool InControlArea(int64_t x, int64_t y);
    // The band in the left margin where the cue line can be moved, while not running.
    virtual bool InCueAdjustmentRegion();
    virtual bool InCueAdjustmentRegion(int64_t x, int64_t y);
    virtual double LeftMarginWidth();
    virtual double RightMarginWidth();
    virtual bool MouseDown(int64_t x, int64_t y);
    virtual void MouseDrag(int64_t x, int64_t y);
    virtual void MouseExit();
    virtual void MouseMove(int64_t x, int64_t y);
    virtual void MouseUp(int64_t x, int64_t y);
    // The scroll model keeps nothing drawn: nothing to reset.
    virtual void ResetDisplay() {}

    // The time box text: whole minutes (no hours part) and seconds, each at least two digits; a negative
    // count gives negative minutes and seconds.
    static QString FormatTimeBox(int64_t seconds);

    // --- computed properties ---

    int64_t AvailableWidth();
    int64_t CuePosition() const { return mCueposition; }
    // Also moves the document's TextStartOffset, when a document is set.
    void setCuePosition(int64_t y);
    // The speed the toolbar shows.
    double CurrentSpeed();
    void setCurrentSpeed(double speed);
    int64_t DisplayTime();
    std::shared_ptr<clsPrompterDoc> Doc() const { return m_oDoc; }
    int64_t Height() const { return mHeight; }
    void setHeight(int64_t height) { mHeight = height; }
    int64_t Width() const { return mWidth; }
    void setWidth(int64_t width) { mWidth = width; }
    int64_t LineHeight() const { return m_iLineHeight; }
    int64_t LineTop() const { return m_iLineTop; }
    double LinePosition() const { return m_dLinePosition; }
    double Position() const { return m_dYPosition; }
    // Stored as given: no clamping, no progress update.
    void setPosition(double position) { m_dYPosition = position; }
    std::shared_ptr<IScript> Script() const { return m_oScript; }
    // Another script puts the position, height, progress, time, line position and visible range back to 0.
    void setScript(const std::shared_ptr<IScript>& script);
    double ScriptPosition() const { return m_dScriptPosition; }
    // The measured script height; 0 until the first tick.
    double ScriptHeight() const { return m_dYEnd; }

    // A place in the text that survives a new layout: the paragraph (page piece) and character offset of
    // the line under the cue, and how far the cue stands into that line (0 .. 1). Paragraph −1: none
    // (no document or page, or an empty script); `atEnd`: the cue stands at the end of the script.
    struct TextAnchor {
        int64_t paragraph = -1;
        int64_t offset = 0;
        double within = 0;
        bool atEnd = false;
    };
    TextAnchor AnchorAtCue();
    // After a new layout: brings the anchored text back under the cue and measures the script again.
    void RestoreAnchor(const TextAnchor& anchor);

    // --- stored properties ---

    double Acceleration = 0;    // 0 .. 1; sizes one speed step
    bool AutoHide = false;      // the toolbar shows only until prompting has started
    Color BackgroundColor = Color::black();
    bool bMiniPrompter = false;
    bool ContinuousLoop = false; // wrap at both ends instead of stopping
    Color CueColor = Color::fromRGB(0x00FF00);
    int64_t Margin = 0;
    bool MirrorHorizontal = false;
    bool MirrorVertical = false;
    int64_t MouseX = 0; // −1 after the pointer has left
    int64_t MouseY = 0;
    double OverallSpeed = 0; // 0 .. 1; sets the maximum speed
    enPointerType PointerType = enPointerType::None;
    bool ShowControls = false;
    bool ShowProgress = false;
    bool ShowTimeElapsed = false;
    bool ShowTimeRemaining = false;
    double Speed = 0; // signed fraction of the maximum speed, −1 .. 1

private:
    // Enables the toolbar's previous-script and next-script buttons as the prompted script's list answers.
    void EnableScriptButtons(IPrompterToolbar& toolbar);
    double ActualSpeedPPS();
    // Finds the line covering prompter y among the visible paragraphs; paragraphIndex and lineIndex are −1
    // when none does (top and height untouched); nothing is written without a page.
    void FindCurrentLineAt(int64_t y, int64_t& top, int64_t& height, int64_t& paragraphIndex, int64_t& lineIndex);
    // The line covering prompter y, as FindCurrentLineAt finds it; none when no line does. A document
    // without a page is a NilObjectException.
    std::shared_ptr<FTLine> FindLine(int64_t y);
    void FindVisibleParagraphRange(FTPage* page, int64_t offset, int64_t& first, int64_t& last);
    double GetScale();
    double MaxSpeedPPS();
    void OnStateChanged();
    double ScrollDistance(double ms);
    void UpdateScrollPosition(double distance);
    // Scrolls so that document y `documentY` stands at the cue (end rules apply), then a tick of 0 ms.
    void moveTo(double documentY);
    double speedStep() const;
    clsPrompterDoc& requireDoc();

    bool m_bStarted = false;
    bool m_bPaused = false;
    double m_dYPosition = 0;      // the document y standing at the cue
    double m_dYEnd = 0;           // script height; 0 means not measured yet
    double m_dScriptPosition = 0; // m_dYPosition ÷ m_dYEnd
    double m_dPromptTimeMs = 0;   // runs from the first Resume until Stop or Clear, paused or not
    double m_dLinePosition = 0;   // how far the cue has passed through its line, 0 .. 1
    int64_t m_iLineTop = 0;       // prompter y of the line under the cue
    int64_t m_iLineHeight = 0;
    int64_t m_iStartParagraph = 0;
    int64_t m_iEndParagraph = 0;
    int64_t m_iLastWidth = 0; // Width when m_dYEnd was last measured
    int64_t m_iLastLayoutVersion = -1; // the document's layout version m_dYEnd was measured at
    int64_t mCueposition = 0;
    double mCurrentSpeed = 0;
    int64_t mWidth = 0;
    int64_t mHeight = 0;
    std::shared_ptr<IPrompterToolbar> m_oControls;
    std::shared_ptr<clsPrompterDoc> m_oDoc;
    std::shared_ptr<IScript> m_oScript;
    QString sPlayPauseIconStatus; // "Play", "Pause", or empty before the first state change
};
