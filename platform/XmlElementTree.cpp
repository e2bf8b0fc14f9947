// The compact element tree over QXmlStreamReader.
#include "XmlElementTree.h"

#include "RuntimeException.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// One shared copy of each short text that repeats through a file (element and attribute names, font names,
// sizes, flags), so that most of them cost no allocation of their own. Bounded, so that a hostile file of
// ever new names costs no more than plain copies.
class Interned {
public:
    QString get(QStringView text)
    {
        if (text.size() > kLongest)
            return text.toString();
        const std::u16string_view key(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
        if (const auto found = m_texts.find(key); found != m_texts.end())
            return found->second;
        QString copy = text.toString();
        if (m_texts.size() < kMostTexts)
            m_texts.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(copy.utf16()), size_t(copy.size())), copy);
        return copy;
    }

private:
    static constexpr qsizetype kLongest = 24;
    static constexpr size_t kMostTexts = 4096;
    // The keys view the data of the stored copies, which no one changes.
    std::unordered_map<std::u16string_view, QString> m_texts;
};

} // namespace

bool XmlElementTree::parse(const QString& text)
{
    m_elements.clear();
    // The reader is set up as the document model's is, so both accept and refuse the same texts.
    QXmlStreamReader reader(text);
    std::vector<int64_t> open;      // the elements whose end tag is still to come
    std::vector<int64_t> lastChild; // per open element, its latest child so far
    Interned texts;
    bool ok = true;
    while (ok && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
            break;
        case QXmlStreamReader::StartElement: {
            if (!reader.namespaceDeclarations().isEmpty()) {
                ok = false;
                break;
            }
            const int64_t index = int64_t(m_elements.size());
            Element element{texts.get(reader.qualifiedName()), {}};
            const QXmlStreamAttributes attributes = reader.attributes();
            element.attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& a : attributes)
                element.attributes.append(texts.get(a.qualifiedName()), texts.get(a.value()));
            m_elements.push_back(std::move(element));
            if (!open.empty()) {
                int64_t& previous = lastChild.back();
                if (previous < 0)
                    m_elements[size_t(open.back())].firstChild = index;
                else
                    m_elements[size_t(previous)].nextSibling = index;
                previous = index;
            }
            open.push_back(index);
            lastChild.push_back(-1);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (open.empty()) {
                ok = false;
                break;
            }
            open.pop_back();
            lastChild.pop_back();
            break;
        case QXmlStreamReader::Characters:
            ok = reader.isWhitespace() && !reader.isCDATA();
            break;
        default:
            ok = false;
            break;
        }
    }
    if (!ok || reader.hasError() || !open.empty() || m_elements.empty()) {
        m_elements.clear();
        return false;
    }
    return true;
}

const XmlElementTree::Element& XmlElementTree::element(int64_t index) const
{
    if (index < 0 || index >= int64_t(m_elements.size()))
        throw OutOfBoundsException(QStringLiteral("element index %1 out of bounds").arg(index));
    return m_elements[size_t(index)];
}

XmlElement XmlElementTree::copyTo(int64_t index, XmlDocument& document, XmlElement* parent) const
{
    const Element& source = element(index);
    XmlElement copy = parent == nullptr ? document.setRoot(source.name) : parent->appendChild(source.name);
    const int64_t n = source.attributes.count();
    for (int64_t i = 0; i < n; ++i)
        copy.setAttribute(source.attributes.name(i), source.attributes.value(i));
    // Depth first, with an explicit list of pending elements, so a deeply nested text cannot exhaust the stack.
    struct Pending {
        int64_t source;
        XmlElement parent;
    };
    std::vector<Pending> pending;
    for (int64_t c = source.firstChild; c >= 0; c = m_elements[size_t(c)].nextSibling)
        pending.push_back({c, copy});
    // Children are taken from the back, so push them in reverse to append them in document order.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        Pending p = std::move(pending.back());
        pending.pop_back();
        const Element& e = m_elements[size_t(p.source)];
        XmlElement made = p.parent.appendChild(e.name);
        const int64_t count = e.attributes.count();
        for (int64_t i = 0; i < count; ++i)
            made.setAttribute(e.attributes.name(i), e.attributes.value(i));
        const size_t mark = pending.size();
        for (int64_t c = e.firstChild; c >= 0; c = m_elements[size_t(c)].nextSibling)
            pending.push_back({c, made});
        std::reverse(pending.begin() + std::ptrdiff_t(mark), pending.end());
    }
    return copy;
}
