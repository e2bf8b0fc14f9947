// A named paragraph style: a character style plus seven paragraph attributes, each with a defined flag.
#pragma once

#include "FTCharacterStyle.h"
#include "FTParagraph.h"

class FTParagraphStyle : public FTCharacterStyle {
public:
    using Alignment_Type = FTParagraph::Alignment_Type;

    using FTCharacterStyle::FTCharacterStyle;
    FTParagraphStyle() = default;
    // A style read from a style element; "a" is always read, so the alignment is always defined.
    FTParagraphStyle(FTControl* parent, const XmlAttributeList* attributes);
    FTParagraphStyle(FTControl* parent, const XmlElement* element);
    // An ownerless style holding the paragraph's attributes, none of them defined, and its background
    // colour, defined.
    explicit FTParagraphStyle(FTParagraph* paragraph);
    // A style taken over from an RTF stylesheet: the character part as a character style takes it, then
    // each paragraph attribute's value and flag.
    FTParagraphStyle(FTControl* parent, const RTFParagraphStyle* style);

    // Lengths in inches; line spacing as a multiple of single spacing.
    double getAfterSpace() const { return afterSpace; }
    Alignment_Type getAlignment() const { return alignment; }
    double getBeforeSpace() const { return beforeSpace; }
    double getFirstIndent() const { return firstIndent; }
    double getLeftMargin() const { return leftMargin; }
    double getLineSpacing() const { return lineSpacing; }
    double getRightMargin() const { return rightMargin; }

    bool isAfterSpaceDefined() const { return afterSpaceDefined; }
    bool isAlignmentDefined() const { return alignmentDefined; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined; }
    bool isFirstIndentDefined() const { return firstIndentDefined; }
    bool isLeftMarginDefined() const { return leftMarginDefined; }
    bool isLineSpacingDefined() const { return lineSpacingDefined; }
    bool isRightMarginDefined() const { return rightMarginDefined; }

    // Each stores its value unchecked and marks the attribute defined.
    virtual void setAfterSpace(double inches);
    virtual void setAlignment(Alignment_Type value);
    virtual void setBeforeSpace(double inches);
    virtual void setFirstIndent(double inches);
    virtual void setLeftMargin(double inches);
    virtual void setLineSpacing(double multiple);
    virtual void setRightMargin(double inches);

    using FTCharacterStyle::getRTF;
    // Adds an RTF paragraph style of this name to the writer: the character part, then always the spaces,
    // alignment and line spacing, and the indents only while defined.
    virtual void getRTF(RTFWriter* writer);

    // The character attributes, then the defined ones of "as", "a", "bs", "fi", "lm", "rm", "ls".
    std::vector<std::pair<QString, QString>> xmlAttributes() const override;

private:
    void readParagraphXML(const std::function<QString(const QString&)>& value);

    double afterSpace = 0;
    bool afterSpaceDefined = false;
    Alignment_Type alignment = Alignment_Type::None;
    bool alignmentDefined = false;
    double beforeSpace = 0;
    bool beforeSpaceDefined = false;
    double firstIndent = 0;
    bool firstIndentDefined = false;
    double leftMargin = 0;
    bool leftMarginDefined = false;
    double lineSpacing = 1.0;
    bool lineSpacingDefined = false;
    double rightMargin = 0;
    bool rightMarginDefined = false;
};
