// A text file opened for reading by a plug-in, line by line.
#pragma once

#include "PluginObject.h"

#include <QFile>

class PluginTextInputStream : public PluginObject {
public:
    PluginTextInputStream(const PluginClass* cls, const QString& path);

    // False when the file cannot be opened; `errorCode` is then the system's reason.
    bool open(int64_t& errorCode);
    bool atEnd() const { return m_file.atEnd(); }
    // The next line without its line end. Valid UTF-8 is read as UTF-8; a line that is not is read as
    // ISO 8859-1, so that words of an older file survive a read and a later write.
    QString readLine();

private:
    QFile m_file;
};
