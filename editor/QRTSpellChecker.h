// The spell checker as the editor's spelling driver uses it: one checker of the spelling plug-in, and the
// plug-in's two ways of making one. The plug-in's own classes stand behind PluginQRTSpellChecker.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

// A misspelled word: its 1-based first character and its length, both in characters (code points) of the
// whole text that was checked.
struct QRTSpellCheckerRange {
    int64_t Start = 0;
    int64_t Length = 0;
};

class QRTSpellChecker {
public:
    virtual ~QRTSpellChecker() = default;
    // The first misspelled word starting at or after the 1-based character position `start`, or none.
    virtual std::optional<QRTSpellCheckerRange> CheckSpelling(const QString& text, int64_t start) = 0;
    virtual bool IsWordSpelledCorrectly(const QString& word) = 0;
    virtual QStringList SuggestionsForWord(const QString& word) = 0;
    virtual void IgnoreWord(const QString& word) = 0;
    virtual void LearnWord(const QString& word) = 0;
    // The user dictionary: a text file of learned words, one a line. Each raises the program's exception
    // of the failure (the system checker refuses both).
    virtual void LoadUserDictionary(const QString& path) = 0;
    virtual void SaveUserDictionary(const QString& path) = 0;
};

class QRTSpellCheckerFactory {
public:
    virtual ~QRTSpellCheckerFactory() = default;
    // The desktop's own checker in its own language; PlatformNotSupportedException when there is none.
    virtual std::shared_ptr<QRTSpellChecker> CreateSystemChecker() = 0;
    // A checker over a dictionary and its affix file; none when it cannot be made.
    virtual std::shared_ptr<QRTSpellChecker> CreateHunspellChecker(const QString& dictionary, const QString& affix) = 0;
};
