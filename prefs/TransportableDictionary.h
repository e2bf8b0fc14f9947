// A map from keys to values of the preference store ("dictionary"): keys ignore letter case and keep
// the order in which they were first set. Each operation is atomic, so the store's dictionary may be used
// from any thread.
#pragma once

#include "TransportableItem.h"

#include <QDomNode>
#include <QHash>
#include <QString>
#include <mutex>
#include <utility>
#include <vector>

class TransportableDictionary final : public TransportableItem {
public:
    static constexpr int64_t kType = 6;

    TransportableDictionary() = default;
    // Every child node is an item: its child named "key" gives the key, any other child the value
    // (the last of each counts). An item without a key element, or with an empty one, raises
    // NilObjectException.
    explicit TransportableDictionary(const QDomNode& node);

    // Keys without a value count too.
    int64_t Count() const;
    bool HasKey(const QString& key) const;
    // The key at `index` in set order; outside 0..Count()-1 raises OutOfBoundsException.
    QString Key(int64_t index) const;
    // None when the key is absent or holds none.
    TransportableItemPtr Value(const QString& key) const;
    // Adds the key, or replaces the value of the key that equals it ignoring case (keeping its spelling).
    void setValue(const QString& key, TransportableItemPtr item);

    // Keys holding none are not written. The element is one snapshot of the keys and their values.
    XmlElement AsXMLElement() const override;
    int64_t Type() const override { return kType; }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }

    // Guards pDict and m_index: the store reads and writes its dictionary from several threads.
    mutable std::mutex m_mutex;
    // invariant: m_index maps fold(pDict[i].first) to i for every i, and nothing else
    std::vector<std::pair<QString, TransportableItemPtr>> pDict;
    QHash<QString, qsizetype> m_index;
};
