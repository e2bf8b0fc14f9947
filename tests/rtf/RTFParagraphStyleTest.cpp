// Tests of the named paragraph style record: its paragraph attribute text ahead of the character text.
#include "RTFParagraphStyle.h"

#include "RTFWriter.h"

#include <gtest/gtest.h>
#include <functional>

TEST(RTFParagraphStyle, AttributeText)
{
    struct Case {
        const char* name;
        std::function<void(RTFParagraphStyle&)> setup;
        const char* rtf;
    };
    // In a paragraph style, alignment 2 gives \qc, 3 gives \qr and 0 gives \ql. 0.1 inch gives
    // \sb144, and size 12 gives \fs24 after the paragraph words.
    const Case cases[] = {
        {"nothing", [](RTFParagraphStyle&) {}, "\\kerning0 "},
        {"centred, 0.1 in before, 12 pt",
         [](RTFParagraphStyle& s) {
             s.setAlignment(2);
             s.setBeforeSpace(0.1);
             s.setFontSize(12);
         },
         "\\qc \\sb144 \\fs24 \\kerning0 "},
        {"alignment 0 is left", [](RTFParagraphStyle& s) { s.setAlignment(0); }, "\\ql "
                                                                                 "\\kerning0 "},
        {"right", [](RTFParagraphStyle& s) { s.setAlignment(3); }, "\\qr \\kerning0 "},
        {"indents by flag",
         [](RTFParagraphStyle& s) {
             // Each indent is written once its setter has run, even \ri0 for zero. The order is
             // first indent, before space, left, right whatever the setter order, and 0.7 inch
             // truncates to 1007.
             s.setLeftMargin(0.5);
             s.setFirstIndent(-0.25);
             s.setRightMargin(0);
             s.setBeforeSpace(0.7);
         },
         "\\fi-360 \\sb1007 \\li720 \\ri0 \\kerning0 "},
        {"zero spacings write nothing",
         [](RTFParagraphStyle& s) {
             // Unlike indents, a spacing of zero adds no word even though it was set.
             s.setBeforeSpace(0);
             s.setAfterSpace(0);
             s.setLineSpacing(0);
         },
         "\\kerning0 "},
        {"after and line spacing",
         [](RTFParagraphStyle& s) {
             // 0.25 inch after gives \sa360, and line spacing 1.15 times 240 gives \sl276 with
             // \slmult1.
             s.setAfterSpace(0.25);
             s.setLineSpacing(1.15);
             s.setParagraphBackgroundColor(Color(1, 2, 3)); // never written
         },
         "\\sa360 \\sl276 \\slmult1 \\kerning0 "},
    };
    for (const Case& c : cases) {
        auto style = std::make_shared<RTFParagraphStyle>(QStringLiteral("P"));
        c.setup(*style);
        RTFWriter writer;
        writer.addParagraphStyle(style);
        writer.getRTF();
        EXPECT_EQ(style->getAttributes(writer), QString::fromLatin1(c.rtf)) << c.name;
    }
}

TEST(RTFParagraphStyle, ParagraphBackgroundIsCarriedNotCollected)
{
    RTFParagraphStyle style(QStringLiteral("P"));
    style.setParagraphBackgroundColor(Color(1, 2, 3));
    EXPECT_TRUE(style.isParagraphBackgroundColorDefined());
    RTFWriterTable colors;
    // The paragraph background is defined, yet findColors adds nothing to the table.
    style.findColors(colors);
    EXPECT_TRUE(colors.isEmpty());
}
