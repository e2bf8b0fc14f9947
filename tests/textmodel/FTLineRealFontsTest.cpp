// Lines measured against what they really drew, with the real fonts: clicks right of a line's end, and
// raised and lowered text inside its line.
#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "PositionsFixture.h"
#include "QtTextMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Look {
    const char* face;
    int64_t size;
    bool bold;
    bool italic;
};

std::string describe(const Look& look, double scale)
{
    return std::string(look.face) + " " + std::to_string(look.size) + (look.bold ? " bold" : "")
           + (look.italic ? " italic" : "") + ", scale " + std::to_string(scale);
}

} // namespace

TEST(FTLineRealFonts, EveryPointRightOfALinesEndGivesTheEnd)
{
    // "Arial" and "Times New Roman" are Liberation Sans and Serif here. Each paragraph wraps into several
    // lines; its last words stand in a run of the look under test after plain text, as a line ending in
    // bold italic does. The line's end is where its ink ends in the picture drawn.
    const Look looks[] = {
        {"Times New Roman", 9, false, false}, {"Times New Roman", 9, true, true}, {"Times New Roman", 11, false, true},
        {"Times New Roman", 13, true, false}, {"Times New Roman", 24, true, true}, {"Arial", 9, false, false},
        {"Arial", 10, true, true},            {"Arial", 12, false, false},       {"Arial", 17, false, true},
        {"Arial", 28, true, false},
    };
    const std::u32string body = U"The quick brown fox jumps over the lazy dog while five wizards quietly box "
                                U"jackets of tawny fibre, and lift off with effective waffles; ";
    using Alignment = FTParagraph::Alignment_Type;
    for (const Alignment alignment : {Alignment::Left, Alignment::Center, Alignment::Right}) {
        for (const double scale : {1.0, 1.5, 2.0}) {
            for (const Look& look : looks) {
                const std::string what = describe(look, scale) + ", alignment " + std::to_string(int(alignment));
                PositionsFixture f(false, scale);
                TextMetrics::Scope real{std::make_shared<QtTextMetrics>()};
                f.control.displayWidth = 1920;
                f.control.displayHeight = 2400;
                f.doc.setPageSize(7, 11);
                f.doc.adjustClippingPage();
                auto plain = f.run(look.size < 20 ? body + body : body);
                plain->setFont(QString::fromLatin1(look.face));
                plain->setFontSize(look.size);
                auto styled = f.run(U"affixed WAVY tail");
                styled->setFont(QString::fromLatin1(look.face));
                styled->setFontSize(look.size);
                styled->setBold(look.bold);
                styled->setItalic(look.italic);
                auto paragraph = f.add({plain, styled});
                paragraph->setAlignment(alignment);
                f.doc.compose();
                Picture display(1920, 2400, Color::white());
                for (const auto& page : f.doc.pages)
                    page->drawNormalViewMode(&display.graphics(), &f.doc, 0, 0, nullptr);
                ASSERT_GT(paragraph->getLineCount(), 1) << what;
                const int64_t right =
                    Numeric::truncToInt64((f.doc.getLeftMarginWidth() + paragraph->getWrapWidth()) * scale) - 2;

                for (int64_t i = 0; i < paragraph->getLineCount(); ++i) {
                    const std::shared_ptr<FTLine> line = paragraph->getLine(i);
                    ASSERT_TRUE(line);
                    ASSERT_GT(line->bottom(), line->top()) << what;
                    int64_t ink = 0;
                    for (int64_t y = line->top(); y < line->bottom(); ++y) {
                        for (int64_t x = display.width() - 1; x > ink; --x) {
                            if (display.pixel(x, y) != Color::white()) {
                                ink = x;
                                break;
                            }
                        }
                    }
                    ASSERT_GT(ink, 0) << what << ", line " << i;
                    // The end of a wrapped line is the offset after its last character, shown on it; the
                    // end of the paragraph's last line lies after the paragraph's end mark. Right of the
                    // ink a click lands after the last visible character (a wrapped line's closing space is
                    // a character of its own, shown as nothing), and right of the line's width at its end.
                    const bool lastLine = i == paragraph->getLineCount() - 1;
                    const int64_t after = line->getParagraphOffset() - 1 + line->getLength();
                    const int64_t lineEnd = after + (lastLine ? 1 : 0);
                    const std::u32string text = line->getText();
                    int64_t visible = after;
                    for (auto c = text.rbegin(); c != text.rend() && *c == U' '; ++c)
                        --visible;
                    const int64_t widthEnd = line->xPos() + Numeric::truncToInt64(std::ceil(line->getWidth(scale)));
                    const int64_t y = (line->top() + line->bottom()) / 2;
                    for (int64_t x = ink + 2; x <= right; ++x) {
                        const std::optional<FTInsertionOffset> at = f.doc.findInsertionOffset(x, y);
                        ASSERT_TRUE(at.has_value());
                        if (x >= widthEnd ? at->offset != lineEnd : at->offset < visible) {
                            ADD_FAILURE() << what << ", line " << i << ", x " << x << " gives " << at->offset
                                          << ", the end is " << lineEnd << " (ink ends at " << ink
                                          << ", the line's width at " << widthEnd << ")";
                            break;
                        }
                    }
                }
            }
        }
    }
}

TEST(FTLineRealFonts, RaisedAndLoweredTextStaysInsideItsLine)
{
    // A superscript in the first line may not reach above the line's top (where the line above would
    // be), a subscript in the last line not below its bottom. Nothing else is drawn there.
    for (const double scale : {1.0, 2.0}) {
        for (const char* face : {"Times New Roman", "Arial"}) {
            PositionsFixture f(false, scale);
            TextMetrics::Scope real{std::make_shared<QtTextMetrics>()};
            f.doc.setPageSize(5, 11);
            f.doc.adjustClippingPage();
            auto runOf = [&](const std::u32string& text, int64_t size, int64_t level) {
                auto r = f.run(text);
                r->setFont(QString::fromLatin1(face));
                r->setFontSize(size);
                if (level != 0)
                    r->changeStyle(level > 0 ? 5 : 6, true);
                return r;
            };
            auto raised = f.add({runOf(U"small x", 9, 0), runOf(U"\u00C9TAT b", 28, 1)});
            auto middle = f.add({runOf(U"gjpqy middle", 12, 0)});
            auto lowered = f.add({runOf(U"small x", 9, 0), runOf(U"gjpqy", 28, -1)});
            f.doc.compose();
            Picture display(1200, 2400, Color::white());
            for (const auto& page : f.doc.pages)
                page->drawNormalViewMode(&display.graphics(), &f.doc, 0, 0, nullptr);
            const std::string what = std::string(face) + ", scale " + std::to_string(scale);

            const auto inkRows = [&](int64_t from, int64_t to) {
                int64_t rows = 0;
                for (int64_t y = std::max<int64_t>(from, 0); y < to; ++y) {
                    for (int64_t x = 0; x < display.width(); ++x) {
                        if (display.pixel(x, y) != Color::white()) {
                            ++rows;
                            break;
                        }
                    }
                }
                return rows;
            };
            const std::shared_ptr<FTLine> first = raised->getLine(0);
            const std::shared_ptr<FTLine> last = lowered->getLine(0);
            ASSERT_TRUE(first && last);
            EXPECT_GT(inkRows(first->top(), first->bottom()), 0) << what;
            EXPECT_EQ(inkRows(0, first->top()), 0) << what << ": raised text above its line";
            EXPECT_EQ(inkRows(last->bottom(), display.height()), 0) << what << ": lowered text below its line";
            // The lines in between are no taller than their own text needs.
            EXPECT_LT(middle->getLine(0)->getHeight(1.0), first->getHeight(1.0)) << what;
        }
    }
}
