// The numbers-only field's key filter.
#include "CNumbersOnly.h"

#include <QKeyEvent>

CNumbersOnly::CNumbersOnly(QWidget* parent)
    : QLineEdit(parent)
{
}

bool CNumbersOnly::Event_KeyDown(const QString& key)
{
    if (KeyDown && KeyDown(key))
        return true;
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    if ((key >= QStringLiteral("0") && key <= QStringLiteral("9")) || code < 32 || code == 127
        || key == QStringLiteral("-"))
        return false;
    if (code == 44 || code == 46)
        return CheckIfTawice();
    return true;
}

bool CNumbersOnly::CheckIfTawice()
{
    return text().contains(QLatin1Char(',')) || text().contains(QLatin1Char('.'));
}

void CNumbersOnly::keyPressEvent(QKeyEvent* e)
{
    // Keys that type nothing (arrows, Home, function keys) are navigation, and Ctrl combinations are the
    // edit shortcuts (paste, undo, select all); both always reach the field.
    const bool shortcut = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !e->text().isEmpty() && Event_KeyDown(e->text())) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
