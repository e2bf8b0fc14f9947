// Tests of the OpenGL surface: opening makes and initialises the renderer, frames clear to the prompter
// background, and a live resize shows only that background.
#include "OpenGLSurfaceHB.h"

#include "OpenGLRenderer.h"
#include "OpenGLTextureHB.h"
#include "QRT_Preferences.h"
#include "RendererScene.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <qopengl.h>
#include <vector>

TEST(OpenGLSurfaceHB, OpensClearsAndDrawsOnlyTheBackgroundWhileResizing)
{
    // The background colour is set before the surface exists, so its first frame clears to
    // 0x204060, which the centre pixel (200, 150) of the 400 × 300 window must show.
    QRT_Preferences::setColorValue(QStringLiteral("BackgroundColor"), Color::fromRGB(0x204060));
    OpenGLSurfaceHB surface;
    QSignalSpy opened(&surface, &OpenGLSurfaceHB::Open);
    // No renderer exists before the window is exposed; after the first grab there is one, and Open
    // has fired exactly once.
    EXPECT_EQ(surface.Renderer(), nullptr);
    surface.resize(400, 300);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QImage image = surface.grabFramebuffer();
    ASSERT_NE(surface.Renderer(), nullptr);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(surface.format().profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_EQ(QColor(image.pixel(200, 150)), QColor(0x20, 0x40, 0x60));

    RendererScene scene;
    // With the arrow pointer the cue is drawn at (35, 100), while lower down the bands' own fill
    // shows.
    scene.prompter->PointerType = clsPrompter::enPointerType::Arrow;
    surface.Renderer()->setPrompter(scene.prompter);
    image = surface.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(frame::isColor(image.pixel(35, 100), RendererScene::kCue));
    EXPECT_TRUE(frame::isColor(image.pixel(200, 250), RendererScene::kBackground)); // the bands' own fill

    // With Resizing set, only the prompter background may be drawn: every fifth pixel across and
    // down must match 0x204060 within 1, so neither cue nor text bands survive.
    surface.Resizing = true;
    image = surface.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5)
            ASSERT_TRUE(frame::isColor(image.pixel(x, y), Color::fromRGB(0x204060), 1)) << x << "," << y;
}

TEST(OpenGLSurfaceHB, ClosingDeletesTheRenderersTextures)
{
    // Held in a unique_ptr so the surface can be destroyed mid-test while the watcher context
    // lives on.
    auto surface = std::make_unique<OpenGLSurfaceHB>();
    surface->resize(400, 300);
    surface->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface.get()));
    // The first grab opens the surface and makes its renderer; the second, after a prompter is
    // set, fills the tiles whose names are gathered below.
    surface->grabFramebuffer();
    ASSERT_NE(surface->Renderer(), nullptr);
    RendererScene scene;
    surface->Renderer()->setPrompter(scene.prompter);
    surface->grabFramebuffer();
    std::vector<GLuint> names;
    for (int64_t i = 0; i < surface->Renderer()->TileCount(); ++i)
        names.push_back(surface->Renderer()->TextTile(i)->TextureID());
    // A non-empty list keeps the deletion check below from passing on nothing.
    ASSERT_FALSE(names.empty());

    // A context sharing the surface's textures sees whether they are still alive after the surface goes.
    QOffscreenSurface offscreen;
    offscreen.setFormat(surface->format());
    offscreen.create();
    QOpenGLContext watcher;
    watcher.setFormat(surface->format());
    watcher.setShareContext(surface->context());
    ASSERT_TRUE(watcher.create());
    ASSERT_TRUE(watcher.makeCurrent(&offscreen));
    // Every name is alive before the surface goes, so a dead name afterwards comes from its
    // destruction.
    for (GLuint name : names)
        ASSERT_TRUE(glIsTexture(name));
    watcher.doneCurrent();

    surface.reset();
    ASSERT_TRUE(watcher.makeCurrent(&offscreen));
    for (GLuint name : names)
        EXPECT_FALSE(glIsTexture(name)) << name;
    watcher.doneCurrent();
}
