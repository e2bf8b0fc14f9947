// Tests of the reader's pictures: formats, sizes, hexadecimal data and what is passed over.
#include "RTFRecorder.h"
#include "RTFUtilities.h"
#include "Picture.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Parses the RTF with a fresh recorder. The recorder is returned through an owning pointer, so a
// test can look at its events after the call.
std::unique_ptr<RTFRecorder> read(const QByteArray& rtf)
{
    auto r = std::make_unique<RTFRecorder>();
    r->parse(rtf);
    return r;
}

// Fills the image with one colour. Only its size matters to the tests: the size is what the
// recorder's flat text shows for a decoded picture.
QImage sample(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 60));
    return image;
}

// Writes the image in the named Qt image-writer format into an in-memory byte array through a
// QBuffer.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// Gives the picture bytes as hexadecimal text, the form the reader is given inside a \pict group.
QByteArray hex(const QImage& image, const char* format)
{
    return RTFUtilities::binaryToHex(encoded(image, format));
}

// The hex text broken into lines of 64 characters, as writers do.
QByteArray lines(const QByteArray& hexText)
{
    QByteArray out;
    // For 130 characters of hex this gives lines of 64, 64 and 2 characters, each ending in CRLF.
    for (qsizetype i = 0; i < hexText.size(); i += 64)
        out += hexText.mid(i, 64) + "\r\n";
    return out;
}

} // namespace

TEST(RTFReaderPicture, DecodesSizesAndPassesOver)
{
    const QByteArray png = hex(sample(40, 30), "png");
    const QByteArray jpeg = hex(sample(16, 8), "jpeg");
    const QByteArray bmp = hex(sample(5, 4), "bmp");
    struct Case {
        QByteArray rtf;
        QString flat;
    };
    // Each case pairs RTF with the recorder's flat text, where a picture shows as [width×height].
    // Goal sizes are divided by 20: 2880 and 1440 give 144×72, and 100 and 60 give 5×3. \picw and
    // \pich are taken as they stand. With no size words, the image keeps its own size. Bad data,
    // missing data and \bin data decode nothing, but the text after the group is still read.
    const Case cases[] = {
        {"{" + RTFUtilities::convertPNG(Picture(40, 30)) + "}after", u8"[40×30]after"},
        {"{\\pict \\pngblip \\picw40 \\pich30\r\n" + lines(png) + "}", u8"[40×30]"},
        {"{\\pict{\\*\\blipuid 0123456789abcdef}\\jpegblip " + jpeg + "}", u8"[16×8]"},
        {"{\\pict\\wmetafile8\\picw2117\\pich794\\picwgoal1200\\pichgoal450 010009000003" + png + "}", ""},
        {"{\\pict\\macpict\\picwgoal2880\\pichgoal1440 " + png + "}", u8"[144×72]"},
        {"{\\pict\\macpict\\picw300\\pich200 " + png + "}", u8"[300×200]"},
        {"{\\pict\\macpict " + png + "}", u8"[40×30]"},
        {"{\\pict\\picwgoal100\\pichgoal60 " + bmp + "}", u8"[5×3]"},
        {"{\\pict " + bmp + "}", u8"[5×4]"},
        // PNG and JPEG keep their own size whatever the size words say.
        {"{\\pict\\pngblip\\picwgoal2880\\pichgoal1440 " + png + "}", u8"[40×30]"},
        {"{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 0100" + png + "}}",
         "[40×30]"},
        {"{\\pict\\pngblip 89504e47deadbeef}after", "after"},
        {"{\\pict\\pngblip\\picw4\\pich4}after", "after"},
        {"{\\pict\\pngblip\\bin4 abcd}after", "after"},
        // Shape properties are not picture data.
        {"{\\pict{\\sp{\\sn wzName}{\\sv Picture 1}}\\pngblip " + png + "}", u8"[40×30]"},
        // A group that never closes decodes nothing.
        {"{\\pict\\pngblip " + png, ""},
    };
    // A failure message shows only the first 80 bytes of the case's RTF.
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf)->flat(), c.flat) << c.rtf.left(80).toStdString();
}

// In each case the width asked for is far larger than the height. The test expects the width held
// at 16384 and the height at 1.
TEST(RTFReaderPicture, TargetSizeIsCapped)
{
    // Without the cap these asked for pictures of 100000 pixels a side.
    const QByteArray png = hex(sample(4, 2), "png");
    struct Case {
        QByteArray sizes;
        int64_t width, height;
    };
    const Case cases[] = {
        {"\\picwgoal2000000\\pichgoal200", 16384, 1},
        {"\\picw100000\\pich8", 16384, 1},
        {"\\picw99999999999\\pich3", 16384, 1},
    };
    for (const Case& c : cases) {
        // The data is the PNG itself, behind \wmetafile. The expected sizes come from the size
        // words, not from the 4×2 image.
        const auto pictures = read("{\\pict\\wmetafile" + c.sizes + " " + png + "}")->pictures();
        // ASSERT ends the case before pictures[0] is read when nothing was decoded.
        ASSERT_EQ(pictures.size(), 1u) << c.sizes.toStdString();
        EXPECT_EQ(pictures[0]->width(), c.width) << c.sizes.toStdString();
        EXPECT_EQ(pictures[0]->height(), c.height) << c.sizes.toStdString();
    }
}

TEST(RTFReaderPicture, PictureIsRaisedWithTheFormattingInEffect)
{
    const QByteArray png = hex(sample(2, 2), "png");
    // The picture sits in a group nested inside the one where \b is set, so it inherits the bold.
    const auto r = read("{\\b x{\\pict\\pngblip " + png + "}}");
    ASSERT_EQ(r->pictures().size(), 1u);
    // Each picture event carries the style taken when it was recorded, so this checks the
    // formatting at the moment the picture was raised.
    for (const auto& e : r->events) {
        if (e.kind == "picture") {
            EXPECT_TRUE(e.style.bold);
        }
    }
}
