#include "RunText.h"

#include "Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

bool RunText::allFitOneUnit(std::u32string_view text)
{
    // Branch-free, so the loop runs over many characters at once.
    uint32_t misfits = 0;
    for (char32_t c : text)
        misfits |= uint32_t(c - 0xD800u < 0x800u) | uint32_t(c > 0xFFFFu);
    return misfits == 0;
}

namespace {

// `text` as units, one or two a character, written at `out`.
void store(std::u32string_view text, bool wide, char16_t* out)
{
    if (!wide) {
        for (size_t i = 0; i < text.size(); ++i)
            out[i] = char16_t(text[i]);
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = char16_t(text[i] >> 16);
        out[2 * i + 1] = char16_t(text[i] & 0xFFFF);
    }
}

} // namespace

// --- the stored units ---

RunText::Units::Units(const Units& other) : count(other.count), room(other.count | (other.room & kWide))
{
    if (count != 0) {
        ptr = new char16_t[count];
        std::memcpy(ptr, other.ptr, count * sizeof(char16_t));
    }
}

RunText::Units& RunText::Units::operator=(const Units& other)
{
    if (this != &other) {
        if (capacity() < other.count) {
            delete[] ptr;
            ptr = nullptr;
            room = 0;
            ptr = new char16_t[other.count];
            room = other.count;
        }
        count = other.count;
        if (count != 0)
            std::memcpy(ptr, other.ptr, count * sizeof(char16_t));
        setWide(other.wide());
    }
    return *this;
}

RunText::Units& RunText::Units::operator=(Units&& other) noexcept
{
    if (this != &other) {
        delete[] ptr;
        ptr = other.ptr;
        count = other.count;
        room = other.room;
        other.ptr = nullptr;
        other.count = 0;
        other.room = 0;
    }
    return *this;
}

void RunText::Units::reallocate(size_t n)
{
    if (n > kRoom)
        throw std::length_error("run text too long");
    char16_t* fresh = n != 0 ? new char16_t[n] : nullptr;
    if (count != 0)
        std::memcpy(fresh, ptr, count * sizeof(char16_t));
    delete[] ptr;
    ptr = fresh;
    room = uint32_t(n) | (room & kWide);
}

void RunText::Units::resizeExactly(size_t n)
{
    if (n > capacity()) {
        count = 0; // nothing needs keeping
        reallocate(n);
    }
    count = uint32_t(n);
}

void RunText::Units::erase(size_t at, size_t n)
{
    if (const size_t after = count - at - n; after != 0)
        std::memmove(ptr + at, ptr + at + n, after * sizeof(char16_t));
    count -= uint32_t(n);
}

char16_t* RunText::Units::open(size_t at, size_t n)
{
    const size_t needed = size_t(count) + n;
    if (needed > capacity())
        reallocate(std::max(needed, std::min<size_t>(2 * capacity(), kRoom)));
    if (count != at)
        std::memmove(ptr + at + n, ptr + at, (count - at) * sizeof(char16_t));
    count = uint32_t(needed);
    return ptr + at;
}

void RunText::Units::shrinkToFit()
{
    if (capacity() > count)
        reallocate(count);
}

bool RunText::Units::operator==(const Units& other) const
{
    return count == other.count && wide() == other.wide()
           && (count == 0 || std::memcmp(ptr, other.ptr, count * sizeof(char16_t)) == 0);
}

// --- the text ---

void RunText::assign(std::u32string_view text)
{
    const bool twoUnits = !allFitOneUnit(text);
    units.resizeExactly(twoUnits ? text.size() * 2 : text.size());
    units.setWide(twoUnits);
    store(text, twoUnits, units.data());
}

void RunText::clip(size_t& pos, size_t& count) const
{
    const size_t n = size();
    pos = std::min(pos, n);
    count = std::min(count, n - pos);
}

std::u32string RunText::substr(size_t pos, size_t count) const
{
    clip(pos, count);
    std::u32string out(count, U'\0');
    if (!wide()) {
        const char16_t* from = units.data() + pos;
        for (size_t i = 0; i < count; ++i)
            out[i] = char32_t(from[i]);
    } else {
        for (size_t i = 0; i < count; ++i)
            out[i] = (*this)[pos + i];
    }
    return out;
}

void RunText::truncate(size_t count)
{
    if (count < size())
        erase(count);
}

void RunText::erase(size_t pos, size_t count)
{
    clip(pos, count);
    const size_t k = wide() ? 2 : 1;
    units.erase(pos * k, count * k);
    narrowIfPossible();
}

void RunText::insert(size_t pos, std::u32string_view text)
{
    pos = std::min(pos, size());
    if (!wide() && !allFitOneUnit(text))
        widen();
    const size_t at = wide() ? pos * 2 : pos;
    const size_t added = wide() ? text.size() * 2 : text.size();
    store(text, wide(), units.open(at, added));
}

void RunText::append(const RunText& other, size_t pos, size_t count)
{
    other.clip(pos, count);
    if (!wide() && !other.wide()) {
        if (count != 0) {
            // `other` may be this very text: its units are read only after the room is made.
            const size_t at = units.size();
            units.open(at, count);
            std::memmove(units.data() + at, other.units.data() + pos, count * sizeof(char16_t));
        }
        return;
    }
    insert(size(), other.substr(pos, count));
}

size_t RunText::find(char32_t c, size_t from) const
{
    if (!wide()) {
        if (!fitsOneUnit(c))
            return std::u32string::npos;
        const char16_t* begin = units.data();
        const char16_t* end = begin + units.size();
        if (from >= units.size())
            return std::u32string::npos;
        const char16_t* at = std::find(begin + from, end, char16_t(c));
        return at == end ? std::u32string::npos : size_t(at - begin);
    }
    for (size_t i = from; i < size(); ++i) {
        if ((*this)[i] == c)
            return i;
    }
    return std::u32string::npos;
}

QString RunText::toQString(size_t pos, size_t count) const
{
    clip(pos, count);
    if (!wide())
        return utf16().mid(qsizetype(pos), qsizetype(count)).toString();
    return Text::fromU32(substr(pos, count));
}

void RunText::widen()
{
    if (wide())
        return;
    Units out;
    out.resizeExactly(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        out.data()[2 * i] = 0;
        out.data()[2 * i + 1] = units[i];
    }
    out.setWide(true);
    units = std::move(out);
}

void RunText::narrowIfPossible()
{
    if (!wide())
        return;
    for (size_t i = 0; i < units.size(); i += 2) {
        if (!fitsOneUnit((char32_t(units[i]) << 16) | char32_t(units[i + 1])))
            return;
    }
    Units out;
    out.resizeExactly(units.size() / 2);
    for (size_t i = 1; i < units.size(); i += 2)
        out.data()[i / 2] = units[i];
    units = std::move(out);
}
