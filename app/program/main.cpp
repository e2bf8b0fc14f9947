// Orvela's entry: the early start-up (plug-in, file types, application object, menu handlers), the hand-off
// to a program already running, then the event loop whose first event is the application's open event.
#include "App.h"
#include "EventGuard.h"
#include "FileTypes.h"
#include "LargePages.h"
#include "PluginHost.h"
#include "ProgramHooks.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    // Before any thread: the program may start itself again, with large pages for its frames and textures.
    LargePages::RestartWithLargePages(argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvela"));
    QApplication::setOrganizationName(QStringLiteral("Harbeck Digital"));
    QApplication::setDesktopFileName(QStringLiteral("com.harbeckdigital.orvela"));

    // Files named on the command line are open-document requests.
    QStringList files;
    for (const QString& arg : QApplication::arguments().mid(1))
        files << QFileInfo(arg).absoluteFilePath();

    // A program already running takes the files; this one ends, so no second copy saves its preferences
    // over the first's.
    SingleInstance single;
    if (single.handOff(files))
        return 0;

    // The spelling plug-in; without it the program runs with no spell checking.
    QString error;
    if (!PluginHost::instance().loadFromProgramDirectory(QStringLiteral("libGlossmark.so"), &error))
        std::fprintf(stderr, "Orvela: the spelling plug-in could not be loaded: %s\n", qPrintable(error));

    _InitFileTypes();

    App app(ProgramHooks());
    app._NewAppInstance();
    app._ApplicationAddMenuHandlers();
    InstallProgramServices(app);

    for (const QString& f : files)
        app.Event_OpenDocument(f);
    single.listen([&app](const QStringList& handed) { EventGuard::run([&] { app.Event_LaunchedAgain(handed); }); });

    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app,
                     [&app] { EventGuard::run([&] { app.Event_Close(); }); });
    QTimer::singleShot(0, &app, [&app] {
        EventGuard::run([&] { app.Event_Open(); });
        if (app.m_bInitComplete && app.ScriptManager() == nullptr) {
            std::fprintf(stderr, "Orvela: the script editor is not part of this build yet; nothing to show.\n");
            QCoreApplication::quit();
        }
    });
    return QApplication::exec();
}
