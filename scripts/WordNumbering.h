// Reads the numbering part of a Word package (its list definitions) and gives each list paragraph its
// label: a bullet, or a number of its level in the level's format and text ("%1.", "(%2)").
#pragma once

#include "VUVImporter.h"
#include "WordPartReader.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace VUVImporter {

class WordNumbering : public WordPartReader {
public:
    // Word's lists have nine levels, 0 to 8.
    static constexpr int64_t kLevels = 9;

    struct Level {
        int64_t start = 0;
        QString format = QStringLiteral("decimal"); // w:numFmt
        QString text;                               // w:lvlText, "%1." and the like
        int64_t restart = -1; // w:lvlRestart: -1 after any higher level, 0 never, n after levels below n
        bool legal = false;   // w:isLgl: every number in the label in decimal
        QString font;         // the Latin font of the level's label (w:rPr/w:rFonts); empty when not given
        Indents indents;      // the level's paragraph indents (w:pPr/w:ind)
    };
    struct Abstract {
        std::array<Level, kLevels> levels;
        QString styleLink;    // w:styleLink: the numbering style this definition is
        QString numStyleLink; // w:numStyleLink: the definition lies with that numbering style
    };
    struct Instance {
        QString abstractId;
        std::map<int64_t, int64_t> startOverrides; // level → w:startOverride
    };

    // Definitions by w:abstractNumId and lists by w:numId.
    std::map<QString, Abstract> Abstracts;
    std::map<QString, Instance> Instances;

    // Whether the list `numId` is defined (numId "0" means "no list").
    bool hasList(const QString& numId) const;
    // The label of the next paragraph of list `numId` at `level`, and the counters advanced for it; empty
    // when the list is not defined or its level shows nothing. A bullet in a symbol font (Symbol's "·" or
    // U+F0B7, Wingdings' "§") becomes the character the font shows ("•", "▪"); any other bullet from a font's
    // private codes becomes "•".
    QString nextLabel(const QString& numId, int64_t level);
    // The indents that list `numId` gives its paragraphs at `level`; none when it is not defined.
    Indents levelIndents(const QString& numId, int64_t level) const;

    // A number in one of Word's formats: decimal, decimalZero, lowerLetter, upperLetter, lowerRoman,
    // upperRoman; "none" gives nothing, and any other format decimal.
    static QString formatNumber(int64_t value, const QString& format);

protected:
    void StartElement(const QString& name, const XmlAttributeList& attributes) override;
    void EndElement(const QString& name) override;

private:
    const Abstract* definition(const Instance& instance) const;

    // Counters are kept by definition: lists that share one go on counting together, as in Word.
    struct Counters {
        std::array<int64_t, kLevels> value{};
        std::array<bool, kLevels> active{};
        std::array<std::optional<int64_t>, kLevels> startOverride{};
    };
    std::map<QString, Counters> m_counters;
    std::set<QString> m_started; // the lists whose start overrides have been applied

    // Reading state.
    bool m_inAbstract = false; // inside w:abstractNum
    QString m_abstractId;
    int64_t m_level = -1; // inside its w:lvl
    bool m_inNum = false; // inside w:num
    QString m_numId;
    int64_t m_overrideLevel = -1;
};

} // namespace VUVImporter
