// The script model: title, unsaved-changes flag, editor window upkeep and reading text files.
#include "clsScript.h"

#include "QRT.h"
#include "RuntimeException.h"
#include "ScriptWindows.h"
#include "clsScriptManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

clsScript::clsScript(clsScriptManager* manager)
    : m_oManager(manager)
{
}

// Builds a headline that quotes the file's bare name and, for the Missing, Unreadable and TooLarge
// failures, a second line. For the two format failures the explanation stays empty. For TooLarge
// the limit is shown in whole MiB: 64 × 1024 × 1024 bytes divided by 1024 × 1024 gives "64 MiB".
void clsScript::AlertOpenFailure(OpenFailure failure, const QString& file)
{
    // The name alone may match several files the user has: the explanation of a missing file gives where it
    // was looked for.
    const QFileInfo info(file);
    const QString name = u'"' + info.fileName() + u'"';
    QString message;
    QString explanation;
    switch (failure) {
    case OpenFailure::Missing:
        message = QStringLiteral("Unable to open %1. The file could not be found.").arg(name);
        explanation = QStringLiteral("There is no file at %1.").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        break;
    case OpenFailure::Unreadable:
        message = QStringLiteral("Unable to open %1. The file could not be read.").arg(name);
        explanation = QStringLiteral("You may not have permission to read it, or it is not a file.");
        break;
    case OpenFailure::TooLarge:
        message = QStringLiteral("Unable to open %1. The file could not be read.").arg(name);
        explanation = QStringLiteral("It is larger than the %1 MiB a file to import may hold.")
                          .arg(kMaxFileBytes / (1024 * 1024));
        break;
    case OpenFailure::OpenFormat:
        message = QStringLiteral("Unable to open %1. It is in an unrecognized format.").arg(name);
        break;
    case OpenFailure::ImportFormat:
        message = QStringLiteral("Unable to import %1. It is in an unrecognized format.").arg(name);
        break;
    }
    QRT::Alert(2, message, explanation, QStringLiteral("OK"), QString(), QString());
}

void clsScript::setTitle(const QString& title)
{
    // A change of letter case alone is dropped: with the title "Intro", setTitle("INTRO") keeps
    // "Intro" and leaves the window untouched.
    if (m_sTitle.compare(title, Qt::CaseInsensitive) == 0)
        return;
    m_sTitle = title;
    UpdateEditorTitle();
}

void clsScript::setModified(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    UpdateEditorTitle();
}

void clsScript::UpdateEditorTitle()
{
    // Without an editor window the title and flag are only kept in the fields.
    if (!m_oEditor)
        return;
    // The title first: it holds the place of the unsaved-changes mark.
    m_oEditor->setTitle(m_sTitle);
    m_oEditor->setContentsChanged(m_bModified);
}

void clsScript::OnEditorClose()
{
    // The window is forgotten first, so nothing here reaches a closed window once the manager has
    // dropped the script.
    m_oEditor = nullptr;
    if (m_oManager)
        m_oManager->RemoveOpenScript(this);
}

IScriptEditor* clsScript::MakeEditor()
{
    // shared_from_this needs the script to be owned by a std::shared_ptr already. Making the
    // editor for a script held any other way throws std::bad_weak_ptr.
    IScriptEditor* editor = ScriptWindows::CreateEditor();
    m_oEditor = editor;
    editor->setScript(shared_from_this());
    if (m_oManager)
        m_oManager->AddOpenScript(shared_from_this());
    return editor;
}

namespace {

// Windows-1252's characters for the bytes 0x80 … 0x9F; the five it leaves undefined keep their own value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWith(QStringConverter::Encoding encoding, const QByteArray& bytes, bool* failed = nullptr)
{
    // Stateless: each call decodes its bytes on their own, and hasError reports any invalid
    // sequence met in them.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (failed)
        *failed = decoder.hasError();
    return text;
}

} // namespace

bool clsScript::ReadAtMost(QFile& in, int64_t limit, QByteArray& bytes)
{
    // A file already over the limit is refused before any of it is read.
    if (in.size() > limit)
        return false;
    // One byte past the known size shows growth. With size 10 and a limit of 10, eleven bytes are
    // asked for. A file that grew during the read gives 11 bytes, over the limit, or stops short
    // of its end.
    bytes = in.read(in.size() + 1);
    // Longer than the limit, or grown since its size was taken and not read to its end.
    return bytes.size() <= limit && in.atEnd() && in.error() == QFileDevice::NoError;
}

QString clsScript::DecodeText(const QByteArray& bytes)
{
    // A byte-order mark picks the encoding and is cut off, so it never reaches the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, bytes.mid(2));
    bool failed = false;
    QString text = decodeWith(QStringConverter::Utf8, bytes, &failed);
    if (!failed)
        return text;
    // Fallback byte by byte. Bytes 0x80 to 0x9F go through the table, so 0x85 takes
    // kCp1252High[5]; every other byte keeps its own value as its character.
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b)));
    }
    return text;
}
