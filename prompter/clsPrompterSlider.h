// The operator toolbar's speed slider: a track with a knob, scale labels and a value box. The knob is
// grabbed and dragged; a release inside the drag area takes the value and reports the action.
#pragma once

#include "clsPrompterControl.h"

#include <memory>

class Picture;

class clsPrompterSlider : public clsPrompterControl {
public:
    // The base constructor, then the track and knob pictures.
    void Constructor(int64_t id) override;

    double Minimum() const { return mMinimum; }
    void setMinimum(double v);
    double Maximum() const { return mMaximum; }
    void setMaximum(double v);
    // Clamps the stored value to the present bounds (without marking dirty) and returns it.
    double Value();
    // Clamps to the bounds; marks dirty only on a real change.
    void setValue(double v);

    // The knob's left edge for value v, rounded to the nearest point.
    int64_t XPositionFromValue(double v) const;
    // The value for a knob whose left edge is at x, within the track and within −5 .. 5.
    double ValueFromXPosition(int64_t x) const;
    // The control widened by 100 points on each side, every outer edge and the top edge outside.
    bool DragAreaContainsPoint(int64_t x, int64_t y) const;
    bool Dragging() const { return m_bDragging; }

    // A copy of p, its transparency included; none for none.
    static std::shared_ptr<Picture> CopyPicture(const Picture* p);

    // The scale labels above the track: the minimum with a sign only when negative, the maximum always
    // signed, no decimals ("-5", "+5").
    QString MinimumLabel() const;
    QString MaximumLabel() const;
    // The value text: one decimal, at least one digit before the point ("2.5", "0.0", "-1.0").
    static QString FormatValue(double v);

protected:
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseUp(int64_t x, int64_t y) override;
    void Event_Render(Graphics& g) override;

private:
    int64_t trackWidth() const;
    int64_t trackHeight() const;
    int64_t knobWidth() const;
    // The span the knob travels; at least 1, so a track no wider than the knob cannot divide by zero.
    int64_t travel() const;

    double mMinimum = 0;
    double mMaximum = 0;
    double mValue = 0;
    bool m_bDragging = false;
    int64_t m_iDragOffsetX = 0; // knob's left edge − pointer x at the grab
    int64_t m_iDragX = 0;
    std::shared_ptr<Picture> m_pictBackground;
    std::shared_ptr<Picture> m_pictWidget;
    std::shared_ptr<Picture> m_pictWidgetTransparent;
};
