/*
 * Generates the benchmark script from a seed and builds it as the model's paragraphs and runs or
 * as a QTextDocument with the same faces, sizes, styles, width and paragraph spacing. generate
 * draws every choice from one seeded generator in a fixed order, so the same seed and word count
 * give the same script, and adding or reordering a draw changes every choice after it.
 * characterCount gives the text length that per-character figures are divided by.
 */
#include "BenchScript.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "Lcg.h"
#include "QtTextMetrics.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <array>

namespace {

using testsupport::Lcg;

constexpr std::array<const char32_t*, 48> kWords = {
    U"the",    U"script", U"reads",  U"slowly", U"and",     U"every",   U"word",   U"is",
    U"spoken", U"to",     U"camera", U"while",  U"a",       U"prompt",  U"moves",  U"on",
    U"screen", U"talent", U"pauses", U"for",    U"breath",  U"between", U"lines",  U"of",
    U"news",   U"weather", U"sport", U"tonight", U"we",     U"report",  U"from",   U"studio",
    U"with",   U"guests", U"who",    U"explain", U"what",   U"happened", U"today", U"in",
    U"detail", U"after",  U"break",  U"return",  U"live",   U"coverage", U"ends",  U"now"};

constexpr std::array<int64_t, 10> kSizes = {12, 12, 12, 12, 14, 14, 18, 24, 36, 72};

} // namespace

BenchScript BenchScript::generate(int64_t words, uint32_t seed)
{
    BenchScript script;
    Lcg rng{seed};
    int64_t left = words;
    while (left > 0) {
        Paragraph p;
        p.face = rng.between(0, 1) == 0 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
        p.size = kSizes[size_t(rng.between(0, int64_t(kSizes.size()) - 1))];
        // The last paragraph takes only what is left: with 100 words and a first draw of 70, the
        // second paragraph has min(30, draw) = 30 words, fewer than 40.
        const int64_t count = std::min(left, rng.between(40, 120));
        left -= count;
        // One drawn value in five gives a paragraph with a tab.
        const bool withTab = rng.between(0, 4) == 0;
        int64_t w = 0;
        while (w < count) {
            Piece piece;
            // Six looks: 1 bold, 2 italic, 3 both, and 0, 4 and 5 plain.
            const int64_t look = rng.between(0, 5);
            piece.bold = look == 1 || look == 3;
            piece.italic = look == 2 || look == 3;
            // Capped so that a run never goes past the paragraph's word count.
            const int64_t runWords = std::min(count - w, rng.between(3, 15));
            for (int64_t i = 0; i < runWords; ++i, ++w) {
                piece.text += kWords[size_t(rng.between(0, int64_t(kWords.size()) - 1))];
                // Words are joined by single spaces, across runs too, with none after the
                // paragraph's last word.
                if (w + 1 < count)
                    piece.text += U' ';
            }
            p.pieces.push_back(std::move(piece));
            // A tab after the first run, as in a cue or a timing column.
            if (withTab && p.pieces.size() == 1 && w < count)
                p.pieces.push_back(Piece{std::u32string(), false, false, true});
        }
        script.paragraphs.push_back(std::move(p));
    }
    return script;
}

int64_t BenchScript::characterCount() const
{
    // Text is counted in UTF-32 code units; a tab piece has empty text, so it is counted as 1
    // explicitly.
    int64_t n = 0;
    for (const Paragraph& p : paragraphs)
        for (const Piece& piece : p.pieces)
            n += piece.tab ? 1 : int64_t(piece.text.size());
    return n;
}

void buildModel(const BenchScript& script, FTControl* control, FTDocument& document)
{
    // The same page as buildTextDocument: 8.5 − 2 × 1 = 6.5 in, or 468 points of text width.
    document.setPageSize(benchpage::kWidthInches, benchpage::kHeightInches);
    document.setMargins(benchpage::kMarginInches, benchpage::kMarginInches, benchpage::kMarginInches,
                        benchpage::kMarginInches);
    for (const BenchScript::Paragraph& source : script.paragraphs) {
        auto p = document.addNewParagraph(nullptr);
        p->clearItems(-1);
        for (const BenchScript::Piece& piece : source.pieces) {
            if (piece.tab) {
                p->addObjectFast(std::make_shared<FTTab>(control, true));
                continue;
            }
            auto run = std::make_shared<FTStyleRun>(control, piece.text, true, -1);
            run->setFont(source.face);
            run->setFontSize(source.size);
            run->setBold(piece.bold);
            run->setItalic(piece.italic);
            p->addObjectFast(run);
        }
        p->setBeforeSpace(0);
        p->setAfterSpace(benchpage::kAfterSpaceInches);
        p->setAlignment(FTParagraph::Alignment_Type::Left);
        // Positions are updated once all the pieces are in, then the paragraph is marked for
        // layout again, so the next compose lays it out.
        p->updatePositions(true);
        p->makeDirty();
    }
}

void buildTextDocument(const BenchScript& script, QTextDocument& document)
{
    // With no document margin the 468-point width is the text area itself; the page margins stay
    // outside it.
    document.setDocumentMargin(0);
    document.setTextWidth(benchpage::kTextWidth);
    QTextOption option = document.defaultTextOption();
    // A word wider than the line breaks anywhere instead of running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    // 0.1 in × 72 = 7.2 points below each block, as the model's space after each paragraph.
    block.setBottomMargin(benchpage::kAfterSpaceInches * 72);
    bool first = true;
    for (const BenchScript::Paragraph& source : script.paragraphs) {
        // A new QTextDocument already holds one empty block: the first paragraph takes its format
        // instead of adding a block, so no empty paragraph comes first.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const BenchScript::Piece& piece : source.pieces) {
            TextMetrics::Font font{source.face, double(source.size), piece.bold, piece.italic, 0.0};
            QTextCharFormat format;
            format.setFont(QtTextMetrics::qfont(font), QTextCharFormat::FontPropertiesAll);
            // The tab is a real tab character carrying the paragraph's font, like the text around
            // it.
            if (piece.tab)
                cursor.insertText(QStringLiteral("\t"), format);
            else
                cursor.insertText(QString::fromUcs4(piece.text.data(), qsizetype(piece.text.size())), format);
        }
    }
}
