// Loads the spelling plug-in through the host, as the program does, and wraps its checker for tests.
#pragma once

#include "PluginHost.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace glossmark {

inline const char* const kCheckSpelling =
    "QRTSpellChecker.CheckSpelling(text As String, start As Integer = 1) As QRTSpellCheckerRange";
inline const char* const kIsWordSpelledCorrectly = "QRTSpellChecker.IsWordSpelledCorrectly(word As String) As Boolean";
inline const char* const kSuggestionsForWord = "QRTSpellChecker.SuggestionsForWord(incorrectWord As String) As String()";
inline const char* const kIgnoreWord = "QRTSpellChecker.IgnoreWord(word As String)";
inline const char* const kLearnWord = "QRTSpellChecker.LearnWord(word As String)";
inline const char* const kUnlearnWord = "QRTSpellChecker.UnlearnWord(word As String)";
inline const char* const kLoadUserDictionary = "QRTSpellChecker.LoadUserDictionary(f As FolderItem)";
inline const char* const kSaveUserDictionary = "QRTSpellChecker.SaveUserDictionary(f As FolderItem)";
inline const char* const kCreateSystemChecker =
    "QRTSpellChecker.CreateSystemChecker(language As String = \"\") As QRTSpellChecker";
inline const char* const kCreateHunspellChecker = "QRTSpellChecker.CreateHunspellChecker(dict As FolderItem, "
                                                  "affix As FolderItem, password As String = \"\") As QRTSpellChecker";
inline const char* const kVersion = "QRTSpellChecker.Version() as String";

QString libraryPath();
// The host with the plug-in loaded; fails the calling test when it cannot be loaded.
PluginHost& host();

// One checker made by a factory, with the plug-in's methods as plain calls.
class Checker {
public:
    static Checker hunspell(const QString& dic = QStringLiteral("/usr/share/hunspell/en_US.dic"),
                            const QString& aff = QStringLiteral("/usr/share/hunspell/en_US.aff"));
    static Checker system(const QString& language = QString());

    // The 1-based start and length of the first misspelled word, or nothing.
    std::optional<std::pair<int64_t, int64_t>> check(const QString& text, std::optional<int64_t> start = {});
    bool isCorrect(const QString& word);
    QStringList suggestions(const QString& word);
    void ignore(const QString& word);
    void learn(const QString& word);
    void unlearn(const QString& word);
    void load(const QString& path);
    void save(const QString& path);

    PluginRef self;

private:
    void callWithWord(const char* method, const QString& word);
};

} // namespace glossmark

// Runs `statement` and expects it to throw the exception class E with exactly `expectedMessage`.
#define EXPECT_RAISES(E, expectedMessage, statement)                                                                 \
    do {                                                                                                     \
        try {                                                                                                \
            statement;                                                                                       \
            ADD_FAILURE() << "no " #E " from " #statement;                                                   \
        } catch (const E& e) {                                                                               \
            EXPECT_EQ(e.message().toStdString(), std::string(expectedMessage));                                      \
        }                                                                                                    \
    } while (false)
