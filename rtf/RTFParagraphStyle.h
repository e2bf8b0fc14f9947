// A named paragraph style of an RTF stylesheet: the character attributes plus the paragraph's, each with its flag.
#pragma once

#include "RTFCharacterStyle.h"

class RTFParagraphStyle : public RTFCharacterStyle {
public:
    using RTFCharacterStyle::RTFCharacterStyle;

    // The paragraph attribute text followed by the character attribute text.
    QString getAttributes(const RTFWriter& writer) const override;

    double getAfterSpace() const { return afterSpace; }
    int64_t getAlignment() const { return alignment; }
    double getBeforeSpace() const { return beforeSpace; }
    double getFirstIndent() const { return firstIndent; }
    double getLeftMargin() const { return leftMargin; }
    double getLineSpacing() const { return lineSpacing; }
    Color getParagraphBackgroundColor() const { return paragraphBackgroundColor; }
    double getRightMargin() const { return rightMargin; }

    bool isAfterSpaceDefined() const { return afterSpaceDefined; }
    bool isAlignmentDefined() const { return alignmentDefined; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined; }
    bool isFirstIndentDefined() const { return firstIndentDefined; }
    bool isLeftMarginDefined() const { return leftMarginDefined; }
    bool isLineSpacingDefined() const { return lineSpacingDefined; }
    bool isParagraphBackgroundColorDefined() const { return paragraphBackgroundColorDefined; }
    bool isRightMarginDefined() const { return rightMarginDefined; }

    void setAfterSpace(double inches) { afterSpace = inches; afterSpaceDefined = true; }
    void setAlignment(int64_t a) { alignment = a; alignmentDefined = true; }
    void setBeforeSpace(double inches) { beforeSpace = inches; beforeSpaceDefined = true; }
    void setFirstIndent(double inches) { firstIndent = inches; firstIndentDefined = true; }
    void setLeftMargin(double inches) { leftMargin = inches; leftMarginDefined = true; }
    void setLineSpacing(double multiple) { lineSpacing = multiple; lineSpacingDefined = true; }
    void setParagraphBackgroundColor(Color c) { paragraphBackgroundColor = c; paragraphBackgroundColorDefined = true; }
    void setRightMargin(double inches) { rightMargin = inches; rightMarginDefined = true; }

private:
    double afterSpace = 0;  // inches
    int64_t alignment = 0;  // the text model's alignment: 1 left, 2 centred, 3 right
    double beforeSpace = 0; // inches
    double firstIndent = 0; // inches, negative for a hanging indent
    double leftMargin = 0;  // inches
    double lineSpacing = 0; // a multiple of single spacing
    Color paragraphBackgroundColor; // carried for the text model; never written to RTF
    double rightMargin = 0; // inches

    bool afterSpaceDefined = false;
    bool alignmentDefined = false;
    bool beforeSpaceDefined = false;
    bool firstIndentDefined = false;
    bool leftMarginDefined = false;
    bool lineSpacingDefined = false;
    bool paragraphBackgroundColorDefined = false;
    bool rightMarginDefined = false;
};
