// Tests of the reader's fields: hyperlinks, picture fields and fields that are passed over.
#include "RTFRecorder.h"
#include "RTFUtilities.h"

#include "Picture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<RTFRecorder> read(const QByteArray& rtf)
{
    auto r = std::make_unique<RTFRecorder>();
    r->parse(rtf);
    return r;
}

const QByteArray kColors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
                           "\\red1\\green1\\blue1;\\red2\\green2\\blue2;\\red9\\green8\\blue7;}";

} // namespace

TEST(RTFReaderField, HyperlinksCarryTheirTargetOnTheirText)
{
    struct Case {
        QByteArray rtf;
        QString text;   // the link's text segment
        QString target; // its hyperlink while raised
        QString flat;   // everything raised
    };
    const Case cases[] = {
        {"{\\field{\\*\\fldinst HYPERLINK \"chapter2\"}{\\fldrslt {\\ul\\cf2 Example}}}", "Example", "chapter2",
         "Example"},
        {"{\\field{\\*\\fldinst hyperlink \"chapter2\"}{\\fldrslt Example}}", "Example", "chapter2", "Example"},
        {kColors + "{\\field{\\*\\fldinst{HYPERLINK \"target\"}}{\\fldrslt \\ul \\cf5 Go}}after", "Go", "target",
         "Goafter"},
        // Characters outside the code page are raised with the link, not lost.
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Pay \\u8364?5}}", QString(QChar(0x20AC)), "x",
         QString::fromUtf8("Pay €5")},
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt \\'e9t\\'e9}}", QString::fromUtf8("é"), "x",
         QString::fromUtf8("été")},
        // The address is read over every piece of the instruction, escapes and %22 turned back; without the
        // fix it stopped at the first escape and the rest was raised as text.
        {"{\\field{\\*\\fldinst{HYPERLINK \"a\\\\b\\{c\\}%22d%22\"}}{\\fldrslt \\ul \\cf1 go}}", "go", "a\\b{c}\"d\"",
         "go"},
        {"{\\field{\\*\\fldinst{HYPERLINK \"caf\\'e9/\\uc0\\u-10179 \\uc0\\u-8704 \"}}{\\fldrslt go}}", "go",
         QString::fromUtf8("café/\xF0\x9F\x98\x80"), "go"},
        {"{\\field{\\*\\fldinst {HYPERLINK \"}{http://x/?a=1;b=2}{\"}}{\\fldrslt go}}", "go", "http://x/?a=1;b=2",
         "go"},
        {"{\\field{\\*\\fldinst HYPERLINK \"http://x/\r\nlong\"}{\\fldrslt go}}", "go", "http://x/long", "go"},
        // Switches after the quoted address are neither address nor text.
        {"{\\field{\\*\\fldinst HYPERLINK \"x\" \\\\o \"tip\"}{\\fldrslt go}}", "go", "x", "go"},
        // Escaped characters of the link's text are raised with it.
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a\\\\b\\{c\\}}}", "a", "x", "a\\b{c}"},
        // A result inside an instruction left open is still the link's text.
        {"{\\field{\\*\\fldinst HYPERLINK \"x\" {\\fldrslt go}}}", "go", "x", "go"},
        // A data field's remaining text is not raised.
        {"{\\field{\\*\\fldinst HYPERLINK \"y\"}{\\fldrslt A\\datafield B}}", "A", "y", "A"},
        // A data field in the instruction, as word processors write it, ends with its group: without the
        // fix the link's text after it was lost.
        {"{\\field{\\*\\fldinst {HYPERLINK \"http://x/\" }{{\\*\\datafield 00d0c9ea79f9}}}{\\fldrslt {Site}}}",
         "Site", "http://x/", "Site"},
    };
    for (const Case& c : cases) {
        const auto r = read(c.rtf);
        const auto* e = r->textEvent(c.text);
        ASSERT_NE(e, nullptr) << c.rtf.toStdString();
        EXPECT_EQ(e->style.hyperlink, c.target) << c.rtf.toStdString();
        EXPECT_EQ(r->flat(), c.flat) << c.rtf.toStdString();
    }
}

TEST(RTFReaderField, LinkFormattingAppliesToItsTextAndEndsWithTheField)
{
    auto r = read(kColors + "{\\field{\\*\\fldinst HYPERLINK \"chapter2\"}{\\fldrslt {\\ul\\cf2 Example}}}after");
    ASSERT_NE(r->textEvent("Example"), nullptr);
    EXPECT_TRUE(r->textEvent("Example")->style.underline);
    EXPECT_EQ(r->textEvent("Example")->style.textColor, Color(0, 0, 255));
    ASSERT_NE(r->textEvent("after"), nullptr);
    EXPECT_TRUE(r->textEvent("after")->style.hyperlink.isEmpty());
    EXPECT_FALSE(r->textEvent("after")->style.underline);

    r = read(kColors + "{\\field{\\*\\fldinst{HYPERLINK \"t\"}}{\\fldrslt \\ul \\cf5 Go}}");
    ASSERT_NE(r->textEvent("Go"), nullptr);
    EXPECT_EQ(r->textEvent("Go")->style.textColor, Color(9, 8, 7));

    // The reset at the end of the link clears the formatting of the group around it.
    r = read("{\\b Go to {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt here}} now}");
    ASSERT_NE(r->textEvent(" now"), nullptr);
    EXPECT_FALSE(r->textEvent(" now")->style.bold);
}

TEST(RTFReaderField, OtherFieldsKeepTheirResult)
{
    struct Case {
        QByteArray rtf;
        QString flat;
    };
    const Case cases[] = {
        // The result is body text, in its own formatting; without the fix these fields left nothing.
        {"{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} after", "7 after"},
        {"{\\field{\\*\\fldinst {\\pict\\pngblip 00}HYPERLINK \"z\"}{\\fldrslt t}}", "t"},
        {"{\\field{\\*\\fldinst PAGE}{\\fldrslt 7", "7"},
        {"{\\field{\\fldinst DATE \\\\@ x}{\\fldrslt{\\b 1 May}\\par}}z", "1 May¶z"},
        {"{\\field{\\*\\fldinst TOC}{\\fldrslt A{\\field{\\*\\fldinst PAGEREF}{\\fldrslt 2}}}}", "A2"},
        // Text outside the result, and a field without one, leave nothing.
        {"{\\field stray{\\*\\fldinst PAGE}}after", "after"},
        {"{\\field{\\*\\fldinst PAGE{\\fldrslt 7}}}after", "after"},
        {"{\\field{\\*\\fldinst HYPERLINK \"open\"}{\\fldrslt text", "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf)->flat(), c.flat) << c.rtf.toStdString();
}

TEST(RTFReaderField, PictureFieldGoesToThePictureReader)
{
    const QByteArray pict = RTFUtilities::convertPNG(Picture(6, 3, Color(0, 255, 0)));
    const auto r = read("{\\field{\\*\\fldinst INCLUDEPICTURE x}{\\fldrslt{\\shppict{" + pict + "}}}}after");
    EXPECT_EQ(r->flat(), QString::fromUtf8("[6×3]after"));
}
