// Text measurement for layout: ascent, line height and string width of a face at a size, at scale 1.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <memory>
#include <string>

// Every size and result is in points, and one point is one pixel at scale 1. A caller that measures for
// another scale passes the size already multiplied by it, as the text model does.
class TextMetrics {
public:
    // The look of the text being measured. A size of 0 or below means the system size, 12 points.
    // The character spacing is added after every character, in points, at every size.
    struct Font {
        QString face;
        double size = 12.0;
        bool bold = false;
        bool italic = false;
        double characterSpacing = 0.0;
    };

    static constexpr double kSystemTextSize = 12.0;

    virtual ~TextMetrics() = default;

    // The height of the font above the baseline.
    double ascent(const Font& font) const { return measureAscent(font); }
    // The line height: ascent, descent and the font's leading.
    double height(const Font& font) const { return measureHeight(font); }
    double width(const Font& font, QStringView text) const { return measureWidth(font, text); }
    double width(const Font& font, const std::u32string& text) const;

    // The metrics the whole model measures with; the Qt metrics unless a test put others in place.
    static std::shared_ptr<const TextMetrics> current();
    // Makes `metrics` the current metrics; null restores the Qt metrics.
    static void setCurrent(std::shared_ptr<const TextMetrics> metrics);

    // Puts metrics in place for the lifetime of the scope and restores the previous ones after it.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<const TextMetrics> metrics);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<const TextMetrics> m_previous;
    };

protected:
    virtual double measureAscent(const Font& font) const = 0;
    virtual double measureHeight(const Font& font) const = 0;
    virtual double measureWidth(const Font& font, QStringView text) const = 0;
};
