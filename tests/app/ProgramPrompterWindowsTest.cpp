// Tests of the prompter windows the program makes for a script.
#include "ProgramPrompterWindows.h"
#include "PrompterWindowBase.h"
#include "ScriptWindows.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterDirectRenderFullScreen.h"
#include "winPrompterMetalFloating.h"
#include "winPrompterMetalFullScreen.h"
#include "winPrompterOpenGLFloating.h"
#include "winPrompterOpenGLFullScreen.h"

#include <gtest/gtest.h>
#include <memory>

using Drawing = ScriptWindows::Drawing;
using Presentation = ScriptWindows::Presentation;

namespace {

template <typename T> bool is(IPrompterWindow* window)
{
    return dynamic_cast<T*>(window) != nullptr;
}

} // namespace

// Given each drawing and presentation, when the program makes a prompter window, then it is that kind of
// window, not yet shown; a floating one takes the saved bounds, a full-screen one ignores them.
TEST(ProgramPrompterWindows, EachChoiceMakesItsOwnKindOfWindow)
{
    struct Case {
        Drawing drawing;
        Presentation presentation;
        bool (*check)(IPrompterWindow*);
    };
    const Case cases[] = {
        {Drawing::Metal, Presentation::FullScreen, is<winPrompterMetalFullScreen>},
        {Drawing::OpenGL, Presentation::FullScreen, is<winPrompterOpenGLFullScreen>},
        {Drawing::Direct, Presentation::FullScreen, is<winPrompterDirectRenderFullScreen>},
        {Drawing::Metal, Presentation::Floating, is<winPrompterMetalFloating>},
        {Drawing::OpenGL, Presentation::Floating, is<winPrompterOpenGLFloating>},
        {Drawing::Direct, Presentation::Floating, is<winPrompterDirectRenderFloating>},
    };
    const QRect saved(120, 140, 700, 500);
    for (const Case& c : cases) {
        IPrompterWindow* made = ProgramPrompterWindows::Make(c.drawing, c.presentation, saved);
        std::unique_ptr<PrompterWindowBase> window(dynamic_cast<PrompterWindowBase*>(made));
        ASSERT_TRUE(window) << int(c.drawing) << int(c.presentation);
        EXPECT_TRUE(c.check(made)) << int(c.drawing) << int(c.presentation);
        EXPECT_FALSE(window->isVisible());
        if (c.presentation == Presentation::Floating)
            EXPECT_EQ(window->geometry(), saved) << int(c.drawing);
        else
            EXPECT_NE(window->geometry(), saved) << int(c.drawing);
    }
}

// Given no saved bounds, when a floating window is made, then it keeps the size it was designed with.
TEST(ProgramPrompterWindows, AFloatingWindowWithoutSavedBoundsKeepsItsDesignSize)
{
    const QSize designed = winPrompterDirectRenderFloating().size();
    std::unique_ptr<PrompterWindowBase> window(dynamic_cast<PrompterWindowBase*>(
        ProgramPrompterWindows::Make(Drawing::Direct, Presentation::Floating, std::nullopt)));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), designed);
}
