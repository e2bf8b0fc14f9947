// The document XML readers: whole-document loads through the element tree and the streaming reader, with
// the recovery of a failed load, insertion at the caret, and appending.
#include "FTDocument.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTUtilities.h"
#include "FTXMLReader.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlDocument.h"
#include "XmlElement.h"
#include "XmlElementTree.h"

#include <QDomElement>

namespace {

// Element names are compared without regard to letter case, as the streaming reader compares them.
bool sameName(const QString& name, const char* expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// Calls `f` with each child element in order, skipping text and comments between them. Walks the
// siblings directly, so a list of n elements costs n steps and not n² index lookups.
template <class F>
void forEachChild(const XmlElement& element, F f)
{
    for (QDomElement c = element.dom().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        f(XmlElement(c));
}

int64_t childElementCount(const XmlElement& element, int64_t atMost)
{
    int64_t n = 0;
    for (QDomElement c = element.dom().firstChildElement(); !c.isNull() && n < atMost; c = c.nextSiblingElement())
        ++n;
    return n;
}

double number(const XmlElement& element, const char* key)
{
    return Text::leadingDouble(element.getAttribute(QLatin1String(key)));
}

bool isKnownItem(const QString& name)
{
    return sameName(name, "FTStyleRun") || sameName(name, "FTTab") || sameName(name, "FTPicture");
}

bool paragraphsReadDirectly(const XmlElementTree& tree)
{
    // An item of another name goes to the host as an element of the document model, so such a file is read
    // through the model whole.
    const XmlElementTree::Element& top = tree.element(tree.root());
    for (int64_t c = top.firstChild; c >= 0; c = tree.element(c).nextSibling) {
        if (!sameName(tree.element(c).name, "Paragraphs"))
            continue;
        for (int64_t p = tree.element(c).firstChild; p >= 0; p = tree.element(p).nextSibling) {
            for (int64_t i = tree.element(p).firstChild; i >= 0; i = tree.element(i).nextSibling) {
                if (!isKnownItem(tree.element(i).name))
                    return false;
            }
        }
    }
    return true;
}

// Reads the children of `paragraphsElement` as xmlHandleAddParagraphs and FTParagraph::addXmlNode read the
// same elements of the document model.
void readParagraphs(FTDocument& document, FTControl* c, const XmlElementTree& tree, int64_t paragraphsElement)
{
    for (int64_t p = tree.element(paragraphsElement).firstChild; p >= 0; p = tree.element(p).nextSibling) {
        const XmlElementTree::Element& element = tree.element(p);
        const std::shared_ptr<FTParagraph> paragraph = document.addNewParagraph(nullptr);
        paragraph->addXMLAttributesParagraphAttributes(element.attributes);
        c->callXmlDecodeTag(element.attributes.value(QStringLiteral("tg")), paragraph.get());
        paragraph->addXMLTabstops(element.attributes.value(QStringLiteral("ts")).trimmed());
        for (int64_t i = element.firstChild; i >= 0; i = tree.element(i).nextSibling) {
            const XmlElementTree::Element& item = tree.element(i);
            std::shared_ptr<FTObject> object;
            if (sameName(item.name, "FTStyleRun"))
                object = std::make_shared<FTStyleRun>(c, item.attributes, true);
            else if (sameName(item.name, "FTTab"))
                object = std::make_shared<FTTab>(c, item.attributes, true);
            else
                object = std::make_shared<FTPicture>(c, item.attributes, true);
            paragraph->addObject(object);
        }
        // The paragraph's text, read run by run, goes into one store.
        paragraph->gatherText();
    }
}

} // namespace

void FTDocument::setXML(const QString& text)
{
    readWholeDocument(text, false);
}

void FTDocument::setXML_New(const QString& text)
{
    readWholeDocument(text, true);
}

void FTDocument::readWholeDocument(const QString& text, bool streaming)
{
    clearParagraphs();
    if (text.trimmed().isEmpty()) {
        addNewParagraph(nullptr);
        return;
    }

    // What a load may change besides the paragraphs; a failed load puts it back, so that no part of a
    // bad file stays behind to be saved with the next document.
    const ParagraphStyleTable paragraphStylesBefore = *requireObject(paragraphStyles, "paragraph style table");
    const CharacterStyleTable characterStylesBefore = *requireObject(characterStyles, "character style table");
    const std::shared_ptr<FTParagraphStyle> defaultStyleBefore = defaultParagraphStyle;
    const FTUtilities::DocumentMargins pageBefore = docMargins;
    const FTUtilities::DisplayMargins marginsBefore = margins;
    const Color backgroundBefore = pageBackgroundColor;
    const QString creatorBefore = xmlCreator;
    const QString fileTypeBefore = xmlFileType;
    const QString fileVersionBefore = xmlFileVersion;
    const QString documentTagBefore = xmlDocumentTag;

    try {
        if (streaming) {
            FTXMLReader reader(this);
            reader.parse(text);
        } else {
            const auto readChild = [this](const XmlElement& child) {
                const QString name = child.name();
                if (sameName(name, "version"))
                    xmlHandleVersion(child);
                else if (sameName(name, "FTDocument"))
                    xmlHandleDocument(child);
                else if (sameName(name, "ParagraphStyles"))
                    xmlHandleParagraphStyle(child);
                else if (sameName(name, "CharacterStyles"))
                    xmlHandleCharacterStyle(child);
                else if (sameName(name, "Paragraphs"))
                    xmlHandleAddParagraphs(child);
                else
                    LoadXMLItem(child);
            };
            // A file as the document writes it holds elements and attributes only: its paragraphs are read
            // from a compact tree, and everything else from a document model copy of its elements, which is
            // small. Any other text (and a malformed one) goes through the document model whole.
            XmlElementTree tree;
            if (tree.parse(text) && paragraphsReadDirectly(tree)) {
                XmlDocument xml;
                const XmlElementTree::Element& top = tree.element(tree.root());
                XmlElement root = xml.setRoot(top.name);
                for (int64_t i = 0; i < top.attributes.count(); ++i)
                    root.setAttribute(top.attributes.name(i), top.attributes.value(i));
                for (int64_t c = top.firstChild; c >= 0; c = tree.element(c).nextSibling) {
                    if (sameName(tree.element(c).name, "Paragraphs"))
                        readParagraphs(*this, &control(), tree, c);
                    else
                        readChild(tree.copyTo(c, xml, &root));
                }
            } else {
                const XmlDocument xml(text);
                forEachChild(xml.documentElement(), readChild);
            }
        }
        // A text without paragraphs still gives the one paragraph that composition and the caret need.
        if (paragraphs.empty())
            addNewParagraph(nullptr);
        EndXMLLoad();
    } catch (...) {
        clearParagraphs();
        *paragraphStyles = paragraphStylesBefore;
        *characterStyles = characterStylesBefore;
        defaultParagraphStyle = defaultStyleBefore;
        docMargins = pageBefore;
        margins = marginsBefore;
        pageBackgroundColor = backgroundBefore;
        xmlCreator = creatorBefore;
        xmlFileType = fileTypeBefore;
        xmlFileVersion = fileVersionBefore;
        xmlDocumentTag = documentTagBefore;
        addNewParagraph(nullptr);
        throw;
    }
    setInsertionPoint(int64_t(0), int64_t(0), false);
}

void FTDocument::xmlHandleVersion(const XmlElement& element)
{
    setXMLCreator(element.getAttribute(QStringLiteral("c")));
    setXMLFileType(element.getAttribute(QStringLiteral("ft")));
    setXMLFileVersion(element.getAttribute(QStringLiteral("fv")));
    setXMLDocumentTag(element.getAttribute(QStringLiteral("dt")));
}

void FTDocument::xmlHandleDocument(const XmlElement& element)
{
    margins.bottomMargin = number(element, "bm");
    margins.leftMargin = number(element, "lm");
    pageBackgroundColor = FTUtilities::stringToColor(element.getAttribute(QStringLiteral("pbc")), Color::white());
    docMargins.pageHeight = number(element, "ph");
    docMargins.pageWidth = number(element, "pw");
    margins.rightMargin = number(element, "rm");
    margins.topMargin = number(element, "tm");
    control().callXmlDecodeTag(element.getAttribute(QStringLiteral("tg")), this);
}

void FTDocument::xmlHandleParagraphStyle(const XmlElement& element)
{
    clearParagraphStyles();
    FTControl* c = &control();
    bool first = true;
    forEachChild(element, [&](const XmlElement& child) {
        auto style = std::make_shared<FTParagraphStyle>(c, &child);
        if (first) {
            setDefaultParagraphStyle(style);
            first = false;
            return;
        }
        addParagraphStyle(style);
        c->callXmlDecodeTag(child.getAttribute(QStringLiteral("tg")), style.get());
    });
}

void FTDocument::xmlHandleCharacterStyle(const XmlElement& element)
{
    clearCharacterStyles();
    FTControl* c = &control();
    forEachChild(element, [&](const XmlElement& child) {
        auto style = std::make_shared<FTCharacterStyle>(c, &child);
        addCharacterStyle(style);
        c->callXmlDecodeTag(child.getAttribute(QStringLiteral("tg")), style.get());
    });
}

void FTDocument::xmlHandleAddParagraphs(const XmlElement& element)
{
    forEachChild(element, [this](const XmlElement& child) { addNewParagraph(nullptr)->addXmlNode(child); });
}

void FTDocument::insertXml(const QString& text, bool applySingleParagraphAttributes,
                           bool applyFirstParagraphAttributes)
{
    if (text.isEmpty())
        return;
    if (requireObject(insertionPoint, "caret")->getCurrentParagraph() == nullptr) {
        markDirtyParagraphsForSpellCheck();
        return;
    }
    if (isSelected())
        deleteSelected();
    const XmlDocument xml(text);
    const XmlElement root = xml.documentElement();
    control().callXmlDecodeTag(root.getAttribute(QStringLiteral("tg")), this);
    forEachChild(root, [&](const XmlElement& child) {
        if (sameName(child.name(), "Paragraphs"))
            xmlHandleInsertParagraphs(child, applySingleParagraphAttributes, applyFirstParagraphAttributes);
    });
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::xmlHandleInsertParagraphs(const XmlElement& element, bool applySingleParagraphAttributes,
                                           bool applyFirstParagraphAttributes)
{
    const int64_t count = childElementCount(element, 2);
    if (count == 0)
        return;
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    std::shared_ptr<FTParagraph> target = requireObject(caret.getCurrentParagraph(), "caret paragraph");
    int64_t offset = caret.getOffset().offset;

    bool takeAttributes = applySingleParagraphAttributes;
    if (applyFirstParagraphAttributes)
        takeAttributes = true;
    else if (count > 1)
        takeAttributes = offset == 0;

    bool first = true;
    forEachChild(element, [&](const XmlElement& child) {
        if (first) {
            offset += target->insertXmlNode(child, offset, takeAttributes);
            // The document's first paragraph starts the first page already. A page break taken into it would
            // have composition put an empty paragraph in front, changing the paragraph list under every
            // position recorded for this insertion (its undo among them).
            if (takeAttributes && !paragraphs.empty() && paragraphs.front() == target && target->getPageBreak())
                target->setPageBreak(false);
            first = false;
        } else {
            target = requireObject(insertNewParagraph(target.get(), offset), "new paragraph");
            offset = target->insertXmlNode(child, 0, true);
        }
        setInsertionPoint(target.get(), offset, false);
    });
}

void FTDocument::appendXML(const QString& text)
{
    // Appending must not delete what the user has selected: the insertion below deletes any selection
    // first, and would then insert at the selection instead of at the end.
    if (isInResizeMode())
        setResizePicture();
    deselectAll();
    if (!paragraphs.empty()) {
        FTParagraph* last = requireObject(paragraphs.back(), "paragraph").get();
        setInsertionPoint(last, last->getLength(), false);
    }
    insertXml(text, true, true);
}

void FTDocument::appendVUV(FTControl* other)
{
    requireObject(other, "control");
    appendXML(requireObject(other->getDoc(), "document")->getXML());
}

void FTDocument::LoadXMLItem(const XmlElement&) {}

void FTDocument::EndXMLLoad() {}
