// Small helpers of the script subsystem that work on file names.
#pragma once

#include <QString>

namespace mScriptUtil {

// The text after the last "." of the file's name (the path's last component), in its own letter case;
// empty when the name holds no "." or ends with one.
QString GetFileTypeExtension(const QString& file);

} // namespace mScriptUtil
