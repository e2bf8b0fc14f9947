// File-name helpers of the script subsystem.
#include "mScriptUtil.h"

#include <QFileInfo>

namespace mScriptUtil {

QString GetFileTypeExtension(const QString& file)
{
    // Only the name counts: a "." in a folder name ("/tmp/v1.2/README") is no extension.
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return name.mid(dot + 1);
}

} // namespace mScriptUtil
