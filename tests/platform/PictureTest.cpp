// Tests of pictures: sizes, pixels, mask and transparency, PNG form and copies.
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"

#include <QBuffer>
#include <QtEndian>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {
// CRC-32 as PNG chunks carry it, so that a test can forge a well-formed header.
uint32_t crc32(const QByteArray& bytes)
{
    // Bitwise CRC-32 as PNG chunks use it: start from all ones, fold in each byte least
    // significant bit first, and invert the result at the end.
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) {
        c ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// A PNG whose header claims width × height, followed by a tiny image-data chunk and the end.
QByteArray forgedPng(uint32_t width, uint32_t height)
{
    // Each chunk is its data length as a big-endian 32-bit number, then its type and data, then
    // the CRC of the type and data only; the length is not covered by the CRC.
    auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray body = QByteArray(type) + data;
        QByteArray out(4, '\0');
        qToBigEndian<uint32_t>(uint32_t(data.size()), out.data());
        out += body;
        QByteArray crc(4, '\0');
        qToBigEndian<uint32_t>(crc32(body), crc.data());
        return out + crc;
    };
    // The 13-byte header holds width and height big-endian, then bit depth and colour type; the
    // last three bytes (compression, filter, interlace) stay zero.
    QByteArray ihdr(13, '\0');
    qToBigEndian<uint32_t>(width, ihdr.data());
    qToBigEndian<uint32_t>(height, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 6; // RGBA
    // The signature and chunks are well formed and their checksums are right, so a decoder can
    // refuse these bytes only for the size the header claims.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))
           + chunk("IEND", QByteArray());
}
} // namespace

// The cases mark the limits: a side of 16384 passes and 16385 fails, zero or negative sides fail,
// and 8192 × 8193 fails although each side is in range, so the area is limited too.
TEST(Picture, SizesOutsideTheLimitsMakeANullPicture)
{
    struct Case {
        int64_t w, h;
        bool valid;
    };
    const Case cases[] = {{3, 2, true},        {1, 1, true},     {0, 5, false},     {5, 0, false},
                          {-1, 3, false},      {16385, 1, false}, {16384, 2, true},  {100000, 100000, false},
                          {INT64_MAX, 2, false}, {8192, 8193, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Picture::isValidSize(c.w, c.h), c.valid) << c.w << " x " << c.h;
        // The product is taken in double so that INT64_MAX × 2 cannot overflow; invalid sizes are
        // still constructed, to check that they give a null picture of 0 × 0.
        if (c.w * 1.0 * c.h > 1e6 && c.valid)
            continue; // allocating the largest valid pictures proves nothing more
        Picture p(c.w, c.h);
        EXPECT_EQ(p.isNull(), !c.valid) << c.w << " x " << c.h;
        EXPECT_EQ(p.width(), c.valid ? c.w : 0);
        EXPECT_EQ(p.height(), c.valid ? c.h : 0);
    }
    // A null picture made from an empty image gives an empty mask and empty PNG bytes rather than
    // throwing.
    EXPECT_TRUE(Picture(QImage()).isNull());
    EXPECT_TRUE(Picture().mask()->isNull());
    EXPECT_TRUE(Picture().toPNG().isEmpty());
}

TEST(Picture, ClampedSizeFitsTheLimitsAndKeepsProportions)
{
    struct Case {
        int64_t w, h;
        QSize expected;
    };
    // Overlong sides shrink in proportion and the fraction is dropped: 20000 × 100 scales by
    // 16384/20000 to 16384 × 81.92, which becomes 81; sides below one become one.
    const Case cases[] = {{100, 200, {100, 200}},     {0, 0, {1, 1}},          {-5, 10, {1, 10}},
                          {20000, 100, {16384, 81}},  {100000, 100000, {8192, 8192}},
                          {16384, 16384, {8192, 8192}}, {INT64_MAX, 1, {16384, 1}}};
    for (const Case& c : cases) {
        const QSize s = Picture::clampedSize(c.w, c.h);
        EXPECT_EQ(s, c.expected) << c.w << " x " << c.h;
        // Every clamped size must itself pass the validity check, so a clamped size can go
        // straight into a constructor.
        EXPECT_TRUE(Picture::isValidSize(s.width(), s.height()));
    }
}

TEST(Picture, PixelsCarryTheirTransparency)
{
    Picture p(4, 3);
    EXPECT_EQ(p.pixel(3, 2), Color::white()) << "a new picture is opaque white";
    // In this Color the fourth value is transparency, 0 opaque and 255 clear, so the last two are
    // fully clear black and a fully opaque colour; both must read back exactly.
    const Color colours[] = {Color(255, 0, 0), Color(1, 2, 3), Color(0, 0, 0, 255), Color(200, 100, 50, 0)};
    for (const Color c : colours) {
        p.setPixel(1, 1, c);
        EXPECT_EQ(p.pixel(1, 1), c);
    }
    p.setPixel(2, 1, Color(200, 100, 50, 100)); // partly clear: colour within premultiplied rounding
    const Color read = p.pixel(2, 1);
    EXPECT_EQ(read.alpha(), 100);
    EXPECT_NEAR(read.red(), 200, 2);
    EXPECT_NEAR(read.green(), 100, 2);

    // One step past each edge, on either axis, must throw for both reading and writing.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}}) {
        EXPECT_THROW(p.pixel(x, y), OutOfBoundsException) << x << "," << y;
        EXPECT_THROW(p.setPixel(x, y, Color()), OutOfBoundsException) << x << "," << y;
    }
    EXPECT_THROW(Picture().pixel(0, 0), OutOfBoundsException);

    // A fill colour given at construction carries its transparency too.
    Picture clear(2, 2, Color(0, 0, 0, 255));
    EXPECT_EQ(clear.pixel(0, 0).alpha(), 255);
}

// Whatever first reaches a new picture's pixels (a read, one pixel set, drawing, a copy, the mask, the PNG
// form, a mask applied), every pixel it did not change carries the fill, at a frame's size too.
TEST(Picture, FirstAccessOfAnyKindFindsTheFill)
{
    const Color fill(10, 120, 230);
    using Route = std::function<QImage(Picture&)>;
    // The routes that paint the top left pixel red come first; that pixel must stay red.
    const std::vector<std::pair<const char*, Route>> routes = {
        {"set pixel",
         [](Picture& p) {
             p.setPixel(0, 0, Color(255, 0, 0));
             return p.image();
         }},
        {"drawing",
         [](Picture& p) {
             Graphics& g = p.graphics();
             g.setForeColor(Color(255, 0, 0));
             g.fillRect(0, 0, 1, 1);
             return p.image();
         }},
        {"image", [](Picture& p) { return p.image(); }},
        {"copy", [](Picture& p) { return p.copy()->image(); }},
        {"png", [](Picture& p) { return Picture::fromPNG(p.toPNG())->image(); }},
        {"mask applied",
         [](Picture& p) {
             p.applyMask(Picture(p.width(), p.height(), Color::black()));
             return p.image();
         }},
    };
    // Each route runs on a small picture and on one of frame size, and each picture is new, so the
    // route is the first thing to touch its pixels.
    for (size_t i = 0; i < routes.size(); ++i) {
        const auto& [name, route] = routes[i];
        for (const QSize size : {QSize(3, 2), QSize(1920, 1080)}) {
            Picture p(size.width(), size.height(), fill);
            const QImage image = route(p);
            ASSERT_EQ(image.size(), size) << name;
            // Only the first two routes paint, and for them the red pixel shows that the fill was
            // laid down before the change and not over it.
            if (i < 2) {
                EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0)) << name << ": the change survives the fill";
            }
            // The bottom right pixel lies away from the red one, and it is compared on colour
            // alone, with alpha dropped.
            const Color last(uint8_t(qRed(image.pixel(size.width() - 1, size.height() - 1))),
                             uint8_t(qGreen(image.pixel(size.width() - 1, size.height() - 1))),
                             uint8_t(qBlue(image.pixel(size.width() - 1, size.height() - 1))));
            EXPECT_EQ(last, fill) << name << " " << size.width();
            // A second probe, in the middle of the bottom row, catches a fill that covered only
            // part of the picture.
            const QRgb middle = image.pixel(size.width() / 2, size.height() - 1);
            EXPECT_EQ(qRgb(qRed(middle), qGreen(middle), qBlue(middle)), qRgb(10, 120, 230)) << name;
        }
    }
    Picture p(4, 4, fill);
    EXPECT_EQ(p.pixel(3, 3), fill) << "read pixel by pixel";
    // Taking the mask of a fresh picture is also a first access; an opaque fill gives grey 0.
    const std::shared_ptr<Picture> mask = Picture(4, 4, fill).mask();
    EXPECT_EQ(qGray(mask->image().pixel(3, 3)), 0) << "an opaque fill masks as black";
}

TEST(Picture, MaskIsTheTransparencyAsGreyLevels)
{
    Picture p(3, 1, Color(10, 20, 30));
    p.setPixel(1, 0, Color(10, 20, 30, 100));
    p.setPixel(2, 0, Color(10, 20, 30, 255));
    auto m = p.mask();
    ASSERT_EQ(m->width(), 3);
    EXPECT_EQ(m->pixel(0, 0), Color(0, 0, 0)) << "opaque is black";
    // Transparency 100 becomes grey 100 directly, so the mask shows each pixel's transparency
    // value unchanged.
    EXPECT_EQ(m->pixel(1, 0), Color(100, 100, 100));
    EXPECT_EQ(m->pixel(2, 0), Color(255, 255, 255)) << "clear is white";

    // Applying a mask sets each pixel's transparency to the mask's grey and keeps the colours.
    Picture q(3, 1, Color(200, 100, 50));
    // Applying the mask to another picture copies its greys into transparency; the opaque pixel
    // keeps its exact colour and the partly clear one keeps its colour within rounding.
    q.applyMask(*m);
    EXPECT_EQ(q.pixel(0, 0), Color(200, 100, 50));
    EXPECT_EQ(q.pixel(1, 0).alpha(), 100);
    EXPECT_NEAR(q.pixel(1, 0).red(), 200, 2);
    EXPECT_EQ(q.pixel(2, 0).alpha(), 255);

    // A mask of another size is stretched over the picture; a clear mask pixel counts as white.
    Picture big(4, 4, Color(1, 2, 3));
    // A one-pixel mask stretched to 4 × 4 gives every pixel transparency 100.
    big.applyMask(Picture(1, 1, Color(100, 100, 100)));
    EXPECT_EQ(big.pixel(3, 3).alpha(), 100);
    Picture c(2, 2, Color(5, 5, 5));
    // The mask's pixels are fully clear black, yet they count as white, so the picture becomes
    // fully clear.
    c.applyMask(Picture(2, 2, Color(0, 0, 0, 255)));
    EXPECT_EQ(c.pixel(1, 1).alpha(), 255);

    // Drawing a masked picture blends it: grey 100 lets 100/255 of the destination through.
    Picture dst(2, 2, Color(255, 255, 255));
    Picture red(2, 2, Color(255, 0, 0));
    red.applyMask(Picture(2, 2, Color(100, 100, 100)));
    // Red over white at transparency 100: green comes out at about 100/255 of the white's 255, red
    // stays 255 since both layers carry it, and the result is opaque because the destination was.
    dst.graphics().drawPicture(red, 0, 0);
    EXPECT_EQ(dst.pixel(0, 0).red(), 255);
    EXPECT_NEAR(dst.pixel(0, 0).green(), 100, 2);
    EXPECT_EQ(dst.pixel(0, 0).alpha(), 0);
}

TEST(Picture, PngRoundTripKeepsPixelsAndTransparency)
{
    Picture p(5, 3);
    p.setPixel(0, 0, Color(255, 0, 0));
    p.setPixel(4, 2, Color(0, 0, 0, 255));
    p.setPixel(2, 1, Color(12, 34, 56, 0));
    const QByteArray png = p.toPNG();
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    auto back = Picture::fromPNG(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    // Every pixel, the untouched white ones included, must read back equal, which covers both ends
    // of transparency and the far corner.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back->pixel(x, y), p.pixel(x, y)) << x << "," << y;
}

TEST(Picture, BadPngBytesGiveNoPicture)
{
    const QByteArray good = Picture(4, 4).toPNG();
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a picture"),
        good.left(good.size() / 2),       // truncated
        good.left(8),                     // the signature alone
        forgedPng(100000, 100000),        // a header claiming 10 gigapixels
        forgedPng(16385, 1),              // a side over the limit
        forgedPng(0, 0),
    };
    for (const QByteArray& bytes : cases) {
        // Both the PNG-only decoder and the general one must refuse every case.
        EXPECT_EQ(Picture::fromPNG(bytes), nullptr) << bytes.size() << " bytes";
        EXPECT_EQ(Picture::fromData(bytes), nullptr) << bytes.size() << " bytes";
    }
}

TEST(Picture, DecodesOtherFormatsOnlyWhenAllowed)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "BMP"));

    // The BMP is built in memory; the general decoder accepts it and the PNG decoder refuses it,
    // while the general one still accepts PNG bytes.
    auto p = Picture::fromData(bmp);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width(), 3);
    EXPECT_EQ(p->pixel(2, 1), Color(0, 0, 255));
    EXPECT_EQ(Picture::fromPNG(bmp), nullptr) << "a BMP is no PNG";
    EXPECT_NE(Picture::fromData(Picture(2, 2).toPNG()), nullptr);
}

TEST(Picture, CopiesAreIndependentAndSeeEarlierDrawing)
{
    Picture p(4, 4);
    p.graphics().setForeColor(Color(0, 0, 255));
    p.graphics().fillRect(0, 0, 2, 2);
    // The copy is taken after the fill, so it must show that drawing.
    auto c = p.copy();
    EXPECT_EQ(c->pixel(1, 1), Color(0, 0, 255));
    c->setPixel(0, 0, Color(1, 1, 1));
    c->graphics().fillRect(2, 2, 2, 2);
    // Changes made through the copy, by pixel and by drawing, leave the original untouched.
    EXPECT_EQ(p.pixel(0, 0), Color(0, 0, 255));
    EXPECT_EQ(p.pixel(3, 3), Color::white());
    EXPECT_EQ(c->graphics().foreColor(), Color::black()) << "a copy's context starts afresh";
    EXPECT_EQ(&p.graphics(), &p.graphics()) << "a picture keeps one context";

    // An image shared with the caller is not changed by drawing into the picture.
    QImage outside(2, 2, QImage::Format_ARGB32_Premultiplied);
    outside.fill(Qt::white);
    // Drawing with the default fore colour, black, changes the picture's pixels but not the image
    // it was built from.
    Picture fromOutside(outside);
    fromOutside.graphics().fillRect(0, 0, 2, 2);
    EXPECT_EQ(outside.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(fromOutside.pixel(0, 0), Color::black());
}

TEST(Picture, ImagesHandedOutKeepTheirPixelsWhileDrawingGoesOn)
{
    Picture p(8, 8);
    Graphics& g = p.graphics();
    g.setForeColor(Color(0, 0, 255));
    g.fillRect(0, 0, 4, 8);
    const QImage taken = p.image(); // a copy between two drawings of one frame
    g.setForeColor(Color(0, 255, 0));
    g.fillRect(0, 0, 8, 8);
    EXPECT_EQ(taken.pixelColor(1, 1), QColor(0, 0, 255));
    // The copy shows only what had been drawn when it was taken; the right half was still the new
    // picture's white.
    EXPECT_EQ(taken.pixelColor(6, 1), QColor(Qt::white));
    EXPECT_EQ(p.image().pixelColor(1, 1), QColor(0, 255, 0));
    EXPECT_EQ(p.pixel(6, 6), Color(0, 255, 0));
    // A pixel set directly and followed by more drawing elsewhere must be neither overwritten by
    // that drawing nor lost in the PNG form.
    p.setPixel(2, 2, Color(9, 9, 9));
    g.fillRect(7, 7, 1, 1);
    EXPECT_EQ(p.pixel(2, 2), Color(9, 9, 9)) << "a pixel written between drawings stays";
    EXPECT_EQ(Picture::fromPNG(p.toPNG())->pixel(2, 2), Color(9, 9, 9));

    // A clipped context outlives its picture, painter and all, and goes on drawing into the pixels it
    // shares (the sanitizer build checks the painter ends before its pixels go).
    auto gone = std::make_unique<Picture>(4, 4);
    std::unique_ptr<Graphics> orphan = gone->graphics().clip(0, 0, 4, 4);
    orphan->fillRect(0, 0, 4, 4);
    gone.reset();
    // Drawing after the picture is destroyed must still work on the pixels the clipped context
    // shares.
    orphan->fillRect(1, 1, 2, 2);
    EXPECT_EQ(orphan->width(), 4);
}

TEST(Picture, DrawingMovesBetweenThreads)
{
    Picture p(4, 4);
    p.graphics().setForeColor(Color(255, 0, 0));
    p.graphics().fillRect(0, 0, 2, 4);
    // The worker draws through the same context with its own fore colour; join makes sure it is
    // done before the main thread draws again.
    std::thread worker([&p] {
        p.graphics().setForeColor(Color(0, 255, 0));
        p.graphics().fillRect(2, 0, 2, 4);
    });
    worker.join();
    p.graphics().fillRect(0, 0, 1, 1);
    // The green fore colour set on the worker is still in force on the main thread, so the top
    // left pixel turns green.
    EXPECT_EQ(p.pixel(1, 1), Color(255, 0, 0));
    EXPECT_EQ(p.pixel(3, 3), Color(0, 255, 0));
    EXPECT_EQ(p.pixel(0, 0), Color(0, 255, 0));
}
