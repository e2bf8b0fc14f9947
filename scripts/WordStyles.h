// Reads the styles part of a Word package into named paragraph and character styles of the document.
#pragma once

#include "WordPartReader.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>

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

// A style is named after its Word identifier (w:styleId) and holds only the properties written in its own
// definition; inheritance is not followed. It reaches the document when its definition ends. A style whose
// name the document already has keeps the document's definition.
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

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndElement(const QString& name) override;
};

} // namespace VUVImporter
