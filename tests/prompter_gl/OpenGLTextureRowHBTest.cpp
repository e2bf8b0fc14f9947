// Tests of the texture row: how a wide picture is cut into tiles and laid out.
#include "OpenGLTextureRowHB.h"

#include "GLSurfaceFixture.h"
#include "OpenGLTextureHB.h"
#include "Picture.h"

#include <qopengl.h>

using OpenGLTextureRowHBTest = GLSurfaceFixture;

TEST_F(OpenGLTextureRowHBTest, CutsAWidePictureIntoClippedTiles)
{
    OpenGLTextureRowHB row(256);
    row.UpdateImage(std::make_shared<Picture>(1000, 88));
    ASSERT_EQ(row.TileCount(), 4);
    EXPECT_EQ(row.ImageWidth(), 1000);
    const double widths[] = {256, 256, 256, 232};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(row.Tile(i)->ClipWidth() * 256, widths[i]) << i;
        EXPECT_DOUBLE_EQ(row.Tile(i)->ClipHeight() * 256, 88) << i;
    }
    // Half size: tiles 128, 128, 128 and 116 wide, 44 high, side by side from x 0.
    row.SetRenderBounds(0, 0, 500, 44);
    const double left[] = {0, 128, 256, 384};
    const double drawn[] = {128, 128, 128, 116};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(row.Tile(i)->RenderX1(), left[i]) << i;
        EXPECT_DOUBLE_EQ(row.Tile(i)->RenderX2() - row.Tile(i)->RenderX1(), drawn[i]) << i;
        EXPECT_DOUBLE_EQ(row.Tile(i)->RenderY2() - row.Tile(i)->RenderY1(), 44) << i;
    }

    // An exact multiple of the tile size uses one more tile, which receives nothing.
    row.UpdateImage(std::make_shared<Picture>(1024, 88));
    ASSERT_EQ(row.TileCount(), 5);
    EXPECT_DOUBLE_EQ(row.Tile(4)->ClipWidth(), 0);

    // A narrower picture keeps the tiles; the last ones keep their old image, laid out after the others.
    OpenGLTextureRowHB narrower(256);
    narrower.UpdateImage(std::make_shared<Picture>(1000, 88));
    narrower.UpdateImage(std::make_shared<Picture>(600, 88));
    ASSERT_EQ(narrower.TileCount(), 4);
    EXPECT_DOUBLE_EQ(narrower.Tile(2)->ClipWidth() * 256, 88);
    EXPECT_DOUBLE_EQ(narrower.Tile(3)->ClipWidth() * 256, 232);
    narrower.SetRenderBounds(0, 0, 600, 88);
    EXPECT_DOUBLE_EQ(narrower.Tile(3)->RenderX1(), narrower.Tile(2)->RenderX2());

    std::vector<GLuint> names;
    for (int i = 0; i < row.TileCount(); ++i)
        names.push_back(row.Tile(i)->TextureID());
    row.CleanUp();
    narrower.CleanUp();
    for (GLuint name : names)
        EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(row.TileCount(), 0);
    row.UpdateImage(std::make_shared<Picture>(300, 88)); // nothing after clean-up
    EXPECT_EQ(row.TileCount(), 0);
}

TEST_F(OpenGLTextureRowHBTest, TallPictureIsFittedIntoOneTileHeight)
{
    OpenGLTextureRowHB row(256);
    row.UpdateImage(std::make_shared<Picture>(800, 512));
    // 800 × 512 fitted into 256 × 256: 256 × 164, one tile plus an empty one.
    EXPECT_EQ(row.ImageWidth(), 800);
    ASSERT_EQ(row.TileCount(), 2);
    EXPECT_DOUBLE_EQ(row.Tile(0)->ClipWidth() * 256, 256);
    EXPECT_DOUBLE_EQ(row.Tile(0)->ClipHeight() * 256, 164);
    row.CleanUp();
}
