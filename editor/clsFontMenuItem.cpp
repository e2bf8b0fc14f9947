// Font items of the Format menu.
#include "clsFontMenuItem.h"

#include "EditorHooks.h"
#include "OrvelaMenuBar.h"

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
