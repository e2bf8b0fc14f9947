// The streaming document reader: element dispatch and the handlers of styles, page settings, paragraphs, items.
#include "FTXMLReader.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTUtilities.h"
#include "RuntimeException.h"
#include "Text.h"

namespace {

bool is(const QString& name, const char* expected)
{
    // Letter case is ignored, so "ftparagraph" and "FTParagraph" name the same element.
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

QString value(const XmlAttributeList& attributes, const char* key)
{
    return attributes.value(QLatin1String(key));
}

} // namespace

FTXMLReader::FTXMLReader(FTDocument* document) : m_oDoc(document)
{
    requireObject(m_oDoc, "document");
    control(); // a document without a control cannot build anything
}

FTControl& FTXMLReader::control() const
{
    return *requireObject(m_oDoc->parentControl, "control");
}

void FTXMLReader::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    // The document-level names are tested before bParagraph, so a "cs" or "ps" element met inside
    // a paragraph is still read as a style, not as an item.
    if (is(name, "version")) {
        xmlHandleVersion(attributes);
    } else if (is(name, "FTDocument")) {
        xmlHandleDocument(attributes);
    } else if (is(name, "ParagraphStyles")) {
        // The styles are cleared when the container opens, so a second ParagraphStyles element
        // drops every paragraph style read before it.
        m_oDoc->clearParagraphStyles();
    } else if (is(name, "FTParagraphStyle") || is(name, "ps")) {
        xmlHandleParagraphStyle(attributes);
    } else if (is(name, "CharacterStyles")) {
        m_oDoc->clearCharacterStyles();
    } else if (is(name, "FTCharacterStyle") || is(name, "cs")) {
        xmlHandleCharacterStyle(attributes);
    } else if (is(name, "Paragraphs")) {
        // Only a container.
    } else if (is(name, "FTParagraph") || is(name, "Paragraph")) {
        bParagraph = true;
        xmlHandleAddParagraphs(attributes);
    } else if (bParagraph) {
        HandleParseParagraph(name, attributes);
    } else {
        // Outside a paragraph, the root included, an unknown element belongs to the document's owner.
        m_oDoc->callXMLItemFromAttributeList(attributes);
    }
}

void FTXMLReader::EndElement(const QString& name)
{
    if (is(name, "FTParagraph") || is(name, "Paragraph")) {
        // Clearing the flag and the paragraph sends later unknown elements back to the owner;
        // nested item ends do not clear them.
        bParagraph = false;
        m_oParagraph.reset();
    }
}

void FTXMLReader::xmlHandleVersion(const XmlAttributeList& attributes)
{
    m_oDoc->setXMLCreator(value(attributes, "c"));
    m_oDoc->setXMLFileType(value(attributes, "ft"));
    m_oDoc->setXMLFileVersion(value(attributes, "fv"));
    m_oDoc->setXMLDocumentTag(value(attributes, "dt"));
}

void FTXMLReader::xmlHandleDocument(const XmlAttributeList& attributes)
{
    // The margins go in as left, right, top, bottom; the page colour falls back to white when
    // "pbc" is absent or starts with a space.
    m_oDoc->setMargins(Text::leadingDouble(value(attributes, "lm")), Text::leadingDouble(value(attributes, "rm")),
                       Text::leadingDouble(value(attributes, "tm")), Text::leadingDouble(value(attributes, "bm")));
    m_oDoc->setPageBackgroundColor(FTUtilities::stringToColor(value(attributes, "pbc"), Color::white()));
    m_oDoc->setPageHeight(Text::leadingDouble(value(attributes, "ph")));
    m_oDoc->setPageWidth(Text::leadingDouble(value(attributes, "pw")));
    // The tag is decoded last, after every page value has been set on the document.
    control().callXmlDecodeTag(value(attributes, "tg"), m_oDoc);
}

void FTXMLReader::xmlHandleParagraphStyle(const XmlAttributeList& attributes)
{
    auto style = std::make_shared<FTParagraphStyle>(&control(), &attributes);
    // The counter spans the whole read and is not reset by ParagraphStyles, so only the first
    // style read becomes the default; its tag is not decoded.
    if (iParagraphStyleCount == 0) {
        m_oDoc->setDefaultParagraphStyle(style);
    } else {
        m_oDoc->addParagraphStyle(style);
        control().callXmlDecodeTag(value(attributes, "tg"), style.get());
    }
    ++iParagraphStyleCount;
}

void FTXMLReader::xmlHandleCharacterStyle(const XmlAttributeList& attributes)
{
    auto style = std::make_shared<FTCharacterStyle>(&control(), &attributes);
    m_oDoc->addCharacterStyle(style);
    control().callXmlDecodeTag(value(attributes, "tg"), style.get());
}

void FTXMLReader::xmlHandleAddParagraphs(const XmlAttributeList& attributes)
{
    // The paragraph is added before its attributes and tab stops are applied, and is kept in
    // m_oParagraph so the item elements that follow append to it.
    m_oParagraph = m_oDoc->addNewParagraph(nullptr);
    m_oParagraph->addXMLAttributesParagraphAttributes(attributes);
    control().callXmlDecodeTag(value(attributes, "tg"), m_oParagraph.get());
    m_oParagraph->addXMLTabstops(value(attributes, "ts").trimmed());
}

void FTXMLReader::HandleParseParagraph(const QString& name, const XmlAttributeList& attributes)
{
    FTControl* c = &control();
    std::shared_ptr<FTObject> item;
    // Items are created with newId set; names other than the three known ones are offered to the
    // control, and anything it does not build is reported as unrecognized.
    if (is(name, "FTStyleRun"))
        item = std::make_shared<FTStyleRun>(c, attributes, true);
    else if (is(name, "FTTab"))
        item = std::make_shared<FTTab>(c, attributes, true);
    else if (is(name, "FTPicture"))
        item = std::make_shared<FTPicture>(c, attributes, true);
    else
        item = c->callXmlObjectCreate(attributes);
    if (item)
        requireObject(m_oParagraph, "paragraph")->addObject(item);
    else
        c->callUnrecognizedXmlObject(attributes);
}
