// A named paragraph style of an RTF stylesheet: the character attributes plus the paragraph's, each with its flag.
#include "RTFParagraphStyle.h"

#include "RTFUtilities.h"
#include "RTFWriter.h"

#include <QStringList>

QString RTFParagraphStyle::getAttributes(const RTFWriter& writer) const
{
    QStringList pieces;
    if (alignmentDefined) {
        switch (alignment) {
        case 2: pieces << QStringLiteral("\\qc "); break;
        case 3: pieces << QStringLiteral("\\qr "); break;
        default: pieces << QStringLiteral("\\ql "); break; // 1, and any value the model holds as "none"
        }
    }
    if (firstIndentDefined)
        pieces << QStringLiteral("\\fi%1 ").arg(RTFUtilities::inchesToTWIPS(firstIndent));
    if (beforeSpace != 0)
        pieces << QStringLiteral("\\sb%1 ").arg(RTFUtilities::inchesToTWIPS(beforeSpace));
    if (afterSpace != 0)
        pieces << QStringLiteral("\\sa%1 ").arg(RTFUtilities::inchesToTWIPS(afterSpace));
    if (leftMarginDefined)
        pieces << QStringLiteral("\\li%1 ").arg(RTFUtilities::inchesToTWIPS(leftMargin));
    if (rightMarginDefined)
        pieces << QStringLiteral("\\ri%1 ").arg(RTFUtilities::inchesToTWIPS(rightMargin));
    if (lineSpacing != 0)
        pieces << QStringLiteral("\\sl%1 \\slmult1 ").arg(RTFWriter::roundToInteger(240.0 * lineSpacing));
    pieces << RTFCharacterStyle::getAttributes(writer);
    return pieces.join(QString());
}
