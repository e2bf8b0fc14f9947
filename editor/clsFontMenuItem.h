// One item of Format > Font: its text is a font name, and choosing it applies that font to the current editor.
#pragma once

#include "OrvelaMenuItem.h"

class clsFontMenuItem : public OrvelaMenuItem {
    Q_OBJECT
public:
    // The item shows `fontName`; only the editor window's enabling pass enables it.
    explicit clsFontMenuItem(const QString& fontName, QObject* parent = nullptr);

    // The installed font families as a user picks from them: ascending without regard to case, each once.
    // A family that several foundries supply is listed by the platform once per foundry, with the
    // foundry in brackets ("Nimbus Sans [UKWN]"); those become the one family name.
    static QStringList FamilyNames(const QStringList& platformNames);

    QString fontName() const { return m_fontName; }

    bool handlesOwnChoice() const override { return true; }
    // Applies the item's font through EditorHooks::FormatFontAction and reports the choice as not handled,
    // so handlers bound to the item's name still hear of it.
    bool Event_Action() override;

private:
    // The text as given; the shown text doubles "&" so it is not taken for a mnemonic.
    QString m_fontName;
};
