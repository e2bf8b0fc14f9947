// A text file opened for reading by a plug-in, line by line.
#include "PluginTextInputStream.h"

#include <QStringDecoder>
#include <cerrno>

PluginTextInputStream::PluginTextInputStream(const PluginClass* cls, const QString& path)
    : PluginObject(cls)
    , m_file(path)
{
}

bool PluginTextInputStream::open(int64_t& errorCode)
{
    // errno is cleared first so that a value left from an earlier call is never reported as this
    // open's reason.
    errno = 0;
    if (m_file.open(QIODevice::ReadOnly))
        return true;
    // If the system set no errno, Qt's QFileDevice error code stands in.
    errorCode = errno != 0 ? errno : static_cast<int64_t>(m_file.error());
    return false;
}

QString PluginTextInputStream::readLine()
{
    QByteArray line = m_file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    // The "\n" is removed first, then any "\r", so "abc\r\n" gives "abc".
    if (line.endsWith('\r'))
        line.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    // One invalid sequence anywhere makes the whole line Latin-1, not just that part.
    return utf8.hasError() ? QString::fromLatin1(line) : text;
}
