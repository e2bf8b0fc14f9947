// One item of Format > Font: its text is a font name, and choosing it applies that font to the current editor.
#pragma once

#include "OrvelaMenuItem.h"

class clsFontMenuItem : public OrvelaMenuItem {
    Q_OBJECT
public:
    clsFontMenuItem(const QString& fontName, QObject* parent = nullptr);

    bool handlesOwnChoice() const override { return true; }
    // Calls App::FormatFontAction with the item's text.
    bool Event_Action() override;

private:
    QString m_fontName;
};
