// File-type records and their registry.
#include "FileType.h"

// The first call for a name stores a copy of this record. Later calls keep the stored one even
// when this record's fields differ.
QString FileType::name() const
{
    FileTypeRegistry& registry = FileTypeRegistry::instance();
    if (!registry.isRegistered(Name))
        registry.registerType(*this);
    return Name;
}

QStringList FileType::extensionList() const
{
    QStringList result;
    // Example: " .txt; .text;;md" gives txt, text and md. The empty part is skipped, the blanks
    // are trimmed and one leading dot is removed.
    for (const QString& part : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString extension = part.trimmed();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        // A part that held only blanks or a single dot is empty by now and is dropped.
        if (!extension.isEmpty())
            result.append(extension);
    }
    return result;
}

FileTypeRegistry& FileTypeRegistry::instance()
{
    static FileTypeRegistry registry;
    return registry;
}

void FileTypeRegistry::registerType(const FileType& type)
{
    m_types[type.Name] = type;
}

bool FileTypeRegistry::isRegistered(const QString& name) const
{
    return m_types.count(name) != 0;
}

const FileType* FileTypeRegistry::find(const QString& name) const
{
    const auto it = m_types.find(name);
    // The pointer refers to the map's own entry, so clear() leaves it dangling.
    return it == m_types.end() ? nullptr : &it->second;
}

QStringList FileTypeRegistry::nameFilters(const QString& filterText) const
{
    QStringList filters;
    // Names are not trimmed, so "A; B" looks up " B", which matches only a type registered with
    // that leading blank.
    for (const QString& name : filterText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType* type = find(name);
        if (type == nullptr)
            continue;
        QStringList patterns;
        for (const QString& extension : type->extensionList())
            patterns.append(QStringLiteral("*.") + extension);
        // Label "Text" with extensions ".txt;.text" gives "Text (*.txt *.text)", and a type with
        // no extensions gives "Text ()".
        const QString& label = type->Label.isEmpty() ? type->Name : type->Label;
        filters.append(QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

void FileTypeRegistry::clear()
{
    m_types.clear();
}
