// A named character style.
#include "FTCharacterStyle.h"

#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "RTFCharacterStyle.h"
#include "RTFParagraphStyle.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlElement.h"

#include <algorithm>

// A new ID comes from FTUtilities::getNewID; no attribute setter is called here, so this
// constructor marks nothing defined.
FTCharacterStyle::FTCharacterStyle(FTControl* parent, const QString& name) : FTBase(parent)
{
    styleName = name;
    id = FTUtilities::getNewID();
}

// Going through the setters marks bold, spacing, font name, size, italic, script level,
// strike-through, text colour and underline as defined, whatever the run holds. The name and ID
// are not set from the run.
FTCharacterStyle::FTCharacterStyle(FTControl* parent, FTStyleRun* run) : FTBase(parent)
{
    requireObject(run, "run");
    backgroundColor = run->getBackgroundColor();
    // The background colour is always copied, but it counts as defined only when the run says it
    // uses one.
    backgroundColorDefined = run->useBackgroundColor();
    setBold(run->bold());
    setCharacterSpacing(run->characterSpacing());
    setFontName(run->font());
    setFontSize(run->fontSize());
    setItalic(run->italic());
    setScriptLevel(run->scriptLevel());
    setStrikeThrough(run->strikeThrough());
    setTextColor(run->textColor());
    setUnderline(run->underline());
    markColor = run->markColor();
    markOn = run->marked();
    // markColorDefined follows marked(), so an unmarked run's mark colour is copied but not
    // written by xmlAttributes.
    markColorDefined = run->marked();
}

FTCharacterStyle::FTCharacterStyle(FTControl* parent, const XmlAttributeList* attributes) : FTBase(parent)
{
    requireObject(attributes, "attribute list");
    // Both XML constructors share readXML and differ only in how a key's text is looked up.
    readXML([attributes](const QString& key) { return attributes->value(key); });
}

FTCharacterStyle::FTCharacterStyle(FTControl* parent, const XmlElement* element) : FTBase(parent)
{
    // A null or null-valued element throws before any attribute is read.
    if (element == nullptr || element->isNull())
        throw NilObjectException(QStringLiteral("element is nil"));
    readXML([element](const QString& key) { return element->getAttribute(key); });
}

FTCharacterStyle::FTCharacterStyle(FTControl* parent, const RTFCharacterStyle* style) : FTBase(parent)
{
    requireObject(style, "RTF style");
    // The ID is the RTF style number, not a new one. Values and their defined flags are copied
    // directly, bypassing the setters.
    id = style->getStyleNumber();
    styleName = style->getStyleName();
    backgroundColor = style->getBackgroundColor();
    backgroundColorDefined = style->isBackgroundColorDefined();
    bold = style->getBold();
    boldDefined = style->isBoldDefined();
    fontName = style->getFontName();
    fontNameDefined = style->isFontNameDefined();
    fontSize = style->getFontSize();
    fontSizeDefined = style->isFontSizeDefined();
    italic = style->getItalic();
    italicDefined = style->isItalicDefined();
    scriptLevel = style->getScriptLevel();
    scriptLevelDefined = style->isScriptLevelDefined();
    textColor = style->getTextColor();
    textColorDefined = style->isTextColorDefined();
    underline = style->getUnderline();
    underlineDefined = style->isUnderlineDefined();
    strikeThrough = style->getStrikeThrough();
    // Strike-through is always marked defined here; character spacing and the mark colour are not
    // taken from the RTF style.
    strikeThroughDefined = true;
}

void FTCharacterStyle::getRTF(RTFWriter* writer, RTFParagraphStyle* paragraphStyle)
{
    requireObject(writer, "RTF writer");
    std::shared_ptr<RTFCharacterStyle> own;
    // A given paragraph style is filled in place, used through its RTFCharacterStyle base, and
    // nothing is added to the writer; otherwise a new RTF character style named after this one is
    // filled and handed to the writer.
    RTFCharacterStyle* target = paragraphStyle;
    if (target == nullptr) {
        own = std::make_shared<RTFCharacterStyle>(styleName);
        target = own.get();
    }
    // Bold through underline are written whatever their defined flags; only the background and
    // text colours depend on theirs.
    target->setBold(bold);
    target->setCharacterSpacing(characterSpacing);
    target->setFontName(fontName);
    target->setFontSize(fontSize);
    target->setItalic(italic);
    target->setStrikeThrough(strikeThrough);
    target->setUnderline(underline);
    if (backgroundColorDefined)
        target->setBackgroundColor(backgroundColor);
    if (textColorDefined)
        target->setTextColor(textColor);
    if (own)
        writer->addCharacterStyle(own);
}

void FTCharacterStyle::readXML(const std::function<QString(const QString&)>& value)
{
    styleName = value(QStringLiteral("n"));
    id = Text::leadingInteger(value(QStringLiteral("sid")));

    // An absent or empty key leaves the field and its flag untouched, so only keys with text
    // become defined, through the setters.
    auto read = [&](const char* key, auto apply) {
        const QString text = value(QLatin1String(key));
        if (!text.isEmpty())
            apply(text);
    };
    const Color white = Color::white();
    read("bc", [&](const QString& t) { setBackgroundColor(FTUtilities::stringToColor(t, white)); });
    read("b", [&](const QString& t) { setBold(FTUtilities::stringToBoolean(t)); });
    read("ts", [&](const QString& t) { setCharacterSpacing(Text::leadingInteger(t)); });
    read("f", [&](const QString& t) { setFontName(t); });
    read("s", [&](const QString& t) { setFontSize(Text::leadingInteger(t)); });
    read("i", [&](const QString& t) { setItalic(FTUtilities::stringToBoolean(t)); });
    // The "mc" key goes through setMarkColor(color), which also turns marking on.
    read("mc", [&](const QString& t) { setMarkColor(FTUtilities::stringToColor(t, white)); });
    read("st", [&](const QString& t) { setStrikeThrough(FTUtilities::stringToBoolean(t)); });
    read("sl", [&](const QString& t) { setScriptLevel(Text::leadingInteger(t)); });
    read("tc", [&](const QString& t) { setTextColor(FTUtilities::stringToColor(t, white)); });
    read("u", [&](const QString& t) { setUnderline(FTUtilities::stringToBoolean(t)); });
}

std::shared_ptr<FTBase> FTCharacterStyle::clone()
{
    // The copy comes from the name constructor, so it gets a fresh ID rather than this style's id;
    // the FTBase tag is not copied either, since copy() is not called.
    auto copy = std::make_shared<FTCharacterStyle>(parentControl, styleName);
    copy->backgroundColor = backgroundColor;
    copy->backgroundColorDefined = backgroundColorDefined;
    copy->bold = bold;
    copy->boldDefined = boldDefined;
    copy->characterSpacing = characterSpacing;
    copy->characterSpacingDefined = characterSpacingDefined;
    copy->fontName = fontName;
    copy->fontNameDefined = fontNameDefined;
    copy->fontSize = fontSize;
    copy->fontSizeDefined = fontSizeDefined;
    copy->italic = italic;
    copy->italicDefined = italicDefined;
    copy->markColor = markColor;
    copy->markColorDefined = markColorDefined;
    copy->markOn = markOn;
    copy->scriptLevel = scriptLevel;
    copy->scriptLevelDefined = scriptLevelDefined;
    copy->shadow = shadow;
    copy->shadowBlur = shadowBlur;
    copy->shadowColor = shadowColor;
    copy->shadowOffset = shadowOffset;
    copy->strikeThrough = strikeThrough;
    copy->strikeThroughDefined = strikeThroughDefined;
    copy->textColor = textColor;
    copy->textColorDefined = textColorDefined;
    copy->underline = underline;
    copy->underlineDefined = underlineDefined;
    return copy;
}

void FTCharacterStyle::makeFontBigger()
{
    // The size grows by one point, capped at 1000, so 12 becomes 13 and 1000 stays 1000;
    // fontSizeDefined is left unchanged.
    fontSize = std::min<int64_t>(fontSize + 1, 1000);
}

void FTCharacterStyle::makeFontSmaller()
{
    // The size shrinks by one point but never goes below 1, so 1 stays 1.
    fontSize = std::max<int64_t>(fontSize - 1, 1);
}

void FTCharacterStyle::setBackgroundColor(const Color& color)
{
    backgroundColor = color;
    backgroundColorDefined = true;
}

// Resetting the background clears its flag, so neither xmlAttributes nor getRTF writes it.
void FTCharacterStyle::setBackgroundColor()
{
    backgroundColor = Color::white();
    backgroundColorDefined = false;
}

void FTCharacterStyle::setBold(bool value)
{
    bold = value;
    boldDefined = true;
}

void FTCharacterStyle::setCharacterSpacing(int64_t value)
{
    characterSpacing = value;
    characterSpacingDefined = true;
}

void FTCharacterStyle::setFontName(const QString& value)
{
    fontName = value;
    fontNameDefined = true;
}

void FTCharacterStyle::setFontSize(int64_t points)
{
    fontSize = points;
    fontSizeDefined = true;
}

void FTCharacterStyle::setId(int64_t value)
{
    id = value;
}

void FTCharacterStyle::setItalic(bool value)
{
    italic = value;
    italicDefined = true;
}

void FTCharacterStyle::setMarkColor(const Color& color)
{
    markColor = color;
    markOn = true;
    markColorDefined = true;
}

// Turning the mark off keeps markColorDefined set, so xmlAttributes still writes "mc", as white.
void FTCharacterStyle::setMarkColor()
{
    markColor = Color::white();
    markOn = false;
    markColorDefined = true;
}

// Each listed attribute becomes defined with its plain value, the background as defined white.
// Font name, size and mark are left as they are.
void FTCharacterStyle::setPlain()
{
    setBackgroundColor(Color::white());
    setBold(false);
    setCharacterSpacing(0);
    setItalic(false);
    setStrikeThrough(false);
    setScriptLevel(0);
    setTextColor(Color::black());
    setUnderline(false);
}

void FTCharacterStyle::setScriptLevel(int64_t value)
{
    scriptLevel = value;
    scriptLevelDefined = true;
}

void FTCharacterStyle::setStrikeThrough(bool value)
{
    strikeThrough = value;
    strikeThroughDefined = true;
}

void FTCharacterStyle::setTextColor(const Color& color)
{
    textColor = color;
    textColorDefined = true;
}

void FTCharacterStyle::setUnderline(bool value)
{
    underline = value;
    underlineDefined = true;
}

std::vector<std::pair<QString, QString>> FTCharacterStyle::xmlAttributes() const
{
    using FTUtilities::booleanToString;
    using FTUtilities::colorToString;
    std::vector<std::pair<QString, QString>> out;
    auto add = [&out](const char* key, const QString& text) { out.emplace_back(QLatin1String(key), text); };
    // The name and ID are always written. Every other key is written only when its flag is set,
    // using the same keys readXML reads; markOn and the shadow fields have no key.
    add("n", styleName);
    add("sid", QString::number(id));
    if (backgroundColorDefined)
        add("bc", colorToString(backgroundColor));
    if (boldDefined)
        add("b", booleanToString(bold));
    if (characterSpacingDefined)
        add("ts", QString::number(characterSpacing));
    if (fontNameDefined)
        add("f", fontName);
    if (fontSizeDefined)
        add("s", QString::number(fontSize));
    if (italicDefined)
        add("i", booleanToString(italic));
    if (markColorDefined)
        add("mc", colorToString(markColor));
    if (scriptLevelDefined)
        add("sl", QString::number(scriptLevel));
    if (strikeThroughDefined)
        add("st", booleanToString(strikeThrough));
    if (textColorDefined)
        add("tc", colorToString(textColor));
    if (underlineDefined)
        add("u", booleanToString(underline));
    return out;
}

void FTCharacterStyle::getXML(XmlElement* element) const
{
    if (element == nullptr || element->isNull())
        throw NilObjectException(QStringLiteral("element is nil"));
    // The element is checked first, then attributes are set in xmlAttributes order.
    for (const auto& [key, text] : xmlAttributes())
        element->setAttribute(key, text);
}
