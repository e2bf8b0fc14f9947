// A colour as the text model keeps it: red, green, blue and a transparency byte (0 opaque, 255 clear).
#pragma once

#include <QColor>
#include <cstdint>

class Color {
public:
    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t transparency = 0)
        : m_r(red), m_g(green), m_b(blue), m_a(transparency) {}

    // From the &cRRGGBB notation: 0xRRGGBB, opaque.
    static constexpr Color fromRGB(uint32_t rrggbb)
    {
        return Color(uint8_t(rrggbb >> 16), uint8_t(rrggbb >> 8), uint8_t(rrggbb), 0);
    }
    // Components outside 0..255 are clamped.
    static Color fromComponents(int64_t red, int64_t green, int64_t blue, int64_t transparency = 0);

    constexpr uint8_t red() const { return m_r; }
    constexpr uint8_t green() const { return m_g; }
    constexpr uint8_t blue() const { return m_b; }
    // The transparency byte: 0 is opaque, 255 fully transparent.
    constexpr uint8_t alpha() const { return m_a; }
    constexpr uint32_t rgb() const { return (uint32_t(m_r) << 16) | (uint32_t(m_g) << 8) | m_b; }
    // 0xRRGGBBAA, the whole value with its transparency.
    constexpr uint32_t rgba() const { return (rgb() << 8) | m_a; }
    constexpr Color withAlpha(uint8_t transparency) const { return Color(m_r, m_g, m_b, transparency); }

    // Qt's alpha is an opacity, so it is 255 minus the transparency.
    QColor toQColor() const { return QColor(m_r, m_g, m_b, 255 - m_a); }
    static Color fromQColor(const QColor& c);

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color black() { return Color(0, 0, 0); }
    static constexpr Color white() { return Color(255, 255, 255); }

private:
    uint8_t m_r = 0;
    uint8_t m_g = 0;
    uint8_t m_b = 0;
    uint8_t m_a = 0;
};
