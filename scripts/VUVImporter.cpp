// Shared helpers of the Word document importer.
#include "VUVImporter.h"

#include "RTFUtilities.h"
#include "Text.h"

#include <array>
#include <initializer_list>

namespace VUVImporter {

QString GetSuffix(const QString& name)
{
    // The last dot decides: "a.b.docx" has its last dot at index 3, so mid(4) gives "docx".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString attribute(const XmlAttributeList& attributes, const QString& key)
{
    // A linear search in attribute order; when two attributes have names equal ignoring case, the
    // first one wins.
    const int64_t count = attributes.count();
    for (int64_t i = 0; i < count; ++i) {
        if (same(attributes.name(i), key))
            return attributes.value(i);
    }
    return QString();
}

bool onOffValue(const QString& value)
{
    // Only the three off words count as off, so an empty value (the attribute is missing) and any
    // unknown word both read as on.
    return !(same(value, QStringLiteral("0")) || same(value, QStringLiteral("false"))
             || same(value, QStringLiteral("off")));
}

bool underlineValue(const QString& value)
{
    // "none" is checked first, and then the off words through onOffValue.
    return !same(value, QStringLiteral("none")) && onOffValue(value);
}

bool hexColor(const QString& value, Color& color)
{
    // Exactly six characters are needed, each a hex digit in either case. A non-digit returns
    // false before color is written.
    if (value.size() != 6)
        return false;
    uint32_t rgb = 0;
    for (const QChar c : value) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return false;
        // Each digit shifts the total four bits left, so "FF8000" builds 0xFF8000.
        rgb = rgb * 16 + uint32_t(digit);
    }
    color = Color::fromRGB(rgb);
    return true;
}

bool highlightColor(const QString& name, Color& color)
{
    struct Entry {
        const char* name;
        Color color;
    };
    // Word's own shades: the dark ones are not the plain halves of their bright colours.
    static constexpr std::array<Entry, 16> table{{
        {"black", Color(0, 0, 0)},
        {"blue", Color(0, 0, 255)},
        {"cyan", Color(0, 255, 255)},
        {"darkBlue", Color(12, 0, 128)},
        {"darkCyan", Color(1, 128, 129)},
        {"darkGray", Color(128, 128, 128)},
        {"darkGreen", Color(2, 128, 1)},
        {"darkMagenta", Color(127, 0, 128)},
        {"darkRed", Color(128, 0, 0)},
        {"darkYellow", Color(128, 128, 0)},
        {"green", Color(0, 255, 0)},
        {"lightGray", Color(170, 170, 170)},
        {"magenta", Color(255, 0, 255)},
        {"red", Color(255, 0, 0)},
        {"white", Color(255, 255, 255)},
        {"yellow", Color(255, 255, 0)},
    }};
    // Names compare ignoring case, so "DarkBlue" matches the table; a name not found leaves color
    // untouched.
    for (const Entry& entry : table) {
        if (same(name, QLatin1String(entry.name))) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

FTParagraph::Alignment_Type alignmentValue(const QString& value)
{
    using A = FTParagraph::Alignment_Type;
    if (same(value, QStringLiteral("left")) || same(value, QStringLiteral("start")))
        return A::Left;
    if (same(value, QStringLiteral("center")))
        return A::Center;
    if (same(value, QStringLiteral("right")) || same(value, QStringLiteral("end")))
        return A::Right;
    // Any other value, such as "both", falls through to None.
    return A::None;
}

FTTab::Tab_Leader_Type leaderValue(const QString& value)
{
    using L = FTTab::Tab_Leader_Type;
    if (same(value, QStringLiteral("dot")))
        return L::Dots;
    if (same(value, QStringLiteral("underscore")))
        return L::Underline;
    if (same(value, QStringLiteral("hyphen")))
        return L::Hyphens;
    if (same(value, QStringLiteral("middleDot")))
        return L::MiddleDots;
    return L::None;
}

double twipsToInches(const QString& value)
{
    // Text::leadingInteger takes the whole number at the start of the text; RTFUtilities does the
    // conversion from twips.
    return RTFUtilities::TWIPSToInches(Text::leadingInteger(value));
}

Indents indentsValue(const XmlAttributeList& attributes)
{
    // The first of the names that the element writes.
    const auto given = [&](std::initializer_list<const char*> names) -> std::optional<double> {
        // The names are tried in order, stopping at the first non-empty value, so w:left wins over
        // w:start. An attribute written with an empty value counts as missing.
        for (const char* name : names) {
            const QString value = attribute(attributes, QString::fromLatin1(name));
            if (!value.isEmpty())
                return twipsToInches(value);
        }
        return std::nullopt;
    };
    Indents indents;
    indents.left = given({"w:left", "w:start"});
    indents.right = given({"w:right", "w:end"});
    // w:hanging is read first and negated: w:hanging="720" gives a first-line indent of minus the
    // inches of 720 twips, and w:firstLine is then ignored.
    if (const std::optional<double> hanging = given({"w:hanging"}))
        indents.firstLine = -*hanging;
    else
        indents.firstLine = given({"w:firstLine"});
    return indents;
}

int64_t halfPointsToPoints(const QString& value)
{
    // Integer division drops the half point: "25" and "24" half-points both give 12 points.
    return Text::leadingInteger(value) / 2;
}

} // namespace VUVImporter
