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
QString ShortVersion() { return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kBugFix); }
QString ShortVersionText() { return ShortVersion() + u'.' + QString::number(kNonRelease); }

QString CopyrightText()
{
    return CopyrightTextFor(currentYear());
}

QString CopyrightTextFor(int year)
{
    // The year is zero-padded to at least four digits, so a three-digit year gains a leading zero.
    return QStringLiteral("\u00A9 2006-%1 %2 All rights reserved.")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(CompanyName());
}

QString LongVersion()
{
    return QStringLiteral("\u00A9 ") + QString::number(currentYear()) + u' ' + CompanyName();
}

QString ProductName() { return ApplicationName() + u' ' + ShortVersionText(); }

void setToday(std::function<QDate()> today) { g_today = std::move(today); }

} // namespace AppInfo
