// A picture standing as one character in a paragraph's text.
#pragma once

#include "FTObject.h"

// So far only what the paragraph calls is declared, abstract; the picture's content, sizing, drawing and
// serialised forms are still to be built into this class and will define it.
class FTPicture : public FTObject {
public:
    using FTObject::FTObject;

    // Recomputes the cached RTF and hexadecimal picture data when forced or marked as needing it.
    virtual void updateData(bool force) = 0;
};
