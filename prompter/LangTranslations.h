// The localisable texts of the key capture dialog and the preferences dialog. Each is read through the
// application's translations, keyed by its full name; with no translation the default text comes back.
#pragma once

#include <QString>

namespace LangTranslations {

// `language` empty means the user's current language, the only one callers ask for.
QString kD_Abrupt(const QString& language = QString());
QString kD_Faster(const QString& language = QString());
QString kD_Gradual(const QString& language = QString());
QString kD_None(const QString& language = QString());
QString kD_PressTheKeyForThisAction(const QString& language = QString());
QString kD_Slower(const QString& language = QString());

} // namespace LangTranslations
