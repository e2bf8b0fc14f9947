// Font items of the Format menu.
#include "clsFontMenuItem.h"

#include "EditorHooks.h"
#include "OrvelaMenuBar.h"

#include <QRegularExpression>
#include <algorithm>

// The item reports its trigger to the shared menu bar's choose instead of acting on it here; the
// menu bar's handling of the choice is what reaches Event_Action.
clsFontMenuItem::clsFontMenuItem(const QString& fontName, QObject* parent)
    : OrvelaMenuItem(QStringLiteral("FontItem"), QString(fontName).replace(QLatin1Char('&'), QLatin1String("&&")),
                     parent)
    , m_fontName(fontName)
{
    setAutoEnabled(false);
    connect(this, &QAction::triggered, this, [this] { OrvelaMenuBar::shared().choose(this); });
}

bool clsFontMenuItem::Event_Action()
{
    EditorHooks::FormatFontAction(m_fontName);
    return false;
}

QStringList clsFontMenuItem::FamilyNames(const QStringList& platformNames)
{
    // Takes only a bracketed tail after whitespace: "Nimbus Sans [UKWN]" gives "Nimbus Sans",
    // while "[UKWN]" alone does not match and stays as given.
    static const QRegularExpression foundry(QStringLiteral("^(.*\\S)\\s+\\[[^\\]]*\\]$"));
    QStringList names;
    names.reserve(platformNames.size());
    for (const QString& name : platformNames) {
        const QRegularExpressionMatch m = foundry.match(name);
        names.append(m.hasMatch() ? m.captured(1) : name);
    }
    // Case variants sort next to each other and keep their input order, so "Arial", "arial" keeps
    // "Arial"; empty names are dropped in the loop below.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList once;
    for (const QString& name : names)
        if (!name.isEmpty() && (once.isEmpty() || name.compare(once.last(), Qt::CaseInsensitive) != 0))
            once.append(name);
    return once;
}
