// A compact element tree read in one pass: element names, attributes and child elements, nothing else.
// It serves readers of large files whose elements carry all their data in attributes, where building the
// full document model costs more than the reading itself. No external entity or DTD is ever fetched.
#pragma once

#include "XmlAttributeList.h"

#include <QString>
#include <cstdint>
#include <vector>

class XmlDocument;
class XmlElement;

class XmlElementTree {
public:
    struct Element {
        QString name; // qualified name, as written
        XmlAttributeList attributes;
        int64_t firstChild = -1;
        int64_t nextSibling = -1;
    };

    // Reads `text`. Answers false, keeping no element, when the text is malformed or holds anything besides
    // elements, attributes and whitespace between them: text, character data sections, comments,
    // processing instructions, a document type, entity references or namespace declarations. Such a text
    // is for XmlDocument, which keeps all of it and reports the fault of a malformed one.
    bool parse(const QString& text);
    // The two ways parse() takes: a quick scan that takes only the plain form the document writes (ASCII
    // names, the usual declaration, no carriage return) and refuses everything else, and the full
    // reader, which takes whatever parse() takes. Where both take a text they build the same tree.
    bool scan(const QString& text);
    bool read(const QString& text);

    bool isEmpty() const { return m_elements.empty(); }
    int64_t size() const { return int64_t(m_elements.size()); }
    // The root is element 0; -1 ends a list of children.
    int64_t root() const { return m_elements.empty() ? -1 : 0; }
    // Throws OutOfBoundsException for an index that names no element.
    const Element& element(int64_t index) const;

    // A copy of the element, its attributes and its descendants, made in `document` and appended to
    // `parent`, or made its root when `parent` is null.
    XmlElement copyTo(int64_t index, XmlDocument& document, XmlElement* parent) const;

private:
    class Builder;
    std::vector<Element> m_elements;
};
