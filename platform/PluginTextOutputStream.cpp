// A text file created for writing by a plug-in: written to a temporary file that replaces the target
// only when complete, so a failed write never leaves a truncated file behind.
#include "PluginTextOutputStream.h"

#include "PluginFileItem.h"

#include <cerrno>

PluginTextOutputStream::PluginTextOutputStream(const PluginClass* cls, PluginFileItem* file)
    : PluginObject(cls)
    , m_file(PluginRef::share(file))
    , m_save(file->path())
{
}

bool PluginTextOutputStream::open()
{
    errno = 0;
    m_bOpen = m_save.open(QIODevice::WriteOnly);
    if (!m_bOpen)
        static_cast<PluginFileItem*>(m_file.get())->setLastErrorCode(errno != 0 ? errno : int64_t(m_save.error()));
    return m_bOpen;
}

void PluginTextOutputStream::writeLine(const QString& text)
{
    if (m_bOpen)
        m_save.write(text.toUtf8() + '\n');
}

bool PluginTextOutputStream::close()
{
    if (!m_bOpen)
        return false;
    m_bOpen = false;
    errno = 0;
    if (m_save.commit())
        return true;
    static_cast<PluginFileItem*>(m_file.get())->setLastErrorCode(errno != 0 ? errno : int64_t(m_save.error()));
    return false;
}

void PluginTextOutputStream::finalize() { close(); }
