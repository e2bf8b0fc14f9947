// The characters of a text run, held as Qt holds text: one UTF-16 unit per character while every character
// fits in one unit (the Basic Multilingual Plane, no surrogate values). A text with any other character
// (beyond that plane, a lone surrogate or a value past the last code point) is held two units per character,
// the high and the low half of its value, so every character keeps its own position and is given back
// exactly as it was stored.
//
// The units live in a store that the runs of one paragraph share: a text is a range of its store. Ranges of
// live texts never overlap, and a text only ever writes inside its own range or in the free room after the
// last range of the store, so an edit of one text never changes another. A copy takes a store of its own;
// gather() moves the texts of a paragraph into one new store, in order, with no room to spare.
#pragma once

#include <QString>
#include <QStringView>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class RunText {
public:
    RunText() = default;
    explicit RunText(std::u32string_view text) { assign(text); }
    RunText(const RunText& other);
    RunText(RunText&& other) noexcept : store(other.store), first(other.first), bits(other.bits)
    {
        other.store = nullptr;
        other.first = 0;
        other.bits = 0;
    }
    RunText& operator=(const RunText& other);
    RunText& operator=(RunText&& other) noexcept;
    ~RunText() { release(); }

    // Characters, not units.
    size_t size() const { return wide() ? unitCount() / 2 : unitCount(); }
    bool empty() const { return unitCount() == 0; }
    // The character at 0-based `i` (< size()).
    char32_t operator[](size_t i) const
    {
        const char16_t* u = data();
        return wide() ? (char32_t(u[2 * i]) << 16) | char32_t(u[2 * i + 1]) : char32_t(u[i]);
    }

    void assign(std::u32string_view text);
    // Empties the text; it keeps its place in its store and is held one unit a character again.
    void clear();
    // Characters [pos, pos + count), clipped to the text.
    std::u32string substr(size_t pos, size_t count = std::u32string::npos) const;
    std::u32string str() const { return substr(0); }
    // Keeps the first `count` characters.
    void truncate(size_t count);
    // Removes characters [pos, pos + count), clipped to the text.
    void erase(size_t pos, size_t count = std::u32string::npos);
    // Inserts before character `pos` (clipped to the end).
    void insert(size_t pos, std::u32string_view text);
    void append(std::u32string_view text) { insert(size(), text); }
    // Appends characters [pos, pos + count) of `other`.
    void append(const RunText& other, size_t pos = 0, size_t count = std::u32string::npos);
    // The first character `c` at or after `from`; npos when none.
    size_t find(char32_t c, size_t from = 0) const;
    // Whether the text is held one unit per character, as utf16() then gives it.
    bool isUtf16() const { return !wide(); }
    // The characters as UTF-16 without a copy; only while isUtf16().
    QStringView utf16() const { return QStringView(data(), qsizetype(unitCount())); }
    // The characters [pos, pos + count) as text for measuring and drawing: the stored units while the text
    // is held one unit per character, otherwise converted as Text::fromU32 converts.
    QString toQString(size_t pos = 0, size_t count = std::u32string::npos) const;
    // Room of the store the text lies in, in units (for tests of how much a copy holds).
    size_t capacity() const { return store != nullptr ? store->room : 0; }
    // A text alone in its store keeps no more room than its units; a shared store is left as it is.
    void shrinkToFit();

    bool operator==(const RunText& other) const;

    // --- sharing one store ---

    // Units the text takes in its store.
    size_t unitCount() const { return bits & kCount; }
    // Whether `other` lies in the same store as this text.
    bool sharesStore(const RunText& other) const { return store != nullptr && store == other.store; }
    // Whether no other text lies in this text's store.
    bool holdsStoreAlone() const { return alone(); }
    // Units of the store handed out to texts so far (live texts and the holes edits left between them).
    size_t storeUsed() const { return store != nullptr ? store->used : 0; }
    // Moves `count` texts into one new store, one after the other in the order given, exactly as big as
    // their units; empty texts let go of their stores. The texts read the same after.
    static void gather(RunText* const* texts, size_t count);

private:
    // A block of units shared by texts: `used` units handed out from the front, `room` in all. The count of
    // texts holding it is atomic, so a document built on one thread can be handed to another.
    struct Store {
        std::atomic<uint32_t> refs;
        uint32_t used;
        uint32_t room;
        char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
        const char16_t* units() const { return reinterpret_cast<const char16_t*>(this + 1); }
    };
    static Store* makeStore(size_t room);
    // The most units a text or a store holds; growing past it throws std::length_error.
    static constexpr uint32_t kWide = 0x80000000u;
    static constexpr uint32_t kCount = 0x7FFFFFFFu;

    const char16_t* data() const { return store != nullptr ? store->units() + first : nullptr; }
    char16_t* data() { return store != nullptr ? store->units() + first : nullptr; }
    bool wide() const { return (bits & kWide) != 0; }
    void setWide(bool value) { bits = value ? (bits | kWide) : (bits & kCount); }
    void setUnitCount(size_t n) { bits = uint32_t(n) | (bits & kWide); }
    // The only text holding its store: everything in it beyond this text's range is free.
    bool alone() const { return store != nullptr && store->refs.load(std::memory_order_acquire) == 1; }
    // Whether the text's range is the last handed out of its store, so it can grow into the free room.
    bool atStoreEnd() const { return store != nullptr && first + unitCount() == store->used; }
    void release();
    // Makes the text `n` units of unspecified value (the old ones need not be kept); in room of exactly `n`
    // unless there is room already.
    char16_t* rewrite(size_t n);
    // Drops `n` units at unit `at` of the range.
    void eraseUnits(size_t at, size_t n);
    // Opens `n` units at unit `at` (of unspecified value), keeping the others in order.
    char16_t* open(size_t at, size_t n);

    static bool fitsOneUnit(char32_t c) { return c < 0xD800 || (c >= 0xE000 && c <= 0xFFFF); }
    static bool allFitOneUnit(std::u32string_view text);
    // Holds the text two units per character from now on.
    void widen();
    // Back to one unit per character when every character fits.
    void narrowIfPossible();
    void clip(size_t& pos, size_t& count) const;

    Store* store = nullptr;
    uint32_t first = 0; // the range's first unit in the store
    uint32_t bits = 0;  // its unit count, and kWide
};
