// What the find window asks of an editor window: the search and replace commands, colouring every match,
// and the five colours it offers. The editor windows implement it next to their IScriptEditor side.
#pragma once

#include "Color.h"

#include <QString>
#include <cstdint>
#include <vector>

class IScriptSearchEditor {
public:
    virtual ~IScriptSearchEditor() = default;
    // Selects and reveals the next match (letters compared without regard to case), wrapping to the
    // beginning once; true when a match was selected.
    virtual bool FindNext(const QString& text) = 0;
    // Replaces the selection when it holds the search text.
    virtual void Replace(const QString& text, const QString& replacement) = 0;
    virtual bool ReplaceAndFind(const QString& text, const QString& replacement) = 0;
    // Replaces every match of the whole document; how many were replaced.
    virtual int64_t ReplaceAll(const QString& text, const QString& replacement) = 0;
    // Gives every match of the whole document the colour; how many matches there were.
    virtual int64_t ColorAll(const QString& text, const Color& color) = 0;
    // The editor's default text colour and its markup colours, in their order.
    virtual Color DefaultColor() = 0;
    virtual std::vector<Color> MarkupColors() = 0;
};
