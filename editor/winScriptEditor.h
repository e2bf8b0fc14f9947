// The script editor window: one per open script, with the Home page (file panel), the Edit page (the
// formatting toolbar and the editor control) and the Operator page (the operator toolbar and the script's
// mini prompter), the side panel of open scripts, the save prompt on closing, and the window's menu
// commands.
#pragma once

#include "Color.h"
#include "EditorPage.h"
#include "EditorPagePanel.h"
#include "IScriptEditor.h"
#include "IScriptEditorPreferences.h"
#include "ScriptSearchEditor.h"
#include "WindowMenuWindow.h"
#include "winScriptEditorControl.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class AnchorLayout;
class ColorButtonHB;
class FTParagraphStyle;
class FTScrollbar;
class ImageButtonHB;
class LineShape;
class LogoShape;
class RectangleShape;
class Timer;
class cCustomTabs;
class cboFontComboBox;
class cboFontSizeComboBox;
class ccMiniPrompterDirect;
class ccScriptFileMenu;
class ccScriptList;
class clsScriptManager;

// Made by Create, which shows it (its opening runs then); the creator binds the script right after.
// The window deletes itself once closed. The find window drives its search commands (ScriptSearchEditor).
class winScriptEditor : public WindowMenuWindow,
                        public IScriptEditor,
                        public IScriptEditorPreferences,
                        public ScriptSearchEditor {
    Q_OBJECT
public:
    // The design size of the content below the menu bar, also its minimum.
    static constexpr int kDesignWidth = 1184;
    static constexpr int kDesignHeight = 459;

    // A new window, shown and opened.
    static winScriptEditor* Create();

    explicit winScriptEditor(QWidget* parent = nullptr);
    ~winScriptEditor() override;

    // --- IScriptEditor ---
    std::shared_ptr<clsScript> Script() override { return m_oScript; }
    void setScript(const std::shared_ptr<clsScript>& script) override;
    void setContentsChanged(bool changed) override;
    void setTitle(const QString& title) override;
    void Show() override;
    void Close() override;
    void setXML(const QString& xml) override;
    void setRTF(const QByteArray& rtf) override;
    void setText(const QString& text) override;
    QString getXML() override;
    FTDocument* getDoc() override;
    FormattedText* GetVUV() override;
    void RefreshScript() override;
    void RefreshScriptList() override;
    void RefreshRecents() override;
    void DonePrompting() override;
    void ScrollToOffset(const FTInsertionOffset& offset) override;
    QWidget* Window() override { return this; }
    void SetTabPanel(EditorPage page) override;
    bool OperatorPageShown() override;
    QWidget* DialogWindow() override { return this; }

    // --- IScriptEditorPreferences ---
    void PreferencesChanged() override;

    // --- content, pages and panels ---
    virtual void SetDefaultMargins();
    virtual void ScriptListShow();
    virtual void ScriptListHide();
    // Makes the script's mini prompter on the Operator page when it has none.
    void CreateMiniPrompter();
    // The script's mini prompter, none before it was made.
    ccMiniPrompterDirect* MiniPrompter() const;
    // Brings the toolbars and the file panel in line with the script, the editor and the settings.
    void UpdateUI();
    // Fits the hidden script list to the page panel's height.
    void PositionControls();
    // A live resize has come to rest: Resized runs now rather than when the settling time is over.
    void FinishResize();
    // How long a live resize must rest before it counts as complete, in milliseconds.
    static constexpr int kResizeSettleMs = 150;
    // Paints the four markup swatches from the markup colours.
    void SetMarkupIcons();
    // Makes the mini prompter of a script bound to `window`, as a child of `page`; tests put their own
    // in place (an empty function restores the default).
    using MiniPrompterFactory = std::function<ccMiniPrompterDirect*(winScriptEditor& window, QWidget* page)>;
    static void setMiniPrompterFactory(MiniPrompterFactory factory);

    // --- toolbar state and paragraph commands ---
    void UpdateStyleControls();
    bool HasIndent();
    // Toggles the first-line indent of the selected paragraphs (0 or 1 inch).
    void Indent();
    void setLineSpacing(double spacing);
    Color DefaultColor() override { return m_cDefault; }
    // A colour reported by the colour panel for the operator toolbar's colour settings.
    void UpdateColor(const QString& tag, const Color& color);
    static QStringList FontScale();
    void ReloadMiniPrompter();
    void FixEmptySelection();
    bool HasEmptySelection();

    // --- menus and file commands ---
    bool IsFileSaveActionAvailable();
    bool IsFileSaveAsActionAvailable();
    bool IsFileRevertActionAvailable();
    void FileSaveAction();
    void FileSaveAsAction();
    void FileRevertAction();
    void FilePrintAction();
    bool _EditPreferences_Action();
    // The enabling pass of the menus while the window is in front.
    void EnableMenuItems() override;

    // The script manager of the bound script; NilObjectException without a script.
    clsScriptManager* ScriptManager();

    // The controls by name, in creation order (the timers included).
    const std::vector<QObject*>& Controls() const { return m_controls; }
    QStringList ControlNames() const;
    QObject* ControlNamed(const QString& name) const;

    // The content area below the menu bar, to which the design positions refer.
    QWidget* Content() const { return m_content; }
    int64_t ScreenIndex() const { return m_iScreen; }
    bool ScriptListOpened() const { return m_bScriptListOpened; }
    // The unsaved-changes mark, as the script last set it.
    bool ContentsChanged() const { return m_contentsChanged; }
    std::vector<Color> MarkupColors() override { return m_arcMarkup; }

    // --- the controls (created in the order of the design) ---
    Timer* tmrSpellCheck = nullptr;
    ccScriptList* oScriptList = nullptr;
    cCustomTabs* ccTabMain = nullptr;
    EditorPagePanel* ppMain = nullptr;
    ImageButtonHB* btnChangeCaseArrow = nullptr;
    ccScriptFileMenu* oFileMenu = nullptr;
    ColorButtonHB* cvColorDefault = nullptr;
    cboFontSizeComboBox* cboFontSize = nullptr;
    cboFontComboBox* cboFont = nullptr;
    winScriptEditorControl* vuvScript = nullptr;
    FTScrollbar* vScroll = nullptr;
    FTScrollbar* hScroll = nullptr;
    ImageButtonHB* btnControlSettings = nullptr;
    ImageButtonHB* btnLooping = nullptr;
    ImageButtonHB* btnShowTimerArrow = nullptr;
    ImageButtonHB* btnShowTimer = nullptr;
    ImageButtonHB* btnDualScreen = nullptr;
    ImageButtonHB* btnFullScreen = nullptr;
    ImageButtonHB* btnHorizontal = nullptr;
    ImageButtonHB* btnVertical = nullptr;
    ImageButtonHB* btnCueShape = nullptr;
    ImageButtonHB* btnLineSpacingArrow = nullptr;
    ImageButtonHB* btnLineSpacing = nullptr;
    ImageButtonHB* btnMargins = nullptr;
    ImageButtonHB* btnPrompt = nullptr;
    LineShape* lnHome = nullptr;
    LineShape* lnPrompter = nullptr;
    LineShape* lnFile = nullptr;
    ImageButtonHB* btnCueColor = nullptr;
    ImageButtonHB* btnDefaultFontColor = nullptr;
    ImageButtonHB* btnMarginArrow = nullptr;
    ImageButtonHB* btnScrollFaster = nullptr;
    ImageButtonHB* btnScrollSlower = nullptr;
    RectangleShape* rectHome = nullptr;
    ImageButtonHB* btnFontScaleDecrease = nullptr;
    ImageButtonHB* btnFontScaleIncrease = nullptr;
    ColorButtonHB* cvColor4 = nullptr;
    ColorButtonHB* cvColor3 = nullptr;
    ColorButtonHB* cvColor2 = nullptr;
    ColorButtonHB* cvColor1 = nullptr;
    ImageButtonHB* btnPrompterBackColor = nullptr;
    ImageButtonHB* btnCuePoint = nullptr;
    ImageButtonHB* btnReplace = nullptr;
    ImageButtonHB* btnFind = nullptr;
    ImageButtonHB* btnRedo = nullptr;
    ImageButtonHB* btnUndo = nullptr;
    ImageButtonHB* btnPaste = nullptr;
    ImageButtonHB* btnCut = nullptr;
    ImageButtonHB* btnCopy = nullptr;
    ImageButtonHB* btnIndent = nullptr;
    ImageButtonHB* btnAlignRight = nullptr;
    ImageButtonHB* btnAlignCenter = nullptr;
    ImageButtonHB* btnAlignLeft = nullptr;
    ImageButtonHB* btnUnderline = nullptr;
    ImageButtonHB* btnItalic = nullptr;
    ImageButtonHB* btnBold = nullptr;
    ImageButtonHB* btnChangeCase = nullptr;
    ImageButtonHB* btnColorArrows = nullptr;
    ImageButtonHB* btnScriptList = nullptr;
    Timer* tmrFontSize = nullptr;
    Timer* tmrStart = nullptr;
    Timer* tmrFocus = nullptr;
    LogoShape* cvLogo = nullptr;
    // Kept for the interface state; never started, and its action does nothing.
    Timer* tmrUpdateUI = nullptr;

    // The window's events, as the framework raises them.
    void Event_Activate();
    void Event_Deactivate();
    // True keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Resizing();
    void Event_Resized();
    void Event_Moved();

protected:
    void Open() override;
    bool _FileClose_Action() override;

    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

    // The editor control's events.
    friend class winScriptEditorControl;
    FTScrollbar* vuvScript_GetHorizontalScrollbar() { return hScroll; }
    FTScrollbar* vuvScript_GetVerticalScrollbar() { return vScroll; }
    void vuvScript_TextChanged();
    void vuvScript_SelectionChanged();

private slots:
    // --- window and panel handlers ---
    void tmrStart_Action();
    void tmrFocus_Action();
    void ccTabMain_Change();
    void btnScriptList_Action(bool isContextualClick);
    void oFileMenu_Save();
    void oFileMenu_SaveAs();
    void oFileMenu_OpenFile();
    void oFileMenu_NewScript();

    // Toolbar and menu command handlers
    void tmrSpellCheck_Action();
    // A change of the text: the spell-check timer asks for a pass at its next tick.
    void spellCheckDue();
    void tmrFontSize_Action();
    void cboFont_FontChanged();
    void cboFontSize_FontSizeChanged();
    void cvColorDefault_Action();
    void cvColor1_Action();
    void cvColor2_Action();
    void cvColor3_Action();
    void cvColor4_Action();
    void btnColorArrows_Action(bool isContextualClick);
    void btnBold_Action(bool isContextualClick);
    void btnItalic_Action(bool isContextualClick);
    void btnUnderline_Action(bool isContextualClick);
    void btnChangeCase_Action(bool isContextualClick);
    void btnChangeCaseArrow_Action(bool isContextualClick);
    void btnAlignLeft_Action(bool isContextualClick);
    void btnAlignCenter_Action(bool isContextualClick);
    void btnAlignRight_Action(bool isContextualClick);
    void btnIndent_Action(bool isContextualClick);
    void btnCopy_Action(bool isContextualClick);
    void btnCut_Action(bool isContextualClick);
    void btnPaste_Action(bool isContextualClick);
    void btnUndo_Action(bool isContextualClick);
    void btnRedo_Action(bool isContextualClick);
    void btnFind_Action(bool isContextualClick);
    void btnReplace_Action(bool isContextualClick);
    void btnCuePoint_Action(bool isContextualClick);
    void btnPrompterBackColor_Action(bool isContextualClick);
    void btnMargins_Action(bool isContextualClick);
    void btnMarginArrow_Action(bool isContextualClick);
    void btnLineSpacing_Action(bool isContextualClick);
    void btnLineSpacingArrow_Action(bool isContextualClick);
    void btnCueShape_Action(bool isContextualClick);
    void btnCueColor_Action(bool isContextualClick);
    void btnVertical_Action(bool isContextualClick);
    void btnHorizontal_Action(bool isContextualClick);
    void btnFullScreen_Action(bool isContextualClick);
    void btnDualScreen_Action(bool isContextualClick);
    void btnShowTimer_Action(bool isContextualClick);
    void btnShowTimerArrow_Action(bool isContextualClick);
    void btnLooping_Action(bool isContextualClick);
    void btnFontScaleDecrease_Action(bool isContextualClick);
    void btnFontScaleIncrease_Action(bool isContextualClick);
    void btnDefaultFontColor_Action(bool isContextualClick);
    void btnControlSettings_Action(bool isContextualClick);
    void btnScrollSlower_Action(bool isContextualClick);
    void btnScrollFaster_Action(bool isContextualClick);
    void btnPrompt_Action(bool isContextualClick);
    bool _EditSpellCheck_Action();
    bool _EditFind_Action();
    bool _EditFindAndReplace_Action();
    bool _Size9_Action();
    bool _Size10_Action();
    bool _Size12_Action();
    bool _Size14_Action();
    bool _Size18_Action();
    bool _Size24_Action();
    bool _Size32_Action();
    bool _Size48_Action();
    bool _Size72_Action();
    bool _StylePlain_Action();
    bool _StyleBold_Action();
    bool _StyleItalic_Action();
    bool _StyleUnderline_Action();
    bool _StyleStrikeThrough_Action();
    bool _AlignmentLeft_Action();
    bool _AlignmentCenter_Action();
    bool _AlignmentRight_Action();
    bool _LineSpacing_1_Action();
    bool _LineSpacing_15_Action();
    bool _LineSpacing_2_Action();
    bool _LineSpacing_25_Action();
    bool _LineSpacing_3_Action();

public:
    // Starts prompting the script at the mini prompter's speed, or brings its prompter window forward.
    void BeginPrompting();
    // The mini prompter's speed changes; the editor does nothing with them.
    void ChangeSpeed(double speed);
    // Moves the prompter's font scale by `increment` percentage points within 10..200 and broadcasts.
    void changeFontScaleByIncrement(int64_t increment);
    // The popup choosing between elapsed and remaining time, while the timer arrow is enabled.
    void Action_ShowTimerPopup();
    // Applies a font name or a size in points to the selection (or the typing style), then focuses the editor.
    void changeFont(const QString& name);
    void changeFontSize(int64_t size);
    // Colours every occurrence of `text` (letters compared without regard to case) and answers how many.
    int64_t ColorAll(const QString& text, const Color& color) override;
    // Converts the selection to the case the "ChangeCase" setting names.
    void ChangeCase();
    // Opens the one find window on this window's scripts, with its replace part when `replace` is set.
    void EditSearchAction(bool replace);

    // The editor's default paragraph style from the settings (the editor control asks for it).
    std::shared_ptr<FTParagraphStyle> vuvScript_DefaultParagraphStyle();
    // Writes the settings' default font, size, styles and line spacing into `style`.
    void ApplyDefaultParagraphStyle(FTParagraphStyle& style);

private:
    // Building the design (winScriptEditorDesign.cpp).
    void BuildDesign();
    void WireEvents();
    void AddMenuHandlers();
    void PaintBand(QPainter& painter);
    template <typename T>
    T* Place(T* control, const QString& name, QWidget* parent, int left, int top, int width, int height,
             int anchors, int tab);
    ImageButtonHB* PictureButton(const QString& name, EditorPage page, int left, int top, int width, int height,
                                 int tab, const QString& tooltip, const QString& normal, const QString& active,
                                 int anchors);
    ColorButtonHB* Swatch(const QString& name, int left, int top, int tab, const QString& tooltip);
    LineShape* Line(const QString& name, EditorPage page, const Color& color);
    Timer* MakeTimer(const QString& name, int64_t period);
    // Shows the Operator page's script in the mini prompter for the window's screen.
    void DisplayInMiniPrompter();
    // The page the tab strip shows.
    EditorPage ShownPage() const;

    std::shared_ptr<clsScript> m_oScript;
    std::vector<Color> m_arcMarkup;
    Color m_cDefault = Color::black();
    int64_t m_iScreen = 0;
    bool m_bScriptListOpened = false;
    bool m_closed = false;
    bool m_contentsChanged = false;
    // While setXML, setRTF or setText replace the content.
    bool m_replacingContent = false;
    // The text changed (or was opened) since the spell-check timer last asked for a pass over it.
    bool m_bSpellCheckDue = true;

    QWidget* m_content = nullptr;
    AnchorLayout* m_windowAnchors = nullptr;
    std::vector<QObject*> m_controls;
    bool m_resizing = false;
    QTimer m_resizeSettle;
};
