// The one door through which open and save file dialogs are shown, so tests can script the files chosen.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

class FileDialogService {
public:
    enum class Mode { Open, Save };

    struct Request {
        Mode mode = Mode::Open;
        // The dialog's window title; empty leaves the system's own.
        QString title;
        // The folder the dialog starts in; empty leaves the system's choice.
        QString folder;
        // The file name offered in a save dialog.
        QString suggestedName;
        // Name filters as the toolkit writes them ("Orvela 6 Script (*.ov6s)"); the first is selected.
        // Empty offers every file.
        QStringList filters;
        // The extension (without its dot) a save dialog adds to a name typed without one; empty adds none.
        QString defaultSuffix;
        // The window the dialog is modal to; none makes it application-modal. Not owned.
        QWidget* parent = nullptr;
    };

    virtual ~FileDialogService() = default;
    // Shows the dialog modally and answers the chosen file's absolute path; empty when it was cancelled.
    virtual QString ShowModal(const Request& request) = 0;

    // The installed service, or the one built on the toolkit's file dialog.
    static FileDialogService& instance();
    // Installs `service`; none restores the toolkit's file dialog.
    static void setInstance(std::shared_ptr<FileDialogService> service);
};

// Shows the toolkit's file dialog (not the desktop's native one, so that a suggested name and a folder
// always apply).
class QtFileDialogService final : public FileDialogService {
public:
    QString ShowModal(const Request& request) override;
};
