// The start-up options window shown when Shift is held at launch: reset the preferences, clear the recent
// items, or quit.
#pragma once

#include "ResetOptionsHB.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class winStartup : public QDialog {
    Q_OBJECT
public:
    explicit winStartup(QWidget* parent = nullptr);
    ~winStartup() override;

    // Shows the window modally and answers the choices, or none when the user chose Quit (or closed it).
    static std::unique_ptr<ResetOptionsHB> ResetOptions();

    // The result: set by Continue, cleared by Quit.
    std::unique_ptr<ResetOptionsHB> pOptions;

    QWidget* cvHBD_Logo = nullptr;
    QLabel* lblAppName = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdQuit = nullptr;
    QCheckBox* chkClearRecents = nullptr;
    QCheckBox* chkResetPreferences = nullptr;

    // Runs each time "Reset Preferences" is toggled: "Clear Recent Items" is enabled exactly while it is off.
    void chkResetPreferences_Action();

protected:
    // Escape presses Continue, the window's cancel button; Return presses nothing.
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void Action_Continue();
    void Action_Quit();
};
