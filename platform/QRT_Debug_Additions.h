// The deliberate failure: logs a text and raises QRT_Debug::QRT_AssertFailedException.
#pragma once

#include <QString>

namespace QRT_Debug_Additions {

// Writes "QRT_Debug_Additions.FailMsg: " + message to the debug log (Qt's message log) and raises
// QRT_Debug::QRT_AssertFailedException with that same text. Never returns.
[[noreturn]] void FailMsg(const QString& message);

} // namespace QRT_Debug_Additions
