// The reader's tables of named styles: one style per name (compared without regard to case), in the order
// the names were first read; a later style of a name replaces the earlier one in its place.
#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

template <typename Style>
class RTFStyleTable {
public:
    void insert(const QString& name, std::shared_ptr<Style> style)
    {
        const QString key = name.toCaseFolded();
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) {
            m_styles[*it] = std::move(style);
            return;
        }
        m_index.insert(key, m_styles.size());
        m_styles.push_back(std::move(style));
    }

    // The style stored under the name, or null.
    std::shared_ptr<Style> find(const QString& name) const
    {
        const auto it = m_index.constFind(name.toCaseFolded());
        return it == m_index.constEnd() ? nullptr : m_styles[*it];
    }

    // A new array of the stored styles (the records themselves are shared, not copied).
    std::vector<std::shared_ptr<Style>> values() const { return m_styles; }
    bool isEmpty() const { return m_styles.empty(); }

private:
    std::vector<std::shared_ptr<Style>> m_styles;
    QHash<QString, size_t> m_index; // case-folded name → position in m_styles
};
