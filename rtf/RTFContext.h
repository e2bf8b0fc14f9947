// The formatting state of one paragraph or one item in the RTF writer, and its rendering as RTF.
#pragma once

#include "Color.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class RTFWriter;
class RTFWriterTable;

class RTFContext {
public:
    // A fresh context: nothing set, alignment 4 (none given), no tab stops, no item contexts.
    RTFContext();
    RTFContext(const RTFContext&) = delete;
    RTFContext& operator=(const RTFContext&) = delete;

    // Opens a fresh item context inside this one; nothing is copied into it. The context keeps ownership.
    RTFContext& newSubcontext();
    // Appends a tab stop as "leader;position" (position in inches).
    void addTabStop(int64_t leader, double position);
    void setSubscript(int64_t size);
    void setSuperscript(int64_t size);

    // Add this context's colours (background, text, paragraph background, shadow) and then those of its
    // item contexts to the writer's colour table, with empty values.
    void findColors(RTFWriterTable& colors) const;
    // Adds this context's font and then those of its item contexts to the writer's font table.
    void findFontNames(RTFWriterTable& fonts) const;
    // The context's RTF with one group per item context. Every font and colour must be in the writer's tables.
    QString getRTF(const RTFWriter& writer) const;

    // Copies the character and paragraph-spacing formatting of `source` (not indents, line spacing, tab stops,
    // script level, link, text, picture or item contexts).
    void copyAttributes(const RTFContext& source);
    // 0 when both are single tabs or their main formatting is equal, −1 otherwise.
    int64_t Operator_Compare(const RTFContext& other) const;
    // A diagnostic listing of the context, one labelled line per item.
    QString dump() const;

    double afterSpace = 0;  // inches
    int64_t alignment = 4;  // 0 left, 1 centred, 2 right, 3 justified, 4 none given
    Color backgroundColor;
    double beforeSpace = 0; // inches
    bool bold = false;
    int64_t characterSpacing = 0; // the text model's unit: 100 per 240 twips
    QString characterStyleName;
    double firstIndent = 0; // inches
    QString font;
    int64_t fontSize = 0; // points
    Color foregroundColor;
    QString HyperLink; // not empty makes the text a link
    bool italic = false;
    double leftMargin = 0;  // inches
    double lineSpacing = 0; // a multiple of single spacing
    bool pageBreak = false;
    Color paragraphBackgroundColor;
    QString paragraphStyleName;
    QString pictData; // picture words and hexadecimal data, ready for RTF
    bool plain = false;
    double rightMargin = 0; // inches
    bool shadow = false;
    double shadowBlur = 0; // points
    Color shadowColor;
    double shadowOffset = 0; // points
    int64_t shadowOpacity = 0;
    bool strikeThrough = false;
    QStringList tabstops; // "leader;position in inches", in the order added
    QString text;         // already escaped for RTF
    bool underline = false;
    bool useBackgroundColor = false;
    bool useForegroundColor = false;
    bool useParagraphBackgroundColor = false;

private:
    std::vector<std::unique_ptr<RTFContext>> contextList;
    int64_t scriptLevel = 0; // 1 superscript, −1 subscript, 0 normal
};
