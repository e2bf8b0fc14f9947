// A named character style: character attributes, each with a value and a flag saying the style defines it.
#pragma once

#include "Color.h"
#include "FTBase.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class FTStyleRun;
class RTFCharacterStyle;
class RTFParagraphStyle;
class RTFWriter;
class XmlAttributeList;
class XmlElement;

class FTCharacterStyle : public FTBase {
public:
    // No owner, empty name, identifier 0, nothing defined.
    FTCharacterStyle() = default;
    // A style describing the run's look: bold, spacing, face, size, italic, script level, strike-through,
    // text colour and underline defined; the background defined while the run shows one; the mark
    // defined, on, only for a marked run. No name, identifier 0.
    FTCharacterStyle(FTControl* parent, FTStyleRun* run);
    // A new style named `name` with a fresh identifier and nothing defined.
    FTCharacterStyle(FTControl* parent, const QString& name);
    // A style read from the attributes of a style element.
    FTCharacterStyle(FTControl* parent, const XmlAttributeList* attributes);
    FTCharacterStyle(FTControl* parent, const XmlElement* element);
    // A style taken over from an RTF stylesheet: its number and name, its attribute values and flags;
    // strike-through is always defined, the mark never.
    FTCharacterStyle(FTControl* parent, const RTFCharacterStyle* style);

    // A plain character style with the same name, a new identifier, every value and flag, and no tag.
    std::shared_ptr<FTBase> clone() override;

    Color getBackgroundColor() const { return backgroundColor; }
    bool getBold() const { return bold; }
    int64_t getCharacterSpacing() const { return characterSpacing; }
    QString getFontName() const { return fontName; }
    int64_t getFontSize() const { return fontSize; }
    int64_t getId() const { return id; }
    bool getItalic() const { return italic; }
    Color getMarkColor() const { return markColor; }
    int64_t getScriptLevel() const { return scriptLevel; }
    bool getStrikeThrough() const { return strikeThrough; }
    QString getStyleName() const { return styleName; }
    Color getTextColor() const { return textColor; }
    bool getUnderline() const { return underline; }

    bool isBackgroundColorDefined() const { return backgroundColorDefined; }
    bool isBoldDefined() const { return boldDefined; }
    bool isCharacterSpacingDefined() const { return characterSpacingDefined; }
    bool isFontNameDefined() const { return fontNameDefined; }
    bool isFontSizeDefined() const { return fontSizeDefined; }
    bool isItalicDefined() const { return italicDefined; }
    // Whether the mark is defined; `on` receives whether it is shown.
    bool isMarkDefined(bool& on) const
    {
        on = markOn;
        return markColorDefined;
    }
    bool isScriptLevelDefined() const { return scriptLevelDefined; }
    // The shadow has no flag of its own: it counts as defined while it is on.
    bool isShadowDefined() const { return shadow; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined; }
    bool isTextColorDefined() const { return textColorDefined; }
    bool isUnderlineDefined() const { return underlineDefined; }

    // One point larger, at most 1000 (the defined flag is untouched).
    virtual void makeFontBigger();
    // One point smaller, at least 1.
    virtual void makeFontSmaller();

    // Each setter stores the value unchecked and marks the attribute defined.
    virtual void setBackgroundColor(const Color& color);
    // White, and the style no longer defines a background.
    virtual void setBackgroundColor();
    virtual void setBold(bool value);
    virtual void setCharacterSpacing(int64_t value);
    virtual void setFontName(const QString& value);
    virtual void setFontSize(int64_t points);
    virtual void setId(int64_t value);
    virtual void setItalic(bool value);
    // A mark in `color`, shown.
    virtual void setMarkColor(const Color& color);
    // The style defines that there is no mark (white, not shown).
    virtual void setMarkColor();
    // Plain text: white background, not bold, no spacing, not italic, not struck, normal level, black,
    // not underlined, each defined; face, size and mark are kept.
    virtual void setPlain();
    virtual void setScriptLevel(int64_t value);
    virtual void setStrikeThrough(bool value);
    virtual void setTextColor(const Color& color);
    virtual void setUnderline(bool value);

    // Without `paragraphStyle`, adds an RTF character style of this name to the writer; with it, fills that
    // style's character part instead. Bold, spacing, face, size, italic, strike-through and underline are
    // always handed over, the background and text colours only while defined.
    virtual void getRTF(RTFWriter* writer, RTFParagraphStyle* paragraphStyle);

    // Writes the style's attributes onto an element the caller made.
    virtual void getXML(XmlElement* element) const;
    // The attributes getXML writes, in their order: "n", "sid", then the defined ones.
    virtual std::vector<std::pair<QString, QString>> xmlAttributes() const;

protected:
    // Reads the attributes of a style element through `value` (empty text for a missing key).
    void readXML(const std::function<QString(const QString&)>& value);

    Color backgroundColor;
    bool backgroundColorDefined = false;
    bool bold = false;
    bool boldDefined = false;
    int64_t characterSpacing = 0;
    bool characterSpacingDefined = false;
    QString fontName;
    bool fontNameDefined = false;
    int64_t fontSize = 0;
    bool fontSizeDefined = false;
    int64_t id = 0;
    bool italic = false;
    bool italicDefined = false;
    Color markColor;
    bool markColorDefined = false; // covers markOn and markColor together
    bool markOn = false;
    int64_t scriptLevel = 0; // 1 superscript, -1 subscript, 0 normal
    bool scriptLevelDefined = false;
    // The shadow fields are set by no operation here; copies carry them.
    bool shadow = false;
    double shadowBlur = 0;
    Color shadowColor;
    double shadowOffset = 0;
    bool strikeThrough = false;
    bool strikeThroughDefined = false;
    QString styleName;
    Color textColor;
    bool textColorDefined = false;
    bool underline = false;
    bool underlineDefined = false;
};
