// The script editor's document: plain text that reaches it is cleaned of every character that XML 1.0
// does not allow, so a script can always be saved and read back.
#pragma once

#include "FTDocument.h"

class clsScriptEditorDoc : public FTDocument {
public:
    using FTDocument::FTDocument;

    void insertString(const std::u32string& text, FTCharacterStyle* style) override;
    void setText(const std::u32string& text) override;
    // The script's XML is the model's own: a plain copy writes the same text.
    bool copyInto(FTDocument& target) override;

    // The characters of `text` that XML 1.0 allows (tab, line feed, carriage return, 0x20–0xD7FF,
    // 0xE000–0xFFFD, 0x10000–0x10FFFF), in order; every other one is dropped.
    static std::u32string StripIllegalChars(const std::u32string& text);
};
