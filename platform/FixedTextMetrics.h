// Text measurement with one fixed advance per character, so that layout results are exact numbers.
#pragma once

#include "TextMetrics.h"

// Every character (code point) advances size × the advance factor plus the character spacing; the
// ascent is 0.8 × size and the line height is the size itself. A size of 0 or below means the system
// size, as with the real fonts.
class FixedTextMetrics : public TextMetrics {
public:
    explicit FixedTextMetrics(double advanceFactor = 1.0) : m_dAdvanceFactor(advanceFactor) {}

    double advanceFactor() const { return m_dAdvanceFactor; }
    void setAdvanceFactor(double factor) { m_dAdvanceFactor = factor; }

    static constexpr double kAscentFactor = 0.8;

protected:
    double measureAscent(const Font& font) const override;
    double measureHeight(const Font& font) const override;
    double measureWidth(const Font& font, QStringView text) const override;

private:
    double m_dAdvanceFactor;
};
