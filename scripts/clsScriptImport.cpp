// Importing a foreign file into a script: plain text, RTF, Word 97 through the converter, Word 2007 through
// the package importer, and native XML chosen by its extension.
#include "clsScript.h"

#include "FormattedText.h"
#include "QRT.h"
#include "RuntimeException.h"
#include "VUVImporter.h"
#include "Word.h"
#include "clsScriptManager.h"
#include "mScriptUtil.h"
#include "mWord.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

// Reads the whole file, at most the script's limit; the failure when it cannot be read or is longer.
std::optional<clsScript::OpenFailure> readWhole(const QString& file, QByteArray& bytes)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return clsScript::OpenFailure::Unreadable;
    if (!clsScript::ReadAtMost(in, clsScript::kMaxFileBytes, bytes))
        return in.size() > clsScript::kMaxFileBytes || bytes.size() > clsScript::kMaxFileBytes
                   ? clsScript::OpenFailure::TooLarge
                   : clsScript::OpenFailure::Unreadable;
    return std::nullopt;
}

} // namespace

bool clsScript::OnImport(const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    // A file that cannot be read at all is told apart from one whose content cannot be, whatever its kind.
    if (QFile probe(file); !probe.open(QIODevice::ReadOnly)) {
        AlertOpenFailure(OpenFailure::Unreadable, file);
        return false;
    }
    const QString extension = mScriptUtil::GetFileTypeExtension(file);
    if (extension.compare(QStringLiteral("doc"), Qt::CaseInsensitive) == 0) {
        // The converter's temporary files are gone again once this returns, on every path.
        const mWord::Conversion conversion = mWord::ReadWordAsRTF(file);
        if (conversion.failure != 0) {
            QRT::Alert(2, conversion.message(),
                       QStringLiteral("\"%1\" could not be converted for import.").arg(QFileInfo(file).fileName()),
                       QStringLiteral("OK"), QString(), QString());
            return false;
        }
        if (!LoadImported([&](IScriptEditor& editor) { editor.setRTF(conversion.rtf); }, false)) {
            AlertOpenFailure(OpenFailure::ImportFormat, file);
            return false;
        }
    } else if (extension.compare(QStringLiteral("docx"), Qt::CaseInsensitive) == 0) {
        if (!ImportRTF(file)) {
            AlertOpenFailure(OpenFailure::ImportFormat, file);
            return false;
        }
    } else if (const std::optional<OpenFailure> failure = ImportReadFile(file, extension)) {
        AlertOpenFailure(*failure, file);
        return false;
    }

    setModified(true);
    const QString name = QFileInfo(file).fileName();
    const QString ending = QLatin1Char('.') + extension;
    setTitle(name.endsWith(ending, Qt::CaseInsensitive) ? name.left(name.size() - ending.size()) : name);
    return true;
}

std::optional<clsScript::OpenFailure> clsScript::ImportReadFile(const QString& file, const QString& extension)
{
    QByteArray bytes;
    if (const std::optional<OpenFailure> failure = readWhole(file, bytes))
        return failure;
    const auto is = [&](const char* e) { return extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0; };
    bool loaded = false;
    if (is("rtf")) {
        loaded = LoadImported([&](IScriptEditor& editor) { editor.setRTF(bytes); }, false);
    } else {
        const QString text = DecodeText(bytes);
        if (is("ov4s") || is("ov5s") || is("ov6s"))
            loaded = LoadImported([&](IScriptEditor& editor) { editor.setXML(text); }, false);
        else
            loaded = LoadImported([&](IScriptEditor& editor) { editor.setText(text); }, false);
    }
    if (!loaded)
        return OpenFailure::ImportFormat;
    return std::nullopt;
}

bool clsScript::ImportRTF(const QString& file)
{
    return LoadImported(
        [&](IScriptEditor& editor) {
            VUVImporter::Word importer;
            if (!importer.Load(file, requireObject(editor.GetVUV(), "formatted-text control")))
                throw UnsupportedFormatException(QStringLiteral("No document part was read from %1").arg(file));
        },
        true);
}

bool clsScript::IsDamagedInputError(const RuntimeException& failure)
{
    // Malformed XML, a package or stream that cannot be read, a format or size the reader refuses, and an
    // RTF group structure that does not hold together (a closing brace with no group open).
    return dynamic_cast<const XmlException*>(&failure) != nullptr
           || dynamic_cast<const IOException*>(&failure) != nullptr
           || dynamic_cast<const UnsupportedFormatException*>(&failure) != nullptr
           || dynamic_cast<const OutOfBoundsException*>(&failure) != nullptr;
}

bool clsScript::LoadImported(const std::function<void(IScriptEditor&)>& load, bool showFirst)
{
    const bool made = !m_oEditor;
    if (made)
        MakeEditor();
    IScriptEditor& editor = *m_oEditor;
    if (showFirst)
        editor.Show();
    // What a reused window held, to put back should the import fail halfway (the Word importer adds to
    // the document rather than replacing it).
    const QString before = made ? QString() : editor.getXML();
    try {
        load(editor);
    } catch (const RuntimeException& failure) {
        if (!IsDamagedInputError(failure))
            throw;
        DropFailedImport(made, before);
        return false;
    }
    if (!showFirst)
        editor.Show();
    return true;
}

void clsScript::DropFailedImport(bool made, const QString& before)
{
    if (!m_oEditor)
        return;
    // The half-read content is no work of the user's: closing asks nothing, and a reused untouched
    // script stays untouched.
    setModified(false);
    if (made) {
        // Its close event takes the script out of the list again.
        IScriptEditor* editor = m_oEditor;
        editor->Close();
        m_oEditor = nullptr;
    } else {
        m_oEditor->setXML(before);
    }
}
