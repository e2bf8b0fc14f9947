// The preferences dialog: its form, the three ways of opening, loading, validation, commit and the live
// handlers of its controls.
#include "winPreferences.h"

#include "AppColors.h"
#include "ColorButtonHB.h"
#include "EventGuard.h"
#include "ImageButtonHB.h"
#include "LangTranslations.h"
#include "MessageDialogService.h"
#include "PictureResources.h"
#include "QRT_ccOKCancel.h"
#include "Text.h"
#include "cboFontComboBox.h"
#include "ccPreferenceControls.h"
#include "ccStandbyImage.h"
#include "clsMacColorPicker.h"
#include "mPreferences.h"
#include "winTalentStandby.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

// Every dialog shares this one function-local static. It stays empty until setUpdateCheck stores a
// check, so a dialog whose button is clicked before then gets the "no check" path in
// btnUpdateCheck_Action.
winPreferences::UpdateCheck& updateCheck()
{
    static winPreferences::UpdateCheck check;
    return check;
}

// Geometry of the pages: caption labels end at kCaptionRight, their controls start at kControlLeft.
constexpr int kCaptionLeft = 20;
constexpr int kCaptionWidth = 200;
// Captions are 200 wide from x = 20, so their right-aligned text ends at 220, which leaves a
// 12-pixel gap before the controls at 232.
constexpr int kControlLeft = 232;
// setTextColor writes these colours into every palette group, so a disabled label turns gray only
// when it is given kDisabledLabel explicitly.
const QColor kEnabledLabel(0x00, 0x00, 0x00);
const QColor kDisabledLabel(0x99, 0x99, 0x99);

// The caption is 24 pixels high, the same as the controls placed at the same top, so its
// vertically centred text lines up with its control.
QLabel* caption(const QString& text, QWidget* page, int top)
{
    auto* label = new QLabel(text, page);
    label->setGeometry(kCaptionLeft, top, kCaptionWidth, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A copy of the widget's font at 11 pixels, used for the slider end labels and the update page's
// explanation.
QFont smallFont(const QWidget* w)
{
    QFont f = w->font();
    f.setPixelSize(11);
    return f;
}

void setTextColor(QLabel* label, const QColor& c)
{
    // The same colour in every state: a disabled label shows exactly the colour it was given.
    QPalette p = label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::WindowText, c);
    label->setPalette(p);
}

// End labels are 100 wide. A right-aligned one at kControlLeft + 200 ends at kControlLeft + 300,
// the right end of a 300-wide slider, so each pair sits under its slider's two ends.
QLabel* endLabel(const QString& text, QWidget* page, int left, int top, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, page);
    label->setGeometry(left, top, 100, 16);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(smallFont(label));
    return label;
}

// Without tracking, valueChanged comes only when the handle is released. The transparency slider
// tracks, so the prompter's opacity follows the drag.
QSlider* slider(QWidget* page, int top, int maximum, int value, bool tracking)
{
    auto* s = new QSlider(Qt::Horizontal, page);
    s->setGeometry(kControlLeft, top, 300, 24);
    s->setRange(0, maximum);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTickPosition(QSlider::NoTicks);
    s->setTracking(tracking);
    return s;
}

// The first row is chosen only when rows are given. Popups built empty have no row until
// Event_Open fills them and a way of opening picks one.
QComboBox* comboBox(QWidget* page, int top, int width, const QStringList& rows, bool editable)
{
    auto* box = new QComboBox(page);
    box->setEditable(editable);
    if (editable)
        box->setCompleter(nullptr); // no auto-completion but in the font box
    box->addItems(rows);
    box->setCurrentIndex(0);
    box->setGeometry(kControlLeft, top, width, 24);
    return box;
}

// With no focus, Tab passes over the swatches; they are used by clicking.
ColorButtonHB* swatch(QWidget* page, int left, int top)
{
    auto* s = new ColorButtonHB(page);
    s->setGeometry(left, top, 40, 22);
    s->setButtonColor(Color::black());
    s->setHasBorder(true);
    s->setBorderColor(Color::black());
    s->setFocusPolicy(Qt::NoFocus);
    return s;
}

QFrame* separator(QWidget* page, int top)
{
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(kCaptionLeft, top, 600, 2);
    return line;
}

// The slider position of a stored fraction: maximum × fraction cut toward zero, kept within what an int holds.
int sliderValue(int maximum, double fraction)
{
    // Example: maximum 100 and fraction 0.505 give 50.5, which becomes 50. A NaN or infinite
    // product gives 0. A product of 1e12 is held at INT32_MAX, and QSlider::setValue then keeps it
    // within the slider's range.
    const double product = double(maximum) * fraction;
    if (!std::isfinite(product))
        return 0;
    return int(std::clamp(product, double(INT32_MIN), double(INT32_MAX)));
}

// The inverse of sliderValue: 45 of a maximum of 90 gives 0.5. It needs a maximum above zero,
// which all three sliders have (100, 100 and 90).
double fractionOf(const QSlider* s)
{
    return double(s->value()) / double(s->maximum());
}

} // namespace

// Replaces the check for every dialog, including one already open, because each click reads it
// again through updateCheck().
void winPreferences::setUpdateCheck(UpdateCheck check)
{
    updateCheck() = std::move(check);
}

// All six pages are built every time. The way of opening that follows removes the tabs it does not
// show.
winPreferences::winPreferences(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);
    setFixedSize(kWidth, kHeight);

    // The tab positions are 0 Style, 1 Playback, 2 Display, 3 Controls, 4 Standby, 5 Auto Update.
    // DisplayControlSettings and DisplayFromPrompter remove tabs by position, so adding or
    // reordering a tab changes which pages they keep.
    tbPrefs = new QTabWidget(this);
    tbPrefs->setGeometry(12, 10, 649, 490);
    tbPrefs->addTab(createStylePage(), QStringLiteral("Style Settings"));
    tbPrefs->addTab(createPlaybackPage(), QStringLiteral("Playback Settings"));
    tbPrefs->addTab(createDisplayPage(), QStringLiteral("Display Settings"));

    auto* controlsPage = new QWidget;
    ccPreferenceControls1 = new ccPreferenceControls(controlsPage);
    ccPreferenceControls1->move(24, 12);
    tbPrefs->addTab(controlsPage, QStringLiteral("Controls"));

    auto* standbyPage = new QWidget;
    oStandbyImage = new ccStandbyImage(standbyPage);
    oStandbyImage->move(12, 12);
    tbPrefs->addTab(standbyPage, QStringLiteral("Standby"));

    tbPrefs->addTab(createUpdatePage(), QStringLiteral("Auto Update"));
    tbPrefs->setCurrentIndex(0);

    QRT_ccOKCancel1 = new QRT_ccOKCancel(this);
    // Right-aligned: the OK/Cancel pair ends 20 pixels from the dialog's right edge.
    QRT_ccOKCancel1->setGeometry(kWidth - 20 - QRT_ccOKCancel::kWidth, 510, QRT_ccOKCancel::kWidth,
                                 QRT_ccOKCancel::kHeight);
    connect(QRT_ccOKCancel1, &QRT_ccOKCancel::OKClicked, this,
            [this] { EventGuard::run([this] { QRT_ccOKCancel1_OKClicked(); }); });
    connect(QRT_ccOKCancel1, &QRT_ccOKCancel::CancelClicked, this,
            [this] { EventGuard::run([this] { QRT_ccOKCancel1_CancelClicked(); }); });

    btnDefaults = new QPushButton(QStringLiteral("Default Values"), this);
    btnDefaults->setGeometry(20, 512, 120, 24);
    // Without auto-default the button never becomes the dialog's default, so Enter cannot reset
    // every preference.
    btnDefaults->setAutoDefault(false);
    connect(btnDefaults, &QPushButton::clicked, this, [this] { EventGuard::run([this] { btnDefaults_Action(); }); });

    // The controls' own opening, then the window's: every popup has its rows before a way of opening loads.
    cboPrompterSize_Open();
    Event_Open();
}

winPreferences::~winPreferences() = default;

// The Style page's fields are loaded, validated and stored only when the dialog opens with all
// pages.
QWidget* winPreferences::createStylePage()
{
    auto* page = new QWidget;

    caption(QStringLiteral("Default Font:"), page, 20)->setObjectName(QStringLiteral("StaticText16"));
    cboFont = new cboFontComboBox(page);
    cboFont->setGeometry(kControlLeft, 20, 240, 24);
    connect(cboFont, &cboFontComboBox::FontChanged, this, [this] { EventGuard::run([this] { cboFont_FontChanged(); }); });

    caption(QStringLiteral("Default Font Size:"), page, 54)->setObjectName(QStringLiteral("Label12"));
    cboSize = comboBox(page, 54, 80,
                       {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                        QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("32"), QStringLiteral("48"),
                        QStringLiteral("72")},
                       true);
    // Each edit updates m_iSize at once. OkAction stores that member, not the box's text.
    connect(cboSize, &QComboBox::editTextChanged, this, [this] { EventGuard::run([this] { cboSize_Change(); }); });

    caption(QStringLiteral("Default Font Attributes:"), page, 88)->setObjectName(QStringLiteral("Label13"));
    // Pairs each button's member pointer with its two icons, so one loop builds all four buttons
    // and stores each into its member.
    struct Attribute {
        ImageButtonHB** button;
        std::shared_ptr<Picture> normal, active;
    };
    const Attribute attributes[] = {{&cvBold, EDIT_Bold(), EDIT_Bold_Active()},
                                    {&cvItalic, EDIT_Italic(), EDIT_Italic_Active()},
                                    {&cvUnderline, EDIT_Underline(), EDIT_Underline_Active()},
                                    {&cvStrikethrough, EDIT_Strikethrough(), EDIT_Strikethrough_Active()}};
    int left = kControlLeft;
    for (const Attribute& a : attributes) {
        auto* button = new ImageButtonHB(page);
        // Buttons 26 wide at 32-pixel steps leave 6-pixel gaps. The four span x = 232 to 354.
        button->setGeometry(left, 87, 26, 26);
        button->SetIcons(a.normal, a.active);
        button->setHasBackgroundColor(true);
        button->setBackgroundColor(Color::white());
        button->setHasBorder(true);
        button->setBorderColor(Color::black());
        // Capturing the button lets one handler toggle whichever of the four was clicked.
        connect(button, &ImageButtonHB::Action, this, [this, button](bool contextual) {
            EventGuard::run([&] { cvAttribute_Action(button, contextual); });
        });
        *a.button = button;
        left += 32;
    }

    caption(QStringLiteral("Default Font Color:"), page, 122)->setObjectName(QStringLiteral("Label14"));
    cvFontColor = swatch(page, kControlLeft, 123);
    connect(cvFontColor, &ColorButtonHB::Action, this, [this] { EventGuard::run([this] { cvFontColor_Action(); }); });

    separator(page, 162)->setObjectName(QStringLiteral("Separator2"));

    caption(QStringLiteral("Prompter Font Scale Size:"), page, 178)->setObjectName(QStringLiteral("StaticText19"));
    QStringList scales;
    // Twenty rows, 10 to 200 in steps of 10, as bare numbers. cboPrompterSize_Open later appends
    // the '%' sign to each.
    for (int percent = 10; percent <= 200; percent += 10)
        scales << QString::number(percent);
    cboPrompterSize = comboBox(page, 178, 100, scales, true);
    connect(cboPrompterSize, &QComboBox::editTextChanged, this,
            [this] { EventGuard::run([this] { cboPrompterSize_Change(); }); });

    caption(QStringLiteral("Margin:"), page, 212)->setObjectName(QStringLiteral("StaticText20"));
    cboMargin = comboBox(page, 212, 80,
                         {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"),
                          QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                          QStringLiteral("100")},
                         true);

    caption(QStringLiteral("Line Spacing:"), page, 246)->setObjectName(QStringLiteral("stLineSpacing"));
    cboLineSpacing = comboBox(page, 246, 80,
                              {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("2.5"),
                               QStringLiteral("3")},
                              true);

    caption(QStringLiteral("Cue:"), page, 280)->setObjectName(QStringLiteral("StaticText17"));
    // Not editable. Row 0 is None and row 1 is Arrow, the same indices LoadPreferences and
    // OkAction use.
    pmCuePointer = comboBox(page, 280, 120, {QStringLiteral("None"), QStringLiteral("Arrow")}, false);
    connect(pmCuePointer, &QComboBox::currentIndexChanged, this,
            [this] { EventGuard::run([this] { pmCuePointer_Change(); }); });
    cvCueColor = swatch(page, kControlLeft + 130, 281);
    // comboBox picked None before the connection existed, so pmCuePointer_Change never ran to hide
    // the swatch. It is hidden here instead.
    cvCueColor->setVisible(false);
    connect(cvCueColor, &ColorButtonHB::Action, this, [this] { EventGuard::run([this] { cvCueColor_Action(); }); });

    caption(QStringLiteral("Background Color:"), page, 314)->setObjectName(QStringLiteral("StaticText18"));
    cvBgColor = swatch(page, kControlLeft, 315);
    connect(cvBgColor, &ColorButtonHB::Action, this, [this] { EventGuard::run([this] { cvBgColor_Action(); }); });
    return page;
}

QWidget* winPreferences::createPlaybackPage()
{
    auto* page = new QWidget;
    lblTimer = caption(QStringLiteral("Timer:"), page, 20);
    // Built empty; Event_Open gives it the rows Off, Time Elapsed and Time Remaining.
    cmboTimer = comboBox(page, 20, 180, {}, false);

    ckShowProgress = new QCheckBox(QStringLiteral("Show Progress Indicator"), page);
    ckShowProgress->setGeometry(kControlLeft, 56, 300, 22);
    ckContinuousLoop = new QCheckBox(QStringLiteral("Continuous Loop"), page);
    ckContinuousLoop->setGeometry(kControlLeft, 86, 300, 22);

    caption(QStringLiteral("Acceleration:"), page, 128)->setObjectName(QStringLiteral("Label2"));
    // Both playback sliders run 0 to 100, start at 50 and report only on release.
    sldAcceleration = slider(page, 128, 100, 50, false);
    Label3 = endLabel(LangTranslations::kD_Gradual(), page, kControlLeft, 154, Qt::AlignLeft);
    Label4 = endLabel(LangTranslations::kD_Abrupt(), page, kControlLeft + 200, 154, Qt::AlignRight);

    caption(QStringLiteral("Overall Speed:"), page, 188)->setObjectName(QStringLiteral("Label5"));
    sldOverallSpeed = slider(page, 188, 100, 50, false);
    Label6 = endLabel(LangTranslations::kD_Slower(), page, kControlLeft, 214, Qt::AlignLeft);
    Label7 = endLabel(LangTranslations::kD_Faster(), page, kControlLeft + 200, 214, Qt::AlignRight);
    return page;
}

QWidget* winPreferences::createDisplayPage()
{
    auto* page = new QWidget;
    lblPromptingWindow = caption(QStringLiteral("Prompting Window:"), page, 20);
    cmboPromptingWindow = comboBox(page, 20, 180, {}, false);
    connect(cmboPromptingWindow, &QComboBox::currentIndexChanged, this,
            [this] { EventGuard::run([this] { cmboPromptingWindow_Change(); }); });

    lblTransparency = caption(QStringLiteral("Window Transparency:"), page, 60);
    // 0 to 90 with tracking, so every step previews the opacity live.
    sldTransparency = slider(page, 60, 90, 0, true);
    connect(sldTransparency, &QSlider::valueChanged, this,
            [this] { EventGuard::run([this] { sldTransparency_ValueChanged(); }); });
    lblTransMin = endLabel(QStringLiteral("0%"), page, kControlLeft, 86, Qt::AlignLeft);
    lblTransMax = endLabel(QStringLiteral("90%"), page, kControlLeft + 200, 86, Qt::AlignRight);
    // Transparency starts disabled. cmboPromptingWindow_Change enables it only when Floating is
    // chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{lblTransparency, sldTransparency, lblTransMin, lblTransMax})
        w->setEnabled(false);
    // The labels are grayed by hand, because setTextColor has pinned their colour for the disabled
    // state too.
    setTransparencyLabelsColor(kDisabledLabel);

    caption(QStringLiteral("Mirror Output:"), page, 122)->setObjectName(QStringLiteral("lblMirrorOutput"));
    cmboMirror = comboBox(page, 122, 180, {}, false);

    lblHardware = caption(QStringLiteral("Hardware Support:"), page, 158);
    cmboHardware = comboBox(page, 158, 180, {}, false);
    return page;
}

QWidget* winPreferences::createUpdatePage()
{
    auto* page = new QWidget;
    chkSUCheckAtStartup = new QCheckBox(QStringLiteral("Automatically check for product updates"), page);
    chkSUCheckAtStartup->setGeometry(20, 20, 400, 22);

    Label1 = new QLabel(QStringLiteral("Uses the active internet connection, if available, to contact our web site to "
                                       "inform you if a new version is available."),
                        page);
    Label1->setGeometry(40, 46, 560, 34);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(smallFont(Label1));
    setTextColor(Label1, QColor(0x6C, 0x6C, 0x6C));

    btnUpdateCheck = new QPushButton(QStringLiteral("Check Now"), page);
    btnUpdateCheck->setGeometry(20, 92, 110, 26);
    btnUpdateCheck->setAutoDefault(false);
    connect(btnUpdateCheck, &QPushButton::clicked, this,
            [this] { EventGuard::run([this] { btnUpdateCheck_Action(); }); });
    progUpdates = new QProgressBar(page);
    progUpdates->setGeometry(140, 96, 100, 18);
    progUpdates->setRange(0, 0); // no steps: the bar only shows that work goes on
    progUpdates->setTextVisible(false);
    // Shown only while a check runs. Handle_Update hides it again.
    progUpdates->setVisible(false);

    separator(page, 134)->setObjectName(QStringLiteral("Separator1"));

    auto* lastCheck = new QLabel(QStringLiteral("Last check:"), page);
    lastCheck->setObjectName(QStringLiteral("StaticText110"));
    lastCheck->setGeometry(20, 148, 100, 22);
    // LoadPreferences replaces this with the stored last-check text when all pages are shown.
    lblLastThisCheck = new QLabel(QStringLiteral("Not checked."), page);
    lblLastThisCheck->setGeometry(124, 148, 480, 22);
    lblLastThisCheck->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return page;
}

// --- the ways of opening ---

void winPreferences::ShowFromEditor(QWidget* window)
{
    // The QPointer matters if the dialog is destroyed during exec, for example along with its
    // parent. data() is then null and the delete does nothing.
    QPointer<winPreferences> dialog = new winPreferences(window);
    // With a parent, only that window is blocked; without one, the whole application is.
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->Display();
    dialog->exec();
    delete dialog.data();
}

winPreferences* winPreferences::ShowControlSettings(QWidget* window)
{
    // Shown without exec, so this returns at once. With WA_DeleteOnClose, done() deletes the
    // dialog, so the returned pointer is valid only while it is open and must not be deleted by
    // the caller.
    auto* dialog = new winPreferences(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->DisplayControlSettings();
    dialog->show();
    return dialog;
}

void winPreferences::ShowFromPrompter(QWidget* prompterWindow)
{
    // The prompter window is both the parent and the window whose opacity is previewed. From the
    // mini prompter the previewed window is null, so dragging the slider changes nothing live and
    // Cancel has no opacity to restore.
    showOverPrompter(prompterWindow, prompterWindow);
}

void winPreferences::ShowFromMiniPrompter(QWidget* editorWindow)
{
    showOverPrompter(editorWindow, nullptr);
}

void winPreferences::showOverPrompter(QWidget* prompterWindow, QWidget* previewed)
{
    QPointer<QWidget> prompter(prompterWindow);
    QPointer<winPreferences> dialog = new winPreferences(prompterWindow);
    dialog->setWindowModality(prompterWindow ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->DisplayFromPrompter(previewed);
    // A prompter window that stays on top would hide the dialog; it gets its place back afterwards.
    const bool wasOnTop = prompter && prompter->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    winTalentStandby::setTopMost(prompter, false);
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog->exec();
    delete dialog.data();
    // The QPointer skips the restore when the prompter was destroyed while the dialog ran.
    if (prompter && wasOnTop)
        winTalentStandby::setTopMost(prompter, true);
}

void winPreferences::Display()
{
    pDisplayMode = eDisplayModes::AllPages;
    LoadPreferences();
}

void winPreferences::DisplayControlSettings()
{
    pDisplayMode = eDisplayModes::ControlsOnly;
    LoadPreferences();
    // Three removals of tab 0 leave Controls, Standby and Auto Update. Removing index 1 while more
    // than one tab remains then leaves only Controls.
    for (int i = 0; i < 3; ++i)
        tbPrefs->removeTab(0);
    tbPrefs->setCurrentIndex(0);
    while (tbPrefs->count() > 1)
        tbPrefs->removeTab(1);
}

void winPreferences::DisplayFromPrompter(QWidget* prompterWindow)
{
    pDisplayMode = eDisplayModes::FromPrompter;
    LoadPreferences();
    // Removing Style leaves Playback, Display, Controls, Standby and Auto Update. Removing index 2
    // while more than two remain leaves Playback and Display.
    tbPrefs->removeTab(0);
    tbPrefs->setCurrentIndex(0);
    while (tbPrefs->count() > 2)
        tbPrefs->removeTab(2);
    // These stay visible but disabled. OkAction still writes the values they hold, which are the
    // loaded ones.
    for (QWidget* w : std::initializer_list<QWidget*>{lblHardware, lblPromptingWindow, cmboPromptingWindow,
                                                      cmboHardware, lblTimer})
        w->setEnabled(false);
    m_wPrompterWindow = prompterWindow;
    // The opacity at opening is kept so that CancelAction can undo the slider's live preview.
    if (prompterWindow)
        m_dPrompterOpacity = prompterWindow->windowOpacity();
}

void winPreferences::LoadPreferences()
{
    // AllPages loads everything. FromPrompter loads only the Playback and Display values, and
    // ControlsOnly loads only the keys. OkAction writes the same groups per mode.
    const bool all = pDisplayMode == eDisplayModes::AllPages;
    if (all || pDisplayMode == eDisplayModes::FromPrompter) {
        sldOverallSpeed->setValue(sliderValue(sldOverallSpeed->maximum(), mPreferences::OverallSpeed()));
        sldAcceleration->setValue(sliderValue(sldAcceleration->maximum(), mPreferences::Acceleration()));
        sldTransparency->setValue(sliderValue(sldTransparency->maximum(), mPreferences::FloatingTalentTransparency()));
        // A stored Metal setting picks row 2 only when Event_Open added the Metal row. Otherwise
        // it shows the Open-GL row, and OK then stores Open-GL on and Metal off.
        if (mPreferences::Metal())
            cmboHardware->setCurrentIndex(cmboHardware->count() > 2 ? 2 : 1);
        else
            cmboHardware->setCurrentIndex(mPreferences::OpenGL() ? 1 : 0);
        // Dual-screen wins over full-screen. Rows: 0 Floating, 1 Full-Screen, 2 Dual-Screen.
        if (mPreferences::DualScreenMode())
            cmboPromptingWindow->setCurrentIndex(2);
        else
            cmboPromptingWindow->setCurrentIndex(mPreferences::FullScreenMode() ? 1 : 0);
        ckContinuousLoop->setChecked(mPreferences::ContinuousLoop());
        ckShowProgress->setChecked(mPreferences::ShowProgress());
        const bool horizontal = mPreferences::HorizontalMirror();
        const bool vertical = mPreferences::VerticalMirror();
        // Horizontal only gives 1, vertical only gives 2, both give 3, neither gives 0.
        cmboMirror->setCurrentIndex(horizontal && vertical ? 3 : horizontal ? 1 : vertical ? 2 : 0);
        // With the timer off, row 0 is chosen whatever ShowTimeElapsed holds. With it on, elapsed
        // gives row 1 and anything else gives row 2, Time Remaining.
        if (!mPreferences::ShowTimer())
            cmboTimer->setCurrentIndex(0);
        else
            cmboTimer->setCurrentIndex(mPreferences::ShowTimeElapsed() ? 1 : 2);
    }
    if (all) {
        // Font values go into members. The live handlers update these members, and OkAction stores
        // them.
        m_sFont = mPreferences::FontName();
        m_iSize = mPreferences::FontSize();
        m_cFontColor = mPreferences::PrompterTextColor();
        cvBold->setIsActive(mPreferences::Bold());
        cvItalic->setIsActive(mPreferences::Italic());
        cvStrikethrough->setIsActive(mPreferences::Strikethrough());
        cvUnderline->setIsActive(mPreferences::Underline());
        m_cCueColor = mPreferences::CueColor();
        m_cBackgroundColor = mPreferences::PrompterBackgroundColor();
        m_iPrompterSize = mPreferences::PrompterFontSize();
        pmCuePointer->setCurrentIndex(mPreferences::PrompterCue() == PrompterPointerType::Arrow ? 1 : 0);
        cboMargin->setEditText(QString::number(mPreferences::PrompterMargin()));
        cboLineSpacing->setEditText(Text::doubleText(mPreferences::LineSpacing()));
        cboFont->setFont(m_sFont);
        cboSize->setEditText(QString::number(m_iSize));
        // The '%' matches the rows cboPrompterSize_Open made, for example "100%".
        // cboPrompterSize_Change strips it again when it reads the text back.
        cboPrompterSize->setEditText(QString::number(m_iPrompterSize) + QLatin1Char('%'));
        cvFontColor->setButtonColor(m_cFontColor);
        cvCueColor->setButtonColor(m_cCueColor);
        cvBgColor->setButtonColor(m_cBackgroundColor);
    }
    if (all || pDisplayMode == eDisplayModes::ControlsOnly)
        ccPreferenceControls1->LoadKeys();
    if (all) {
        // The standby page is loaded only with all pages, as are the update settings below.
        oStandbyImage->Load();
        chkSUCheckAtStartup->setChecked(mPreferences::CheckUpdatesAtStartup());
        lblLastThisCheck->setText(mPreferences::SoftwareUpdateLastCheck());
    }
}

void winPreferences::Handle_Update(bool newVersion)
{
    // A check that ends after the dialog closed finds nothing to show and records nothing.
    if (m_bClosed || !btnUpdateCheck)
        return;
    // A failure here goes back to the update check, which tells the user who asked for it.
    QString text = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Example of the stored text: "New Version Available: " followed by the short-format date and
    // time of now.
    if (newVersion)
        text.prepend(QStringLiteral("New Version Available: "));
    mPreferences::setSoftwareUpdateLastCheck(text);
    btnUpdateCheck->setEnabled(true);
    progUpdates->setVisible(false);
    lblLastThisCheck->setText(mPreferences::SoftwareUpdateLastCheck());
}

// --- validation and commit ---

bool winPreferences::ValidateValues()
{
    // Other modes return true because every checked field is on the Style page, which those modes
    // neither load nor store.
    if (pDisplayMode != eDisplayModes::AllPages)
        return true;
    struct Check {
        QWidget* field;
        bool passes;
        QString message;
    };
    const auto between = [](const QString& prefix, const QString& low, const QString& high) {
        return prefix + low + QStringLiteral(" and ") + high;
    };
    const double size = Text::leadingDouble(cboSize->currentText().trimmed());
    // This text still carries its '%' sign, since the rows and the loaded value both end in one.
    const double scale = Text::leadingDouble(cboPrompterSize->currentText().trimmed());
    const double margin = Text::leadingDouble(cboMargin->currentText().trimmed());
    const double spacing = Text::leadingDouble(cboLineSpacing->currentText().trimmed());
    // Checked in this order, and only the first failing field is reported. For example, a size of
    // 3 fails the 5 to 1600 range and focuses cboSize.
    const Check checks[] = {
        {cboFont, !cboFont->currentText().trimmed().isEmpty(), QStringLiteral("Please enter a valid Default Font")},
        {cboSize, size >= 5 && size <= 1600,
         between(QStringLiteral("Please enter a valid Font Size Between "), QStringLiteral("5"), QStringLiteral("1600"))},
        {cboPrompterSize, scale >= 10 && scale <= 200,
         between(QStringLiteral("Please enter a valid Prompter Font Scale Size Between "), QStringLiteral("10"),
                 QStringLiteral("200"))},
        {cboMargin, margin >= 0 && margin <= 200,
         between(QStringLiteral("Please enter a valid Margin Between "), QStringLiteral("0"), QStringLiteral("200"))},
        {cboLineSpacing, spacing >= 1 && spacing <= 3.5,
         between(QStringLiteral("Please enter a valid Line Spacing Between "), QStringLiteral("1"),
                 Text::doubleText(3.5))},
    };
    for (const Check& check : checks) {
        if (check.passes)
            continue;
        // Every checked field lives on the Style page, the parent of cboFont, so that tab is shown
        // before the field takes focus.
        tbPrefs->setCurrentWidget(cboFont->parentWidget());
        check.field->setFocus(Qt::OtherFocusReason);
        MessageDialogService::Request request;
        request.icon = MessageDialogService::Icon::None;
        request.message = check.message;
        request.actionCaption = QStringLiteral("OK");
        request.parent = this;
        MessageDialogService::instance().ShowModal(request);
        // The dialog stays open after the message; OkAction stores nothing.
        return false;
    }
    return true;
}

void winPreferences::OkAction()
{
    if (!ValidateValues())
        return;
    const bool all = pDisplayMode == eDisplayModes::AllPages;
    // Only the groups this mode loaded are written, so the values of hidden pages keep what the
    // store held.
    if (all || pDisplayMode == eDisplayModes::FromPrompter) {
        mPreferences::setOverallSpeed(fractionOf(sldOverallSpeed));
        mPreferences::setAcceleration(fractionOf(sldAcceleration));
        mPreferences::setFloatingTalentTransparency(fractionOf(sldTransparency));
        // Row 0 turns both off, row 1 turns Open-GL on and row 2 turns Metal on.
        const int hardware = cmboHardware->currentIndex();
        mPreferences::setOpenGL(hardware == 1);
        mPreferences::setMetal(hardware == 2);
        const int promptingWindow = cmboPromptingWindow->currentIndex();
        // Row 0 is floating. Row 1 is full-screen only. Row 2 sets both full-screen and
        // dual-screen.
        mPreferences::setFullScreenMode(promptingWindow != 0);
        mPreferences::setDualScreenMode(promptingWindow == 2);
        const int timer = cmboTimer->currentIndex();
        mPreferences::setShowTimer(timer != 0);
        mPreferences::setShowTimeElapsed(timer == 1);
        mPreferences::setShowTimeRemaining(timer == 2);
        mPreferences::setShowProgress(ckShowProgress->isChecked());
        mPreferences::setContinuousLoop(ckContinuousLoop->isChecked());
        const int mirror = cmboMirror->currentIndex();
        // Row 1 gives horizontal, row 2 vertical, row 3 both and row 0 neither, the inverse of the
        // load.
        mPreferences::setHorizontalMirror(mirror != 0 && mirror != 2);
        mPreferences::setVerticalMirror(mirror != 0 && mirror != 1);
    }
    if (all) {
        mPreferences::setFontName(m_sFont);
        mPreferences::setFontSize(m_iSize);
        mPreferences::setPrompterTextColor(m_cFontColor);
        mPreferences::setBold(cvBold->IsActive());
        mPreferences::setItalic(cvItalic->IsActive());
        mPreferences::setStrikethrough(cvStrikethrough->IsActive());
        mPreferences::setUnderline(cvUnderline->IsActive());
        mPreferences::setCueColor(m_cCueColor);
        mPreferences::setPrompterBackgroundColor(m_cBackgroundColor);
        mPreferences::setPrompterFontSize(m_iPrompterSize);
        mPreferences::setPrompterCue(pmCuePointer->currentIndex() == 1 ? PrompterPointerType::Arrow : PrompterPointerType::None);
        // The same reading as the validation, so that what passed is what is stored.
        mPreferences::setPrompterMargin(Text::leadingInteger(cboMargin->currentText().trimmed()));
        mPreferences::setLineSpacing(Text::leadingDouble(cboLineSpacing->currentText().trimmed()));
        oStandbyImage->Save();
        mPreferences::setCheckUpdatesAtStartup(chkSUCheckAtStartup->isChecked());
    }
    // Called once, after every setter of the chosen mode has run.
    mPreferences::Update();
    // Set before accept() ends the dialog.
    Cancelled = false;
    accept();
}

void winPreferences::CancelAction()
{
    Cancelled = true;
    // This calls QDialog's reject, not this class's override. The override calls CancelAction and
    // would loop.
    QDialog::reject();
    // The slider's live preview is undone: the prompter window gets back the opacity it had when the
    // dialog opened (the store still holds the value of before).
    if (m_wPrompterWindow)
        m_wPrompterWindow->setWindowOpacity(m_dPrompterOpacity);
}

void winPreferences::UpdateColor(const QString& tag, Color c)
{
    // The tags are the strings the colour actions pass to ShowColorPicker. Any other tag changes
    // nothing.
    if (tag == QLatin1String("Cue Color")) {
        m_cCueColor = c;
        cvCueColor->setButtonColor(c);
    } else if (tag == QLatin1String("Font Color")) {
        m_cFontColor = c;
        cvFontColor->setButtonColor(c);
    } else if (tag == QLatin1String("Background Color")) {
        m_cBackgroundColor = c;
        cvBgColor->setButtonColor(c);
    }
}

// --- live handlers ---

void winPreferences::cboFont_FontChanged()
{
    m_sFont = cboFont->Font();
}

void winPreferences::cboSize_Change()
{
    const int64_t size = Text::leadingInteger(cboSize->currentText().trimmed());
    // A reading of 0 leaves m_iSize as it was.
    if (size != 0)
        m_iSize = size;
}

void winPreferences::cboPrompterSize_Change()
{
    // While cboPrompterSize_Open rebuilds the rows the box is disabled. Its clear, addItems and
    // setCurrentIndex change the edit text and would otherwise overwrite m_iPrompterSize with the
    // first row's value.
    if (!cboPrompterSize->isEnabled())
        return;
    QString text = cboPrompterSize->currentText();
    // Example: "150%" becomes "150", read as 150. A reading of 0 keeps the earlier scale.
    text.remove(QLatin1Char('%'));
    const int64_t scale = Text::leadingInteger(text.trimmed());
    if (scale != 0)
        m_iPrompterSize = scale;
}

// Meant to run once, from the constructor, because each call appends another '%' to every row.
void winPreferences::cboPrompterSize_Open()
{
    cboPrompterSize->setEnabled(false);
    QStringList rows;
    for (int i = 0; i < cboPrompterSize->count(); ++i)
        rows << cboPrompterSize->itemText(i) + QLatin1Char('%');
    cboPrompterSize->clear();
    cboPrompterSize->addItems(rows);
    cboPrompterSize->setCurrentIndex(0);
    cboPrompterSize->setEnabled(true);
}

void winPreferences::pmCuePointer_Change()
{
    // The cue colour swatch is shown only for Arrow, row 1.
    cvCueColor->setVisible(pmCuePointer->currentIndex() != 0);
}

void winPreferences::ShowColorPicker(const QString& tag, Color c)
{
    // With no colour picker available, the swatches do nothing.
    if (AppColors::MacColorPicker == nullptr)
        return;
    // The picker may report after the dialog is gone. The QPointer then drops the colour.
    QPointer<winPreferences> self(this);
    AppColors::MacColorPicker->ShowColorPicker(
        this, tag, c,
        [self](const QString& reported, Color chosen) {
            if (self)
                self->UpdateColor(reported, chosen);
        },
        QString(), false);
}

void winPreferences::cvFontColor_Action()
{
    ShowColorPicker(QStringLiteral("Font Color"), m_cFontColor);
}

void winPreferences::cvCueColor_Action()
{
    ShowColorPicker(QStringLiteral("Cue Color"), m_cCueColor);
}

void winPreferences::cvBgColor_Action()
{
    ShowColorPicker(QStringLiteral("Background Color"), m_cBackgroundColor);
}

void winPreferences::cvAttribute_Action(ImageButtonHB* button, bool)
{
    // A contextual click toggles as a plain one does.
    button->setIsActive(!button->IsActive());
}

void winPreferences::setTransparencyLabelsColor(const QColor& c)
{
    for (QLabel* label : {lblTransparency, lblTransMin, lblTransMax})
        setTextColor(label, c);
}

void winPreferences::cmboPromptingWindow_Change()
{
    // Transparency applies only to the floating window, row 0.
    const bool floating = cmboPromptingWindow->currentIndex() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTransparency, sldTransparency, lblTransMin, lblTransMax})
        w->setEnabled(floating);
    setTransparencyLabelsColor(floating ? kEnabledLabel : kDisabledLabel);
}

void winPreferences::sldTransparency_ValueChanged()
{
    // Example: a value of 45 of 90 gives a fraction of 0.5 and an opacity of 0.5. Without a
    // previewed window the slider only changes the value OK stores.
    if (m_wPrompterWindow)
        m_wPrompterWindow->setWindowOpacity(1.0 - fractionOf(sldTransparency));
}

void winPreferences::btnUpdateCheck_Action()
{
    lblLastThisCheck->setText(QStringLiteral("Checking Now..."));
    // The button and the wheel change before the check starts, so that a check completing at once leaves
    // them as its completion set them.
    btnUpdateCheck->setEnabled(false);
    progUpdates->setVisible(true);
    QPointer<winPreferences> self(this);
    auto done = [self](bool newVersion) {
        if (self)
            self->Handle_Update(newVersion);
    };
    // With no check set, done(false) runs at once: Handle_Update then records now as the last
    // check, with no new version.
    if (updateCheck())
        updateCheck()(this, false, done);
    else
        done(false);
}

void winPreferences::btnDefaults_Action()
{
    // The store is reset first, and then the controls of this mode are reloaded from it.
    mPreferences::ResetToDefault();
    LoadPreferences();
}

void winPreferences::QRT_ccOKCancel1_OKClicked()
{
    OkAction();
}

void winPreferences::QRT_ccOKCancel1_CancelClicked()
{
    CancelAction();
}

void winPreferences::Event_Open()
{
    // The blockers keep the four popups quiet while they are rebuilt. Otherwise, for example,
    // cmboPromptingWindow_Change would run for rows that no value chose.
    const QSignalBlocker timer(cmboTimer), hardware(cmboHardware), mirror(cmboMirror), window(cmboPromptingWindow);
    cmboTimer->clear();
    cmboTimer->addItems({QStringLiteral("Off"), QStringLiteral("Time Elapsed"), QStringLiteral("Time Remaining")});
    cmboHardware->clear();
    cmboHardware->addItems({QStringLiteral("Off"), QStringLiteral("On - (Open-GL)")});
    // The Metal row exists only here, which is why LoadPreferences checks for more than two rows.
    if (mPreferences::MetalDeviceExists())
        cmboHardware->addItem(QStringLiteral("On - (Metal)"));
    cmboMirror->clear();
    cmboMirror->addItems({QStringLiteral("Off"), QStringLiteral("Horizontally"), QStringLiteral("Vertically"),
                          QStringLiteral("Both")});
    cmboPromptingWindow->clear();
    cmboPromptingWindow->addItems({QStringLiteral("Floating"), QStringLiteral("Full-Screen"),
                                   QStringLiteral("Dual-Screen")});
    // No row is chosen until a way of opening loads the values; that first choice runs the handlers.
    for (QComboBox* popup : {cmboTimer, cmboHardware, cmboMirror, cmboPromptingWindow})
        popup->setCurrentIndex(-1);
}

void winPreferences::Event_Close()
{
    // A picker still open would otherwise outlive the dialog it reports to.
    if (AppColors::MacColorPicker != nullptr)
        AppColors::MacColorPicker->CloseColorPicker();
}

void winPreferences::reject()
{
    // Escape leaves the dialog as Cancel does.
    CancelAction();
}

void winPreferences::done(int result)
{
    // Set first, so an update check that completes later finds the dialog closed and returns.
    m_bClosed = true;
    Event_Close();
    QDialog::done(result);
}

void winPreferences::closeEvent(QCloseEvent* event)
{
    // No close box: only OK and Cancel leave the dialog.
    event->ignore();
}
