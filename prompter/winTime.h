// The fit-to-time dialog: the operator enters how long the rest of the script should take and the scroll
// model's speed is set so the remaining text passes in that time.
#pragma once

#include <QDialog>
#include <cstdint>

class CNumbersOnly;
class QLabel;
class QRT_ccOKCancel;
class clsPrompter;

class winTime : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 361;
    static constexpr int kHeight = 160;

    explicit winTime(QWidget* parent = nullptr);

    // Fills the fields from the scroll model's remaining time (NilObjectException without one); neither
    // shows nor places the dialog.
    void Display(clsPrompter* prompter, QWidget* window);

    // A new dialog, displayed for `prompter` and opened modal to `window` alone (QDialog::open: no nested
    // event loop). It deletes itself once closed. `prompter` must outlive the dialog, which it does when
    // it belongs to `window` or to a widget inside it.
    static winTime* OpenOver(QWidget* window, clsPrompter& prompter);
    // Cancels every open dialog for `prompter`, which is about to go: nothing can reach it afterwards.
    static void CloseFor(const clsPrompter* prompter);

    // The number at the start of a field's text, with "," or "." as the decimal separator whatever the
    // locale; 0 when the text starts with no number.
    static double FieldValue(const QString& text);
    // The total seconds of a minutes and a seconds text: the minutes × 60 rounded (a half away from 0),
    // plus the seconds, truncated toward 0 (and held within the integer range).
    static int64_t TotalSeconds(const QString& minutes, const QString& seconds);

    void QRT_ccOKCancel1_OKClicked();
    void QRT_ccOKCancel1_CancelClicked();

    int64_t iTimeSec = 0;

    CNumbersOnly* efMinutes = nullptr;
    CNumbersOnly* efSeconds = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* stTimeRemaining = nullptr;
    QRT_ccOKCancel* QRT_ccOKCancel1 = nullptr;

public slots:
    // Closing by any other means (Escape reaching the dialog, the window manager) is a Cancel.
    void reject() override;

private:
    clsPrompter* m_oPrompter = nullptr;
    QWidget* m_wPrompter = nullptr;
};
