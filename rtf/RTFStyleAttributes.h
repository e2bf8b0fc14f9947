// The character formatting in effect while RTF is read.
#pragma once

#include "Color.h"
#include "RTFFont.h"

#include <QString>
#include <cstdint>

class RTFStyleAttributes {
public:
    RTFStyleAttributes() = default;
    // A copy of `other`; as a value, the copy never shares its font with `other`.
    explicit RTFStyleAttributes(const RTFStyleAttributes* other);

    RTFStyleAttributes Clone() const { return *this; }
    // Back to plain text; `scriptLevel` and `unicodeSkipCount` keep their values (\plain resets the script
    // level itself).
    void reset();
    void setStyle(const RTFStyleAttributes& other) { *this = other; }

    RTFFont font;
    int64_t fontSize = 0; // points; 0 means none given
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool hidden = false;          // \v: the text is not shown and not read
    int64_t scriptLevel = 0;      // above 0 superscript, below 0 subscript
    int64_t characterSpacing = 0; // the text model's unit, 100 per 240 twips
    int64_t characterStyle = 0;   // \cs number
    Color textColor = Color::black();
    bool useForegroundColor = false;
    Color backgroundColor = Color::black(); // white after reset
    bool useBackgroundColor = false;
    QString hyperlink; // target of the link the text belongs to; empty for none
    bool shadow = false;
    Color shadowColor = Color::black();
    double shadowBlur = 0;   // points
    double shadowOffset = 0; // points
    int64_t shadowOpacity = 0;
    int64_t unicodeSkipCount = 1; // fallback characters after each \u

    bool operator==(const RTFStyleAttributes&) const = default;
};
