// Turns an exception's call stack into signatures a person can read in an error report.
#pragma once

#include <QString>
#include <QStringList>

class RuntimeException;

namespace QRT_StackCleaner {

// The cleaned lines of the exception's stack, in the stack's order (innermost first); frames without the
// run time's form and start-up frames are left out. Never fails, whatever the frame texts.
QStringList CleanStack(const RuntimeException& exception);
// The same for a list of frame names.
QStringList CleanStack(const QStringList& frames);

// One frame name ("Path.Method%result%params") as a line such as "Sub Foo.Bar( string )"; "" when the
// frame is a start-up frame or lacks the form (fewer than two "%").
QString CleanMangledFunction(const QString& frame);

// The type names of a run of type codes, one per coded type: "sb&i8A2s" gives string, boolean,
// byref int64, string(,). Codes outside the table are read letter by letter by the same rules; an array
// or byref mark whose type gave no name is dropped.
QStringList ParseParams(const QString& codes);

// The frames of the program's start-up, dropped whatever their form.
const QStringList& StartupFrames();

} // namespace QRT_StackCleaner
