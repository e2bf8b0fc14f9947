// The Word document importer's shared pieces: its limits, name helpers and the readings of attribute values
// that the styles reader and the body reader share.
#pragma once

#include "Color.h"
#include "FTParagraph.h"
#include "FTTab.h"
#include "XmlAttributeList.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace VUVImporter {

// Limits that keep a hostile package from exhausting memory or time. A package with more entries is not
// opened; an entry larger than its limit is not extracted (its declared size is checked before extraction,
// and extraction stops as soon as more than that arrives); extraction ends once the entries taken out of
// one package reach the total limit.
inline constexpr int64_t kMaxEntryCount = 10000;
inline constexpr int64_t kMaxXmlPartBytes = 64LL * 1024 * 1024;
inline constexpr int64_t kMaxPictureBytes = 32LL * 1024 * 1024;
inline constexpr int64_t kMaxTotalBytes = 256LL * 1024 * 1024;
// XML parts: a document type declaration is refused (so no entity is ever declared or expanded), and
// elements nested deeper than this are refused.
inline constexpr int64_t kMaxElementDepth = 256;
// Each element of a part may become an item of the text model (a tab, a run), which costs far more than
// its bytes, so a part may hold at most this many elements (a long script has some tens of thousands).
inline constexpr int64_t kMaxElements = 1000000;
// A paragraph of the text model costs far more memory than the few bytes of an empty w:p, so the main
// document part may hold at most this many paragraphs and line breaks together (each line break starts a
// paragraph; a long script has a few thousand).
inline constexpr int64_t kMaxParagraphs = 100000;

// The text after the last "." of the name; empty when there is none or the name ends with ".".
QString GetSuffix(const QString& name);

// Whether two element, attribute or value texts are equal ignoring letter case.
bool same(const QString& a, const QString& b);

// The value of the attribute named `key` ignoring letter case; empty when the element has none.
QString attribute(const XmlAttributeList& attributes, const QString& key);

// An on/off property's value: missing, "1", "true" and "on" are on; "0", "false" and "off" are off
// (Word writes w:val="0" to cancel a style's bold). Any other value counts as on.
bool onOffValue(const QString& value);
// An underline's value: "none" and the off values are off, every kind of line is on.
bool underlineValue(const QString& value);

// A colour written as six hexadecimal digits RRGGBB; false (colour untouched) for anything else, such as
// Word's automatic colour "auto".
bool hexColor(const QString& value, Color& color);
// A highlight name of Word's sixteen; false for any other name (among them "none").
bool highlightColor(const QString& name, Color& color);
// "left"/"start" → left, "center" → centre, "right"/"end" → right, any other value → none.
FTParagraph::Alignment_Type alignmentValue(const QString& value);
// "dot", "underscore", "hyphen", "middleDot"; none for anything else.
FTTab::Tab_Leader_Type leaderValue(const QString& value);
// A length in twips read from the start of the text (fraction dropped, "" reads 0), in inches.
double twipsToInches(const QString& value);
// The indents of a w:ind element in inches, each none when the element does not give it: w:left (or
// w:start), w:right (or w:end), and the first line's indent from the left one: w:firstLine, or minus
// w:hanging, which wins when both are written, as in Word.
struct Indents {
    std::optional<double> left;
    std::optional<double> right;
    std::optional<double> firstLine;
};
Indents indentsValue(const XmlAttributeList& attributes);
// Gives a paragraph or a paragraph style the indents that `indents` holds; the others stay as they are.
template <class Target>
void applyIndents(const Indents& indents, Target& target)
{
    if (indents.left)
        target.setLeftMargin(*indents.left);
    if (indents.right)
        target.setRightMargin(*indents.right);
    if (indents.firstLine)
        target.setFirstIndent(*indents.firstLine);
}
// A font size in half-points read from the start of the text, in whole points (fraction dropped).
int64_t halfPointsToPoints(const QString& value);

} // namespace VUVImporter
