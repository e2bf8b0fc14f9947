// A named paragraph style.
#include "FTParagraphStyle.h"

#include "RTFParagraphStyle.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlElement.h"

// The base reads the character attributes first; the paragraph attributes are then looked up by
// key in the same attribute list.
FTParagraphStyle::FTParagraphStyle(FTControl* parent, const XmlAttributeList* attributes)
    : FTCharacterStyle(parent, attributes)
{
    readParagraphXML([attributes](const QString& key) { return attributes->value(key); });
}

FTParagraphStyle::FTParagraphStyle(FTControl* parent, const XmlElement* element) : FTCharacterStyle(parent, element)
{
    // The same reading, with each key looked up as an attribute of the element.
    readParagraphXML([element](const QString& key) { return element->getAttribute(key); });
}

FTParagraphStyle::FTParagraphStyle(FTParagraph* paragraph)
{
    requireObject(paragraph, "paragraph");
    // Fields are assigned directly, bypassing the setters, so every paragraph attribute's defined
    // flag stays false.
    afterSpace = paragraph->getAfterParagraphSpace();
    alignment = paragraph->getAlignment();
    beforeSpace = paragraph->getBeforeParagraphSpace();
    firstIndent = paragraph->getFirstIndent();
    leftMargin = paragraph->getLeftMargin();
    lineSpacing = paragraph->getLineSpacing();
    rightMargin = paragraph->getRightMargin();
    setBackgroundColor(paragraph->getBackgroundColor());
}

// The RTF style is passed to the character-style constructor as its RTF character-style base.
FTParagraphStyle::FTParagraphStyle(FTControl* parent, const RTFParagraphStyle* style)
    : FTCharacterStyle(parent, static_cast<const RTFCharacterStyle*>(style))
{
    afterSpace = style->getAfterSpace();
    afterSpaceDefined = style->isAfterSpaceDefined();
    // The RTF alignment is an integer, cast straight to the enumeration.
    alignment = Alignment_Type(style->getAlignment());
    alignmentDefined = style->isAlignmentDefined();
    beforeSpace = style->getBeforeSpace();
    beforeSpaceDefined = style->isBeforeSpaceDefined();
    firstIndent = style->getFirstIndent();
    firstIndentDefined = style->isFirstIndentDefined();
    leftMargin = style->getLeftMargin();
    leftMarginDefined = style->isLeftMarginDefined();
    lineSpacing = style->getLineSpacing();
    lineSpacingDefined = style->isLineSpacingDefined();
    rightMargin = style->getRightMargin();
    rightMarginDefined = style->isRightMarginDefined();
}

void FTParagraphStyle::getRTF(RTFWriter* writer)
{
    requireObject(writer, "RTF writer");
    // A new RTF style with this style's name is filled in here and then handed to the writer in
    // shared ownership.
    auto style = std::make_shared<RTFParagraphStyle>(getStyleName());
    FTCharacterStyle::getRTF(writer, style.get());
    style->setAfterSpace(afterSpace);
    // The alignment is written as its integer value, the form the RTF constructor casts back.
    style->setAlignment(int64_t(alignment));
    style->setBeforeSpace(beforeSpace);
    if (firstIndentDefined)
        style->setFirstIndent(firstIndent);
    if (leftMarginDefined)
        style->setLeftMargin(leftMargin);
    if (rightMarginDefined)
        style->setRightMargin(rightMargin);
    style->setLineSpacing(lineSpacing);
    writer->addParagraphStyle(style);
}

void FTParagraphStyle::readParagraphXML(const std::function<QString(const QString&)>& value)
{
    // An empty value leaves the attribute undefined. Otherwise the leading number of the text is
    // stored through the setter, which marks the attribute defined.
    auto read = [&](const char* key, void (FTParagraphStyle::*setter)(double)) {
        const QString text = value(QLatin1String(key));
        if (!text.isEmpty())
            (this->*setter)(Text::leadingDouble(text));
    };
    // This is called from the constructors, so the virtual setters resolve to this class's own
    // versions, not to a subclass's overrides.
    read("as", &FTParagraphStyle::setAfterSpace);
    // The alignment is set whatever "a" holds, an empty value included, from the integer read at
    // its start.
    setAlignment(FTParagraph::GetAlignmentFromValue(Text::leadingInteger(value(QStringLiteral("a")))));
    read("bs", &FTParagraphStyle::setBeforeSpace);
    read("fi", &FTParagraphStyle::setFirstIndent);
    read("lm", &FTParagraphStyle::setLeftMargin);
    read("rm", &FTParagraphStyle::setRightMargin);
    read("ls", &FTParagraphStyle::setLineSpacing);
}

void FTParagraphStyle::setAfterSpace(double inches)
{
    afterSpace = inches;
    afterSpaceDefined = true;
}

void FTParagraphStyle::setAlignment(Alignment_Type value)
{
    alignment = value;
    alignmentDefined = true;
}

void FTParagraphStyle::setBeforeSpace(double inches)
{
    beforeSpace = inches;
    beforeSpaceDefined = true;
}

void FTParagraphStyle::setFirstIndent(double inches)
{
    firstIndent = inches;
    firstIndentDefined = true;
}

void FTParagraphStyle::setLeftMargin(double inches)
{
    leftMargin = inches;
    leftMarginDefined = true;
}

void FTParagraphStyle::setLineSpacing(double multiple)
{
    lineSpacing = multiple;
    lineSpacingDefined = true;
}

void FTParagraphStyle::setRightMargin(double inches)
{
    rightMargin = inches;
    rightMarginDefined = true;
}

// Undefined attributes are left out, so a style built from a paragraph writes no paragraph keys.
// Values are written through Text::doubleText.
std::vector<std::pair<QString, QString>> FTParagraphStyle::xmlAttributes() const
{
    auto out = FTCharacterStyle::xmlAttributes();
    auto add = [&out](const char* key, const QString& text) { out.emplace_back(QLatin1String(key), text); };
    if (afterSpaceDefined)
        add("as", Text::doubleText(afterSpace));
    if (alignmentDefined)
        add("a", QString::number(int64_t(alignment)));
    if (beforeSpaceDefined)
        add("bs", Text::doubleText(beforeSpace));
    if (firstIndentDefined)
        add("fi", Text::doubleText(firstIndent));
    if (leftMarginDefined)
        add("lm", Text::doubleText(leftMargin));
    if (rightMarginDefined)
        add("rm", Text::doubleText(rightMargin));
    if (lineSpacingDefined)
        add("ls", Text::doubleText(lineSpacing));
    return out;
}
