// The character formatting in effect while RTF is read.
#include "RTFStyleAttributes.h"

// Null leaves every field at its declared default; otherwise setStyle assigns all fields of other.
RTFStyleAttributes::RTFStyleAttributes(const RTFStyleAttributes* other)
{
    if (other)
        setStyle(*other);
}

// backgroundColor becomes white here, unlike the black of a fresh record.
void RTFStyleAttributes::reset()
{
    font.reset();
    fontSize = 0;
    bold = false;
    italic = false;
    underline = false;
    strikeThrough = false;
    hidden = false;
    characterSpacing = 0;
    characterStyle = 0;
    textColor = Color::black();
    useForegroundColor = false;
    backgroundColor = Color::white();
    useBackgroundColor = false;
    hyperlink.clear();
    shadow = false;
    shadowColor = Color::black();
    shadowBlur = 0;
    shadowOffset = 0;
    shadowOpacity = 0;
}
