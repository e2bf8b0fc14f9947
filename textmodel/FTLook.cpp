/*
 * Defines equality and hashing for item looks, and the per-document table that lets equal looks
 * share one entry. sameAs and hash cover the same fields and leave out inTable, so an entry's
 * table mark never splits two otherwise equal looks. share hands the caller the table's equal
 * entry, or adds the caller's entry, copying it first when another holder still has it, and marks
 * it as read only. FTObject's editLook then copies a marked entry before any change. share runs
 * prune once the table reaches its threshold, and prune drops the entries that only the table
 * still holds.
 */
#include "FTLook.h"

#include <QHash>
#include <functional>

namespace {

// Folds one value's standard hash into the seed. Each step depends on the seed so far, so the
// order of the calls changes the result.
template <class T> void mix(size_t& seed, const T& value)
{
    seed ^= std::hash<T>{}(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

// Hashes the bit pattern, matching sameAs: 0 and -0 hash apart, and the same NaN pattern hashes
// alike.
void mixDouble(size_t& seed, double value)
{
    mix(seed, std::bit_cast<uint64_t>(value));
}

} // namespace

bool FTLook::sameAs(const FTLook& o) const
{
    return backgroundColor == o.backgroundColor && hyperLinkColor == o.hyperLinkColor
           && hyperLinkColorDisabled == o.hyperLinkColorDisabled && hyperLinkColorRollover == o.hyperLinkColorRollover
           && hyperLinkColorVisited == o.hyperLinkColorVisited && markColor == o.markColor
           && shadowColor == o.shadowColor && textColor == o.textColor && same(colorOpacity, o.colorOpacity)
           && same(shadowAngle, o.shadowAngle) && same(shadowBlur, o.shadowBlur)
           && same(shadowOffset, o.shadowOffset) && same(shadowOpacity, o.shadowOpacity) && HyperLink == o.HyperLink
           && hasShadow == o.hasShadow && inNewWindow == o.inNewWindow && marked == o.marked
           && noHyperlinkUlDisabled == o.noHyperlinkUlDisabled && noHyperlinkUlNormal == o.noHyperlinkUlNormal
           && noHyperlinkUlRollover == o.noHyperlinkUlRollover && noHyperlinkUlVisited == o.noHyperlinkUlVisited
           && strikeThrough == o.strikeThrough && underline == o.underline
           && useBackgroundColor == o.useBackgroundColor && useCustomHyperLinkColor == o.useCustomHyperLinkColor
           && UseDefaultTextColor == o.UseDefaultTextColor && bold == o.bold && italic == o.italic
           && font == o.font && fontSize == o.fontSize && same(originalFontSize, o.originalFontSize)
           && characterSpacing == o.characterSpacing && characterStyle == o.characterStyle
           && scriptLevel == o.scriptLevel;
}

size_t FTLook::hash() const
{
    size_t seed = 0;
    // Each step packs two 32-bit colours into one 64-bit value, here the text colour in the high
    // half and the background in the low half.
    mix(seed, (uint64_t(textColor.rgba()) << 32) | backgroundColor.rgba());
    mix(seed, (uint64_t(markColor.rgba()) << 32) | shadowColor.rgba());
    mix(seed, (uint64_t(hyperLinkColor.rgba()) << 32) | hyperLinkColorRollover.rgba());
    mix(seed, (uint64_t(hyperLinkColorVisited.rgba()) << 32) | hyperLinkColorDisabled.rgba());
    mixDouble(seed, colorOpacity);
    mixDouble(seed, shadowAngle);
    mixDouble(seed, shadowBlur);
    mixDouble(seed, shadowOffset);
    mixDouble(seed, shadowOpacity);
    mix(seed, size_t(qHash(HyperLink)));
    // The fourteen flags take bits 0 to 13, one bit each.
    const uint32_t flags = uint32_t(hasShadow) | uint32_t(inNewWindow) << 1 | uint32_t(marked) << 2
                           | uint32_t(noHyperlinkUlDisabled) << 3 | uint32_t(noHyperlinkUlNormal) << 4
                           | uint32_t(noHyperlinkUlRollover) << 5 | uint32_t(noHyperlinkUlVisited) << 6
                           | uint32_t(strikeThrough) << 7 | uint32_t(underline) << 8
                           | uint32_t(useBackgroundColor) << 9 | uint32_t(useCustomHyperLinkColor) << 10
                           | uint32_t(UseDefaultTextColor) << 11 | uint32_t(bold) << 12 | uint32_t(italic) << 13;
    mix(seed, flags);
    mix(seed, size_t(qHash(font)));
    mix(seed, fontSize);
    mixDouble(seed, originalFontSize);
    mix(seed, characterSpacing);
    mix(seed, characterStyle);
    mix(seed, scriptLevel);
    return seed;
}

const std::shared_ptr<FTLook>& FTLook::defaultEntry()
{
    // Built once and marked as in a table, so editLook copies it before any change.
    static const std::shared_ptr<FTLook> entry = [] {
        auto e = std::make_shared<FTLook>();
        e->inTable = true;
        return e;
    }();
    return entry;
}

void FTLookTable::share(std::shared_ptr<FTLook>& entry)
{
    if (!entry)
        return;
    // Lookup goes by look, not by pointer, and an equal table entry replaces the caller's.
    const auto it = entries.find(entry);
    if (it != entries.end()) {
        entry = *it;
        return;
    }
    // Pruning runs before the insert, so it never drops the entry being added.
    if (entries.size() >= pruneAt)
        prune();
    if (!entry->inTable) {
        // Only an entry no other item holds is marked, so no item ever sees its entry change.
        if (entry.use_count() > 1)
            entry = std::make_shared<FTLook>(*entry);
        entry->inTable = true;
    }
    entries.insert(entry);
}

// Example: a prune that leaves 100 entries sets the next one for 200; one that leaves 10 sets it
// for 64.
void FTLookTable::prune()
{
    for (auto it = entries.begin(); it != entries.end();) {
        // A count of 1 means the table is the only holder.
        if (it->use_count() == 1)
            it = entries.erase(it);
        else
            ++it;
    }
    // The table may grow to twice what is in use before it is pruned again.
    pruneAt = std::max<size_t>(64, entries.size() * 2);
}
