// The streaming reader of the document XML: styles, paragraphs and items built as their start tags arrive.
#pragma once

#include "XmlReader.h"

#include <cstdint>
#include <memory>

class FTControl;
class FTDocument;
class FTParagraph;

// One reader serves one load of one text. Element names compare without regard to letter case; the reader
// keeps no element depth, so a start tag inside an item is one more item of the same paragraph. It catches
// nothing: a malformed text ends the parse with the platform's XML exception, and what was read before
// stays in the document for the caller to deal with.
class FTXMLReader : public XmlReader {
public:
    // The document to fill; NilObjectException without one or without its control.
    explicit FTXMLReader(FTDocument* document);

protected:
    void EndElement(const QString& name) override;
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;

    // An item of the current paragraph: a run, tab or picture with a new identifier, or the host's.
    virtual void HandleParseParagraph(const QString& name, const XmlAttributeList& attributes);
    // A new paragraph at the end of the document in the current default paragraph style.
    virtual void xmlHandleAddParagraphs(const XmlAttributeList& attributes);
    virtual void xmlHandleCharacterStyle(const XmlAttributeList& attributes);
    // Margins, page colour and page size (inches), and the document's tag.
    virtual void xmlHandleDocument(const XmlAttributeList& attributes);
    // The first paragraph style of a load becomes the default style; later ones enter the named table.
    virtual void xmlHandleParagraphStyle(const XmlAttributeList& attributes);
    // The creator, file type, file version and document tag, untrimmed; an absent one stores "".
    virtual void xmlHandleVersion(const XmlAttributeList& attributes);

    bool bParagraph = false; // between a paragraph's start and end tags
    int64_t iParagraphStyleCount = 0;
    FTDocument* m_oDoc = nullptr; // owned by its control, which outlives the load
    std::shared_ptr<FTParagraph> m_oParagraph;

private:
    FTControl& control() const;
};
