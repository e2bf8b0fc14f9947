// What the program plugs into the application object: the splash, the About window, the update check, the
// error reporter, the recent files and the user dictionary.
#pragma once

#include "App.h"

// The hooks of the running program. The script manager is made only once an editor window factory is
// installed (ScriptWindows).
App::Hooks ProgramHooks();

// Reports `e` through the error reporter: the caution alert, then the report window when the user asks
// for it. A failure of our own exception family carries its recorded stack; any other exception is
// reported as a run-time failure with its description.
void ReportThroughBugReporter(std::exception_ptr e, const QString& location);

// Joins what lies below the application to it once the application object exists: the editor panels'
// help, About and open-recent links, the recent files' submenu and handler, and the spell checker's
// folders, and the openers of the preferences dialog with what it asks of the program.
void InstallProgramServices(App& app);
