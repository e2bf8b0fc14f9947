// A forward iterator over a list that answers its elements by index, for lists that hold no elements of the
// type they answer (a line's pieces answered as objects, a paragraph's line records answered as shared lines).
#pragma once

#include <cstddef>
#include <utility>

// `Read(owner, index)` answers element `index` of `owner`.
template <class Owner, auto Read>
class IndexIterator {
public:
    using value_type = decltype(Read(std::declval<Owner*>(), std::size_t()));
    using difference_type = std::ptrdiff_t;

    IndexIterator(Owner* owner, std::size_t index) : owner(owner), index(index) {}
    value_type operator*() const { return Read(owner, index); }
    IndexIterator& operator++()
    {
        ++index;
        return *this;
    }
    bool operator==(const IndexIterator& other) const { return index == other.index; }
    bool operator!=(const IndexIterator& other) const { return index != other.index; }

private:
    Owner* owner;
    std::size_t index;
};
