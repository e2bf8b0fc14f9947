/*
 * Stores a run's characters as a range inside a reference-counted Store block whose units follow
 * its header in one allocation. All unit-level edits go through rewrite, open and eraseUnits. Each
 * one chooses whether the range changes in place, grows into the free room at the store's end,
 * moves after the last range of a shared store, or moves into a fresh store of its own. The
 * character operations turn character positions into unit positions by the wide flag before
 * calling them. widen switches a text to two units a character, erase calls narrowIfPossible to
 * switch back, and gather packs a paragraph's texts into one exact store.
 */
#include "RunText.h"

#include "Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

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
void writeUnits(std::u32string_view text, bool wide, char16_t* out)
{
    if (!wide) {
        for (size_t i = 0; i < text.size(); ++i)
            out[i] = char16_t(text[i]);
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // For example, U+1F600 is written as 0x0001 then 0xF600.
        out[2 * i] = char16_t(text[i] >> 16);
        out[2 * i + 1] = char16_t(text[i] & 0xFFFF);
    }
}

void copyUnits(char16_t* to, const char16_t* from, size_t n)
{
    // An empty text has a null data(), and std::memmove must not be handed a null pointer even for
    // zero bytes.
    if (n != 0)
        std::memmove(to, from, n * sizeof(char16_t));
}

} // namespace

// --- the store ---

RunText::Store* RunText::makeStore(size_t room)
{
    if (room > kCount)
        throw std::length_error("run text too long");
    // The header and `room` units come from one allocation. The count of 1 stands for the text
    // that asked for the store.
    void* block = ::operator new(sizeof(Store) + room * sizeof(char16_t));
    Store* s = ::new (block) Store;
    s->refs.store(1, std::memory_order_relaxed);
    s->used = 0;
    s->room = uint32_t(room);
    return s;
}

void RunText::release()
{
    // Only the last holder destroys the block, and acq_rel makes the other holders' writes visible
    // before that. `bits` is left alone, so callers keep or reset the count themselves.
    if (store != nullptr && store->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        store->~Store();
        ::operator delete(static_cast<void*>(store));
    }
    store = nullptr;
    first = 0;
}

// A copy gets a store of exactly its unit count, never a share of the other's. The wide flag comes
// along in `bits`.
RunText::RunText(const RunText& other) : bits(other.bits)
{
    if (const size_t n = other.unitCount(); n != 0) {
        store = makeStore(n);
        store->used = uint32_t(n);
        copyUnits(store->units(), other.data(), n);
    }
}

RunText& RunText::operator=(const RunText& other)
{
    if (this != &other) {
        // The copy is built first, so if makeStore throws, this text is left unchanged.
        RunText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

RunText& RunText::operator=(RunText&& other) noexcept
{
    if (this != &other) {
        release();
        store = other.store;
        first = other.first;
        bits = other.bits;
        other.store = nullptr;
        other.first = 0;
        other.bits = 0;
    }
    return *this;
}

char16_t* RunText::rewrite(size_t n)
{
    if (n > kCount)
        throw std::length_error("run text too long");
    const size_t count = unitCount();
    if (n == 0) {
        clear();
        return data();
    }
    // A sole holder may take the store from its front because nothing else lies there. It swaps to
    // an exact new store only when the room is too small.
    if (alone()) {
        if (n > store->room) {
            release();
            store = makeStore(n);
        }
        first = 0;
        store->used = uint32_t(n);
    } else if (store != nullptr && atStoreEnd() && first + n <= store->room) {
        store->used = uint32_t(first + n);
    } else if (store != nullptr && n <= count) {
        // Shrinking inside the text's own range.
    } else if (store != nullptr && store->used + n <= store->room) {
        first = store->used;
        store->used += uint32_t(n);
    } else {
        release();
        store = makeStore(n);
        store->used = uint32_t(n);
    }
    setUnitCount(n);
    return data();
}

void RunText::eraseUnits(size_t at, size_t n)
{
    if (n == 0)
        return;
    const size_t count = unitCount();
    char16_t* u = data();
    // The tail slides left over the dropped units. Giving back `used` only at the store's end
    // keeps other ranges intact.
    copyUnits(u + at, u + at + n, count - at - n);
    if (atStoreEnd())
        store->used -= uint32_t(n);
    setUnitCount(count - n);
    // An empty text holds no place in a shared store: it would stand at the end beside the last text there.
    if (count == n && !alone())
        release();
}

char16_t* RunText::open(size_t at, size_t n)
{
    const size_t count = unitCount();
    const size_t need = count + n;
    if (need > kCount)
        throw std::length_error("run text too long");
    if (n == 0)
        return data() + at;
    // The text is alone and fits where it stands, so the tail slides right and `used` becomes the
    // new end; anything beyond it is free.
    if (alone() && first + need <= store->room) {
        char16_t* u = data();
        copyUnits(u + at + n, u + at, count - at);
        store->used = uint32_t(first + need);
    } else if (alone() && need <= store->room) {
        // Everything in the store but this text is free: the text moves to its front.
        char16_t* u = store->units();
        copyUnits(u, u + first, at);
        copyUnits(u + at + n, u + first + at, count - at);
        first = 0;
        store->used = uint32_t(need);
    } else if (store != nullptr && !alone() && atStoreEnd() && first + need <= store->room) {
        char16_t* u = data();
        copyUnits(u + at + n, u + at, count - at);
        store->used += uint32_t(n);
    } else if (store != nullptr && !alone() && store->used + need <= store->room) {
        // Written again after the last text of the store; its old range is left as a hole.
        char16_t* u = store->units();
        const size_t to = store->used;
        copyUnits(u + to, u + first, at);
        copyUnits(u + to + at + n, u + first + at, count - at);
        first = uint32_t(to);
        store->used = uint32_t(to + need);
    } else {
        // A store of its own, with room to grow as typing at one place goes on.
        const size_t room = alone() ? std::max(need, std::min<size_t>(2 * size_t(store->room), kCount))
                                    : std::max(need, std::min<size_t>(2 * count, kCount));
        Store* fresh = makeStore(room);
        const char16_t* u = data();
        copyUnits(fresh->units(), u, at);
        copyUnits(fresh->units() + at + n, u + at, count - at);
        fresh->used = uint32_t(need);
        // The old units are copied out before the old store is let go, because `u` points into it.
        release();
        store = fresh;
    }
    setUnitCount(need);
    return data() + at;
}

void RunText::shrinkToFit()
{
    if (!alone())
        return;
    const size_t count = unitCount();
    if (count == 0) {
        release();
        return;
    }
    // The text is already at the front with exactly its room, so a new store would change nothing.
    if (first == 0 && store->room == count)
        return;
    Store* fresh = makeStore(count);
    copyUnits(fresh->units(), data(), count);
    fresh->used = uint32_t(count);
    release();
    store = fresh;
}

bool RunText::operator==(const RunText& other) const
{
    const size_t n = unitCount();
    // The wide flag is part of the comparison, together with the unit count and the units
    // themselves.
    return n == other.unitCount() && wide() == other.wide()
           && (n == 0 || std::memcmp(data(), other.data(), n * sizeof(char16_t)) == 0);
}

void RunText::gather(RunText* const* texts, size_t count)
{
    size_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += texts[i]->unitCount();
    // If the texts together exceed kCount, nothing changes.
    if (total > kCount)
        return;
    Store* gathered = total != 0 ? makeStore(total) : nullptr;
    uint32_t holders = 0;
    for (size_t i = 0; i < count; ++i) {
        RunText& t = *texts[i];
        const size_t n = t.unitCount();
        if (n == 0) {
            t.release();
            t.bits = 0;
            continue;
        }
        // Read before letting go: a later text may still hold the old store.
        copyUnits(gathered->units() + gathered->used, t.data(), n);
        t.release();
        t.store = gathered;
        t.first = gathered->used;
        gathered->used += uint32_t(n);
        ++holders;
    }
    if (gathered != nullptr)
        gathered->refs.store(holders, std::memory_order_release);
}

// --- the text ---

void RunText::assign(std::u32string_view text)
{
    const bool twoUnits = !allFitOneUnit(text);
    // rewrite keeps the old wide flag, so setWide must follow it before the units are written.
    char16_t* out = rewrite(twoUnits ? text.size() * 2 : text.size());
    setWide(twoUnits);
    writeUnits(text, twoUnits, out);
}

void RunText::clear()
{
    // At the store's end, the range goes back to the free room. A sole holder keeps the store for
    // reuse, while a shared one lets go of it.
    if (atStoreEnd())
        store->used = first;
    bits = 0;
    if (!alone())
        release();
}

void RunText::clip(size_t& pos, size_t& count) const
{
    const size_t n = size();
    // `pos` is clipped to the size and `count` to what remains, so npos means the rest of the
    // text.
    pos = std::min(pos, n);
    count = std::min(count, n - pos);
}

std::u32string RunText::substr(size_t pos, size_t count) const
{
    clip(pos, count);
    std::u32string out(count, U'\0');
    // A narrow text is widened unit by unit; a wide one rebuilds each character through
    // operator[].
    if (!wide()) {
        const char16_t* from = data() + pos;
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
    eraseUnits(pos * k, count * k);
    // Narrowing after the erase returns to one unit a character once no wide character is left.
    // For example, erasing the emoji from "a😀" leaves a narrow "a".
    narrowIfPossible();
}

void RunText::insert(size_t pos, std::u32string_view text)
{
    pos = std::min(pos, size());
    // Widening comes first, so the unit positions below are computed in the layout the new
    // characters will share.
    if (!wide() && !allFitOneUnit(text))
        widen();
    const size_t at = wide() ? pos * 2 : pos;
    const size_t added = wide() ? text.size() * 2 : text.size();
    if (added != 0)
        writeUnits(text, wide(), open(at, added));
}

void RunText::append(const RunText& other, size_t pos, size_t count)
{
    other.clip(pos, count);
    if (!wide() && !other.wide()) {
        if (count != 0) {
            // `other` may be this very text: its units are read only after the room is made.
            const size_t at = unitCount();
            // open may move the range, so data() is read again after it.
            open(at, count);
            copyUnits(data() + at, other.data() + pos, count);
        }
        return;
    }
    insert(size(), other.substr(pos, count));
}

size_t RunText::find(char32_t c, size_t from) const
{
    if (!wide()) {
        // A narrow text holds no character that needs two units, so searching for one fails at
        // once.
        if (!fitsOneUnit(c))
            return std::u32string::npos;
        const size_t n = unitCount();
        if (from >= n)
            return std::u32string::npos;
        const char16_t* begin = data();
        const char16_t* end = begin + n;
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
    const size_t n = unitCount();
    // The high halves stay zero from the value-initialised vector, because every narrow character
    // fits in its low half: 'A' becomes 0x0000, 0x0041. The units are copied aside because rewrite
    // may move them or give them up.
    std::vector<char16_t> out(2 * n);
    const char16_t* u = data();
    for (size_t i = 0; i < n; ++i)
        out[2 * i + 1] = u[i];
    copyUnits(rewrite(2 * n), out.data(), 2 * n);
    setWide(true);
}

void RunText::narrowIfPossible()
{
    if (!wide())
        return;
    const size_t n = unitCount();
    char16_t* u = data();
    for (size_t i = 0; i < n; i += 2) {
        // Each pair is rebuilt into its value, and one character that does not fit keeps the whole
        // text wide.
        if (!fitsOneUnit((char32_t(u[i]) << 16) | char32_t(u[i + 1])))
            return;
    }
    // Narrowing only ever shrinks the text inside its own range.
    for (size_t i = 1; i < n; i += 2)
        u[i / 2] = u[i];
    if (atStoreEnd())
        store->used -= uint32_t(n / 2);
    setUnitCount(n / 2);
    setWide(false);
}
