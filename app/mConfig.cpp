// The maker's addresses, read from the settings.
#include "mConfig.h"

#include "QRT_Preferences.h"

#include <QRegularExpression>

bool mConfig::IsPlainHost(const QString& host)
{
    // The pattern allows a first letter or digit and at most 252 more host characters, then an
    // optional colon with one to five digits. It cannot bound the port's value, so "host:99999"
    // matches here and is turned away below.
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})(?::[0-9]{1,5})?$)"));
    if (!plain.match(host).hasMatch())
        return false;
    // Once the pattern has matched there is at most one colon and only digits after it. For
    // example, "host:443" gives 443 and is kept, while "host:70000" is rejected.
    const qsizetype colon = host.indexOf(u':');
    return colon < 0 || host.mid(colon + 1).toInt() <= 65535;
}

QUrl mConfig::UpdateServerURL()
{
    const QString host = QRT_Preferences::StringValue(kUpdateHostKey, QString()).trimmed();
    if (!IsPlainHost(host))
        return QUrl();
    // Strict parsing makes a host that passed the pattern but that URL rules still refuse come
    // back as an empty URL.
    QUrl url(QStringLiteral("https://") + host, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QUrl mConfig::CheckForUpdatesURL()
{
    QUrl url = UpdateServerURL();
    if (!url.isEmpty())
        url.setPath(QStringLiteral("/version.txt"));
    return url;
}

QUrl mConfig::UpdatePageURL()
{
    QUrl url = UpdateServerURL();
    if (!url.isEmpty())
        url.setPath(QStringLiteral("/update"));
    return url;
}

QString mConfig::SupportEmailAddress()
{
    return QRT_Preferences::StringValue(kSupportAddressKey, QString()).trimmed();
}
