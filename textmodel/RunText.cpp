#include "RunText.h"

#include "Text.h"

#include <algorithm>

bool RunText::allFitOneUnit(std::u32string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return fitsOneUnit(c); });
}

void RunText::assign(std::u32string_view text)
{
    units.clear();
    wide = !allFitOneUnit(text);
    units.reserve(wide ? text.size() * 2 : text.size());
    for (char32_t c : text) {
        if (wide)
            units.push_back(char16_t(c >> 16));
        units.push_back(char16_t(c & 0xFFFF));
    }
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
    std::u32string out;
    out.reserve(count);
    for (size_t i = pos; i < pos + count; ++i)
        out.push_back((*this)[i]);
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
    std::u16string add;
    add.reserve(wide ? text.size() * 2 : text.size());
    for (char32_t c : text) {
        if (wide)
            add.push_back(char16_t(c >> 16));
        add.push_back(char16_t(c & 0xFFFF));
    }
    units.insert(wide ? pos * 2 : pos, add);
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
