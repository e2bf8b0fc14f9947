// The entry of the Word document importer: opens a .docx package and reads its styles and body into the
// document of a control.
#pragma once

#include "WordDocument.h"
#include "WordNumbering.h"
#include "WordRels.h"
#include "WordStyles.h"
#include "WordTheme.h"

#include <QString>
#include <map>
#include <memory>

class FormattedText;

namespace VUVImporter {

class WordImportTarget;

// One object serves one import: the caller creates it, calls Load once and lets it go.
class Word {
public:
    virtual ~Word() = default;

    // Imports the package at `path` into the target's document, after what it already holds: the theme,
    // styles and list definitions first, so the body's references to them resolve, then the body; then
    // the margins become 0.1 inch. The main document part is the one the package's relationships name
    // (the officeDocument relationship of _rels/.rels), its styles, numbering and theme parts the ones
    // its own relationships name; a package without them is read by the names Word gives its parts.
    // Answers whether a main document part was read. A file that is not a zip archive, a package
    // without a main document part, or one whose parts exceed the importer's limits answers false and
    // leaves the document as it was (a styles part read before is kept). Relationships, a theme, a font table or
    // list definitions that are not well-formed are left out. Any other part that is not well-formed
    // XML, or that declares a document type or nests too deep, throws XmlException out of Load; a damaged
    // entry throws IOException. What a reader added before the error stays in the document.
    virtual bool Load(const QString& path, WordImportTarget& target);
    // The same into a formatted-text control; NilObjectException without one.
    virtual bool Load(const QString& path, FormattedText* control);

    std::shared_ptr<WordDocument> Document;
    QString DocumentXml;
    QString DocumentXmlRels;
    WordRels::Table Relationships;
    std::shared_ptr<WordRels> Hyperlinks;
    // The package's picture files, keyed by reduced entry name ("media/image1.png").
    WordDocument::PictureTable Pictures;
    // The main document part's picture relationships: id → reduced entry name of the picture file.
    WordRels::Table PictureParts;
    std::shared_ptr<WordStyles> Styles;
    QString StylesXml;
    std::shared_ptr<WordTheme> Theme;
    std::shared_ptr<WordNumbering> Numbering;
};

} // namespace VUVImporter
