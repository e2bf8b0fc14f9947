// Localisable texts through the installed translators.
#include "LangTranslations.h"

#include <QCoreApplication>

namespace LangTranslations {
namespace {
// The installed translators serve the current language only; any other language gets the default text.
QString lookup(const char* key, const char* defaultText, const QString& language)
{
    if (!language.isEmpty())
        return QString::fromUtf8(defaultText);
    return QCoreApplication::translate("LangTranslations", defaultText, key);
}
} // namespace

QString kD_Abrupt(const QString& language)
{
    return lookup("LangTranslations.kD_Abrupt", "Abrupt", language);
}
QString kD_Faster(const QString& language)
{
    return lookup("LangTranslations.kD_Faster", "Faster", language);
}
QString kD_Gradual(const QString& language)
{
    return lookup("LangTranslations.kD_Gradual", "Gradual", language);
}
QString kD_None(const QString& language)
{
    return lookup("LangTranslations.kD_None", "None", language);
}
QString kD_PressTheKeyForThisAction(const QString& language)
{
    return lookup("LangTranslations.kD_PressTheKeyForThisAction", "Press the key for this action", language);
}
QString kD_Slower(const QString& language)
{
    return lookup("LangTranslations.kD_Slower", "Slower", language);
}

} // namespace LangTranslations
