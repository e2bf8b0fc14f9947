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

// Links elements into the tree as their start and end tags arrive.
class XmlElementTree::Builder {
public:
    explicit Builder(std::vector<Element>& elements) : m_elements(elements) { m_elements.clear(); }

    void start(QString name)
    {
        const int64_t index = int64_t(m_elements.size());
        if (!m_open.empty()) {
            int64_t& previous = m_lastChild.back();
            if (previous < 0)
                m_elements[size_t(m_open.back())].firstChild = index;
            else
                m_elements[size_t(previous)].nextSibling = index;
            previous = index;
        }
        m_elements.push_back({std::move(name), {}});
        m_open.push_back(index);
        m_lastChild.push_back(-1);
    }
    void attribute(QStringView name, QStringView value) { m_elements.back().attributes.append(texts.get(name), texts.get(value)); }
    // False for an end tag without an open element.
    bool end()
    {
        if (m_open.empty())
            return false;
        m_open.pop_back();
        m_lastChild.pop_back();
        return true;
    }
    bool isOpen() const { return !m_open.empty(); }
    // The name of the innermost open element; the caller checks isOpen() first.
    const QString& openName() const { return m_elements[size_t(m_open.back())].name; }
    // Keeps the tree when it is whole, else empties it; answers whether it was kept.
    bool finish(bool ok)
    {
        if (!ok || !m_open.empty() || m_elements.empty()) {
            m_elements.clear();
            return false;
        }
        return true;
    }

    Interned texts;

private:
    std::vector<Element>& m_elements;
    std::vector<int64_t> m_open;      // the elements whose end tag is still to come
    std::vector<int64_t> m_lastChild; // per open element, its latest child so far
};

bool XmlElementTree::parse(const QString& text)
{
    return scan(text) || read(text);
}

bool XmlElementTree::read(const QString& text)
{
    Builder tree(m_elements);
    // The reader is set up as the document model's is, so both accept and refuse the same texts.
    QXmlStreamReader reader(text);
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
            tree.start(tree.texts.get(reader.qualifiedName()));
            const QXmlStreamAttributes attributes = reader.attributes();
            m_elements.back().attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute& a : attributes)
                tree.attribute(a.qualifiedName(), a.value());
            break;
        }
        case QXmlStreamReader::EndElement:
            ok = tree.end();
            break;
        case QXmlStreamReader::Characters:
            ok = reader.isWhitespace() && !reader.isCDATA();
            break;
        default:
            ok = false;
            break;
        }
    }
    return tree.finish(ok && !reader.hasError());
}

namespace {

// The quick scan's view of the text: a position, and the small steps of the markup it takes.
struct Scanner {
    const QChar* at;
    const QChar* end;

    bool atEnd() const { return at == end; }
    char16_t peek() const { return at == end ? 0 : at->unicode(); }
    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++at;
        return true;
    }
    bool take(QLatin1StringView word)
    {
        if (end - at < word.size() || QStringView(at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }
    // Spaces, tabs and line feeds; a carriage return is left for the full reader, which applies the
    // rules of line ends.
    bool isSpace(char16_t c) const { return c == u' ' || c == u'\t' || c == u'\n'; }
    bool skipSpace()
    {
        const QChar* from = at;
        while (at != end && isSpace(at->unicode()))
            ++at;
        return at != from;
    }
    // A name of ASCII letters, digits, '_', '-' and '.', not starting with a digit, '-' or '.'. Names
    // with a colon (namespaces) or beyond ASCII are for the full reader.
    QStringView name()
    {
        const QChar* from = at;
        const auto isStart = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
        if (at == end || !isStart(at->unicode()))
            return {};
        ++at;
        while (at != end) {
            const char16_t c = at->unicode();
            if (!isStart(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'.')
                break;
            ++at;
        }
        return QStringView(from, at);
    }
};

// A character the scan keeps as it stands in a value: a character of XML, but none of the line and tab
// characters, which values turn into spaces, nor a noncharacter, which the full reader judges.
bool isPlainCharacter(char32_t c)
{
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return false;
    if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF))
        return false;
    return true;
}

// The character of a reference to a number ("&#…;" or "&#x…;"), read after its "&#"; 0 when it is none
// the scan takes.
char32_t numberReference(Scanner& s)
{
    const bool hex = s.take(u'x');
    char32_t value = 0;
    int digits = 0;
    while (!s.atEnd() && s.peek() != u';') {
        const char16_t c = s.peek();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0 || ++digits > 8)
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(digit);
        ++s.at;
    }
    if (digits == 0 || !s.take(u';'))
        return 0;
    // Tab, line feed and carriage return written as references stay as they are.
    if (value == 0x9 || value == 0xA || value == 0xD)
        return value;
    return isPlainCharacter(value) ? value : 0;
}

} // namespace

bool XmlElementTree::scan(const QString& text)
{
    Builder tree(m_elements);
    Scanner s{text.constData(), text.constData() + text.size()};
    QString value; // a value with references, decoded
    bool rootDone = false;

    // The declaration the document writes, or none.
    if (s.take(QLatin1StringView("<?xml"))) {
        if (!s.take(QLatin1StringView(" version=\"1.0\"")))
            return tree.finish(false);
        s.take(QLatin1StringView(" encoding=\"UTF-8\""));
        if (!s.take(QLatin1StringView("?>")))
            return tree.finish(false);
    }
    while (true) {
        s.skipSpace();
        if (s.atEnd())
            break;
        if (!s.take(u'<'))
            return tree.finish(false); // text, or a character the scan leaves to the full reader
        if (s.take(u'/')) {
            const QStringView name = s.name();
            s.skipSpace();
            if (!tree.isOpen() || name.isEmpty() || name != tree.openName() || !s.take(u'>'))
                return tree.finish(false);
            tree.end();
            rootDone = !tree.isOpen();
            continue;
        }
        const QStringView name = s.name();
        if (name.isEmpty() || rootDone)
            return tree.finish(false); // a comment, declaration, instruction, or a second root
        tree.start(tree.texts.get(name));
        while (true) {
            const bool spaced = s.skipSpace();
            if (s.take(u'>'))
                break;
            if (s.take(QLatin1StringView("/>"))) {
                tree.end();
                rootDone = !tree.isOpen();
                break;
            }
            const QStringView key = s.name();
            if (!spaced || key.isEmpty() || key.startsWith(QLatin1StringView("xml"), Qt::CaseInsensitive))
                return tree.finish(false);
            const XmlAttributeList& attributes = m_elements.back().attributes;
            if (attributes.contains(key))
                return tree.finish(false);
            s.skipSpace();
            if (!s.take(u'='))
                return tree.finish(false);
            s.skipSpace();
            const char16_t quote = s.peek();
            if (quote != u'"' && quote != u'\'')
                return tree.finish(false);
            ++s.at;
            const QChar* from = s.at;
            bool decoded = false;
            value.clear();
            while (true) {
                if (s.atEnd())
                    return tree.finish(false);
                const char16_t c = s.peek();
                if (c == quote)
                    break;
                if (c == u'<')
                    return tree.finish(false);
                if (c == u'&') {
                    if (!decoded) {
                        value.append(QStringView(from, s.at));
                        decoded = true;
                    }
                    ++s.at;
                    if (s.take(u'#')) {
                        const char32_t r = numberReference(s);
                        if (r == 0)
                            return tree.finish(false);
                        value.append(QChar::fromUcs4(r));
                    } else if (s.take(QLatin1StringView("lt;"))) {
                        value.append(u'<');
                    } else if (s.take(QLatin1StringView("gt;"))) {
                        value.append(u'>');
                    } else if (s.take(QLatin1StringView("amp;"))) {
                        value.append(u'&');
                    } else if (s.take(QLatin1StringView("quot;"))) {
                        value.append(u'"');
                    } else if (s.take(QLatin1StringView("apos;"))) {
                        value.append(u'\'');
                    } else {
                        return tree.finish(false);
                    }
                    continue;
                }
                char32_t character = c;
                qsizetype units = 1;
                if (QChar::isHighSurrogate(c) && s.end - s.at > 1 && s.at[1].isLowSurrogate()) {
                    character = QChar::surrogateToUcs4(c, s.at[1].unicode());
                    units = 2;
                }
                if (!isPlainCharacter(character))
                    return tree.finish(false);
                if (decoded)
                    value.append(QStringView(s.at, units));
                s.at += units;
            }
            tree.attribute(key, decoded ? QStringView(value) : QStringView(from, s.at));
            ++s.at; // the closing quote
        }
    }
    return tree.finish(rootDone);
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
