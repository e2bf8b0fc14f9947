// Event-raising RTF reader: runs the lexer over RTF bytes, keeps the formatting in effect and raises
// text, paragraph ends and pictures in document order for a subclass to build content from.
#pragma once

#include "Color.h"
#include "Picture.h"
#include "RTFDocumentAttributes.h"
#include "RTFEncoding.h"
#include "RTFFont.h"
#include "RTFLexer.h"
#include "RTFParagraphAttributes.h"
#include "RTFStyleAttributes.h"
#include "RTFCharacterStyle.h"
#include "RTFParagraphStyle.h"
#include "RTFStyleTable.h"
#include "RTFUtilities.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class RTFReader {
public:
    // `applyStyles` is kept for the consumer; the reader itself applies no named style.
    explicit RTFReader(bool applyStyles = false);
    virtual ~RTFReader() = default;
    RTFReader(const RTFReader&) = delete;
    RTFReader& operator=(const RTFReader&) = delete;

    // Reads the whole text and raises the events. A reader serves one call.
    // Throws OutOfBoundsException on a closing brace that has no open group (EndOfParsing is then not raised).
    void parse(const QByteArray& rtf);

    // The live records; read them inside an event handler for the formatting of that event's content.
    RTFStyleAttributes& getCurrentStyle() { return oStyleAttributes; }
    RTFParagraphAttributes& getCurrentParagraphAttributes() { return oParagraphAttributes; }

    // Font-table entry `number` (a copy), or an empty font without character set.
    RTFFont LookUpFont(int64_t number) const;
    // Colour-table entry `index`, counted from the first complete entry; black when there is none.
    Color LookUpColor(int64_t index) const;
    // The colour that RTF colour number `number` (\cf, \cb, \shadc) names. The table's empty first entry,
    // the automatic colour, is not stored, so the stored colours are numbers 1 onwards and number 0 is
    // the default text colour, black, whether or not the table wrote that entry.
    Color colorNumber(int64_t number) const { return LookUpColor(number - 1); }

    // The named styles of the stylesheet, in the order their names were first read: new arrays holding the
    // reader's own records. Empty before a stylesheet has been read.
    std::vector<std::shared_ptr<RTFParagraphStyle>> getParagraphStyles() const;
    std::vector<std::shared_ptr<RTFCharacterStyle>> getCharacterStyles() const;
    // The name of the paragraph style of that name (compared without regard to case); empty when none.
    QString LookUpStyle(const QString& name) const;

    // Writes every token of `rtf` to "RTF Command Log.txt" in the log folder. A developer aid.
    void LogAllCommands(const QByteArray& rtf);

    // The script level of a \super or \sub word with parameter text `parameter`.
    static int64_t scriptValue(int64_t defaultLevel, const QString& parameter);
    static bool booleanValue(int64_t value) { return value != 0; }

    // Groups nested deeper than this do not save formatting; their closing braces keep what is in effect.
    // Bounds the memory that hostile nesting can take.
    static constexpr int64_t kMaxSavedGroupLevels = 4096;
    // Fields whose result is read as text, nested in one another's results, at most this deep.
    static constexpr int64_t kMaxFieldResultNesting = 16;

protected:
    // Events, raised synchronously in document order; the defaults ignore them.
    virtual void StartOfParsing() {}
    virtual void TextSegment(const QString& text) { Q_UNUSED(text); }
    virtual void EscapedCharacter(const QString& text) { Q_UNUSED(text); }
    virtual void NewParagraph() {}
    virtual void NonbreakingSpace() {}
    virtual void NonbreakingHyphen() {}
    virtual void HyphenationPoint() {}
    virtual void AddPicture(const std::shared_ptr<Picture>& picture) { Q_UNUSED(picture); }
    virtual void EndOfParsing(const RTFDocumentAttributes& attributes) { Q_UNUSED(attributes); }

    // The stylesheet destination; the lexer stands after \stylesheet, inside its group. Reads to the group's
    // closing brace, keeping one paragraph style per \s entry and one character style per \cs entry.
    virtual void ParseStyleSheet(RTFLexer& lexer);
    // One character-style entry, from the token after its \cs word to the entry's closing brace.
    void ParseCharacterStyles(RTFLexer& lexer, int64_t number);

    // Token handling, shared with the destination parsers.
    void ParseControlWord(const RTFLexer::Token& token, RTFLexer& lexer);
    void ParseControlSymbol(const RTFLexer::Token& token, RTFLexer& lexer);
    void ParseText(const RTFLexer::Token& token, RTFLexer& lexer);
    // Reads the run of \'hh tokens that starts with `token` and emits it decoded as one text.
    void ParseHexRun(const RTFLexer::Token& token, RTFLexer& lexer);
    // Reads the run of \u words that starts with `token`, skipping each one's fallback. A surrogate
    // pair becomes one character, a lone surrogate or a value outside Unicode U+FFFD. A \uc word inside
    // the run sets the skip count and keeps the run going. Fallback bytes past the skip count end the
    // run and are handed back in `rest`, undecoded.
    QString ParseUnicodeString(const RTFLexer::Token& token, RTFLexer& lexer, QByteArray* rest = nullptr);
    // Consumes up to `count` fallback characters; answers the bytes of a text token past the count.
    QByteArray Skip(RTFLexer& lexer, int64_t count);
    // The token loop's group braces: an opening one saves the character formatting, a closing one restores
    // it (throwing OutOfBoundsException when no group is open) and ends an ignorable group it closes.
    void openGroup();
    void closeGroup();
    // A \shptxt word: its group is read as body text, even inside the shape's ignorable instructions.
    void enterShapeText();
    // Skips the rest of the current group.
    void ParseConsume(RTFLexer& lexer);
    // Reads one token and, when it opens a group, on to that group's end. Changes no field.
    void ConsumeGroup(RTFLexer& lexer);

    void ParseFontTable(RTFLexer& lexer);
    void ParseColorTable(RTFLexer& lexer);
    void ParseDocumentInfo(RTFLexer& lexer);
    void ParsePicture(RTFLexer& lexer);
    std::shared_ptr<Picture> openPicture(const QByteArray& bytes, int64_t width, int64_t height,
                                         int64_t goalWidth, int64_t goalHeight) const;
    std::shared_ptr<Picture> openMacPicture(const QByteArray& bytes, int64_t width, int64_t height,
                                            int64_t goalWidth, int64_t goalHeight) const;
    void ParseField(RTFLexer& lexer, const RTFLexer::Token& token);
    bool FieldIsHyperLink(RTFLexer& lexer);
    bool FieldIsShpPict(RTFLexer& lexer);
    void ParseHyperlink(RTFLexer& lexer);

    QString DecodeTextData(const QByteArray& data) const;
    static RTFEncoding GetCharacterSetEncoding(int64_t charset);
    // The encoding of text in `font`, by its character set: for none (-1) the table of a symbol font known
    // by name, else the document's; the document's for a set without a decoder; for the default set (1) the
    // \ansicpg code page when one was given; for the ANSI set (0) that code page when it is a single-byte
    // one, else 1252; for the symbol set (2) the font's own table (RTFEncoding::symbolFont); else the set's own.
    RTFEncoding textEncoding(const RTFFont& font) const;
    // True for a font of the symbol set (2), and for a symbol font known by name that names no set.
    static bool isSymbolFont(const RTFFont& font);
    void EmitTextSegment(const QString& text);
    void EmitEscapedCharacter(const QString& text);
    // The font of \deff onto the current formatting when it names no font (at the start, after \plain,
    // after the font table).
    void applyDefaultFont();
    // The reference mark of the footnote or endnote whose destination follows a \chftn word in the body:
    // its number, counted from \ftnstart or \aftnstart.
    QString footnoteMark(RTFLexer& lexer);

    // Diagnostics: with `bDiagnostics` off (the normal state) these do nothing.
    void IsUnknownCommand(const QString& command, const QString& where);
    void LogMissingCommands(const QString& line);
    void SetupKnownCommands();

    bool bApplyStyles = false;
    RTFStyleAttributes oStyleAttributes;
    RTFParagraphAttributes oParagraphAttributes;
    RTFDocumentAttributes oDocumentAttributes;
    // The document character set; 1252 until \ansi, \mac, \pc, \pca or \ansicpg says otherwise.
    RTFEncoding oEncoding;
    // The code page of \ansicpg when it has a decoder; none before (or without) one.
    RTFEncoding m_ansiCodePage;
    int64_t iGroupLevel = 0;
    bool bInCommentGroup = false;
    int64_t iStartCommentGroupLevel = 0;
    RTFLexer::Token oLastToken;
    std::map<int64_t, RTFFont> dictFonts;
    std::vector<Color> arColors;
    QStringList arsKnownCommands;
    RTFStyleTable<RTFParagraphStyle> dictParagraphStyles;
    RTFStyleTable<RTFCharacterStyle> dictCharacterStyles;

    bool bDiagnostics = false;
    QString sLogFolder; // where the diagnostics write; the Desktop folder unless set

private:
    // Reads font-table entries until a closing brace brings the level to `endLevel`.
    void parseFontTableUntil(RTFLexer& lexer, int64_t endLevel);
    void emitUnicodeRun(const QString& characters, const QByteArray& rest, bool raiseText);
    void setFormattingWord(const QString& word, const RTFLexer::Token& token, const RTFLexer& lexer,
                           bool* handled);
    void addTabStopEntry(const QString& entry);
    QString logFolder() const;

    // A name read from several tokens (a font or style name, a link address): text runs, the escaped
    // characters \\, \{ and \}, \'hh and \u pieces, to the ";" that ends a table entry. Bytes wait in `pending`
    // and are decoded together, so a character of a multi-byte set split over \'hh tokens decodes whole.
    struct EntryName {
        RTFEncoding encoding;        // the character set the name's bytes are read in
        bool endsAtSemicolon = true; // false for text that may hold ";", such as a link address
        int64_t unicodeSkipCount = 1;
        QByteArray pending;
        QString text;
        bool any = false;      // some name text has been read
        bool complete = false; // the ";" has been read

        // Text bytes; with `endsAtSemicolon`, only those before a ";", which completes the name (the rest of
        // the run is dropped).
        void addText(const QByteArray& bytes);
        void flush();
        // The name read so far, surrogate halves joined and lone ones replaced; the next name starts empty
        // with the same settings.
        QString take();
    };
    // Adds `token` to `name` when it is a piece of a name (reading a \u word's fallback too); false otherwise.
    bool readNamePiece(const RTFLexer::Token& token, RTFLexer& lexer, EntryName& name);
    // The character set a name in font `charset` is read in: the font's own when it has a decoder, else the
    // document's, so a name is never dropped for its character set.
    RTFEncoding nameEncoding(int64_t charset) const;

    // Applies a word of the stylesheet's table; character words only when `paragraph` is null. False for
    // a word of no row.
    bool applyStyleWord(RTFCharacterStyle& style, RTFParagraphStyle* paragraph, const RTFLexer::Token& token,
                        const RTFLexer& lexer);

    // The formatting saved by each open group, by level; an empty slot was never saved.
    std::vector<std::optional<RTFStyleAttributes>> m_groupStack;
    // Shape texts being read, innermost last: the level inside each \shptxt group and the ignorable-group
    // state to go back to when it closes.
    struct ShapeText {
        int64_t level = 0;
        bool inCommentGroup = false;
        int64_t commentGroupLevel = 0;
    };
    std::vector<ShapeText> m_shapeTexts;
    // The current shape's text has been read: its result for other readers is a copy.
    bool m_shapeHadText = false;
    // The levels inside the result groups of the fields being read as text, innermost last.
    std::vector<int64_t> m_fieldResultLevels;
    // True while the last tab-stop entry waits for the position of its \tx.
    bool m_bTabEntryOpen = false;
    // The \deff font number; -1 when the document names none.
    int64_t m_defaultFont = -1;
    // The numbers of the next footnote and endnote reference marks.
    int64_t m_nextFootnote = 1;
    int64_t m_nextEndnote = 1;
    // How the marks are numbered (\ftnnrlc, \aftnnrlc …); in decimal digits unless the document says.
    RTFUtilities::NumberStyle m_footnoteStyle = RTFUtilities::NumberStyle::Decimal;
    RTFUtilities::NumberStyle m_endnoteStyle = RTFUtilities::NumberStyle::Decimal;
};
