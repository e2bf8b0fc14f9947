// The operator toolbar: construction, commands, cue state, pointer routing and painting.
#include "clsPrompterToolbar.h"

#include "AppColors.h"
#include "Graphics.h"
#include "IPrompterWindow.h"
#include "IScript.h"
#include "Numeric.h"
#include "Picture.h"
#include "PictureResources.h"
#include "clsPrompter.h"
#include "clsPrompterButton.h"
#include "clsPrompterSlider.h"
#include "mPreferences.h"

#include <cmath>

// Each button id is a case of ControlAction. The slider starts at 160 + 31 = 191 and, being 154
// wide, ends at 345, where the cue toggle begins. Its range of −5..5 maps to speeds of −1..1.
clsPrompterToolbar::clsPrompterToolbar(clsPrompter* prompter, bool mini)
    : bMiniPrompter(mini)
    , m_oPrompter(prompter)
{
    m_pictCueOff = PictureResources::named(QStringLiteral("PROMPT_CueOff"));
    m_pictCueOn = PictureResources::named(QStringLiteral("PROMPT_CueOn"));

    m_oPlayButton = CreateButton(1, 8, 0, 38, 40, "PROMPT_Play", "Start prompting");
    CreateButton(0, 46, 0, 38, 40, "PROMPT_CueBeginning", "Go to the beginning");
    CreateButton(2, 84, 0, 38, 40, "PROMPT_CueEnd", "Go to the end");
    m_oSettings = CreateButton(6, 122, 0, 38, 40, "PROMPT_ControlSettings", "Change settings");
    m_oFitToTime = CreateButton(10, 160, 0, 31, 40, "PROMPT_FitTime", "Adjust speed to fit remaining time");

    auto slider = std::make_unique<clsPrompterSlider>();
    slider->Constructor(4);
    slider->setLeft(m_oFitToTime->Left() + m_oFitToTime->Width());
    slider->setTop(0);
    slider->setWidth(154);
    slider->setHeight(40);
    slider->setMinimum(-5);
    slider->setMaximum(5);
    slider->setBackgroundColor(AppColors::ToolbarScrollTimePromptBarSliderBackColor());
    slider->setToolTip(QStringLiteral("Adjust prompter speed"));
    m_oSlider = slider.get();
    AddControl(std::move(slider));

    // This button gets no picture by name; its icon comes from the cue pictures, and
    // SetCueMenuEnabled then sets it from the preferences.
    m_oToggleCue = CreateButton(11, 345, 0, 31, 40, QString(), "Turn Cue Off");
    m_oToggleCue->setIcon(m_pictCueOn);
    SetCueMenuEnabled();

    // The mini toolbar has no previous, next or exit buttons. Those pointers stay null, and the
    // enable setters check for null.
    if (!mini) {
        m_oPrevScript = CreateButton(7, 386, 0, 31, 40, "PROMPT_Script_prev", "Go to the previous script");
        m_oNextScript = CreateButton(8, 417, 0, 31, 40, "PROMPT_Script_next", "Go to the next script");
        CreateButton(9, 464, 0, 44, 40, "PROMPT_Exit", "Exit to the editor");
    }
    m_picLogo = PictureResources::named(QStringLiteral("HOME_Logo"));
    // The toolbar starts dirty, so the first Update after a host is set paints it.
    Dirty = true;
}

clsPrompterToolbar::~clsPrompterToolbar()
{
    // Controls outlive nothing of ours: detach them before they go.
    Close();
}

void clsPrompterToolbar::AddControl(std::unique_ptr<clsPrompterControl> control)
{
    // The back-pointer is set before the vector takes ownership. The raw pointers kept in members
    // stay valid because moving a unique_ptr does not move its object.
    control->Toolbar = this;
    m_aroControl.push_back(std::move(control));
}

clsPrompterButton* clsPrompterToolbar::CreateButton(int64_t id, int64_t left, int64_t top, int64_t width,
                                                    int64_t height, const QString& pictureName,
                                                    const QString& tooltip)
{
    auto b = std::make_unique<clsPrompterButton>();
    b->Constructor(id, pictureName.isEmpty() ? nullptr : PictureResources::named(pictureName));
    b->setLeft(left);
    b->setTop(top);
    b->setWidth(width);
    b->setHeight(height);
    b->setBackgroundColor(kButtonColor);
    b->setToolTip(tooltip);
    // The raw pointer is taken before the move, because b is empty afterwards.
    clsPrompterButton* raw = b.get();
    AddControl(std::move(b));
    return raw;
}

void clsPrompterToolbar::Close()
{
    for (auto& c : m_aroControl)
        c->Close();
}

void clsPrompterToolbar::ControlAction(int64_t id)
{
    clsPrompter* p = m_oPrompter;
    // No control created here has id 3 or 5; any unknown id is ignored.
    switch (id) {
    case 0: if (p) p->GotoBeginning(); break;
    case 1: if (p) p->PromptToggle(); break;
    case 2: if (p) p->GotoEnd(); break;
    case 3: if (p) p->Slower(); break;
    case 4:
        if (p) {
            // The slider action sets Speed directly and the current speed through its setter; both
            // come from the same slider value.
            p->Speed = PrompterSpeed();
            p->setCurrentSpeed(CurrentSpeed());
        }
        break;
    case 5: if (p) p->Faster(); break;
    case 6: if (m_wHost) m_wHost->ShowSettings(); break;
    case 7: PromptPreviousScript(); break;
    case 8: PromptNextScript(); break;
    case 9: if (onStopPrompting) onStopPrompting(); break;
    case 10: if (m_wHost) m_wHost->ShowFitToTime(); break;
    case 11: ToggleCueState(); break;
    default: break;
    }
}

void clsPrompterToolbar::PromptPreviousScript()
{
    // The prompter starts over whatever the script list then does.
    if (m_oPrompter) {
        m_oPrompter->Clear();
        m_oPrompter->GotoBeginning();
    }
    if (onPromptPreviousScript)
        onPromptPreviousScript();
    else if (const std::shared_ptr<IScript> script = m_oPrompter ? m_oPrompter->Script() : nullptr)
        script->PromptPreviousScript();
}

void clsPrompterToolbar::PromptNextScript()
{
    if (m_oPrompter) {
        m_oPrompter->Clear();
        m_oPrompter->GotoBeginning();
    }
    if (onPromptNextScript)
        onPromptNextScript();
    else if (const std::shared_ptr<IScript> script = m_oPrompter ? m_oPrompter->Script() : nullptr)
        script->PromptNextScript();
}

double clsPrompterToolbar::PrompterSpeed()
{
    // Example: a slider value of 2.5 gives a speed of 0.5.
    return m_oSlider->Value() / 5.0;
}

void clsPrompterToolbar::setPrompterSpeed(double speed)
{
    // Example: 0.5 sets the slider to 2.5. A speed beyond ±1 ends at the slider's bounds.
    m_oSlider->setValue(5.0 * speed);
}

double clsPrompterToolbar::CurrentSpeed()
{
    return m_oSlider->Value() / 5.0;
}

void clsPrompterToolbar::setCurrentSpeed(double speed)
{
    // An equal value leaves the slider untouched.
    if (m_oSlider->Value() != 5.0 * speed)
        m_oSlider->setValue(5.0 * speed);
}

void clsPrompterToolbar::setPlayButtonIcon(const QString& pictureName)
{
    m_oPlayButton->setIcon(PictureResources::named(pictureName));
}

void clsPrompterToolbar::SetCueMenuEnabled()
{
    // Any pointer type other than None counts as the cue being on.
    const bool on = mPreferences::PrompterCue() != PrompterPointerType::None;
    m_bCueState = on;
    m_oToggleCue->setIcon(on ? m_pictCueOn : m_pictCueOff);
    m_oToggleCue->setToolTip(on ? QStringLiteral("Turn Cue Off") : QStringLiteral("Turn Cue On"));
}

void clsPrompterToolbar::ToggleCueState()
{
    // Toggling sets the prompter's pointer to None or to Arrow, not to the type set in the
    // preferences. The icon and tooltip then offer the opposite action.
    if (m_bCueState) {
        if (m_oPrompter)
            m_oPrompter->PointerType = PrompterPointerType::None;
        m_oToggleCue->setIcon(m_pictCueOff);
        m_oToggleCue->setToolTip(QStringLiteral("Turn Cue On"));
    } else {
        if (m_oPrompter)
            m_oPrompter->PointerType = PrompterPointerType::Arrow;
        m_oToggleCue->setIcon(m_pictCueOn);
        m_oToggleCue->setToolTip(QStringLiteral("Turn Cue Off"));
    }
    m_bCueState = !m_bCueState;
}

void clsPrompterToolbar::setWidth(int64_t width)
{
    if (width != mWidth) {
        mWidth = width;
        Dirty = true;
    }
}

void clsPrompterToolbar::setHeight(int64_t height)
{
    if (height != mHeight) {
        mHeight = height;
        Dirty = true;
    }
}

void clsPrompterToolbar::setSettingsButtonEnabled(bool enabled)
{
    if (m_oSettings)
        m_oSettings->setEnabled(enabled);
}

void clsPrompterToolbar::setFitToTimeButtonEnabled(bool enabled)
{
    if (m_oFitToTime)
        m_oFitToTime->setEnabled(enabled);
}

void clsPrompterToolbar::setPreviousScriptButtonEnabled(bool enabled)
{
    if (m_oPrevScript)
        m_oPrevScript->setEnabled(enabled);
}

void clsPrompterToolbar::setNextScriptButtonEnabled(bool enabled)
{
    if (m_oNextScript)
        m_oNextScript->setEnabled(enabled);
}

bool clsPrompterToolbar::IsUpdateRequired()
{
    // The toolbar needs repainting if it or any of its controls is dirty.
    if (Dirty)
        return true;
    for (const auto& c : m_aroControl)
        if (c->Dirty)
            return true;
    return false;
}

void clsPrompterToolbar::Update()
{
    // Without a host there is no scale factor. The dirty flags then stay set, so a later Update
    // still paints.
    if (!IsUpdateRequired() || !m_wHost)
        return;
    const double s = m_wHost->ScaleFactor();
    // The buffer is rebuilt when the size or scale changes. Example: 508 × 40 points at scale 2
    // gives a picture of 1016 × 80, whose graphics are scaled so drawing stays in points.
    if (!m_pictBuffer || mWidth != m_iBufferWidth || mHeight != m_iBufferHeight || s != m_pictScale) {
        m_pictScale = s;
        m_iBufferWidth = mWidth;
        m_iBufferHeight = mHeight;
        m_pictBuffer = std::make_shared<Picture>(Numeric::truncToInt64(double(mWidth) * s),
                                                 Numeric::truncToInt64(double(mHeight) * s),
                                                 AppColors::ToolbarScrollTimePromptBarBackColor());
        m_pictBuffer->graphics().setScaleX(s);
        m_pictBuffer->graphics().setScaleY(s);
    }
    Graphics& g = m_pictBuffer->graphics();
    g.setForeColor(AppColors::ToolbarScrollTimePromptBarBackColor());
    g.fillRect(0, 0, double(mWidth), double(mHeight));
    // Every control is redrawn, not only the dirty ones, because the fill above erased them all.
    for (auto& c : m_aroControl) {
        c->Render(g);
        c->Dirty = false;
    }
    // The tooltip is drawn after the controls, so it lies over them. The logo comes last, 10
    // points from the right edge and 5 from the top.
    if (!m_sTooltip.isEmpty())
        DrawTooltip(g, m_sTooltip, m_iTooltipX);
    if (m_picLogo)
        clsPrompterButton::DrawAtSurfaceScale(g, *m_picLogo, double(mWidth - m_picLogo->width() - 10), 5);
    // The version grows with each painting, so a reader of the picture can tell that it changed.
    ++m_iVersion;
    Dirty = false;
}

void clsPrompterToolbar::ShowTooltip(clsPrompterControl* control)
{
    // A tooltip with the same text does nothing, not even moving to the new control's position.
    if (!control || control->ToolTip() == m_sTooltip)
        return;
    m_sTooltip = control->ToolTip();
    m_iTooltipX = control->Left();
    Dirty = true;
}

void clsPrompterToolbar::HideTooltip()
{
    if (m_sTooltip.isEmpty())
        return;
    m_sTooltip.clear();
    Dirty = true;
}

void clsPrompterToolbar::DrawTooltip(Graphics& g, const QString& text, int64_t x)
{
    g.setTextFont(QStringLiteral("SmallSystem"));
    g.setTextSize(0);
    g.setBold(false);
    const int64_t w = int64_t(std::ceil(g.stringWidth(text)));
    const int64_t h = Numeric::truncToInt64(g.textHeight());
    // The box's top is set so that its height of h + 6 ends exactly at the toolbar's bottom edge,
    // with 3 points of padding around the text.
    const int64_t top = mHeight - h - 6;
    g.setForeColor(kTooltipFill);
    g.fillRect(double(x), double(top), double(w + 6), double(h + 6));
    g.setForeColor(kTooltipFrame);
    g.drawRect(double(x), double(top), double(w + 6), double(h + 6));
    g.setForeColor(Color::black());
    g.drawString(text, double(x + 3), double(top + 3) + g.textAscent());
}

clsPrompterControl* clsPrompterToolbar::HitItem(int64_t x, int64_t y)
{
    // The first control in insertion order that contains the point wins.
    for (auto& c : m_aroControl)
        if (c->ContainsPoint(x, y))
            return c.get();
    return nullptr;
}

void clsPrompterToolbar::MouseMove(int64_t x, int64_t y)
{
    clsPrompterControl* c = HitItem(x, y);
    // When the pointer moves to another control, or off all controls, the old one gets MouseExit
    // before the active control changes.
    if (c != m_oActiveControl) {
        if (m_oActiveControl)
            m_oActiveControl->MouseExit();
        m_oActiveControl = c;
    }
    if (m_oActiveControl)
        m_oActiveControl->MouseMove(x, y);
}

bool clsPrompterToolbar::MouseDown(int64_t x, int64_t y)
{
    clsPrompterControl* c = HitItem(x, y);
    // Only a control that accepts the press becomes active. A rejected press leaves the hover
    // target from MouseMove in place.
    if (c && c->MouseDown(x, y)) {
        m_oActiveControl = c;
        return true;
    }
    return false;
}

void clsPrompterToolbar::MouseDrag(int64_t x, int64_t y)
{
    // Drags go to the active control wherever the pointer is, so the slider keeps tracking outside
    // its own bounds.
    if (m_oActiveControl)
        m_oActiveControl->MouseDrag(x, y);
}

void clsPrompterToolbar::MouseUp(int64_t x, int64_t y)
{
    if (m_oActiveControl)
        m_oActiveControl->MouseUp(x, y);
    // The control that got the release receives no MouseExit; the next MouseMove picks the hover
    // target afresh.
    m_oActiveControl = nullptr;
}

void clsPrompterToolbar::MouseExit()
{
    if (m_oActiveControl) {
        m_oActiveControl->MouseExit();
        m_oActiveControl = nullptr;
    }
}
