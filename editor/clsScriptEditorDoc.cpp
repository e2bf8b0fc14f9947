// The script editor's document.
#include "clsScriptEditorDoc.h"

#include <typeinfo>

namespace {
bool allowedInXml(char32_t c)
{
    // Excluded: controls below 0x20 other than tab, LF and CR, the surrogates 0xD800–0xDFFF,
    // 0xFFFE, 0xFFFF, and anything above 0x10FFFF.
    return c == 9 || c == 10 || c == 13 || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}
} // namespace

std::u32string clsScriptEditorDoc::StripIllegalChars(const std::u32string& text)
{
    std::u32string kept;
    kept.reserve(text.size());
    for (char32_t c : text)
        if (allowedInXml(c))
            kept.push_back(c);
    return kept;
}

void clsScriptEditorDoc::insertString(const std::u32string& text, FTCharacterStyle* style)
{
    FTDocument::insertString(StripIllegalChars(text), style);
}

void clsScriptEditorDoc::setText(const std::u32string& text)
{
    FTDocument::setText(StripIllegalChars(text));
}

bool clsScriptEditorDoc::copyInto(FTDocument& target)
{
    // Only an object of exactly this type copies; a derived type answers false and copies nothing.
    return typeid(*this) == typeid(clsScriptEditorDoc) && copyContentInto(target);
}
