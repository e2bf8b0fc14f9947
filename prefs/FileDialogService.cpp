// The installed file dialog service and the toolkit's dialog.
#include "FileDialogService.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <mutex>

namespace {
std::mutex g_mutex;
std::shared_ptr<FileDialogService> g_service;
} // namespace

FileDialogService& FileDialogService::instance()
{
    std::lock_guard lock(g_mutex);
    if (!g_service)
        g_service = std::make_shared<QtFileDialogService>();
    return *g_service;
}

void FileDialogService::setInstance(std::shared_ptr<FileDialogService> service)
{
    std::lock_guard lock(g_mutex);
    g_service = std::move(service);
}

QString QtFileDialogService::ShowModal(const Request& request)
{
    QFileDialog dialog(request.parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(request.parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    // A folder that does not exist (no Documents folder in a fresh home) starts at the home folder, never in
    // whatever folder the program was started from.
    dialog.setDirectory(!request.folder.isEmpty() && QFileInfo(request.folder).isDir() ? request.folder
                                                                                      : QDir::homePath());
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    if (request.mode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog asks before an existing file is replaced.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    return QFileInfo(chosen.first()).absoluteFilePath();
}
