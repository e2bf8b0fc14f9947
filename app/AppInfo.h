// The program's name, version texts and copyright line, as the About window, the splash, the update check
// and the error reporter show them.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace AppInfo {

// Version data: the only source of the version texts.
constexpr int kMajor = 6;
constexpr int kMinor = 1;
constexpr int kBugFix = 0;
constexpr int kNonRelease = 0;
constexpr int kStageCode = 3; // final

QString ApplicationName();    // "Orvela"
QString CompanyName();        // "Harbeck Digital, Inc."
QString ShortVersion();       // "6.1.0": what the update check compares
QString ShortVersionText();   // "6.1.0.0": major, minor, bug and non-release numbers
// The copyright line: the sign, the years from 2006 to the current one (read from the clock at each call) and
// the maker's rights statement.
QString CopyrightText();
// The same line for a given current year.
QString CopyrightTextFor(int year);
// The long version text: a short copyright notice (the sign, the year and the company).
QString LongVersion();
// The product name the error reporter uses: the name, a blank and ShortVersionText.
QString ProductName();

// The clock the copyright year is read from; none restores the system's date.
void setToday(std::function<QDate()> today);

} // namespace AppInfo
