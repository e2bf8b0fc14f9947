// Reads the styles part of a Word package into named paragraph and character styles of the document.
#pragma once

#include "WordPartReader.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class FTCharacterStyle;
class FTControl;
class FTDocument;
class FTParagraphStyle;

namespace VUVImporter {

class WordTheme;

// The list a paragraph belongs to (w:numPr): the list's w:numId and the paragraph's level in it.
struct NumberingReference {
    QString numId;
    int64_t level = 0;
};

// A style is named after its Word identifier (w:styleId). It reaches the document when its definition ends,
// holding the properties written there; when the part ends, each style takes as well what it does not set
// itself from the styles it is based on (w:basedOn, to any depth) and, for paragraph styles, from the
// document's defaults (w:docDefaults), as Word builds a style's look. A style whose name the document
// already has keeps the document's definition.
class WordStyles : public WordPartReader {
public:
    // NilObjectException without a control or when the control has no document.
    explicit WordStyles(FTControl* control);

    std::shared_ptr<FTCharacterStyle> CurrentCharacterStyle;
    std::shared_ptr<FTParagraphStyle> CurrentParagraphStyle;
    FTDocument* Doc = nullptr;
    bool isCharacterStyle = false;
    bool isParagraphStyle = false;
    FTControl* ParentControl = nullptr;
    // The style under definition, whichever its kind; none between definitions.
    std::shared_ptr<FTCharacterStyle> Style;
    // The theme that resolves theme font references; none when the package has no theme part.
    const WordTheme* Theme = nullptr;
    // The list of each paragraph style that makes its paragraphs list items, by style name.
    std::map<QString, NumberingReference> StyleNumbering;
    // The look of a paragraph that names no style: the default paragraph style (w:default="1"), or, when
    // the part has none, a style of the document's defaults alone that is not added to the document. None
    // when the part gives neither.
    std::shared_ptr<FTParagraphStyle> DefaultParagraphStyle;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndElement(const QString& name) override;
    void EndDocument() override;

private:
    // A property element as written: its name and attributes.
    using Property = std::pair<QString, XmlAttributeList>;
    struct Definition {
        QString basedOn;
        bool paragraph = false;
        std::vector<Property> properties;
        std::shared_ptr<FTCharacterStyle> style; // the style added to the document; none when skipped
    };
    // Sets one property on `style` (`paragraph` is the same style when it is a paragraph style).
    void applyProperty(FTCharacterStyle& style, FTParagraphStyle* paragraph, const QString& name,
                       const XmlAttributeList& attributes);
    // The properties that `id` inherits, its farthest ancestor's first; a chain that loops ends there.
    std::vector<const Property*> inherited(const QString& id) const;

    std::map<QString, Definition> m_definitions; // by w:styleId
    std::vector<QString> m_order;                // the definitions' ids as they came
    std::vector<Property> m_defaults;            // the properties of w:docDefaults
    QString m_defaultParagraphId;
    QString m_currentId;   // the w:style being read; empty outside one
    bool m_inDefaults = false;
};

} // namespace VUVImporter
