// The modal dialog in which the operator presses the key a prompter action is to answer to. It captures
// every key, Return and Escape included; its owner reads the answer and binds it.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QRT_ccOKCancel;

class winKeyCode : public QDialog {
    Q_OBJECT
public:
    explicit winKeyCode(QWidget* parent = nullptr);

    // Shows the name of the action's present key and answers with it until a key is pressed.
    void Display(int64_t code);

    // A key press: its binding code becomes the answer and its name shows.
    void Event_KeyDown(int64_t code);

    int64_t iKeyCode = 0; // the answer: a key code, −1 for no key
    bool bCancelled = false;

    QLabel* KeyAccept_Label = nullptr;
    QPushButton* pbNone = nullptr;
    QRT_ccOKCancel* QRT_ccOKCancel1 = nullptr;
    QLabel* stKey = nullptr;
    QWidget* Canvas1 = nullptr; // holds the keyboard focus, so every key reaches the dialog

protected:
    void showEvent(QShowEvent* event) override;
    // The window's own close (the window manager's, or Escape reaching the dialog) counts as Cancel, so
    // the owner never binds an answer the operator did not confirm.
    void reject() override;

private:
    void pbNone_Action();
    void OkAction();
    void CancelAction();
};
