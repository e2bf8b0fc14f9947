// The hidden converter window and its two controls, with their design settings.
#include "VUVConverterWindow.h"

#include "FTEditField.h"

#include <QTextEdit>
#include <algorithm>

namespace {
// Target's distances to the window's edges, as designed in a 300 × 300 window.
constexpr int kTargetLeft = 20;
constexpr int kTargetTop = 14;
// The right distance is the design width less the left distance and the target's designed width of
// 260: 300 − 20 − 260 = 20 pixels.
constexpr int kTargetRight = 300 - 20 - 260;
// The bottom distance is 300 − 14 − 103 = 183 pixels, which keeps the strip below the target
// (where the text area sits) when the window grows.
constexpr int kTargetBottom = 300 - 14 - 103;
} // namespace

// Qt::Window makes this a top-level window even when it has a parent, and CustomizeWindowHint with
// only WindowTitleHint leaves a title bar without the usual frame buttons.
VUVConverterWindow::VUVConverterWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("VUV Converter"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Sizing to the 300 × 300 design size first means the four distances reproduce exactly the
    // target geometry set below.
    resize(300, 300);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Never on screen, and no input method or accessibility client treats it as a window to visit.
    setAttribute(Qt::WA_DontShowOnScreen);

    m_target = new FTEditField(this);
    // At (20, 14) with 260 × 103 in a 300 × 300 window, the target sits 20 from the right and 183
    // from the bottom, the same values resizeEvent keeps.
    m_target->setGeometry(kTargetLeft, kTargetTop, 260, 103);
    m_target->setFocusPolicy(Qt::StrongFocus);
    m_target->setAllowBackgroundUpdates(true);
    m_target->setAllowPictures(true);
    m_target->DragAndDrop = true;
    m_target->DrawControlBorder = true;
    m_target->setUsePageShadow(true);
    m_target->setWordParagraphBackground(true);
    m_target->setAutoComplete(false);
    m_target->HScrollbarAutoHide = false;
    m_target->VScrollbarAutoHide = false;
    m_target->setInhibitSelections(false);
    m_target->setShowInvisibles(false);
    m_target->setShowPilcrows(false);
    m_target->setSpellCheckWhileTyping(false);
    m_target->updateFlag = false;
    m_target->setBackgroundColor(Color::fromRGB(0xA0ADCD));
    m_target->BorderColor = Color::fromRGB(0xA0A0A0);
    m_target->setCaretColor(Color::fromRGB(0x000000));
    m_target->setDefaultTextColor(Color::fromRGB(0x000000));
    m_target->CornerColor = Color::fromRGB(0xFFFFFF);
    m_target->setInvisiblesColor(Color::fromRGB(0x526AFF));
    m_target->setMarginGuideColor(Color::fromRGB(0xCACACA));
    m_target->setDefaultHyperLinkColors(Color::fromRGB(0x0000FF), Color::fromRGB(0xFF0000), Color::fromRGB(0x800080),
                                        Color::fromRGB(0xCCCCCC));
    m_target->setDefaultFont(QStringLiteral("Arial"));
    m_target->setDefaultFontSize(12);
    m_target->setDefaultTabStop(0.5);
    m_target->EditViewMargin = 0.0;
    m_target->EditViewPrintMargin = 0.5;
    m_target->TopMargin = 0.0;
    m_target->BottomMargin = 0.0;
    m_target->LeftMargin = 0.0;
    m_target->RightMargin = 0.0;
    m_target->PageWidth = 0.0;
    m_target->PageHeight = 0.0;
    m_target->Mode = FormattedText::Display_Mode::PageView;
    m_target->DisplayAlignment = FormattedText::Display_Alignment::Left;
    m_target->UndoLimit = 128;
    m_target->xDisplayAlignmentOffset = 0;
    m_target->TIC_PageTop = 0;
    m_target->TIC_xCaret = 0;
    m_target->TIC_yCaret = 0;
    // Opened as a shown control would be, although the window never shows.
    m_target->Event_Open();

    m_targetTextArea = new QTextEdit(this);
    // The text area starts at y 154, below the target's bottom edge at 14 + 103 = 117. Its fixed
    // rectangle is never moved by resizeEvent.
    m_targetTextArea->setGeometry(100, 154, 100, 100);
    m_targetTextArea->setFocusPolicy(Qt::StrongFocus);
    m_targetTextArea->setAcceptRichText(true);
    // With tab-changes-focus on, Tab moves focus on instead of typing a tab, so the tab order set
    // at the end can leave the text area.
    m_targetTextArea->setTabChangesFocus(true);
    m_targetTextArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_targetTextArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_targetTextArea->setFrameShape(QFrame::StyledPanel);
    m_targetTextArea->setAlignment(Qt::AlignLeft);
    QPalette area = m_targetTextArea->palette();
    area.setColor(QPalette::Base, Qt::white);
    area.setColor(QPalette::Text, Qt::black);
    m_targetTextArea->setPalette(area);
    m_targetTextArea->setReadOnly(false);
    // Tab goes from the target to the text area. Both controls take focus by click and by Tab.
    setTabOrder(m_target, m_targetTextArea);
}

VUVConverterWindow::~VUVConverterWindow() = default;

void VUVConverterWindow::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, then the target is laid out against the new width() and
    // height().
    QWidget::resizeEvent(event);
    // m_target is created after resize(), so this check keeps a resize event that arrives before
    // then from using a null pointer. std::max clamps the size at zero: a 30-pixel-wide window
    // gives 30 − 20 − 20 = −10, so the width becomes 0. A 400 × 500 window gives 360 × 303.
    if (m_target != nullptr)
        m_target->setGeometry(kTargetLeft, kTargetTop, std::max(0, width() - kTargetLeft - kTargetRight),
                          std::max(0, height() - kTargetTop - kTargetBottom));
}
