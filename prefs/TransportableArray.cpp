// An ordered list of values of the preference store.
#include "TransportableArray.h"

#include "RuntimeException.h"
#include "TransportManager.h"
#include "TransportableString.h"

// One element is appended per child node, so Count() equals the number of child nodes, text and
// comment nodes included. An exception from decoding any child, such as nesting past kMaxNesting,
// ends the constructor.
TransportableArray::TransportableArray(const QDomNode& node)
{
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        Values.push_back(TransportManager::DecodeTransportableItem(c));
}

bool TransportableArray::HasString(const QString& s) const
{
    for (const TransportableItemPtr& item : Values) {
        // The Type() check is what makes the static_cast sound: only items whose code is
        // TransportableString::kType are read as strings. For example, "Dark" matches "dark".
        if (item && item->Type() == TransportableString::kType
            && static_cast<const TransportableString&>(*item).Value.compare(s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TransportableArray::checkIndex(int64_t index) const
{
    // With Count() 3, indexes 0, 1 and 2 pass; 3 and -1 throw before the vector is touched.
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("array index %1 out of bounds").arg(index));
}

TransportableItemPtr TransportableArray::Item(int64_t index) const
{
    checkIndex(index);
    return Values[size_t(index)];
}

void TransportableArray::setItem(int64_t index, TransportableItemPtr item)
{
    checkIndex(index);
    Values[size_t(index)] = std::move(item);
}

void TransportableArray::Remove(int64_t index)
{
    checkIndex(index);
    // erase shifts every later element down by one, so their indexes each drop by one.
    Values.erase(Values.begin() + index);
}

XmlElement TransportableArray::AsXMLElement() const
{
    XmlElement e = TransportManager::NewXMLElement(QStringLiteral("array"));
    for (const TransportableItemPtr& item : Values) {
        // A written array can therefore hold fewer elements than Count(), and reading it back
        // gives the shorter list.
        if (item)
            e.appendChild(item->AsXMLElement());
    }
    return e;
}
