// The relationships reader of the Word importer.
#include "WordRels.h"

#include "VUVImporter.h"

namespace VUVImporter {

WordRels::WordRels(Table& table) : Hyperlinks(table) {}

QString WordRels::internalTarget(const QString& typeSuffix) const
{
    // The slash makes the suffix match whole last segments only, so "styles" matches a type ending
    // in "/styles" but no type that merely ends in those letters.
    const QString ending = QLatin1Char('/') + typeSuffix;
    for (const Relationship& relationship : Relationships) {
        // External relationships and empty targets are passed over, and the first match in part
        // order wins.
        if (!relationship.external && !relationship.target.isEmpty()
            && relationship.type.endsWith(ending, Qt::CaseInsensitive))
            return relationship.target;
    }
    return QString();
}

void WordRels::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    if (!same(name, QStringLiteral("Relationship")))
        return;
    Relationship relationship;
    relationship.id = attribute(attributes, QStringLiteral("Id"));
    relationship.type = attribute(attributes, QStringLiteral("Type"));
    relationship.target = attribute(attributes, QStringLiteral("Target"));
    // Only a TargetMode matching "External" counts; a missing mode leaves the relationship
    // internal.
    relationship.external = same(attribute(attributes, QStringLiteral("TargetMode")), QStringLiteral("External"));
    // Every relationship is kept before the hyperlink filter below, whatever its type.
    Relationships.push_back(relationship);

    static const QString hyperlinkType = QStringLiteral("/officeDocument/2006/relationships/hyperlink");
    if (!relationship.type.endsWith(hyperlinkType, Qt::CaseInsensitive) || !relationship.external)
        return;
    // A later relationship with the same id overwrites the earlier target in the caller's table.
    if (!relationship.id.isEmpty() && !relationship.target.isEmpty())
        Hyperlinks[relationship.id] = relationship.target;
}

} // namespace VUVImporter
