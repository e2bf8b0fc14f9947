// The editor window's design: its 63 controls in their creation order, places, anchors and tab order,
// the wiring of their events, the menu handlers and the toolbar band.
#include "winScriptEditor.h"

#include "AnchorLayout.h"
#include "AppColors.h"
#include "ColorButtonHB.h"
#include "LineShape.h"
#include "LogoShape.h"
#include "RectangleShape.h"
#include "EventGuard.h"
#include "FTScrollbar.h"
#include "ImageButtonHB.h"
#include "OrvelaMenuBar.h"
#include "PictureResources.h"
#include "Timer.h"
#include "cCustomTabs.h"
#include "cboFontComboBox.h"
#include "cboFontSizeComboBox.h"
#include "ccScriptFileMenu.h"
#include "ccScriptList.h"

#include <QFontDatabase>
#include <QMenuBar>
#include <QPainter>

namespace {

// L, T, R and B are short names for AnchorLayout's edge flags. They are OR-ed together into the
// anchors argument that Place hands to the window's AnchorLayout.
constexpr int L = AnchorLayout::Left;
constexpr int T = AnchorLayout::Top;
constexpr int R = AnchorLayout::Right;
constexpr int B = AnchorLayout::Bottom;

// The page panel's place in the content: page controls are given in content coordinates.
constexpr int kPanelLeft = 11;
constexpr int kPanelTop = 73;
// Every page is also resized to this width and height, so each page starts at the frame its
// page-relative child geometry was designed in.
constexpr int kPanelWidth = 1138;
constexpr int kPanelHeight = 365;

// Paints the toolbar band of the window behind its transparent controls.
class ContentArea : public QWidget {
public:
    // The paint callback is given by the window and calls PaintBand. The window does the drawing
    // because it knows where ppMain, lnHome and oScriptList are.
    ContentArea(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent)
        , m_paint(std::move(paint))
    {
    }

protected:
    // The painter is created and destroyed inside the guarded call, so painting on this widget has
    // ended before paintEvent returns.
    void paintEvent(QPaintEvent*) override
    {
        EventGuard::run([this] {
            QPainter painter(this);
            m_paint(painter);
        });
    }

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace

// The window is shown before it is returned. Because the constructor sets WA_DeleteOnClose, Qt
// deletes the window once it is closed, and the returned pointer must not be used after that.
winScriptEditor* winScriptEditor::Create()
{
    auto* window = new winScriptEditor();
    window->Show();
    return window;
}

// The resize-settle timer fires once, kResizeSettleMs after it is started, and calls FinishResize.
// BuildDesign must run before WireEvents and AddMenuHandlers, because those connect to the
// controls that BuildDesign creates.
winScriptEditor::winScriptEditor(QWidget* parent)
    : WindowMenuWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(kResizeSettleMs);
    connect(&m_resizeSettle, &QTimer::timeout, this, &winScriptEditor::FinishResize);
    BuildDesign();
    WireEvents();
    AddMenuHandlers();
}

winScriptEditor::~winScriptEditor() = default;

// Names the control, stores its tab index as a property, sets its geometry, adds it to the
// window's AnchorLayout and appends it to m_controls for ControlNames and ControlNamed. It needs
// m_content and m_windowAnchors to exist already. Any parent other than m_content gets the panel
// offset subtracted; for example, cboFont given at (21, 99) lands at (10, 26) inside the Edit
// page.
template <typename T>
T* winScriptEditor::Place(T* control, const QString& name, QWidget* parent, int left, int top, int width,
                          int height, int anchors, int tab)
{
    control->setObjectName(name);
    control->setProperty("tabIndex", tab);
    // Page controls are designed in the content's coordinates.
    if (parent != m_content) {
        left -= kPanelLeft;
        top -= kPanelTop;
    }
    control->setGeometry(left, top, width, height);
    m_windowAnchors->add(control, anchors);
    m_controls.push_back(control);
    return control;
}

// A timer is not placed or anchored. It is only listed in m_controls so that it can be found by
// name, and it starts Off until something switches its mode.
Timer* winScriptEditor::MakeTimer(const QString& name, int64_t period)
{
    auto* timer = new Timer(this);
    timer->setObjectName(name);
    timer->setPeriod(period);
    timer->setMode(Timer::Mode::Off);
    m_controls.push_back(timer);
    return timer;
}

// The button is parented to the given page, so Place converts its content coordinates into page
// coordinates. An empty active name skips setActiveImage, as btnColorArrows does.
ImageButtonHB* winScriptEditor::PictureButton(const QString& name, EditorPage page, int left, int top, int width,
                                              int height, int tab, const QString& tooltip, const QString& normal,
                                              const QString& active, int anchors)
{
    auto* button = new ImageButtonHB(ppMain->page(page));
    if (!active.isEmpty())
        button->setActiveImage(PictureResources::named(active));
    button->setNormalImage(PictureResources::named(normal));
    button->setBackgroundColor(Color::white());
    button->setBorderColor(Color::black());
    button->setToolTip(tooltip);
    return Place(button, name, button->parentWidget(), left, top, width, height, anchors, tab);
}

// Every swatch is 24 by 24 on the Edit page, anchored left and top, and starts black. NoFocus
// keeps the swatch from ever taking the keyboard focus.
ColorButtonHB* winScriptEditor::Swatch(const QString& name, int left, int top, int tab, const QString& tooltip)
{
    auto* swatch = new ColorButtonHB(ppMain->page(EditorPage::Edit));
    swatch->setButtonColor(Color::black());
    swatch->setBorderColor(Color::black());
    swatch->setToolTip(tooltip);
    swatch->setFocusPolicy(Qt::NoFocus);
    return Place(swatch, name, swatch->parentWidget(), left, top, 24, 24, L | T, tab);
}

// Every line sits at content (11, 140), which is page (0, 67), is 1138 wide and one pixel tall,
// and stretches with the window's width. PaintBand reads lnHome's y as the height of the band.
LineShape* winScriptEditor::Line(const QString& name, EditorPage page, const Color& color)
{
    auto* line = new LineShape(ppMain->page(page));
    line->setLineColor(color);
    line->BorderWidth = 1;
    return Place(line, name, line->parentWidget(), 11, 140, 1138, 1, L | T | R, 0);
}

// Sibling widgets stack in creation order, with later ones on top. Moving a creation therefore
// changes which control covers which where they overlap; rectHome, for example, is created after
// vuvScript and covers its top edge.
void winScriptEditor::BuildDesign()
{
    setWindowTitle(QStringLiteral("Orvela 6"));
    setMenuBar(OrvelaMenuBar::shared().createMenuBar(this));
    // The content area has a white, auto-filled background, drawn before PaintBand runs. Its
    // minimum size is the design size, so the window cannot shrink below the designed layout.
    m_content = new ContentArea(this, [this](QPainter& painter) { PaintBand(painter); });
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setMinimumSize(kDesignWidth, kDesignHeight);
    m_content->setMaximumSize(32000, 32000);
    m_content->resize(kDesignWidth, kDesignHeight);
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    setCentralWidget(m_content);
    // The menu widget's hinted height, when there is one, is added so that the content keeps the
    // full design height under the menu.
    resize(kDesignWidth, kDesignHeight + (menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0));
    // The anchor layout is created here, after m_content and before the first Place, which adds
    // every placed control to it.
    m_windowAnchors = new AnchorLayout(this);

    // This empty string stands for no tooltip and no active image.
    const QString none;
    const int LT = L | T;

    // The spell-check timer starts Off. Its action is attached in WireEvents.
    tmrSpellCheck = MakeTimer(QStringLiteral("tmrSpellCheck"), 2000);

    // The script list sits on the content to the right of the panel and is anchored top, right and
    // bottom, so it keeps to the right edge and grows in height. It starts hidden, and PaintBand
    // widens the band while it stays hidden.
    oScriptList = Place(new ccScriptList(m_content), QStringLiteral("oScriptList"), m_content, 1206, 73, 253, 380,
                        T | R | B, 5);
    oScriptList->setFocusPolicy(Qt::NoFocus);
    oScriptList->hide();

    ccTabMain = Place(new cCustomTabs(m_content), QStringLiteral("ccTabMain"), m_content, 10, 41, 1138, 32,
                      L | T | R, 1);
    ccTabMain->setFocusPolicy(Qt::NoFocus);

    // The panel is given in content coordinates, equal to kPanelLeft and kPanelTop, so Place
    // leaves them as they are. Each page is sized to the panel up front, since the page controls
    // are placed on those pages right after.
    ppMain = Place(new EditorPagePanel(m_content), QStringLiteral("ppMain"), m_content, 11, 73, kPanelWidth,
                   kPanelHeight, L | T | R | B, 2);
    for (int i = 0; i < ppMain->PageCount(); ++i)
        ppMain->widget(i)->resize(kPanelWidth, kPanelHeight);
    // The Home page is shown first. The two page pointers are reused as parents for the controls
    // that are placed directly below.
    ppMain->setCurrentIndex(int(EditorPage::Home));
    QWidget* const homePage = ppMain->page(EditorPage::Home);
    QWidget* const editPage = ppMain->page(EditorPage::Edit);

    // Given at content (494, 105), this 16-pixel arrow ends up at (483, 32) on the Edit page.
    btnChangeCaseArrow = PictureButton(QStringLiteral("btnChangeCaseArrow"), EditorPage::Edit, 494, 105, 16, 16, 14,
                                       QStringLiteral("Change Case"), QStringLiteral("OPERATOR_Dropdownarrow"),
                                       QStringLiteral("OPERATOR_Dropdownarrow_Active"), LT);

    // The file menu fills the Home page below lnFile, starting at page (0, 67), which is the same
    // top as the line. It is anchored on all four edges, so it grows with the window.
    oFileMenu = Place(new ccScriptFileMenu(homePage), QStringLiteral("oFileMenu"), homePage, 11, 140, 1138, 298,
                      L | T | R | B, 1);
    oFileMenu->setFocusPolicy(Qt::NoFocus);

    cvColorDefault = Swatch(QStringLiteral("cvColorDefault"), 254, 98, 4, QStringLiteral("Default Font Color"));

    // The qualified QComboBox::setFont call picks the Qt base class's setFont, not any setFont
    // that the combo classes may declare themselves.
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    cboFontSize = Place(new cboFontSizeComboBox(editPage), QStringLiteral("cboFontSize"), editPage, 184, 99, 58, 20,
                        LT, 3);
    cboFontSize->setToolTip(QStringLiteral("Font Size"));
    cboFontSize->QComboBox::setFont(small);
    cboFont = Place(new cboFontComboBox(editPage), QStringLiteral("cboFont"), editPage, 21, 99, 151, 20, LT, 1);
    cboFont->setToolTip(QStringLiteral("Font"));
    cboFont->QComboBox::setFont(small);

    // The editor control receives this window, so its scrollbar, text-change, paragraph-style and
    // selection hooks reach this window's vuvScript_ handlers. It is also registered as the search
    // target. It lands at page (0, 68), one pixel below the lines.
    vuvScript = Place(new winScriptEditorControl(*this, editPage), QStringLiteral("vuvScript"),
                      editPage, 11, 141, 1139, 299, L | T | R | B, 2);
    setSearchControl(vuvScript);
    vuvScript->Mode = FormattedText::Display_Mode::EditView;
    vuvScript->DisplayAlignment = FormattedText::Display_Alignment::Left;
    vuvScript->setDefaultFont(QStringLiteral("Arial"));
    vuvScript->setDefaultFontSize(12);
    vuvScript->setDefaultTextColor(Color::black());
    vuvScript->PageWidth = 8.5;
    vuvScript->PageHeight = 11.0;
    vuvScript->LeftMargin = vuvScript->RightMargin = vuvScript->TopMargin = vuvScript->BottomMargin = 0.0;
    vuvScript->EditViewMargin = 0.1;
    vuvScript->EditViewPrintMargin = 0.5;
    vuvScript->UndoLimit = 128;
    vuvScript->SpellCheckEnabled = true;
    vuvScript->setSpellCheckWhileTyping(false);
    vuvScript->setAutoComplete(false);
    vuvScript->setInhibitSelections(false);
    vuvScript->setAllowBackgroundUpdates(true);
    vuvScript->setAllowPictures(true);
    vuvScript->DragAndDrop = true;
    vuvScript->DrawControlBorder = true;
    vuvScript->setUsePageShadow(true);
    vuvScript->setWordParagraphBackground(true);
    vuvScript->setShowInvisibles(false);
    vuvScript->setShowPilcrows(false);
    vuvScript->HScrollbarAutoHide = false;
    vuvScript->VScrollbarAutoHide = false;
    vuvScript->setBackgroundColor(Color::fromRGB(0xA0ADCD));
    vuvScript->BorderColor = Color::fromRGB(0xA0A0A0);
    vuvScript->setCaretColor(Color::black());
    vuvScript->CornerColor = Color::white();
    vuvScript->setInvisiblesColor(Color::fromRGB(0x526AFF));
    vuvScript->setMarginGuideColor(Color::fromRGB(0xCACACA));
    vuvScript->setDefaultHyperLinkColors(Color::fromRGB(0x0000FF), Color::fromRGB(0xFF0000),
                                         Color::fromRGB(0x800080), Color::fromRGB(0xCCCCCC));
    vuvScript->setFocusPolicy(Qt::StrongFocus);

    // Both bars are given the same starting range and steps; only their orientation differs. On
    // the Edit page they land at (104, 154) and (139, 340).
    vScroll = Place(new FTScrollbar(editPage), QStringLiteral("vScroll"), editPage, 115, 227, 16, 100, LT, 0);
    hScroll = Place(new FTScrollbar(editPage), QStringLiteral("hScroll"), editPage, 150, 413, 365, 16, LT, 1);
    for (FTScrollbar* bar : {vScroll, hScroll}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setTracking(false);
    }
    vScroll->setOrientation(Qt::Vertical);
    hScroll->setOrientation(Qt::Horizontal);

    // Builds a square picture button on the Operator page whose active image is the normal name
    // plus "_Active". Anchors default to left and top; btnPrompt and the two scroll-speed buttons
    // pass top and right instead, so they stay at the right edge.
    auto op = [&](const char* name, int left, int top, int size, int tab, const char* tip, const char* picture,
                  int anchors = L | T) {
        const QString normal = QString::fromLatin1(picture);
        return PictureButton(QString::fromLatin1(name), EditorPage::Operator, left, top, size, size, tab,
                             QString::fromLatin1(tip), normal, normal + QStringLiteral("_Active"), anchors);
    };
    // These buttons are created right to left along y 96. The 16-pixel dropdown arrows sit 8
    // pixels lower so that they line up with the 24-pixel buttons beside them.
    btnControlSettings = op("btnControlSettings", 576, 96, 24, 16, "Control Settings", "OPERATOR_ControlSettings");
    btnLooping = op("btnLooping", 432, 96, 24, 14, "Continuous Loop", "OPERATOR_Looping");
    btnShowTimerArrow = op("btnShowTimerArrow", 405, 104, 16, 13, "Show Timer", "OPERATOR_Dropdownarrow");
    btnShowTimer = op("btnShowTimer", 382, 96, 24, 12, "Show Timer", "OPERATOR_TimerSettings");
    btnDualScreen = op("btnDualScreen", 346, 96, 24, 11, "Dual-Screen Mode", "OPERATOR_DualScreen_alt");
    btnFullScreen = op("btnFullScreen", 310, 96, 24, 10, "Full-Screen Mode", "OPERATOR_Fullscreen");
    btnHorizontal = op("btnHorizontal", 274, 96, 24, 9, "Horizontal Mirror", "OPERATOR_FlipHorizontal");
    btnVertical = op("btnVertical", 238, 96, 24, 8, "Vertical Mirror", "OPERATOR_FlipVertical");
    btnCueShape = op("btnCueShape", 166, 96, 24, 6, "Select your type of pointer here", "OPERATOR_CueStyle");
    btnLineSpacingArrow =
        op("btnLineSpacingArrow", 140, 104, 16, 5, "Select your line-spacing here", "OPERATOR_Dropdownarrow");
    btnLineSpacing = op("btnLineSpacing", 117, 96, 24, 4, "Select your line-spacing here", "OPERATOR_LineSpacing");
    btnMargins = op("btnMargins", 67, 96, 24, 2, "Select your margin-width here", "OPERATOR_Margins");
    btnPrompt = op("btnPrompt", 1081, 97, 24, 1, "Prompt", "OPERATOR_Prompt", T | R);

    // One line is made for each of the three pages. Each one is placed identically at page y 67.
    lnHome = Line(QStringLiteral("lnHome"), EditorPage::Edit, Color::fromRGB(0x77756F));
    lnPrompter = Line(QStringLiteral("lnPrompter"), EditorPage::Operator, Color::black());
    lnFile = Line(QStringLiteral("lnFile"), EditorPage::Home, Color::black());

    btnCueColor = op("btnCueColor", 202, 96, 24, 19, "Select cue color", "OPERATOR_CueColor");
    btnDefaultFontColor = op("btnDefaultFontColor", 540, 96, 24, 21, "Default Font Color", "OPERATOR_ChangeFontColor");
    btnMarginArrow = op("btnMarginArrow", 90, 104, 16, 3, "Select your margin-width here", "OPERATOR_Dropdownarrow");
    btnScrollFaster = op("btnScrollFaster", 1045, 97, 24, 22, "Scroll Faster", "OPERATOR_CursorFast", T | R);
    btnScrollSlower = op("btnScrollSlower", 1009, 97, 24, 23, "Scroll Slower", "OPERATOR_CursorSlow", T | R);

    // The rectangle is 3 pixels tall at page (0, 67). Created after vuvScript, which starts at
    // page y 68, it is drawn over the editor's top two pixel rows.
    rectHome = Place(new RectangleShape(editPage), QStringLiteral("rectHome"), editPage, 11, 140, 1139,
                     3, L | T | R, 28);
    rectHome->FillColor = Color::white();
    rectHome->BorderTopLeftColor = Color::black();
    rectHome->BorderBottomRightColor = Color::black();
    rectHome->BorderWidth = 1.0;

    btnFontScaleDecrease =
        op("btnFontScaleDecrease", 468, 96, 24, 24, "Decrease Font Size", "OPERATOR_FontSize_Decrease");
    btnFontScaleIncrease =
        op("btnFontScaleIncrease", 504, 96, 24, 25, "Increase Font Size", "OPERATOR_FontSize_Increase");

    cvColor4 = Swatch(QStringLiteral("cvColor4"), 360, 98, 9, QStringLiteral("Markup color #4"));
    cvColor3 = Swatch(QStringLiteral("cvColor3"), 336, 98, 8, QStringLiteral("Markup color #3"));
    cvColor2 = Swatch(QStringLiteral("cvColor2"), 312, 98, 7, QStringLiteral("Markup color #2"));
    cvColor1 = Swatch(QStringLiteral("cvColor1"), 288, 98, 6, QStringLiteral("Markup color #1"));

    btnPrompterBackColor =
        op("btnPrompterBackColor", 31, 96, 24, 20, "Select background color", "OPERATOR_BackgroundColor");

    // Builds a 24-pixel picture button on the Edit page at content y 97, anchored left and top,
    // with the same "_Active" naming as op.
    auto ed = [&](const char* name, int left, int tab, const char* tip, const char* picture) {
        const QString normal = QString::fromLatin1(picture);
        return PictureButton(QString::fromLatin1(name), EditorPage::Edit, left, 97, 24, 24, tab,
                             QString::fromLatin1(tip), normal, normal + QStringLiteral("_Active"), L | T);
    };
    btnCuePoint = ed("btnCuePoint", 840, 26, "Insert Bookmark", "EDIT_Bookmark");
    btnReplace = ed("btnReplace", 805, 25, "Replace", "EDIT_FindAndReplace");
    btnFind = ed("btnFind", 781, 24, "Find", "EDIT_Search");
    btnRedo = ed("btnRedo", 747, 23, "Redo", "EDIT_Redo");
    btnUndo = ed("btnUndo", 723, 22, "Undo", "EDIT_Undo");
    btnPaste = ed("btnPaste", 689, 21, "Paste", "EDIT_Paste");
    btnCut = ed("btnCut", 667, 20, "Cut", "EDIT_Cut");
    btnCopy = ed("btnCopy", 645, 19, "Copy", "EDIT_Copy");
    btnIndent = ed("btnIndent", 609, 18, "Indent Paragraph", "EDIT_ParagraphSpacing");
    btnAlignRight = ed("btnAlignRight", 585, 17, "Align text to right", "EDIT_AlignRight");
    btnAlignCenter = ed("btnAlignCenter", 561, 16, "Center text", "EDIT_AlignCenter");
    btnAlignLeft = ed("btnAlignLeft", 537, 15, "Align text to left", "EDIT_AlignLeft");
    btnUnderline = ed("btnUnderline", 447, 12, "Underline", "EDIT_Underline");
    btnItalic = ed("btnItalic", 423, 11, "Italic", "EDIT_Italic");
    btnBold = ed("btnBold", 399, 10, "Bold", "EDIT_Bold");
    btnChangeCase = ed("btnChangeCase", 471, 13, "Change Case", "EDIT_ChangeCase");
    // This 96 by 8 strip starts at x 288 and so spans the four swatches at 288, 312, 336 and 360,
    // each 24 wide, ending at 384. It has neither a tooltip nor an active image.
    btnColorArrows = PictureButton(QStringLiteral("btnColorArrows"), EditorPage::Edit, 288, 90, 96, 8, 27, none,
                                   QStringLiteral("EDIT_ColorSliderBar"), none, LT);

    // This button is built by hand because PictureButton always parents to a page, while this one
    // belongs to the content. Turning WA_OpaquePaintEvent off tells Qt that it does not paint
    // every one of its pixels.
    btnScriptList = new ImageButtonHB(m_content);
    btnScriptList->setActiveImage(TAB_Scripts());
    btnScriptList->setNormalImage(TAB_Scripts_Inactive());
    btnScriptList->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Content x 1149 equals the panel's right edge, 11 + 1138, so the tab sits between the panel
    // and the script list at 1206.
    Place(btnScriptList, QStringLiteral("btnScriptList"), m_content, 1149, 73, 32, 90, T | R, 3);

    // Each of these three timers has period 5 and starts Off, and each gets its action in
    // WireEvents.
    tmrFontSize = MakeTimer(QStringLiteral("tmrFontSize"), 5);
    tmrStart = MakeTimer(QStringLiteral("tmrStart"), 5);
    tmrFocus = MakeTimer(QStringLiteral("tmrFocus"), 5);

    cvLogo = Place(new LogoShape(m_content), QStringLiteral("cvLogo"), m_content, 1113, 20, 62, 36, T | R, 0);

    // This timer is built without MakeTimer, so it is not in m_controls, and ControlNames and
    // ControlNamed never see it.
    tmrUpdateUI = new Timer(this);
    tmrUpdateUI->setObjectName(QStringLiteral("tmrUpdateUI"));
    tmrUpdateUI->setPeriod(250);
    tmrUpdateUI->setMode(Timer::Mode::Off);

    // The keyboard order of the controls that take the focus.
    setTabOrder(cboFont, vuvScript);
    // Qt chains the pairs, so the resulting keyboard order is font, editor, font size.
    setTabOrder(vuvScript, cboFontSize);
}

// Each timer gets a lambda that calls its handler; tmrUpdateUI gets an empty action. Every
// connection uses this window as its context, so Qt drops the connections when the window is
// destroyed.
void winScriptEditor::WireEvents()
{
    tmrSpellCheck->setAction([this] { tmrSpellCheck_Action(); });
    tmrFontSize->setAction([this] { tmrFontSize_Action(); });
    tmrStart->setAction([this] { tmrStart_Action(); });
    tmrFocus->setAction([this] { tmrFocus_Action(); });
    tmrUpdateUI->setAction([] {});
    connect(ccTabMain, &cCustomTabs::Change, this, &winScriptEditor::ccTabMain_Change);
    connect(oFileMenu, &ccScriptFileMenu::Save, this, &winScriptEditor::oFileMenu_Save);
    connect(oFileMenu, &ccScriptFileMenu::SaveAs, this, &winScriptEditor::oFileMenu_SaveAs);
    connect(oFileMenu, &ccScriptFileMenu::OpenFile, this, &winScriptEditor::oFileMenu_OpenFile);
    connect(oFileMenu, &ccScriptFileMenu::NewScript, this, &winScriptEditor::oFileMenu_NewScript);
    connect(btnScriptList, &ImageButtonHB::Action, this, &winScriptEditor::btnScriptList_Action);
    connect(cboFont, &cboFontComboBox::FontChanged, this, &winScriptEditor::cboFont_FontChanged);
    connect(cboFontSize, &cboFontSizeComboBox::FontSizeChanged, this, &winScriptEditor::cboFontSize_FontSizeChanged);
    connect(cvColorDefault, &ColorButtonHB::Action, this, &winScriptEditor::cvColorDefault_Action);
    connect(cvColor1, &ColorButtonHB::Action, this, &winScriptEditor::cvColor1_Action);
    connect(cvColor2, &ColorButtonHB::Action, this, &winScriptEditor::cvColor2_Action);
    connect(cvColor3, &ColorButtonHB::Action, this, &winScriptEditor::cvColor3_Action);
    connect(cvColor4, &ColorButtonHB::Action, this, &winScriptEditor::cvColor4_Action);

    // Each picture button is paired with a handler taking a bool, and the loop below connects
    // every pair to the button's Action signal. A new picture button needs a row here, or its
    // clicks go nowhere.
    const std::pair<ImageButtonHB*, void (winScriptEditor::*)(bool)> buttons[] = {
        {btnColorArrows, &winScriptEditor::btnColorArrows_Action},
        {btnBold, &winScriptEditor::btnBold_Action},
        {btnItalic, &winScriptEditor::btnItalic_Action},
        {btnUnderline, &winScriptEditor::btnUnderline_Action},
        {btnChangeCase, &winScriptEditor::btnChangeCase_Action},
        {btnChangeCaseArrow, &winScriptEditor::btnChangeCaseArrow_Action},
        {btnAlignLeft, &winScriptEditor::btnAlignLeft_Action},
        {btnAlignCenter, &winScriptEditor::btnAlignCenter_Action},
        {btnAlignRight, &winScriptEditor::btnAlignRight_Action},
        {btnIndent, &winScriptEditor::btnIndent_Action},
        {btnCopy, &winScriptEditor::btnCopy_Action},
        {btnCut, &winScriptEditor::btnCut_Action},
        {btnPaste, &winScriptEditor::btnPaste_Action},
        {btnUndo, &winScriptEditor::btnUndo_Action},
        {btnRedo, &winScriptEditor::btnRedo_Action},
        {btnFind, &winScriptEditor::btnFind_Action},
        {btnReplace, &winScriptEditor::btnReplace_Action},
        {btnCuePoint, &winScriptEditor::btnCuePoint_Action},
        {btnPrompterBackColor, &winScriptEditor::btnPrompterBackColor_Action},
        {btnMargins, &winScriptEditor::btnMargins_Action},
        {btnMarginArrow, &winScriptEditor::btnMarginArrow_Action},
        {btnLineSpacing, &winScriptEditor::btnLineSpacing_Action},
        {btnLineSpacingArrow, &winScriptEditor::btnLineSpacingArrow_Action},
        {btnCueShape, &winScriptEditor::btnCueShape_Action},
        {btnCueColor, &winScriptEditor::btnCueColor_Action},
        {btnVertical, &winScriptEditor::btnVertical_Action},
        {btnHorizontal, &winScriptEditor::btnHorizontal_Action},
        {btnFullScreen, &winScriptEditor::btnFullScreen_Action},
        {btnDualScreen, &winScriptEditor::btnDualScreen_Action},
        {btnShowTimer, &winScriptEditor::btnShowTimer_Action},
        {btnShowTimerArrow, &winScriptEditor::btnShowTimerArrow_Action},
        {btnLooping, &winScriptEditor::btnLooping_Action},
        {btnFontScaleDecrease, &winScriptEditor::btnFontScaleDecrease_Action},
        {btnFontScaleIncrease, &winScriptEditor::btnFontScaleIncrease_Action},
        {btnDefaultFontColor, &winScriptEditor::btnDefaultFontColor_Action},
        {btnControlSettings, &winScriptEditor::btnControlSettings_Action},
        {btnScrollSlower, &winScriptEditor::btnScrollSlower_Action},
        {btnScrollFaster, &winScriptEditor::btnScrollFaster_Action},
        {btnPrompt, &winScriptEditor::btnPrompt_Action},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &ImageButtonHB::Action, this, handler);
}

void winScriptEditor::AddMenuHandlers()
{
    // Each menu item name is bound to a handler returning bool, and that result is handed back to
    // bindMenuHandler's caller. The loop's lambda copies the member pointer in its own capture, so
    // the handler stays valid after the loop ends.
    const std::pair<const char*, bool (winScriptEditor::*)()> handlers[] = {
        {"FileClose", &winScriptEditor::_FileClose_Action},
        {"EditSpellCheck", &winScriptEditor::_EditSpellCheck_Action},
        {"EditFind", &winScriptEditor::_EditFind_Action},
        {"EditFindAndReplace", &winScriptEditor::_EditFindAndReplace_Action},
        {"Size9", &winScriptEditor::_Size9_Action},
        {"Size10", &winScriptEditor::_Size10_Action},
        {"Size12", &winScriptEditor::_Size12_Action},
        {"Size14", &winScriptEditor::_Size14_Action},
        {"Size18", &winScriptEditor::_Size18_Action},
        {"Size24", &winScriptEditor::_Size24_Action},
        {"Size32", &winScriptEditor::_Size32_Action},
        {"Size48", &winScriptEditor::_Size48_Action},
        {"Size72", &winScriptEditor::_Size72_Action},
        {"StylePlain", &winScriptEditor::_StylePlain_Action},
        {"StyleBold", &winScriptEditor::_StyleBold_Action},
        {"StyleItalic", &winScriptEditor::_StyleItalic_Action},
        {"StyleUnderline", &winScriptEditor::_StyleUnderline_Action},
        {"StyleStrikeThrough", &winScriptEditor::_StyleStrikeThrough_Action},
        {"AlignmentLeft", &winScriptEditor::_AlignmentLeft_Action},
        {"AlignmentCenter", &winScriptEditor::_AlignmentCenter_Action},
        {"AlignmentRight", &winScriptEditor::_AlignmentRight_Action},
        {"LineSpacing_1", &winScriptEditor::_LineSpacing_1_Action},
        {"LineSpacing_15", &winScriptEditor::_LineSpacing_15_Action},
        {"LineSpacing_2", &winScriptEditor::_LineSpacing_2_Action},
        {"LineSpacing_25", &winScriptEditor::_LineSpacing_25_Action},
        {"LineSpacing_3", &winScriptEditor::_LineSpacing_3_Action},
    };
    for (const auto& [name, handler] : handlers)
        bindMenuHandler(QString::fromLatin1(name), [this, handler = handler] { return (this->*handler)(); });
    // The file actions return nothing, so these wrappers report true after running them.
    bindMenuHandler(QStringLiteral("FileSave"), [this] {
        FileSaveAction();
        return true;
    });
    bindMenuHandler(QStringLiteral("FileSaveAs"), [this] {
        FileSaveAsAction();
        return true;
    });
    bindMenuHandler(QStringLiteral("FileReverttoSaved"), [this] {
        FileRevertAction();
        return true;
    });
    bindMenuHandler(QStringLiteral("FilePrint"), [this] {
        FilePrintAction();
        return true;
    });
    bindMenuHandler(QStringLiteral("EditPreferences"), [this] { return _EditPreferences_Action(); });
}

// The band starts at the panel's top-left corner; its width is the panel's right edge plus d, and
// its height is lnHome's page y. At design size with the list hidden that gives x 11, y 73, width
// 11 + 1138 - 3 = 1146, height 67, ending just above the line at content y 140. With the list
// shown, d of -11 gives a width of 1138.
void winScriptEditor::PaintBand(QPainter& painter)
{
    const int d = oScriptList->isHidden() ? -3 : -11;
    const QRect panel = ppMain->geometry();
    // The line's top in the content's coordinates, less the panel's top.
    const int height = lnHome->y();
    painter.fillRect(QRect(panel.left(), panel.top(), panel.left() + panel.width() + d, height),
                     AppColors::ToolbarBackgroundUnderControlsColor().toQColor());
}

// The names come in creation order: every control added by Place and every timer made by
// MakeTimer.
QStringList winScriptEditor::ControlNames() const
{
    QStringList names;
    for (const QObject* c : m_controls)
        names << c->objectName();
    return names;
}

// The name match ignores case, the first match wins, and nullptr comes back when nothing matches.
QObject* winScriptEditor::ControlNamed(const QString& name) const
{
    for (QObject* c : m_controls)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}
