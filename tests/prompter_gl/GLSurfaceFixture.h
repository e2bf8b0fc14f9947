// A shown 400 × 300 OpenGL prompter surface whose context the tests make current.
#pragma once

#include "OpenGLSurfaceHB.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class GLSurfaceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        surface = std::make_unique<OpenGLSurfaceHB>();
        surface->resize(400, 300);
        surface->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(surface.get()));
        // Opening happens on the first frame.
        surface->grabFramebuffer();
        ASSERT_NE(surface->Renderer(), nullptr) << "no OpenGL context";
        surface->makeCurrent();
    }

    void TearDown() override
    {
        if (surface)
            surface->doneCurrent();
        surface.reset();
    }

    std::unique_ptr<OpenGLSurfaceHB> surface;
};
