// Event-raising RTF reader: runs the lexer over RTF bytes, keeps the formatting in effect and raises
// text, paragraph ends and pictures in document order for a subclass to build content from.
#include "RTFReader.h"

#include "Graphics.h"
#include "RTFUtilities.h"
#include "RuntimeException.h"
#include "Text.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

using Token = RTFLexer::Token;

enum class Word {
    Ansi, Mac, Pc, Pca, Ansicpg, Colortbl, Uc, U, Fonttbl, Stylesheet, Consume, Info,
    Paperw, Paperh, Margl, Margr, Margt, Margb,
    F, Fs, B, Expndtw, I, Ul, Ulnone, Strike, Super, Sub, Nosupersub, Cs, Cf, Cb,
    Plain, Shad, Shadc, Shado, Shadr, Shadx,
    Tab, Lquote, Rquote, Ldblquote, Rdblquote, Bullet, Endash, Emdash, Emspace, Enspace, Qmspace,
    Line, Tx, Tqr, Tqc, Tldot, Tlhyph, Tlmdot, Tlul, Par, Page, Pard, S, Ql, Qc, Qr, Qj,
    Sa, Sb, Ignored, Pict, Field, Cell, Row, Deff, V, Chftn, Ftnstart, Aftnstart, Destination,
    Nonshppict, FootnoteStyle, EndnoteStyle, Shape, ShapeText, ShapeResult,
};

const QHash<QString, Word>& wordTable()
{
    static const QHash<QString, Word> table = {
        {"\\ansi", Word::Ansi}, {"\\mac", Word::Mac}, {"\\pc", Word::Pc}, {"\\pca", Word::Pca},
        {"\\ansicpg", Word::Ansicpg}, {"\\colortbl", Word::Colortbl}, {"\\uc", Word::Uc}, {"\\u", Word::U},
        {"\\fonttbl", Word::Fonttbl}, {"\\stylesheet", Word::Stylesheet},
        {"\\mmath", Word::Consume}, {"\\mbrk", Word::Consume}, {"\\msmall", Word::Consume},
        {"\\mdisp", Word::Consume}, {"\\ml", Word::Consume}, {"\\mr", Word::Consume},
        {"\\mdef", Word::Consume}, {"\\mwrap", Word::Consume}, {"\\mint", Word::Consume},
        {"\\mnary", Word::Consume}, {"\\info", Word::Info},
        // Destinations some writers leave without \*: their text is not body text.
        {"\\footnote", Word::Consume}, {"\\header", Word::Consume}, {"\\headerl", Word::Consume},
        {"\\headerr", Word::Consume}, {"\\headerf", Word::Consume}, {"\\footer", Word::Consume},
        {"\\footerl", Word::Consume}, {"\\footerr", Word::Consume}, {"\\footerf", Word::Consume},
        {"\\ftnsep", Word::Consume}, {"\\ftnsepc", Word::Consume}, {"\\ftncn", Word::Consume},
        {"\\aftnsep", Word::Consume}, {"\\aftnsepc", Word::Consume}, {"\\aftncn", Word::Consume},
        {"\\annotation", Word::Consume}, {"\\atnid", Word::Consume}, {"\\atnauthor", Word::Consume},
        {"\\atndate", Word::Consume}, {"\\atntime", Word::Consume}, {"\\atnref", Word::Consume},
        {"\\atnicn", Word::Consume}, {"\\atnparent", Word::Consume}, {"\\atrfstart", Word::Consume},
        {"\\atrfend", Word::Consume},
        // A field's instruction is never text (its result is); the text that readers without nested tables
        // show instead of them repeats what the tables hold.
        {"\\fldinst", Word::Consume}, {"\\nonesttables", Word::Consume},
        // Table cells end with a tab, rows and sections with a paragraph end.
        {"\\cell", Word::Cell}, {"\\nestcell", Word::Cell}, {"\\row", Word::Row},
        {"\\nestrow", Word::Row}, {"\\sect", Word::Row},
        {"\\paperw", Word::Paperw}, {"\\paperh", Word::Paperh}, {"\\margl", Word::Margl},
        {"\\margr", Word::Margr}, {"\\margt", Word::Margt}, {"\\margb", Word::Margb},
        {"\\f", Word::F}, {"\\fs", Word::Fs}, {"\\b", Word::B}, {"\\expndtw", Word::Expndtw},
        {"\\i", Word::I}, {"\\ul", Word::Ul}, {"\\ulnone", Word::Ulnone}, {"\\strike", Word::Strike},
        {"\\super", Word::Super}, {"\\sub", Word::Sub}, {"\\nosupersub", Word::Nosupersub},
        {"\\cs", Word::Cs}, {"\\cf", Word::Cf}, {"\\cb", Word::Cb}, {"\\chcbpat", Word::Cb},
        {"\\plain", Word::Plain}, {"\\shad", Word::Shad}, {"\\shadc", Word::Shadc},
        {"\\shado", Word::Shado}, {"\\shadr", Word::Shadr}, {"\\shadx", Word::Shadx},
        {"\\tab", Word::Tab}, {"\\lquote", Word::Lquote}, {"\\rquote", Word::Rquote},
        {"\\ldblquote", Word::Ldblquote}, {"\\rdblquote", Word::Rdblquote}, {"\\bullet", Word::Bullet},
        {"\\endash", Word::Endash}, {"\\emdash", Word::Emdash}, {"\\emspace", Word::Emspace},
        {"\\enspace", Word::Enspace}, {"\\qmspace", Word::Qmspace}, {"\\line", Word::Line},
        {"\\tx", Word::Tx}, {"\\tqr", Word::Tqr}, {"\\tqc", Word::Tqc}, {"\\tldot", Word::Tldot},
        {"\\tlhyph", Word::Tlhyph}, {"\\tlmdot", Word::Tlmdot}, {"\\tlul", Word::Tlul},
        {"\\par", Word::Par}, {"\\page", Word::Page}, {"\\pagebb", Word::Page}, {"\\pard", Word::Pard},
        {"\\s", Word::S}, {"\\ql", Word::Ql}, {"\\qc", Word::Qc}, {"\\qr", Word::Qr},
        {"\\qj", Word::Qj}, {"\\qf", Word::Qj},
        {"\\sa", Word::Sa}, {"\\sb", Word::Sb}, {"\\sl", Word::Ignored}, {"\\slmult", Word::Ignored},
        {"\\cbpat", Word::Ignored}, {"\\li", Word::Ignored}, {"\\ri", Word::Ignored},
        {"\\fi", Word::Ignored}, {"\\pict", Word::Pict}, {"\\field", Word::Field},
        {"\\deff", Word::Deff}, {"\\v", Word::V}, {"\\chftn", Word::Chftn},
        {"\\ftnstart", Word::Ftnstart}, {"\\aftnstart", Word::Aftnstart},
        // How the footnote and endnote marks are numbered: 1, i, I, a, A.
        {"\\ftnnar", Word::FootnoteStyle}, {"\\ftnnrlc", Word::FootnoteStyle},
        {"\\ftnnruc", Word::FootnoteStyle}, {"\\ftnnalc", Word::FootnoteStyle},
        {"\\ftnnauc", Word::FootnoteStyle}, {"\\aftnnar", Word::EndnoteStyle},
        {"\\aftnnrlc", Word::EndnoteStyle}, {"\\aftnnruc", Word::EndnoteStyle},
        {"\\aftnnalc", Word::EndnoteStyle}, {"\\aftnnauc", Word::EndnoteStyle},
        // A picture for readers of pictures in shapes is read; the old-style copy of the same picture that
        // follows it for other readers is not.
        {"\\shppict", Word::Ignored}, {"\\nonshppict", Word::Nonshppict},
        // A shape whose text was read has its copy for other readers skipped.
        {"\\shp", Word::Shape}, {"\\shptxt", Word::ShapeText}, {"\\shprslt", Word::ShapeResult},
        // Destinations that hold no body text, which damaged files (and some writers) leave without \*: the
        // group they open is skipped as an ignorable one would be.
        {"\\themedata", Word::Destination}, {"\\colorschememapping", Word::Destination},
        {"\\datastore", Word::Destination}, {"\\latentstyles", Word::Destination},
        {"\\xmlnstbl", Word::Destination}, {"\\rsidtbl", Word::Destination},
        {"\\listtable", Word::Destination}, {"\\listoverridetable", Word::Destination},
        {"\\revtbl", Word::Destination}, {"\\generator", Word::Destination},
        {"\\pgdsctbl", Word::Destination}, {"\\wgrffmtfilter", Word::Destination},
        {"\\userprops", Word::Destination}, {"\\docvar", Word::Destination},
        {"\\mmathpr", Word::Destination}, {"\\defchp", Word::Destination},
        {"\\defpap", Word::Destination}, {"\\fchars", Word::Destination},
        {"\\lchars", Word::Destination}, {"\\bkmkstart", Word::Destination},
        {"\\bkmkend", Word::Destination}, {"\\template", Word::Destination},
        {"\\passwordhash", Word::Destination}, {"\\protusertbl", Word::Destination},
        {"\\panose", Word::Destination}, {"\\falt", Word::Destination},
        {"\\blipuid", Word::Destination}, {"\\xmlattrname", Word::Destination},
        {"\\xmlattrvalue", Word::Destination}, {"\\xmlname", Word::Destination},
        {"\\factoidname", Word::Destination}, {"\\pnseclvl", Word::Destination},
        {"\\listpicture", Word::Destination},
    };
    return table;
}

// Half-points to points, halves away from zero.
int64_t halfPointsToPoints(int64_t n)
{
    return int64_t(std::llround(double(n) / 2.0));
}

int64_t expandedTwipsToSpacing(int64_t n)
{
    return int64_t(double(n) / 240.0 * 100.0);
}

double twipsToWholePoints(int64_t n)
{
    return double(std::llround(double(n) / 20.0));
}

constexpr char32_t kReplacement = 0xFFFD;
constexpr int64_t kSymbolCharset = 2;
constexpr int64_t kLineSeparator = 8232;

const QString kParseControlWord = QStringLiteral("RTFReader.ParseControlWord");

// An RTF document is one group opening with \rtf. Some writers append bytes after its closing brace
// (a NUL, a second copy): the text ends with that brace. Text that does not open that way is read whole.
QByteArray documentGroup(const QByteArray& rtf)
{
    RTFLexer lexer(rtf);
    Token t;
    if (!lexer.NextToken(t) || t.kind != RTFLexer::OpenGroup)
        return rtf;
    if (!lexer.NextToken(t) || t.kind != RTFLexer::ControlWord ||
        lexer.GetText(t.name).compare(QLatin1String("\\rtf"), Qt::CaseInsensitive) != 0)
        return rtf;
    int64_t depth = 1;
    while (lexer.NextToken(t)) {
        if (t.kind == RTFLexer::OpenGroup) {
            ++depth;
        } else if (t.kind == RTFLexer::CloseGroup && --depth == 0) {
            return rtf.left(qsizetype(t.source.offset + t.source.length));
        }
    }
    return rtf;
}

} // namespace

RTFReader::RTFReader(bool applyStyles)
    : bApplyStyles(applyStyles)
    , oEncoding(RTFEncoding::codePage(1252))
{
}

// ---- Lookups ----------------------------------------------------------------------------------

RTFFont RTFReader::LookUpFont(int64_t number) const
{
    const auto it = dictFonts.find(number);
    return it == dictFonts.end() ? RTFFont() : it->second.clone();
}

Color RTFReader::LookUpColor(int64_t index) const
{
    if (index < 0 || index >= int64_t(arColors.size()))
        return Color::black();
    return arColors[size_t(index)];
}

int64_t RTFReader::scriptValue(int64_t defaultLevel, const QString& parameter)
{
    const QString trimmed = parameter.trimmed();
    if (trimmed.isEmpty())
        return defaultLevel;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (ok && value == 0)
        return 0;
    return defaultLevel;
}

// ---- The token loop ---------------------------------------------------------------------------

void RTFReader::parse(const QByteArray& rtf)
{
    if (bDiagnostics)
        SetupKnownCommands();
    StartOfParsing();
    RTFLexer lexer(documentGroup(rtf));
    Token token;
    while (lexer.NextToken(token)) {
        switch (token.kind) {
        case RTFLexer::ControlSymbol:
            ParseControlSymbol(token, lexer);
            break;
        case RTFLexer::ControlWord:
            if (!bInCommentGroup)
                ParseControlWord(token, lexer);
            else if (lexer.GetText(token.name).compare(QLatin1String("\\shptxt"), Qt::CaseInsensitive) == 0)
                enterShapeText();
            break;
        case RTFLexer::OpenGroup:
            openGroup();
            break;
        case RTFLexer::CloseGroup:
            closeGroup();
            break;
        case RTFLexer::HexChar:
            if (!bInCommentGroup)
                ParseHexRun(token, lexer);
            break;
        case RTFLexer::Text:
            if (!bInCommentGroup)
                ParseText(token, lexer);
            break;
        default:
            break;
        }
        oLastToken = token;
    }
    EndOfParsing(oDocumentAttributes);
}

void RTFReader::openGroup()
{
    if (iGroupLevel >= 0 && iGroupLevel < kMaxSavedGroupLevels) {
        if (int64_t(m_groupStack.size()) <= iGroupLevel)
            m_groupStack.resize(size_t(iGroupLevel) + 1);
        m_groupStack[size_t(iGroupLevel)] = oStyleAttributes.Clone();
    }
    ++iGroupLevel;
}

void RTFReader::closeGroup()
{
    --iGroupLevel;
    if (iGroupLevel < kMaxSavedGroupLevels) {
        if (iGroupLevel < 0 || iGroupLevel >= int64_t(m_groupStack.size()) || !m_groupStack[size_t(iGroupLevel)])
            throw OutOfBoundsException(QStringLiteral("RTF closing brace without an open group"));
        oStyleAttributes = *m_groupStack[size_t(iGroupLevel)];
    }
    if (bInCommentGroup && iGroupLevel < iStartCommentGroupLevel)
        bInCommentGroup = false;
    while (!m_shapeTexts.empty() && iGroupLevel < m_shapeTexts.back().level) {
        // The shape's text has ended: the rest of the shape is ignorable again.
        bInCommentGroup = m_shapeTexts.back().inCommentGroup;
        iStartCommentGroupLevel = m_shapeTexts.back().commentGroupLevel;
        m_shapeTexts.pop_back();
    }
    while (!m_fieldResultLevels.empty() && iGroupLevel < m_fieldResultLevels.back())
        m_fieldResultLevels.pop_back();
}

void RTFReader::enterShapeText()
{
    // The text of a shape (a text box, a positioned frame) stands inside the shape's ignorable instructions
    // («{\shp{\*\shpinst …{\shptxt \pard Text\par}}}»): it is read as paragraphs where the shape stands,
    // and the copy for readers without shapes («{\shprslt …}») is then skipped.
    if (m_shapeTexts.size() >= size_t(kMaxSavedGroupLevels))
        return;
    m_shapeTexts.push_back({iGroupLevel, bInCommentGroup, iStartCommentGroupLevel});
    bInCommentGroup = false;
    m_shapeHadText = true;
}

// ---- Text ---------------------------------------------------------------------------------------

RTFEncoding RTFReader::GetCharacterSetEncoding(int64_t charset)
{
    if (charset >= 0 && charset <= 3)
        return RTFEncoding::codePage(1252);
    if (charset >= 77 && charset <= 127)
        return RTFEncoding::macintosh(charset - 77);
    switch (charset) {
    case 128: return RTFEncoding::codePage(932);
    case 129: return RTFEncoding::codePage(949);
    case 130: return RTFEncoding::codePage(1361);
    case 134: return RTFEncoding::codePage(936);
    case 136: return RTFEncoding::codePage(950);
    case 161: return RTFEncoding::codePage(1253);
    case 162: return RTFEncoding::codePage(1254);
    case 163: return RTFEncoding::codePage(1258);
    case 177: return RTFEncoding::codePage(1255);
    case 178: return RTFEncoding::codePage(1256);
    case 186: return RTFEncoding::codePage(1257);
    case 204: return RTFEncoding::codePage(1251);
    case 222: return RTFEncoding::codePage(874);
    case 238: return RTFEncoding::codePage(1250);
    default: return RTFEncoding();
    }
}

RTFEncoding RTFReader::textEncoding(const RTFFont& font) const
{
    const int64_t charset = font.characterSet;
    if (charset < 0) {
        // A symbol font known by name is one even where the font table gives it no character set.
        const RTFEncoding byName = RTFEncoding::symbolFont(font.font);
        return byName.isSymbolTable() ? byName : oEncoding;
    }
    if (charset == 1 && !m_ansiCodePage.isNone())
        return m_ansiCodePage;
    if (charset == 0) {
        // A font that says it holds Western text is read so even in a document of a double-byte code page,
        // where its bytes above 0x7F would otherwise pair up into other characters.
        const QByteArray& page = m_ansiCodePage.name();
        const bool doubleByte = page == "CP932" || page == "CP936" || page == "CP949" || page == "CP950" ||
                                page == "CP1361";
        if (!m_ansiCodePage.isNone() && !doubleByte)
            return m_ansiCodePage;
        return RTFEncoding::codePage(1252);
    }
    if (charset == kSymbolCharset)
        return RTFEncoding::symbolFont(font.font);
    // A set without a decoder (255 OEM, the 256 some writers put on every font) falls back to the
    // document's, so its text is never dropped.
    const RTFEncoding own = GetCharacterSetEncoding(charset);
    return own.isNone() ? oEncoding : own;
}

bool RTFReader::isSymbolFont(const RTFFont& font)
{
    if (font.characterSet == kSymbolCharset)
        return true;
    return font.characterSet < 0 && RTFEncoding::symbolFont(font.font).isSymbolTable();
}

RTFEncoding RTFReader::nameEncoding(int64_t charset) const
{
    // A symbol font's name is written in letters, not in its own glyphs.
    if (charset == kSymbolCharset)
        return oEncoding;
    RTFFont font;
    font.characterSet = charset;
    return textEncoding(font);
}

QString RTFReader::DecodeTextData(const QByteArray& data) const
{
    return textEncoding(oStyleAttributes.font).decode(data);
}

void RTFReader::EmitTextSegment(const QString& text)
{
    // Hidden text is not read; no C0 control character but the tab, and no DEL, reaches the document (a
    // converter's cell marks and field marks, stray bytes); a run that decodes to nothing raises nothing.
    if (oStyleAttributes.hidden)
        return;
    QString clean = text;
    clean.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || u == 0x7F;
    });
    if (!clean.isEmpty())
        TextSegment(clean);
}

void RTFReader::EmitEscapedCharacter(const QString& text)
{
    if (!oStyleAttributes.hidden)
        EscapedCharacter(text);
}

void RTFReader::applyDefaultFont()
{
    if (m_defaultFont < 0 || oStyleAttributes.font.hasCharSet() || !oStyleAttributes.font.font.isEmpty())
        return;
    const auto it = dictFonts.find(m_defaultFont);
    if (it != dictFonts.end())
        oStyleAttributes.font = it->second.clone();
}

void RTFReader::ParseText(const Token& token, RTFLexer& lexer)
{
    // A group that opens with "*" and a control word is a destination whose "\*" lost its backslash in a
    // damaged file («{*\themedata 504b…}»): unless the word is one the body reads, the group is skipped as
    // an ignorable one, so its data never arrives as text.
    if (oLastToken.kind == RTFLexer::OpenGroup && token.data.length == 1 && lexer.GetData(token.data) == "*") {
        Token next;
        if (lexer.NextToken(next)) {
            lexer.Rewind(next);
            if (next.kind == RTFLexer::ControlWord) {
                const auto it = wordTable().constFind(lexer.GetText(next.name).toLower());
                if (it == wordTable().constEnd() || it.value() == Word::Destination || it.value() == Word::Consume) {
                    bInCommentGroup = true;
                    iStartCommentGroupLevel = iGroupLevel;
                    return;
                }
            }
        }
    }
    EmitTextSegment(DecodeTextData(lexer.GetData(token.data)));
}

void RTFReader::ParseHexRun(const Token& token, RTFLexer& lexer)
{
    lexer.Rewind(token);
    QByteArray bytes;
    Token t;
    while (lexer.NextToken(t)) {
        if (t.kind != RTFLexer::HexChar) {
            lexer.Rewind(t);
            break;
        }
        bytes.append(char(RTFUtilities::hexToBinary(lexer.GetData(t.data)).at(0)));
    }
    EmitTextSegment(DecodeTextData(bytes));
}

QString RTFReader::ParseUnicodeString(const Token& token, RTFLexer& lexer, QByteArray* rest)
{
    lexer.Rewind(token);
    std::vector<int64_t> units;
    QByteArray leftover;
    Token t;
    while (lexer.NextToken(t)) {
        const QString word = t.kind == RTFLexer::ControlWord ? lexer.GetText(t.name).toLower() : QString();
        if (word == QLatin1String("\\uc")) {
            // A new fallback count between two \u words keeps the run (and a surrogate pair) together.
            oStyleAttributes.unicodeSkipCount = lexer.numberValue(t.data);
            continue;
        }
        if (word != QLatin1String("\\u")) {
            lexer.Rewind(t);
            break;
        }
        int64_t n = lexer.numberValue(t.data);
        if (n < 0)
            n += 65536;
        units.push_back(n);
        if (oStyleAttributes.unicodeSkipCount > 0) {
            leftover = Skip(lexer, oStyleAttributes.unicodeSkipCount);
            if (!leftover.isEmpty())
                break; // the bytes past the fallback are content: the run ends with them
        }
    }
    if (rest)
        *rest = leftover;

    std::u32string characters;
    for (size_t k = 0; k < units.size(); ++k) {
        const int64_t u = units[k];
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
            characters.push_back(char32_t(0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00)));
            ++k;
        } else if (u < 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
            characters.push_back(kReplacement);
        } else {
            characters.push_back(char32_t(u));
        }
    }
    return QString::fromStdU32String(characters);
}

QByteArray RTFReader::Skip(RTFLexer& lexer, int64_t count)
{
    Token t;
    while (count > 0 && lexer.NextToken(t)) {
        switch (t.kind) {
        case RTFLexer::ControlWord:
        case RTFLexer::ControlSymbol:
        case RTFLexer::HexChar:
        case RTFLexer::Error:
            --count;
            break;
        case RTFLexer::OpenGroup:
        case RTFLexer::CloseGroup:
            lexer.Rewind(t);
            return QByteArray();
        case RTFLexer::Text: {
            const QByteArray text = lexer.GetData(t.data);
            if (count >= text.size()) {
                count -= text.size();
            } else {
                return text.mid(qsizetype(count));
            }
            break;
        }
        default:
            return QByteArray();
        }
    }
    return QByteArray();
}

void RTFReader::emitUnicodeRun(const QString& characters, const QByteArray& rest, bool raiseText)
{
    QString text = characters;
    const RTFFont& font = oStyleAttributes.font;
    const RTFEncoding byName = RTFEncoding::symbolFont(font.font);
    if (byName.isSymbolTable() && isSymbolFont(font)) {
        // A symbol font with a table: a character written as Unicode stands for the byte of its code, in the
        // font's 8-bit range or in the private range that mirrors it, as the same byte written \'hh does
        // (a converter writes Symbol's list bullet as \u183).
        text = RTFEncoding::symbolText(text, font.font);
    } else if (font.characterSet == kSymbolCharset || byName.isSymbolTable()) {
        // Symbol-font characters in the private range U+F020 to U+F0FF are each the character their byte
        // stands for in the font's own table. A font known by name is read so whatever character set the
        // writer gave it (one office suite gives Symbol the Japanese one); characters below the private
        // range keep their code there, since such a font holds text of that other set.
        std::u32string mapped = Text::toU32(text);
        for (char32_t& c : mapped)
            if (c >= 0xF020 && c <= 0xF0FF)
                c = byName.character(static_cast<unsigned char>(c & 0xFF));
        text = Text::fromU32(mapped);
    }
    if (!text.isEmpty() && text.at(0).unicode() == kLineSeparator) {
        NewParagraph();
        text.remove(0, 1);
    }
    if (!raiseText)
        return;
    EmitTextSegment(text);
    // The characters past the fallback follow the Unicode character, in the current formatting.
    if (!rest.isEmpty())
        EmitTextSegment(DecodeTextData(rest));
}

// ---- Groups -------------------------------------------------------------------------------------

void RTFReader::ParseConsume(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    Token t;
    while (lexer.NextToken(t)) {
        if (t.kind == RTFLexer::OpenGroup) {
            ++iGroupLevel;
        } else if (t.kind == RTFLexer::CloseGroup) {
            --iGroupLevel;
            if (iGroupLevel < start)
                return;
        }
        oLastToken = t;
    }
}

void RTFReader::ConsumeGroup(RTFLexer& lexer)
{
    Token t;
    if (!lexer.NextToken(t) || t.kind != RTFLexer::OpenGroup)
        return;
    int64_t depth = 1;
    while (depth > 0 && lexer.NextToken(t)) {
        if (t.kind == RTFLexer::OpenGroup)
            ++depth;
        else if (t.kind == RTFLexer::CloseGroup)
            --depth;
    }
}

// ---- Control words and symbols ----------------------------------------------------------------

void RTFReader::addTabStopEntry(const QString& entry)
{
    oParagraphAttributes.tabStops.push_back(entry);
    m_bTabEntryOpen = true;
}

void RTFReader::setFormattingWord(const QString& word, const Token& token, const RTFLexer& lexer,
                                  bool* handled)
{
    // The character words that the body and the text of a hyperlink read alike.
    const QString t = lexer.GetText(token.data);
    const int64_t n = lexer.numberValue(token.data);
    const bool on = t != QLatin1String("0");
    RTFStyleAttributes& style = oStyleAttributes;
    *handled = true;
    const auto it = wordTable().constFind(word);
    switch (it == wordTable().constEnd() ? Word::Ignored : it.value()) {
    case Word::Uc: style.unicodeSkipCount = n; break;
    case Word::F: style.font = LookUpFont(n); break;
    case Word::Fs: style.fontSize = halfPointsToPoints(n); break;
    case Word::B: style.bold = on; break;
    case Word::I: style.italic = on; break;
    case Word::Ul: style.underline = on; break;
    case Word::Ulnone: style.underline = false; break;
    case Word::Strike: style.strikeThrough = on; break;
    case Word::Expndtw: style.characterSpacing = expandedTwipsToSpacing(n); break;
    case Word::Super: style.scriptLevel = scriptValue(1, t); break;
    case Word::Sub: style.scriptLevel = scriptValue(-1, t); break;
    case Word::Nosupersub: style.scriptLevel = 0; break;
    case Word::Cs: style.characterStyle = n; break;
    case Word::Cf:
        style.textColor = colorNumber(n);
        style.useForegroundColor = true;
        break;
    default: *handled = false; break;
    }
}

void RTFReader::ParseControlWord(const Token& token, RTFLexer& lexer)
{
    const QString word = lexer.GetText(token.name).toLower();
    const auto it = wordTable().constFind(word);
    if (it == wordTable().constEnd()) {
        IsUnknownCommand(lexer.GetText(token.name), kParseControlWord);
        return;
    }
    bool handled = false;
    setFormattingWord(word, token, lexer, &handled);
    if (handled)
        return;

    const int64_t n = lexer.numberValue(token.data);
    RTFStyleAttributes& style = oStyleAttributes;
    RTFParagraphAttributes& paragraph = oParagraphAttributes;
    RTFDocumentAttributes& page = oDocumentAttributes;
    switch (it.value()) {
    case Word::Ansi: oEncoding = RTFEncoding::codePage(1252); break;
    case Word::Mac: oEncoding = RTFEncoding::macintosh(0); break;
    case Word::Pc: oEncoding = RTFEncoding::codePage(437); break;
    case Word::Pca: oEncoding = RTFEncoding::codePage(850); break;
    case Word::Ansicpg: {
        // The code page of the text in fonts that name no character set, or the ANSI or default one.
        const RTFEncoding codePage = RTFEncoding::codePage(n);
        if (!codePage.isNone()) {
            m_ansiCodePage = codePage;
            oEncoding = codePage;
        }
        break;
    }
    case Word::Colortbl: ParseColorTable(lexer); break;
    case Word::U: {
        QByteArray rest;
        const QString characters = ParseUnicodeString(token, lexer, &rest);
        emitUnicodeRun(characters, rest, true);
        break;
    }
    case Word::Fonttbl:
        // The font table reads its own opening brace again. When the word does not directly follow
        // one, nothing is re-read (a rewind further back could re-read a destination) and the table
        // ends with the group that holds the word.
        if (oLastToken.kind == RTFLexer::OpenGroup &&
            oLastToken.source.offset + oLastToken.source.length == token.source.offset) {
            lexer.Rewind(oLastToken);
            ParseFontTable(lexer);
        } else {
            parseFontTableUntil(lexer, iGroupLevel - 1);
        }
        applyDefaultFont();
        break;
    case Word::Stylesheet: ParseStyleSheet(lexer); break;
    case Word::Consume: ParseConsume(lexer); break;
    case Word::Info: ParseDocumentInfo(lexer); break;
    case Word::Paperw: page.pageWidth = n; break;
    case Word::Paperh: page.pageHeight = n; break;
    case Word::Margl: page.leftMargin = n; break;
    case Word::Margr: page.rightMargin = n; break;
    case Word::Margt: page.topMargin = n; break;
    case Word::Margb: page.bottomMargin = n; break;
    case Word::Cb: break;
    case Word::Plain:
        // Every character property goes back to its default, the script level and the font included.
        style.reset();
        style.scriptLevel = 0;
        applyDefaultFont();
        break;
    case Word::Deff:
        m_defaultFont = n;
        applyDefaultFont();
        break;
    case Word::V: style.hidden = lexer.GetText(token.data) != QLatin1String("0"); break;
    case Word::Chftn: EmitTextSegment(footnoteMark(lexer)); break;
    case Word::Ftnstart: m_nextFootnote = n; break;
    case Word::Aftnstart: m_nextEndnote = n; break;
    case Word::FootnoteStyle:
    case Word::EndnoteStyle: {
        using RTFUtilities::NumberStyle;
        const NumberStyle numbering = word.endsWith(QLatin1String("rlc"))   ? NumberStyle::LowerRoman
                                      : word.endsWith(QLatin1String("ruc")) ? NumberStyle::UpperRoman
                                      : word.endsWith(QLatin1String("alc")) ? NumberStyle::LowerLetter
                                      : word.endsWith(QLatin1String("auc")) ? NumberStyle::UpperLetter
                                                                            : NumberStyle::Decimal;
        (it.value() == Word::FootnoteStyle ? m_footnoteStyle : m_endnoteStyle) = numbering;
        break;
    }
    case Word::Destination:
        // Only as the first word of a group: the word alone in running text must not swallow the rest.
        if (oLastToken.kind == RTFLexer::OpenGroup)
            ParseConsume(lexer);
        break;
    case Word::Nonshppict: ParseConsume(lexer); break;
    case Word::Shape: m_shapeHadText = false; break;
    case Word::ShapeText: m_shapeHadText = true; break;
    case Word::ShapeResult:
        if (m_shapeHadText)
            ParseConsume(lexer);
        m_shapeHadText = false;
        break;
    case Word::Shad: style.shadow = lexer.GetText(token.data) != QLatin1String("0"); break;
    case Word::Shadc: style.shadowColor = colorNumber(n); break;
    case Word::Shado: style.shadowOpacity = 255 - n; break;
    case Word::Shadr: style.shadowBlur = twipsToWholePoints(n); break;
    case Word::Shadx: style.shadowOffset = twipsToWholePoints(n); break;
    case Word::Tab: EmitTextSegment(QStringLiteral("\t")); break;
    case Word::Lquote:
    case Word::Rquote: EmitTextSegment(QStringLiteral("'")); break;
    case Word::Ldblquote:
    case Word::Rdblquote: EmitTextSegment(QStringLiteral("\"")); break;
    case Word::Bullet: EmitTextSegment(QString(QChar(0x2022))); break;
    case Word::Endash: EmitTextSegment(QString(QChar(0x2013))); break;
    case Word::Emdash: EmitTextSegment(QString(QChar(0x2014))); break;
    case Word::Emspace: EmitTextSegment(QString(QChar(0x2003))); break;
    case Word::Enspace: EmitTextSegment(QString(QChar(0x2002))); break;
    case Word::Qmspace: EmitTextSegment(QString(QChar(0x2001))); break;
    case Word::Cell: EmitTextSegment(QStringLiteral("\t")); break;
    case Word::Row:
    case Word::Line:
    case Word::Par:
        NewParagraph();
        paragraph.pageBreak = false;
        break;
    case Word::Page:
        NewParagraph();
        paragraph.pageBreak = true;
        break;
    case Word::Tx:
        if (m_bTabEntryOpen && !paragraph.tabStops.empty())
            paragraph.tabStops.back() += QString::number(n);
        else
            paragraph.tabStops.push_back(QStringLiteral("0;") + QString::number(n));
        m_bTabEntryOpen = false;
        break;
    case Word::Tqr: addTabStopEntry(QStringLiteral("0;") + QString::number(n)); break;
    case Word::Tqc:
        addTabStopEntry(QString::number(paragraph.Leader) + QLatin1Char(';') + QString::number(n));
        break;
    case Word::Tldot:
    case Word::Tlhyph:
    case Word::Tlmdot:
    case Word::Tlul:
        paragraph.Leader = it.value() == Word::Tldot    ? RTFParagraphAttributes::Dots
                           : it.value() == Word::Tlhyph ? RTFParagraphAttributes::Hyphens
                           : it.value() == Word::Tlmdot ? RTFParagraphAttributes::MiddleDots
                                                        : RTFParagraphAttributes::Underline;
        addTabStopEntry(QString::number(paragraph.Leader) + QLatin1Char(';'));
        break;
    case Word::Pard:
        paragraph.reset();
        m_bTabEntryOpen = false;
        // The colours go back to colour number 0, the automatic one: the default text colour, as \cf0
        // gives it, and no background, as \plain leaves it. (The table's first stored colour would colour
        // every later paragraph.)
        style.backgroundColor = Color::white();
        style.textColor = colorNumber(0);
        break;
    case Word::S: break;
    case Word::Ql: paragraph.alignment = RTFUtilities::AlignLeft; break;
    case Word::Qc: paragraph.alignment = RTFUtilities::AlignCenter; break;
    case Word::Qr: paragraph.alignment = RTFUtilities::AlignRight; break;
    case Word::Qj: paragraph.alignment = RTFUtilities::AlignJustified; break;
    case Word::Sa: paragraph.afterspace = double(n); break;
    case Word::Sb: paragraph.beforeSpace = double(n); break;
    case Word::Ignored: break;
    case Word::Pict: ParsePicture(lexer); break;
    case Word::Field: ParseField(lexer, token); break;
    default: break;
    }
}

QString RTFReader::footnoteMark(RTFLexer& lexer)
{
    // The note that the mark refers to follows it closely («{\super\chftn}{\footnote\ftnalt …}»); \ftnalt
    // among the first words of that note makes it an endnote, numbered on its own.
    constexpr int kLookAhead = 48;
    bool endnote = false;
    Token first;
    Token t;
    int seen = 0;
    int noteWords = -1; // words read since \footnote; -1 before it
    int depth = 0;      // groups opened since the mark, less those closed
    int noteDepth = 0;  // the depth inside the note's group
    while (seen < kLookAhead && lexer.NextToken(t)) {
        if (seen++ == 0)
            first = t;
        if (t.kind == RTFLexer::OpenGroup) {
            ++depth;
        } else if (t.kind == RTFLexer::CloseGroup) {
            if (--depth < noteDepth && noteWords >= 0)
                break; // the note ended without \ftnalt
        }
        if (t.kind != RTFLexer::ControlWord)
            continue;
        const QString word = lexer.GetText(t.name).toLower();
        if (noteWords < 0) {
            if (word == QLatin1String("\\footnote")) {
                noteWords = 0;
                noteDepth = depth;
            }
            else if (word == QLatin1String("\\chftn") || word == QLatin1String("\\par"))
                break; // another mark or the paragraph's end first: no note to look at
        } else if (word == QLatin1String("\\ftnalt")) {
            endnote = true;
            break;
        } else if (++noteWords > 8) {
            break;
        }
    }
    if (seen > 0)
        lexer.Rewind(first);
    const int64_t number = endnote ? m_nextEndnote++ : m_nextFootnote++;
    return RTFUtilities::numberText(number, endnote ? m_endnoteStyle : m_footnoteStyle);
}

void RTFReader::ParseControlSymbol(const Token& token, RTFLexer& lexer)
{
    const QByteArray w = lexer.GetData(token.name);
    const char symbol = w.size() == 2 ? w.at(1) : '\0';
    if (symbol == '*') {
        if (!bInCommentGroup) {
            // A picture for readers that know pictures in shapes is a picture like any other.
            Token next;
            if (lexer.NextToken(next)) {
                lexer.Rewind(next);
                if (next.kind == RTFLexer::ControlWord &&
                    lexer.GetText(next.name).compare(QLatin1String("\\shppict"), Qt::CaseInsensitive) == 0)
                    return;
            }
            bInCommentGroup = true;
            iStartCommentGroupLevel = iGroupLevel;
        }
        return;
    }
    // A backslash before a line end is a paragraph end, whichever line ends the file uses (after a CR, the LF
    // of a CR LF pair is skipped as every line end is).
    if (symbol == '\n' || symbol == '\r') {
        NewParagraph();
        oParagraphAttributes.pageBreak = false;
        return;
    }
    switch (symbol) {
    case '~':
    case '_':
    case '-':
    case '\\':
    case '{':
    case '}':
        if (bInCommentGroup || oStyleAttributes.hidden)
            return;
        if (symbol == '~')
            NonbreakingSpace();
        else if (symbol == '_')
            NonbreakingHyphen();
        else if (symbol == '-')
            HyphenationPoint();
        else
            EmitEscapedCharacter(QString(QLatin1Char(symbol)));
        return;
    default:
        IsUnknownCommand(lexer.GetText(token.name), QStringLiteral("RTFReader.ParseControlSymbol"));
        return;
    }
}

// ---- Names read from several tokens ------------------------------------------------------------

void RTFReader::EntryName::addText(const QByteArray& bytes)
{
    if (bytes.isEmpty() || complete)
        return;
    any = true;
    const qsizetype semicolon = endsAtSemicolon ? bytes.indexOf(';') : -1;
    if (semicolon < 0) {
        pending += bytes;
    } else {
        pending += bytes.left(semicolon);
        complete = true;
    }
}

void RTFReader::EntryName::flush()
{
    if (!pending.isEmpty())
        text += encoding.decode(pending);
    pending.clear();
}

QString RTFReader::EntryName::take()
{
    flush();
    const QString taken = Text::fromU32(Text::toU32(text));
    text.clear();
    any = false;
    complete = false;
    return taken;
}

bool RTFReader::readNamePiece(const RTFLexer::Token& token, RTFLexer& lexer, EntryName& name)
{
    switch (token.kind) {
    case RTFLexer::Text:
        name.addText(lexer.GetData(token.data));
        return true;
    case RTFLexer::ControlSymbol: {
        const QString symbol = lexer.GetText(token.name);
        if (symbol != QLatin1String("\\\\") && symbol != QLatin1String("\\{") && symbol != QLatin1String("\\}"))
            return false;
        if (!name.complete) {
            name.pending += symbol.at(1).toLatin1();
            name.any = true;
        }
        return true;
    }
    case RTFLexer::HexChar:
        if (!name.complete) {
            name.pending += RTFUtilities::hexToBinary(lexer.GetData(token.data));
            name.any = true;
        }
        return true;
    case RTFLexer::ControlWord: {
        const QString word = lexer.GetText(token.name).toLower();
        if (word == QLatin1String("\\uc")) {
            name.unicodeSkipCount = lexer.numberValue(token.data);
            return true;
        }
        if (word != QLatin1String("\\u"))
            return false;
        const int64_t count = name.unicodeSkipCount;
        if (!name.complete) {
            name.flush();
            int64_t n = lexer.numberValue(token.data);
            if (n < 0)
                n += 65536;
            // Surrogate halves are joined, and lone ones replaced, when the name is taken.
            name.text += (n >= 0 && n <= 0xFFFF) ? QChar(char16_t(n)) : QChar(char16_t(0xFFFD));
            name.any = true;
        }
        if (count > 0)
            name.addText(Skip(lexer, count)); // what follows the fallback is name text
        return true;
    }
    default:
        return false;
    }
}

// ---- Font table, colour table, document info -------------------------------------------------

void RTFReader::ParseFontTable(RTFLexer& lexer)
{
    parseFontTableUntil(lexer, iGroupLevel);
}

void RTFReader::parseFontTableUntil(RTFLexer& lexer, int64_t endLevel)
{
    bool skip = false;
    RTFFont* current = nullptr; // points into dictFonts; map nodes stay put
    bool named = false;         // the current entry's ";" has been read: its name is final
    RTFFont symbol;
    symbol.font = QStringLiteral("Symbol");
    symbol.characterSet = 77;
    dictFonts[2147483647] = symbol;

    // A name is a run of name pieces. A run that another token interrupts before the ";" is replaced by the
    // next run that holds name text, as a name after a skipped group («{\*\panose …}Times New Roman;»).
    // A run without text (the lone ";" after an alternative's group) keeps the name before it: the entry
    // «Liberation Serif{\*\falt Times New Roman};» names Liberation Serif, the font the file was written
    // in, and the alternative is only what to show where that face is missing.
    EntryName name;
    name.unicodeSkipCount = oStyleAttributes.unicodeSkipCount;
    const auto endRun = [&] {
        if (!name.any || !current)
            return;
        const QString taken = name.take();
        if (!taken.trimmed().isEmpty() || current->font.isEmpty())
            current->font = taken;
    };

    Token t;
    while (lexer.NextToken(t)) {
        if (!skip && current && !named) {
            name.encoding = nameEncoding(current->characterSet);
            if (readNamePiece(t, lexer, name)) {
                if (name.complete) {
                    endRun();
                    named = true;
                }
                oLastToken = t;
                continue;
            }
        }
        endRun();
        switch (t.kind) {
        case RTFLexer::ControlSymbol:
            if (lexer.GetData(t.name) == "\\*")
                skip = true;
            break;
        case RTFLexer::ControlWord: {
            if (skip)
                break;
            const QString word = lexer.GetText(t.name).toLower();
            const int64_t n = lexer.numberValue(t.data);
            if (word == QLatin1String("\\f")) {
                current = &dictFonts[n];
                *current = RTFFont();
                named = false;
            } else if (word == QLatin1String("\\fcharset")) {
                if (current)
                    current->characterSet = n;
            } else if (const auto family = FontFamilyFallback::familyOf(word);
                       current && family != FontFamilyFallback::Family::Unknown) {
                current->family = family;
            } else {
                IsUnknownCommand(lexer.GetText(t.name), QStringLiteral("RTFReader.ParseFontTable"));
            }
            break;
        }
        case RTFLexer::OpenGroup:
            ++iGroupLevel;
            break;
        case RTFLexer::CloseGroup:
            skip = false;
            --iGroupLevel;
            if (iGroupLevel == endLevel)
                return;
            break;
        default:
            break;
        }
        oLastToken = t;
    }
    endRun();
}

void RTFReader::ParseColorTable(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    int64_t red = -1;
    int64_t green = -1;
    int64_t blue = -1;
    Token t;
    while (lexer.NextToken(t)) {
        if (t.kind == RTFLexer::CloseGroup) {
            --iGroupLevel;
            if (iGroupLevel < start)
                break;
        } else if (t.kind == RTFLexer::OpenGroup) {
            ++iGroupLevel;
        } else if (t.kind == RTFLexer::ControlWord) {
            const QString word = lexer.GetText(t.name).toLower();
            const int64_t n = lexer.numberValue(t.data);
            if (word == QLatin1String("\\red"))
                red = n;
            else if (word == QLatin1String("\\green"))
                green = n;
            else if (word == QLatin1String("\\blue"))
                blue = n;
            else
                IsUnknownCommand(lexer.GetText(t.name), QStringLiteral("RTFReader.ParseColorTable"));
        } else if (t.kind == RTFLexer::Text) {
            if (red != -1 && green != -1 && blue != -1) {
                arColors.push_back(Color::fromComponents(red, green, blue));
                red = green = blue = -1;
            }
        }
        oLastToken = t;
    }
    if (arColors.empty())
        arColors.push_back(Color::black());
}

void RTFReader::ParseDocumentInfo(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    Token t;
    while (lexer.NextToken(t)) {
        if (t.kind == RTFLexer::ControlWord) {
            IsUnknownCommand(lexer.GetText(t.name), QStringLiteral("RTFReader.ParseDocumentInfo"));
        } else if (t.kind == RTFLexer::OpenGroup) {
            ++iGroupLevel;
        } else if (t.kind == RTFLexer::CloseGroup) {
            --iGroupLevel;
            if (iGroupLevel < start)
                return;
        }
        oLastToken = t;
    }
}

// ---- Pictures -----------------------------------------------------------------------------------

namespace {

enum class PictureKind { None, PNG, JPEG, PICT, EMF, OS2Metafile, WindowsMetafile };

} // namespace

void RTFReader::ParsePicture(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    PictureKind kind = PictureKind::None;
    int64_t width = 0;
    int64_t height = 0;
    int64_t goalWidth = 0;
    int64_t goalHeight = 0;
    QByteArray data; // the collected hexadecimal text, pieces joined as they come
    int64_t dataLevel = 0;
    bool skipFlag = false;
    int64_t skipLevel = 0;
    bool propertyFlag = false;
    bool fallbackFlag = false;
    const QString where = QStringLiteral("RTFReader.ParsePicture");

    Token t;
    while (lexer.NextToken(t)) {
        oLastToken = t;
        switch (t.kind) {
        case RTFLexer::ControlSymbol:
            if (lexer.GetData(t.name) == "\\*") {
                skipFlag = true;
                skipLevel = iGroupLevel;
            }
            break;
        case RTFLexer::ControlWord: {
            if (skipFlag)
                break;
            const QString word = lexer.GetText(t.name).toLower();
            const int64_t n = lexer.numberValue(t.data);
            if (word == QLatin1String("\\nonshppict")) {
                fallbackFlag = true;
                dataLevel = iGroupLevel;
            } else if (word == QLatin1String("\\pngblip")) {
                kind = PictureKind::PNG;
            } else if (word == QLatin1String("\\jpegblip")) {
                kind = PictureKind::JPEG;
            } else if (word == QLatin1String("\\macpict")) {
                kind = PictureKind::PICT;
            } else if (word == QLatin1String("\\emfblip")) {
                kind = PictureKind::EMF;
            } else if (word == QLatin1String("\\pmmetafile")) {
                kind = PictureKind::OS2Metafile;
            } else if (word == QLatin1String("\\wmetafile")) {
                kind = PictureKind::WindowsMetafile;
            } else if (word == QLatin1String("\\picw")) {
                width = n;
            } else if (word == QLatin1String("\\pich")) {
                height = n;
            } else if (word == QLatin1String("\\picwgoal")) {
                goalWidth = n;
            } else if (word == QLatin1String("\\pichgoal")) {
                goalHeight = n;
            } else if (word == QLatin1String("\\bliptag")) {
            } else if (word == QLatin1String("\\sn") || word == QLatin1String("\\sp") ||
                       word == QLatin1String("\\sv")) {
                propertyFlag = true;
            } else {
                IsUnknownCommand(lexer.GetText(t.name), where);
            }
            break;
        }
        case RTFLexer::OpenGroup:
            ++iGroupLevel;
            break;
        case RTFLexer::CloseGroup:
            --iGroupLevel;
            skipFlag = false;
            if (iGroupLevel <= skipLevel)
                propertyFlag = false;
            if (!fallbackFlag && iGroupLevel < dataLevel && !data.isEmpty()) {
                if (data.startsWith("01")) {
                    // A metafile record header: not a picture this reader can show.
                    if (iGroupLevel <= start)
                        return;
                    data.clear();
                } else {
                    const QByteArray bytes = RTFUtilities::hexToBinary(data);
                    data.clear();
                    std::shared_ptr<Picture> picture;
                    switch (kind) {
                    case PictureKind::PNG: picture = RTFUtilities::PNGStringToPicture(bytes); break;
                    case PictureKind::JPEG: picture = RTFUtilities::JPEGStringToPicture(bytes); break;
                    case PictureKind::PICT:
                        picture = openMacPicture(bytes, width, height, goalWidth, goalHeight);
                        break;
                    default: picture = openPicture(bytes, width, height, goalWidth, goalHeight); break;
                    }
                    if (picture && !oStyleAttributes.hidden)
                        AddPicture(picture);
                }
            }
            if (iGroupLevel < start)
                return;
            break;
        case RTFLexer::Text:
            if (!skipFlag && !propertyFlag && !fallbackFlag) {
                if (dataLevel == 0)
                    dataLevel = iGroupLevel;
                data += lexer.GetData(t.data);
            }
            propertyFlag = false;
            break;
        default:
            break;
        }
    }
}

std::shared_ptr<Picture> RTFReader::openPicture(const QByteArray& bytes, int64_t width, int64_t height,
                                                int64_t goalWidth, int64_t goalHeight) const
{
    std::shared_ptr<Picture> decoded = RTFUtilities::stringToPicture(bytes);
    int64_t targetWidth = width;
    int64_t targetHeight = height;
    if (goalWidth > 0 && goalHeight > 0) {
        targetWidth = goalWidth / 20;
        targetHeight = goalHeight / 20;
    }
    if (!decoded || targetWidth < 1 || targetHeight < 1)
        return decoded;
    return RTFUtilities::pictureAtSize(decoded, targetWidth, targetHeight);
}

std::shared_ptr<Picture> RTFReader::openMacPicture(const QByteArray& bytes, int64_t width, int64_t height,
                                                   int64_t goalWidth, int64_t goalHeight) const
{
    return openPicture(QByteArray(512, '\0') + bytes, width, height, goalWidth, goalHeight);
}

// ---- Fields and hyperlinks ----------------------------------------------------------------------

namespace {

bool containsHyperlinkWord(const QString& text)
{
    return text.contains(QLatin1String("HYPERLINK"), Qt::CaseInsensitive);
}

// The address in a HYPERLINK instruction: after the word, a quoted argument up to its closing quote (so
// switches after it are not part of it), else the rest without quotes; blanks around it dropped, and %22,
// as the writer writes a quote inside the address, turned back into a quote.
QString linkAddress(QString instruction)
{
    const qsizetype word = instruction.indexOf(QLatin1String("HYPERLINK"), 0, Qt::CaseInsensitive);
    if (word >= 0)
        instruction.remove(word, 9);
    const QString rest = instruction.trimmed();
    QString address;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
        address = rest.mid(1, end < 0 ? -1 : end - 1);
    } else {
        address = rest;
        address.remove(QLatin1Char('"'));
    }
    return address.trimmed().replace(QLatin1String("%22"), QLatin1String("\""));
}

} // namespace

void RTFReader::ParseField(RTFLexer& lexer, const Token& token)
{
    const int64_t entry = iGroupLevel;
    const bool hyperlink = FieldIsHyperLink(lexer);
    lexer.Rewind(token);
    iGroupLevel = entry;
    if (hyperlink) {
        ParseHyperlink(lexer);
        return;
    }
    const bool picture = FieldIsShpPict(lexer);
    lexer.Rewind(token);
    iGroupLevel = entry;
    if (picture) {
        ParsePicture(lexer);
        return;
    }
    Token again;
    lexer.NextToken(again); // the \field word
    // Any other field keeps its result, the text the writer showed (a date, a page number, a cross
    // reference): its instruction is skipped and the result group is read on as body text. Each field is
    // looked through once more above; fields nested in results deeper than this are dropped whole, so
    // hostile nesting cannot make the reading quadratic.
    if (int64_t(m_fieldResultLevels.size()) >= kMaxFieldResultNesting) {
        ParseConsume(lexer);
        return;
    }
    Token t;
    while (lexer.NextToken(t)) {
        oLastToken = t;
        if (t.kind == RTFLexer::OpenGroup) {
            openGroup();
        } else if (t.kind == RTFLexer::CloseGroup) {
            closeGroup();
            if (iGroupLevel < entry)
                return; // a field without a result
        } else if (t.kind == RTFLexer::ControlWord && iGroupLevel == entry + 1 &&
                   lexer.GetText(t.name).compare(QLatin1String("\\fldrslt"), Qt::CaseInsensitive) == 0) {
            m_fieldResultLevels.push_back(iGroupLevel);
            return;
        }
    }
}

bool RTFReader::FieldIsHyperLink(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    bool pictureSeen = false;
    Token t;
    while (lexer.NextToken(t)) {
        switch (t.kind) {
        case RTFLexer::OpenGroup:
            ++iGroupLevel;
            break;
        case RTFLexer::CloseGroup:
            --iGroupLevel;
            if (iGroupLevel < start)
                return false;
            break;
        case RTFLexer::ControlWord: {
            const QString word = lexer.GetText(t.name).toLower();
            if (word == QLatin1String("\\pict") || word == QLatin1String("\\shppict") ||
                word == QLatin1String("\\nonshppict"))
                pictureSeen = true;
            break;
        }
        case RTFLexer::Text:
            if (!pictureSeen && containsHyperlinkWord(lexer.GetText(t.data)))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

bool RTFReader::FieldIsShpPict(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    Token t;
    while (lexer.NextToken(t)) {
        if (t.kind == RTFLexer::OpenGroup) {
            ++iGroupLevel;
        } else if (t.kind == RTFLexer::CloseGroup) {
            --iGroupLevel;
            if (iGroupLevel < start)
                return false;
        } else if (t.kind == RTFLexer::ControlWord &&
                   lexer.GetText(t.name).compare(QLatin1String("\\shppict"), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void RTFReader::ParseHyperlink(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel;
    // The level inside the group that holds \datafield, whose binary data is not text; -1 outside it. The data
    // ends with that group, so a result after it («{\*\datafield …}}{\fldrslt …}») is read.
    int64_t dataFieldLevel = -1;
    int64_t instructionLevel = -1; // the level inside the open \fldinst group; -1 outside it
    // From the text that holds the word HYPERLINK to the end of its instruction (or of its group, outside
    // one), every piece of text is the link's address, however escapes and line breaks split it.
    bool inAddress = false;
    int64_t addressLevel = 0;
    EntryName address;
    address.endsAtSemicolon = false;
    const auto endAddress = [&] {
        if (inAddress)
            oStyleAttributes.hyperlink = linkAddress(address.take());
        inAddress = false;
    };

    Token t;
    while (lexer.NextToken(t)) {
        oLastToken = t;
        const bool dataField = dataFieldLevel >= 0;
        if (inAddress && !dataField) {
            address.unicodeSkipCount = oStyleAttributes.unicodeSkipCount;
            const bool piece = readNamePiece(t, lexer, address);
            oStyleAttributes.unicodeSkipCount = address.unicodeSkipCount;
            if (piece)
                continue;
        }
        switch (t.kind) {
        case RTFLexer::OpenGroup:
            ++iGroupLevel;
            break;
        case RTFLexer::CloseGroup:
            --iGroupLevel;
            if (dataFieldLevel >= 0 && iGroupLevel < dataFieldLevel)
                dataFieldLevel = -1;
            if (inAddress && iGroupLevel < addressLevel)
                endAddress();
            if (instructionLevel >= 0 && iGroupLevel < instructionLevel)
                instructionLevel = -1;
            if (iGroupLevel < start) {
                oStyleAttributes.reset();
                return;
            }
            break;
        case RTFLexer::Text: {
            const QByteArray bytes = lexer.GetData(t.data);
            if (!inAddress && containsHyperlinkWord(QString::fromLatin1(bytes))) {
                inAddress = true;
                addressLevel = instructionLevel >= 0 ? instructionLevel : iGroupLevel;
                address.encoding = nameEncoding(oStyleAttributes.font.characterSet);
                address.addText(bytes);
            } else if (!dataField && instructionLevel < 0) {
                // The instruction of a field nested in the link's text (a table of contents' page reference)
                // is no text either.
                EmitTextSegment(DecodeTextData(bytes));
            }
            break;
        }
        case RTFLexer::HexChar:
            if (!bInCommentGroup && instructionLevel < 0)
                ParseHexRun(t, lexer);
            break;
        case RTFLexer::ControlSymbol: {
            // The escaped characters of the link's text are text; every other symbol is dropped.
            const QByteArray symbol = lexer.GetData(t.name);
            if (!dataField && instructionLevel < 0 && (symbol == "\\\\" || symbol == "\\{" || symbol == "\\}"))
                EmitEscapedCharacter(QString(QLatin1Char(symbol.at(1))));
            break;
        }
        case RTFLexer::ControlWord: {
            const QString word = lexer.GetText(t.name).toLower();
            if (word == QLatin1String("\\u")) {
                // The link's own characters outside the code page are content like any other text.
                QByteArray rest;
                const QString characters = ParseUnicodeString(t, lexer, &rest);
                emitUnicodeRun(characters, rest, !dataField && instructionLevel < 0);
                break;
            }
            bool handled = false;
            setFormattingWord(word, t, lexer, &handled);
            if (handled)
                break;
            if (word == QLatin1String("\\datafield"))
                dataFieldLevel = iGroupLevel;
            else if (word == QLatin1String("\\fldinst"))
                instructionLevel = iGroupLevel;
            else if (word == QLatin1String("\\tab") && !dataField && instructionLevel < 0)
                EmitTextSegment(QStringLiteral("\t")); // as a table of contents sets its page numbers off
            else if (word == QLatin1String("\\fldrslt")) {
                endAddress(); // a result inside an unclosed instruction is the link's text
                instructionLevel = -1;
            }
            else if (word != QLatin1String("\\cb") && word != QLatin1String("\\field"))
                IsUnknownCommand(lexer.GetText(t.name), QStringLiteral("RTFReader.ParseHyperlink"));
            break;
        }
        default:
            break;
        }
    }
    endAddress();
}

// ---- Diagnostics ---------------------------------------------------------------------------------

QString RTFReader::logFolder() const
{
    if (!sLogFolder.isEmpty())
        return sLogFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void RTFReader::IsUnknownCommand(const QString& command, const QString& where)
{
    if (!bDiagnostics)
        return;
    if (!arsKnownCommands.contains(command, Qt::CaseInsensitive))
        LogMissingCommands(where + QStringLiteral(": ") + command);
}

void RTFReader::LogMissingCommands(const QString& line)
{
    QFile file(logFolder() + QStringLiteral("/RTF Missing Commands.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw IOException(QStringLiteral("cannot write %1").arg(file.fileName()));
    file.write((line + QLatin1Char('\n')).toUtf8());
}

void RTFReader::LogAllCommands(const QByteArray& rtf)
{
    const QString path = logFolder() + QStringLiteral("/RTF Command Log.txt");
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw IOException(QStringLiteral("cannot write %1").arg(path));
    QTextStream out(&file);
    RTFLexer lexer(rtf);
    Token t;
    int64_t depth = 0;
    while (lexer.NextToken(t)) {
        switch (t.kind) {
        case RTFLexer::ControlSymbol:
            out << "ControlSymbol: " << lexer.GetText(t.name) << '\n';
            break;
        case RTFLexer::ControlWord:
            out << "ControlWord: " << lexer.GetText(t.name) << ": " << lexer.GetText(t.data) << '\n';
            break;
        case RTFLexer::OpenGroup:
            ++depth;
            out << "Group Begin: Level " << depth << '\n';
            break;
        case RTFLexer::CloseGroup:
            out << "Group End:  Level " << depth << '\n';
            --depth;
            break;
        case RTFLexer::HexChar:
            out << "HexValue: " << lexer.GetText(t.data) << '\n';
            break;
        case RTFLexer::Text:
            out << "Text: " << lexer.GetText(t.data) << ' ' << lexer.GetText(t.name) << '\n';
            break;
        case RTFLexer::Error:
            out << "Error: " << lexer.GetText(t.name) << '\n';
            break;
        default:
            break;
        }
    }
}

void RTFReader::SetupKnownCommands()
{
    // Words this reader recognises and leaves without effect: the diagnostics do not report them.
    static const char* const known[] = {
        "\\rtf", "\\adeff", "\\adeflang", "\\deff", "\\deflang", "\\deflangfe", "\\ansicpg", "\\uc",
        "\\cocoartf", "\\cocoatextscaling", "\\cocoaplatform", "\\viewkind", "\\viewscale", "\\viewzk",
        "\\generator", "\\title", "\\subject", "\\author", "\\manager", "\\company", "\\operator",
        "\\category", "\\keywords", "\\comment", "\\doccomm", "\\hlinkbase", "\\creatim", "\\revtim",
        "\\printim", "\\buptim", "\\version", "\\vern", "\\edmins", "\\nofpages", "\\nofwords",
        "\\nofchars", "\\nofcharsws", "\\id", "\\yr", "\\mo", "\\dy", "\\hr", "\\min", "\\sec",
        "\\userprops", "\\propname", "\\proptype", "\\staticval", "\\linkval", "\\revtbl", "\\rsidtbl",
        "\\rsid", "\\rsidroot", "\\insrsid", "\\charrsid", "\\sectrsid", "\\pararsid", "\\delrsid",
        "\\revised", "\\deleted", "\\revauth", "\\revdttm", "\\brdrt", "\\brdrb", "\\brdrl", "\\brdrr",
        "\\brdrs", "\\brdrw", "\\brdrcf", "\\brsp", "\\box", "\\tsrowd", "\\trowd", "\\trgaph",
        "\\trleft", "\\cellx", "\\cell", "\\row", "\\intbl", "\\nestcell", "\\nestrow", "\\tscellwidthfts",
        "\\tblind", "\\tblindtype", "\\trftsWidth", "\\trautofit", "\\mmathPr", "\\mmathFont",
        "\\mbrkBin", "\\mbrkBinSub", "\\msmallFrac", "\\mdispDef", "\\mlMargin", "\\mrMargin",
        "\\mdefJc", "\\mwrapIndent", "\\mintLim", "\\mnaryLim", "\\widowctrl", "\\ftnbj", "\\aenddoc",
        "\\trackmoves", "\\trackformatting", "\\donotembedsysfont", "\\relyonvml", "\\donotembedlingdata",
        "\\grfdocevents", "\\validatexml", "\\showplaceholdtext", "\\ignoremixedcontent",
        "\\saveinvalidxml", "\\showxmlerrors", "\\noxlattoyen", "\\expshrtn", "\\noultrlspc",
        "\\dntblnsbdb", "\\nospaceforul", "\\formshade", "\\horzdoc", "\\dgmargin", "\\dghspace",
        "\\dgvspace", "\\dghorigin", "\\dgvorigin", "\\dghshow", "\\dgvshow", "\\jexpand",
        "\\viewbksp", "\\pgbrdrhead", "\\pgbrdrfoot", "\\splytwnine", "\\ftnlytwnine", "\\htmautsp",
        "\\nolnhtadjtbl", "\\useltbaln", "\\alntblind", "\\lytcalctblwd", "\\lyttblrtgr", "\\lnbrkrule",
        "\\nobrkwrptbl", "\\snaptogridincell", "\\allowfieldendsel", "\\wrppunct", "\\asianbrkrule",
        "\\newtblstyruls", "\\nogrowautofit", "\\usenormstyforlist", "\\noindnmbrts", "\\felnbrelev",
        "\\nocxsptable", "\\indrlsweleven", "\\noafcnsttbl", "\\afelev", "\\utinl", "\\hwelev",
        "\\spltpgpar", "\\notcvasp", "\\notbrkcnstfrctbl", "\\notvatxbx", "\\krnprsnet",
        "\\cachedcolbal", "\\nouicompat", "\\fet", "\\themelang", "\\themelangfe", "\\themelangcs",
        "\\sectd", "\\linex", "\\endnhere", "\\sectlinegrid", "\\sectdefaultcl", "\\sftnbj",
        "\\lang", "\\langfe", "\\langnp", "\\langfenp", "\\loch", "\\hich", "\\dbch", "\\af", "\\afs",
        "\\ltrch", "\\rtlch", "\\ltrpar", "\\rtlpar", "\\kerning", "\\insrsid", "\\wrapdefault",
        "\\aspalpha", "\\aspnum", "\\faauto", "\\adjustright", "\\rin", "\\lin", "\\itap", "\\nowidctlpar",
        "\\outlinelevel", "\\keepn", "\\keep", "\\noproof", "\\ls", "\\ilvl", "\\listtext", "\\pntext",
        "\\listtable", "\\listoverridetable", "\\latentstyles", "\\lsdstimax", "\\lsdlockeddef",
        "\\datastore", "\\themedata", "\\colorschememapping", "\\xmlnstbl", "\\wgrffmtfilter",
        "\\pgdsctbl", "\\paperw", "\\paperh", "\\margl", "\\margr", "\\margt", "\\margb", "\\up",
        "\\dn", "\\header", "\\footer", "\\headery", "\\footery",
    };
    arsKnownCommands.clear();
    for (const char* word : known)
        arsKnownCommands.append(QString::fromLatin1(word));
}
