// One running program per user: a second launch hands its files to the first over a local socket that only
// this user can reach, and ends.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the socket; the user's id is added so two users never meet.
    explicit SingleInstance(const QString& key = QStringLiteral("com.harbeckdigital.orvela"));
    ~SingleInstance() override;

    // Hands `files` to a running program; true when one took them (the caller then ends).
    bool handOff(const QStringList& files, int timeoutMs = 2000);
    // Starts answering later launches; each request's files go to `onFiles`. False when the socket cannot
    // be made (the program then runs on alone).
    bool listen(std::function<void(const QStringList&)> onFiles);

    QString serverName() const { return m_name; }
    // A request larger than this is dropped: it is a list of paths, never large.
    static constexpr qint64 kMaxRequestBytes = 1024 * 1024;

private:
    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};
