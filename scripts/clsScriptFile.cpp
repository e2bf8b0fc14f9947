// A script's native file: recognising and opening it, saving (always through a complete new copy that
// replaces the old one only once written), Save As and Revert.
#include "clsScript.h"

#include "FileDialogService.h"
#include "FileType.h"
#include "MessageDialogService.h"
#include "OrvelaFileTypes.h"
#include "QRT.h"
#include "RuntimeException.h"
#include "XmlDocument.h"
#include "clsScriptManager.h"
#include "mRecents.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The file's name as the file manager shows it.
QString displayName(const QString& file)
{
    return QFileInfo(file).fileName();
}

// A limit as the user reads it: whole MiB, or bytes below one.
QString sizeText(int64_t bytes)
{
    constexpr int64_t kMiB = 1024 * 1024;
    return bytes >= kMiB ? QStringLiteral("%1 MiB").arg(bytes / kMiB) : QStringLiteral("%1 bytes").arg(bytes);
}

int64_t g_maxNativeFileBytesForTesting = 0;

} // namespace

int64_t clsScript::MaxNativeFileBytes()
{
    return g_maxNativeFileBytesForTesting > 0 ? g_maxNativeFileBytesForTesting : kMaxNativeFileBytes;
}

void clsScript::setMaxNativeFileBytesForTesting(int64_t bytes)
{
    g_maxNativeFileBytesForTesting = bytes;
}

bool clsScript::ReadDocumentXml(const QString& file, QString& xml)
{
    if (file.isEmpty())
        return false;
    QFile in(file);
    const int64_t limit = MaxNativeFileBytes();
    QByteArray bytes;
    if (!in.exists() || !in.open(QIODevice::ReadOnly) || !ReadAtMost(in, limit, bytes))
        return false;
    xml = QString::fromUtf8(bytes);
    return xml.contains(QStringLiteral("FTDocument"), Qt::CaseInsensitive);
}

clsScript::FileStamp clsScript::FileStamp::Of(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    return {info.lastModified(), info.size()};
}

bool clsScript::OnOpen(const QString& file)
{
    // Taken before the read: a change made while reading counts as made after it, and is asked about.
    const FileStamp stamp = FileStamp::Of(file);
    QString xml;
    if (!ReadDocumentXml(file, xml)) {
        setModified(false);
        if (m_oEditor)
            m_oEditor->SetTabPanel(EditorPage::Edit);
        return false;
    }
    bool made = false;
    if (!m_oEditor) {
        MakeEditor();
        made = true;
        m_oEditor->SetTabPanel(EditorPage::Edit);
    }
    try {
        m_oEditor->setXML(xml);
        m_fFile = QFileInfo(file).absoluteFilePath();
        m_fileStamp = stamp;
        setTitle(displayName(file));
        setModified(false);
        m_oEditor->SetTabPanel(EditorPage::Edit);
        m_oEditor->RefreshScript();
    } catch (const XmlException&) {
        AlertOpenFailure(OpenFailure::OpenFormat, file);
        setModified(false);
        if (made && m_oEditor) {
            // Its close event takes the script out of the list again.
            IScriptEditor* editor = m_oEditor;
            editor->Close();
            m_oEditor = nullptr;
        }
        if (m_oEditor)
            m_oEditor->SetTabPanel(EditorPage::Edit);
    }
    return true;
}

bool clsScript::OnSave(const QString& file)
{
    const QByteArray data = requireObject(m_oEditor, "editor window")->getXML().toUtf8();
    // A file too long to be opened again is not written: the script stays open with its content, and
    // the file on disk as it was.
    if (data.size() > MaxNativeFileBytes()) {
        PromptSaveFailed(QStringLiteral("The script is larger than the %1 a script file may hold, so it could not "
                                        "be opened again. Make its pictures smaller or fewer, then save again.")
                             .arg(sizeText(MaxNativeFileBytes())));
        return false;
    }
    // The old file is replaced only by a complete copy: a write or a replacement that fails leaves it
    // as it was.
    QSaveFile out(file);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
    if (!written) {
        out.cancelWriting();
        PromptSaveFailed();
        return false;
    }
    // Every caller binds the script to the file it wrote.
    m_fileStamp = FileStamp::Of(file);
    if (m_oManager)
        m_oManager->RefreshScriptList();
    return true;
}

void clsScript::PromptSaveFailed(const QString& explanation)
{
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Stop;
    request.message = QStringLiteral("Save Failed");
    request.explanation =
        explanation.isEmpty() ? QStringLiteral("The file may be locked or in use by another program.") : explanation;
    request.actionCaption = QStringLiteral("OK");
    MessageDialogService::instance().ShowModal(request);
}

bool clsScript::ConfirmReplacingChangedFile()
{
    const FileStamp now = FileStamp::Of(m_fFile);
    if (!now.Exists() || now == m_fileStamp)
        return true;
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Caution;
    request.message =
        QStringLiteral("\"%1\" has been changed on disk since this window opened or saved it.").arg(displayName(m_fFile));
    request.explanation = QStringLiteral("Do you want to replace it with this window's version? The changes made "
                                         "to the file elsewhere will be lost.");
    request.actionCaption = QStringLiteral("Replace");
    request.cancelCaption = QStringLiteral("Cancel");
    request.cancelVisible = true;
    request.parent = m_oEditor ? m_oEditor->Window() : nullptr;
    // Only the Replace button writes; a dialog closed any other way keeps the other version.
    return MessageDialogService::instance().ShowModal(request) == MessageDialogService::Button::Action;
}

bool clsScript::ConfirmFileNotHeldElsewhere(const QString& file)
{
    const std::shared_ptr<clsScript> holder = m_oManager ? m_oManager->ScriptOpenOn(file, this) : nullptr;
    if (!holder)
        return true;
    // Two windows bound to one file would each save over the other's text without a word.
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Caution;
    request.message =
        QStringLiteral("\"%1\" is open in the window \"%2\".").arg(displayName(file), holder->Title());
    request.explanation = QStringLiteral("Nothing was saved. Close that window first, or save under another name.");
    request.actionCaption = QStringLiteral("OK");
    request.parent = m_oEditor ? m_oEditor->Window() : nullptr;
    MessageDialogService::instance().ShowModal(request);
    return false;
}

bool clsScript::Save()
{
    if (m_fFile.isEmpty())
        return SaveAs();
    if (!ConfirmReplacingChangedFile())
        return false;
    const bool saved = OnSave(m_fFile);
    if (saved)
        setModified(false);
    return saved;
}

bool clsScript::SaveAs()
{
    const QString file = PromptForSave();
    if (file.isEmpty() || !ConfirmFileNotHeldElsewhere(file))
        return false;
    if (!OnSave(file))
        return false;
    m_fFile = QFileInfo(file).absoluteFilePath();
    setModified(false);
    setTitle(displayName(file));
    mRecents::AddRecent(file, true);
    if (m_oManager)
        m_oManager->RefreshScriptList();
    return true;
}

QString clsScript::PromptForSave()
{
    const std::shared_ptr<const FileType> native = OrvelaFileTypes::Orvela6Script();
    const QString nativeExtension = QLatin1Char('.') + native->extensionList().value(0);
    // A title taken from a file name may already carry a script extension; the name gets exactly one.
    QString name = m_sTitle;
    name.remove(nativeExtension, Qt::CaseInsensitive);
    name.remove(QLatin1Char('.') + OrvelaFileTypes::Orvela5Script()->extensionList().value(0), Qt::CaseInsensitive);
    name.remove(QLatin1Char('.') + OrvelaFileTypes::QuellcastScript()->extensionList().value(0), Qt::CaseInsensitive);

    FileDialogService::Request request;
    request.mode = FileDialogService::Mode::Save;
    request.title = QStringLiteral("Save");
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.suggestedName = name + nativeExtension;
    request.filters = FileTypeRegistry::instance().nameFilters(native->name());
    request.defaultSuffix = native->extensionList().value(0);
    request.parent = m_oEditor ? m_oEditor->Window() : nullptr;
    return FileDialogService::instance().ShowModal(request);
}

bool clsScript::Revert()
{
    if (m_fFile.isEmpty() || !m_bModified)
        return true;
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Question;
    request.message = QStringLiteral("Do you want to revert to the last saved version of \"%1\"?").arg(m_sTitle);
    request.explanation = QStringLiteral("Your current changes will be lost.");
    request.actionCaption = QStringLiteral("Revert");
    request.cancelCaption = QStringLiteral("Cancel");
    request.cancelVisible = true;
    // Only the Revert button discards the changes; a dialog closed any other way keeps them.
    if (MessageDialogService::instance().ShowModal(request) != MessageDialogService::Button::Action)
        return false;
    if (!m_oEditor)
        return OnOpen(m_fFile);

    // The saved copy is read and checked whole before anything of the current content goes: a file that
    // has gone or no longer parses keeps the user's work and its unsaved-changes mark.
    const FileStamp stamp = FileStamp::Of(m_fFile);
    QString xml;
    if (!ReadDocumentXml(m_fFile, xml)) {
        // The user asked for the saved copy: say why there is none to go back to.
        const QFileInfo info(m_fFile);
        AlertOpenFailure(!info.exists()         ? OpenFailure::Missing
                         : !info.isReadable() || info.isDir() ? OpenFailure::Unreadable
                                                             : OpenFailure::OpenFormat,
                         m_fFile);
        return false;
    }
    try {
        XmlDocument check(xml);
        m_oEditor->setXML(xml);
    } catch (const XmlException&) {
        AlertOpenFailure(OpenFailure::OpenFormat, m_fFile);
        return false;
    }
    m_fileStamp = stamp;
    setModified(false);
    m_oEditor->SetTabPanel(EditorPage::Edit);
    m_oEditor->RefreshScript();
    return true;
}
