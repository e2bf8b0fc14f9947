// One font of an RTF font table, and the font part of the character formatting: a name and a character set.
#pragma once

#include "FontFamilyFallback.h"

#include <QString>
#include <cstdint>

class RTFFont {
public:
    QString font;              // the font name
    int64_t characterSet = -1; // the \fcharset number; -1 when none was given
    // The family word of the font-table entry (\froman, \fswiss, \fmodern …): what to show where the named
    // face is not installed.
    FontFamilyFallback::Family family = FontFamilyFallback::Family::Unknown;

    RTFFont clone() const { return *this; }
    bool hasCharSet() const { return characterSet >= 0; }
    void reset();

    bool operator==(const RTFFont&) const = default;
};
