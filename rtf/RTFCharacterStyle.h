// A named character style of an RTF stylesheet: each attribute with a flag saying whether the style defines it.
#pragma once

#include "Color.h"
#include "RTFStyleAttributes.h"

#include <QString>
#include <cstdint>

class RTFWriter;
class RTFWriterTable;

class RTFCharacterStyle {
public:
    // A fresh record: zero, false and empty everywhere, every flag clear.
    RTFCharacterStyle() = default;
    // Sets the name only; no attribute becomes defined.
    explicit RTFCharacterStyle(const QString& name);
    // From the reader's character formatting: every attribute defined except the colours the formatting does
    // not use and the shadow; the name is empty and the number 0.
    explicit RTFCharacterStyle(const RTFStyleAttributes& attributes);
    virtual ~RTFCharacterStyle() = default;

    // Adds to the writer's colour table (values empty) the key of each colour the style writes:
    // background, text, then shadow colour.
    virtual void findColors(RTFWriterTable& colors) const;
    // The style's RTF attribute text. The writer's tables must already hold the style's font and colours.
    virtual QString getAttributes(const RTFWriter& writer) const;

    Color getBackgroundColor() const { return backgroundColor; }
    bool getBold() const { return bold; }
    int64_t getCharacterSpacing() const { return characterSpacing; }
    QString getFontName() const { return fontName; }
    int64_t getFontSize() const { return fontSize; }
    bool getItalic() const { return italic; }
    int64_t getScriptLevel() const { return scriptLevel; }
    bool getShadow() const { return shadow; }
    double getShadowBlur() const { return shadowBlur; }
    Color getShadowColor() const { return shadowColor; }
    double getShadowOffset() const { return shadowOffset; }
    int64_t getShadowOpacity() const { return shadowOpacity; }
    bool getStrikeThrough() const { return strikeThrough; }
    QString getStyleName() const { return styleName; }
    int64_t getStyleNumber() const { return styleNumber; }
    Color getTextColor() const { return textColor; }
    bool getUnderline() const { return underline; }

    bool isBackgroundColorDefined() const { return backgroundColorDefined; }
    bool isBoldDefined() const { return boldDefined; }
    bool isCharacterSpacingDefined() const { return characterSpacingDefined; }
    bool isFontNameDefined() const { return fontNameDefined; }
    bool isFontSizeDefined() const { return fontSizeDefined; }
    bool isItalicDefined() const { return italicDefined; }
    bool isScriptLevelDefined() const { return scriptLevelDefined; }
    bool isShadowDefined() const { return shadowDefined; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined; }
    bool isTextColorDefined() const { return textColorDefined; }
    bool isUnderlineDefined() const { return underlineDefined; }

    // Each setter stores the value and marks the attribute defined, except where noted.
    void setBackgroundColor(Color c) { backgroundColor = c; backgroundColorDefined = true; }
    void setBold(bool b) { bold = b; boldDefined = true; }
    void setCharacterSpacing(int64_t n) { characterSpacing = n; characterSpacingDefined = true; }
    void setFontName(const QString& name) { fontName = name; fontNameDefined = true; }
    void setFontSize(int64_t points) { fontSize = points; fontSizeDefined = true; }
    void setItalic(bool b) { italic = b; italicDefined = true; }
    void setScriptLevel(int64_t level) { scriptLevel = level; scriptLevelDefined = true; }
    void setShadow(bool b) { shadow = b; shadowDefined = true; }
    // The shadow's details, the name and the number have no flag: they are stored only.
    void setShadowBlur(double points) { shadowBlur = points; }
    void setShadowColor(Color c) { shadowColor = c; }
    void setShadowOffset(double points) { shadowOffset = points; }
    void setShadowOpacity(int64_t opacity) { shadowOpacity = opacity; }
    void setStrikeThrough(bool b) { strikeThrough = b; strikeThroughDefined = true; }
    void SetStyleName(const QString& name) { styleName = name; }
    void setStyleNumber(int64_t n) { styleNumber = n; }
    void setTextColor(Color c) { textColor = c; textColorDefined = true; }
    void setUnderline(bool b) { underline = b; underlineDefined = true; }

private:
    Color backgroundColor;
    bool bold = false;
    int64_t characterSpacing = 0; // the text model's unit: 100 per 240 twips
    QString fontName;
    int64_t fontSize = 0; // points
    bool italic = false;
    int64_t scriptLevel = 0; // above 0 superscript, below 0 subscript
    bool shadow = false;
    double shadowBlur = 0;   // points
    Color shadowColor;
    double shadowOffset = 0; // points
    int64_t shadowOpacity = 0;
    bool strikeThrough = false;
    QString styleName;
    int64_t styleNumber = 0;
    Color textColor;
    bool underline = false;

    bool backgroundColorDefined = false;
    bool boldDefined = false;
    bool characterSpacingDefined = false;
    bool fontNameDefined = false;
    bool fontSizeDefined = false;
    bool italicDefined = false;
    bool scriptLevelDefined = false;
    bool shadowDefined = false;
    bool strikeThroughDefined = false;
    bool textColorDefined = false;
    bool underlineDefined = false;
};
