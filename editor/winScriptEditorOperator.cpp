// The Operator page's toolbar: prompter settings shown at once in the mini prompter or, while the script
// is prompted, in every window through the settings broadcast; the colour panel, the font scale, the mini
// prompter's speed, the key and mouse settings and the timer display.
#include "winScriptEditor.h"

#include "AppColors.h"
#include "EditorHooks.h"
#include "ImageButtonHB.h"
#include "PopupMenuService.h"
#include "RuntimeException.h"
#include "Text.h"
#include "Timer.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptPrompter.h"
#include "clsMacColorPicker.h"
#include "clsPrompter.h"
#include "clsScript.h"
#include "mPreferences.h"
#include "mPrompter.h"

#include <QPointer>
#include <algorithm>

namespace {

bool isPrompting(winScriptEditor& window)
{
    const std::shared_ptr<clsScript> script = window.Script();
    return script != nullptr && script->Prompter() != nullptr;
}

// A bound script always has its mini prompter; without one the command cannot show anything.
ccMiniPrompterDirect& requireMiniPrompter(winScriptEditor& window)
{
    ccMiniPrompterDirect* mini = window.MiniPrompter();
    if (mini == nullptr)
        throw NilObjectException(QStringLiteral("The script has no mini prompter."));
    return *mini;
}

// A setting just written shows in every prompter window through the broadcast while one is open, else
// straight in the mini prompter's scroll model, which is then redrawn.
void showSetting(winScriptEditor& window, const std::function<void(clsPrompter&)>& apply)
{
    if (isPrompting(window)) {
        mPreferences::Update();
        return;
    }
    ccMiniPrompterDirect& mini = requireMiniPrompter(window);
    apply(mini.ScrollModel());
    mini.Canvas()->invalidate();
}

// Pops a menu of `rows` up at the pointer with `current` checked; the chosen row's text, empty when the
// menu was dismissed.
QString popupChoice(QWidget* parent, const QStringList& rows, const QString& current)
{
    PopupMenuService::Request request;
    request.parent = parent;
    for (const QString& row : rows)
        request.rows.push_back({row, row == current});
    const std::optional<size_t> chosen = PopupMenuService::instance().ShowPopup(request);
    if (!chosen || *chosen >= size_t(rows.size()))
        return QString();
    return rows.at(qsizetype(*chosen));
}

// Turns a setting over through its getter and setter; answers the new value.
bool toggleSetting(bool (*get)(), void (*set)(bool))
{
    const bool value = !get();
    set(value);
    return value;
}

} // namespace

// --- toggles ---

void winScriptEditor::btnLooping_Action(bool)
{
    if (!btnLooping->isEnabled())
        return;
    const bool on = toggleSetting(mPreferences::ContinuousLoop, mPreferences::setContinuousLoop);
    btnLooping->setIsActive(on);
    showSetting(*this, [](clsPrompter& p) { p.ContinuousLoop = mPreferences::ContinuousLoop(); });
}

void winScriptEditor::btnDualScreen_Action(bool)
{
    if (!btnDualScreen->isEnabled())
        return;
    const bool on = toggleSetting(mPreferences::DualScreenMode, mPreferences::setDualScreenMode);
    mPreferences::Update();
    btnDualScreen->setIsActive(on);
    // The standby picture takes the front on the talent screen; the editor comes back in front after it.
    if (on)
        tmrFocus->setMode(Timer::Mode::Single);
}

void winScriptEditor::btnFullScreen_Action(bool)
{
    if (!btnFullScreen->isEnabled())
        return;
    const bool on = toggleSetting(mPreferences::FullScreenMode, mPreferences::setFullScreenMode);
    mPreferences::Update();
    btnFullScreen->setIsActive(on);
    btnFullScreen->setEnabled(true);
    UpdateUI();
}

namespace {

void toggleMirror(winScriptEditor& window, ImageButtonHB* button, bool (*get)(), void (*set)(bool))
{
    if (!button->isEnabled())
        return;
    const bool on = toggleSetting(get, set);
    if (isPrompting(window))
        mPreferences::Update();
    button->setEnabled(false);
    button->setIsActive(on);
    button->setEnabled(true);
    mPrompter::UpdateStandby();
}

} // namespace

void winScriptEditor::btnHorizontal_Action(bool)
{
    toggleMirror(*this, btnHorizontal, mPreferences::HorizontalMirror, mPreferences::setHorizontalMirror);
}

void winScriptEditor::btnVertical_Action(bool)
{
    toggleMirror(*this, btnVertical, mPreferences::VerticalMirror, mPreferences::setVerticalMirror);
}

// --- popups ---

void winScriptEditor::btnCueShape_Action(bool)
{
    const QStringList rows = {QStringLiteral("None"), QStringLiteral("Arrow")};
    const int64_t current = mPreferences::PrompterCue() != PrompterPointerType::None ? 1 : 0;
    const QString chosen = popupChoice(this, rows, rows.at(current));
    const qsizetype index = rows.indexOf(chosen);
    if (index < 0 || index == current)
        return;
    mPreferences::setPrompterCue(index == 1 ? PrompterPointerType::Arrow : PrompterPointerType::None);
    showSetting(*this, [](clsPrompter& p) { p.PointerType = mPreferences::PrompterCue(); });
}

namespace {

const QStringList& lineSpacingRows()
{
    static const QStringList rows = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"),
                                     QStringLiteral("2.5"), QStringLiteral("3")};
    return rows;
}

// The chosen spacing when it differs from the stored one (written by then); none otherwise.
std::optional<double> chooseLineSpacing(QWidget* parent)
{
    const QString current = Text::doubleText(mPreferences::LineSpacing());
    const QString chosen = popupChoice(parent, lineSpacingRows(), current);
    if (chosen.isEmpty() || chosen == current)
        return std::nullopt;
    const double spacing = chosen.toDouble();
    mPreferences::setLineSpacing(spacing);
    return spacing;
}

} // namespace

void winScriptEditor::btnLineSpacing_Action(bool)
{
    if (!chooseLineSpacing(this))
        return;
    setLineSpacing(mPreferences::LineSpacing());
    requireMiniPrompter(*this).DisplayScript(m_oScript, getDoc(), this);
}

void winScriptEditor::btnLineSpacingArrow_Action(bool)
{
    const std::optional<double> spacing = chooseLineSpacing(this);
    if (!spacing)
        return;
    ReloadMiniPrompter();
    setLineSpacing(*spacing);
}

namespace {

void chooseMargin(winScriptEditor& window)
{
    QStringList rows;
    for (const int margin : {0, 2, 5, 10, 20, 30, 40, 50, 100})
        rows << QString::number(margin);
    const QString current = QString::number(mPreferences::PrompterMargin());
    const QString chosen = popupChoice(&window, rows, current);
    if (chosen.isEmpty() || chosen == current)
        return;
    mPreferences::setPrompterMargin(chosen.toLongLong());
    requireMiniPrompter(window).DisplayScript(window.Script(), window.getDoc(), &window);
}

} // namespace

void winScriptEditor::btnMargins_Action(bool)
{
    chooseMargin(*this);
}

void winScriptEditor::btnMarginArrow_Action(bool)
{
    chooseMargin(*this);
}

// --- colours ---

namespace {

void showColorPanel(winScriptEditor& window, ImageButtonHB* button, const QString& tag, const Color& current)
{
    if (AppColors::MacColorPicker == nullptr)
        return;
    // The panel may outlive the window; a report after the window has gone is dropped.
    QPointer<winScriptEditor> target(&window);
    AppColors::MacColorPicker->ShowColorPicker(
        &window, tag, current,
        [target](const QString& reportedTag, Color c) {
            if (target != nullptr)
                target->UpdateColor(reportedTag, c);
        },
        button->toolTip(), false);
}

} // namespace

void winScriptEditor::btnCueColor_Action(bool)
{
    showColorPanel(*this, btnCueColor, QStringLiteral("Cue Color"), mPreferences::CueColor());
}

void winScriptEditor::btnDefaultFontColor_Action(bool)
{
    showColorPanel(*this, btnDefaultFontColor, QStringLiteral("Font Color"), mPreferences::PrompterTextColor());
}

void winScriptEditor::btnPrompterBackColor_Action(bool)
{
    showColorPanel(*this, btnPrompterBackColor, QStringLiteral("Background Color"),
                   mPreferences::PrompterBackgroundColor());
}

// --- speed, font scale and control settings ---

void winScriptEditor::btnScrollFaster_Action(bool)
{
    if (ccMiniPrompterDirect* mini = MiniPrompter())
        mini->ScrollModel().Faster();
}

void winScriptEditor::btnScrollSlower_Action(bool)
{
    if (ccMiniPrompterDirect* mini = MiniPrompter())
        mini->ScrollModel().Slower();
}

void winScriptEditor::changeFontScaleByIncrement(int64_t increment)
{
    const int64_t old = mPreferences::PrompterFontSize();
    const int64_t scale = std::min<int64_t>(200, std::max<int64_t>(10, old + increment));
    mPreferences::setPrompterFontSize(scale);
    mPreferences::Update();
    if (scale != old)
        ReloadMiniPrompter();
}

void winScriptEditor::btnFontScaleDecrease_Action(bool)
{
    changeFontScaleByIncrement(-10);
}

void winScriptEditor::btnFontScaleIncrease_Action(bool)
{
    changeFontScaleByIncrement(10);
}

void winScriptEditor::btnControlSettings_Action(bool)
{
    if (btnControlSettings->isVisible() && btnControlSettings->isEnabled())
        EditorHooks::ShowControlSettings(this);
}

// --- the timer display ---

void winScriptEditor::btnShowTimer_Action(bool isContextualClick)
{
    if (!btnShowTimer->isEnabled())
        return;
    if (isContextualClick) {
        Action_ShowTimerPopup();
        return;
    }
    const bool on = toggleSetting(mPreferences::ShowTimer, mPreferences::setShowTimer);
    btnShowTimer->setIsActive(on);
    btnShowTimerArrow->setEnabled(on);
    showSetting(*this, [](clsPrompter& p) {
        p.ShowTimeElapsed = mPreferences::ShowTimer() && mPreferences::ShowTimeElapsed();
        p.ShowTimeRemaining = mPreferences::ShowTimer() && mPreferences::ShowTimeRemaining();
    });
}

void winScriptEditor::btnShowTimerArrow_Action(bool)
{
    Action_ShowTimerPopup();
}

void winScriptEditor::Action_ShowTimerPopup()
{
    if (!btnShowTimerArrow->isEnabled())
        return;
    PopupMenuService::Request request;
    request.parent = this;
    request.rows.push_back({QStringLiteral("Time elapsed"), mPreferences::ShowTimeElapsed()});
    request.rows.push_back({QStringLiteral("Time remaining"), mPreferences::ShowTimeRemaining()});
    const std::optional<size_t> chosen = PopupMenuService::instance().ShowPopup(request);
    if (!chosen)
        return;
    // Tag 1 is elapsed time, tag 2 remaining time: the rows in their order.
    if (*chosen == 0) {
        mPreferences::setShowTimeElapsed(true);
        mPreferences::setShowTimeRemaining(false);
    } else if (*chosen == 1) {
        mPreferences::setShowTimeRemaining(true);
        mPreferences::setShowTimeElapsed(false);
    } else {
        return;
    }
    showSetting(*this, [](clsPrompter& p) {
        p.ShowTimeElapsed = mPreferences::ShowTimeElapsed();
        p.ShowTimeRemaining = mPreferences::ShowTimeRemaining();
    });
}
