// Shared fixtures of the Word importer tests: packages built with libzip from small XML strings, and an
// import target over the model tests' fake control and a real document.
#pragma once

#include "FTDocument.h"
#include "FTParagraph.h"
#include "FakeControl.h"
#include "Text.h"
#include "WordImportTarget.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wordtest {

// Records the control calls of an import; the document is a real one.
class ImportTarget : public VUVImporter::WordImportTarget {
public:
    ImportTarget() { control.doc = &document; }
    FTControl* modelControl() override { return &control; }
    void setMargins(double left, double right, double top, double bottom) override
    {
        document.setMargins(left, right, top, bottom);
        ++marginCalls;
    }
    void updateFull() override { ++fullUpdates; }

    FakeControl control;
    FTDocument document{&control, Color::fromRGB(0xA0ADCD)};
    int marginCalls = 0;
    int fullUpdates = 0;
};

// The text of paragraph `index` (tabs as character 9), or "<none>" when there is no such paragraph.
inline QString paragraphText(FTDocument& document, int64_t index)
{
    std::shared_ptr<FTParagraph> p = document.getParagraph(index);
    return p ? Text::fromU32(p->getText(false)) : QStringLiteral("<none>");
}

// The texts of every paragraph of the document.
inline std::vector<QString> paragraphTexts(FTDocument& document)
{
    std::vector<QString> texts;
    for (int64_t i = 0; i < document.getParagraphCount(); ++i)
        texts.push_back(paragraphText(document, i));
    return texts;
}

// The namespace declarations Word writes on its root elements.
inline const char* kNamespaces = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// A main document part whose body is `body`.
inline QByteArray documentXml(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<w:document %1><w:body>%2</w:body></w:document>")
        .arg(QLatin1String(kNamespaces), body)
        .toUtf8();
}

// A styles part holding `styles`.
inline QByteArray stylesXml(const QString& styles)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:styles %1>%2</w:styles>")
        .arg(QLatin1String(kNamespaces), styles)
        .toUtf8();
}

using Entries = std::vector<std::pair<std::string, QByteArray>>;

// Writes a zip archive holding the entries (deflated) to `path`; false when libzip fails.
bool writeZip(const QString& path, const Entries& entries);

// Writes a zip archive with one entry of `size` zero bytes, deflated, after the given entries.
bool writeZipWithZeros(const QString& path, const Entries& entries, const std::string& zeroName, uint64_t size);

// Writes the entries as a package into a fresh folder and imports it into `target` with a new Word.
bool importEntries(ImportTarget& target, const Entries& entries);
// The same with a package of a main document part of `body` and, when given, a styles part of `styles`.
bool importBody(ImportTarget& target, const QString& body, const QString& styles = QString());

} // namespace wordtest
