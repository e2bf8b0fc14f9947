// The preferences dialog: six pages of settings, opened in one of three modes (everything, the key and
// mouse bindings alone, or the playback and display settings over a running prompter). OK checks the style
// values, writes the settings of the pages shown and tells every open window; Cancel writes nothing.
#pragma once

#include "Color.h"

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>

class ColorButtonHB;
class ImageButtonHB;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRT_ccOKCancel;
class QSlider;
class QTabWidget;
class cboFontComboBox;
class ccPreferenceControls;
class ccStandbyImage;

class winPreferences : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 673;
    static constexpr int kHeight = 551;

    enum class eDisplayModes { AllPages = 0, FromPrompter = 1, ControlsOnly = 2 };

    // A manual update check: the window its dialogs belong to, whether it is quiet, and the handler told
    // whether a newer version was found (possibly twice for one check).
    using UpdateCheck = std::function<void(QWidget* parent, bool quiet, std::function<void(bool)> done)>;
    // The application installs the real check; without one "Check Now" completes at once with false.
    static void setUpdateCheck(UpdateCheck check);

    // --- the openers ---
    // Every page, modal within `window`; returns when the dialog has closed.
    static void ShowFromEditor(QWidget* window);
    // The "Controls" page alone, within `window`; returns at once, and the dialog deletes itself on closing.
    // Answers the dialog.
    static winPreferences* ShowControlSettings(QWidget* window);
    // The playback and display settings over a (paused) prompter window, modal within it: the prompter
    // window stops staying on top while the dialog is open and stays on top again afterwards.
    static void ShowFromPrompter(QWidget* prompterWindow);
    // The same pages for the editor's mini prompter, within the editor window: nothing previews the
    // transparency, which belongs to prompter windows, so the editor window is never faded.
    static void ShowFromMiniPrompter(QWidget* editorWindow);

    explicit winPreferences(QWidget* parent = nullptr);
    ~winPreferences() override;

    // --- the three ways of opening; exactly one is called, once, before the dialog shows ---
    void Display();
    void DisplayControlSettings();
    void DisplayFromPrompter(QWidget* prompterWindow);

    // The colour panel's report for one of the swatches ("Font Color", "Cue Color", "Background Color").
    void UpdateColor(const QString& tag, Color c);

    // --- handlers ---
    void cboFont_FontChanged();
    void cboSize_Change();
    void cboPrompterSize_Change();
    void cboPrompterSize_Open();
    void pmCuePointer_Change();
    void cvFontColor_Action();
    void cvCueColor_Action();
    void cvBgColor_Action();
    void cvAttribute_Action(ImageButtonHB* button, bool isContextualClick);
    void cmboPromptingWindow_Change();
    void sldTransparency_ValueChanged();
    void btnUpdateCheck_Action();
    void btnDefaults_Action();
    void QRT_ccOKCancel1_OKClicked();
    void QRT_ccOKCancel1_CancelClicked();
    void Event_Open();
    void Event_Close();

    // The manual check's completion: records the time of the check. Nothing once the dialog has closed.
    void Handle_Update(bool newVersion);

    // --- state ---
    QString m_sFont;
    int64_t m_iSize = 0;
    int64_t m_iPrompterSize = 0;
    Color m_cFontColor = Color::black();
    Color m_cCueColor = Color::black();
    Color m_cBackgroundColor = Color::black();
    QPointer<QWidget> m_wPrompterWindow;
    eDisplayModes pDisplayMode = eDisplayModes::AllPages;
    // True after Cancel, false after a successful OK.
    bool Cancelled = false;

    // --- controls ---
    QTabWidget* tbPrefs = nullptr;
    // Style Settings
    cboFontComboBox* cboFont = nullptr;
    QComboBox* cboSize = nullptr;
    ImageButtonHB* cvBold = nullptr;
    ImageButtonHB* cvItalic = nullptr;
    ImageButtonHB* cvUnderline = nullptr;
    ImageButtonHB* cvStrikethrough = nullptr;
    ColorButtonHB* cvFontColor = nullptr;
    QComboBox* cboPrompterSize = nullptr;
    QComboBox* cboMargin = nullptr;
    QComboBox* cboLineSpacing = nullptr;
    QComboBox* pmCuePointer = nullptr;
    ColorButtonHB* cvCueColor = nullptr;
    ColorButtonHB* cvBgColor = nullptr;
    // Playback Settings
    QLabel* lblTimer = nullptr;
    QComboBox* cmboTimer = nullptr;
    QCheckBox* ckShowProgress = nullptr;
    QCheckBox* ckContinuousLoop = nullptr;
    QSlider* sldAcceleration = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* sldOverallSpeed = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    // Display Settings
    QLabel* lblPromptingWindow = nullptr;
    QComboBox* cmboPromptingWindow = nullptr;
    QLabel* lblTransparency = nullptr;
    QSlider* sldTransparency = nullptr;
    QLabel* lblTransMin = nullptr;
    QLabel* lblTransMax = nullptr;
    QComboBox* cmboMirror = nullptr;
    QLabel* lblHardware = nullptr;
    QComboBox* cmboHardware = nullptr;
    // Controls, Standby
    ccPreferenceControls* ccPreferenceControls1 = nullptr;
    ccStandbyImage* oStandbyImage = nullptr;
    // Auto Update
    QCheckBox* chkSUCheckAtStartup = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* btnUpdateCheck = nullptr;
    QProgressBar* progUpdates = nullptr;
    QLabel* lblLastThisCheck = nullptr;
    // Below the pages
    QPushButton* btnDefaults = nullptr;
    QRT_ccOKCancel* QRT_ccOKCancel1 = nullptr;

    void reject() override;

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The dialog within `prompterWindow`; the transparency slider previews on `previewed` when there is one.
    static void showOverPrompter(QWidget* prompterWindow, QWidget* previewed);
    void LoadPreferences();
    bool ValidateValues();
    void OkAction();
    void CancelAction();
    void ShowColorPicker(const QString& tag, Color c);
    void setTransparencyLabelsColor(const QColor& c);

    QWidget* createStylePage();
    QWidget* createPlaybackPage();
    QWidget* createDisplayPage();
    QWidget* createUpdatePage();

    // The opacity of the prompter window when the dialog opened over it, which Cancel gives back.
    double m_dPrompterOpacity = 1.0;
    bool m_bClosed = false;
};
