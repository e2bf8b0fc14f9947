// Tests of the file dialog service: the toolkit's dialog set up from a request, and the scripted stand-in.
#include "ScriptedFileDialogService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Runs `inspect` on the file dialog once it is shown modally, then closes it with `accept`.
void whenDialogShows(const std::function<void(QFileDialog&)>& inspect, bool accept)
{
    // The timer is made before ShowModal blocks in its modal loop; it polls every 10 ms, and ticks
    // that come before the dialog is the active modal widget return early.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The lambda captures by value because it runs after whenDialogShows has returned.
    QObject::connect(timer, &QTimer::timeout, [timer, inspect, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping and deleting the timer first makes inspect run only once, on the first tick
        // that finds the dialog.
        timer->stop();
        timer->deleteLater();
        inspect(*dialog);
        // accept is called by name through the meta-object and reject directly; either ends the
        // modal loop, so ShowModal returns.
        if (accept)
            QMetaObject::invokeMethod(dialog, "accept");
        else
            dialog->reject();
    });
    timer->start();
}
} // namespace

TEST(FileDialogService, SaveDialogTakesTitleFolderSuggestedNameAndFiltersAndAnswersThePath)
{
    QTemporaryDir folder;
    FileDialogService::Request request;
    request.mode = FileDialogService::Mode::Save;
    request.title = QStringLiteral("Save");
    request.folder = folder.path();
    request.suggestedName = QStringLiteral("Untitled 1.ov6s");
    request.filters = {QStringLiteral("Orvela 6 Script (*.ov6s)"), QStringLiteral("Text (*.txt)")};
    request.defaultSuffix = QStringLiteral("ov6s");

    // Filled by the inspect callback while the dialog is up, then checked once ShowModal has
    // returned.
    QString shownTitle, shownFolder, shownName, shownFilter;
    bool saving = false;
    whenDialogShows(
        [&](QFileDialog& d) {
            shownTitle = d.windowTitle();
            shownFolder = d.directory().absolutePath();
            shownFilter = d.selectedNameFilter();
            saving = d.acceptMode() == QFileDialog::AcceptSave;
            // The suggested name is read from the first QLineEdit child of the dialog.
            if (auto* edit = d.findChild<QLineEdit*>())
                shownName = edit->text();
        },
        true);
    QtFileDialogService service;
    const QString chosen = service.ShowModal(request);

    EXPECT_EQ(shownTitle, "Save");
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(shownName, "Untitled 1.ov6s");
    EXPECT_EQ(shownFilter, "Orvela 6 Script (*.ov6s)");
    EXPECT_TRUE(saving);
    // Accepting without typing answers the suggested name joined to the starting folder as an
    // absolute path.
    EXPECT_EQ(chosen, QDir(folder.path()).absoluteFilePath("Untitled 1.ov6s"));
}

TEST(FileDialogService, CancelledOpenDialogAnswersNoPath)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialogService::Request request;
    // No mode is set, and the check below expects a default request to open an existing file.
    request.folder = folder.path();
    bool opening = false;
    whenDialogShows([&](QFileDialog& d) { opening = d.fileMode() == QFileDialog::ExistingFile; }, false);
    // A rejected dialog answers an empty path.
    EXPECT_TRUE(QtFileDialogService().ShowModal(request).isEmpty());
    EXPECT_TRUE(opening);
}

// Given a folder that does not exist (a fresh home without Documents) or none, when the dialog opens, then it
// starts in the home folder, not in the folder the program was started from.
TEST(FileDialogService, AMissingFolderStartsAtHome)
{
    QTemporaryDir started;
    const QString savedCurrent = QDir::currentPath();
    // The current folder is moved to a temporary one so that a dialog starting there would differ
    // from home; it is restored at the end.
    QDir::setCurrent(started.path());
    // Two cases: a folder path that does not exist, and no folder at all.
    for (const QString& folder : {started.filePath(QStringLiteral("Documents")), QString()}) {
        FileDialogService::Request request;
        request.mode = FileDialogService::Mode::Save;
        request.folder = folder;
        QString shownFolder;
        whenDialogShows([&](QFileDialog& d) { shownFolder = d.directory().absolutePath(); }, false);
        EXPECT_TRUE(QtFileDialogService().ShowModal(request).isEmpty());
        EXPECT_EQ(shownFolder, QDir::home().absolutePath()) << folder.toStdString();
    }
    QDir::setCurrent(savedCurrent);
}

TEST(FileDialogService, ScriptedServiceRecordsRequestsAndAnswersInOrderThenCancels)
{
    auto scripted = std::make_shared<ScriptedFileDialogService>();
    FileDialogService::setInstance(scripted);
    // Answers are taken in the order queued; an empty one stands for a cancel.
    scripted->enqueue(QStringLiteral("/tmp/one"));
    scripted->enqueue(QString());
    FileDialogService::Request request;
    request.title = QStringLiteral("first");
    EXPECT_EQ(FileDialogService::instance().ShowModal(request), "/tmp/one");
    EXPECT_TRUE(FileDialogService::instance().ShowModal(request).isEmpty()) << "an empty answer cancels";
    EXPECT_TRUE(FileDialogService::instance().ShowModal(request).isEmpty()) << "nothing queued cancels";
    // All three calls are recorded, the one that found nothing queued included.
    ASSERT_EQ(scripted->requests().size(), 3u);
    EXPECT_EQ(scripted->requests()[0].title, "first");
    // Removing the installed service makes instance() fall back to the toolkit service.
    FileDialogService::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<QtFileDialogService*>(&FileDialogService::instance()), nullptr);
}
