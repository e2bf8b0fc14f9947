// The styles reader of the Word importer.
#include "WordStyles.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraphStyle.h"
#include "RuntimeException.h"
#include "Text.h"
#include "VUVImporter.h"
#include "WordTheme.h"

namespace VUVImporter {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

WordStyles::WordStyles(FTControl* control) : ParentControl(requireObject(control, "control"))
{
    Doc = requireObject(control->getDoc(), "document");
}

void WordStyles::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    const QString val = attribute(attributes, key("w:val"));

    if (same(name, key("w:style"))) {
        const QString type = attribute(attributes, key("w:type"));
        const QString id = attribute(attributes, key("w:styleId"));
        if (same(type, key("character"))) {
            if (Doc->hasCharacterStyle(id))
                return;
            isCharacterStyle = true;
            CurrentCharacterStyle = std::make_shared<FTCharacterStyle>(ParentControl, id);
            Style = CurrentCharacterStyle;
        } else if (same(type, key("paragraph"))) {
            if (Doc->hasParagraphStyle(id))
                return;
            isParagraphStyle = true;
            CurrentParagraphStyle = std::make_shared<FTParagraphStyle>(ParentControl, id);
            Style = CurrentParagraphStyle;
        }
        return;
    }

    // Properties outside a definition (w:docDefaults) or inside a skipped one change nothing.
    if (!Style)
        return;

    if (same(name, key("w:b"))) {
        Style->setBold(onOffValue(val));
    } else if (same(name, key("w:i"))) {
        Style->setItalic(onOffValue(val));
    } else if (same(name, key("w:u"))) {
        Style->setUnderline(underlineValue(val));
    } else if (same(name, key("w:strike"))) {
        Style->setStrikeThrough(onOffValue(val));
    } else if (same(name, key("w:sz"))) {
        if (!val.isEmpty())
            Style->setFontSize(halfPointsToPoints(val));
    } else if (same(name, key("w:vertAlign"))) {
        if (same(val, key("subscript")))
            Style->setScriptLevel(-1);
        else if (same(val, key("superscript")))
            Style->setScriptLevel(1);
    } else if (same(name, key("w:jc"))) {
        if (isParagraphStyle && CurrentParagraphStyle && !val.isEmpty())
            CurrentParagraphStyle->setAlignment(alignmentValue(val));
    } else if (same(name, key("w:color"))) {
        Color color;
        if (hexColor(val, color))
            Style->setTextColor(color);
    } else if (same(name, key("w:rFonts"))) {
        // Latin text's font; the complex-script and east-Asian fonts are for other writing systems.
        const QString font = latinFont(attributes, Theme);
        if (!font.isEmpty())
            Style->setFontName(font);
    } else if (same(name, key("w:highlight"))) {
        Color color;
        if (isCharacterStyle && CurrentCharacterStyle && highlightColor(val, color))
            CurrentCharacterStyle->setBackgroundColor(color);
    } else if (same(name, key("w:numPr"))) {
        if (isParagraphStyle && CurrentParagraphStyle)
            StyleNumbering[CurrentParagraphStyle->getStyleName()] = NumberingReference();
    } else if (same(name, key("w:ilvl")) || same(name, key("w:numId"))) {
        if (!isParagraphStyle || !CurrentParagraphStyle)
            return;
        const auto it = StyleNumbering.find(CurrentParagraphStyle->getStyleName());
        if (it == StyleNumbering.end())
            return;
        if (same(name, key("w:ilvl")))
            it->second.level = Text::leadingInteger(val);
        else
            it->second.numId = val;
    } else if (same(name, key("w:ind"))) {
        const QString firstLine = attribute(attributes, key("w:firstLine"));
        if (isParagraphStyle && CurrentParagraphStyle && !firstLine.isEmpty())
            CurrentParagraphStyle->setFirstIndent(twipsToInches(firstLine));
    }
}

void WordStyles::EndElement(const QString& name)
{
    if (!same(name, key("w:style")))
        return;
    if (isParagraphStyle && CurrentParagraphStyle) {
        Doc->addParagraphStyle(CurrentParagraphStyle);
        isParagraphStyle = false;
        CurrentParagraphStyle.reset();
    }
    if (isCharacterStyle && CurrentCharacterStyle) {
        Doc->addCharacterStyle(CurrentCharacterStyle);
        isCharacterStyle = false;
        CurrentCharacterStyle.reset();
    }
    Style.reset();
}

} // namespace VUVImporter
