// The numbering reader of the Word importer.
#include "WordNumbering.h"

#include "RTFEncoding.h"
#include "RTFUtilities.h"
#include "Text.h"
#include "VUVImporter.h"
#include "WordTheme.h"

namespace VUVImporter {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// A level index read from the text; -1 outside 0..8.
int64_t levelIndex(const QString& value)
{
    // For example, ilvl "3" gives 3, while "9" or a negative value gives -1, which the readers
    // take as no level.
    const int64_t level = Text::leadingInteger(value);
    return level >= 0 && level < WordNumbering::kLevels ? level : -1;
}

// The label text of a bullet level in `font`: a symbol font's characters are the ones it shows, through
// the tables the RTF reader uses; a character from any other font's private area cannot be shown as such
// and becomes the bullet.
QString bulletText(const QString& text, const QString& font)
{
    QString shown;
    // The symbol-font tables run first, so only characters that they leave in the private area
    // U+E000 to U+F8FF become the bullet U+2022.
    for (const QChar c : RTFEncoding::symbolText(text, font))
        shown += c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF ? QChar(0x2022) : c;
    return shown;
}

} // namespace

QString WordNumbering::formatNumber(int64_t value, const QString& format)
{
    using RTFUtilities::NumberStyle;
    // An empty result makes a "%n" of this level vanish from the label.
    if (same(format, key("none")))
        return QString();
    // Only 0 to 9 are padded: 7 gives "07", while 12 or a negative value falls through and comes
    // out plain decimal.
    if (same(format, key("decimalZero")) && value >= 0 && value < 10)
        return QLatin1Char('0') + QString::number(value);
    const std::pair<const char*, NumberStyle> styles[] = {
        {"lowerRoman", NumberStyle::LowerRoman},   {"upperRoman", NumberStyle::UpperRoman},
        {"lowerLetter", NumberStyle::LowerLetter}, {"upperLetter", NumberStyle::UpperLetter}};
    for (const auto& [name, style] : styles) {
        if (same(format, key(name)))
            return RTFUtilities::numberText(value, style);
    }
    // Every format not named above, "decimal" included, ends here.
    return QString::number(value);
}

bool WordNumbering::hasList(const QString& numId) const
{
    const auto it = Instances.find(numId);
    // A numId whose abstract definition was never read counts as no list, so the lookup checks the
    // definition too.
    return it != Instances.end() && definition(it->second) != nullptr;
}

const WordNumbering::Abstract* WordNumbering::definition(const Instance& instance) const
{
    const auto it = Abstracts.find(instance.abstractId);
    if (it == Abstracts.end())
        return nullptr;
    // With a numStyleLink, the first definition in id order whose styleLink names the same style
    // is used; when there is none, the linking definition itself serves, with whatever levels it
    // holds.
    if (it->second.numStyleLink.isEmpty())
        return &it->second;
    // The definition that is the linked numbering style holds the levels.
    for (const auto& [id, abstract] : Abstracts) {
        if (same(abstract.styleLink, it->second.numStyleLink))
            return &abstract;
    }
    return &it->second;
}

QString WordNumbering::nextLabel(const QString& numId, int64_t level)
{
    if (level < 0 || level >= kLevels)
        return QString();
    const auto found = Instances.find(numId);
    if (found == Instances.end())
        return QString();
    const Instance& instance = found->second;
    const Abstract* abstract = definition(instance);
    if (abstract == nullptr)
        return QString();
    // Counters are keyed by the instance's own abstractId, even when the levels come from a linked
    // definition.
    Counters& counters = m_counters[instance.abstractId];

    // A list that restarts the numbering (Word's "restart at") does so where it is first used.
    if (m_started.insert(numId).second) {
        // insert succeeds only on the list's first use, so its start overrides apply once;
        // deactivating a level makes the next step start at the override instead of counting on.
        for (const auto& [overridden, start] : instance.startOverrides) {
            counters.startOverride[size_t(overridden)] = start;
            counters.active[size_t(overridden)] = false;
        }
    }
    const auto startOf = [&](int64_t k) {
        // The level's start value: the override when one was applied, else the level's w:start.
        return counters.startOverride[size_t(k)].value_or(abstract->levels[size_t(k)].start);
    };
    // For example, a level with start 1 gives 1 on its first use and 2 on its next, until a
    // restart deactivates it.
    if (counters.active[size_t(level)]) {
        ++counters.value[size_t(level)];
    } else {
        counters.value[size_t(level)] = startOf(level);
        counters.active[size_t(level)] = true;
    }
    // The deeper levels start again, unless their restart setting says otherwise.
    for (int64_t k = level + 1; k < kLevels; ++k) {
        // Trace with restart 1 on level 2: using level 0 gives 0 < 1 and restarts it, using level
        // 1 does not; with restart 0 the test never holds, so the level never restarts.
        const int64_t restart = abstract->levels[size_t(k)].restart;
        if (restart < 0 || level < restart)
            counters.active[size_t(k)] = false;
    }

    const Level& definitionLevel = abstract->levels[size_t(level)];
    // A bullet's text is returned as is, though its counter has advanced above.
    if (same(definitionLevel.format, key("bullet")))
        return bulletText(definitionLevel.text, definitionLevel.font);
    QString label;
    const QString& text = definitionLevel.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "%N" with N from 1 to 9 names level N-1: "%1.%2." at level 1 with values 3 and 2 gives
        // "3.2."; a '%' without such a digit is copied literally.
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] >= QLatin1Char('1')
            && text[i + 1] <= QLatin1Char('9')) {
            const int64_t k = text[i + 1].unicode() - u'1';
            // A level not yet used in this run shows its start value.
            const int64_t value = counters.active[size_t(k)] ? counters.value[size_t(k)] : startOf(k);
            // With w:isLgl, every referenced level is written in decimal except one whose format
            // is "none".
            const QString format = definitionLevel.legal && !same(abstract->levels[size_t(k)].format, key("none"))
                ? key("decimal")
                : abstract->levels[size_t(k)].format;
            label += formatNumber(value, format);
            ++i;
        } else {
            label += text[i];
        }
    }
    return label;
}

Indents WordNumbering::levelIndents(const QString& numId, int64_t level) const
{
    const auto found = Instances.find(numId);
    const Abstract* abstract = found == Instances.end() ? nullptr : definition(found->second);
    // Unlike nextLabel, this lookup leaves the counters untouched.
    if (abstract == nullptr || level < 0 || level >= kLevels)
        return Indents();
    return abstract->levels[size_t(level)].indents;
}

void WordNumbering::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    const QString val = attribute(attributes, key("w:val"));
    if (same(name, key("w:abstractNum"))) {
        m_abstractId = attribute(attributes, key("w:abstractNumId"));
        // A repeated id starts a fresh definition in place of the earlier one; w:num does the same
        // below.
        Abstracts[m_abstractId] = Abstract();
        m_inAbstract = true;
        m_level = -1;
    } else if (same(name, key("w:num"))) {
        m_numId = attribute(attributes, key("w:numId"));
        Instances[m_numId] = Instance();
        m_inNum = true;
    } else if (m_inNum) {
        // An ilvl outside 0 to 8 leaves m_overrideLevel at -1, so the w:startOverride inside it is
        // dropped.
        Instance& instance = Instances[m_numId];
        if (same(name, key("w:abstractNumId")))
            instance.abstractId = val;
        else if (same(name, key("w:lvlOverride")))
            m_overrideLevel = levelIndex(attribute(attributes, key("w:ilvl")));
        else if (same(name, key("w:startOverride")) && m_overrideLevel >= 0)
            instance.startOverrides[m_overrideLevel] = Text::leadingInteger(val);
    } else if (m_inAbstract) {
        Abstract& abstract = Abstracts[m_abstractId];
        if (same(name, key("w:styleLink"))) {
            abstract.styleLink = val;
        } else if (same(name, key("w:numStyleLink"))) {
            abstract.numStyleLink = val;
        } else if (same(name, key("w:lvl"))) {
            // An invalid ilvl gives -1, and every child of that w:lvl is then ignored.
            m_level = levelIndex(attribute(attributes, key("w:ilvl")));
        } else if (m_level >= 0) {
            Level& level = abstract.levels[size_t(m_level)];
            if (same(name, key("w:start"))) {
                level.start = Text::leadingInteger(val);
            } else if (same(name, key("w:numFmt"))) {
                level.format = val;
            } else if (same(name, key("w:lvlText"))) {
                level.text = val;
            } else if (same(name, key("w:lvlRestart"))) {
                level.restart = Text::leadingInteger(val);
            } else if (same(name, key("w:isLgl"))) {
                level.legal = onOffValue(val);
            } else if (same(name, key("w:rFonts"))) {
                // No theme is passed here, and an empty result keeps any font already set.
                const QString font = latinFont(attributes, nullptr);
                if (!font.isEmpty())
                    level.font = font;
            } else if (same(name, key("w:ind"))) {
                level.indents = indentsValue(attributes);
            }
        }
    }
}

void WordNumbering::EndElement(const QString& name)
{
    // Resetting the reading state keeps elements after a block from landing in the definition,
    // level or list that has ended.
    if (same(name, key("w:abstractNum"))) {
        m_inAbstract = false;
        m_level = -1;
    } else if (same(name, key("w:lvl"))) {
        m_level = -1;
    } else if (same(name, key("w:num"))) {
        m_inNum = false;
    } else if (same(name, key("w:lvlOverride"))) {
        m_overrideLevel = -1;
    }
}

} // namespace VUVImporter
