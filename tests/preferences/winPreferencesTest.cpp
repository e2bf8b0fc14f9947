// The preferences dialog: its form, the three ways of opening and their loading, validation, commit,
// Cancel, the live handlers, "Check Now", "Default Values", the openers and a grab of each page.
#include "winPreferences.h"

#include "ColorButtonHB.h"
#include "Desktop.h"
#include "IScript.h"
#include "ImageButtonHB.h"
#include "PreferencesTestSupport.h"
#include "QRT_ccOKCancel.h"
#include "cboFontComboBox.h"
#include "ccPreferenceControls.h"
#include "ccStandbyImage.h"
#include "ccScriptPrompter.h"
#include "clsNSColorPanelMBS.h"
#include "mKeys.h"
#include "winKeyCode.h"
#include "winPrompterDirectRenderFloating.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace preferencestest;

namespace {

// Adds OK and Cancel clicks to the dialog fixture. type() selects all of an editable combo box's
// text first, so the typed text replaces it rather than appending. keyClicks sends real key
// events, so the box's text handlers run as they would for a user.
struct PreferencesTest : DialogFixture {
    static void clickOk(winPreferences& d) { QTest::mouseClick(d.QRT_ccOKCancel1->OkButton(), Qt::LeftButton); }
    static void clickCancel(winPreferences& d)
    {
        QTest::mouseClick(d.QRT_ccOKCancel1->CancelButton(), Qt::LeftButton);
    }
    static void type(QComboBox* box, const QString& text)
    {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
};

// The Metal probe is set before each dialog is built, so the hardware popup's rows show whether
// construction asks the probe. The Metal row is present only when the probe reports a device.
TEST_F(PreferencesTest, AFreshWindowHasItsFixedFormAndTheRowsOfItsOpenHandlers)
{
    for (const bool device : {false, true}) {
        mPreferences::setMetalDeviceProbe(std::make_shared<FakeProbe>(device));
        winPreferences d;
        EXPECT_EQ(d.windowTitle(), "Preferences");
        EXPECT_EQ(d.size(), QSize(673, 551));
        // A minimum equal to the maximum makes the window's size fixed.
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        // A close box (which cancels) and no minimise or maximise box.
        EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(pageTitles(d), (QStringList{"Style Settings", "Playback Settings", "Display Settings", "Controls",
                                              "Standby", "Auto Update"}));
        EXPECT_EQ(d.tbPrefs->currentIndex(), 0);
        EXPECT_TRUE(d.cvCueColor->isHidden());
        EXPECT_TRUE(d.progUpdates->isHidden());
        for (QWidget* w : std::initializer_list<QWidget*>{d.sldTransparency, d.lblTransparency, d.lblTransMin,
                                                          d.lblTransMax})
            EXPECT_FALSE(w->isEnabled());
        // Twenty rows from 10% to 200% in steps of 10, so row 14 is 150%; a later test relies on
        // that.
        QStringList percent;
        for (int p = 10; p <= 200; p += 10)
            percent << QString::number(p) + "%";
        EXPECT_EQ(rows(d.cboPrompterSize), percent);
        EXPECT_EQ(d.m_iPrompterSize, 0) << "the rows set while building never reach the working value";
        EXPECT_EQ(rows(d.cmboTimer), (QStringList{"Off", "Time Elapsed", "Time Remaining"}));
        EXPECT_EQ(rows(d.cmboMirror), (QStringList{"Off", "Horizontally", "Vertically", "Both"}));
        EXPECT_EQ(rows(d.cmboPromptingWindow), (QStringList{"Floating", "Full-Screen", "Dual-Screen"}));
        QStringList hardware{"Off", "On - (Open-GL)"};
        if (device)
            hardware << "On - (Metal)";
        EXPECT_EQ(rows(d.cmboHardware), hardware);
        EXPECT_EQ((QStringList{d.Label3->text(), d.Label4->text(), d.Label6->text(), d.Label7->text()}),
                  (QStringList{"Gradual", "Abrupt", "Slower", "Faster"}));
    }
}

// Given the dialog and its key capture shown on the display, then each asks the desktop to be a dialog that
// cannot be minimised or maximised (naming no function would leave the window manager to offer all).
TEST_F(PreferencesTest, TheDialogAndItsKeyCaptureAreDialogsWithoutMinimiseOrMaximise)
{
    winPreferences d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The key capture window is parented to the dialog. Both windows are waited for until exposed,
    // so each has made its request to the window manager before it is read.
    winKeyCode capture(&d);
    capture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&capture));
    for (QWidget* w : std::initializer_list<QWidget*>{&d, &capture}) {
        // The class name in the trace tells which of the two windows failed.
        SCOPED_TRACE(w->metaObject()->className());
        const desktop::WindowRequest asked = desktop::request(w);
        EXPECT_TRUE(asked.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"))) << asked.types.join(' ').toStdString();
        EXPECT_FALSE(asked.minimize);
        EXPECT_FALSE(asked.maximize);
    }
    capture.close();
}

// This runs on the fixture's empty store, so every value shown is a getter's default. The final
// count checks that Display only read the store.
TEST_F(PreferencesTest, DisplayLoadsEveryPageFromAnEmptyStore)
{
    winPreferences d;
    d.Display();
    EXPECT_EQ(d.sldOverallSpeed->value(), 15);
    EXPECT_EQ(d.sldAcceleration->value(), 15);
    EXPECT_EQ(d.sldTransparency->value(), 0);
    EXPECT_EQ(d.cmboHardware->currentText(), "On - (Open-GL)") << "no Metal device";
    EXPECT_EQ(d.cmboPromptingWindow->currentText(), "Dual-Screen");
    EXPECT_FALSE(d.sldTransparency->isEnabled());
    EXPECT_FALSE(d.ckContinuousLoop->isChecked());
    EXPECT_FALSE(d.ckShowProgress->isChecked());
    EXPECT_EQ(d.cmboMirror->currentText(), "Horizontally");
    EXPECT_EQ(d.cmboTimer->currentText(), "Time Remaining");
    EXPECT_EQ(d.cboFont->Font(), "Times New Roman");
    EXPECT_EQ(d.cboFont->currentText(), "Times New Roman");
    EXPECT_EQ(d.cboSize->currentText(), "12");
    EXPECT_EQ(d.m_iSize, 12);
    EXPECT_FALSE(d.cvBold->IsActive() || d.cvItalic->IsActive() || d.cvUnderline->IsActive()
                 || d.cvStrikethrough->IsActive());
    EXPECT_EQ(d.cvFontColor->ButtonColor(), Color::fromRGB(0xC0C0C0));
    EXPECT_EQ(d.cvBgColor->ButtonColor(), Color::black());
    EXPECT_EQ(d.pmCuePointer->currentText(), "None");
    EXPECT_TRUE(d.cvCueColor->isHidden());
    EXPECT_EQ(d.cboPrompterSize->currentText(), "100%");
    EXPECT_EQ(d.m_iPrompterSize, 100);
    EXPECT_EQ(d.cboMargin->currentText(), "30");
    EXPECT_EQ(d.cboLineSpacing->currentText(), "1");
    EXPECT_TRUE(d.chkSUCheckAtStartup->isChecked());
    EXPECT_EQ(d.lblLastThisCheck->text(), "Never");
    EXPECT_EQ(d.ccPreferenceControls1->bbKey(0)->text(), "Esc");
    EXPECT_EQ(storedCount(), 0) << "loading writes nothing";
}

// A slider value is the stored fraction times the slider's scale, cut toward zero. 0.29 × 100 is
// 28.999… in doubles and loads as 28; 0.57 gives 56; 0.58 gives 57. Transparency uses a scale of
// 90: 13/90 × 90 comes out just under 13, so 12. With both screen modes stored false the window
// loads as Floating, which enables the transparency controls.
TEST_F(PreferencesTest, StoredValuesLoadAsTheyStandAndSliderFractionsAreCutTowardZero)
{
    mPreferences::setMetalDeviceProbe(std::make_shared<FakeProbe>(true));
    QRT_Preferences::setDoubleValue("OverallSpeed", 0.29);
    QRT_Preferences::setDoubleValue("Acceleration", 0.57);
    QRT_Preferences::setDoubleValue("FloatingTalentTransparency", 13.0 / 90.0);
    QRT_Preferences::setIntegerValue("PrompterMargin", 500);
    QRT_Preferences::setIntegerValue("PrompterCue", 5);
    QRT_Preferences::setBooleanValue("DualScreenMode", false);
    QRT_Preferences::setBooleanValue("FullScreenMode", false);
    QRT_Preferences::setBooleanValue("HorizontalMirror", false);
    QRT_Preferences::setBooleanValue("VerticalMirror", true);
    QRT_Preferences::setBooleanValue("ShowTimeElapsed", true);
    QRT_Preferences::setDoubleValue("LineSpacing", 2.5);
    winPreferences d;
    d.Display();
    EXPECT_EQ(d.sldOverallSpeed->value(), 28);
    EXPECT_EQ(d.sldAcceleration->value(), 56);
    EXPECT_EQ(d.sldTransparency->value(), 12);
    EXPECT_EQ(d.cboMargin->currentText(), "500") << "loading checks nothing";
    EXPECT_EQ(d.pmCuePointer->currentText(), "Arrow");
    EXPECT_FALSE(d.cvCueColor->isHidden());
    EXPECT_EQ(d.cmboHardware->currentText(), "On - (Metal)");
    EXPECT_EQ(d.cmboPromptingWindow->currentText(), "Floating");
    EXPECT_TRUE(d.sldTransparency->isEnabled() && d.lblTransMin->isEnabled());
    EXPECT_EQ(d.cmboMirror->currentText(), "Vertically");
    EXPECT_EQ(d.cmboTimer->currentText(), "Time Elapsed");
    EXPECT_EQ(d.cboLineSpacing->currentText(), "2.5");
    QRT_Preferences::setDoubleValue("Acceleration", 0.58);
    winPreferences again;
    again.Display();
    EXPECT_EQ(again.sldAcceleration->value(), 57);
}

TEST_F(PreferencesTest, ControlSettingsKeepsTheControlsPageAloneAndItsOkOnlyTellsTheWindows)
{
    // The fake prompter is shown, so the reload that OK sends has a window to reach.
    FakePrompterWindow prompter;
    prompter.show();
    winPreferences d;
    // Only the Controls page is loaded. m_sFont stays empty because the style page, which fills
    // it, is never read.
    d.DisplayControlSettings();
    EXPECT_EQ(pageTitles(d), QStringList{"Controls"});
    EXPECT_TRUE(d.m_sFont.isEmpty());
    EXPECT_EQ(d.ccPreferenceControls1->bbKey(1)->text(), "Space");
    d.show();
    const int64_t before = storedCount();
    clickOk(d);
    EXPECT_TRUE(messages->requests.empty()) << "no validation in this mode";
    // In this mode, OK stores nothing, because the bindings are kept outside the store, and it
    // raises no validation message.
    EXPECT_EQ(storedCount(), before);
    EXPECT_EQ(prompter.reloads, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Cancelled);
}

TEST_F(PreferencesTest, FromAPrompterOnlyPlaybackAndDisplayShowAndOkWritesThem)
{
    FakePrompterWindow prompter;
    prompter.show();
    winPreferences d;
    // Opened from a prompter, the window and hardware popups are disabled but still hold their
    // loaded rows, which OK writes back unchanged.
    d.DisplayFromPrompter(&prompter);
    EXPECT_EQ(pageTitles(d), (QStringList{"Playback Settings", "Display Settings"}));
    EXPECT_EQ(d.tbPrefs->currentIndex(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{d.cmboPromptingWindow, d.cmboHardware, d.lblPromptingWindow,
                                                      d.lblHardware, d.lblTimer})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(d.cmboTimer->isEnabled());
    d.show();
    d.cmboTimer->setCurrentIndex(1);
    clickOk(d);
    // Only the timer choice is changed. The default DualScreenMode and OpenGL come back out as
    // loaded, and the style font key is never written.
    EXPECT_TRUE(messages->requests.empty()) << "the style fields are not loaded here and are not checked";
    EXPECT_TRUE(storedBool("ShowTimeElapsed"));
    EXPECT_TRUE(storedBool("OpenGL")) << "the disabled popups write back what they loaded";
    EXPECT_TRUE(storedBool("DualScreenMode"));
    EXPECT_FALSE(has("StyleFont"));
    EXPECT_EQ(prompter.reloads, 1);
}

// Given valid values but one field, when OK is pressed, then that field's message shows, the style page and
// the field get the focus, the dialog stays open and nothing is stored.
TEST_F(PreferencesTest, ValidationShowsTheFirstFailureAndWritesNothing)
{
    struct Case {
        QString font, size, scale, margin, spacing;
        QString message; // empty: passes
    };
    // An empty font text keeps the loaded font. The page with the fields is left first, so that no field
    // holds the focus (a font box losing it commits its text) and the check has to bring it back.
    const QString sizeMessage = "Please enter a valid Font Size Between 5 and 1600";
    const Case cases[] = {
        {"   ", "4", "100%", "30", "1", "Please enter a valid Default Font"},
        {"", "4", "100%", "201", "1", sizeMessage},
        {"", "1600.5", "100%", "30", "1", sizeMessage},
        {"", "1600", "150%", "0", "3.5", ""},
        {"", "5", "5%", "30", "1", "Please enter a valid Prompter Font Scale Size Between 10 and 200"},
        {"", "12", "250", "30", "1", "Please enter a valid Prompter Font Scale Size Between 10 and 200"},
        {"", "12", "100%", "201", "1", "Please enter a valid Margin Between 0 and 200"},
        {"", "12", "100%", "30", "3.6", "Please enter a valid Line Spacing Between 1 and 3.5"},
        {"", "12", "100%", "30", "0.5", "Please enter a valid Line Spacing Between 1 and 3.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.toStdString() + " " + c.margin.toStdString() + " " + c.spacing.toStdString());
        // The store and the message log are reset for each case. That way a zero count and a
        // single message refer to this case alone.
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        messages->requests.clear();
        winPreferences d;
        d.Display();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.tbPrefs->setCurrentIndex(5);
        if (!c.font.isEmpty())
            d.cboFont->setEditText(c.font);
        d.cboSize->setEditText(c.size);
        d.cboPrompterSize->setEditText(c.scale);
        d.cboMargin->setEditText(c.margin);
        d.cboLineSpacing->setEditText(c.spacing);
        clickOk(d);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages->requests.empty());
            EXPECT_FALSE(d.isVisible());
            EXPECT_TRUE(has("StyleTextSize"));
            continue;
        }
        ASSERT_EQ(messages->messages(), std::vector<QString>{c.message});
        EXPECT_EQ(d.tbPrefs->currentIndex(), 0);
        QWidget* focus = d.focusWidget();
        // Picks the field that should hold the focus from the message's wording.
        const QWidget* expected = c.message == sizeMessage ? d.cboSize
                                  : c.message.contains("Default Font") ? static_cast<QWidget*>(d.cboFont)
                                  : c.message.contains("Scale")        ? d.cboPrompterSize
                                  : c.message.contains("Margin")       ? d.cboMargin
                                                                       : d.cboLineSpacing;
        // The focus can land on the combo box's inner line edit, so its parent being the field
        // counts too.
        EXPECT_TRUE(focus == expected || (focus && focus->parentWidget() == expected));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(storedCount(), 0);
    }
}

// Messages accumulate over both clicks. The first click must have stopped at the size without
// reporting the margin, and the second reports only the margin.
TEST_F(PreferencesTest, AfterTheSizeIsMendedOkShowsTheNextFailure)
{
    winPreferences d;
    d.Display();
    d.show();
    d.cboSize->setEditText("4");
    d.cboMargin->setEditText("201");
    clickOk(d);
    d.cboSize->setEditText("14");
    clickOk(d);
    EXPECT_EQ(messages->messages(), (std::vector<QString>{"Please enter a valid Font Size Between 5 and 1600",
                                                  "Please enter a valid Margin Between 0 and 200"}));
}

TEST_F(PreferencesTest, OkWritesThePopupRowsAsTheirKeys)
{
    struct Case {
        int mirror, timer, window;
        bool h, v, showTimer, elapsed, remaining, fullScreen, dualScreen;
    };
    // Row to key, by the table. Mirror: 0 off, 1 horizontal, 2 vertical, 3 both. Timer: 0 off; 1
    // and 2 turn ShowTimer on with elapsed or remaining. Window: 0 floating clears both modes, 1
    // full-screen sets FullScreenMode, 2 dual-screen sets both FullScreenMode and DualScreenMode.
    const Case cases[] = {
        {0, 0, 0, false, false, false, false, false, false, false},
        {1, 1, 1, true, false, true, true, false, true, false},
        {2, 2, 2, false, true, true, false, true, true, true},
        {3, 2, 2, true, true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mirror);
        winPreferences d;
        d.Display();
        d.cmboMirror->setCurrentIndex(c.mirror);
        d.cmboTimer->setCurrentIndex(c.timer);
        d.cmboPromptingWindow->setCurrentIndex(c.window);
        d.show();
        clickOk(d);
        EXPECT_EQ(storedBool("HorizontalMirror"), c.h);
        EXPECT_EQ(storedBool("VerticalMirror"), c.v);
        EXPECT_EQ(storedBool("ShowTimer"), c.showTimer);
        EXPECT_EQ(storedBool("ShowTimeElapsed"), c.elapsed);
        EXPECT_EQ(storedBool("ShowTimeRemaining"), c.remaining);
        EXPECT_EQ(storedBool("FullScreenMode"), c.fullScreen);
        EXPECT_EQ(storedBool("DualScreenMode"), c.dualScreen);
    }
}

// Given typed numbers, when OK commits, then what the validation read is what is stored: the whole-text
// conversion would have stored 0 for "30px" after the check had passed it as 30.
TEST_F(PreferencesTest, OkStoresNumbersAsTheValidationReadThemAndSlidersAsFractions)
{
    struct Case {
        QString margin;
        int64_t stored;
    };
    // The margin keeps the leading number of the text and drops any fraction: "12.7" gives 12,
    // "30px" gives 30 and "abc" gives 0, which is still inside 0 to 200. Transparency 45 on its
    // scale of 90 and speed 50 on its scale of 100 both store 0.5.
    for (const Case& c : {Case{"12.7", 12}, Case{"30px", 30}, Case{"abc", 0}}) {
        winPreferences d;
        d.Display();
        d.cboMargin->setEditText(c.margin);
        d.cboLineSpacing->setEditText("1.5");
        d.sldTransparency->setValue(45);
        d.sldOverallSpeed->setValue(50);
        d.show();
        clickOk(d);
        EXPECT_EQ(QRT_Preferences::IntegerValue("PrompterMargin", -1), c.stored);
        EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("LineSpacing", 0), 1.5);
        EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("FloatingTalentTransparency", 0), 0.5);
        EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("OverallSpeed", 0), 0.5);
    }
}

// Given a store whose every setting differs from what the controls are then set to, when OK commits, then
// each getter answers the control's value: a key written under a name its getter does not read would leave
// the getter on the old value.
TEST_F(PreferencesTest, EverySettingOkWritesIsReadBackThroughItsGetter)
{
    // A tiny PNG made in memory and stored in Base64 makes the standby page load ticked. Clicking
    // the box later unticks it, so use, name and data must all come back cleared.
    QImage standby(4, 4, QImage::Format_RGB32);
    standby.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    standby.save(&buffer, "PNG");
    // Every setting is first written through its setter with a value the controls will then
    // change. A getter that reads another key would keep returning this old value.
    mPreferences::setOverallSpeed(0.1);
    mPreferences::setAcceleration(0.1);
    mPreferences::setFloatingTalentTransparency(0.1);
    mPreferences::setOpenGL(false);
    mPreferences::setMetal(true);
    mPreferences::setFullScreenMode(false);
    mPreferences::setDualScreenMode(true);
    mPreferences::setShowTimer(false);
    mPreferences::setShowTimeElapsed(false);
    mPreferences::setShowTimeRemaining(true);
    mPreferences::setShowProgress(false);
    mPreferences::setContinuousLoop(false);
    mPreferences::setHorizontalMirror(false);
    mPreferences::setVerticalMirror(false);
    mPreferences::setFontName("Liberation Serif");
    mPreferences::setFontSize(12);
    mPreferences::setPrompterTextColor(Color::fromRGB(0x101010));
    mPreferences::setBold(false);
    mPreferences::setItalic(false);
    mPreferences::setStrikethrough(false);
    mPreferences::setUnderline(false);
    mPreferences::setCueColor(Color::fromRGB(0x202020));
    mPreferences::setPrompterBackgroundColor(Color::fromRGB(0x303030));
    mPreferences::setPrompterFontSize(100);
    mPreferences::setPrompterCue(PrompterPointerType::None);
    mPreferences::setPrompterMargin(30);
    mPreferences::setLineSpacing(1.0);
    mPreferences::setCheckUpdatesAtStartup(true);
    mPreferences::setCustomStandbyImageUse(true);
    mPreferences::setCustomStandbyImageName("talent.png");
    mPreferences::setCustomStandbyImageData(QString::fromLatin1(png.toBase64()));
    mPreferences::setSoftwareUpdateLastCheck("Never");

    // The font list is replaced so that "Alpha Sans" exists in the box. Return commits it, as the
    // font test below shows.
    cboFontComboBox::setFontFamiliesSource([] { return QStringList{"Alpha Sans", "Liberation Serif"}; });
    winPreferences d;
    d.Display();
    d.show();
    ASSERT_TRUE(d.oStandbyImage->chkStandby->isChecked()) << "the stored picture loads";
    // Half of each slider's maximum is stored as 0.5 whatever the scale. Hardware row 1 selects
    // Open-GL and clears Metal, and window row 1 selects full-screen only.
    d.sldOverallSpeed->setValue(d.sldOverallSpeed->maximum() / 2);
    d.sldAcceleration->setValue(d.sldAcceleration->maximum() / 2);
    d.sldTransparency->setValue(d.sldTransparency->maximum() / 2);
    d.cmboHardware->setCurrentIndex(1);
    d.cmboPromptingWindow->setCurrentIndex(1);
    d.cmboTimer->setCurrentIndex(1);
    d.ckShowProgress->setChecked(true);
    d.ckContinuousLoop->setChecked(true);
    d.cmboMirror->setCurrentIndex(3);
    type(d.cboFont, "Alpha Sans");
    QTest::keyClick(d.cboFont->lineEdit(), Qt::Key_Return);
    type(d.cboSize, "18");
    d.UpdateColor("Font Color", Color::fromRGB(0xFF0000));
    d.cvBold->setIsActive(true);
    d.cvItalic->setIsActive(true);
    d.cvStrikethrough->setIsActive(true);
    d.cvUnderline->setIsActive(true);
    d.UpdateColor("Cue Color", Color::fromRGB(0x00FF00));
    d.UpdateColor("Background Color", Color::fromRGB(0x0000FF));
    type(d.cboPrompterSize, "120");
    d.pmCuePointer->setCurrentIndex(1);
    d.cboMargin->setEditText("45");
    d.cboLineSpacing->setEditText("2");
    d.chkSUCheckAtStartup->setChecked(false);
    QTest::mouseClick(d.oStandbyImage->chkStandby, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(d.btnUpdateCheck, Qt::LeftButton);
    ASSERT_EQ(updates.handlers.size(), 1u);
    // Completing the check while the dialog is open records the label's text. That text is kept to
    // compare with the stored last check.
    updates.handlers[0](false);
    const QString checked = d.lblLastThisCheck->text();
    clickOk(d);
    // The font list is restored before the ASSERT below, so an early return cannot leave the
    // replacement in place for other tests.
    cboFontComboBox::setFontFamiliesSource(nullptr);
    ASSERT_FALSE(d.Cancelled);

    // Values are compared as text: numbers through QVariant, and colours as hexadecimal without
    // leading zeros, so green reads "ff00" and blue reads "ff".
    const auto text = [](auto value) { return QVariant::fromValue(value).toString(); };
    const auto color = [](const Color& c) { return QString::number(c.rgb(), 16); };
    const struct {
        const char* setting;
        QString read;
        QString expected;
    } cases[] = {
        {"OverallSpeed", text(mPreferences::OverallSpeed()), text(0.5)},
        {"Acceleration", text(mPreferences::Acceleration()), text(0.5)},
        {"FloatingTalentTransparency", text(mPreferences::FloatingTalentTransparency()), text(0.5)},
        {"OpenGL", text(mPreferences::OpenGL()), "true"},
        {"Metal", text(mPreferences::Metal()), "false"},
        {"FullScreenMode", text(mPreferences::FullScreenMode()), "true"},
        {"DualScreenMode", text(mPreferences::DualScreenMode()), "false"},
        {"ShowTimer", text(mPreferences::ShowTimer()), "true"},
        {"ShowTimeElapsed", text(mPreferences::ShowTimeElapsed()), "true"},
        {"ShowTimeRemaining", text(mPreferences::ShowTimeRemaining()), "false"},
        {"ShowProgress", text(mPreferences::ShowProgress()), "true"},
        {"ContinuousLoop", text(mPreferences::ContinuousLoop()), "true"},
        {"HorizontalMirror", text(mPreferences::HorizontalMirror()), "true"},
        {"VerticalMirror", text(mPreferences::VerticalMirror()), "true"},
        {"FontName", mPreferences::FontName(), "Alpha Sans"},
        {"FontSize", text(mPreferences::FontSize()), "18"},
        {"PrompterTextColor", color(mPreferences::PrompterTextColor()), "ff0000"},
        {"Bold", text(mPreferences::Bold()), "true"},
        {"Italic", text(mPreferences::Italic()), "true"},
        {"Strikethrough", text(mPreferences::Strikethrough()), "true"},
        {"Underline", text(mPreferences::Underline()), "true"},
        {"CueColor", color(mPreferences::CueColor()), "ff00"},
        {"PrompterBackgroundColor", color(mPreferences::PrompterBackgroundColor()), "ff"},
        {"PrompterFontSize", text(mPreferences::PrompterFontSize()), "120"},
        {"PrompterCue", text(mPreferences::PrompterCue() == PrompterPointerType::Arrow), "true"},
        {"PrompterMargin", text(mPreferences::PrompterMargin()), "45"},
        {"LineSpacing", text(mPreferences::LineSpacing()), text(2.0)},
        {"CheckUpdatesAtStartup", text(mPreferences::CheckUpdatesAtStartup()), "false"},
        {"CustomStandbyImageUse", text(mPreferences::CustomStandbyImageUse()), "false"},
        {"CustomStandbyImageName", mPreferences::CustomStandbyImageName(), ""},
        {"CustomStandbyImageData", mPreferences::CustomStandbyImageData(), ""},
        {"SoftwareUpdateLastCheck", mPreferences::SoftwareUpdateLastCheck(), checked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read, c.expected) << c.setting;
}

TEST_F(PreferencesTest, TheSizeBoxesKeepTheLastNonZeroNumber)
{
    winPreferences d;
    d.Display();
    d.show();
    struct Case {
        QString typed;
        int64_t size;
    };
    // Each typed text updates m_iSize at once. A fraction is cut (14.5 gives 14). Zero,
    // non-numbers and an empty box keep the last value, while a negative number such as -3 is
    // taken as it is.
    for (const Case& c : {Case{"14.5", 14}, Case{"0", 14}, Case{"big", 14}, Case{"", 14}, Case{"-3", -3}}) {
        type(d.cboSize, c.typed);
        if (c.typed.isEmpty())
            d.cboSize->lineEdit()->clear();
        EXPECT_EQ(d.m_iSize, c.size) << c.typed.toStdString();
    }
    // Choosing row 14 sets the working prompter size to 150, as the row layout predicts.
    d.cboPrompterSize->setCurrentIndex(14);
    EXPECT_EQ(d.m_iPrompterSize, 150);
    type(d.cboPrompterSize, "120");
    EXPECT_EQ(d.m_iPrompterSize, 120);
    type(d.cboSize, "18");
    // Bold is cleared first, so the right click's toggle is what turns it on before OK stores it.
    d.cvBold->setIsActive(false);
    QTest::mouseClick(d.cvBold, Qt::RightButton, {}, QPoint(5, 5));
    clickOk(d);
    EXPECT_EQ(QRT_Preferences::IntegerValue("StyleTextSize", 0), 18);
    EXPECT_EQ(QRT_Preferences::IntegerValue("PrompterFontSize", 0), 120);
    EXPECT_TRUE(storedBool("StyleBold")) << "a contextual click toggles too";
}

TEST_F(PreferencesTest, TheFontTheBoxCommitsIsTheFontOkStores)
{
    cboFontComboBox::setFontFamiliesSource([] { return QStringList{"Alpha Sans", "Liberation Serif"}; });
    winPreferences d;
    d.Display();
    d.show();
    type(d.cboFont, "Alpha Sans");
    // The box only changes the working font when it commits. Return commits it and is consumed
    // there, so it does not press the dialog's OK.
    EXPECT_EQ(d.m_sFont, "Times New Roman") << "typing alone commits nothing";
    QTest::keyClick(d.cboFont->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d.m_sFont, "Alpha Sans");
    EXPECT_TRUE(d.isVisible()) << "the box took the Return";
    clickOk(d);
    EXPECT_EQ(QRT_Preferences::StringValue("StyleFont", ""), "Alpha Sans");
    cboFontComboBox::setFontFamiliesSource(nullptr);
}

TEST_F(PreferencesTest, TheChoicesShowAndEnableTheControlsThatDependOnThem)
{
    winPreferences d;
    d.Display();
    // The cue colour swatch shows only while a pointer other than None is chosen. Transparency is
    // enabled only for row 0, Floating, and its disabled labels draw in grey.
    d.pmCuePointer->setCurrentIndex(1);
    EXPECT_FALSE(d.cvCueColor->isHidden());
    d.pmCuePointer->setCurrentIndex(0);
    EXPECT_TRUE(d.cvCueColor->isHidden());
    d.cmboPromptingWindow->setCurrentIndex(0);
    EXPECT_TRUE(d.sldTransparency->isEnabled());
    EXPECT_EQ(d.lblTransMin->palette().color(QPalette::WindowText), QColor(Qt::black));
    d.cmboPromptingWindow->setCurrentIndex(1);
    EXPECT_FALSE(d.sldTransparency->isEnabled() || d.lblTransparency->isEnabled() || d.lblTransMax->isEnabled());
    EXPECT_EQ(d.lblTransMin->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0x99, 0x99, 0x99));
}

TEST_F(PreferencesTest, TheSwatchesOpenTheOnePanelAndFollowItsReports)
{
    winPreferences d;
    d.Display();
    d.show();
    // Clicking a swatch opens the shared colour picker panel. The panel reports back by name, and
    // the dialog applies a report to the matching swatch.
    QTest::mouseClick(d.cvFontColor, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(picker->panel() && picker->panel()->isVisible());
    picker->LastDelegate("Font Color", Color::fromRGB(0xFF0000));
    EXPECT_EQ(d.m_cFontColor, Color::fromRGB(0xFF0000));
    EXPECT_EQ(d.cvFontColor->ButtonColor(), Color::fromRGB(0xFF0000));
    d.UpdateColor("Cue Color", Color::fromRGB(0x00FF00));
    EXPECT_EQ(d.cvCueColor->ButtonColor(), Color::fromRGB(0x00FF00));
    // A name that matches no swatch changes no colour.
    d.UpdateColor("Other", Color::fromRGB(0x0000FF));
    EXPECT_EQ(d.m_cBackgroundColor, Color::black());
    EXPECT_EQ(d.cvBgColor->ButtonColor(), Color::black());
    clickOk(d);
    EXPECT_FALSE(picker->panel()->isVisible()) << "closing the dialog closes the panel";
    // The font colour is stored under "StyleColor", not under the panel's name.
    EXPECT_EQ(QRT_Preferences::ColorValue("StyleColor", Color::white()), Color::fromRGB(0xFF0000));
    EXPECT_EQ(QRT_Preferences::ColorValue("CueColor", Color::white()), Color::fromRGB(0x00FF00));
}

TEST_F(PreferencesTest, CheckNowShowsItsStateAndRecordsTheCheckOnlyWhileOpen)
{
    auto d = std::make_unique<winPreferences>();
    d->Display();
    d->tbPrefs->setCurrentIndex(5);
    d->show();
    // "Check Now" runs a loud check (quiet false). Until the check completes, the button stays
    // disabled and the progress bar shows.
    QTest::mouseClick(d->btnUpdateCheck, Qt::LeftButton);
    EXPECT_EQ(d->lblLastThisCheck->text(), "Checking Now...");
    EXPECT_FALSE(d->btnUpdateCheck->isEnabled());
    EXPECT_FALSE(d->progUpdates->isHidden());
    ASSERT_EQ(updates.handlers.size(), 1u);
    EXPECT_FALSE(updates.quiet[0]);
    // A completion of true writes a "New Version Available" line to both the label and the store.
    // A later completion of false replaces it.
    updates.handlers[0](true);
    EXPECT_TRUE(d->btnUpdateCheck->isEnabled());
    EXPECT_TRUE(d->progUpdates->isHidden());
    EXPECT_TRUE(d->lblLastThisCheck->text().startsWith("New Version Available: "));
    EXPECT_EQ(QRT_Preferences::StringValue("SoftwareUpdateLastCheck", ""), d->lblLastThisCheck->text());
    updates.handlers[0](false); // a loud check may complete twice
    EXPECT_FALSE(d->lblLastThisCheck->text().startsWith("New"));

    // After Cancel, and again once the dialog is destroyed, the held completion handler can still
    // be called. It must record nothing, so the store keeps "Never".
    QRT_Preferences::setStringValue("SoftwareUpdateLastCheck", "Never");
    QTest::mouseClick(d->btnUpdateCheck, Qt::LeftButton);
    clickCancel(*d);
    ASSERT_EQ(updates.handlers.size(), 2u);
    updates.handlers[1](false);
    EXPECT_EQ(QRT_Preferences::StringValue("SoftwareUpdateLastCheck", ""), "Never") << "closed: nothing recorded";
    d.reset();
    updates.handlers[1](true);
    EXPECT_EQ(QRT_Preferences::StringValue("SoftwareUpdateLastCheck", ""), "Never") << "gone: nothing recorded";
}

TEST_F(PreferencesTest, DefaultValuesReachTheStoreAtOnceAndStayAfterCancelButLeaveTheBindings)
{
    QRT_Preferences::setDoubleValue("Acceleration", 0.9);
    QRT_Preferences::setBooleanValue("OpenGL", true);
    mKeys::SetKeyCode(0, 'q');
    winPreferences d;
    d.Display();
    d.show();
    EXPECT_EQ(d.sldAcceleration->value(), 90);
    // "Default Values" writes the defaults to the store right away: acceleration goes from 90 to
    // 15, stored as 0.15. Cancel does not take that back, but the key binding set to 'q' is left
    // alone.
    QTest::mouseClick(d.btnDefaults, Qt::LeftButton);
    EXPECT_EQ(d.sldAcceleration->value(), 15);
    EXPECT_EQ(d.cmboHardware->currentText(), "On - (Open-GL)") << "Metal stored true, but no device";
    clickCancel(d);
    EXPECT_TRUE(d.Cancelled);
    EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("Acceleration", 0), 0.15);
    EXPECT_FALSE(storedBool("OpenGL"));
    EXPECT_EQ(mKeys::GetKeyCode(0), 'q');
    EXPECT_EQ(d.ccPreferenceControls1->bbKey(0)->text(), "q");
}

// Given a floating prompter, when the transparency slider moves, then the window follows at once; Cancel
// gives back the opacity it had. A full-screen prompter was opaque and stays so (it used to get
// 1 − the stored transparency on Cancel, turning translucent).
TEST_F(PreferencesTest, TheTransparencyPreviewFollowsTheSliderAndCancelGivesTheOpacityBack)
{
    QRT_Preferences::setDoubleValue("FloatingTalentTransparency", 0.2);
    QRT_Preferences::setBooleanValue("DualScreenMode", false);
    QRT_Preferences::setBooleanValue("FullScreenMode", false);
    FakePrompterWindow floating;
    // An opacity of 0.8 is 1 − 0.2, the stored transparency of a floating prompter.
    floating.setWindowOpacity(0.8);
    floating.show();
    {
        winPreferences d;
        d.DisplayFromPrompter(&floating);
        EXPECT_DOUBLE_EQ(floating.windowOpacity(), 0.8) << "loading previews nothing";
        d.show();
        // Slider 45 on a scale of 90 means transparency 0.5, so opacity 0.5. Cancel restores 0.8
        // and leaves the stored 0.2.
        d.sldTransparency->setValue(45);
        EXPECT_NEAR(floating.windowOpacity(), 0.5, 0.01);
        clickCancel(d);
        EXPECT_NEAR(floating.windowOpacity(), 0.8, 0.01);
        EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("FloatingTalentTransparency", 0), 0.2);
    }
    {
        winPreferences d;
        d.DisplayFromPrompter(&floating);
        d.show();
        // Slider 30 gives transparency 30/90 and opacity 1 − 30/90 ≈ 0.667. Both stay after OK.
        d.sldTransparency->setValue(30);
        clickOk(d);
        EXPECT_NEAR(floating.windowOpacity(), 1.0 - 30.0 / 90.0, 0.01) << "OK keeps the preview";
        EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("FloatingTalentTransparency", 0), 30.0 / 90.0);
    }
    QRT_Preferences::setDoubleValue("FloatingTalentTransparency", 0.3);
    QRT_Preferences::setBooleanValue("FullScreenMode", true);
    // This window's opacity is never set, so it stays at 1.0; Cancel must not fade it.
    FakePrompterWindow fullScreen;
    fullScreen.show();
    winPreferences d;
    d.DisplayFromPrompter(&fullScreen);
    d.show();
    clickCancel(d);
    EXPECT_DOUBLE_EQ(fullScreen.windowOpacity(), 1.0);
}

// Given the editor's mini prompter and a floating prompting window stored, when its settings open within the
// editor window and the transparency slider moves, then the playback and display pages show and the editor
// window is never faded (the preview belongs to prompter windows); OK stores the value.
TEST_F(PreferencesTest, TheMiniPromptersSettingsNeverFadeTheEditorWindow)
{
    QRT_Preferences::setBooleanValue("DualScreenMode", false);
    QRT_Preferences::setBooleanValue("FullScreenMode", false);
    QWidget editor;
    editor.resize(1184, 459);
    editor.show();
    QStringList titles;
    double opacityWhileOpen = 0;
    // The poll is registered first, because ShowFromMiniPrompter blocks in a modal loop until the
    // dialog closes. The timer fires inside that loop, moves the slider and presses OK.
    whenShown<winPreferences>([&](winPreferences* d) {
        titles = pageTitles(*d);
        d->sldTransparency->setValue(45);
        opacityWhileOpen = editor.windowOpacity();
        clickOk(*d);
    });
    winPreferences::ShowFromMiniPrompter(&editor);
    EXPECT_EQ(titles, (QStringList{"Playback Settings", "Display Settings"}));
    EXPECT_DOUBLE_EQ(opacityWhileOpen, 1.0);
    EXPECT_DOUBLE_EQ(editor.windowOpacity(), 1.0);
    // Slider 45 on a scale of 90 stores 0.5.
    EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("FloatingTalentTransparency", 0), 0.5);
}

TEST_F(PreferencesTest, EscapeCancelsAndReturnCommits)
{
    {
        winPreferences d;
        d.Display();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.sldOverallSpeed->setFocus();
        // Escape on a focused slider closes the dialog as a Cancel and stores nothing.
        QTest::keyClick(d.sldOverallSpeed, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.Cancelled);
        EXPECT_EQ(storedCount(), 0);
    }
    winPreferences d;
    d.Display();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.chkSUCheckAtStartup->setChecked(false);
    d.sldOverallSpeed->setFocus();
    QTest::keyClick(d.sldOverallSpeed, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Cancelled);
    // Checking for the key tells a stored false apart from a missing key, since storedBool
    // defaults to false too.
    EXPECT_TRUE(has("CheckUpdatesAtStartup"));
    EXPECT_FALSE(storedBool("CheckUpdatesAtStartup"));
}

// --- the openers ---

TEST_F(PreferencesTest, TheEditorsOpenerWaitsForTheDialogWithinItsWindow)
{
    QWidget editor;
    editor.resize(1200, 800);
    editor.show();
    auto seen = std::make_shared<bool>(false);
    QStringList titles;
    Qt::WindowModality modality = Qt::NonModal;
    whenShown<winPreferences>(
        [&](winPreferences* d) {
            titles = pageTitles(*d);
            modality = d->windowModality();
            clickCancel(*d);
        },
        seen);
    // ShowFromEditor returns only after the dialog closes. The poll running inside its loop sees a
    // window-modal dialog with all six pages.
    winPreferences::ShowFromEditor(&editor);
    EXPECT_TRUE(*seen);
    EXPECT_EQ(titles.size(), 6);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_TRUE(editor.findChildren<winPreferences*>().isEmpty()) << "the dialog is gone once it returns";
}

TEST_F(PreferencesTest, TheControlSettingsOpenerReturnsAtOnceAndTheDialogGoesWhenClosed)
{
    QWidget editor;
    editor.show();
    // ShowControlSettings returns at once with the dialog shown. The QPointer clears when the
    // dialog is deleted, which happens only after Cancel, so the test waits until then.
    QPointer<winPreferences> d = winPreferences::ShowControlSettings(&editor);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(pageTitles(*d), QStringList{"Controls"});
    clickCancel(*d);
    EXPECT_TRUE(testsupport::waitUntil([&] { return d.isNull(); }));
}

TEST_F(PreferencesTest, ThePrompterOpenerTakesThePrompterOffTheTopWhileTheDialogIsOpen)
{
    FakePrompterWindow prompter;
    prompter.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    prompter.show();
    bool prompterOnTop = true;
    bool dialogOnTop = false;
    QStringList titles;
    whenShown<winPreferences>([&](winPreferences* d) {
        // While the dialog is open, the prompter gives up staying on top and the dialog takes it.
        // After OK, the prompter has the flag back, is still shown and has been reloaded once.
        prompterOnTop = prompter.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialogOnTop = d->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        titles = pageTitles(*d);
        clickOk(*d);
    });
    winPreferences::ShowFromPrompter(&prompter);
    EXPECT_FALSE(prompterOnTop);
    EXPECT_TRUE(dialogOnTop);
    EXPECT_EQ(titles, (QStringList{"Playback Settings", "Display Settings"}));
    EXPECT_TRUE(prompter.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(prompter.isVisible());
    EXPECT_EQ(prompter.reloads, 1);
}

// A script as much as the prompter's settings command needs: one to prompt.
struct PromptedScript : IScript {
    QString Title() override { return QStringLiteral("Script"); }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return prompter; }
    void setPrompter(IPrompterWindow* w) override { prompter = w; }
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override { prompter = nullptr; }
    IPrompterWindow* prompter = nullptr;
};

// Given a real floating prompter window prompting a script, when its settings command runs, then the
// prompter pauses, the dialog opens over it with the playback and display pages, the transparency slider
// previews on the window, and after Cancel the window is as it was and the prompter still paused.
TEST_F(PreferencesTest, ARunningFloatingPrompterOpensItsSettingsAndStaysPaused)
{
    QRT_Preferences::setBooleanValue("DualScreenMode", false);
    QRT_Preferences::setBooleanValue("FullScreenMode", false);
    QRT_Preferences::setDoubleValue("FloatingTalentTransparency", 0.2);
    // The hook sends the window's settings command to ShowFromPrompter. It is cleared again before
    // the window closes.
    PrompterWindowBase::setSettingsDialogHook([](QWidget* w) { winPreferences::ShowFromPrompter(w); });
    QPointer<winPrompterDirectRenderFloating> window = new winPrompterDirectRenderFloating();
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const double opacity = window->windowOpacity();
    // Transparency 0.2 stored for a floating window gives an opacity of 0.8.
    EXPECT_NEAR(opacity, 0.8, 0.01);
    auto script = std::make_shared<PromptedScript>();
    clsPrompter& prompter = window->ccPrompter()->oPrompter;
    prompter.setScript(script);
    // Prompting is running before the command, so the check in the poll shows that opening the
    // settings paused it.
    prompter.Resume();
    ASSERT_TRUE(prompter.IsRunning());

    bool pausedAtDialog = false;
    double previewed = 0;
    QStringList titles;
    auto seen = std::make_shared<bool>(false);
    whenShown<winPreferences>(
        [&](winPreferences* d) {
            pausedAtDialog = !prompter.IsRunning();
            titles = pageTitles(*d);
            // The slider is moved on the Display Settings page, index 1 of the two shown. Its
            // preview must reach the real window: 45 of 90 gives opacity 0.5.
            d->tbPrefs->setCurrentIndex(1);
            d->sldTransparency->setValue(45);
            previewed = window->windowOpacity();
            clickCancel(*d);
        },
        seen);
    window->ShowSettings();
    EXPECT_TRUE(*seen);
    EXPECT_TRUE(pausedAtDialog);
    EXPECT_EQ(titles, (QStringList{"Playback Settings", "Display Settings"}));
    EXPECT_NEAR(previewed, 0.5, 0.01);
    EXPECT_NEAR(window->windowOpacity(), opacity, 0.01);
    EXPECT_FALSE(prompter.IsRunning());
    EXPECT_DOUBLE_EQ(QRT_Preferences::DoubleValue("FloatingTalentTransparency", 0), 0.2);
    PrompterWindowBase::setSettingsDialogHook(nullptr);
    window->Close();
    // Deferred deletions are flushed by hand on each poll, so the window's own deletion after
    // Close runs and clears the pointer.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }));
}

// Each page as the user sees it after Display, at the dialog's real size, with real fonts: the swatches
// in their colours, and the transparency labels grey while the prompting window is not floating.
TEST_F(PreferencesTest, EachPageLooksAsItsReferencePicture)
{
    // Distinct swatch colours, an arrow cue pointer and italic make each page differ from its
    // defaults. Two screens make the standby hint name the second screen.
    QRT_Preferences::setColorValue("StyleColor", Color::fromRGB(0xD02020));
    QRT_Preferences::setColorValue("CueColor", Color::fromRGB(0x20A040));
    QRT_Preferences::setColorValue("BackgroundColor", Color::fromRGB(0x2040C0));
    QRT_Preferences::setIntegerValue("PrompterCue", 1);
    QRT_Preferences::setBooleanValue("StyleItalic", true);
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0),
                                               ScreenHB(QRect(1920, 0, 1920, 1080), 1.0)});
    winPreferences d;
    // A fixed position and cleared focus keep the pictures the same from run to run.
    d.move(100, 100);
    d.Display();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus(); // no blinking caret in the pictures
    const char* names[] = {"page-style", "page-playback", "page-display", "page-controls", "page-standby",
                           "page-update"};
    for (int page = 0; page < 6; ++page) {
        d.tbPrefs->setCurrentIndex(page);
        // The short wait lets the page that was just switched to lay out and paint before it is
        // grabbed.
        QTest::qWait(20);
        const QImage image = grab(d);
        // A grab of the whole dialog matches its fixed size; the pictures are compared at that
        // size.
        ASSERT_EQ(image.size(), QSize(673, 551));
        compareWithReference(image, QString::fromLatin1(names[page]));
    }
}

} // namespace
