// A method's declaration text taken apart: name, parameters with types and defaults, result type.
#include "PluginDeclaration.h"

namespace {

// A small cursor over the declaration text.
class Reader {
public:
    // Only a reference to the text is kept, so the text must outlive the reader. In parse() it is
    // the caller's argument.
    explicit Reader(const QString& text)
        : m_text(text)
    {
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // Trailing blanks are skipped, so a declaration may end in spaces.
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    // Each token reader skips blanks first, so any whitespace is allowed between tokens.
    bool take(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    QString identifier()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        // A token that starts with a digit is not an identifier. The position is reset and an
        // empty string comes back, so "1x" yields nothing and leaves the cursor where it was.
        if (start < m_pos && m_text[start].isDigit())
            m_pos = start;
        return m_text.mid(start, m_pos - start);
    }
    // The whole identifier must match, in any letter case, so "as" and "AS" match but "Ask" does
    // not. On a mismatch the position is restored, so the caller can try something else.
    bool keyword(const char* word)
    {
        const qsizetype saved = m_pos;
        if (identifier().compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
        m_pos = saved;
        return false;
    }
    // A type name, with "()" for an array.
    QString type()
    {
        QString t = identifier();
        if (t.isEmpty())
            return t;
        const qsizetype saved = m_pos;
        // take() skips blanks, so "String ( )" also reads as an array type. A "(" with no ")"
        // after it restores the position.
        if (take(u'(') && take(u')'))
            return t + QStringLiteral("()");
        m_pos = saved;
        return t;
    }
    // An integer, a quoted string ("" inside stands for one quote) or True/False.
    std::optional<QString> literal()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        // A quoted literal is returned with its quotes. Text that ends before the closing quote
        // makes the literal fail.
        if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    return std::nullopt;
                if (m_text[m_pos] == u'"') {
                    // A doubled quote is kept as written here. PluginHost::defaultValue turns it
                    // back into one quote.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    return m_text.mid(start, m_pos - start);
                }
                ++m_pos;
            }
        }
        // An optional minus sign may lead the digits, so "-3" is accepted. A lone "-" finds no
        // digits and falls through to the reset below.
        if (m_pos < m_text.size() && m_text[m_pos] == u'-')
            ++m_pos;
        const qsizetype digits = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isDigit())
            ++m_pos;
        if (m_pos > digits)
            return m_text.mid(start, m_pos - start);
        // The cursor goes back to the literal's start so that True and False are read from its
        // first letter.
        m_pos = start;
        if (keyword("True"))
            return QStringLiteral("True");
        if (keyword("False"))
            return QStringLiteral("False");
        return std::nullopt;
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<PluginDeclaration> PluginDeclaration::parse(const QString& text)
{
    Reader r(text);
    PluginDeclaration d;
    d.name = r.identifier();
    // A declaration must start with a name followed by "(". "Find" alone, or "(x)", is refused.
    if (d.name.isEmpty() || !r.take(u'('))
        return std::nullopt;
    // An immediate ")" means a method with no parameters, such as "EOF() As Boolean".
    if (!r.take(u')')) {
        do {
            PluginParameter p;
            p.name = r.identifier();
            if (p.name.isEmpty() || !r.keyword("As"))
                return std::nullopt;
            p.type = r.type();
            if (p.type.isEmpty())
                return std::nullopt;
            if (r.take(u'=')) {
                const auto literal = r.literal();
                if (!literal)
                    return std::nullopt;
                p.hasDefault = true;
                p.defaultLiteral = *literal;
            } else if (!d.parameters.empty() && d.parameters.back().hasDefault) {
                return std::nullopt; // a parameter without default cannot follow one with a default
            }
            d.parameters.push_back(std::move(p));
        } while (r.take(u','));
        if (!r.take(u')'))
            return std::nullopt;
    }
    // The result type is optional. Without "As", resultType stays empty.
    if (r.keyword("As")) {
        d.resultType = r.type();
        if (d.resultType.isEmpty())
            return std::nullopt;
    }
    // Anything left after the declaration, such as a stray word, refuses the whole text.
    if (!r.atEnd())
        return std::nullopt;
    return d;
}
