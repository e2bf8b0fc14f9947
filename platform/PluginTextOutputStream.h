// A text file created for writing by a plug-in: written to a temporary file that replaces the target
// only when complete, so a failed write never leaves a truncated file behind.
#pragma once

#include "PluginObject.h"

#include <QSaveFile>

class PluginFileItem;

class PluginTextOutputStream : public PluginObject {
public:
    PluginTextOutputStream(const PluginClass* cls, PluginFileItem* file);

    // False when the temporary file cannot be made; the file item's error code says why.
    bool open();
    // Writes the text in UTF-8 and a line end.
    void writeLine(const QString& text);
    // Replaces the target with what was written; false (with the file item's error code) on failure.
    bool close();

protected:
    // Dropping the last reference closes the stream.
    void finalize() override;

private:
    PluginRef m_file; // the file item, for its error code
    QSaveFile m_save;
    bool m_bOpen = false;
};
