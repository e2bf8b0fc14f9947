// Tests of prompting a script: the choice of prompter window, showing and stopping, the window's own
// close, and handing one window on to the next or previous script, with the real toolbar's buttons.
#include "ScriptFixture.h"

#include "IMetalDeviceProbe.h"
#include "ScreenHB.h"
#include "clsPrompter.h"
#include "clsPrompterButton.h"
#include "clsPrompterToolbar.h"
#include "mPreferences.h"

using namespace scripttest;
using Drawing = ScriptWindows::Drawing;
using Presentation = ScriptWindows::Presentation;

namespace {
class Probe : public IMetalDeviceProbe {
public:
    explicit Probe(bool device)
        : m_device(device)
    {
    }
    bool HasMetalDevice() override { return m_device; }

private:
    bool m_device;
};

// What the editor's Prompt command does when the script has no prompter window.
FakePrompter* beginPrompting(FakeEditor* editor)
{
    clsScript& script = *editor->script;
    script.CreatePrompter();
    script.Prompter()->DisplayScript(editor->script, editor->getDoc(), editor->Window());
    script.ShowPrompter();
    return dynamic_cast<FakePrompter*>(script.Prompter());
}

struct PromptingFixture : ScriptFixture {
    PromptingFixture() { ScreenHB::setScaleFactors(std::vector<double>{1.0}); }
    ~PromptingFixture() override
    {
        ScreenHB::setScaleFactors(std::nullopt);
        mPreferences::setMetalDeviceProbe(nullptr);
    }
};
} // namespace

TEST_F(PromptingFixture, WindowKindFollowsTheSettingsAndTheMetalDevice)
{
    const struct {
        bool device, metal, openGL, fullScreen;
        Drawing drawing;
        Presentation presentation;
    } cases[] = {
        {false, true, true, true, Drawing::OpenGL, Presentation::FullScreen},
        {false, true, false, true, Drawing::Direct, Presentation::FullScreen},
        {true, true, false, true, Drawing::Metal, Presentation::FullScreen},
        {true, false, true, false, Drawing::OpenGL, Presentation::Floating},
        {true, false, false, false, Drawing::Direct, Presentation::Floating},
    };
    for (const auto& c : cases) {
        FakeEditor* e = newScript();
        mPreferences::setMetalDeviceProbe(std::make_shared<Probe>(c.device));
        QRT_Preferences::setBooleanValue("Metal", c.metal);
        QRT_Preferences::setBooleanValue("OpenGL", c.openGL);
        QRT_Preferences::setBooleanValue("FullScreenMode", c.fullScreen);
        e->script->CreatePrompter();
        const auto* w = dynamic_cast<FakePrompter*>(e->script->Prompter());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->drawing, c.drawing);
        EXPECT_EQ(w->presentation, c.presentation);
        EXPECT_TRUE(w->calls.empty()) << "made, not shown";
        // A second call keeps the window.
        e->script->CreatePrompter();
        EXPECT_EQ(e->script->Prompter(), w);
    }
    EXPECT_EQ(prompters.size(), std::size(cases));
}

TEST_F(PromptingFixture, FloatingWindowTakesSavedBoundsOnlyWhenUsable)
{
    QRT_Preferences::setBooleanValue("FullScreenMode", false);
    const struct {
        std::optional<QRect> saved;
        std::optional<QRect> used;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QRect(100, 100, 20, 300), std::nullopt},
        {QRect(100, 100, 300, 20), std::nullopt},
        {QRect(100, 100, 21, 21), QRect(100, 100, 21, 21)},
        {QRect(1900, 100, 300, 300), std::nullopt}, // off the only screen
    };
    for (const auto& c : cases) {
        FakeEditor* e = newScript();
        mPreferences::setFloatingTalentBounds(c.saved);
        e->script->CreatePrompter();
        EXPECT_EQ(dynamic_cast<FakePrompter*>(e->script->Prompter())->bounds, c.used);
    }

    // On a second screen, to the right of the first: used; across both: on no one screen, ignored.
    ScreenHB::setScaleFactors(std::vector<double>{1.0, 2.0});
    for (const QRect& saved : {QRect(2000, 100, 300, 300), QRect(1800, 100, 300, 300)}) {
        FakeEditor* e = newScript();
        mPreferences::setFloatingTalentBounds(saved);
        e->script->CreatePrompter();
        const std::optional<QRect> used = dynamic_cast<FakePrompter*>(e->script->Prompter())->bounds;
        EXPECT_EQ(used.has_value(), saved.left() == 2000);
    }
}

TEST_F(PromptingFixture, StopPromptingReturnsToTheEditorOnceAndADirectCloseOnlyCleansUp)
{
    FakeEditor* e = newScript();
    FakePrompter* w = beginPrompting(e);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->calls, (std::vector<QString>{"Show", "PositionControls"}));
    EXPECT_EQ(w->shown, e->script);
    w->endOffset = e->getDoc()->newInsertionOffset(0, 0);
    e->tab = EditorPage::Operator;

    e->script->StopPrompting();
    EXPECT_TRUE(w->closed);
    EXPECT_EQ(e->script->Prompter(), nullptr);
    EXPECT_EQ(e->tab, EditorPage::Edit);
    EXPECT_EQ(e->shows, 2);
    EXPECT_EQ(e->donePrompting, 1);
    EXPECT_TRUE(e->scrolledTo.has_value()) << "the editor shows where reading stopped";
    e->script->StopPrompting();
    EXPECT_EQ(e->donePrompting, 1) << "a second call does nothing";
    EXPECT_EQ(e->shows, 2);

    // The user closes the window itself: clean-up, but the editor is not shown and the mini prompter not
    // restarted.
    FakePrompter* again = beginPrompting(e);
    ASSERT_NE(again, w);
    again->Close();
    EXPECT_EQ(e->script->Prompter(), nullptr);
    EXPECT_EQ(e->donePrompting, 1);
    EXPECT_EQ(e->shows, 2);

    // Without a window, showing and stopping do nothing.
    e->script->ShowPrompter();
    e->script->StopPrompting();
    EXPECT_EQ(e->donePrompting, 1);
}

TEST_F(PromptingFixture, NextAndPreviousHandOneWindowOnWithinTheList)
{
    FakeEditor* first = newScript();
    FakeEditor* second = newScript();
    FakeEditor* third = newScript();
    for (FakeEditor* e : {first, second, third}) {
        EXPECT_EQ(e->script->HasNextScript(), e != third);
        EXPECT_EQ(e->script->HasPreviousScript(), e != first);
    }

    // A script that is not being prompted has nothing to hand on.
    first->script->PromptNextScript();
    EXPECT_EQ(second->script->Prompter(), nullptr);

    FakePrompter* w = beginPrompting(first);
    first->script->PromptPreviousScript();
    EXPECT_EQ(w->shown, first->script) << "nothing before the first";

    first->script->PromptNextScript();
    EXPECT_EQ(w->shown, second->script);
    EXPECT_EQ(w->document, second->getDoc());
    EXPECT_EQ(first->script->Prompter(), nullptr);
    EXPECT_EQ(second->script->Prompter(), w);
    EXPECT_FALSE(w->closed);

    second->script->PromptNextScript();
    EXPECT_EQ(w->shown, third->script);
    third->script->PromptNextScript();
    EXPECT_EQ(w->shown, third->script) << "nothing after the last";
    third->script->PromptPreviousScript();
    EXPECT_EQ(w->shown, second->script);
    EXPECT_EQ(prompters.size(), 1u) << "one window all along";

    // Stopping then closes the window and scrolls the script it ended on.
    w->endOffset = second->getDoc()->newInsertionOffset(0, 0);
    second->script->StopPrompting();
    EXPECT_TRUE(w->closed);
    EXPECT_TRUE(second->scrolledTo.has_value());
    EXPECT_FALSE(first->scrolledTo.has_value());
}

TEST_F(PromptingFixture, ANeighboursOwnWindowClosesFirstAndAScriptWithoutEditorIsSkipped)
{
    FakeEditor* first = newScript();
    FakeEditor* second = newScript();
    FakePrompter* own = beginPrompting(second);
    FakePrompter* running = beginPrompting(first);

    first->script->PromptNextScript();
    EXPECT_TRUE(own->closed) << "the neighbour's own window is closed first";
    EXPECT_FALSE(running->closed);
    EXPECT_EQ(second->script->Prompter(), running);
    EXPECT_EQ(running->shown, second->script);
    // A late close report of that window no longer ends the handed-over prompting.
    second->script->OnPrompterWindowClose(own, std::nullopt);
    EXPECT_FALSE(running->closed);
    EXPECT_EQ(second->script->Prompter(), running);

    // A script whose editor closed while it was prompted has left the list: next leads to the first.
    FakePrompter* orphaned = beginPrompting(first);
    std::shared_ptr<clsScript> leaving = first->script;
    first->Close();
    EXPECT_TRUE(leaving->HasNextScript());
    EXPECT_FALSE(leaving->HasPreviousScript());
    leaving->PromptPreviousScript();
    EXPECT_EQ(orphaned->shown, leaving);
    leaving->PromptNextScript();
    EXPECT_EQ(orphaned->shown, second->script);
    EXPECT_TRUE(running->closed) << "the first listed script's own window closed first";
    EXPECT_EQ(leaving->Prompter(), nullptr);
    running = orphaned;

    // Towards a listed script that has no editor: nothing.
    auto bare = std::make_shared<clsScript>(&manager);
    manager.AddOpenScript(bare);
    second->script->PromptNextScript();
    EXPECT_EQ(running->shown, second->script);
    EXPECT_EQ(bare->Prompter(), nullptr);
}

TEST_F(PromptingFixture, RealToolbarButtonsFollowTheManagerAndHandOn)
{
    FakeEditor* first = newScript();
    FakeEditor* second = newScript();
    FakePrompter* w = beginPrompting(first);

    clsPrompter prompter;
    auto toolbar = std::make_shared<clsPrompterToolbar>(&prompter, false);
    toolbar->setHeight(50);
    prompter.SetToolbar(toolbar);
    for (FakeEditor* e : {first, second}) {
        prompter.setScript(e->script);
        prompter.UpdateControls(1920);
        EXPECT_EQ(toolbar->PrevScriptButton()->Enabled(), manager.HasPreviousScript(e->script.get()));
        EXPECT_EQ(toolbar->NextScriptButton()->Enabled(), manager.HasNextScript(e->script.get()));
    }
    EXPECT_TRUE(toolbar->PrevScriptButton()->Enabled());
    EXPECT_FALSE(toolbar->NextScriptButton()->Enabled());

    // The next-script button, from the first script, hands the window on.
    prompter.setScript(first->script);
    prompter.UpdateControls(1920);
    toolbar->ControlAction(8);
    EXPECT_EQ(w->shown, second->script);
    EXPECT_EQ(second->script->Prompter(), w);
}
