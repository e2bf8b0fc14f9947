// The auto-complete pop-up: filling, sizing, keys, mouse and focus.
#include "FTAutoCompleteWindow.h"

#include "EventGuard.h"
#include "FormattedText.h"
#include "Text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

// The pop-up is a frameless tool window that is a child of the control; m_vuv follows the control
// and reads as null once the control is deleted.
FTAutoCompleteWindow::FTAutoCompleteWindow(FormattedText* ftc)
    : QWidget(ftc, Qt::Tool | Qt::FramelessWindowHint), m_vuv(ftc)
{
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);
    // The list starts at the design size. Event filters on the list and on its viewport send keys,
    // focus loss and mouse releases through eventFilter before the list acts on them.
    lbOption = new QListWidget(this);
    lbOption->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    lbOption->setSelectionMode(QAbstractItemView::SingleSelection);
    lbOption->setDragEnabled(false);
    lbOption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbOption->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbOption->setUniformItemSizes(true);
    lbOption->installEventFilter(this);
    lbOption->viewport()->installEventFilter(this);
    // Focus given to the window passes on to the list.
    setFocusProxy(lbOption);
}

// With uniform item sizes set, the size hint of row 0 stands for every row. With no rows, or a
// hint of zero, the font's line height is used instead, rounded up; for example, 13.2 becomes 14.
int64_t FTAutoCompleteWindow::rowHeight() const
{
    if (lbOption->count() > 0) {
        const int hint = lbOption->sizeHintForRow(0);
        if (hint > 0)
            return hint;
    }
    return int64_t(std::ceil(QFontMetricsF(lbOption->font()).height()));
}

void FTAutoCompleteWindow::Display(const QString& prefix, const std::vector<QString>& options)
{
    // Hiding the list can take its focus away. m_refilling makes the FocusOut filter ignore that,
    // so refilling does not close the pop-up.
    m_refilling = true;
    lbOption->hide();
    lbOption->clear();
    for (const QString& option : options)
        lbOption->addItem(option);
    lbOption->show();
    m_refilling = false;
    lbOption->setFocus();
    // With no options there is no current row.
    if (lbOption->count() > 0)
        lbOption->setCurrentRow(0);
    m_sPrefix = prefix;

    // Each row's height plus 4, capped at the owner's height and then raised to the minimum
    // height. For example, rows of 16 with 5 options give 84, while 2 options give 36, which
    // becomes 64.
    int64_t height = rowHeight() * int64_t(options.size()) + 4;
    if (m_vuv != nullptr)
        height = std::min<int64_t>(height, m_vuv->height());
    const QFontMetricsF metrics(lbOption->font());
    double widest = 0;
    const size_t measured = std::min<size_t>(options.size(), kMeasuredOptions);
    for (size_t i = 0; i < measured; ++i)
        widest = std::max(widest, std::ceil(metrics.horizontalAdvance(options[i])));
    // The widest of at most the first 100 options, each rounded up, kept within 150..300: a widest
    // option of 80 gives 150, and one of 420 gives 300.
    const int width = std::clamp(int(widest), kMinimumWidth, kMaximumWidth);
    resize(width, int(std::max<int64_t>(height, minimumHeight())));
    // A hidden window gets its resize event only when shown; the list must fill it at once.
    lbOption->setGeometry(0, 0, this->width(), this->height());
}

void FTAutoCompleteWindow::updateAutoComplete()
{
    if (m_vuv == nullptr)
        return;
    QString prefix;
    std::vector<QString> options;
    // The owner fills both out-parameters.
    m_vuv->getAutoCompleteOptions(prefix, options);
    if (options.empty())
        m_vuv->hideAutoComplete();
    else
        Display(prefix, options);
}

// A row outside the list, for example -1 when nothing is selected, or an owner that is gone, does
// nothing.
void FTAutoCompleteWindow::chooseRow(int64_t row)
{
    if (row < 0 || row >= lbOption->count() || m_vuv == nullptr)
        return;
    // Both strings are copied out as UTF-32 before the pop-up is hidden, so the split counts
    // characters rather than UTF-16 units. With prefix "ca" and option "cat", "t" is inserted; an
    // option no longer than the prefix only closes the pop-up.
    const std::u32string chosen = Text::toU32(lbOption->item(int(row))->text());
    const std::u32string typed = Text::toU32(m_sPrefix);
    m_vuv->hideAutoComplete();
    if (chosen.size() > typed.size())
        m_vuv->insertAutoCompletion(Text::fromU32(chosen.substr(typed.size())));
}

bool FTAutoCompleteWindow::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // This returns true even when there is no current row and nothing is chosen.
        chooseRow(lbOption->currentRow());
        return true;
    case Qt::Key_Up:
        // Up stops at row 0, and Down stops at the last row.
        lbOption->setCurrentRow(std::max(0, lbOption->currentRow() - 1));
        return true;
    case Qt::Key_Down:
        lbOption->setCurrentRow(std::min(lbOption->count() - 1, lbOption->currentRow() + 1));
        return true;
    case Qt::Key_Escape:
        if (m_vuv != nullptr)
            m_vuv->hideAutoComplete();
        return true;
    default:
        break;
    }
    if (m_vuv == nullptr)
        return false;
    // The owner's own key handling types the key; the list then follows the longer (or shorter) word.
    QKeyEvent forwarded(QEvent::KeyPress, key, modifiers, text);
    // The event starts out unaccepted, so acceptance shows that the owner's handler took the key.
    // An unaccepted key returns false, which lets the list handle it.
    forwarded.setAccepted(false);
    QApplication::sendEvent(m_vuv, &forwarded);
    if (!forwarded.isAccepted())
        return false;
    updateAutoComplete();
    return true;
}

bool FTAutoCompleteWindow::eventFilter(QObject* watched, QEvent* event)
{
    bool consumed = false;
    EventGuard::run([&] {
        // Returning true stops the event from reaching the list.
        if (watched == lbOption && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            consumed = keyDown(key->key(), key->text(), key->modifiers());
        } else if (watched == lbOption && event->type() == QEvent::FocusOut) {
            // Focus loss while refilling, or while the pop-up is already hidden, leaves it as it
            // is.
            if (!m_refilling && isVisible() && m_vuv != nullptr)
                m_vuv->hideAutoComplete();
        } else if (watched == lbOption->viewport() && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release position is in viewport coordinates, because the filter sits on the
            // viewport. A release outside any item is passed on.
            const QModelIndex index = lbOption->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                chooseRow(index.row());
                consumed = true;
            }
        }
    });
    return consumed || QWidget::eventFilter(watched, event);
}

void FTAutoCompleteWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown beside the caret, the list takes the keys: Up, Down, Tab, Return and Escape act on it.
    activateWindow();
    lbOption->setFocus();
}

void FTAutoCompleteWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list always covers the whole window.
    lbOption->setGeometry(rect());
}
