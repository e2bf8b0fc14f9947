// Drawing a logo into its canvas: unscaled at its own size, stretched otherwise, nothing for no picture.
#include "Picture.h"
#include "modGlobals.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QRect drawnRect(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

QImage draw(const QSize& canvas, const Picture* p)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    modGlobals::DrawGraphicsScaled(g, canvas, p);
    return image;
}

} // namespace

TEST(modGlobals, DrawGraphicsScaledFillsTheCanvas)
{
    Picture logo(92, 64, Color(10, 120, 100));
    // A half-coloured picture shows whether it was scaled: its right half is clear.
    Picture big(184, 128, Color(10, 120, 100));
    for (int y = 0; y < 128; ++y)
        for (int x = 92; x < 184; ++x)
            big.setPixel(x, y, Color(0, 0, 0, 255));

    EXPECT_EQ(drawnRect(draw(QSize(92, 64), &logo)), QRect(0, 0, 92, 64));
    EXPECT_EQ(drawnRect(draw(QSize(92, 64), &big)), QRect(0, 0, 46, 64)) << "drawn at half size";
    EXPECT_EQ(drawnRect(draw(QSize(120, 30), &logo)), QRect(0, 0, 120, 30)) << "proportions not kept";
    EXPECT_TRUE(drawnRect(draw(QSize(92, 64), nullptr)).isEmpty());
}
