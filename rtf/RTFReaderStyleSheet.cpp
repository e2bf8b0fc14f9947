// The stylesheet destination of the RTF reader: named paragraph and character styles, kept by name.
#include "RTFReader.h"

#include "RTFUtilities.h"

#include <cmath>

namespace {

using Token = RTFLexer::Token;

// Where-names passed to IsUnknownCommand, telling which parser met a word it does not handle.
const QString kParseStyleSheet = QStringLiteral("RTFReader.ParseStyleSheet");
const QString kParseCharacterStyles = QStringLiteral("RTFReader.ParseCharacterStyles");

} // namespace

// A copy of the table's array in first-read order; the style records are shared, so changes made
// through them reach the reader's own.
std::vector<std::shared_ptr<RTFParagraphStyle>> RTFReader::getParagraphStyles() const
{
    return dictParagraphStyles.values();
}

std::vector<std::shared_ptr<RTFCharacterStyle>> RTFReader::getCharacterStyles() const
{
    return dictCharacterStyles.values();
}

// The match ignores case, and the answer is the name as stored: asking for "heading 1" gives
// "Heading 1" when that was the name read.
QString RTFReader::LookUpStyle(const QString& name) const
{
    const auto style = dictParagraphStyles.find(name);
    return style ? style->getStyleName() : QString();
}

// The word is lowercased before comparing, so \FS is read as \fs; n is the parameter as a number
// and t its text, which only \super and \sub read. Words for both kinds of style come first; a
// null paragraph stops the search before the paragraph-only words, so a character style rejects
// \ql or \li, while \cb is accepted there and changes nothing.
bool RTFReader::applyStyleWord(RTFCharacterStyle& style, RTFParagraphStyle* paragraph, const RTFLexer::Token& token,
                               const RTFLexer& lexer)
{
    const QString word = lexer.GetText(token.name).toLower();
    const QString t = lexer.GetText(token.data);
    const int64_t n = lexer.numberValue(token.data);

    if (word == QLatin1String("\\f")) {
        style.setFontName(LookUpFont(n).font);
    } else if (word == QLatin1String("\\fs")) {
        // Half-points to whole points, rounded half away from zero: \fs23 gives 11.5 and so 12.
        style.setFontSize(int64_t(std::llround(double(n) / 2.0)));
    } else if (word == QLatin1String("\\b")) {
        style.setBold(true); // a style cannot ask for bold off: \b0 too turns it on
    } else if (word == QLatin1String("\\i")) {
        style.setItalic(true);
    } else if (word == QLatin1String("\\strike")) {
        style.setStrikeThrough(true);
    } else if (word == QLatin1String("\\ul")) {
        style.setUnderline(true);
    } else if (word == QLatin1String("\\shad")) {
        style.setShadow(true);
    } else if (word == QLatin1String("\\expndtw")) {
        // Twips to the text model's unit, truncated: \expndtw120 gives 120 / 240 × 100 = 50.
        style.setCharacterSpacing(int64_t(double(n) / 240.0 * 100.0));
    } else if (word == QLatin1String("\\super")) {
        style.setScriptLevel(scriptValue(1, t));
    } else if (word == QLatin1String("\\sub")) {
        style.setScriptLevel(scriptValue(-1, t));
    } else if (word == QLatin1String("\\cf")) {
        style.setTextColor(colorNumber(n));
    } else if (word == QLatin1String("\\s")) {
        style.setStyleNumber(n);
    } else if (word == QLatin1String("\\shadc")) {
        style.setShadowColor(colorNumber(n));
    } else if (word == QLatin1String("\\shado")) {
        style.setShadowOpacity(n); // as the style stores it, not inverted as the body reads it
    } else if (word == QLatin1String("\\shadr")) {
        // Twips to points: \shadr40 gives 2.0.
        style.setShadowBlur(double(n) / 20.0);
    } else if (word == QLatin1String("\\shadx")) {
        style.setShadowOffset(double(n) / 20.0);
    } else if (word == QLatin1String("\\cb")) {
        if (paragraph)
            paragraph->setBackgroundColor(colorNumber(n));
    } else if (!paragraph) {
        return false;
    } else if (word == QLatin1String("\\ql")) {
        paragraph->setAlignment(1);
    } else if (word == QLatin1String("\\qc")) {
        paragraph->setAlignment(2);
    } else if (word == QLatin1String("\\qr")) {
        paragraph->setAlignment(3);
    } else if (word == QLatin1String("\\li")) {
        // Twips to inches at 1440 per inch: \li720 gives 0.5.
        paragraph->setLeftMargin(RTFUtilities::TWIPSToInches(n));
    } else if (word == QLatin1String("\\ri")) {
        paragraph->setRightMargin(RTFUtilities::TWIPSToInches(n));
    } else if (word == QLatin1String("\\fi")) {
        paragraph->setFirstIndent(RTFUtilities::TWIPSToInches(n));
    } else if (word == QLatin1String("\\sb")) {
        paragraph->setBeforeSpace(RTFUtilities::TWIPSToInches(n));
    } else if (word == QLatin1String("\\sa")) {
        paragraph->setAfterSpace(RTFUtilities::TWIPSToInches(n));
    } else if (word == QLatin1String("\\sl")) {
        // 240 per single line; 0 is automatic single spacing, a negative value an exact height.
        paragraph->setLineSpacing(n == 0 ? 1.0 : std::abs(double(n)) / 240.0);
    } else if (word == QLatin1String("\\slmult")) {
        paragraph->setLineSpacing(paragraph->getLineSpacing());
    } else {
        return false;
    }
    return true;
}

// Each entry written in braces sits at start + 1. A style record is filled as its words arrive and
// stored once its name is known; storing a name already held replaces the earlier record in its
// place.
void RTFReader::ParseStyleSheet(RTFLexer& lexer)
{
    const int64_t start = iGroupLevel; // the level inside the stylesheet group
    auto style = std::make_shared<RTFParagraphStyle>(QStringLiteral("unknown"));
    EntryName name;
    name.encoding = nameEncoding(oStyleAttributes.font.characterSet);
    name.unicodeSkipCount = oStyleAttributes.unicodeSkipCount;

    // Stores only when some name text was read; take() empties the name, so an entry already
    // stored at its ";" is not stored again when its brace closes.
    const auto store = [&] {
        if (!name.any)
            return;
        style->SetStyleName(name.take());
        dictParagraphStyles.insert(style->getStyleName(), style);
    };

    Token token;
    while (lexer.NextToken(token)) {
        if (token.kind == RTFLexer::CloseGroup) {
            --iGroupLevel;
            // Closing an entry's group brings the level back to start; closing the stylesheet
            // itself takes it below start and hands control back with iGroupLevel one under start.
            if (iGroupLevel <= start)
                store(); // an entry without its ";" still has its name
            if (iGroupLevel < start)
                return;
            oLastToken = token;
            continue;
        }
        oLastToken = token;
        if (token.kind == RTFLexer::OpenGroup) {
            ++iGroupLevel;
            // A new entry: a fresh record and an empty name, dropping any name text of an entry
            // that never finished.
            if (iGroupLevel == start + 1) {
                style = std::make_shared<RTFParagraphStyle>(QStringLiteral("unknown"));
                name.take();
            }
            continue;
        }
        // The whole character-style entry is read by ParseCharacterStyles, which returns after the
        // brace that closes it, with the level back at start for a braced entry.
        if (token.kind == RTFLexer::ControlWord
            && lexer.GetText(token.name).compare(QLatin1String("\\cs"), Qt::CaseInsensitive) == 0) {
            ParseCharacterStyles(lexer, lexer.numberValue(token.data));
            if (iGroupLevel < start)
                return; // an entry written without braces ends with the stylesheet's own closing brace
            continue;
        }
        // Text in groups nested inside an entry (key codes, revision marks) is not part of the name.
        if (iGroupLevel <= start + 1 && readNamePiece(token, lexer, name)) {
            if (name.complete) {
                store();
                if (iGroupLevel == start) // entries written without braces: the next one is a new style
                    style = std::make_shared<RTFParagraphStyle>(QStringLiteral("unknown"));
            }
            continue;
        }
        // The paragraph style is passed as both arguments, so character and paragraph words alike
        // go to the same record; words of no row only reach the diagnostics.
        if (token.kind == RTFLexer::ControlWord && !applyStyleWord(*style, style.get(), token, lexer))
            IsUnknownCommand(lexer.GetText(token.name), kParseStyleSheet);
    }
    // The lexer ran out before the stylesheet's closing brace: the entry being read is kept if it
    // has a name.
    store();
}

void RTFReader::ParseCharacterStyles(RTFLexer& lexer, int64_t number)
{
    // When the \cs word sits inside its entry's group, start is that entry's level, and the first
    // closing brace below it ends the entry.
    const int64_t start = iGroupLevel; // the level inside the entry's group
    auto style = std::make_shared<RTFCharacterStyle>(QStringLiteral("Unknown"));
    style->setStyleNumber(number);
    EntryName name;
    name.encoding = nameEncoding(oStyleAttributes.font.characterSet);
    name.unicodeSkipCount = oStyleAttributes.unicodeSkipCount;

    const auto store = [&] {
        if (!name.any)
            return;
        style->SetStyleName(name.take());
        dictCharacterStyles.insert(style->getStyleName(), style);
    };

    Token token;
    while (lexer.NextToken(token)) {
        if (token.kind == RTFLexer::CloseGroup) {
            --iGroupLevel;
            if (iGroupLevel < start) {
                store();
                return;
            }
            oLastToken = token;
            continue;
        }
        oLastToken = token;
        if (token.kind == RTFLexer::OpenGroup) {
            ++iGroupLevel;
            continue;
        }
        // Name pieces are taken only at the entry's own level; text inside its nested groups is
        // ignored.
        if (iGroupLevel <= start && readNamePiece(token, lexer, name)) {
            if (name.complete)
                store();
            continue;
        }
        // A null paragraph limits the word to the character rows of applyStyleWord.
        if (token.kind == RTFLexer::ControlWord && !applyStyleWord(*style, nullptr, token, lexer))
            IsUnknownCommand(lexer.GetText(token.name), kParseCharacterStyles);
    }
    // Input ended inside the entry: it is kept if a name was read.
    store();
}
