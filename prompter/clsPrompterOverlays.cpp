// The scroll model's drawing entry points (text band, time box, toolbar picture), the toolbar's visibility
// and hit area, the cue-adjustment band and the forwarding of the pointer to the toolbar.
#include "clsPrompter.h"

#include "AppColors.h"
#include "Graphics.h"
#include "IPrompterToolbar.h"
#include "IScript.h"
#include "Numeric.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "clsPrompterDoc.h"

namespace {

// At least two digits; a negative value keeps its sign in front.
QString twoDigits(int64_t v)
{
    const QString digits = QString::number(v < 0 ? -v : v).rightJustified(2, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString clsPrompter::FormatTimeBox(int64_t seconds)
{
    // Minutes are not split into hours: a long script reads 100:00, not 01:40:00.
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

void clsPrompter::DrawText(Graphics* g, int64_t position, int64_t offset, int64_t height)
{
    requireDoc().DrawText(g, position, offset, height);
}

void clsPrompter::DrawTime(Graphics* g, int64_t x, int64_t y, int64_t width, int64_t height)
{
    requireObject(g, "graphics");
    const QString text = FormatTimeBox(DisplayTime());
    g->setForeColor(AppColors::TimerRectFillColor());
    g->fillRect(double(x), double(y), double(width), double(height));
    g->setItalic(false);
    g->setBold(false);
    g->setUnderline(false);
    g->setTextFont(QStringLiteral("System"));
    g->setTextSize(20);
    g->setForeColor(AppColors::TimerRectBorderColor());
    g->drawRect(double(x), double(y), double(width), double(height));
    g->setForeColor(AppColors::TimerRectTextColor());
    const double textX = double(x) + double(width) / 2 - g->stringWidth(text) / 2;
    const double baseline = double(y) + double(height) / 2 - g->textHeight() / 2 + g->textAscent();
    g->drawString(text, double(Numeric::truncToInt64(textX)), double(Numeric::truncToInt64(baseline)));
    g->setForeColor(CueColor);
}

void clsPrompter::DrawControls(Graphics* g)
{
    if (!m_oControls)
        return;
    requireObject(g, "graphics");
    m_oControls->setWidth(g->width());
    EnableScriptButtons(*m_oControls);
    // As for the band renderers: settings and fit-to-time cannot be used while the text runs.
    m_oControls->setSettingsButtonEnabled(!IsRunning());
    m_oControls->setFitToTimeButtonEnabled(!IsRunning());
    if (m_oControls->IsUpdateRequired()) {
        m_oControls->Update();
        if (!m_oControls->DisplayOperatorPicture())
            return;
    }
    const std::shared_ptr<Picture> picture = m_oControls->DisplayOperatorPicture();
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return;
    // The full width of the graphics, keeping the picture's proportions.
    const int64_t w = g->width();
    const int64_t h = Numeric::truncToInt64(double(w) / (double(picture->width()) / double(picture->height())));
    g->drawPicture(*picture, 0, 0, double(w), double(h), 0, 0, double(picture->width()), double(picture->height()));
}

std::shared_ptr<IPrompterToolbar> clsPrompter::UpdateControls(int64_t width)
{
    IPrompterToolbar& toolbar = *requireObject(m_oControls, "toolbar");
    toolbar.setWidth(width);
    // Settings and fit-to-time cannot be used while the text runs.
    toolbar.setSettingsButtonEnabled(!IsRunning());
    toolbar.setFitToTimeButtonEnabled(!IsRunning());
    EnableScriptButtons(toolbar);
    if (toolbar.IsUpdateRequired())
        toolbar.Update();
    return m_oControls;
}

void clsPrompter::EnableScriptButtons(IPrompterToolbar& toolbar)
{
    // Asked anew at every drawing: scripts open, close and move in the list while one is prompted.
    toolbar.setPreviousScriptButtonEnabled(m_oScript && m_oScript->HasPreviousScript());
    toolbar.setNextScriptButtonEnabled(m_oScript && m_oScript->HasNextScript());
}

void clsPrompter::InitSpeedSlider()
{
    if (m_oControls)
        m_oControls->setPrompterSpeed(Speed);
}

bool clsPrompter::AreControlsVisible()
{
    return m_oControls && (ShowControls || (AutoHide && !m_bStarted));
}

int64_t clsPrompter::ControlsHeight()
{
    return AreControlsVisible() ? m_oControls->Height() : 0;
}

bool clsPrompter::InControlArea(int64_t x, int64_t y)
{
    return AreControlsVisible() && y >= 0 && y <= m_oControls->Height() && x >= 0 && x <= m_oControls->Width();
}

bool clsPrompter::InCueAdjustmentRegion()
{
    return InCueAdjustmentRegion(MouseX, MouseY);
}

bool clsPrompter::InCueAdjustmentRegion(int64_t x, int64_t y)
{
    return y >= ControlsHeight() && !IsRunning() && x >= 1 && double(x) < LeftMarginWidth() && y < mHeight;
}

double clsPrompter::LeftMarginWidth()
{
    return double(Margin + 20);
}

double clsPrompter::RightMarginWidth()
{
    return double(Margin);
}

bool clsPrompter::MouseDown(int64_t x, int64_t y)
{
    if (!AreControlsVisible())
        return false;
    return m_oControls->MouseDown(x, y);
}

void clsPrompter::MouseDrag(int64_t x, int64_t y)
{
    if (m_oControls)
        m_oControls->MouseDrag(x, y);
}

void clsPrompter::MouseUp(int64_t x, int64_t y)
{
    if (m_oControls)
        m_oControls->MouseUp(x, y);
}

void clsPrompter::MouseMove(int64_t x, int64_t y)
{
    MouseX = x;
    MouseY = y;
    if (m_oControls)
        m_oControls->MouseMove(x, y);
}

void clsPrompter::MouseExit()
{
    MouseX = -1;
    MouseY = -1;
    if (m_oControls)
        m_oControls->MouseExit();
}
