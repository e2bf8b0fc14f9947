// The OK/Cancel button pair that dialogs embed: Cancel on the left, OK (the default) on the right.
#pragma once

#include "DialogButton.h"

#include <QPointer>
#include <QWidget>

class QRT_ccOKCancel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 172;
    static constexpr int kHeight = 27;

    explicit QRT_ccOKCancel(QWidget* parent = nullptr);

    // Hosts change a button's caption, role or state through these.
    DialogButton* OkButton() const { return pbRight; }
    DialogButton* CancelButton() const { return pbLeft; }

signals:
    void CancelClicked();
    void OKClicked();

protected:
    // Return and Enter press the pair's default button, Escape its cancel button, whichever control of
    // the window has the focus, unless that control used the key itself.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watchWindow();

    DialogButton* pbLeft;
    DialogButton* pbRight;
    QPointer<QWidget> m_watchedWindow;
};
