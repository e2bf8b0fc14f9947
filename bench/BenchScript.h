// A deterministic script for the benchmarks, and its building as a model document and as a QTextDocument.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class FTControl;
class FTDocument;
class QTextDocument;

// Paragraphs of 40–120 words in Arial or Times New Roman at 12–72 points, with bold and italic runs and a
// tab in some paragraphs. The same seed and word count always give the same script.
struct BenchScript {
    struct Piece {
        std::u32string text; // empty for a tab
        bool bold = false;
        bool italic = false;
        bool tab = false;
    };
    struct Paragraph {
        QString face;
        int64_t size = 12;
        std::vector<Piece> pieces;
    };

    static BenchScript generate(int64_t words, uint32_t seed = 19);

    // The characters of the text, a tab counting one, paragraph ends not counted.
    int64_t characterCount() const;

    std::vector<Paragraph> paragraphs;
};

// The page both sides lay out on: US Letter with 1 in margins, a text width of 468 points.
namespace benchpage {
constexpr double kWidthInches = 8.5;
constexpr double kHeightInches = 11;
constexpr double kMarginInches = 1;
constexpr double kTextWidth = 468;
constexpr double kTextHeight = 648;
constexpr double kAfterSpaceInches = 0.1; // 7.2 points after every paragraph
} // namespace benchpage

// Fills `document` (which must be empty of paragraphs) with the script on the benchmark page.
void buildModel(const BenchScript& script, FTControl* control, FTDocument& document);
// Fills an empty QTextDocument with the script in the same fonts, sizes and spacing, at a 468-point width.
void buildTextDocument(const BenchScript& script, QTextDocument& document);
