// A named character style of an RTF stylesheet: each attribute with a flag saying whether the style defines it.
#include "RTFCharacterStyle.h"

#include "RTFUtilities.h"
#include "RTFWriter.h"
#include "RTFWriterTable.h"

#include <QStringList>
#include <cmath>

RTFCharacterStyle::RTFCharacterStyle(const QString& name)
    : styleName(name)
{
}

// Each colour is defined only when its use flag is set. The shadow setters are never called, so
// the shadow stays undefined and getAttributes writes no shadow words.
RTFCharacterStyle::RTFCharacterStyle(const RTFStyleAttributes& attributes)
{
    styleName = QString();
    if (attributes.useBackgroundColor)
        setBackgroundColor(attributes.backgroundColor);
    setBold(attributes.bold);
    setCharacterSpacing(attributes.characterSpacing);
    setFontName(attributes.font.font);
    setFontSize(attributes.fontSize);
    setItalic(attributes.italic);
    setScriptLevel(attributes.scriptLevel);
    setStrikeThrough(attributes.strikeThrough);
    if (attributes.useForegroundColor)
        setTextColor(attributes.textColor);
    setUnderline(attributes.underline);
}

// The keys are the colours' string forms. findColors must run on the writer's table before
// getAttributes, which looks the same colours up by number.
void RTFCharacterStyle::findColors(RTFWriterTable& colors) const
{
    if (backgroundColorDefined)
        colors.set(RTFUtilities::colorToString(backgroundColor), QString());
    if (textColorDefined)
        colors.set(RTFUtilities::colorToString(textColor), QString());
    if (shadowDefined)
        colors.set(RTFUtilities::colorToString(shadowColor), QString());
}

// Builds the basic character words through the writer first, then colour and shadow words, each
// only when its flag is set.
QString RTFCharacterStyle::getAttributes(const RTFWriter& writer) const
{
    QStringList pieces;
    pieces << writer.basicCharacterWords(fontName, fontSize, bold, characterSpacing, italic, underline,
                                         strikeThrough);
    if (textColorDefined)
        pieces << QStringLiteral("\\cf%1 ").arg(writer.getColorNumber(textColor));
    if (backgroundColorDefined)
        pieces << QStringLiteral("\\cb%1 ").arg(writer.getColorNumber(backgroundColor));
    // The shadow words depend only on shadowDefined. The offset is converted from points to twips
    // (×20) and rounded, so an offset of 1.5 points gives \shadx30.
    if (shadowDefined)
        pieces << QStringLiteral("\\shad \\shadx%1 \\shadc%2 ")
                      .arg(RTFWriter::roundToInteger(20.0 * shadowOffset))
                      .arg(writer.getColorNumber(shadowColor));
    return pieces.join(QString());
}
