// Tests of text measurement with the installed fonts: sizes in pixels, face resolution and relations.
#include "QtTextMetrics.h"
#include "Text.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {
TextMetrics::Font font(const QString& face, double size, bool bold = false, bool italic = false,
                       double spacing = 0)
{
    TextMetrics::Font f;
    f.face = face;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.characterSpacing = spacing;
    return f;
}
} // namespace

TEST(QtTextMetrics, OnePointIsOnePixel)
{
    struct Case {
        double points;
        int pixels;
    };
    // Qt's point sizes at 96 dpi would make 12 points 16 pixels.
    const Case cases[] = {{12, 12}, {24, 24}, {12.5, 13}, {0, 12}, {-3, 12}, {0.2, 1}, {1e9, 16384}};
    for (const Case& c : cases) {
        const QFont f = QtTextMetrics::qfont(font("Arial", c.points));
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.points;
        EXPECT_EQ(QFontInfo(QtTextMetrics::qfont(font("Arial", std::min(c.points, 100.0)))).pixelSize(),
                  QtTextMetrics::pixelSize(std::min(c.points, 100.0)))
            << c.points;
    }
}

TEST(QtTextMetrics, FamiliarFacesResolveToMetricCompatibleFonts)
{
    struct Case {
        QString face;
        QString family;
    };
    const Case cases[] = {{"Arial", "Liberation Sans"},
                          {"arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {" Arial ", "Liberation Sans"}};
    for (const Case& c : cases)
        EXPECT_EQ(QFontInfo(QtTextMetrics::qfont(font(c.face, 12))).family(), c.family) << c.face.toStdString();

    // The framework's system face names give the system font, not a font called "System".
    EXPECT_EQ(QtTextMetrics::qfont(font("System", 12)).family(), QtTextMetrics::qfont(font("", 12)).family());
}

TEST(QtTextMetrics, MeasurementsKeepTheirRelations)
{
    const QtTextMetrics m;
    const QString text = QStringLiteral("Hello world");
    for (const QString& face : {QStringLiteral("Arial"), QStringLiteral("Times New Roman")}) {
        const auto plain = font(face, 12);
        const double w = m.width(plain, text);
        EXPECT_GT(w, 0);
        EXPECT_GE(m.width(font(face, 12, true), text), w) << "bold is not narrower";
        EXPECT_GT(m.width(plain, text + "!"), w) << "a longer string is wider";
        EXPECT_EQ(m.width(plain, QString()), 0);
        EXPECT_GT(m.ascent(plain), 0);
        EXPECT_GE(m.height(plain), m.ascent(plain));
        // Unhinted advances: twice the size is twice the width, give or take rounding.
        EXPECT_NEAR(m.width(font(face, 24), text), 2 * w, 0.02 * w);
        EXPECT_NEAR(m.ascent(font(face, 24)), 2 * m.ascent(plain), 0.5);
        // The spacing is added after each of the 11 characters.
        EXPECT_NEAR(m.width(font(face, 12, false, false, 2), text), w + 22, 0.01);
        EXPECT_NEAR(m.width(font(face, 12, false, false, -1), text), w - 11, 0.01);
        // The code-point form measures the same text.
        EXPECT_DOUBLE_EQ(m.width(plain, Text::toU32(text)), w);
    }
}
