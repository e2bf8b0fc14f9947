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

#include <set>

namespace VUVImporter {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Whether an on/off attribute that is off when missing is on.
bool flagSetOn(const QString& value)
{
    return !value.isEmpty() && onOffValue(value);
}

} // namespace

// The control is checked before getDoc is called on it.
WordStyles::WordStyles(FTControl* control) : ParentControl(requireObject(control, "control"))
{
    Doc = requireObject(control->getDoc(), "document");
}

void WordStyles::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    const QString val = attribute(attributes, key("w:val"));

    // The defaults' children are only collected; returning before the w:style handling keeps them
    // out of every definition until EndDocument applies them.
    if (same(name, key("w:docDefaults"))) {
        m_inDefaults = true;
        return;
    }
    if (m_inDefaults) {
        m_defaults.emplace_back(name, attributes);
        return;
    }
    if (same(name, key("w:style"))) {
        const QString type = attribute(attributes, key("w:type"));
        const QString id = attribute(attributes, key("w:styleId"));
        const bool paragraph = same(type, key("paragraph"));
        m_currentId = id;
        // A repeated styleId resets its definition but keeps the place of its first appearance in
        // m_order.
        if (m_definitions.count(id) == 0)
            m_order.push_back(id);
        m_definitions[id] = Definition();
        m_definitions[id].paragraph = paragraph;
        // Only the first paragraph style marked default counts.
        if (paragraph && flagSetOn(attribute(attributes, key("w:default"))) && m_defaultParagraphId.isEmpty())
            m_defaultParagraphId = id;
        if (same(type, key("character"))) {
            // A style the document already has is skipped: its definition keeps no style, yet its
            // properties are still recorded below, so styles based on it inherit them.
            if (Doc->hasCharacterStyle(id))
                return;
            isCharacterStyle = true;
            CurrentCharacterStyle = std::make_shared<FTCharacterStyle>(ParentControl, id);
            Style = CurrentCharacterStyle;
        } else if (paragraph) {
            if (Doc->hasParagraphStyle(id))
                return;
            isParagraphStyle = true;
            CurrentParagraphStyle = std::make_shared<FTParagraphStyle>(ParentControl, id);
            Style = CurrentParagraphStyle;
        }
        // For a type that is neither character nor paragraph, Style is null here, so the
        // definition keeps no style and changes nothing.
        m_definitions[id].style = Style;
        return;
    }

    if (m_currentId.isEmpty() && !Style)
        return;
    Definition& definition = m_definitions[m_currentId];
    // w:basedOn is only recorded; inheritance waits for EndDocument, when every definition is
    // known.
    if (same(name, key("w:basedOn"))) {
        definition.basedOn = val;
        return;
    }
    // Every child is recorded, w:rPr and w:pPr wrappers included; applyProperty passes over any
    // name it does not handle.
    definition.properties.emplace_back(name, attributes);

    // The list settings of a paragraph style are its own; the look is set below.
    if (isParagraphStyle && CurrentParagraphStyle) {
        // w:numPr opens the style's entry with level 0 and an empty numId; w:ilvl and w:numId fill
        // only an entry so opened.
        if (same(name, key("w:numPr"))) {
            StyleNumbering[CurrentParagraphStyle->getStyleName()] = NumberingReference();
        } else if (same(name, key("w:ilvl")) || same(name, key("w:numId"))) {
            const auto it = StyleNumbering.find(CurrentParagraphStyle->getStyleName());
            if (it != StyleNumbering.end()) {
                if (same(name, key("w:ilvl")))
                    it->second.level = Text::leadingInteger(val);
                else
                    it->second.numId = val;
            }
        }
    }
    // Properties inside a skipped definition change nothing.
    if (Style)
        applyProperty(*Style, isParagraphStyle ? CurrentParagraphStyle.get() : nullptr, name, attributes);
}

void WordStyles::applyProperty(FTCharacterStyle& style, FTParagraphStyle* paragraph, const QString& name,
                               const XmlAttributeList& attributes)
{
    const QString val = attribute(attributes, key("w:val"));
    if (same(name, key("w:b"))) {
        style.setBold(onOffValue(val));
    } else if (same(name, key("w:i"))) {
        style.setItalic(onOffValue(val));
    } else if (same(name, key("w:u"))) {
        style.setUnderline(underlineValue(val));
    } else if (same(name, key("w:strike"))) {
        style.setStrikeThrough(onOffValue(val));
    } else if (same(name, key("w:sz"))) {
        // w:sz is in half points: "24" gives 12 pt.
        if (!val.isEmpty())
            style.setFontSize(halfPointsToPoints(val));
    } else if (same(name, key("w:vertAlign"))) {
        // Any other value leaves the script level as it was.
        if (same(val, key("subscript")))
            style.setScriptLevel(-1);
        else if (same(val, key("superscript")))
            style.setScriptLevel(1);
    } else if (same(name, key("w:jc"))) {
        if (paragraph && !val.isEmpty())
            paragraph->setAlignment(alignmentValue(val));
    } else if (same(name, key("w:color"))) {
        Color color;
        if (hexColor(val, color))
            style.setTextColor(color);
    } else if (same(name, key("w:rFonts"))) {
        // Latin text's font; the complex-script and east-Asian fonts are for other writing systems.
        const QString font = latinFont(attributes, Theme);
        // Theme may be null; an empty result leaves the font as it was.
        if (!font.isEmpty())
            style.setFontName(font);
    } else if (same(name, key("w:highlight"))) {
        Color color;
        if (!paragraph && highlightColor(val, color))
            style.setBackgroundColor(color);
    } else if (same(name, key("w:ind"))) {
        if (paragraph)
            applyIndents(indentsValue(attributes), *paragraph);
    }
}

void WordStyles::EndElement(const QString& name)
{
    if (same(name, key("w:docDefaults"))) {
        m_inDefaults = false;
        return;
    }
    if (!same(name, key("w:style")))
        return;
    // The finished style is handed to the document and every current pointer cleared, so
    // properties after the definition reach no style; the definition still holds the style, which
    // EndDocument completes.
    m_currentId.clear();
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

std::vector<const WordStyles::Property*> WordStyles::inherited(const QString& id) const
{
    // Walking the w:basedOn links, a missing ancestor ends the chain, and a loop ends at the first
    // id seen again. For example, A based on B based on C gives [B, C], so C's properties come
    // first.
    std::vector<const Definition*> chain; // the ancestors, nearest first
    std::set<QString> seen{id};
    auto it = m_definitions.find(id);
    while (it != m_definitions.end() && !it->second.basedOn.isEmpty() && seen.insert(it->second.basedOn).second) {
        it = m_definitions.find(it->second.basedOn);
        if (it != m_definitions.end())
            chain.push_back(&it->second);
    }
    std::vector<const Property*> properties;
    for (auto ancestor = chain.rbegin(); ancestor != chain.rend(); ++ancestor)
        for (const Property& property : (*ancestor)->properties)
            properties.push_back(&property);
    return properties;
}

void WordStyles::EndDocument()
{
    // Each style set up again from the bottom: the defaults (for paragraph styles), what its ancestors set,
    // farthest first, then its own properties, so that the nearest setting of each property wins.
    for (const QString& id : m_order) {
        const Definition& definition = m_definitions[id];
        // Skipped definitions are not rebuilt, though they still serve as ancestors.
        if (!definition.style)
            continue;
        auto* paragraph = definition.paragraph ? static_cast<FTParagraphStyle*>(definition.style.get()) : nullptr;
        std::vector<const Property*> properties;
        // Only paragraph styles take the document defaults.
        if (definition.paragraph)
            for (const Property& property : m_defaults)
                properties.push_back(&property);
        const std::vector<const Property*> ancestors = inherited(id);
        // With nothing inherited, the style already holds its own properties from StartElement.
        if (ancestors.empty() && properties.empty())
            continue;
        properties.insert(properties.end(), ancestors.begin(), ancestors.end());
        for (const Property& property : definition.properties)
            properties.push_back(&property);
        // Later calls overwrite earlier ones: defaults with sz 22 and a parent with sz 24 leave 12
        // pt unless the style sets its own.
        for (const Property* property : properties)
            applyProperty(*definition.style, paragraph, property->first, property->second);
    }

    // When a default style was read here, it is used; when it was skipped because the document has
    // it, the document's style serves.
    if (const auto it = m_definitions.find(m_defaultParagraphId);
        !m_defaultParagraphId.isEmpty() && it != m_definitions.end() && it->second.style) {
        DefaultParagraphStyle = std::static_pointer_cast<FTParagraphStyle>(it->second.style);
    } else if (!m_defaultParagraphId.isEmpty() && Doc->hasParagraphStyle(m_defaultParagraphId)) {
        DefaultParagraphStyle = Doc->getParagraphStyle(m_defaultParagraphId);
    } else if (!m_defaults.empty()) {
        DefaultParagraphStyle = std::make_shared<FTParagraphStyle>(ParentControl, QString());
        // This nameless style of the defaults alone is built only here and is not added to the
        // document.
        for (const Property& property : m_defaults)
            applyProperty(*DefaultParagraphStyle, DefaultParagraphStyle.get(), property.first, property.second);
    }
}

} // namespace VUVImporter
