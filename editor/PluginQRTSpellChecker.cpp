// Calls into the spelling plug-in.
#include "PluginQRTSpellChecker.h"

#include "PluginHost.h"
#include "RuntimeException.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Each text names a plug-in method by its full declaration and is what PluginHost::call is given;
// calls below leave out arguments that have defaults there, such as the language and the password.
const QString kCheckSpelling =
    QStringLiteral("QRTSpellChecker.CheckSpelling(text As String, start As Integer = 1) As QRTSpellCheckerRange");
const QString kIsWordSpelledCorrectly =
    QStringLiteral("QRTSpellChecker.IsWordSpelledCorrectly(word As String) As Boolean");
const QString kSuggestionsForWord =
    QStringLiteral("QRTSpellChecker.SuggestionsForWord(incorrectWord As String) As String()");
const QString kIgnoreWord = QStringLiteral("QRTSpellChecker.IgnoreWord(word As String)");
const QString kLearnWord = QStringLiteral("QRTSpellChecker.LearnWord(word As String)");
const QString kLoadUserDictionary = QStringLiteral("QRTSpellChecker.LoadUserDictionary(f As FolderItem)");
const QString kSaveUserDictionary = QStringLiteral("QRTSpellChecker.SaveUserDictionary(f As FolderItem)");
const QString kCreateSystemChecker =
    QStringLiteral("QRTSpellChecker.CreateSystemChecker(language As String = \"\") As QRTSpellChecker");
const QString kCreateHunspellChecker = QStringLiteral(
    "QRTSpellChecker.CreateHunspellChecker(dict As FolderItem, affix As FolderItem, password As String = \"\") As "
    "QRTSpellChecker");

// Wraps the text in a string object made by the host, the form in which these calls pass every
// string.
PluginValue stringArgument(const QString& text)
{
    return PluginValue::ofObject(PluginHost::instance().newString(text));
}
} // namespace

std::optional<QRTSpellCheckerRange> PluginQRTSpellChecker::CheckSpelling(const QString& text, int64_t start)
{
    // m_self, the plug-in's checker object, is the receiver of each call.
    const PluginValue range =
        PluginHost::instance().call(kCheckSpelling, {stringArgument(text), PluginValue::ofInteger(start)}, m_self);
    // Nil means no misspelled word from start onward; otherwise the range object's Start and
    // Length properties are read.
    if (range.isNil())
        return std::nullopt;
    return QRTSpellCheckerRange{PluginHost::integerProperty(range.object, QStringLiteral("Start")),
                                PluginHost::integerProperty(range.object, QStringLiteral("Length"))};
}

bool PluginQRTSpellChecker::IsWordSpelledCorrectly(const QString& word)
{
    return PluginHost::instance().call(kIsWordSpelledCorrectly, {stringArgument(word)}, m_self).toBoolean();
}

QStringList PluginQRTSpellChecker::SuggestionsForWord(const QString& word)
{
    // The plug-in's string array is converted to a QStringList by PluginHost::strings.
    return PluginHost::strings(PluginHost::instance().call(kSuggestionsForWord, {stringArgument(word)}, m_self));
}

void PluginQRTSpellChecker::IgnoreWord(const QString& word)
{
    PluginHost::instance().call(kIgnoreWord, {stringArgument(word)}, m_self);
}

void PluginQRTSpellChecker::LearnWord(const QString& word)
{
    PluginHost::instance().call(kLearnWord, {stringArgument(word)}, m_self);
}

void PluginQRTSpellChecker::LoadUserDictionary(const QString& path)
{
    PluginHost& host = PluginHost::instance();
    // The path reaches the plug-in as a file item made by the host, not as a string.
    host.call(kLoadUserDictionary, {PluginValue::ofObject(host.newFileItem(path))}, m_self);
}

void PluginQRTSpellChecker::SaveUserDictionary(const QString& path)
{
    PluginHost& host = PluginHost::instance();
    host.call(kSaveUserDictionary, {PluginValue::ofObject(host.newFileItem(path))}, m_self);
}

PluginQRTSpellCheckerFactory::PluginQRTSpellCheckerFactory(QString libraryPath, bool systemCheckerAvailable)
    : m_libraryPath(std::move(libraryPath))
    , m_bSystemCheckerAvailable(systemCheckerAvailable)
{
}

QString PluginQRTSpellCheckerFactory::load()
{
    // An empty path loads libGlossmark.so from the program's directory, any other the given path;
    // error receives the host's reason.
    PluginHost& host = PluginHost::instance();
    QString error;
    const bool loaded = m_libraryPath.isEmpty()
        ? host.loadFromProgramDirectory(QStringLiteral("libGlossmark.so"), &error)
        : host.load(m_libraryPath, &error);
    if (!loaded)
        return error.isEmpty() ? QStringLiteral("the spelling plug-in could not be loaded") : error;
    return QString();
}

std::shared_ptr<QRTSpellChecker> PluginQRTSpellCheckerFactory::CreateSystemChecker()
{
    // Checked before loading, so a process without a system checker never loads the plug-in for
    // it.
    if (!m_bSystemCheckerAvailable)
        throw PlatformNotSupportedException(QStringLiteral("OS X spell checker cannot be used from a console app"));
    // A plug-in that cannot be loaded counts as no system checker, which the spelling driver
    // catches before falling back to the program's own checker.
    if (const QString error = load(); !error.isEmpty())
        throw PlatformNotSupportedException(error);
    // Called with no receiver and no arguments, so the language keeps its default.
    const PluginValue checker = PluginHost::instance().call(kCreateSystemChecker);
    // Nil gives no checker rather than an exception.
    if (checker.isNil())
        return nullptr;
    return std::make_shared<PluginQRTSpellChecker>(checker.object);
}

std::shared_ptr<QRTSpellChecker> PluginQRTSpellCheckerFactory::CreateHunspellChecker(const QString& dictionary,
                                                                                     const QString& affix)
{
    if (const QString error = load(); !error.isEmpty())
        throw RuntimeException(error);
    PluginHost& host = PluginHost::instance();
    // Dictionary and affix go as file items in that order; the password keeps its default.
    const PluginValue checker = host.call(
        kCreateHunspellChecker,
        {PluginValue::ofObject(host.newFileItem(dictionary)), PluginValue::ofObject(host.newFileItem(affix))});
    // Nil gives no checker, which the spelling driver treats as a failed set-up.
    if (checker.isNil())
        return nullptr;
    return std::make_shared<PluginQRTSpellChecker>(checker.object);
}
