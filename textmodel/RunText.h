// The characters of a text run, held as Qt holds text: one UTF-16 unit per character while every character
// fits in one unit (the Basic Multilingual Plane, no surrogate values). A text with any other character
// (beyond that plane, a lone surrogate or a value past the last code point) is held two units per character,
// the high and the low half of its value, so every character keeps its own position and is given back
// exactly as it was stored.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class RunText {
public:
    RunText() = default;
    explicit RunText(std::u32string_view text) { assign(text); }

    // Characters, not units.
    size_t size() const { return wide() ? units.size() / 2 : units.size(); }
    bool empty() const { return units.size() == 0; }
    // The character at 0-based `i` (< size()).
    char32_t operator[](size_t i) const
    {
        return wide() ? (char32_t(units[2 * i]) << 16) | char32_t(units[2 * i + 1]) : char32_t(units[i]);
    }

    void assign(std::u32string_view text);
    void clear() { units.clear(); }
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
    QStringView utf16() const { return QStringView(units.data(), qsizetype(units.size())); }
    // The characters [pos, pos + count) as text for measuring and drawing: the stored units while the text
    // is held one unit per character, otherwise converted as Text::fromU32 converts.
    QString toQString(size_t pos = 0, size_t count = std::u32string::npos) const;
    // Room taken by the stored units (for tests of how much a copy holds).
    size_t capacity() const { return units.capacity(); }
    void shrinkToFit() { units.shrinkToFit(); }

    bool operator==(const RunText& other) const { return units == other.units; }

private:
    // The stored units in 16 bytes: no room is kept for a terminator, and the flag of two units a character
    // is the top bit of the capacity. A run holds fewer than 2^31 units (a paragraph's text is far shorter);
    // growing past that throws std::length_error.
    class Units {
    public:
        Units() = default;
        Units(const Units& other);
        Units(Units&& other) noexcept : ptr(other.ptr), count(other.count), room(other.room)
        {
            other.ptr = nullptr;
            other.count = 0;
            other.room = 0;
        }
        Units& operator=(const Units& other);
        Units& operator=(Units&& other) noexcept;
        ~Units() { delete[] ptr; }

        size_t size() const { return count; }
        size_t capacity() const { return room & kRoom; }
        const char16_t* data() const { return ptr; }
        char16_t* data() { return ptr; }
        char16_t operator[](size_t i) const { return ptr[i]; }
        bool wide() const { return (room & kWide) != 0; }
        void setWide(bool value) { room = value ? (room | kWide) : (room & kRoom); }

        // Empties the text; its room is kept and it is held one unit a character again.
        void clear()
        {
            count = 0;
            setWide(false);
        }
        // Exactly `n` units, of unspecified value, in room of exactly `n` unless there is enough already.
        void resizeExactly(size_t n);
        void erase(size_t at, size_t n);
        // Opens `n` units at `at` (of unspecified value), growing the room geometrically.
        char16_t* open(size_t at, size_t n);
        void shrinkToFit();
        bool operator==(const Units& other) const;

    private:
        static constexpr uint32_t kWide = 0x80000000u;
        static constexpr uint32_t kRoom = 0x7FFFFFFFu;
        // Moves the units into new room of `n` (at least the count).
        void reallocate(size_t n);

        char16_t* ptr = nullptr;
        uint32_t count = 0;
        uint32_t room = 0; // capacity, and kWide
    };

    bool wide() const { return units.wide(); }
    static bool fitsOneUnit(char32_t c) { return c < 0xD800 || (c >= 0xE000 && c <= 0xFFFF); }
    static bool allFitOneUnit(std::u32string_view text);
    // Holds the text two units per character from now on.
    void widen();
    // Back to one unit per character when every character fits.
    void narrowIfPossible();
    void clip(size_t& pos, size_t& count) const;

    Units units;
};
