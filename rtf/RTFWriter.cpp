// Turns the setter calls of a document, its paragraphs, their items and the named styles into one RTF text.
#include "RTFUtilities.h"
#include "RTFWriter.h"

#include "Numeric.h"
#include "RuntimeException.h"
#include "Text.h"

#include <cmath>
#include <limits>

namespace {

void appendUnicodeEscape(QString& out, uint32_t unit)
{
    // RTF's \u takes a signed 16-bit number.
    const int64_t n = unit > 32767 ? int64_t(unit) - 65536 : int64_t(unit);
    out += QStringLiteral("\\uc0\\u");
    out += QString::number(n);
    out += QLatin1Char(' ');
}

} // namespace

// Setters called before the first newParagraph land in the default context, and pointing
// currentContext at it keeps getContext from ever dereferencing null.
RTFWriter::RTFWriter()
    : defaultContext(std::make_unique<RTFContext>())
{
    currentContext = defaultContext.get();
}

// Styles are kept in the order added, and writeStylesheet numbers them in that order during
// getRTF.
void RTFWriter::addCharacterStyle(std::shared_ptr<RTFCharacterStyle> style)
{
    characterStyles.push_back(std::move(requireObject(style, "character style")));
}

void RTFWriter::addParagraphStyle(std::shared_ptr<RTFParagraphStyle> style)
{
    paragraphStyles.push_back(std::move(requireObject(style, "paragraph style")));
}

// The number comes from writeStylesheet, so it matches the written stylesheet only once getRTF has
// numbered the styles. With two styles of one name, the later one is never found.
QString RTFWriter::getCharacterStyle(const QString& name) const
{
    for (const auto& style : characterStyles) {
        if (style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("\\cs%1 ").arg(style->getStyleNumber()) + style->getAttributes(*this);
    }
    return QString();
}

QString RTFWriter::getParagraphStyle(const QString& name) const
{
    for (const auto& style : paragraphStyles) {
        if (style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("\\s%1 ").arg(style->getStyleNumber()) + style->getAttributes(*this);
    }
    return QString();
}

// findFontNames removed the default context's font from fontList, so it is matched here first.
// Example: default font "Arial" and name "ARIAL" give "\f0". Any other name needs the reference
// that writeFontTable stored.
QString RTFWriter::getFontNumber(const QString& name) const
{
    const QString& defaultFont = defaultContext->font;
    if (!defaultFont.isEmpty() && defaultFont.compare(name, Qt::CaseInsensitive) == 0)
        return QStringLiteral("\\f0");
    return fontList.value(name);
}

// The key is the colour's text from colorToString, the same key findColors collected and
// writeColorTable split into red, green and blue.
QString RTFWriter::getColorNumber(Color color) const
{
    return colorList.value(RTFUtilities::colorToString(color));
}

// Holds -1 until writeColorTable has run.
QString RTFWriter::GetHyperLinkColorNumber() const
{
    return QString::number(iHyperlinkColor);
}

// Each paragraph gets a fresh context. Clearing the item context sends the following setters to
// the paragraph until startGroup.
void RTFWriter::newParagraph()
{
    contextList.push_back(std::make_unique<RTFContext>());
    currentContext = contextList.back().get();
    subcontext = nullptr;
}

// The item context belongs to the current context, which is the default context before any
// newParagraph.
void RTFWriter::startGroup()
{
    subcontext = &currentContext->newSubcontext();
}

// Later setters go back to the paragraph context.
void RTFWriter::endGroup()
{
    subcontext = nullptr;
}

RTFContext& RTFWriter::getContext()
{
    return subcontext ? *subcontext : *currentContext;
}

void RTFWriter::setInfoGroup(const QString& creator, const QString& version)
{
    Creator = creator;
    Version = version;
}

void RTFWriter::setPageSize(double width, double height)
{
    docAttributes.pageWidth = RTFUtilities::inchesToTWIPS(width);
    docAttributes.pageHeight = RTFUtilities::inchesToTWIPS(height);
}

void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom)
{
    docAttributes.leftMargin = RTFUtilities::inchesToTWIPS(left);
    docAttributes.rightMargin = RTFUtilities::inchesToTWIPS(right);
    docAttributes.topMargin = RTFUtilities::inchesToTWIPS(top);
    docAttributes.bottomMargin = RTFUtilities::inchesToTWIPS(bottom);
}

void RTFWriter::setBackgroundColor(Color c)
{
    RTFContext& context = getContext();
    context.backgroundColor = c;
    context.useBackgroundColor = true;
}

void RTFWriter::setForegroundColor(Color c)
{
    RTFContext& context = getContext();
    context.foregroundColor = c;
    context.useForegroundColor = true;
}

void RTFWriter::setParagraphBackgroundColor(Color c)
{
    RTFContext& context = getContext();
    context.paragraphBackgroundColor = c;
    context.useParagraphBackgroundColor = true;
}

// findFontNames and findColors collect keys with empty values. writeFontTable and writeColorTable
// then store the references and numbers that the stylesheet and paragraphs look up, so the tables
// must be written before those.
QString RTFWriter::getRTF()
{
    rtfData.clear(); // a second call gives the same text again, not the first one twice
    findFontNames();
    findColors();
    writeProlog();
    writeFontTable();
    writeColorTable();
    writeStylesheet();
    writeInfoGroup();
    writePreliminaries();
    writeContent();
    // Closes the group the prolog opened.
    rtfData << QStringLiteral("}");
    return rtfData.join(QString());
}

// Keys keep the order first added, so fonts are numbered by first appearance: default context,
// paragraphs, character styles, paragraph styles. Example: a default font "Arial" with paragraphs
// using "Times" and "arial" leaves only "Times" after the removal, and it becomes "\f1".
void RTFWriter::findFontNames()
{
    fontList.clear();
    defaultContext->findFontNames(fontList);
    for (const auto& context : contextList)
        context->findFontNames(fontList);
    for (const auto& style : characterStyles) {
        if (!style->getFontName().isEmpty())
            fontList.set(style->getFontName(), QString());
    }
    for (const auto& style : paragraphStyles) {
        if (!style->getFontName().isEmpty())
            fontList.set(style->getFontName(), QString());
    }
    // The default context's font is font 0, written ahead of the others.
    if (!defaultContext->font.isEmpty())
        fontList.remove(defaultContext->font);
}

// Black goes in first, so it is always colour 1, whatever else the contexts and styles use. A
// repeated colour keeps its first place.
void RTFWriter::findColors()
{
    colorList.clear();
    colorList.set(RTFUtilities::colorToString(Color::black()), QString());
    defaultContext->findColors(colorList);
    for (const auto& context : contextList)
        context->findColors(colorList);
    for (const auto& style : characterStyles)
        style->findColors(colorList);
    for (const auto& style : paragraphStyles)
        style->findColors(colorList);
}

void RTFWriter::writeProlog()
{
    rtfData << QStringLiteral("{\\rtf1 \\ansi \\deff0 ");
}

// Numbering starts at 1 when the default font took "\f0", else at 0. Each reference is stored back
// under its name for getFontNumber.
void RTFWriter::writeFontTable()
{
    rtfData << EndOfLine << QStringLiteral("{\\fonttbl ");
    int64_t number = 0;
    if (!defaultContext->font.isEmpty()) {
        rtfData << QStringLiteral("{\\f0\\fnil ") << escapeName(defaultContext->font) << QStringLiteral(";}");
        number = 1;
    }
    for (const QString& name : fontList.keys()) {
        const QString reference = QStringLiteral("\\f%1").arg(number++);
        rtfData << QStringLiteral("{") << reference << QStringLiteral("\\fnil ") << escapeName(name)
                << QStringLiteral(";}");
        fontList.set(name, reference);
    }
    rtfData << QStringLiteral("}");
}

// The lone ";" is colour 0, the reader's automatic colour, so table numbers start at 1. Example:
// keys for black and red give 1 and 2; with no pure blue among them, blue is appended as 3 and
// becomes the link colour.
void RTFWriter::writeColorTable()
{
    // Reset so that each getRTF call looks for blue afresh.
    iHyperlinkColor = -1;
    rtfData << EndOfLine << QStringLiteral("{\\colortbl ;");
    int64_t number = 1;
    for (const QString& key : colorList.keys()) {
        const QStringList rgb = key.split(QLatin1Char(' '));
        rtfData << QStringLiteral("\\red%1\\green%2\\blue%3;").arg(rgb.value(0), rgb.value(1), rgb.value(2));
        colorList.set(key, QString::number(number));
        if (rgb.value(0) == QLatin1String("0") && rgb.value(1) == QLatin1String("0")
            && rgb.value(2) == QLatin1String("255"))
            iHyperlinkColor = number;
        ++number;
    }
    if (iHyperlinkColor == -1) {
        rtfData << QStringLiteral("\\red0\\green0\\blue255;");
        iHyperlinkColor = number;
    }
    rtfData << QStringLiteral("}");
}

// Paragraph styles are numbered first, from 0, and character styles continue the count. Example:
// two paragraph styles and one character style give \s0, \s1 and \cs2. With no styles nothing is
// numbered.
void RTFWriter::writeStylesheet()
{
    if (characterStyles.empty() && paragraphStyles.empty())
        return;
    rtfData << EndOfLine << QStringLiteral("{\\stylesheet ");
    int64_t number = 0;
    for (const auto& style : paragraphStyles)
        writeParagraphStyle(*style, number++);
    for (const auto& style : characterStyles)
        writeCharacterStyle(*style, number++);
    rtfData << QStringLiteral("}");
}

// The number is stored in the style before its attributes are written, so getParagraphStyle later
// reports the same number.
void RTFWriter::writeParagraphStyle(RTFParagraphStyle& style, int64_t number)
{
    style.setStyleNumber(number);
    rtfData << EndOfLine << QStringLiteral("{\\s%1 ").arg(number) << style.getAttributes(*this)
            << escapeName(style.getStyleName()) << QStringLiteral(";}");
}

// "\*" lets a reader that does not know the group skip it, and "\additive" adds the style to the
// surrounding paragraph's character formatting.
void RTFWriter::writeCharacterStyle(RTFCharacterStyle& style, int64_t number)
{
    style.setStyleNumber(number);
    rtfData << EndOfLine << QStringLiteral("{\\*\\cs%1 \\additive ").arg(number) << style.getAttributes(*this)
            << escapeName(style.getStyleName()) << QStringLiteral(";}");
}

// Written when either text is set. The creator goes after "\company", and an empty one is written
// as nothing.
void RTFWriter::writeInfoGroup()
{
    if (Creator.isEmpty() && Version.isEmpty())
        return;
    rtfData << EndOfLine << QStringLiteral("{\\info \\company ") << escapeName(Creator)
            << QStringLiteral(" \\version ") << escapeName(Version) << QStringLiteral("}");
}

// The values are the twips that setPageSize and setDocumentMargins stored; without those calls the
// RTFDocumentAttributes defaults are written.
void RTFWriter::writePreliminaries()
{
    rtfData << EndOfLine
            << QStringLiteral("\\margl%1 \\margr%2 \\margt%3 \\margb%4 \\paperw%5 \\paperh%6 ")
                   .arg(docAttributes.leftMargin)
                   .arg(docAttributes.rightMargin)
                   .arg(docAttributes.topMargin)
                   .arg(docAttributes.bottomMargin)
                   .arg(docAttributes.pageWidth)
                   .arg(docAttributes.pageHeight);
}

// Each paragraph is its own group whose "\pard" resets paragraph formatting, so no paragraph
// inherits another's. The default context is not written as a paragraph: only its font (as \f0)
// and its colours reach the output.
void RTFWriter::writeContent()
{
    for (size_t i = 0; i < contextList.size(); ++i) {
        // Only the last paragraph can stay open.
        const bool open = lastParagraphOpen && i + 1 == contextList.size();
        rtfData << EndOfLine << QStringLiteral("{\\pard ") << contextList[i]->getRTF(*this) << EndOfLine
                << (open ? QStringLiteral("}") : QStringLiteral("\\par}"));
    }
}

QString RTFWriter::escapeText(const std::u32string& text)
{
    QString out;
    // One unit per character is the least the result needs; escapes make it longer.
    out.reserve(qsizetype(text.size()));
    for (char32_t c : text) {
        // These three characters are RTF syntax, so each is written with a leading backslash.
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += QLatin1Char('\\');
            out += QLatin1Char(char(c));
        } else if (c <= 127) {
            out += QLatin1Char(char(c));
        } else if (c >= 160 && c <= 255) {
            // \'hh is read in the document's character set (\ansi, code page 1252), which agrees with
            // Unicode from 160 on; 128 to 159 take the \u form below, or they would read back as other letters.
            out += QStringLiteral("\\'%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            appendUnicodeEscape(out, 0xFFFD); // no character: written as the replacement character
        } else if (c <= 0xFFFF) {
            appendUnicodeEscape(out, uint32_t(c));
        } else {
            const uint32_t v = uint32_t(c) - 0x10000;
            appendUnicodeEscape(out, 0xD800 + (v >> 10));
            appendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

// Converting to UTF-32 first lets escapeText see characters above U+FFFF whole, so they come out
// as surrogate-pair escapes.
QString RTFWriter::escapeName(const QString& name)
{
    return escapeText(Text::toU32(name));
}

// Quotes are replaced before escaping because the address sits in double quotes in the
// instruction; "%" itself is left unchanged. Example: a"b becomes a%22b.
QString RTFWriter::escapeLink(const QString& address)
{
    QString quoted = address;
    quoted.replace(QLatin1Char('"'), QStringLiteral("%22"));
    return escapeText(Text::toU32(quoted));
}

// Each word ends with a blank so the next one starts cleanly. Font size is in points and \fs
// counts half-points, so 12 gives "\fs24"; a zero or negative size writes nothing. Spacing 50
// gives round(50 / 100 × 240) = "\expndtw120", and −25 gives "\expndtw-60".
QString RTFWriter::basicCharacterWords(const QString& font, int64_t fontSize, bool bold, int64_t characterSpacing,
                                      bool italic, bool underline, bool strikeThrough) const
{
    QString out;
    // getFontNumber throws for a font the tables never collected.
    if (!font.isEmpty())
        out += getFontNumber(font) + QStringLiteral(" ");
    if (fontSize > 0)
        out += QStringLiteral("\\fs%1 ").arg(2 * fontSize);
    if (bold)
        out += QStringLiteral("\\b ");
    // Spacing is kept in hundredths of 240 twips.
    if (characterSpacing != 0)
        out += QStringLiteral("\\expndtw%1 ").arg(roundToInteger(double(characterSpacing) / 100.0 * 240.0));
    else
        out += QStringLiteral("\\kerning0 ");
    if (italic)
        out += QStringLiteral("\\i ");
    if (underline)
        out += QStringLiteral("\\ul ");
    if (strikeThrough)
        out += QStringLiteral("\\strike ");
    return out;
}

// std::round sends halves away from zero (2.5 to 3, −2.5 to −3) before the conversion to int64_t.
int64_t RTFWriter::roundToInteger(double value)
{
    return Numeric::truncToInt64(std::round(value));
}
