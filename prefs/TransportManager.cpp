// Encoding of values into the preferences file's XML text, and decoding of parsed XML back into values.
#include "TransportManager.h"

#include "RuntimeException.h"
#include "TransportableArray.h"
#include "TransportableBoolean.h"
#include "TransportableColor.h"
#include "TransportableDictionary.h"
#include "TransportableDouble.h"
#include "TransportableFolderItem.h"
#include "TransportableInteger.h"
#include "TransportableString.h"

#include <QDomCDATASection>
#include <QDomDocument>
#include <mutex>

namespace TransportManager {

namespace {

// The scratch document in which every value element is built. QDom is not thread-safe, so every use
// of it holds this lock (recursive: building a container builds its children).
std::recursive_mutex& scratchMutex()
{
    static std::recursive_mutex m;
    return m;
}

QDomDocument& myXMLDoc()
{
    static QDomDocument doc;
    return doc;
}

// Decoding and reading call each other; this bounds how deep hostile nesting can drive them.
thread_local int t_nesting = 0;

struct NestingGuard {
    NestingGuard()
    {
        if (++t_nesting > kMaxNesting) {
            --t_nesting;
            throw XmlException(QStringLiteral("preference values nested more than %1 deep").arg(kMaxNesting));
        }
    }
    ~NestingGuard() { --t_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Characters that XML 1.0 cannot carry would make the written file unreadable, and with it every other
// setting: control characters are dropped, and a lone surrogate becomes U+FFFD.
QString xmlSafe(const QString& text)
{
    bool clean = true;
    for (char32_t c : text.toUcs4()) {
        if (!isXmlChar(c)) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (isXmlChar(c))
            out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

bool isBlankOnly(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

bool nameIs(const QDomNode& node, const char* name)
{
    return node.nodeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The document's first child, not counting the XML declaration.
QDomNode firstDocumentChild(const QDomNode& document)
{
    QDomNode c = document.firstChild();
    if (c.isProcessingInstruction() && c.nodeName().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        c = c.nextSibling();
    return c;
}

} // namespace

XmlElement NewXMLElement(const QString& name)
{
    std::lock_guard lock(scratchMutex());
    return XmlElement(myXMLDoc().createElement(name));
}

QDomText NewXMLText(const QString& text)
{
    std::lock_guard lock(scratchMutex());
    const QString safe = xmlSafe(text);
    // The parser drops text made only of blanks, so such a value travels in a CDATA section, which it keeps.
    if (isBlankOnly(safe))
        return myXMLDoc().createCDATASection(safe);
    return myXMLDoc().createTextNode(safe);
}

QString FirstChildText(const QDomNode& node)
{
    return node.firstChild().nodeValue();
}

TransportableItemPtr DecodeTransportableItem(const QDomNode& node)
{
    if (node.isNull())
        return nullptr;
    NestingGuard guard;
    QDomNode current = node;
    if (current.isDocument()) {
        current = firstDocumentChild(current);
        if (current.isNull())
            throw NilObjectException(QStringLiteral("the preference document is empty"));
    }
    if (current.isElement() && nameIs(current, "TransportableItem")) {
        current = current.firstChild();
        if (current.isNull())
            throw NilObjectException(QStringLiteral("TransportableItem holds no value"));
    }
    if (!current.isElement())
        return nullptr;
    if (nameIs(current, "string"))
        return std::make_shared<TransportableString>(current);
    if (nameIs(current, "integer"))
        return std::make_shared<TransportableInteger>(current);
    if (nameIs(current, "double"))
        return std::make_shared<TransportableDouble>(current);
    if (nameIs(current, "boolean"))
        return std::make_shared<TransportableBoolean>(current);
    if (nameIs(current, "color"))
        return std::make_shared<TransportableColor>(current);
    if (nameIs(current, "array"))
        return std::make_shared<TransportableArray>(current);
    if (nameIs(current, "dictionary"))
        return std::make_shared<TransportableDictionary>(current);
    if (nameIs(current, "file"))
        return std::make_shared<TransportableFolderItem>(current);
    return nullptr;
}

TransportableItemPtr DecodeTransportableItem(const XmlDocument& document)
{
    const XmlElement root = document.documentElement();
    if (root.isNull())
        throw NilObjectException(QStringLiteral("the preference document is empty"));
    return DecodeTransportableItem(root.dom().ownerDocument());
}

TransportableItemPtr DecodeTransportableItem(const XmlElement& element)
{
    return DecodeTransportableItem(QDomNode(element.dom()));
}

QString Save(const TransportableItemPtr& item)
{
    requireObject(item, "preference value");
    std::lock_guard lock(scratchMutex());
    try {
        const XmlElement value = item->AsXMLElement();
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("TransportableItem"));
        root.appendChild(doc.importNode(value.dom(), true));
        doc.appendChild(root);
        // Indent -1 adds no whitespace at all, and leaves line breaks inside values as they are.
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + doc.toString(-1);
    } catch (...) {
        return QString();
    }
}

} // namespace TransportManager
