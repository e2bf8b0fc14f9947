// The toolbar's speed slider.
#include "clsPrompterSlider.h"

#include "AppColors.h"
#include "Graphics.h"
#include "Numeric.h"
#include "Picture.h"
#include "PictureResources.h"

#include <cmath>
#include <cstdlib>

namespace {
// The track picture is drawn this many points right of the control's left edge. XPositionFromValue
// adds the offset and ValueFromXPosition takes it away, so the two stay inverses of each other.
constexpr int64_t kTrackInset = 20;
} // namespace

void clsPrompterSlider::Constructor(int64_t id)
{
    clsPrompterControl::Constructor(id);
    m_pictBackground = PictureResources::named(QStringLiteral("PROMPT_Slider"));
    m_pictWidget = PictureResources::named(QStringLiteral("PROMPT_SliderWidget"));
    // The drag preview and the committed knob point to the same picture object, because the shared
    // pointer is assigned, not copied.
    m_pictWidgetTransparent = m_pictWidget;
}

void clsPrompterSlider::setMinimum(double v)
{
    // Only a real change marks the control dirty, so setting the same bounds again causes no
    // repaint. The stored value is not clamped here; Value() does that on the next read.
    if (mMinimum != v) {
        mMinimum = v;
        Dirty = true;
    }
}

void clsPrompterSlider::setMaximum(double v)
{
    if (mMaximum != v) {
        mMaximum = v;
        Dirty = true;
    }
}

double clsPrompterSlider::Value()
{
    // Example: with the value at 4 and the maximum later set to 2, this returns 2 and stores 2,
    // but Dirty is left as it was.
    if (mValue > mMaximum)
        mValue = mMaximum;
    if (mMinimum > mValue)
        mValue = mMinimum;
    return mValue;
}

void clsPrompterSlider::setValue(double v)
{
    // Example: with bounds −5..5, setValue(7.5) stores 5. A later setValue(9) also gives 5, so
    // nothing is marked.
    const double r = v > mMaximum ? mMaximum : v < mMinimum ? mMinimum : v;
    if (r != mValue) {
        mValue = r;
        Dirty = true;
    }
}

int64_t clsPrompterSlider::trackWidth() const
{
    return m_pictBackground ? m_pictBackground->width() : 0;
}

int64_t clsPrompterSlider::trackHeight() const
{
    return m_pictBackground ? m_pictBackground->height() : 0;
}

int64_t clsPrompterSlider::knobWidth() const
{
    return m_pictWidget ? m_pictWidget->width() : 0;
}

int64_t clsPrompterSlider::travel() const
{
    // Example: a track 150 wide and a knob 20 wide give 130.
    return std::max<int64_t>(1, trackWidth() - knobWidth());
}

int64_t clsPrompterSlider::XPositionFromValue(double v) const
{
    // Example: bounds −5..5, v = 0 and travel 130 give t = 0.5 and an offset of 65. With Left() at
    // 191 the knob's left edge lands at 191 + 20 + 65 = 276.
    const double span = mMaximum - mMinimum;
    // Equal bounds leave the knob at the track's start.
    const double t = span != 0 ? (v - mMinimum) / span : 0.0;
    return Left() + kTrackInset + int64_t(std::llround(t * double(travel())));
}

double clsPrompterSlider::ValueFromXPosition(int64_t x) const
{
    // This is the inverse of XPositionFromValue. Example: x = 276 with Left() at 191 gives 65 /
    // 130 = 0.5, which maps back to 0.0 with bounds −5..5.
    double t = double(x - Left() - kTrackInset) / double(travel());
    t = std::clamp(t, 0.0, 1.0);
    const double v = mMinimum + (mMaximum - mMinimum) * t;
    // The result is also held within −5..5, whatever the bounds are.
    return std::clamp(v, -5.0, 5.0);
}

bool clsPrompterSlider::DragAreaContainsPoint(int64_t x, int64_t y) const
{
    // The drag area has 100 points of slack on each side, so a drag can run past the track ends
    // and still count. Leaving it above or below ends the preview in Event_MouseDrag.
    return Left() - 100 < x && x < Left() + Width() + 100 && Top() < y && y < Top() + Height();
}

std::shared_ptr<Picture> clsPrompterSlider::CopyPicture(const Picture* p)
{
    return p ? p->copy() : nullptr;
}

QString clsPrompterSlider::FormatValue(double v)
{
    // Example: −0.04 formats as "-0.0" and is shown as "0.0".
    QString s = QString::number(v, 'f', 1);
    // A value that rounds to zero shows no sign.
    if (s == QStringLiteral("-0.0"))
        s = QStringLiteral("0.0");
    return s;
}

QString clsPrompterSlider::MinimumLabel() const
{
    const QString s = QString::number(mMinimum, 'f', 0);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString clsPrompterSlider::MaximumLabel() const
{
    const QString s = QString::number(mMaximum, 'f', 0);
    // Example: a maximum of 5 gives "+5", −3 gives "-3", and −0.2 formats as "-0", which becomes
    // "+0".
    if (s.startsWith(QLatin1Char('-')) && s != QStringLiteral("-0"))
        return s;
    return QStringLiteral("+") + (s == QStringLiteral("-0") ? QStringLiteral("0") : s);
}

bool clsPrompterSlider::Event_MouseDown(int64_t x, int64_t)
{
    const int64_t k = XPositionFromValue(Value());
    // A press grabs only within 10 points of the knob's centre. Example: a knob at 276 that is 20
    // wide has its centre at 286, so a press from 277 to 295 grabs; anything else is left for
    // other handling.
    if (!(std::abs(double(k + knobWidth() / 2) - double(x)) < 10.0))
        return false;
    m_iDragX = x;
    m_bDragging = true;
    // The offset keeps the knob from jumping under the pointer. Example: a grab at 290 on a knob
    // at 276 gives −14, so a release at 300 puts the knob's left edge at 286.
    m_iDragOffsetX = k - x;
    Dirty = true;
    return true;
}

void clsPrompterSlider::Event_MouseDrag(int64_t x, int64_t y)
{
    m_iDragX = x;
    // m_iDragX keeps following the pointer outside the drag area, so the preview comes back when
    // the pointer re-enters.
    m_bDragging = DragAreaContainsPoint(x, y);
    Dirty = true;
}

void clsPrompterSlider::Event_MouseUp(int64_t x, int64_t y)
{
    m_bDragging = false;
    // A release outside the drag area drops the drag and leaves the value as it was. Inside, the
    // value is set before OnControlAction runs, so the handler reads the new value.
    if (DragAreaContainsPoint(x, y)) {
        setValue(ValueFromXPosition(x + m_iDragOffsetX));
        OnControlAction();
    }
    Dirty = true;
}

void clsPrompterSlider::Event_Render(Graphics& g)
{
    int64_t y0 = Top();
    // A track shorter than the control is centred vertically; a taller one starts at Top().
    if (trackHeight() < Height())
        y0 += (Height() - trackHeight()) / 2;

    g.setTextFont(QStringLiteral("SmallSystem"));
    g.setTextSize(0);
    g.setBold(false);
    g.setForeColor(AppColors::TimerRectTextColor());
    const QString minLabel = MinimumLabel();
    const QString maxLabel = MaximumLabel();
    const double baseline = double(y0 - 2);
    g.drawString(minLabel, double(Left() + Numeric::truncToInt64(g.stringWidth(minLabel)) + 5), baseline);
    g.drawString(maxLabel, double(Left() + trackWidth() + 6), baseline);
    const QString zero = QStringLiteral("0");
    // The "0" label is centred over the track picture and then moved 3 points to the right.
    g.drawString(zero,
                 double(Numeric::truncToInt64(double(Left() + kTrackInset)
                                              + (double(trackWidth()) - g.stringWidth(zero)) / 2.0)
                        + 3),
                 baseline);

    if (m_pictBackground)
        g.drawPicture(*m_pictBackground, double(Left() + kTrackInset), double(y0));
    if (m_pictWidget)
        g.drawPicture(*m_pictWidget, double(XPositionFromValue(Value())), double(y0));
    // While dragging, the value box shows the value under the preview knob, not the committed one.
    double shown = Value();
    if (m_bDragging) {
        shown = ValueFromXPosition(m_iDragX + m_iDragOffsetX);
        if (m_pictWidgetTransparent)
            g.drawPicture(*m_pictWidgetTransparent, double(XPositionFromValue(shown)), double(y0));
    }

    g.setTextFont(QStringLiteral("System"));
    g.setTextSize(10);
    g.setForeColor(AppColors::ToolbarScrollTimePromptBarSliderBackColor());
    // A 30 by 12 box is centred horizontally on the control's bottom edge, behind the value text.
    g.fillRect(double(Left()) + double(Width()) / 2.0 - 15.0, double(Top() + Height() - 12), 30, 12);
    const QString text = FormatValue(shown);
    g.setForeColor(AppColors::TimerRectTextColor());
    const int64_t tx = Left() + (Width() - Numeric::truncToInt64(g.stringWidth(text))) / 2;
    // The baseline is placed so the text's bottom meets the control's bottom edge.
    const int64_t ty = Numeric::truncToInt64(g.textAscent() + double(Top() + Height()) - g.textHeight());
    g.drawString(text, double(tx), double(ty));
}
