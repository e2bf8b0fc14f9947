// A formatted-text document: its paragraphs, selection, styles, page geometry and composition.
#pragma once

#include "Color.h"
#include "FTBase.h"
#include "FTInsertionOffset.h"

#include <memory>

class FTCharacterStyle;

// So far only the services the paragraph items call are declared, abstract; the document's content,
// selection and composition are still to be built into this class and will define them.
class FTDocument : public FTBase {
public:
    using FTBase::FTBase;

    // Copies of the selection's two ends, start not after end.
    virtual void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end) = 0;
    // The monitor's pixels per inch the document was set up with.
    virtual double getMonitorPixelsPerInch() = 0;
    // The colour of items that use the document's default text colour.
    virtual Color DefaultTextColor() = 0;
    // The named character style with that identifier, or none.
    virtual std::shared_ptr<FTCharacterStyle> getCharacterStyle(int64_t id) = 0;
};
