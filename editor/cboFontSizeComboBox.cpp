// The font-size box.
#include "cboFontSizeComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

// There are nine fixed rows and no row is chosen at first. The committed size stays 0 until one is
// set or committed.
cboFontSizeComboBox::cboFontSizeComboBox(QWidget* parent)
    : CommittingComboBox(parent)
{
    for (const char* size : {"9", "10", "12", "14", "18", "24", "32", "48", "72"})
        addItem(QString::fromLatin1(size));
    setCurrentIndex(-1);
}

// The size is neither bounded nor checked, and setting the committed size again does nothing.
void cboFontSizeComboBox::setFontSize(int64_t size)
{
    if (size == m_iFontSize)
        return;
    m_iFontSize = size;
    SetTextAndSelect(QString::number(size));
}

// The match is on exact text, so "9.0" or " 9" finds no row.
int cboFontSizeComboBox::FindListItem(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return i;
    return -1;
}

void cboFontSizeComboBox::SetTextAndSelect(const QString& text)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(FindListItem(text));
    setEditText(text);
}

// "12.7" gives 12, "1600.9" gives 1600, "1601" gives 0 and "1e3" gives 1000. A negative text such
// as "-3" gives -3, because the bound applies to both signs.
int64_t cboFontSizeComboBox::sizeOfText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double whole = std::trunc(value);
    // A size past the bound (or past any integer) would make lines no window can hold.
    if (whole > static_cast<double>(kMaxFontSize) || whole < -static_cast<double>(kMaxFontSize))
        return 0;
    return static_cast<int64_t>(whole);
}

// With 12 committed and "12.5" typed, n is 12, so the function returns and leaves "12.5" on
// screen. A new size is shown in its whole form, as "18" for "18.9".
void cboFontSizeComboBox::ProcessChange()
{
    const int64_t n = sizeOfText(currentText());
    if (n == 0) {
        SetTextAndSelect(QStringLiteral("0"));
        return;
    }
    if (n == m_iFontSize)
        return;
    m_iFontSize = n;
    SetTextAndSelect(QString::number(n));
    emit FontSizeChanged();
}

// Return on an empty box commits even when the committed size is 0, so that "0" is shown.
// Backspace, Delete and single digits return false so the box's editor handles them.
bool cboFontSizeComboBox::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (sizeOfText(currentText()) != m_iFontSize || currentText().trimmed().isEmpty()) {
            ProcessChange();
            return true;
        }
        return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return false;
    // Letters, signs, the full stop, Tab and the arrows: taken without effect.
    return true;
}

