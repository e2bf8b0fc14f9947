// One font of an RTF font table, and the font part of the character formatting: a name and a character set.
#pragma once

#include <QString>
#include <cstdint>

class RTFFont {
public:
    QString font;              // the font name
    int64_t characterSet = -1; // the \fcharset number; -1 when none was given

    RTFFont clone() const { return *this; }
    bool hasCharSet() const { return characterSet >= 0; }
    void reset();

    bool operator==(const RTFFont&) const = default;
};
