// The look of a paragraph item: its colours, lines, link, shadow and, for text, face, size and style. Items
// hold their look as a shared entry: copies of an item share it, and the document keeps a table of the looks
// in use so that items that look alike share one entry. An entry is never changed while it is shared; an
// item that changes its look first takes a copy of its own (copy on write).
#pragma once

#include "Color.h"

#include <QString>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_set>

struct FTLook {
    // --- every item ---
    Color backgroundColor = Color::white(); // painted only while useBackgroundColor is set
    Color hyperLinkColor = Color::fromRGB(0x0000FF);
    Color hyperLinkColorDisabled = Color::fromRGB(0xC0C0C0);
    Color hyperLinkColorRollover = Color::fromRGB(0xFF0000);
    Color hyperLinkColorVisited = Color::fromRGB(0x800080);
    Color markColor;
    Color shadowColor;
    Color textColor;
    double colorOpacity = 0;
    double shadowAngle = 0;
    double shadowBlur = 0;
    double shadowOffset = 0;
    double shadowOpacity = 0;
    QString HyperLink;
    bool hasShadow = false;
    bool inNewWindow = false;
    bool marked = false;
    bool noHyperlinkUlDisabled = false;
    bool noHyperlinkUlNormal = false;
    bool noHyperlinkUlRollover = false;
    bool noHyperlinkUlVisited = false;
    bool strikeThrough = false;
    bool underline = false;
    bool useBackgroundColor = false;
    bool useCustomHyperLinkColor = false;
    bool UseDefaultTextColor = false;

    // --- text runs ---
    bool bold = false;
    bool italic = false;
    QString font;              // empty: not set
    int64_t fontSize = 0;      // below 1: not set
    double originalFontSize = 0;
    int64_t characterSpacing = 0;
    int64_t characterStyle = 0;
    int64_t scriptLevel = 0;

    // Set once the entry is in a document's table: from then on it is only read.
    bool inTable = false;

    // Equal in every value, numbers compared by their bits (so 0 and -0 stay apart) and texts exactly.
    bool sameAs(const FTLook& other) const;
    size_t hash() const;

    template <class T> static bool same(const T& a, const T& b) { return a == b; }
    static bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

    // The entry of an item that has never changed its look.
    static const std::shared_ptr<FTLook>& defaultEntry();
};

// The looks in use in one document. Sharing an entry replaces it with an equal one of the table, or adds it.
class FTLookTable {
public:
    void share(std::shared_ptr<FTLook>& entry);
    size_t size() const { return entries.size(); }

private:
    struct Hash {
        size_t operator()(const std::shared_ptr<FTLook>& e) const { return e->hash(); }
    };
    struct Equal {
        bool operator()(const std::shared_ptr<FTLook>& a, const std::shared_ptr<FTLook>& b) const
        {
            return a->sameAs(*b);
        }
    };
    // Drops the entries no item holds any more.
    void prune();

    std::unordered_set<std::shared_ptr<FTLook>, Hash, Equal> entries;
    size_t pruneAt = 64;
};
