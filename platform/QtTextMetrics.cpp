// Text measurement with the system's fonts.
#include "QtTextMetrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

int QtTextMetrics::pixelSize(double points)
{
    if (!(points > 0)) // also catches NaN
        points = kSystemTextSize;
    const double px = std::round(points); // halves away from zero
    return int(std::clamp(px, 1.0, double(kMaxPixelSize)));
}

QFont QtTextMetrics::qfont(const Font& font)
{
    const QString face = font.face.trimmed();
    QFont f;
    if (face.isEmpty() || face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else
        f = QFont(face);
    f.setPixelSize(pixelSize(font.size));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    const double spacing = std::isfinite(font.characterSpacing) ? font.characterSpacing : 0.0;
    f.setLetterSpacing(QFont::AbsoluteSpacing, std::clamp(spacing, -double(kMaxPixelSize), double(kMaxPixelSize)));
    return f;
}

double QtTextMetrics::measureAscent(const Font& font) const
{
    return QFontMetricsF(qfont(font)).ascent();
}

double QtTextMetrics::measureHeight(const Font& font) const
{
    return QFontMetricsF(qfont(font)).lineSpacing();
}

double QtTextMetrics::measureWidth(const Font& font, QStringView text) const
{
    if (text.isEmpty())
        return 0.0;
    return QFontMetricsF(qfont(font)).horizontalAdvance(text.toString());
}
