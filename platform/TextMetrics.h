// Text measurement for layout: ascent, line height and string width of a face at a size, at scale 1.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

        bool operator==(const Font&) const = default;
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

    // Widths of the pieces of one text from a single measurement of all of it, in 64ths of a point: where
    // each character begins when the whole text is measured (the first at 0), and each character's width
    // measured alone. The width of characters i..j (0-based, i <= j) measured by themselves is exactly
    // (start[j] - start[i] + alone[j]) / 64.
    struct Pieces {
        std::vector<int32_t> start;
        std::vector<int32_t> alone;
    };
    // Fills `pieces` for `text` and answers true; false (and `pieces` left empty) when these metrics cannot
    // give every piece's width exactly in that form for this text, and each piece must be measured itself.
    bool pieces(const Font& font, QStringView text, Pieces& pieces) const;

protected:
    virtual double measureAscent(const Font& font) const = 0;
    virtual double measureHeight(const Font& font) const = 0;
    virtual double measureWidth(const Font& font, QStringView text) const = 0;
    // Metrics that cannot split a measurement in pieces exactly answer false, as this default does.
    virtual bool measurePieces(const Font& font, QStringView text, Pieces& pieces) const;
};
