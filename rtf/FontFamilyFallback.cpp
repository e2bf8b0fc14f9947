// Lets a face that a document names but the system lacks show in an installed face of its family.
#include "FontFamilyFallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace FontFamilyFallback {

namespace {

// The generic family the font configuration knows for each kind.
const char* genericName(Family family)
{
    // Technical and Unknown have no generic family, so they fall through to nullptr, which makes
    // substituteMissingFace return without doing anything.
    switch (family) {
    case Family::Roman: return "serif";
    case Family::Swiss: return "sans-serif";
    case Family::Modern: return "monospace";
    case Family::Script: return "cursive";
    case Family::Decorative: return "fantasy";
    case Family::Technical:
    case Family::Unknown: break;
    }
    return nullptr;
}

// Gives the hint matching genericName's family, so the probe font in substituteMissingFace asks
// for the same kind by generic name and by hint.
QFont::StyleHint styleHint(Family family)
{
    switch (family) {
    case Family::Roman: return QFont::Serif;
    case Family::Swiss: return QFont::SansSerif;
    case Family::Modern: return QFont::Monospace;
    case Family::Script: return QFont::Cursive;
    case Family::Decorative: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

} // namespace

Family familyOf(const QString& word)
{
    // Lower-casing first and then dropping a leading "\f" lets RTF words such as "\FSwiss" and
    // Word values such as "swiss" reach the same comparisons. RTF's "decor" and Word's
    // "decorative" both give Decorative.
    QString name = word.toLower();
    if (name.startsWith(QLatin1String("\\f")))
        name = name.mid(2);
    if (name == QLatin1String("roman"))
        return Family::Roman;
    if (name == QLatin1String("swiss"))
        return Family::Swiss;
    if (name == QLatin1String("modern"))
        return Family::Modern;
    if (name == QLatin1String("script"))
        return Family::Script;
    if (name == QLatin1String("decor") || name == QLatin1String("decorative"))
        return Family::Decorative;
    if (name == QLatin1String("tech"))
        return Family::Technical;
    return Family::Unknown;
}

void substituteMissingFace(const QString& face, Family family)
{
    const QString name = face.trimmed();
    const char* generic = genericName(family);
    if (name.isEmpty() || generic == nullptr)
        return;
    // A face that is installed, or that already has substitutes (including one inserted by an
    // earlier call), is left alone, so repeated calls for one face add nothing.
    if (QFontDatabase::hasFamily(name) || !QFont::substitutes(name).isEmpty())
        return;
    QFont probe(QString::fromLatin1(generic));
    probe.setStyleHint(styleHint(family));
    // QFontInfo reports the face actually matched for the probe, which is the font configuration's
    // choice for the generic name.
    const QString substitute = QFontInfo(probe).family();
    // A match equal to the missing name itself is not inserted, so a face is never made its own
    // substitute.
    if (!substitute.isEmpty() && substitute.compare(name, Qt::CaseInsensitive) != 0)
        QFont::insertSubstitution(name, substitute);
}

QString resolvedFace(const QString& face)
{
    // QFontInfo reports the face actually matched, so any substitution inserted by
    // substituteMissingFace shows here.
    return QFontInfo(QFont(face)).family();
}

} // namespace FontFamilyFallback
