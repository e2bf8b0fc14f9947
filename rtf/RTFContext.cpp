// The formatting state of one paragraph or one item in the RTF writer, and its rendering as RTF.
#include "RTFContext.h"

#include "RTFUtilities.h"
#include "RTFWriter.h"
#include "RTFWriterTable.h"
#include "Text.h"

RTFContext::RTFContext() = default;

// The context lives on the heap behind a unique_ptr, so the returned reference stays valid when
// later calls grow the vector.
RTFContext& RTFContext::newSubcontext()
{
    contextList.push_back(std::make_unique<RTFContext>());
    return *contextList.back();
}

// getRTF splits this string at the first ';' to get back the leader number and the position.
void RTFContext::addTabStop(int64_t leader, double position)
{
    tabstops.append(QString::number(leader) + QLatin1Char(';') + Text::doubleText(position));
}

// scriptLevel is private, so this method and setSuperscript are the only ways to set it. The given
// size replaces fontSize.
void RTFContext::setSubscript(int64_t size)
{
    scriptLevel = -1;
    fontSize = size;
}

void RTFContext::setSuperscript(int64_t size)
{
    scriptLevel = 1;
    fontSize = size;
}

// Walks the item contexts depth-first, so a context's colours are added before those of its items.
void RTFContext::findColors(RTFWriterTable& colors) const
{
    if (useBackgroundColor)
        colors.set(RTFUtilities::colorToString(backgroundColor), QString());
    if (useForegroundColor)
        colors.set(RTFUtilities::colorToString(foregroundColor), QString());
    if (useParagraphBackgroundColor)
        colors.set(RTFUtilities::colorToString(paragraphBackgroundColor), QString());
    if (shadow)
        colors.set(RTFUtilities::colorToString(shadowColor), QString());
    for (const auto& sub : contextList)
        sub->findColors(colors);
}

// An empty font name is skipped, so it never becomes a table key.
void RTFContext::findFontNames(RTFWriterTable& fonts) const
{
    if (!font.isEmpty())
        fonts.set(font, QString());
    for (const auto& sub : contextList)
        sub->findFontNames(fonts);
}

// Writes paragraph words, then either character words or a link field, then the background, script
// level, tab stops and content, and finally one brace group per item context.
QString RTFContext::getRTF(const RTFWriter& writer) const
{
    QStringList pieces;

    // Paragraph formatting.
    if (pageBreak)
        pieces << QStringLiteral("\\page"); // what follows always starts with a backslash or a brace
    if (!paragraphStyleName.isEmpty())
        pieces << writer.getParagraphStyle(paragraphStyleName);
    if (!characterStyleName.isEmpty())
        pieces << writer.getCharacterStyle(characterStyleName);
    // Alignment 4, or any value outside 0–3, writes no alignment word.
    switch (alignment) {
    case 0: pieces << QStringLiteral("\\ql "); break;
    case 1: pieces << QStringLiteral("\\qc "); break;
    case 2: pieces << QStringLiteral("\\qr "); break;
    case 3: pieces << QStringLiteral("\\qf "); break;
    default: break;
    }
    // Spaces are in inches and RTF takes twips (1440 per inch), so 0.25 inch becomes \sb360.
    if (beforeSpace > 0)
        pieces << QStringLiteral("\\sb%1 ").arg(RTFUtilities::inchesToTWIPS(beforeSpace));
    if (afterSpace > 0)
        pieces << QStringLiteral("\\sa%1 ").arg(RTFUtilities::inchesToTWIPS(afterSpace));
    // With \slmult1, \sl counts in units where 240 is single spacing, so a lineSpacing of 1.5
    // gives \sl360 \slmult1.
    if (lineSpacing > 0)
        pieces << QStringLiteral("\\sl%1 \\slmult1 ").arg(RTFWriter::roundToInteger(240.0 * lineSpacing));
    // Margins and the first indent can be negative, so these test for non-zero rather than for a
    // positive value.
    if (leftMargin != 0)
        pieces << QStringLiteral("\\li%1 ").arg(RTFUtilities::inchesToTWIPS(leftMargin));
    if (rightMargin != 0)
        pieces << QStringLiteral("\\ri%1 ").arg(RTFUtilities::inchesToTWIPS(rightMargin));
    if (firstIndent != 0)
        pieces << QStringLiteral("\\fi%1 ").arg(RTFUtilities::inchesToTWIPS(firstIndent));
    if (useParagraphBackgroundColor)
        pieces << QStringLiteral("\\cbpat%1 ").arg(writer.getColorNumber(paragraphBackgroundColor));

    // A link puts the text inside the field result. The later content step checks HyperLink again
    // so that the text is not written a second time.
    if (HyperLink.isEmpty()) {
        // Character formatting.
        pieces << writer.basicCharacterWords(font, fontSize, bold, characterSpacing, italic, underline,
                                             strikeThrough);
        if (useForegroundColor)
            pieces << QStringLiteral("\\cf%1 ").arg(writer.getColorNumber(foregroundColor));
        if (shadow) {
            pieces << QStringLiteral("\\shad ");
            if (shadowOffset > 0)
                pieces << QStringLiteral("\\shadx%1 ").arg(RTFWriter::roundToInteger(20.0 * shadowOffset));
            if (shadowBlur > 0)
                pieces << QStringLiteral("\\shadr%1 ").arg(RTFWriter::roundToInteger(20.0 * shadowBlur));
            pieces << QStringLiteral("\\shadc%1 ").arg(writer.getColorNumber(shadowColor));
            // RTF's \shado is the reverse of the stored opacity, so an opacity of 255 gives
            // \shado0 and 0 gives \shado255. The offset and blur are converted from points to
            // twips (×20) and written only when positive.
            pieces << QStringLiteral("\\shado%1 ").arg(255 - shadowOpacity);
        }
    } else {
        // A link is always underlined in the link colour; the context's own character formatting is not written.
        pieces << QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"") << RTFWriter::escapeLink(HyperLink)
               << QStringLiteral("\"}}{\\fldrslt \\ul \\cf") << writer.GetHyperLinkColorNumber()
               << QStringLiteral(" ") << text << QStringLiteral("}}");
    }

    // The same colour number goes to both \chcbpat and \cb. It is written on both branches, so it
    // also applies to a link.
    if (useBackgroundColor) {
        const QString n = writer.getColorNumber(backgroundColor);
        pieces << QStringLiteral("\\chshdng0\\chcbpat%1 \\cb%1 ").arg(n);
    }
    if (scriptLevel > 0)
        pieces << QStringLiteral("\\super ");
    else if (scriptLevel < 0)
        pieces << QStringLiteral("\\sub ");

    // For example, "1;0.5" gives leader 1 and position 0.5, which becomes \tldot\tx720. A string
    // with no ';' is read entirely as the leader, with an empty position.
    for (const QString& stop : tabstops) {
        const qsizetype semicolon = stop.indexOf(QLatin1Char(';'));
        const QStringView leader = QStringView(stop).left(semicolon < 0 ? stop.size() : semicolon);
        const QStringView position = semicolon < 0 ? QStringView() : QStringView(stop).mid(semicolon + 1);
        switch (Text::leadingInteger(leader)) {
        case 1: pieces << QStringLiteral("\\tldot\\tx"); break;
        case 2: pieces << QStringLiteral("\\tlul\\tx"); break;
        case 3: pieces << QStringLiteral("\\tlhyph\\tx"); break;
        case 4: pieces << QStringLiteral("\\tlmdot\\tx"); break;
        default: pieces << QStringLiteral("\\tx"); break;
        }
        pieces << QString::number(RTFUtilities::inchesToTWIPS(Text::leadingDouble(position))) << QStringLiteral(" ");
    }

    // A picture takes the place of the text, so a context that has both writes only the picture.
    if (!pictData.isEmpty())
        pieces << pictData;
    else if (!text.isEmpty() && HyperLink.isEmpty())
        pieces << text;

    // Each item context gets its own line and brace group, so the formatting words it writes end
    // when its group closes.
    for (const auto& sub : contextList)
        pieces << RTFWriter::EndOfLine << QStringLiteral("{") << sub->getRTF(writer) << QStringLiteral("}");

    return pieces.join(QString());
}

void RTFContext::copyAttributes(const RTFContext& source)
{
    afterSpace = source.afterSpace;
    alignment = source.alignment;
    backgroundColor = source.backgroundColor;
    beforeSpace = source.beforeSpace;
    bold = source.bold;
    characterSpacing = source.characterSpacing;
    characterStyleName = source.characterStyleName;
    font = source.font;
    fontSize = source.fontSize;
    paragraphBackgroundColor = source.paragraphBackgroundColor;
    foregroundColor = source.foregroundColor;
    italic = source.italic;
    pageBreak = source.pageBreak;
    paragraphStyleName = source.paragraphStyleName;
    plain = source.plain;
    strikeThrough = source.strikeThrough;
    underline = source.underline;
    useBackgroundColor = source.useBackgroundColor;
    useForegroundColor = source.useForegroundColor;
    useParagraphBackgroundColor = source.useParagraphBackgroundColor;
    shadow = source.shadow;
    shadowBlur = source.shadowBlur;
    shadowColor = source.shadowColor;
    shadowOffset = source.shadowOffset;
    shadowOpacity = source.shadowOpacity;
}

// Of the fields copyAttributes copies, the shadow ones are left out of the comparison, and so are
// the text and everything copyAttributes skips.
int64_t RTFContext::Operator_Compare(const RTFContext& other) const
{
    // `text` is escaped ASCII, so one character is one byte.
    const QString tab = QStringLiteral("\t");
    // When either side is a single tab and the other is any single character, the two count as
    // equal whatever their formatting.
    if (text.size() == 1 && other.text.size() == 1 && (text == tab || other.text == tab))
        return 0;
    const bool equal = afterSpace == other.afterSpace && alignment == other.alignment
        && backgroundColor == other.backgroundColor && beforeSpace == other.beforeSpace && bold == other.bold
        && characterSpacing == other.characterSpacing && characterStyleName == other.characterStyleName
        && font == other.font && fontSize == other.fontSize
        && paragraphBackgroundColor == other.paragraphBackgroundColor && foregroundColor == other.foregroundColor
        && italic == other.italic && pageBreak == other.pageBreak && paragraphStyleName == other.paragraphStyleName
        && plain == other.plain && strikeThrough == other.strikeThrough && underline == other.underline
        && useBackgroundColor == other.useBackgroundColor && useForegroundColor == other.useForegroundColor
        && useParagraphBackgroundColor == other.useParagraphBackgroundColor;
    return equal ? 0 : -1;
}

// The flags appear only when set, while the values are always listed. Each line is indented by two
// spaces and ends with the writer's EndOfLine.
QString RTFContext::dump() const
{
    QStringList lines;
    const auto line = [&lines](const QString& item) { lines << QStringLiteral("  ") + item + RTFWriter::EndOfLine; };
    if (bold)
        line(QStringLiteral("bold"));
    if (italic)
        line(QStringLiteral("italic"));
    if (plain)
        line(QStringLiteral("plain"));
    if (strikeThrough)
        line(QStringLiteral("strikethrough"));
    if (underline)
        line(QStringLiteral("underline"));
    if (!pictData.isEmpty())
        line(QStringLiteral("picture"));
    line(QStringLiteral("character spacing = ") + QString::number(characterSpacing));
    line(QStringLiteral("font = ") + font);
    line(QStringLiteral("font size = ") + QString::number(fontSize));
    line(QStringLiteral("before space = ") + Text::doubleText(beforeSpace));
    line(QStringLiteral("after space = ") + Text::doubleText(afterSpace));
    line(QStringLiteral("alignment = ") + QString::number(alignment));
    line(QStringLiteral("character style name = ") + characterStyleName);
    line(QStringLiteral("paragraph style name = ") + paragraphStyleName);
    line(QStringLiteral("text = ") + text);
    return lines.join(QString());
}
