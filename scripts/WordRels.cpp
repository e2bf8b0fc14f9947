// The relationships reader of the Word importer.
#include "WordRels.h"

#include "VUVImporter.h"

namespace VUVImporter {

WordRels::WordRels(Table& table) : Hyperlinks(table) {}

void WordRels::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    if (!same(name, QStringLiteral("Relationship")))
        return;
    static const QString hyperlinkType = QStringLiteral("/officeDocument/2006/relationships/hyperlink");
    if (!attribute(attributes, QStringLiteral("Type")).endsWith(hyperlinkType, Qt::CaseInsensitive)
        || !same(attribute(attributes, QStringLiteral("TargetMode")), QStringLiteral("External")))
        return;
    const QString id = attribute(attributes, QStringLiteral("Id"));
    const QString target = attribute(attributes, QStringLiteral("Target"));
    if (!id.isEmpty() && !target.isEmpty())
        Hyperlinks[id] = target;
}

} // namespace VUVImporter
