// The spelling driver's one checker and its files.
#include "QRTSC.h"

#include "EventGuard.h"
#include "MessageDialogService.h"
#include "PluginQRTSpellChecker.h"
#include "RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace QRTSC {
namespace {

struct State {
    std::shared_ptr<QRTSpellChecker> moSpellCheck;
    bool bSystemSpellCheck = false;
    QString mfUserDictionary;
    // The failure message is shown once a run; later failed set-ups retry without a word.
    bool bFailureShown = false;
    // A failed save of the user dictionary is told once, until a save succeeds again.
    bool bSaveFailureShown = false;
    std::shared_ptr<QRTSpellCheckerFactory> factory;
    std::function<QString()> supportFolder;
    std::function<QString()> resourceFolder;
};

State& state()
{
    static State s;
    return s;
}

QRTSpellCheckerFactory& factory()
{
    State& s = state();
    if (!s.factory)
        s.factory = std::make_shared<PluginQRTSpellCheckerFactory>();
    return *s.factory;
}

QString supportFolder()
{
    return state().supportFolder ? state().supportFolder() : QString();
}

QString workingFolder()
{
    const QString support = supportFolder();
    return support.isEmpty() ? QString() : QDir(support).filePath(QStringLiteral("en_US"));
}

// Shows `message` once while `shown` stays set.
void showOnce(bool& shown, const QString& message, const QString& explanation = QString())
{
    if (shown)
        return;
    shown = true;
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Caution;
    request.message = message;
    request.explanation = explanation;
    request.actionCaption = QStringLiteral("OK");
    MessageDialogService::instance().ShowModal(request);
}

void showFailure()
{
    showOnce(state().bFailureShown, QStringLiteral("Could not create Spell Checker"));
}

void copyIfMissing(const QString& from, const QString& to, const QString& name)
{
    const QString target = QDir(to).filePath(name);
    const QString source = QDir(from).filePath(name);
    if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
        return;
    if (!QFile::copy(source, target))
        throw IOException(QStringLiteral("Could not copy the spelling dictionary ") + name);
}

} // namespace

QRTSpellChecker* oSpellCheck(bool reportFailure)
{
    State& s = state();
    if (s.moSpellCheck)
        return s.moSpellCheck.get();
    InitSpellChecker();
    try {
        if (std::shared_ptr<QRTSpellChecker> system = factory().CreateSystemChecker()) {
            s.moSpellCheck = std::move(system);
            s.bSystemSpellCheck = true;
        }
    } catch (const PlatformNotSupportedException&) {
        // No checker of the desktop: the program's own follows.
    }
    if (!s.moSpellCheck) {
        try {
            const QString folder = workingFolder();
            s.moSpellCheck = factory().CreateHunspellChecker(QDir(folder).filePath(QStringLiteral("en_US.dic")),
                                                             QDir(folder).filePath(QStringLiteral("en_US.aff")));
            if (!s.moSpellCheck)
                throw RuntimeException(QStringLiteral("no checker"));
            // A user dictionary that cannot be read leaves the checker working without the user's words.
            s.moSpellCheck->LoadUserDictionary(fUserDictionary());
        } catch (const std::exception&) {
            if (reportFailure)
                showFailure();
        }
    }
    return s.moSpellCheck.get();
}

bool bSystemSpellCheck()
{
    return state().bSystemSpellCheck;
}

void InitSpellChecker()
{
    const QString resources = state().resourceFolder ? state().resourceFolder() : QString();
    if (resources.isEmpty() || !QFileInfo(resources).isDir())
        return;
    const QString working = workingFolder();
    if (working.isEmpty())
        throw IOException(QStringLiteral("There is no folder for the spelling dictionaries"));
    if (!QFileInfo(working).isDir()) {
        // A file of that name is set aside, never deleted.
        if (QFileInfo::exists(working))
            QFile::rename(working, working + QStringLiteral(".file"));
        if (!QDir().mkpath(working))
            throw IOException(QStringLiteral("Could not create the folder for the spelling dictionaries"));
    }
    copyIfMissing(resources, working, QStringLiteral("en_US.dic"));
    copyIfMissing(resources, working, QStringLiteral("en_US.aff"));
    setfUserDictionary(fUserDictionary());
}

QString fUserDictionary()
{
    State& s = state();
    if (!s.mfUserDictionary.isEmpty() && QFileInfo::exists(s.mfUserDictionary))
        return s.mfUserDictionary;
    const QString support = supportFolder();
    if (support.isEmpty())
        return QString();
    const QString path = QDir(support).filePath(QStringLiteral("user.dic"));
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        // Created empty; a folder that refuses it leaves the dictionary missing, which loading reports.
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    s.mfUserDictionary = path;
    return path;
}

void setfUserDictionary(const QString& path)
{
    state().mfUserDictionary = path;
}

std::vector<QRTSpellCheckerRange> CheckSpellingBlock(const QString& text)
{
    QRTSpellChecker* checker = state().moSpellCheck.get();
    std::vector<QRTSpellCheckerRange> result;
    if (checker == nullptr)
        return result;
    const int64_t n = int64_t(text.toUcs4().size());
    int64_t position = 1;
    while (position < n) {
        const std::optional<QRTSpellCheckerRange> range = checker->CheckSpelling(text, position);
        if (!range)
            break;
        result.push_back(*range);
        // A checker that reports no progress would never end the walk.
        const int64_t next = range->Start + range->Length;
        if (next <= position)
            break;
        position = next;
    }
    return result;
}

QStringList SuggestionsForWord(const QString& word)
{
    QRTSpellChecker* checker = state().moSpellCheck.get();
    return checker != nullptr ? checker->SuggestionsForWord(word) : QStringList();
}

void SaveUserDictionary()
{
    State& s = state();
    if (s.bSystemSpellCheck || !s.moSpellCheck)
        return;
    QString path;
    try {
        path = fUserDictionary();
        s.moSpellCheck->SaveUserDictionary(path);
        s.bSaveFailureShown = false;
    } catch (...) {
        // Quitting goes on whatever the dictionary's fate, but the user hears that the words they added are
        // not on disk; once while the failure lasts, not at every later save.
        const QString where = path.isEmpty() ? QStringLiteral("no folder for it") : QDir::toNativeSeparators(path);
        showOnce(s.bSaveFailureShown, QStringLiteral("Could not save the user dictionary"),
                 QStringLiteral("The words you added to the dictionary were not saved (%1): %2")
                     .arg(where, EventGuard::describe(std::current_exception())));
    }
}

void setFactory(std::shared_ptr<QRTSpellCheckerFactory> f)
{
    state().factory = std::move(f);
}

void setApplicationSupportFolder(std::function<QString()> folder)
{
    state().supportFolder = std::move(folder);
}

void setResourceDictionaryFolder(std::function<QString()> folder)
{
    state().resourceFolder = std::move(folder);
}

void Reset()
{
    state() = State{};
}

} // namespace QRTSC
