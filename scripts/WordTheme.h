// Reads the font scheme of a Word package's theme part, so that theme font references of styles and
// runs (w:asciiTheme="minorHAnsi") resolve to a font name.
#pragma once

#include "WordPartReader.h"

#include <QString>

namespace VUVImporter {

class WordTheme : public WordPartReader {
public:
    // The Latin typefaces of the theme's major (headings) and minor (body) fonts; empty when not given.
    QString MajorLatin;
    QString MinorLatin;

    // The font a theme font reference names: "majorAscii" and "majorHAnsi" give the major Latin font,
    // "minorAscii" and "minorHAnsi" the minor one; any other reference (the east-Asian and complex-script
    // ones) gives the empty text.
    QString fontFor(const QString& reference) const;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndElement(const QString& name) override;

private:
    bool m_inMajor = false;
    bool m_inMinor = false;
};

// The Latin font a w:rFonts element names: the theme font of w:asciiTheme, else w:ascii, else the theme
// font of w:hAnsiTheme, else w:hAnsi (a theme reference counts only when the theme resolves it). Empty
// when none of them gives a name; the fonts for complex scripts (w:cs) and east-Asian text are not
// Latin text's font.
QString latinFont(const XmlAttributeList& attributes, const WordTheme* theme);

} // namespace VUVImporter
