// The document XML writer: the frame (root, version, page settings, style lists) and the paragraphs.
#include "FTDocument.h"

#include "FTCharacterStyle.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTSegment.h"
#include "FTUtilities.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlDocument.h"
#include "XmlElement.h"

namespace {

// XML 1.0 cannot carry these code units even as character references; a text holding one would be
// written out as a file that no reader accepts, so they are left out of the document XML.
bool isXmlCharacter(char16_t c)
{
    // Surrogate code units pass this test, since they lie above 0x20, so callers check for them
    // separately; for example, 0x1F fails and 0x20 passes.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// Drops what cannot stand in XML: the control characters other than tab and line ends, the two
// non-characters U+FFFE and U+FFFF, and surrogates that do not form a pair.
QString wellFormed(const QString& text)
{
    QString out;
    // The result is never longer than the input, because characters are only dropped, so one
    // allocation is enough.
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A high surrogate is kept only together with the low surrogate right after it. Advancing
        // i past the pair keeps that low surrogate from being read again as a lone one. For
        // example, D83D DE00 is copied whole, while D83D followed by 0041 loses the D83D and keeps
        // the 0041.
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue;
        }
        // Any low surrogate that gets here has no high surrogate before it, because complete pairs
        // were consumed in the branch above.
        if (c.isLowSurrogate() || !isXmlCharacter(c.unicode()))
            continue;
        out += c;
    }
    return out;
}

// The serialised tree, as text that is always well-formed.
QString serialise(const XmlDocument& xmlDoc)
{
    const QString text = xmlDoc.toString();
    // Scanning first means the text is rebuilt only when it holds a bad code unit; the common case
    // returns the serialised string as it is.
    for (const QChar c : text) {
        if (c.isSurrogate() || !isXmlCharacter(c.unicode()))
            return wellFormed(text);
    }
    return text;
}

void writeParagraph(XmlDocument& xmlDoc, XmlElement& paragraphs, FTParagraph& paragraph)
{
    // Each paragraph gets its own FTParagraph child, appended in document order, and the reader
    // rebuilds the paragraph list in that same order.
    XmlElement element = paragraphs.appendChild(QStringLiteral("FTParagraph"));
    paragraph.getXML(&xmlDoc, &element);
}

} // namespace

void FTDocument::createXmlDocument(XmlDocument& xmlDoc, XmlElement& root)
{
    // Resetting xmlDoc drops anything a reused document held, so the frame always starts from an
    // empty tree.
    xmlDoc = XmlDocument();
    root = xmlDoc.setRoot(QStringLiteral("root"));
    XmlElement version = root.appendChild(QStringLiteral("version"));
    getXMLVersionAttributes(&version);
    XmlElement document = root.appendChild(QStringLiteral("FTDocument"));
    getXMLDocumentAttributes(&document);
    XmlElement paragraphStyles = root.appendChild(QStringLiteral("ParagraphStyles"));
    // The style lists come before Paragraphs, which the callers append later, so styles are
    // rebuilt before any paragraph that refers to them is read.
    getXMLParagraphStyleAttributes(&xmlDoc, &paragraphStyles);
    XmlElement characterStyles = root.appendChild(QStringLiteral("CharacterStyles"));
    getXMLCharacterStyleAttributes(&xmlDoc, &characterStyles);
}

void FTDocument::getXMLVersionAttributes(XmlElement* element)
{
    requireObject(element, "element");
    element->setAttribute(QStringLiteral("c"), getXMLCreator());
    element->setAttribute(QStringLiteral("ft"), getXMLFileType());
    element->setAttribute(QStringLiteral("fv"), getXMLFileVersion());
    element->setAttribute(QStringLiteral("dt"), getXMLDocumentTag());
}

void FTDocument::getXMLDocumentAttributes(XmlElement* element)
{
    requireObject(element, "element");
    // These attribute keys are the ones xmlHandleDocument reads back, with numbers written by
    // Text::doubleText and read by Text::leadingDouble.
    element->setAttribute(QStringLiteral("bm"), Text::doubleText(getBottomMargin()));
    element->setAttribute(QStringLiteral("lm"), Text::doubleText(getLeftMargin()));
    element->setAttribute(QStringLiteral("pbc"), FTUtilities::colorToString(getPageBackgroundColor()));
    element->setAttribute(QStringLiteral("ph"), Text::doubleText(getPageHeight()));
    element->setAttribute(QStringLiteral("pw"), Text::doubleText(getPageWidth()));
    element->setAttribute(QStringLiteral("rm"), Text::doubleText(getRightMargin()));
    element->setAttribute(QStringLiteral("tm"), Text::doubleText(getTopMargin()));
}

void FTDocument::getXMLParagraphStyleAttributes(XmlDocument*, XmlElement* element)
{
    requireObject(element, "element");
    const auto write = [element](FTParagraphStyle& style) {
        XmlElement e = element->appendChild(QStringLiteral("FTParagraphStyle"));
        style.getXML(&e);
        style.getXMLTagData(&e);
    };
    // The default style must be written first: xmlHandleParagraphStyle takes the first
    // FTParagraphStyle child as the default and adds the rest to the table.
    write(*requireObject(defaultParagraphStyle, "default paragraph style"));
    for (const auto& entry : requireObject(paragraphStyles, "paragraph style table")->entries())
        write(*requireObject(entry.second, "paragraph style"));
}

void FTDocument::getXMLCharacterStyleAttributes(XmlDocument*, XmlElement* element)
{
    requireObject(element, "element");
    for (const auto& entry : requireObject(characterStyles, "character style table")->entries()) {
        FTCharacterStyle& style = *requireObject(entry.second, "character style");
        XmlElement e = element->appendChild(QStringLiteral("FTCharacterStyle"));
        style.getXML(&e);
        style.getXMLTagData(&e);
    }
}

QString FTDocument::getXML()
{
    XmlDocument xmlDoc;
    XmlElement root;
    createXmlDocument(xmlDoc, root);
    XmlElement list = root.appendChild(QStringLiteral("Paragraphs"));
    for (const auto& paragraph : paragraphs)
        writeParagraph(xmlDoc, list, *requireObject(paragraph, "paragraph"));
    // Root tag data is added after the paragraphs. SaveXML is called only in this whole-document
    // form; the range form below skips it.
    getXMLTagData(&root);
    SaveXML(&xmlDoc, &root);
    return serialise(xmlDoc);
}

QString FTDocument::getXML(const FTInsertionOffset& from, const FTInsertionOffset& to)
{
    XmlDocument xmlDoc;
    XmlElement root;
    createXmlDocument(xmlDoc, root);
    XmlElement list = root.appendChild(QStringLiteral("Paragraphs"));
    // Only the paragraphs that the segment between from and to covers are written, while the frame
    // still carries every style of the document.
    const std::shared_ptr<FTSegment> segment = getSegment(from, to);
    for (int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i)
        writeParagraph(xmlDoc, list, *requireObject(segment->getParagraph(i), "paragraph"));
    getXMLTagData(&root);
    return serialise(xmlDoc);
}

QString FTDocument::getSelectedXML(FTInsertionOffset& from, FTInsertionOffset& to)
{
    if (isSelected()) {
        getSelectionRange(from, to);
        return getXML(from, to);
    }
    // With no selection, both ends are set to the caret and the answer is an empty string, not an
    // XML frame.
    from = getInsertionOffset();
    to = getInsertionOffset();
    return QString();
}

// Does nothing here, so the whole-document XML carries only the frame, the paragraphs and the root
// tag data.
void FTDocument::SaveXML(XmlDocument*, XmlElement*) {}

