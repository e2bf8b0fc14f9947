// Tests of pictures in text: display sizing, measuring, pixel text, caches, painting, XML and resizing.

#include "FTPicture.h"

#include "FakeControl.h"
#include "Graphics.h"
#include "Picture.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pure primary colours, so a pixel check or a byte in the pixel text reads off as one known value.
const Color kRed = Color::fromRGB(0xFF0000);
const Color kGreen = Color::fromRGB(0x00FF00);
const Color kBlue = Color::fromRGB(0x0000FF);

// A control on a US Letter page with one-inch margins: 6.5 × 9 inches of usable area.
class PageControl : public FakeControl {
public:
    // With these margins the sizing rows below follow from 72 points to the inch: 6.5 in is 468
    // points of width and 9 in is 648 points of height.
    PageControl()
    {
        document.setPageWidth(8.5);
        document.setPageHeight(11);
        document.setLeftMargin(1);
        document.setRightMargin(1);
        document.setTopMargin(1);
        document.setBottomMargin(1);
    }
};

// Returns a shared pointer because the tests cast clone() results back with dynamic_pointer_cast;
// the fill colour lets a test tell the picture from a white canvas.
std::shared_ptr<FTPicture> pictureOf(FakeControl& control, int64_t w, int64_t h, Color fill = kRed)
{
    const Picture p(w, h, fill);
    return std::make_shared<FTPicture>(&control, &p, true, false);
}

// A picture that counts the focus calls resize mode makes.
class FocusCountingPicture : public FTPicture {
public:
    using FTPicture::FTPicture;
    // Counts only; the resize-mode test expects one call each for two true settings followed by a
    // false one.
    void callGotFocus() override { ++got; }
    void callLostFocus() override { ++lost; }
    int got = 0;
    int lost = 0;
};

// Keeps the pairs in the order given, and an empty list gives an element with no attributes at
// all, as the hostile-size rows need.
XmlAttributeList listOf(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    XmlAttributeList list;
    for (const auto& [key, text] : pairs)
        list.append(QString::fromLatin1(key), text);
    return list;
}

} // namespace

TEST(FTPicture, DisplayPictureSizing)
{
    // displayW and displayH are the pixels of the display picture; currentW and currentH are the
    // size in points, asked at scale 1.
    struct Row {
        const char* what;
        int64_t w, h;
        double scale;
        int64_t displayW, displayH, currentW, currentH;
    };
    // Traced: 1000 × 500 is limited to the 468-point width, so its height is 234 to keep 2:1, and
    // at display scale 2 the display picture is 936 × 468; 100 × 1000 is limited to 648 points of
    // height, giving 64.8 rounded to 65 wide; 2 × 1 ends at the 3 × 3 minimum both in pixels and
    // in points.
    const Row rows[] = {
        {"1 x 1 grows to the 3 x 3 minimum", 1, 1, 1, 3, 3, 3, 3},
        {"2 x 1 keeps proportions, then is made 3 x 3", 2, 1, 1, 3, 3, 3, 3},
        {"100 x 50 fits", 100, 50, 1, 100, 50, 100, 50},
        {"1000 x 500 at scale 2 fits the 6.5 in width", 1000, 500, 2, 936, 468, 468, 234},
        {"a tall picture fits the 9 in height", 100, 1000, 1, 65, 648, 65, 648},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh control per row, so one row's display scale cannot carry into the next.
        PageControl control;
        control.displayScale = row.scale;
        const auto p = pictureOf(control, row.w, row.h);
        EXPECT_EQ(p->getPicture()->width(), row.displayW);
        EXPECT_EQ(p->getPicture()->height(), row.displayH);
        EXPECT_EQ(p->getWidth(1, 0), double(row.currentW));
        EXPECT_EQ(p->getHeight(1), double(row.currentH));
        // The original keeps its source width however the display picture was limited.
        EXPECT_EQ(p->getOriginalPicture()->width(), row.w);
        // Each picture, whatever its size, counts as one character of text.
        EXPECT_EQ(p->getLength(), 1);
    }
}

TEST(FTPicture, WithoutPictureIsEmptyAndNilIsRefused)
{
    PageControl control;
    // Default construction holds no picture and so is zero characters long.
    FTPicture empty;
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_THROW(FTPicture(&control, nullptr, true, false), NilObjectException);
    const Picture none;
    // A Picture built with no size is refused just as a null pointer is.
    EXPECT_THROW(FTPicture(&control, &none, true, false), NilObjectException);
    const auto p = pictureOf(control, 10, 10);
    EXPECT_THROW(p->setPicture(nullptr), NilObjectException);
    EXPECT_EQ(p->getOriginalPicture()->width(), 10); // unchanged
}

TEST(FTPicture, MeasuringWithDescentAndScale)
{
    PageControl control;
    const auto p = pictureOf(control, 100, 50);
    // Descent is added twice: the ascent is 50 + 4 = 54 and the height is that ascent plus 4 more,
    // 58.
    p->setDescent(4);
    EXPECT_EQ(p->getHeight(1), 58);
    EXPECT_EQ(p->getAscent(1), 54);
    // The first argument multiplies the size: 100 points at 2 is 200.
    EXPECT_EQ(p->getWidth(2, 0), 200);
    EXPECT_EQ(p->getWidth(1, 1, 3, 0), 300); // a part is the whole
    int64_t w = 0, h = 0;
    // The current size includes the descent, so its height matches getHeight rather than the
    // picture's 50.
    p->getCurrentSize(w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 58);

    // A new display scale rebuilds the display picture, not the size in points.
    control.displayScale = 2;
    // At display scale 2 the display picture doubles to 200 × 100 pixels, which getPictureHeight
    // reports, while getWidth stays at 100 points.
    p->callScaleChanged();
    EXPECT_EQ(p->getPicture()->width(), 200);
    EXPECT_EQ(p->getWidth(1, 0), 100);
    EXPECT_EQ(p->getPictureHeight(), 100);
}

TEST(FTPicture, PixelTextIsColumnOrderRgb)
{
    PageControl control;
    Picture source(2, 2);
    source.setPixel(0, 0, kRed);
    source.setPixel(1, 0, kGreen);
    source.setPixel(0, 1, kBlue);
    source.setPixel(1, 1, Color::white());
    FTPicture p(&control, &source, true, false);
    // The text is Base64 despite the getter's name; decoded, it runs column by column, x outer and
    // y inner, three bytes per pixel: red (0,0), blue (0,1), green (1,0), white (1,1).
    const QByteArray bytes = Text::fromBase64(p.getPictureHexData().toLatin1());
    EXPECT_EQ(bytes.toHex(' ').toUpper(), QByteArray("FF 00 00 00 00 FF 00 FF 00 FF FF FF"));
}

TEST(FTPicture, PixelTextRebuildsTheSamePicture)
{
    PageControl control;
    Picture source(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            source.setPixel(x, y, Color::fromComponents(40 * x, 100 * y, 7, x == 2 ? 90 : 0));
    FTPicture p(&control, &source, true, false);
    const QString text = p.getPictureHexData();
    // Six pixels of three bytes each make 18 bytes, with no alpha byte.
    EXPECT_EQ(Text::fromBase64(text.toLatin1()).size(), 18);

    // Built from the same source and then overwritten, so only setPictureHexData can account for
    // what reads back.
    FTPicture back(&control, &source, true, false);
    back.setPictureHexData(3, 2, text);
    const auto& rebuilt = *back.getOriginalPicture();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            const Color c = rebuilt.pixel(x, y);
            EXPECT_EQ(c.alpha(), 0); // transparency is not kept
            // Column 2 had a nonzero alpha in the source; for it only the alpha is checked, as 0.
            if (x < 2) {
                EXPECT_EQ(c, Color::fromComponents(40 * x, 100 * y, 7));
            }
        }
}

TEST(FTPicture, PixelTextLayoutsAndHostileInput)
{
    // Twelve bytes for a 1 x 1 picture: the padded layout of 2 x 2 pixels, only the first pixel used.
    const QString padded = QString::fromLatin1(QByteArray::fromHex("0A0B0C 111111 222222 333333").toBase64());
    // The exact layout is three bytes for one pixel; the short text gives four bytes where a 2 × 2
    // picture needs twelve.
    const QString exact = QString::fromLatin1(QByteArray::fromHex("0A0B0C").toBase64());
    const QString shortText = QString::fromLatin1(QByteArray::fromHex("0A0B0C0D").toBase64());
    struct Row {
        const char* what;
        int64_t w, h;
        QString data;
        int64_t expectW, expectH;
        Color firstPixel;
    };
    // Each bad input leaves a white picture of the size asked rather than keeping the old one; a
    // size of 0 or below becomes 1 × 1 before the data is read; a width of 100000 is held to
    // Picture::kMaxSide, and the row expects the height of 2 to end as 1.
    const Row rows[] = {
        {"exact layout", 1, 1, exact, 1, 1, Color::fromRGB(0x0A0B0C)},
        {"padded layout", 1, 1, padded, 1, 1, Color::fromRGB(0x0A0B0C)},
        {"no data is blank", 5, 4, QString(), 5, 4, Color::white()},
        {"bad Base64 is blank", 2, 2, QStringLiteral("@@not base64@@"), 2, 2, Color::white()},
        {"short text is blank", 2, 2, shortText, 2, 2, Color::white()},
        {"zero size becomes 1 x 1", 0, 0, exact, 1, 1, Color::fromRGB(0x0A0B0C)},
        {"negative size becomes 1 x 1", -5, -7, QString(), 1, 1, Color::white()},
        {"a huge side is capped", 100000, 2, QString(), Picture::kMaxSide, 1, Color::white()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PageControl control;
        // Each row starts from a 1 × 1 blue picture, so a white or 0A0B0C first pixel shows that
        // setPictureHexData replaced it.
        const auto p = pictureOf(control, 1, 1, kBlue);
        p->setPictureHexData(row.w, row.h, row.data);
        const auto& original = *p->getOriginalPicture();
        EXPECT_EQ(original.width(), row.expectW);
        EXPECT_EQ(original.height(), row.expectH);
        EXPECT_EQ(original.pixel(0, 0), row.firstPixel);
    }
}

TEST(FTPicture, CachesEmptyOnChangeAndFillOnUpdate)
{
    PageControl control;
    const auto p = pictureOf(control, 3, 3);
    // A new picture starts with its caches marked stale; updateData(false) fills them.
    EXPECT_TRUE(p->getNeedsUpdate());
    p->updateData(false);
    EXPECT_FALSE(p->getNeedsUpdate());
    const QByteArray rtf = p->getPictureRTFData();
    // The RTF header carries the pixel size, here 3 × 3, followed by the picture bytes as
    // lower-case hex digits.
    EXPECT_TRUE(rtf.startsWith("\\pict \\pngblip \\picw3 \\pich3 89504e47")) << rtf.left(40).constData();

    // A resized picture writes its scaled picture.
    p->setPictureSize(6, 6);
    // callResized marks the caches stale again, and the next RTF reports the 6 × 6 scaled picture,
    // not the 3 × 3 original.
    p->callResized();
    EXPECT_TRUE(p->getNeedsUpdate());
    EXPECT_TRUE(p->getPictureRTFData().startsWith("\\pict \\pngblip \\picw6 \\pich6 "));

    // A clone made while updates are inhibited keeps the caches it was given.
    const auto c = std::dynamic_pointer_cast<FTPicture>(p->clone());
    EXPECT_FALSE(c->getNeedsUpdate());
}

TEST(FTPicture, RtfGroupHoldsThePicture)
{
    PageControl control;
    const auto p = pictureOf(control, 3, 3);
    // Underline is set to show that a text style on the item does not keep the picture header out
    // of the writer's output.
    p->setUnderline(true);
    RTFWriter writer;
    writer.newParagraph();
    // newParagraph is called first, so the item is written into an open paragraph.
    p->getRTF(&writer);
    const QString rtf = writer.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\pict \\pngblip \\picw3 \\pich3 "))) << rtf.toStdString();
}

TEST(FTPicture, StyleCodesDumpAndClone)
{
    PageControl control;
    const auto p = pictureOf(control, 100, 50);
    p->changeStyle(3);
    // Style code 3 given twice leaves underline off, as a toggle would.
    p->changeStyle(3);
    EXPECT_FALSE(p->underline());
    p->changeStyle(4);
    p->setTextColor(kRed);
    // Code 0, after code 4 and a red text colour, leaves strike-through off and the text colour
    // black.
    p->changeStyle(0);
    EXPECT_FALSE(p->strikeThrough());
    EXPECT_EQ(p->textColor(), Color::black());

    std::vector<QString> lines;
    p->dump(lines);
    // The dump is five entries: "Picture" first, with entries 1 and 4 empty.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], QStringLiteral("Picture"));
    EXPECT_TRUE(lines[1].isEmpty() && lines[4].isEmpty());

    p->setPictureSize(50, 25);
    p->setNudge(3);
    // The clone keeps the id and the 50 × 25 point size but has no scaled picture and a nudge of
    // 0, so its width comes from the copied factors alone.
    const auto c = std::dynamic_pointer_cast<FTPicture>(p->clone());
    EXPECT_EQ(c->getId(), p->getId());
    EXPECT_EQ(c->getWidth(1, 0), 50); // the factors are copied
    EXPECT_EQ(c->getScaledPicture(), nullptr);
    EXPECT_EQ(c->getNudge(), 0);
}

TEST(FTPicture, PaintingOnScreenAndInPrint)
{
    PageControl control;
    const auto p = pictureOf(control, 10, 10);
    FakeParagraph paragraph;
    p->setParagraph(&paragraph);
    p->setPosition(1);
    p->setNudge(5);
    Picture canvas(60, 60);
    // The drawn results put the left edge at x 20 and the baseline at y 30, so an unnudged 10 × 10
    // picture covers x 20..29 and y 20..29.
    p->drawForeground(&canvas.graphics(), 0, 20, 30, 0, 60, 0, 0, false, 1);
    // The nudge moves the picture down on screen: it covers y 25..34 instead of 20..29.
    EXPECT_EQ(canvas.pixel(25, 22), Color::white());
    EXPECT_EQ(canvas.pixel(25, 30), kRed);

    Picture page(60, 60);
    // At scale 2 the picture is 20 × 20 and stands on the baseline, covering x 20..39 and y
    // 10..29, so (25, 32) below it stays white.
    p->drawForeground(&page.graphics(), 0, 20, 30, 0, 60, 0, 0, true, 2);
    // Printed at scale 2 and standing on the baseline whatever the nudge.
    EXPECT_EQ(page.pixel(21, 11), kRed);
    EXPECT_EQ(page.pixel(39, 29), kRed);
    EXPECT_EQ(page.pixel(25, 32), Color::white());

    // Selected: tinted on screen, not in resize mode and never in print.
    control.document.select(0, 0, 0, 1);
    Picture tinted(60, 60);
    p->drawForeground(&tinted.graphics(), 0, 20, 30, 0, 60, 0, 0, false, 1);
    EXPECT_NE(tinted.pixel(25, 30), kRed);
    EXPECT_EQ(p->getPicture()->pixel(5, 5), kRed); // the item's own picture is untouched
    Picture printed(60, 60);
    p->drawForeground(&printed.graphics(), 0, 20, 30, 0, 60, 0, 0, true, 1);
    EXPECT_EQ(printed.pixel(25, 25), kRed);
    p->setResizeMode(true);
    // In resize mode, with handles off so that none cover the sample point, no tint is drawn.
    p->setDrawHandles(false);
    Picture resizing(60, 60);
    p->drawForeground(&resizing.graphics(), 0, 20, 30, 0, 60, 0, 0, false, 1);
    EXPECT_EQ(resizing.pixel(25, 30), kRed);
}

TEST(FTPicture, ResizeModeDrawsHandlesAndBorder)
{
    PageControl control;
    // A white picture, so any grey or black comes from the handles or the border.
    const auto p = pictureOf(control, 100, 50, Color::white());
    p->setResizeMode(true);
    Picture canvas(120, 120);
    // Drawn at x 0 with the baseline at 50, so the picture fills x 0..99 and y 0..49 and the
    // corner handle sits near (95, 45).
    p->drawForeground(&canvas.graphics(), 0, 0, 50, 0, 120, 0, 0, false, 1);
    EXPECT_EQ(canvas.pixel(95, 45), Color::fromRGB(0xCACACA)); // inside the corner handle
    EXPECT_EQ(canvas.pixel(50, 45), Color::fromRGB(0xCACACA)); // bottom edge
    EXPECT_EQ(canvas.pixel(95, 25), Color::fromRGB(0xCACACA)); // right edge
    EXPECT_EQ(canvas.pixel(0, 25), Color::black());            // the border
    EXPECT_EQ(canvas.pixel(50, 25), Color::white());
}

TEST(FTPicture, ResizeModeCallsFocusOncePerChange)
{
    PageControl control;
    const Picture pixels(10, 10);
    FocusCountingPicture p(&control, &pixels, true, false);
    p.setResizeMode(true);
    // The second true is no change and makes no focus call.
    p.setResizeMode(true);
    p.setResizeMode(false);
    EXPECT_EQ(p.got, 1);
    EXPECT_EQ(p.lost, 1);
}

TEST(FTPicture, HandleHitTest)
{
    struct Row {
        int64_t x, y, handle;
    };
    // Handle 8 is the corner, 5 the right edge and 7 the bottom edge, with 0 for none; the corner
    // point (100, 50) still counts, (95, 35) falls between the right-edge handle and the corner,
    // and (101, 45) is outside.
    const Row rows[] = {{95, 45, 8}, {100, 50, 8}, {95, 25, 5}, {50, 45, 7},
                        {50, 25, 0}, {95, 35, 0},  {101, 45, 0}};
    PageControl control;
    const auto p = pictureOf(control, 100, 50);
    for (const Row& row : rows)
        EXPECT_EQ(p->isPointInHandle(row.x, row.y), row.handle) << row.x << "," << row.y;

    // The handles are twice as large on a double-density screen, whatever the zoom.
    control.contextScale = 2;
    EXPECT_EQ(p->isPointInHandle(81, 31), 8);
    EXPECT_EQ(p->isPointInHandle(79, 31), 0);

    // Both ends are inclusive: (0, 0) and (100, 50) are within, while one point past either side
    // is not.
    EXPECT_TRUE(p->isPointWithin(0, 0));
    EXPECT_TRUE(p->isPointWithin(100, 50));
    EXPECT_FALSE(p->isPointWithin(101, 10));
    EXPECT_FALSE(p->isPointWithin(-1, 10));
}

TEST(FTPicture, DragSteps)
{
    struct Row {
        const char* what;
        // handle is a number as isPointInHandle returns it, mx and my the mouse position, keep
        // whether proportions hold, and slope the height-to-width ratio the drag leaves.
        int64_t handle, mx, my;
        bool keep;
        int64_t w, h;
        double slope;
    };
    const Row rows[] = {
        {"proportional corner", 8, 200, 50, true, 150, 75, 0.5},
        {"proportional right edge", 5, 160, 0, true, 130, 65, 0.5},
        {"free right edge", 5, 160, 0, false, 160, 50, 0.3125},
        {"free drag of no handle changes nothing", 0, 160, 90, false, 100, 50, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PageControl control;
        const auto p = pictureOf(control, 100, 50);
        p->resizePictureMouseDrag(row.handle, 0, 0, row.mx, row.my, row.keep);
        // callResize applies the drag, so the display picture and the point size are read after
        // it.
        p->callResize();
        EXPECT_EQ(p->getPicture()->width(), row.w);
        EXPECT_EQ(p->getPicture()->height(), row.h);
        EXPECT_EQ(p->getWidth(1, 0), double(row.w));
        // The slope shows in a proportional limit: the height follows the largest width.
        int64_t w = 1000, h = 10;
        // With w limited to 468, a proportional check sets h to 468 × slope: 234 at 0.5, and
        // 146.25 rounded to 146 at 0.3125.
        p->checkDimensions(w, h, 468, 600, true);
        EXPECT_EQ(h, int64_t(std::round(468 * row.slope)));
    }
}

TEST(FTPicture, DragBackToTheDisplaySizeDropsTheScaledPicture)
{
    PageControl control;
    const auto p = pictureOf(control, 100, 50);
    p->resizePictureMouseDrag(8, 0, 0, 150, 75, true);
    ASSERT_NE(p->getScaledPicture(), nullptr);
    // Landing on the 100 × 50 display size clears the scaled picture and restores the unscaled
    // width.
    p->resizePictureMouseDrag(8, 0, 0, 100, 50, true);
    EXPECT_EQ(p->getScaledPicture(), nullptr);
    EXPECT_EQ(p->getWidth(1, 0), 100);
    // Without proportions too; the step must not fail for want of a scaled picture.
    p->resizePictureMouseDrag(5, 0, 0, 100, 0, false);
    EXPECT_EQ(p->getScaledPicture(), nullptr);
}

TEST(FTPicture, CheckDimensionsLimits)
{
    struct Row {
        const char* what;
        int64_t pictureW, pictureH;
        bool keep;
        int64_t largestW, largestH, w, h, expectW, expectH;
    };
    const Row rows[] = {
        {"too wide, proportional", 100, 50, true, 468, 600, 600, 300, 468, 234},
        {"too tall, proportional", 50, 100, true, 468, 300, 140, 320, 150, 300},
        {"too small, proportional", 200, 100, true, 468, 600, 2, 1, 3, 1},
        {"too small, free", 100, 50, false, 468, 600, 1, 500, 3, 500},
        {"no usable page leaves the size", 100, 50, true, 0, 600, 9000, 1, 9000, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PageControl control;
        const auto p = pictureOf(control, row.pictureW, row.pictureH);
        int64_t w = row.w, h = row.h;
        p->checkDimensions(w, h, row.largestW, row.largestH, row.keep);
        EXPECT_EQ(w, row.expectW);
        EXPECT_EQ(h, row.expectH);
    }
}

TEST(FTPicture, SetPictureSizeAndReset)
{
    PageControl control;
    const auto p = pictureOf(control, 100, 50);
    // A size that breaks the picture's 2:1 is kept as asked, 40 × 40 points, with a scaled picture
    // made for it.
    p->setPictureSize(40, 40);
    ASSERT_NE(p->getScaledPicture(), nullptr);
    EXPECT_EQ(p->getWidth(1, 0), 40);
    EXPECT_EQ(p->getHeight(1), 40);
    p->setPictureSize(100, 50); // the display size drops the scaled picture
    EXPECT_EQ(p->getScaledPicture(), nullptr);
    EXPECT_EQ(p->getWidth(1, 0), 100);

    // A drag that lands on the display size resets; a page-limited picture then shows at its full size.
    const auto wide = pictureOf(control, 1000, 100);
    // 1000 points wide is cut to the 468-point page width; resetSize shows it at its full 1000
    // again.
    EXPECT_EQ(wide->getPicture()->width(), 468);
    wide->resetSize();
    EXPECT_EQ(wide->getPicture()->width(), 1000);
    // Sides of 0 neither divide by zero nor make an empty picture.
    wide->setPictureSize(0, 0);
    // A 0 × 0 request ends at the 3-point minimum with a finite width.
    EXPECT_EQ(wide->getPicture()->width(), 3);
    EXPECT_TRUE(std::isfinite(wide->getWidth(1, 0)));
}

TEST(FTPicture, XmlKeysAndReading)
{
    PageControl control;
    Picture source(2, 2);
    source.setPixel(0, 0, kRed);
    source.setPixel(1, 0, kGreen);
    source.setPixel(0, 1, kBlue);
    source.setPixel(1, 1, Color::white());
    FTPicture p(&control, &source, true, false);
    p.setNudge(2);
    XmlDocument doc;
    XmlElement paragraph = doc.setRoot(QStringLiteral("FTParagraph"));
    p.getXML(&doc, &paragraph);
    const XmlElement e = paragraph.child(0);
    EXPECT_EQ(e.name(), QStringLiteral("FTPicture"));
    EXPECT_EQ(e.attributeCount(), 7); // d, w, h, sw, sh, nu, cuto
    std::vector<QString> keys;
    for (const auto& [key, text] : p.xmlPictureAttributes())
        keys.push_back(key);
    // xmlPictureAttributes gives five keys in this order; "d" and "cuto" are the other two
    // attributes getXML writes.
    EXPECT_EQ(keys, (std::vector<QString>{"w", "h", "sw", "sh", "nu"}));
    // The shown width is 3, not 2, because the 2 × 2 picture is raised to the 3 × 3 minimum.
    EXPECT_EQ(e.getAttribute(QStringLiteral("sw")), QStringLiteral("3"));
    EXPECT_EQ(e.getAttribute(QStringLiteral("nu")), QStringLiteral("2"));

    // Reading back restores pixels, nudge and shown width from the element alone.
    FTPicture back(&control, e, true);
    EXPECT_EQ(back.getOriginalPicture()->pixel(1, 0), kGreen);
    EXPECT_EQ(back.getNudge(), 2);
    EXPECT_EQ(back.getWidth(1, 0), 3);

    // No "d": a blank picture of "w" × "h"; "sw" 50 of "w" 100 shows 50 points wide.
    FTPicture blank(&control, listOf({{"w", "100"}, {"h", "40"}, {"sw", "50"}}), true);
    EXPECT_EQ(blank.getOriginalPicture()->width(), 100);
    EXPECT_EQ(blank.getOriginalPicture()->pixel(50, 20), Color::white());
    EXPECT_EQ(blank.getWidth(1, 0), 50);
    // With no "sh" the height stays at the 40 of "h", while the width follows "sw".
    EXPECT_EQ(blank.getHeight(1), 40);
    // An "sw" of 0 is taken as no scaling, so the width is the 100 of "w".
    FTPicture unscaled(&control, listOf({{"w", "100"}, {"h", "40"}, {"sw", "0"}}), true);
    EXPECT_EQ(unscaled.getWidth(1, 0), 100);
}

TEST(FTPicture, XmlHostileSizes)
{
    struct Row {
        const char* what;
        XmlAttributeList attributes;
    };
    const Row rows[] = {
        {"no size at all", listOf({})},
        {"negative size", listOf({{"w", "-4"}, {"h", "-9"}})},
        {"huge shown size", listOf({{"w", "10"}, {"h", "10"}, {"sw", "1e300"}, {"sh", "1e308"}})},
        {"not a number", listOf({{"w", "ten"}, {"h", "5"}, {"sw", "nan"}, {"sh", "inf"}, {"nu", "-inf"}})},
        {"a huge side with data", listOf({{"w", "900000000"}, {"h", "1"}, {"d", "AAAA"}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PageControl control;
        // Whatever the attributes, construction does not throw, the display picture exists with a
        // valid size, both sizes are finite and the item is one character long.
        FTPicture p(&control, row.attributes, true);
        const auto shown = p.getPicture();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(Picture::isValidSize(shown->width(), shown->height()));
        EXPECT_TRUE(std::isfinite(p.getWidth(1, 0)));
        EXPECT_TRUE(std::isfinite(p.getHeight(1)));
        EXPECT_EQ(p.getLength(), 1);
    }
}
