// Version texts and the copyright line.
#include "AppInfo.h"

namespace AppInfo {

namespace {
std::function<QDate()> g_today;

int currentYear()
{
    return (g_today ? g_today() : QDate::currentDate()).year();
}
} // namespace

QString ApplicationName() { return QStringLiteral("Orvela"); }
QString CompanyName() { return QStringLiteral("Harbeck Digital, Inc."); }
QString ShortVersion() { return QStringLiteral("6.1.0"); }
QString ShortVersionText() { return QStringLiteral("6.1.0.0"); }

QString CopyrightText()
{
    return QStringLiteral("Copyright \u00A9 ") + CompanyName() + u' ' + QString::number(currentYear());
}

QString LongVersion()
{
    return QStringLiteral("\u00A9 ") + QString::number(currentYear()) + u' ' + CompanyName();
}

QString ProductName() { return ApplicationName() + u' ' + ShortVersionText(); }

void setToday(std::function<QDate()> today) { g_today = std::move(today); }

} // namespace AppInfo
