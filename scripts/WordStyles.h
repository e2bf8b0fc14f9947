// Reads the styles part of a Word package into named paragraph and character styles of the document.
#pragma once

#include "WordPartReader.h"

#include <memory>

class FTCharacterStyle;
class FTControl;
class FTDocument;
class FTParagraphStyle;

namespace VUVImporter {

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

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndElement(const QString& name) override;
};

} // namespace VUVImporter
