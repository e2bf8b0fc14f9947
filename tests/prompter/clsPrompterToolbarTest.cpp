// Tests of the operator toolbar: its controls and places, painting into a versioned picture at the
// window's scale, pointer routing, commands, cue state and tooltip.
#include "clsPrompterToolbar.h"

#include "IScript.h"

#include "FakePrompterHosts.h"
#include "Picture.h"
#include "PictureResources.h"
#include "QRT_Preferences.h"
#include "clsPrompter.h"
#include "clsPrompterButton.h"
#include "clsPrompterSlider.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>

namespace {
struct ScaledWindow : FakePrompterWindow {
    double scale = 1;
    int settings = 0, fit = 0;
    double ScaleFactor() override { return scale; }
    void ShowSettings() override { ++settings; }
    void ShowFitToTime() override { ++fit; }
};

struct ToolbarFixture : ::testing::Test {
    ToolbarFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        toolbar = std::make_unique<clsPrompterToolbar>(&prompter, false);
        toolbar->setHeight(50);
    }
    ~ToolbarFixture() override { QRT_Preferences::setMyDict(nullptr); }
    clsPrompter prompter;
    ScaledWindow window;
    std::unique_ptr<clsPrompterToolbar> toolbar;
};
} // namespace

TEST_F(ToolbarFixture, ControlsInOrderWithPlacesAndTooltips)
{
    struct Row {
        int64_t id, left, width;
        const char* tip;
    };
    const Row rows[] = {{1, 8, 38, "Start prompting"},
                        {0, 46, 38, "Go to the beginning"},
                        {2, 84, 38, "Go to the end"},
                        {6, 122, 38, "Change settings"},
                        {10, 160, 31, "Adjust speed to fit remaining time"},
                        {4, 191, 154, "Adjust prompter speed"},
                        {11, 345, 31, "Turn Cue On"}, // the cue preference defaults to off
                        {7, 386, 31, "Go to the previous script"},
                        {8, 417, 31, "Go to the next script"},
                        {9, 464, 44, "Exit to the editor"}};
    const auto& controls = toolbar->Controls();
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        const clsPrompterControl& c = *controls[i];
        EXPECT_EQ(c.ControlID(), rows[i].id) << i;
        EXPECT_EQ(c.Left(), rows[i].left) << i;
        EXPECT_EQ(c.Width(), rows[i].width) << i;
        EXPECT_EQ(c.Top(), 0);
        EXPECT_EQ(c.Height(), 40);
        EXPECT_EQ(c.ToolTip(), rows[i].tip) << i;
        if (rows[i].id != 4) {
            EXPECT_EQ(c.BackgroundColor(), Color::fromRGB(0xC8C9CA)) << i;
        }
    }
    EXPECT_EQ(toolbar->Slider()->BackgroundColor(), Color::fromRGB(0x646567));
    EXPECT_DOUBLE_EQ(toolbar->Slider()->Minimum(), -5);
    EXPECT_DOUBLE_EQ(toolbar->Slider()->Maximum(), 5);

    // A mini toolbar stops after the cue button.
    clsPrompterToolbar mini(&prompter, true);
    EXPECT_EQ(mini.Controls().size(), 7u);
    EXPECT_EQ(mini.PrevScriptButton(), nullptr);
}

TEST_F(ToolbarFixture, PaintsAtTheWindowScaleWithVersions)
{
    toolbar->setWidth(1024);
    // No window yet: nothing painted, still required.
    toolbar->Update();
    EXPECT_EQ(toolbar->DisplayOperatorPicture(), nullptr);
    EXPECT_EQ(toolbar->Version(), 0);
    EXPECT_TRUE(toolbar->IsUpdateRequired());

    window.scale = 2;
    toolbar->SetPrompterWindow(&window);
    toolbar->Update();
    auto pic = toolbar->DisplayOperatorPicture();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 2048);
    EXPECT_EQ(pic->height(), 100);
    EXPECT_EQ(toolbar->Version(), 1);
    EXPECT_FALSE(toolbar->IsUpdateRequired());
    // The bar's colour in the gap before the previous-script button.
    EXPECT_EQ(pic->pixel(380 * 2, 20 * 2).rgb(), 0x646567u);
    toolbar->Update();
    EXPECT_EQ(toolbar->Version(), 1);

    // The same width changes nothing; another makes a new picture.
    toolbar->setWidth(1024);
    EXPECT_FALSE(toolbar->IsUpdateRequired());
    toolbar->setWidth(800);
    ASSERT_TRUE(toolbar->IsUpdateRequired());
    toolbar->Update();
    EXPECT_EQ(toolbar->DisplayOperatorPicture()->width(), 1600);
    EXPECT_EQ(toolbar->Version(), 2);

    // Another scale, once an update is required, builds the picture anew.
    window.scale = 1;
    toolbar->PlayButton()->setEnabled(false);
    toolbar->Update();
    EXPECT_EQ(toolbar->DisplayOperatorPicture()->width(), 800);
    EXPECT_EQ(toolbar->DisplayOperatorPicture()->height(), 50);
}

TEST_F(ToolbarFixture, ButtonsShowTheInterfacesSharedPictures)
{
    // Every face is the interface's own picture object, with its scale-1 and scale-2 drawings.
    const std::pair<size_t, const char*> faces[] = {{0, "PROMPT_Play"},           {1, "PROMPT_CueBeginning"},
                                                    {2, "PROMPT_CueEnd"},         {3, "PROMPT_ControlSettings"},
                                                    {4, "PROMPT_FitTime"},        {6, "PROMPT_CueOff"},
                                                    {7, "PROMPT_Script_prev"},    {8, "PROMPT_Script_next"},
                                                    {9, "PROMPT_Exit"}};
    for (const auto& [index, name] : faces) {
        auto* button = dynamic_cast<clsPrompterButton*>(toolbar->Controls().at(index).get());
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->Icon(), nullptr) << name;
        EXPECT_EQ(button->Icon(), PictureResources::named(QString::fromLatin1(name))) << name;
        EXPECT_EQ(button->Icon()->imageCount(), 2) << name;
    }
    toolbar->setPlayButtonIcon(QStringLiteral("PROMPT_Pause"));
    EXPECT_EQ(toolbar->PlayButton()->Icon(), PictureResources::named(QStringLiteral("PROMPT_Pause")));
    toolbar->ToggleCueState();
    EXPECT_EQ(toolbar->ToggleCueButton()->Icon(), PictureResources::named(QStringLiteral("PROMPT_CueOn")));

    // The logo is painted at its own size at the right end: its teal stroke lies 54 points in from the edge.
    toolbar->setWidth(1024);
    toolbar->SetPrompterWindow(&window);
    toolbar->Update();
    auto pic = toolbar->DisplayOperatorPicture();
    ASSERT_TRUE(pic);
    const Color logo = pic->pixel(1024 - 72 + 18, 5 + 16);
    EXPECT_LT(std::abs(logo.red() - 0x0B) + std::abs(logo.green() - 0x70) + std::abs(logo.blue() - 0x6C), 40)
        << std::hex << logo.rgb();
}

// At 1920 points wide on a screen of pixel ratio 2, every button shows the drawing made for scale 2 of its
// look, pixel for pixel; drawn from the scale-1 bitmaps, the icons came out blurred.
TEST_F(ToolbarFixture, AtPixelRatioTwoTheButtonsShowTheirScaleTwoDrawings)
{
    toolbar->setWidth(1920);
    window.scale = 2;
    toolbar->SetPrompterWindow(&window);
    toolbar->PrevScriptButton()->setEnabled(false);
    toolbar->PlayButton()->setPressed(true);
    toolbar->Update();
    const auto grab = toolbar->DisplayOperatorPicture();
    ASSERT_TRUE(grab);
    ASSERT_EQ(grab->width(), 3840);
    const QImage drawn = grab->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    int buttons = 0;
    for (const auto& control : toolbar->Controls()) {
        auto* button = dynamic_cast<clsPrompterButton*>(control.get());
        if (!button)
            continue;
        ++buttons;
        SCOPED_TRACE(button->ToolTip().toStdString());
        const std::shared_ptr<Picture> look =
            !button->Enabled() ? button->DisabledIcon() : button->Pressed() ? button->PressedIcon() : button->Icon();
        const Picture& face = look->bestFor(2);
        ASSERT_EQ(face.width(), 2 * look->width()) << "a drawing for scale 2";
        // The same bar drawn from the scale-2 drawing: the bar's colour, the drawing over it one to one.
        QImage expected(int(face.width()), int(face.height()), QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(QRgb(0x646567)));
        {
            QPainter painter(&expected);
            painter.drawImage(0, 0, face.image());
        }
        const int x = int(button->Left() + (button->Width() - look->width()) / 2) * 2;
        const int y = int(button->Top() + (button->Height() - look->height()) / 2) * 2;
        const QImage shown = drawn.copy(x, y, expected.width(), expected.height());
        int worst = 0;
        for (int py = 0; py < expected.height(); ++py)
            for (int px = 0; px < expected.width(); ++px) {
                const QRgb a = shown.pixel(px, py);
                const QRgb b = expected.pixel(px, py);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 2);
    }
    EXPECT_EQ(buttons, 9);
}

TEST_F(ToolbarFixture, HitTestingFollowsTheControls)
{
    EXPECT_FALSE(toolbar->MouseDown(380, 20)); // gap before previous script
    EXPECT_FALSE(toolbar->MouseDown(5, 20));   // gap before the first control
    EXPECT_FALSE(toolbar->MouseDown(46, 40));  // below the controls
    // x 46 is the go-to-the-beginning button's, not the start button's.
    prompter.setPosition(500);
    ASSERT_TRUE(toolbar->MouseDown(46, 0));
    toolbar->MouseUp(46, 0);
    EXPECT_DOUBLE_EQ(prompter.Position(), 0);
    // A disabled settings button refuses the press; no command.
    toolbar->SetPrompterWindow(&window);
    toolbar->setSettingsButtonEnabled(false);
    EXPECT_FALSE(toolbar->MouseDown(130, 20));
    toolbar->MouseUp(130, 20);
    EXPECT_EQ(window.settings, 0);
}

namespace {
// Counts what the toolbar asks of the script being prompted.
class CountingScript : public IScript {
public:
    QString Title() override { return {}; }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}
    void PromptNextScript() override { ++next; }
    void PromptPreviousScript() override { ++previous; }
    int next = 0;
    int previous = 0;
};
} // namespace

TEST_F(ToolbarFixture, ScriptButtonsAskThePromptedScriptWhenNoHandlerIsSetAndFollowTheirSetters)
{
    auto script = std::make_shared<CountingScript>();
    prompter.setScript(script);
    toolbar->ControlAction(8);
    toolbar->ControlAction(8);
    toolbar->ControlAction(7);
    EXPECT_EQ(script->next, 2);
    EXPECT_EQ(script->previous, 1);

    toolbar->setPreviousScriptButtonEnabled(false);
    toolbar->setNextScriptButtonEnabled(true);
    EXPECT_FALSE(toolbar->PrevScriptButton()->Enabled());
    EXPECT_TRUE(toolbar->NextScriptButton()->Enabled());
    toolbar->setNextScriptButtonEnabled(false);
    EXPECT_FALSE(toolbar->NextScriptButton()->Enabled());
    // A disabled button takes no press.
    toolbar->SetPrompterWindow(&window);
    EXPECT_FALSE(toolbar->MouseDown(420, 20));
    toolbar->MouseUp(420, 20);
    EXPECT_EQ(script->next, 2);

    // The mini prompter's toolbar has neither button; the setters do nothing there.
    clsPrompterToolbar mini(&prompter, true);
    mini.setPreviousScriptButtonEnabled(false);
    mini.setNextScriptButtonEnabled(false);
    EXPECT_EQ(mini.PrevScriptButton(), nullptr);
}

TEST_F(ToolbarFixture, CommandsAndSpeed)
{
    toolbar->SetPrompterWindow(&window);
    int stops = 0, prev = 0, next = 0;
    toolbar->onStopPrompting = [&] { ++stops; };
    toolbar->onPromptPreviousScript = [&] { ++prev; };
    toolbar->onPromptNextScript = [&] { ++next; };

    toolbar->ControlAction(6);
    toolbar->ControlAction(10);
    toolbar->ControlAction(9);
    EXPECT_EQ(window.settings, 1);
    EXPECT_EQ(window.fit, 1);
    EXPECT_EQ(stops, 1);
    // Previous and next script start the prompter over first.
    prompter.setPosition(300);
    toolbar->ControlAction(8);
    EXPECT_DOUBLE_EQ(prompter.Position(), 0);
    toolbar->ControlAction(7);
    EXPECT_EQ(prev, 1);
    EXPECT_EQ(next, 1);

    // Slider units are five times the speed.
    toolbar->Slider()->setValue(2.5);
    EXPECT_DOUBLE_EQ(toolbar->PrompterSpeed(), 0.5);
    EXPECT_DOUBLE_EQ(toolbar->CurrentSpeed(), 0.5);
    toolbar->ControlAction(4);
    EXPECT_DOUBLE_EQ(prompter.Speed, 0.5);
    toolbar->setPrompterSpeed(-0.2);
    EXPECT_DOUBLE_EQ(toolbar->Slider()->Value(), -1);
    toolbar->setPrompterSpeed(1.2);
    EXPECT_DOUBLE_EQ(toolbar->PrompterSpeed(), 1.0);

    // Steps and unknown ids.
    prompter.Speed = 0.5;
    prompter.Acceleration = 0.5;
    toolbar->ControlAction(5);
    EXPECT_GT(prompter.Speed, 0.5);
    const double up = prompter.Speed;
    toolbar->ControlAction(3);
    EXPECT_LT(prompter.Speed, up);
    const double before = prompter.Speed;
    toolbar->ControlAction(12);
    toolbar->ControlAction(-1);
    EXPECT_DOUBLE_EQ(prompter.Speed, before);
}

TEST_F(ToolbarFixture, CueStateFromPreferenceAndToggle)
{
    clsPrompterButton& cue = *toolbar->ToggleCueButton();
    EXPECT_FALSE(toolbar->m_bCueState);
    EXPECT_EQ(cue.ToolTip(), "Turn Cue On");
    const auto offIcon = cue.Icon();
    toolbar->ToggleCueState();
    EXPECT_EQ(prompter.PointerType, PrompterPointerType::Arrow);
    EXPECT_EQ(cue.ToolTip(), "Turn Cue Off");
    EXPECT_NE(cue.Icon(), offIcon);
    toolbar->ToggleCueState();
    EXPECT_EQ(prompter.PointerType, PrompterPointerType::None);
    EXPECT_EQ(cue.ToolTip(), "Turn Cue On");
    EXPECT_EQ(cue.Icon(), offIcon);
    EXPECT_FALSE(toolbar->m_bCueState);

    QRT_Preferences::setIntegerValue("PrompterCue", 1);
    clsPrompterToolbar on(&prompter, false);
    EXPECT_TRUE(on.m_bCueState);
    EXPECT_EQ(on.ToggleCueButton()->ToolTip(), "Turn Cue Off");
}

TEST_F(ToolbarFixture, TooltipIsPaintedAboveTheBottomEdge)
{
    toolbar->SetPrompterWindow(&window);
    toolbar->setWidth(600);
    toolbar->Update();
    clsPrompterControl* exit = toolbar->Controls().back().get();
    toolbar->ShowTooltip(exit);
    EXPECT_EQ(toolbar->TooltipX(), 464);
    EXPECT_TRUE(toolbar->IsUpdateRequired());
    toolbar->Update();
    // Showing the text already shown, or hiding when none shows, changes nothing.
    toolbar->ShowTooltip(exit);
    EXPECT_FALSE(toolbar->IsUpdateRequired());
    const auto pic = toolbar->DisplayOperatorPicture();
    // The box's frame starts at x 464 and reaches the bottom edge; inside it the fill.
    EXPECT_EQ(pic->pixel(464, 49).rgb(), 0xBBBBBBu);
    EXPECT_EQ(pic->pixel(466, 47).rgb(), 0xFFFED4u);
    toolbar->HideTooltip();
    EXPECT_TRUE(toolbar->IsUpdateRequired());
    toolbar->Update();
    toolbar->HideTooltip();
    EXPECT_FALSE(toolbar->IsUpdateRequired());
}
