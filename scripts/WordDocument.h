// Reads the main document part of a Word package and appends its paragraphs, runs, tabs and tab stops to the
// document of the control being filled.
#pragma once

#include "VUVImporter.h"
#include "WordPartReader.h"
#include "WordRels.h"
#include "WordStyles.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class FTControl;
class FTDocument;
class FTObject;
class FTParagraph;
class FTParagraphStyle;
class FTStyleRun;
class Picture;

namespace VUVImporter {

class WordImportTarget;
class WordNumbering;
class WordTheme;

// Every w:p becomes a paragraph appended to the document, wherever it stands (body, table cell, text box);
// every w:r a text run with its character look, every w:tab in a run a tab item. Items go into the
// paragraph in document order. A line break (w:br, w:cr) goes on in a new paragraph of the same kind; a
// page break marks the paragraph. A list paragraph starts with its label (its bullet or number). Of
// alternative content (mc:AlternateContent) one branch is read. Footnote and endnote references keep
// their number in the text, the notes themselves are not read. A drawing of a picture (DrawingML) becomes a
// picture item where it stands, at the drawing's size. A paragraph's indents are its own w:ind, then its
// list level's, then its style's, each indent taken from the first that gives it. Tables, sections,
// fields and hyperlinks are not imported as such; the text they hold comes in as ordinary paragraphs and
// runs.
class WordDocument : public WordPartReader {
public:
    // Reduced entry name → the picture file's bytes. Pictures are decoded only when a drawing names one,
    // one at a time, so a package of many small pictures that decode large cannot exhaust memory.
    using PictureTable = std::map<QString, QByteArray>;

    // NilObjectException when the target gives no control or the control has no document. Both tables
    // are the caller's and outlive the reader.
    WordDocument(WordImportTarget& target, const PictureTable& pictures, const WordRels::Table& relationships);

    WordImportTarget& Target;
    FTControl* ParentControl = nullptr;
    FTDocument* Doc = nullptr;
    std::shared_ptr<FTParagraph> CurrentParagraph;
    std::shared_ptr<FTStyleRun> CurrentStyleRun;
    bool StyleRunOpen = false;
    bool ContentOpen = false;
    bool TabStopDefinitionsOpen = false;
    bool HasBullet = false;

    // Hyperlinks: the id of the relationship the reader is inside (the runs keep plain text).
    const WordRels::Table& Hyperlinks;
    bool HyperlinkOpen = false;
    QString CurrentHyperlink;

    // Drawings. The picture a drawing shows is the part its a:blip names through PictureParts (relationship
    // id → reduced entry name; none without a relationships part), else the part its pic:cNvPr names.
    // CurrentPicture is that picture, decoded, until the drawing ends and places it; none when the part does
    // not decode. DrawingExtent is the drawing's size in English Metric Units (wp:extent, else a:ext).
    const PictureTable& Pictures;
    const WordRels::Table* PictureParts = nullptr;
    bool OpenDrawing = false;
    bool OpenPicture = false;
    std::shared_ptr<Picture> CurrentPicture;
    std::optional<std::pair<int64_t, int64_t>> DrawingExtent;

    // The package's theme, list definitions and the lists of paragraph styles; none when the package
    // has no such part. The caller's, and they outlive the reader.
    const WordTheme* Theme = nullptr;
    WordNumbering* Numbering = nullptr;
    const std::map<QString, NumberingReference>* StyleNumbering = nullptr;
    // The look of paragraphs that name no style (the styles reader's); none when the package gives none.
    std::shared_ptr<FTParagraphStyle> DefaultParagraphStyle;

    // Note references numbered so far (a reference with its own mark is not counted).
    int64_t FootnoteCount = 0;
    int64_t EndnoteCount = 0;

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndElement(const QString& name) override;
    void Characters(const QString& text) override;
    void EndDocument() override;

    // Page size, margins and the other section properties are not read.
    virtual void ParsePageProperties(const QString& name, const XmlAttributeList& attributes);
    virtual void ParseParagraphProperties(const QString& name, const XmlAttributeList& attributes);
    virtual void ParseStyleRunProperties(const QString& name, const XmlAttributeList& attributes);
    virtual void ParsePicture(const QString& name, const XmlAttributeList& attributes);

private:
    // A paragraph and the list state that belongs to it. A w:p nested in another (a text box's content)
    // is read on its own and the outer paragraph goes on after it, so no text of either is lost.
    struct ParagraphFrame {
        std::shared_ptr<FTParagraph> paragraph; // none in the frame outside every paragraph
        // The runs open in this paragraph, innermost last; a paragraph nested in a run starts without one.
        std::vector<std::shared_ptr<FTStyleRun>> runs;
        std::shared_ptr<FTParagraphStyle> style; // the Word paragraph style the paragraph took, if any
        QString styleName;                       // the w:pStyle value, whether or not the style exists
        bool hasBullet = false;                  // a "ListParagraph" paragraph
        std::optional<NumberingReference> numbering; // its own w:numPr
        Indents indents;                             // its own w:ind
        std::u32string label;                    // what the paragraph starts with ("1. ", "• ")
        bool labelPlaced = false;
    };

    ParagraphFrame& frame() { return m_paragraphs.back(); }
    // The style whose character look the current paragraph's runs start from: its own, else the default.
    FTParagraphStyle* lookStyle();
    // Brings the current-state fields in line with the innermost frame.
    void syncCurrent();
    // Appends an item to the current paragraph; a list paragraph's first item is preceded by its bullet.
    void appendToParagraph(const std::shared_ptr<FTObject>& item);
    // Moves the text the current run holds so far into the paragraph, so that an item that follows in the
    // run (a tab) lands after it; the run goes on, empty, in the same look.
    void closeRunText();
    // The label of the current paragraph, decided when its properties end.
    void decideLabel();
    // Adds the label as a run of its own when no item has carried it yet.
    void placeLabel();
    // Puts the drawing's picture into the current paragraph at the drawing's size.
    void placePicture();
    // The picture of a picture part, by reduced entry name; none when there is none or it does not decode.
    std::shared_ptr<Picture> decodePicture(const QString& name) const;
    // Ends the current paragraph at a line break and goes on in a new one with the same paragraph look.
    void breakLine();
    // Whether a branch of alternative content needing the namespaces of `required` can be read.
    bool understood(const QString& required) const;

    // Innermost last; the first frame stands for "outside every paragraph" and is never removed.
    std::vector<ParagraphFrame> m_paragraphs;

    // Elements whose content is not read (the unused branch of alternative content, the former
    // properties of a tracked change) count their depth here; 0 outside them.
    int64_t m_skipDepth = 0;
    // For each open mc:AlternateContent, innermost last: whether a branch has been taken.
    std::vector<bool> m_alternatives;
    // Namespace prefix → URI, as the part declares them.
    std::map<QString, QString> m_namespaces;
};

} // namespace VUVImporter
