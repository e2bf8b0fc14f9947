// Font items of the Format menu.
#include "clsFontMenuItem.h"

#include "App.h"
#include "OrvelaMenuBar.h"

clsFontMenuItem::clsFontMenuItem(const QString& fontName, QObject* parent)
    : OrvelaMenuItem(QStringLiteral("FontItem"), QString(fontName).replace(QLatin1Char('&'), QLatin1String("&&")),
                     parent)
    , m_fontName(fontName)
{
    // Only the editor's enabling pass enables font items.
    setAutoEnabled(false);
    connect(this, &QAction::triggered, this, [this] { OrvelaMenuBar::shared().choose(this); });
}

bool clsFontMenuItem::Event_Action()
{
    if (App* app = App::instance())
        app->FormatFontAction(m_fontName);
    return true;
}
