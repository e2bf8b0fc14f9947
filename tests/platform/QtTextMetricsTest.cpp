// Tests of text measurement with the installed fonts: sizes in pixels, face resolution and relations.
#include "FixedTextMetrics.h"
#include "QtTextMetrics.h"
#include "Text.h"

#include <QFontInfo>
#include <gtest/gtest.h>
#include <algorithm>
#include <tuple>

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

// Every piece of a text measured whole answers exactly the width of the piece measured by itself: kerned
// pairs across the piece's end ("AV", "To", "Wo"), doubled and trailing spaces, bold, italic, sizes from 6 to
// 72 and spacing below and above 0.
TEST(QtTextMetrics, PiecesOfAWholeMeasurementAreExact)
{
    const QtTextMetrics m;
    const QString texts[] = {QStringLiteral("AVA To Wo LAVA office, \"quoted\" it's 1,234.50 "),
                             QStringLiteral("Yes,  T. fly ffi fl WAVE"), QStringLiteral("Съешь же ещё αβγ naïve"),
                             QStringLiteral("x")};
    int checked = 0;
    for (const QString& face : {QStringLiteral("Arial"), QStringLiteral("Times New Roman")}) {
        for (const auto& [size, bold, italic, spacing] :
             {std::tuple{6.0, false, false, 0.0}, {13.0, true, false, 0.0}, {37.0, false, true, -2.0},
              {72.0, true, true, 3.0}}) {
            const TextMetrics::Font f = font(face, size, bold, italic, spacing);
            for (const QString& text : texts) {
                TextMetrics::Pieces p;
                ASSERT_TRUE(m.pieces(f, text, p)) << text.toStdString();
                ASSERT_EQ(p.start.size(), size_t(text.size()));
                for (qsizetype i = 0; i < text.size(); ++i) {
                    for (qsizetype j = i; j < text.size(); ++j) {
                        const double piece = double(p.start[size_t(j)] - p.start[size_t(i)] + p.alone[size_t(j)]) / 64;
                        ASSERT_EQ(piece, m.width(f, text.mid(i, j - i + 1)))
                            << text.mid(i, j - i + 1).toStdString() << " " << face.toStdString() << " " << size;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

// Words shaped once and laid end to end measure as the whole text does, kerning with spaces included.
TEST(QtTextMetrics, WordsShapedOnceMeasureAsTheWholeText)
{
    const QtTextMetrics m;
    QtTextMetrics::clearShapingCache();
    const QString warm = QStringLiteral("To AVA  Wo. LAVA f Yes, T WAVE 1,234.50 office   ");
    const QString texts[] = {QStringLiteral("WAVE To  LAVA Yes, AVA f Wo. T 1,234.50 office"),
                             QStringLiteral("  T To AVA"), QStringLiteral("office    Yes, f   WAVE ")};
    for (const QString& face : {QStringLiteral("Arial"), QStringLiteral("Times New Roman")}) {
        for (const auto& [size, bold, italic, spacing] :
             {std::tuple{11.0, false, false, 0.0}, {37.0, true, true, -2.0}, {72.0, false, true, 3.0}}) {
            const TextMetrics::Font f = font(face, size, bold, italic, spacing);
            TextMetrics::Pieces p;
            ASSERT_TRUE(m.pieces(f, warm, p));
            for (const QString& text : texts) {
                ASSERT_TRUE(m.pieces(f, text, p)) << text.toStdString();
                for (qsizetype i = 0; i < text.size(); ++i) {
                    for (qsizetype j = i; j < text.size(); ++j) {
                        const double piece = double(p.start[size_t(j)] - p.start[size_t(i)] + p.alone[size_t(j)]) / 64;
                        ASSERT_EQ(piece, m.width(f, text.mid(i, j - i + 1)))
                            << text.mid(i, j - i + 1).toStdString() << " " << face.toStdString() << " " << size;
                    }
                }
            }
            // Every word is known by now, and so is every space before them: nothing is shaped again.
            const size_t shaped = QtTextMetrics::shapingCacheState().shapings;
            for (const QString& text : texts)
                ASSERT_TRUE(m.pieces(f, text, p));
            ASSERT_TRUE(m.pieces(f, warm, p));
            EXPECT_EQ(QtTextMetrics::shapingCacheState().shapings, shaped) << face.toStdString() << " " << size;
        }
    }
}

// The cache keeps to its budget: the least recently used words leave, the ones in use stay.
TEST(QtTextMetrics, WordCacheKeepsToItsBudget)
{
    const QtTextMetrics m;
    QtTextMetrics::clearShapingCache();
    const TextMetrics::Font f = font(QStringLiteral("Arial"), 12);
    TextMetrics::Pieces p;
    ASSERT_TRUE(m.pieces(f, QStringLiteral("kept "), p));
    const auto word = [](int n) {
        QString w;
        for (; n > 0; n /= 26)
            w += QChar(u'a' + n % 26);
        return w + QLatin1Char(' ');
    };
    size_t most = 0;
    for (int n = 1; n < 60000; ++n) {
        ASSERT_TRUE(m.pieces(f, word(n), p));
        if (n % 1000 == 0) { // used now and then, so it stays
            ASSERT_TRUE(m.pieces(f, QStringLiteral("kept "), p));
        }
        const QtTextMetrics::ShapingCacheState state = QtTextMetrics::shapingCacheState();
        ASSERT_LE(state.bytes, state.budget);
        most = std::max(most, state.words);
    }
    EXPECT_LT(QtTextMetrics::shapingCacheState().words, 60000u) << "old words left";
    EXPECT_GT(most, 10000u) << "the budget holds a script's words";
    const size_t shaped = QtTextMetrics::shapingCacheState().shapings;
    ASSERT_TRUE(m.pieces(f, QStringLiteral("kept "), p));
    EXPECT_EQ(QtTextMetrics::shapingCacheState().shapings, shaped);
    ASSERT_TRUE(m.pieces(f, word(1), p));
    EXPECT_EQ(QtTextMetrics::shapingCacheState().shapings, shaped + 1) << "the oldest word was shaped again";
    QtTextMetrics::clearShapingCache();
}

// Once more looks are met than the font cache keeps, its fonts go and their words with them; a look met
// again measures as it did.
TEST(QtTextMetrics, WordsLeaveWithTheirFonts)
{
    const QtTextMetrics m;
    QtTextMetrics::clearShapingCache();
    const QString text = QStringLiteral("Tonight AVA waves to camera");
    TextMetrics::Pieces first;
    ASSERT_TRUE(m.pieces(font(QStringLiteral("Arial"), 12), text, first));
    for (int size = 13; size < 313; ++size) {
        TextMetrics::Pieces p;
        ASSERT_TRUE(m.pieces(font(QStringLiteral("Arial"), size), text, p)) << size;
    }
    // Five words a look, and the font cache keeps at most 256 looks.
    EXPECT_LE(QtTextMetrics::shapingCacheState().words, 256u * 5);
    TextMetrics::Pieces again;
    ASSERT_TRUE(m.pieces(font(QStringLiteral("Arial"), 12), text, again));
    EXPECT_EQ(again.start, first.start);
    EXPECT_EQ(again.alone, first.alone);
    QtTextMetrics::clearShapingCache();
}

// Past the font cache's limit, the least recently used font goes with its words; a font in use keeps its
// words however many others come and go, so a composition that meets a new look shapes nothing again.
TEST(QtTextMetrics, FontCacheLetsTheLeastRecentlyUsedGo)
{
    const QtTextMetrics m;
    QtTextMetrics::clearShapingCache();
    const QString text = QStringLiteral("Tonight AVA waves to camera");
    // A spacing no other test uses: every look here is new to the cache.
    const auto look = [](int size) { return font(QStringLiteral("Times New Roman"), size, false, false, 0.25); };
    TextMetrics::Pieces oldest;
    TextMetrics::Pieces kept;
    TextMetrics::Pieces p;
    ASSERT_TRUE(m.pieces(look(10), text, oldest));
    ASSERT_TRUE(m.pieces(look(11), text, kept));
    for (int size = 12; size < 12 + int(QtTextMetrics::kFontCacheLimit) + 20; ++size) {
        ASSERT_TRUE(m.pieces(look(size), text, p)) << size;
        const size_t shaped = QtTextMetrics::shapingCacheState().shapings;
        ASSERT_TRUE(m.pieces(look(11), text, p));
        ASSERT_EQ(QtTextMetrics::shapingCacheState().shapings, shaped) << "the font in use lost its words at " << size;
        ASSERT_EQ(p.start, kept.start);
    }
    // Five words a look: the words of the fonts that went have left the shaping cache's count.
    EXPECT_LE(QtTextMetrics::shapingCacheState().words, QtTextMetrics::kFontCacheLimit * 5);
    const size_t shaped = QtTextMetrics::shapingCacheState().shapings;
    ASSERT_TRUE(m.pieces(look(10), text, p));
    EXPECT_GT(QtTextMetrics::shapingCacheState().shapings, shaped) << "the oldest font kept its words";
    EXPECT_EQ(p.start, oldest.start);
    EXPECT_EQ(p.alone, oldest.alone);
    QtTextMetrics::clearShapingCache();
}

// Texts whose shaping reaches beyond a character and its neighbours are left to piece-by-piece measuring.
TEST(QtTextMetrics, PiecesRefuseComplexText)
{
    const QtTextMetrics m;
    const TextMetrics::Font f = font(QStringLiteral("Arial"), 12);
    const QString refused[] = {QStringLiteral("a\tb"), QStringLiteral("e\u0301"), QStringLiteral("soft\u00ADhyphen"),
                               QStringLiteral("\u0645\u0631\u062D\u0628\u0627"), QStringLiteral("zero\u200Bwidth"),
                               QStringLiteral("\u4E2D\u6587")};
    for (const QString& text : refused) {
        TextMetrics::Pieces p;
        EXPECT_FALSE(m.pieces(f, text, p)) << text.toStdString();
        EXPECT_TRUE(p.start.empty() && p.alone.empty());
    }
    // The empty text has no pieces; metrics without such a measurement (the fixed ones) refuse every text.
    TextMetrics::Pieces p;
    EXPECT_TRUE(m.pieces(f, QString(), p));
    EXPECT_TRUE(p.start.empty());
    EXPECT_FALSE(FixedTextMetrics().pieces(f, QStringLiteral("abc"), p));
}
