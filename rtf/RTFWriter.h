// Turns the setter calls of a document, its paragraphs, their items and the named styles into one RTF text.
#pragma once

#include "Color.h"
#include "RTFCharacterStyle.h"
#include "RTFContext.h"
#include "RTFDocumentAttributes.h"
#include "RTFParagraphStyle.h"
#include "RTFWriterTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The calling order: named styles (addCharacterStyle, addParagraphStyle); setInfoGroup, setPageSize and
// setDocumentMargins; then per paragraph newParagraph, its setters and addTabStop, and per item startGroup,
// the item's setters, setText or setPicture, endGroup; last getRTF.
class RTFWriter {
public:
    RTFWriter();
    RTFWriter(const RTFWriter&) = delete;
    RTFWriter& operator=(const RTFWriter&) = delete;

    // The platform's end-of-line sequence, written only where RTF readers skip it.
    inline static const QString EndOfLine = QStringLiteral("\n");

    // Named styles. A null style throws NilObjectException.
    void addCharacterStyle(std::shared_ptr<RTFCharacterStyle> style);
    void addParagraphStyle(std::shared_ptr<RTFParagraphStyle> style);
    // "\cs" or "\s", the style's number, a blank and its attribute text, for the first style of that name
    // (compared without regard to case); empty when no style has the name.
    QString getCharacterStyle(const QString& name) const;
    QString getParagraphStyle(const QString& name) const;

    // Lookups in the tables built by getRTF. A font or colour never collected throws OutOfBoundsException.
    QString getFontNumber(const QString& name) const; // "\f" and the number
    QString getColorNumber(Color color) const;        // the number as decimal text
    QString GetHyperLinkColorNumber() const;

    // Structure: a paragraph context per paragraph, an item context per run, tab or picture.
    void newParagraph();
    // The last paragraph written is a piece of a paragraph whose end is not part of the text (a copied range
    // that stops inside it): it gets no paragraph mark, so a reader joins it to the text that follows.
    void setLastParagraphOpen(bool open) { lastParagraphOpen = open; }
    void startGroup();
    void endGroup();
    // The context the setters address: the open item context, else the current paragraph (or default) context.
    RTFContext& getContext();

    // Document.
    void setInfoGroup(const QString& creator, const QString& version);
    void setPageSize(double width, double height);                                // inches
    void setDocumentMargins(double left, double right, double top, double bottom); // inches

    // Setters of the addressed context.
    void setAfterSpace(double inches) { getContext().afterSpace = inches; }
    void setAlignment(int64_t alignment) { getContext().alignment = alignment; }
    void setBackgroundColor(Color c);
    void setBeforeSpace(double inches) { getContext().beforeSpace = inches; }
    void setBold() { getContext().bold = true; }
    void setCharacterSpacing(int64_t spacing) { getContext().characterSpacing = spacing; }
    void setCharacterStyle(const QString& name) { getContext().characterStyleName = name; }
    void setFirstIndent(double inches) { getContext().firstIndent = inches; }
    void setFont(const QString& name) { getContext().font = name; }
    void setFontSize(int64_t points) { getContext().fontSize = points; }
    void setForegroundColor(Color c);
    void setHyperLink(const QString& address) { getContext().HyperLink = address; }
    void setItalic() { getContext().italic = true; }
    void setLeftMargin(double inches) { getContext().leftMargin = inches; }
    void setLineSpacing(double multiple) { getContext().lineSpacing = multiple; }
    void setPageBreak() { getContext().pageBreak = true; }
    void setParagraphBackgroundColor(Color c);
    void setParagraphStyle(const QString& name) { getContext().paragraphStyleName = name; }
    // The picture words and hexadecimal data of a picture, as the RTF utilities make them (ASCII).
    void setPicture(const QByteArray& pictureText) { getContext().pictData = QString::fromLatin1(pictureText); }
    void setRightMargin(double inches) { getContext().rightMargin = inches; }
    void setShadow() { getContext().shadow = true; }
    void setShadowBlur(double points) { getContext().shadowBlur = points; }
    void setShadowColor(Color c) { getContext().shadowColor = c; }
    void setShadowOffset(double points) { getContext().shadowOffset = points; }
    void setShadowOpacity(int64_t opacity) { getContext().shadowOpacity = opacity; }
    void setStrikeThrough() { getContext().strikeThrough = true; }
    // `size` is the text's size before it is reduced for the script.
    void setSubscript(int64_t size) { getContext().setSubscript(size); }
    void setSuperscript(int64_t size) { getContext().setSuperscript(size); }
    // Stores the text escaped for RTF, replacing an earlier text of the same context.
    void setText(const std::u32string& text) { getContext().text = escapeText(text); }
    void setUnderline() { getContext().underline = true; }
    void addTabStop(int64_t leader, double position) { getContext().addTabStop(leader, position); }

    // The whole RTF text: prolog, font and colour tables, stylesheet, information, page setup and paragraphs.
    QString getRTF();

    // Text as RTF: "\", "{" and "}" escaped, other ASCII unchanged, 160–255 as "\'hh", the rest as
    // "\uc0\uN " (signed 16-bit N), characters above U+FFFF as a surrogate pair of such escapes.
    static QString escapeText(const std::u32string& text);
    // A name (font, style, information text) escaped as text, so no name can open or close a group.
    static QString escapeName(const QString& name);
    // A link address for the HYPERLINK instruction: a double quote becomes %22, the rest is escaped as text.
    static QString escapeLink(const QString& address);

    // The character formatting words that named styles and item contexts share, in the writer's order:
    // font, size, bold, spacing (or "\kerning0"), italic, underline, strike-through.
    QString basicCharacterWords(const QString& font, int64_t fontSize, bool bold, int64_t characterSpacing,
                                bool italic, bool underline, bool strikeThrough) const;

    // A computed number as the writer writes it: the nearest integer, halves away from zero.
    static int64_t roundToInteger(double value);

private:
    void findFontNames();
    void findColors();
    void writeProlog();
    void writeFontTable();
    void writeColorTable();
    void writeStylesheet();
    void writeParagraphStyle(RTFParagraphStyle& style, int64_t number);
    void writeCharacterStyle(RTFCharacterStyle& style, int64_t number);
    void writeInfoGroup();
    void writePreliminaries();
    void writeContent();

    std::vector<std::unique_ptr<RTFContext>> contextList; // one per paragraph
    bool lastParagraphOpen = false;
    QString Creator;
    std::unique_ptr<RTFContext> defaultContext;
    RTFContext* currentContext = nullptr; // defaultContext until the first paragraph; never null
    RTFContext* subcontext = nullptr;     // the open item context, or null
    RTFDocumentAttributes docAttributes; // page size and margins in twips
    QStringList rtfData;
    QString Version;

    RTFWriterTable fontList;  // font name → "\fN"; the default context's font is font 0 and not listed
    RTFWriterTable colorList; // colour key → number as text
    int64_t iHyperlinkColor = -1;

    std::vector<std::shared_ptr<RTFCharacterStyle>> characterStyles;
    std::vector<std::shared_ptr<RTFParagraphStyle>> paragraphStyles;
};
