// The editor window as built and opened: its size, title and colours, its controls in their creation
// order, the design values of the editor control and timers, and its pictures at both pixel ratios.
#include "EditorWindowFixture.h"

#include "AppColors.h"
#include "ColorButtonHB.h"
#include "LineShape.h"
#include "RectangleShape.h"
#include "ImageButtonHB.h"
#include "ccScriptList.h"

using namespace editortest;

namespace {

QImage grabContent(winScriptEditor& w, int ratio = 1)
{
    QWidget* content = w.Content();
    QImage image(content->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    content->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.setDevicePixelRatio(1);
    return image;
}

// The right edge (exclusive) of the band along its middle row: the first column after x = 11 that is not
// the band's colour.
int bandRightEdge(const QImage& image, int y)
{
    const QColor band = AppColors::ToolbarBackgroundUnderControlsColor().toQColor();
    int x = 11;
    while (x < image.width() && image.pixelColor(x, y) == band)
        ++x;
    return x;
}

} // namespace

using winScriptEditorDesign = EditorWindowFixture;

TEST_F(winScriptEditorDesign, AWindowBeforeItsScriptHasTheDesignSizeTitleAndColours)
{
    winScriptEditor* w = unboundWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvela 6"));
    EXPECT_EQ(w->Content()->size(), QSize(1184, 459));
    EXPECT_EQ(w->Content()->minimumSize(), QSize(1184, 459));
    // The content area below the menu bar cannot be made smaller.
    w->resize(600, 200);
    QApplication::processEvents();
    EXPECT_EQ(w->Content()->size(), QSize(1184, 459));
    EXPECT_EQ(w->Content()->palette().color(QPalette::Window), QColor(0x24, 0x2D, 0x25));
    EXPECT_EQ(w->ccTabMain->Value(), 1);
    EXPECT_EQ(w->ppMain->currentIndex(), 1);
    EXPECT_EQ(w->ccTabMain->TabCount(), 3);
    // An unbound window closes without a prompt.
    w->Close();
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(winScriptEditorDesign, TheSixtyThreeControlsInCreationOrder)
{
    winScriptEditor& w = newWindow();
    const QStringList expected{
        "tmrSpellCheck", "oScriptList", "ccTabMain", "ppMain", "btnChangeCaseArrow", "oFileMenu", "cvColorDefault",
        "cboFontSize", "cboFont", "vuvScript", "vScroll", "hScroll", "btnControlSettings", "btnLooping",
        "btnShowTimerArrow", "btnShowTimer", "btnDualScreen", "btnFullScreen", "btnHorizontal", "btnVertical",
        "btnCueShape", "btnLineSpacingArrow", "btnLineSpacing", "btnMargins", "btnPrompt", "lnHome", "lnPrompter",
        "lnFile", "btnCueColor", "btnDefaultFontColor", "btnMarginArrow", "btnScrollFaster", "btnScrollSlower",
        "rectHome", "btnFontScaleDecrease", "btnFontScaleIncrease", "cvColor4", "cvColor3", "cvColor2", "cvColor1",
        "btnPrompterBackColor", "btnCuePoint", "btnReplace", "btnFind", "btnRedo", "btnUndo", "btnPaste", "btnCut",
        "btnCopy", "btnIndent", "btnAlignRight", "btnAlignCenter", "btnAlignLeft", "btnUnderline", "btnItalic",
        "btnBold", "btnChangeCase", "btnColorArrows", "btnScriptList", "tmrFontSize", "tmrStart", "tmrFocus",
        "cvLogo"};
    ASSERT_EQ(expected.size(), 63);
    EXPECT_EQ(w.ControlNames(), expected);
    EXPECT_EQ(w.ControlNamed(QStringLiteral("vuvscript")), w.vuvScript);

    // Each control on a page lies above those made before it on that page.
    QWidget* edit = w.ppMain->page(EditorPage::Edit);
    const QObjectList& stack = edit->children();
    EXPECT_LT(stack.indexOf(w.vuvScript), stack.indexOf(w.rectHome));
    EXPECT_LT(stack.indexOf(w.rectHome), stack.indexOf(w.btnBold));
    // The page controls sit at their design places in the window's content.
    EXPECT_EQ(w.btnBold->mapTo(w.Content(), QPoint(0, 0)), QPoint(399, 97));
    EXPECT_EQ(w.btnPrompt->mapTo(w.Content(), QPoint(0, 0)), QPoint(1081, 97));
    EXPECT_EQ(w.oScriptList->geometry(), QRect(1206, 73, 253, 365));
    EXPECT_TRUE(w.oScriptList->isHidden());
}

TEST_F(winScriptEditorDesign, TimersEditorAndSwatchesHaveTheirDesignValues)
{
    setPref("SpellCheckEnabled", false); // no spell timer from an activation while the values are read
    winScriptEditor& w = newWindow();
    EXPECT_EQ(w.tmrSpellCheck->period(), 2000);
    for (Timer* t : {w.tmrFontSize, w.tmrStart, w.tmrFocus})
        EXPECT_EQ(t->period(), 5);
    EXPECT_EQ(w.tmrUpdateUI->period(), 250);
    for (Timer* t : {w.tmrSpellCheck, w.tmrFontSize, w.tmrFocus, w.tmrUpdateUI})
        EXPECT_EQ(t->mode(), Timer::Mode::Off);
    // The start timer runs once, right after opening.
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.tmrStart->mode() == Timer::Mode::Off; }));

    EXPECT_EQ(w.vuvScript->Mode, FormattedText::Display_Mode::EditView);
    EXPECT_EQ(w.vuvScript->DefaultFont(), QStringLiteral("Arial"));
    EXPECT_EQ(w.vuvScript->DefaultFontSize(), 12);
    EXPECT_EQ(w.vuvScript->UndoLimit, 128);
    EXPECT_EQ(w.vuvScript->BackgroundColor(), Color::fromRGB(0xA0ADCD));
    EXPECT_DOUBLE_EQ(w.vuvScript->EditViewMargin, 0.1);
    EXPECT_FALSE(w.vuvScript->SpellCheckEnabled);

    EXPECT_EQ(w.cvColorDefault->ButtonColor(), Color::black());
    EXPECT_EQ(w.cvColor1->ButtonColor(), Color::fromRGB(0x6B702E));
    EXPECT_EQ(w.cvColor2->ButtonColor(), Color::fromRGB(0xA36929));
    EXPECT_EQ(w.cvColor3->ButtonColor(), Color::fromRGB(0xA24827));
    EXPECT_EQ(w.cvColor4->ButtonColor(), Color::fromRGB(0x0B706C));
    EXPECT_EQ(w.btnColorArrows->ActiveImage(), nullptr);
    EXPECT_EQ(w.btnMarginArrow->NormalImage(), w.btnChangeCaseArrow->NormalImage());
}

TEST_F(winScriptEditorDesign, TheBandTheFrameAndTheSeparators)
{
    winScriptEditor& w = newWindow();
    // The script-list button lies over the band's right end.
    w.btnScriptList->hide();
    QImage image = grabContent(w);
    w.btnScriptList->show();
    const Color band = AppColors::ToolbarBackgroundUnderControlsColor();
    // The band covers (11, 73) to (1157, 140) with the list hidden: check its corners and just outside.
    EXPECT_EQ(at(image, 11, 73), band);
    EXPECT_EQ(at(image, 1156, 74), band);
    EXPECT_EQ(at(image, 12, 139), band);
    EXPECT_EQ(bandRightEdge(image, 80), 1157);
    EXPECT_NE(at(image, 10, 80), band);
    // The frame above the editor: three points high in olive.
    EXPECT_EQ(w.rectHome->height(), 3);
    for (int y = 140; y < 143; ++y)
        EXPECT_EQ(at(image, 600, y), Color::fromRGB(0x77756F)) << y;
    EXPECT_TRUE(w.lnHome->isHidden());
    for (LineShape* line : {w.lnHome, w.lnPrompter, w.lnFile})
        EXPECT_EQ(line->LineColor(), Color::fromRGB(0xE2DFD6));

    // With the list shown the band ends 11 points earlier than the page panel's doubled offset.
    QTest::mouseClick(w.btnScriptList, Qt::LeftButton);
    image = grabContent(w);
    EXPECT_EQ(bandRightEdge(image, 80), 886);
}

TEST_F(winScriptEditorDesign, EachPageLooksAsDesigned)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("The quick brown fox."));
    for (EditorPage page : {EditorPage::Home, EditorPage::Edit, EditorPage::Operator}) {
        w.SetTabPanel(page);
        QApplication::processEvents();
        if (page == EditorPage::Operator) {
            // The mini prompter moves by itself; it is not part of the page's picture.
            w.MiniPrompter()->hide();
        }
        w.vuvScript->clearFocus();
        compareWithReference(grabContent(w), QStringLiteral("editor-window-page%1").arg(int64_t(page)));
    }
    w.SetTabPanel(EditorPage::Edit);
    w.vuvScript->clearFocus();
    compareWithReference(grabContent(w, 2), QStringLiteral("editor-window-edit-ratio2"));
}
