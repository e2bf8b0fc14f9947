// The scroll model's speed, state, tick, end rules, timing and wiring.
#include "clsPrompter.h"

#include "FTControl.h"
#include "FTPage.h"
#include "IPrompterToolbar.h"
#include "Numeric.h"
#include "RuntimeException.h"
#include "clsPrompterDoc.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t roundToInt(double v)
{
    return Numeric::truncToInt64(std::round(v));
}

} // namespace

// --- speed and state ---

double clsPrompter::speedStep() const
{
    return 0.0125 + 0.1125 * Acceleration;
}

void clsPrompter::Faster()
{
    Speed += speedStep();
    if (Speed > 1)
        Speed = 1;
    if (IsRunning())
        OnStateChanged();
    else
        Resume();
}

void clsPrompter::Slower()
{
    Speed -= speedStep();
    if (Speed < -1)
        Speed = -1;
    if (IsRunning())
        OnStateChanged();
    else
        Resume();
}

void clsPrompter::Pause()
{
    m_bPaused = true;
    OnStateChanged();
}

void clsPrompter::Resume()
{
    m_bStarted = true;
    m_bPaused = false;
    OnStateChanged();
}

void clsPrompter::Stop()
{
    m_bStarted = false;
    m_bPaused = false;
    OnStateChanged();
}

void clsPrompter::Clear()
{
    m_bStarted = false;
    m_dPromptTimeMs = 0;
    OnStateChanged();
}

void clsPrompter::PromptToggle()
{
    if (IsRunning())
        Pause();
    else
        Resume();
}

bool clsPrompter::IsRunning()
{
    return m_bStarted && !m_bPaused;
}

bool clsPrompter::IsStarted()
{
    return m_bStarted;
}

void clsPrompter::CueToggle()
{
    if (m_oControls)
        m_oControls->ToggleCueState();
}

double clsPrompter::MaxSpeedPPS()
{
    return 144 + 288 * OverallSpeed;
}

double clsPrompter::ActualSpeedPPS()
{
    return MaxSpeedPPS() * Speed;
}

double clsPrompter::ScrollDistance(double ms)
{
    return ActualSpeedPPS() / 1000 * ms;
}

void clsPrompter::OnStateChanged()
{
    if (!m_oControls)
        return;
    // The icon is set only when the state it shows changes.
    if (IsRunning()) {
        if (sPlayPauseIconStatus != QLatin1String("Pause")) {
            m_oControls->setPlayButtonIcon(QStringLiteral("PROMPT_Pause"));
            sPlayPauseIconStatus = QStringLiteral("Pause");
        }
    } else if (sPlayPauseIconStatus != QLatin1String("Play")) {
        m_oControls->setPlayButtonIcon(QStringLiteral("PROMPT_Play"));
        sPlayPauseIconStatus = QStringLiteral("Play");
    }
    m_oControls->setPrompterSpeed(Speed);
}

double clsPrompter::CurrentSpeed()
{
    if (m_oControls)
        mCurrentSpeed = m_oControls->CurrentSpeed();
    return mCurrentSpeed;
}

void clsPrompter::setCurrentSpeed(double speed)
{
    if (bMiniPrompter) {
        mCurrentSpeed = speed;
        if (speed != 0)
            Speed = speed / 5;
        return;
    }
    // The toolbar's slider sets Speed itself when it moves.
    if (m_oControls && m_oControls->CurrentSpeed() != speed) {
        mCurrentSpeed = speed;
        m_oControls->setCurrentSpeed(speed);
    }
}

bool clsPrompter::FitSpeedToTimeRemaining(int64_t seconds)
{
    const std::shared_ptr<FTPage> page = requireObject(requireDoc().getPage(0), "page");
    // Measured afresh: the stored height may predate the last layout.
    const int64_t remaining = roundToInt(page->computePositions() - m_dYPosition);
    const double needed = double(remaining) / double(seconds);
    if (MaxSpeedPPS() < needed) {
        Speed = 1;
        // Missed only when the time at the fastest speed reads as more than the time asked for.
        return roundToInt(double(remaining) / MaxSpeedPPS()) <= seconds;
    }
    Speed = needed / MaxSpeedPPS();
    return true;
}

// --- the tick and the end rules ---

void clsPrompter::AdvancePrompter(double ms)
{
    if (m_bStarted)
        m_dPromptTimeMs += ms;
    clsPrompterDoc& doc = requireDoc();
    const std::shared_ptr<FTPage> page = doc.getPage(0);
    // Measuring walks every paragraph: only on the first tick, after a width change or any new layout of
    // the document (a reformat or reload that keeps the width changes the height too), or while it gives 0.
    if (m_dYEnd == 0 || mWidth != m_iLastWidth || doc.LayoutVersion() != m_iLastLayoutVersion) {
        m_dYEnd = requireObject(page, "page")->computePositions();
        m_iLastWidth = mWidth;
        m_iLastLayoutVersion = doc.LayoutVersion();
        if (m_dYPosition > m_dYEnd)
            m_dYPosition = m_dYEnd;
        if (m_dYEnd > 0)
            m_dScriptPosition = m_dYPosition / m_dYEnd;
    }
    if (IsRunning())
        UpdateScrollPosition(ScrollDistance(ms));
    FindVisibleParagraphRange(page.get(), -roundToInt(m_dYPosition), m_iStartParagraph, m_iEndParagraph);

    int64_t top = 0, height = 0, paragraph = -1, line = -1;
    FindCurrentLineAt(mCueposition, top, height, paragraph, line);
    if (height == 0) {
        m_dLinePosition = 1;
    } else {
        m_iLineTop = top;
        m_iLineHeight = height;
        m_dLinePosition = std::clamp(double(mCueposition - top) / double(height), 0.0, 1.0);
    }
}

void clsPrompter::UpdateScrollPosition(double distance)
{
    m_dYPosition += distance;
    requireDoc();
    // Exactly 0 and exactly the height are inside the script. A wrap drops the overshoot and keeps running;
    // a stop at an end shows speed 0 because Speed is cleared before the pause.
    if (m_dYPosition < 0) {
        if (ContinuousLoop) {
            m_dYPosition = m_dYEnd;
        } else {
            m_dYPosition = 0;
            Speed = 0;
            Pause();
        }
    } else if (m_dYPosition > m_dYEnd) {
        if (ContinuousLoop) {
            m_dYPosition = 0;
        } else {
            m_dYPosition = m_dYEnd;
            Speed = 0;
            Pause();
        }
    }
    if (m_dYEnd > 0)
        m_dScriptPosition = m_dYPosition / m_dYEnd;
}

// --- timing ---

int64_t clsPrompter::TimeRemainingSec()
{
    const double pps = ActualSpeedPPS();
    if (m_dYEnd == 0 || pps == 0)
        return 0;
    return roundToInt((m_dYEnd - m_dYPosition) / pps);
}

int64_t clsPrompter::DisplayTime()
{
    if (ShowTimeRemaining)
        return TimeRemainingSec();
    return roundToInt(m_dPromptTimeMs / 1000);
}

// --- wiring and computed properties ---

void clsPrompter::SetDocument(const std::shared_ptr<clsPrompterDoc>& doc)
{
    m_oDoc = doc;
}

void clsPrompter::SetToolbar(const std::shared_ptr<IPrompterToolbar>& toolbar)
{
    m_oControls = toolbar;
}

void clsPrompter::setCuePosition(int64_t y)
{
    mCueposition = y;
    if (m_oDoc)
        m_oDoc->TextStartOffset = y;
}

void clsPrompter::setScript(const std::shared_ptr<IScript>& script)
{
    if (script == m_oScript)
        return;
    m_oScript = script;
    m_dYPosition = 0;
    m_dYEnd = 0;
    m_dScriptPosition = 0;
    m_dPromptTimeMs = 0;
    m_dLinePosition = 0;
    m_iStartParagraph = 0;
    m_iEndParagraph = 0;
}

int64_t clsPrompter::AvailableWidth()
{
    return Numeric::truncToInt64(double(mWidth) - LeftMarginWidth() - RightMarginWidth());
}

double clsPrompter::GetScale()
{
    try {
        if (m_oDoc && m_oDoc->parentControl)
            return m_oDoc->parentControl->getDisplayScale();
    } catch (...) {
        // The scale only sizes lines for the search; any failure falls back to 1.
    }
    return 1.0;
}

clsPrompterDoc& clsPrompter::requireDoc()
{
    return *requireObject(m_oDoc, "prompter document");
}
