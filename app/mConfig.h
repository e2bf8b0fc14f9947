// Where the program reaches its maker: the update server and the support address. Both are settings,
// empty by default, so nothing goes on the network and no mail is composed until a user sets them.
#pragma once

#include <QString>
#include <QUrl>

class mConfig {
public:
    mConfig() = delete;

    // The setting holding the update server's host name, with an optional ":port".
    static inline const QString kUpdateHostKey = QStringLiteral("UpdateServerHost");
    // The setting holding the address bug reports are mailed to.
    static inline const QString kSupportAddressKey = QStringLiteral("SupportEmailAddress");

    // "https://" + the host; an empty URL when the setting is empty or is not a plain host[:port], so a
    // setting can never change the scheme, the path or the credentials of the request.
    static QUrl UpdateServerURL();
    // The version file "/version.txt" and the download page "/update" on that server; empty URLs when
    // no server is set.
    static QUrl CheckForUpdatesURL();
    static QUrl UpdatePageURL();

    // The support address; empty when not set.
    static QString SupportEmailAddress();

    // A plain host name or IPv4 address with an optional port: letters, digits, "-" and ".".
    static bool IsPlainHost(const QString& host);
};
