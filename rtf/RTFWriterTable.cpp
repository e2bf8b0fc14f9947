// The writer's font and colour tables: keys kept in the order first added, compared without regard to case.
#include "RTFWriterTable.h"

#include "RuntimeException.h"

// Both are cleared together, so the index never holds positions past the entries.
void RTFWriterTable::clear()
{
    m_entries.clear();
    m_index.clear();
}

// Keys match by case folding, so "Arial" and "ARIAL" are one key.
bool RTFWriterTable::contains(const QString& key) const
{
    return m_index.contains(key.toCaseFolded());
}

// The first spelling stays as the key. Example: set("Arial", "") then set("arial", "\f1") leaves
// one entry, with key "Arial" and value "\f1".
void RTFWriterTable::set(const QString& key, const QString& value)
{
    const QString folded = key.toCaseFolded();
    const auto it = m_index.constFind(folded);
    if (it != m_index.constEnd()) {
        m_entries[*it].value = value;
        return;
    }
    m_index.insert(folded, m_entries.size());
    m_entries.push_back({key, value});
}

// Erasing shifts the later entries down one place, so the whole index is rebuilt from them.
void RTFWriterTable::remove(const QString& key)
{
    const auto it = m_index.constFind(key.toCaseFolded());
    if (it == m_index.constEnd())
        return;
    m_entries.erase(m_entries.begin() + qsizetype(*it));
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].key.toCaseFolded(), i);
}

QString RTFWriterTable::value(const QString& key) const
{
    const auto it = m_index.constFind(key.toCaseFolded());
    if (it == m_index.constEnd())
        throw OutOfBoundsException(QStringLiteral("Key not found: %1").arg(key));
    return m_entries[*it].value;
}

// Each key appears in the spelling it was first given.
QStringList RTFWriterTable::keys() const
{
    QStringList out;
    out.reserve(count());
    for (const Entry& e : m_entries)
        out.append(e.key);
    return out;
}
