// Tests of the single texture: fitting pictures, clips, the drawn quad, regions of a sheet and clean-up.
#include "OpenGLTextureHB.h"

#include "GLSurfaceFixture.h"
#include "Graphics.h"
#include "Picture.h"

#include <QImage>
#include <QPainter>
#include <qopengl.h>

namespace {
std::shared_ptr<Picture> picture(int64_t w, int64_t h, Color fill = Color::white())
{
    return std::make_shared<Picture>(w, h, fill);
}

// A 400 × 300 frame, cleared to black, showing the texture's quad alone; top row first.
QImage drawnAlone(OpenGLTextureHB& texture)
{
    glViewport(0, 0, 400, 300);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 400, 300, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    texture.Render();
    glFinish();
    QImage image(400, 300, QImage::Format_RGBA8888);
    glReadPixels(0, 0, 400, 300, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored(); // rows come bottom first
}
} // namespace

TEST(OpenGLTextureHBFit, ShrinksToTheTextureKeepingProportions)
{
    struct Case {
        int64_t w, h, tw, th, fw, fh;
    };
    const Case cases[] = {
        {160, 64, 256, 256, 160, 64},   // fits: unchanged
        {320, 128, 256, 256, 256, 102}, // Round(256 / 2.5)
        {256, 512, 256, 256, 128, 256}, // too tall after fitting the width
        {1000, 88, 128, 128, 128, 11},
    };
    for (const Case& c : cases) {
        int64_t w = 0, h = 0;
        OpenGLTextureHB::FitSize(c.w, c.h, c.tw, c.th, w, h);
        EXPECT_EQ(w, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.fh) << c.w << "x" << c.h;
    }
}

TEST(OpenGLTextureHBFit, FitImageKeepsAFittingImageAndShrinksALargerOneToAtLeastOnePixel)
{
    struct Case {
        int64_t w, h, tw, th, fw, fh;
    };
    const Case cases[] = {
        {100, 50, 128, 128, 100, 50}, // fits: unchanged
        {512, 256, 128, 128, 128, 64},
        {1000, 2, 128, 128, 128, 1}, // a sliver keeps one row
    };
    for (const Case& c : cases) {
        QImage image(int(c.w), int(c.h), QImage::Format_RGB32);
        image.fill(Qt::red);
        int64_t w = 0, h = 0;
        const QImage fitted = OpenGLTextureHB::FitImage(image, c.tw, c.th, w, h);
        EXPECT_EQ(w, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.fh) << c.w << "x" << c.h;
        EXPECT_EQ(fitted.width(), c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(fitted.height(), c.fh) << c.w << "x" << c.h;
    }
}

using OpenGLTextureHBTest = GLSurfaceFixture;

TEST_F(OpenGLTextureHBTest, UpdateImageSetsImageSizeAndClip)
{
    OpenGLTextureHB texture(256, 256);
    ASSERT_NE(texture.TextureID(), 0u);
    ASSERT_EQ(texture.TextureWidth(), 256);
    struct Case {
        int64_t w, h, iw, ih;
    };
    for (const Case& c : {Case{160, 64, 160, 64}, Case{320, 128, 256, 102}, Case{256, 512, 128, 256}}) {
        texture.UpdateImage(picture(c.w, c.h));
        EXPECT_EQ(texture.ImageWidth(), c.iw) << c.w << "x" << c.h;
        EXPECT_EQ(texture.ImageHeight(), c.ih) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(texture.ClipWidth(), double(c.iw) / 256) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(texture.ClipHeight(), double(c.ih) / 256) << c.w << "x" << c.h;
    }
    // A null picture only forgets the image size.
    texture.UpdateImage(nullptr);
    EXPECT_EQ(texture.ImageWidth(), 0);
    EXPECT_EQ(texture.ImageHeight(), 0);
    texture.CleanUp();
}

TEST_F(OpenGLTextureHBTest, DrawsThePictureUprightInItsQuadAndNothingAfterCleanUp)
{
    // A 128 × 128 picture: red top half, blue bottom half, a green column at its left.
    auto pic = picture(128, 128, Color::fromRGB(0x0000FF));
    pic->graphics().setForeColor(Color::fromRGB(0xFF0000));
    pic->graphics().fillRect(0, 0, 128, 64);
    pic->graphics().setForeColor(Color::fromRGB(0x00FF00));
    pic->graphics().fillRect(0, 0, 16, 128);
    OpenGLTextureHB texture(128, 128);
    texture.UpdateImage(pic);
    texture.SetRenderBounds(100, 50, 128, 128);
    const GLuint name = texture.TextureID();

    auto draw = [&] { return drawnAlone(texture); };
    const QImage image = draw();
    EXPECT_EQ(image.pixelColor(150, 60), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 170), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(105, 100), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(99, 100), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(228, 100), QColor(0, 0, 0));

    texture.CleanUp();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(texture.TextureID(), 0u);
    EXPECT_EQ(draw().pixelColor(150, 60), QColor(0, 0, 0));
    texture.UpdateImage(pic); // no buffer, no name: nothing happens
    EXPECT_EQ(texture.TextureID(), 0u);
}

TEST_F(OpenGLTextureHBTest, ZeroSizeMakesNoTexture)
{
    OpenGLTextureHB texture(0, 128);
    EXPECT_EQ(texture.TextureID(), 0u);
    EXPECT_EQ(texture.TextureWidth(), 0);
    texture.UpdateImage(picture(10, 10));
    EXPECT_EQ(texture.ImageWidth(), 0);
    texture.Render();
    texture.CleanUp();
}

// A region of a sheet takes and draws a picture as a texture of its own does: the same pixels for an
// opaque picture and for one with transparency (its stored colours over black), and its neighbour on the
// sheet keeps its own image.
TEST_F(OpenGLTextureHBTest, ARegionOfASheetDrawsWhatATextureOfItsOwnDraws)
{
    std::unique_ptr<OpenGLTextureHB> sheet = OpenGLTextureHB::MakeSheet(256, 256);
    ASSERT_NE(sheet->TextureID(), 0u);
    OpenGLTextureHB neighbour(*sheet, 0, 128, 128, 128);
    OpenGLTextureHB region(*sheet, 128, 128, 128, 128);
    OpenGLTextureHB own(128, 128);
    EXPECT_EQ(region.TextureID(), sheet->TextureID());
    EXPECT_EQ(region.TextureWidth(), 128);
    // Outside the sheet: no region.
    EXPECT_EQ(OpenGLTextureHB(*sheet, 200, 0, 128, 128).TextureID(), 0u);
    neighbour.UpdateImage(picture(128, 128, Color::fromRGB(0x00FF00)));

    auto read = [](OpenGLTextureHB& t) {
        t.SetRenderBounds(10, 20, 128, 128);
        return drawnAlone(t);
    };
    for (const bool opaque : {true, false}) {
        QImage source(128, 128, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                source.setPixelColor(x, y, QColor(x * 2, y * 2, (x + y) % 256, opaque ? 255 : (x * 2 + 1)));
        const auto pic = std::make_shared<Picture>(source);
        own.UpdateImage(pic);
        region.UpdateImage(pic);
        const QImage a = read(own);
        const QImage b = read(region);
        EXPECT_TRUE(a == b) << (opaque ? "opaque" : "transparent");
        if (opaque) {
            EXPECT_EQ(b.pixelColor(10 + 100, 20 + 50), QColor(200, 100, 150)) << "texel (100, 50)";
        }
    }
    EXPECT_EQ(read(neighbour).pixelColor(70, 80), QColor(0, 255, 0));
    // Cleaned up, a region neither uploads nor draws, and leaves its sheet's name alive.
    region.CleanUp();
    EXPECT_EQ(region.TextureID(), 0u);
    region.UpdateImage(picture(128, 128, Color::fromRGB(0xFF0000)));
    EXPECT_TRUE(glIsTexture(sheet->TextureID()));
    EXPECT_EQ(read(neighbour).pixelColor(70, 80), QColor(0, 255, 0));
    own.CleanUp();
    neighbour.CleanUp();
    sheet->CleanUp();
}

// A sheet filled straight from a picture's rows and with a plain colour draws what a texture of its own
// draws for the same tile; blocks with transparency or outside the picture or the sheet are refused.
TEST_F(OpenGLTextureHBTest, ASheetTakesOpaquePixelsStraightFromAPicture)
{
    std::unique_ptr<OpenGLTextureHB> sheet = OpenGLTextureHB::MakeSheet(256, 256);
    ASSERT_NE(sheet->TextureID(), 0u);
    OpenGLTextureHB region(*sheet, 128, 128, 128, 128);
    OpenGLTextureHB own(128, 128);
    // A band picture 300 wide; the tile shows 8 columns of background, then its columns 40 to 159.
    QImage band(300, 128, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 300; ++x)
            band.setPixelColor(x, y, QColor(x % 256, (y * 2) % 256, (x + y) % 256));
    const Color background = Color::fromRGB(0x336699);
    QImage tile(128, 128, QImage::Format_ARGB32_Premultiplied);
    tile.fill(background.toQColor());
    QPainter(&tile).drawImage(8, 0, band, 40, 0, 120, 128);
    own.UpdateImage(std::make_shared<Picture>(tile));

    ASSERT_TRUE(OpenGLTextureHB::Opaque(band, 40, 0, 120, 128));
    const int64_t before = OpenGLTextureHB::UploadCount();
    ASSERT_TRUE(sheet->FillOpaque(background.rgb(), 128, 128, 8, 128));
    ASSERT_TRUE(sheet->CopyOpaque(band, 40, 0, 136, 128, 120, 128));
    region.TakeImage(128, 128);
    EXPECT_EQ(OpenGLTextureHB::UploadCount(), before + 1) << "one tile image";
    EXPECT_EQ(region.ImageWidth(), 128);
    own.SetRenderBounds(10, 20, 128, 128);
    region.SetRenderBounds(10, 20, 128, 128);
    EXPECT_TRUE(drawnAlone(own) == drawnAlone(region));

    // One translucent pixel makes its blocks not opaque; blocks beside it stay opaque.
    band.setPixelColor(200, 64, QColor(10, 20, 30, 128));
    EXPECT_FALSE(OpenGLTextureHB::Opaque(band, 40, 0, 200, 128));
    EXPECT_TRUE(OpenGLTextureHB::Opaque(band, 40, 0, 160, 128));
    EXPECT_TRUE(OpenGLTextureHB::Opaque(band.convertToFormat(QImage::Format_RGB32), 0, 0, 300, 128));
    EXPECT_FALSE(OpenGLTextureHB::Opaque(band.convertToFormat(QImage::Format_RGB888), 0, 0, 10, 10));
    // Outside the picture or the sheet, from a picture that is not 32-bit, or into a region: nothing.
    EXPECT_FALSE(sheet->CopyOpaque(band, 200, 0, 0, 0, 128, 128));
    EXPECT_FALSE(sheet->CopyOpaque(band, 0, 0, 200, 0, 128, 128));
    EXPECT_FALSE(sheet->CopyOpaque(band.convertToFormat(QImage::Format_RGB888), 0, 0, 0, 0, 128, 128));
    EXPECT_FALSE(region.CopyOpaque(band, 0, 0, 0, 0, 128, 128));
    EXPECT_FALSE(sheet->FillOpaque(0, 250, 0, 8, 128));
    EXPECT_TRUE(drawnAlone(own) == drawnAlone(region)) << "a refused copy changed the sheet";
    own.CleanUp();
    region.CleanUp();
    sheet->CleanUp();
}
