// The page setup read from RTF, in twips.
#pragma once

#include <cstdint>

class RTFDocumentAttributes {
public:
    int64_t pageWidth = 12240;  // 8.5 inches
    int64_t pageHeight = 15840; // 11 inches
    int64_t leftMargin = 1440;
    int64_t rightMargin = 1440;
    int64_t topMargin = 1440;
    int64_t bottomMargin = 1440;

    bool operator==(const RTFDocumentAttributes&) const = default;
};
