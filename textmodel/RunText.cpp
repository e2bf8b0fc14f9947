#include "RunText.h"

#include "Text.h"

#include <algorithm>
#include <cstdint>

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

void RunText::assign(std::u32string_view text)
{
    wide = !allFitOneUnit(text);
    units.resize(wide ? text.size() * 2 : text.size());
    store(text, wide, units.data());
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
    if (!wide) {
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
    const size_t k = wide ? 2 : 1;
    units.erase(pos * k, count * k);
    narrowIfPossible();
}

void RunText::insert(size_t pos, std::u32string_view text)
{
    pos = std::min(pos, size());
    if (!wide && !allFitOneUnit(text))
        widen();
    const size_t at = wide ? pos * 2 : pos;
    const size_t added = wide ? text.size() * 2 : text.size();
    units.insert(at, added, u'\0');
    store(text, wide, units.data() + at);
}

void RunText::append(const RunText& other, size_t pos, size_t count)
{
    other.clip(pos, count);
    if (!wide && !other.wide) {
        units.append(other.units, pos, count);
        return;
    }
    insert(size(), other.substr(pos, count));
}

size_t RunText::find(char32_t c, size_t from) const
{
    if (!wide) {
        if (!fitsOneUnit(c))
            return std::u32string::npos;
        const size_t at = units.find(char16_t(c), from);
        return at == std::u16string::npos ? std::u32string::npos : at;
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
    if (!wide)
        return utf16().mid(qsizetype(pos), qsizetype(count)).toString();
    return Text::fromU32(substr(pos, count));
}

void RunText::widen()
{
    if (wide)
        return;
    std::u16string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(0);
        out.push_back(u);
    }
    units = std::move(out);
    wide = true;
}

void RunText::narrowIfPossible()
{
    if (!wide)
        return;
    for (size_t i = 0; i < units.size(); i += 2) {
        if (!fitsOneUnit((char32_t(units[i]) << 16) | char32_t(units[i + 1])))
            return;
    }
    std::u16string out;
    out.reserve(units.size() / 2);
    for (size_t i = 1; i < units.size(); i += 2)
        out.push_back(units[i]);
    units = std::move(out);
    wide = false;
}
