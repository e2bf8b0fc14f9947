// A file type as the open and save dialogs know it, and the registry that dialog filters name types in.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

// A file-type record. The classic type and creator codes are carried for the record's sake only: nothing
// on this platform matches files by them.
class FileType {
public:
    QString Name;
    // What a dialog shows for the type; the name when empty.
    QString Label;
    // Extensions with their leading dot, ";" between them, no blanks.
    QString Extensions;
    QString MacType;
    QString MacCreator;
    QString UTI;

    // The type's name, registering the type first if no type of that name is registered yet; this is how
    // a type is handed to a dialog as a filter.
    QString name() const;
    // The extensions without their dots, in their order.
    QStringList extensionList() const;
};

// The registered file types by name. Dialogs take a filter text: registered type names separated by ";".
class FileTypeRegistry {
public:
    static FileTypeRegistry& instance();

    // Keeps a copy of the type under its name; a later registration of the same name replaces it.
    void registerType(const FileType& type);
    bool isRegistered(const QString& name) const;
    // The registered type of that name; none when there is no such type.
    const FileType* find(const QString& name) const;
    // The dialog name filters of a filter text, one per registered name ("Orvela 6 Script (*.ov6s)");
    // unknown names are left out.
    QStringList nameFilters(const QString& filterText) const;
    // Forgets every type (tests start from an empty registry).
    void clear();

private:
    std::map<QString, FileType> m_types;
};
