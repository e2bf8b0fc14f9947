// Tests of the pane's hidden text control: its design values, the pane's answers to its events, and a whole
// load through the real control.
#include "PrompterTextControl.h"

#include "FakePrompterHosts.h"
#include "PrompterFixture.h"
#include "QRT_Preferences.h"
#include "TestSupport.h"
#include "ccScriptPrompter.h"
#include "IScript.h"

#include <gtest/gtest.h>

namespace {

class TitledScript : public IScript {
public:
    QString Title() override { return QStringLiteral("Script"); }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}
};

struct Settings {
    Settings() { QRT_Preferences::setMyDict(nullptr); }
    ~Settings() { QRT_Preferences::setMyDict(nullptr); }
};

} // namespace

TEST(PrompterTextControl, HasThePanesDesignValuesAndHoldsThePanesDocument)
{
    Settings settings;
    PrompterTextControl control;
    auto pane = std::make_unique<ccScriptPrompter>(&control);
    control.Event_Open();

    EXPECT_FALSE(control.isVisible());
    EXPECT_EQ(control.Mode, FormattedText::Display_Mode::EditView);
    EXPECT_EQ(control.EditViewMargin, 0);
    EXPECT_FALSE(control.AllowPictures());
    EXPECT_FALSE(control.AutoComplete());
    EXPECT_FALSE(control.SpellCheckWhileTyping());
    EXPECT_EQ(control.DefaultFont(), "Arial");
    EXPECT_EQ(control.DefaultFontSize(), 12);
    EXPECT_DOUBLE_EQ(control.DefaultTabStop(), 0.5);
    EXPECT_EQ(control.UndoLimit, 128);
    EXPECT_EQ(control.BackgroundColor(), Color::fromRGB(0xA0ADCD));
    // The pane answered the control's request for a document.
    EXPECT_NE(dynamic_cast<clsPrompterDoc*>(control.getDoc()), nullptr);
    EXPECT_NO_THROW(pane->prompterDoc());

    // A control that outlives its pane no longer calls it when it closes.
    pane.reset();
    control.Event_Close();
    EXPECT_EQ(control.getDoc(), nullptr);
}

TEST(PrompterTextControl, APaneLoadsAScriptIntoItAndRecordsTheEndWhenItCloses)
{
    Settings settings;
    PrompterFixture editor;
    editor.add(U"one");
    editor.add(U"two");

    PrompterTextControl control;
    FakePrompterWindow host;
    auto pane = std::make_unique<ccScriptPrompter>(&control);
    control.Event_Open();
    pane->SetPrompterWindow(&host);
    pane->Event_Open();
    host.width = 800; // the window the pane fills
    pane->oPrompter.setWidth(800);
    pane->oPrompter.setHeight(600);

    pane->DisplayScript(std::make_shared<TitledScript>(), editor.doc.get(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return pane->PrompterTimer() != nullptr; }, 20000));
    clsPrompterDoc& copy = pane->prompterDoc();
    ASSERT_EQ(copy.getParagraphCount(), 2);
    EXPECT_EQ(copy.getParagraph(1)->getText(false), U"two");
    EXPECT_TRUE(control.ReadOnly());
    EXPECT_TRUE(control.InhibitSelections());
    // The text column (the prompter's width less both margins of the default 30) and the frame's height.
    EXPECT_EQ(control.width(), 800 - 50 - 30);
    EXPECT_EQ(control.height(), 600);
    EXPECT_EQ(control.getDisplayHeight(), 600 - 2);
    EXPECT_EQ(host.title, "Script");

    // The control's close reaches the pane: at position 0 prompting ended at the start of the script.
    control.Event_Close();
    ASSERT_TRUE(pane->PromptEndOffset().has_value());
    EXPECT_EQ(pane->PromptEndOffset()->paragraph, 0);
    EXPECT_EQ(pane->PromptEndOffset()->offset, 0);
}
