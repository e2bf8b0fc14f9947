// The writer's font and colour tables: keys kept in the order first added, compared without regard to case.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class RTFWriterTable {
public:
    void clear();
    bool isEmpty() const { return m_entries.empty(); }
    qsizetype count() const { return qsizetype(m_entries.size()); }
    bool contains(const QString& key) const;

    // Adds the key at the end, or sets the value of the entry already there (its place does not change).
    void set(const QString& key, const QString& value);
    // Removes the key; later keys move up one place.
    void remove(const QString& key);
    // The value stored under the key. A missing key throws OutOfBoundsException (the table's key-not-found
    // failure), so a reference to something never collected cannot be written silently.
    QString value(const QString& key) const;

    // The keys as first added, in the table's order.
    QStringList keys() const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_index; // case-folded key → position in m_entries
};
