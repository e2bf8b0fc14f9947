// The call stack of an exception: taken where it is made, named when a report asks for it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// C++ frames are named by the dynamic linker (dladdr) and demangled (abi::__cxa_demangle), then written
// in the run time's frame form that the stack cleaner reads: "Path.Method%result%parameter codes", for
// example "QRT_clsBugReporter.Report%%o<RuntimeException>ss". A demangled name does not say whether a
// function is a member or what it returns (except for templates), so the frame carries no object
// parameter and, mostly, no result. Only functions whose names the program exports can be named; the
// program's executables export theirs (platform's link options), and frames in the toolkit's and the
// system's libraries are left out of reports.
namespace StackTrace {

// Return addresses of the calling thread's stack, innermost first.
std::vector<void*> capture();

// The frame names of the addresses, innermost first: frames of the exception machinery itself (the
// capture and the exceptions' constructors) at the top, frames that cannot be named and frames in
// foreign libraries are left out. The process's entry point "main" becomes the start-up frame "% main".
QStringList frameNames(const std::vector<void*>& addresses);

// The frame form of one demangled C++ name such as "Foo::bar(int, QString const&)"; empty for a name
// that is not a C++ function signature. Never fails, whatever the text.
QString frameNameFromSignature(const QString& demangled);

} // namespace StackTrace
