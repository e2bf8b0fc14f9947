// Committing an editable box's text on Return, a chosen row or leaving the box.
#include "CommittingComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

CommittingComboBox::CommittingComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // What the user types is committed by the box's owner, never added as a row by the box itself.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    // Only a row the user chooses is a change to commit; rows chosen by code show what is committed already.
    connect(this, &QComboBox::activated, this, [this](int) { commit(); });
}

void CommittingComboBox::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool CommittingComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

void CommittingComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the box's own list is no leaving of the box.
    if (event->reason() != Qt::PopupFocusReason && showsUncommittedText())
        commit();
}
