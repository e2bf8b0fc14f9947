// An insertion-ordered dictionary: keyed lookups, and scans of the values in the order keys first arrived.
#pragma once

#include <QHash>
#include <cstddef>
#include <utility>
#include <vector>

// Invariant: m_index maps every key of m_entries to its position there. Replacing the value of a key
// keeps the key's place in the order; entries are only removed all at once.
template <typename K, typename V>
class FTDictionary {
public:
    using Entry = std::pair<K, V>;

    void set(const K& key, V value)
    {
        auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) {
            m_entries[*it].second = std::move(value);
            return;
        }
        m_index.insert(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
    }
    // The value under `key`, or a default-constructed value (a null pointer) when there is none.
    V value(const K& key) const
    {
        auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? V() : m_entries[*it].second;
    }
    bool hasKey(const K& key) const { return m_index.contains(key); }
    std::size_t count() const { return m_entries.size(); }
    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }
    // The entries in insertion order.
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    QHash<K, std::size_t> m_index;
};
