// The in-memory drag item's two flavour dictionaries.
#include "FTTestDragItem.h"

namespace {

// A find rather than operator[], so reading an absent flavour adds no empty entry, which would
// make RawDataAvailable report it afterwards.
QString lookup(const std::map<QString, QString>& dictionary, const QString& type)
{
    const auto it = dictionary.find(type);
    return it == dictionary.end() ? QString() : it->second;
}

} // namespace

QString FTTestDragItem::RawData(const QString& type) const
{
    return lookup(rawDataDictionary, type);
}

void FTTestDragItem::setRawData(const QString& type, const QString& data)
{
    rawDataDictionary[type] = data;
}

QString FTTestDragItem::PrivateRawData(const QString& type) const
{
    return lookup(privateRawDataDictionary, type);
}

void FTTestDragItem::setPrivateRawData(const QString& type, const QString& data)
{
    privateRawDataDictionary[type] = data;
}

bool FTTestDragItem::RawDataAvailable(const QString& type) const
{
    // Presence alone counts, so a flavour stored with an empty string is still available; the
    // private dictionary is never consulted here.
    return rawDataDictionary.count(type) != 0;
}
