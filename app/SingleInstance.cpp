// The hand-off protocol: the second launch connects, writes "ORVELA-OPEN 1", then one absolute path per
// line in UTF-8, and closes; the first reads until the connection closes and opens each path.
#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {
const QByteArray kHeader = QByteArrayLiteral("ORVELA-OPEN 1\n");
}

SingleInstance::SingleInstance(const QString& key)
    : m_name(key + QLatin1Char('-') + QString::number(::getuid()))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOff(const QStringList& files, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray request = kHeader;
    for (const QString& f : files)
        request += QFileInfo(f).absoluteFilePath().toUtf8() + '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen(std::function<void(const QStringList&)> onFiles)
{
    m_server = std::make_unique<QLocalServer>();
    // Only this user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left by a program that ended without removing it: nobody answers on it, so it goes.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500))
            return false; // another program answers: it is not ours to take
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this, onFiles] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
                buffer->append(socket->readAll());
                if (buffer->size() > kMaxRequestBytes)
                    socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer, onFiles] {
                buffer->append(socket->readAll());
                socket->deleteLater();
                if (buffer->size() > kMaxRequestBytes || !buffer->startsWith(kHeader))
                    return;
                QStringList files;
                for (const QByteArray& line : buffer->mid(kHeader.size()).split('\n')) {
                    const QString path = QString::fromUtf8(line);
                    // Only absolute paths of files: a request names files to open, nothing else.
                    if (!path.isEmpty() && QDir::isAbsolutePath(path))
                        files << QDir::cleanPath(path);
                }
                if (onFiles)
                    onFiles(files);
            });
        }
    });
    return true;
}
