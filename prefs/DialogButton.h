// A dialog push button with the two roles a dialog gives its buttons: default (Return) and cancel (Escape).
#pragma once

#include <QPushButton>

class DialogButton : public QPushButton {
    Q_OBJECT
public:
    explicit DialogButton(const QString& caption = QString(), QWidget* parent = nullptr);

    // The default role is QPushButton's own (setDefault / isDefault).
    bool isCancel() const { return m_bCancel; }
    void setCancel(bool cancel) { m_bCancel = cancel; }

private:
    bool m_bCancel = false;
};
