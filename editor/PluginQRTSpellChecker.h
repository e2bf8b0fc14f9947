// The spell checker of the spelling plug-in (libGlossmark.so), loaded by absolute path through the
// program's plug-in host and called by its methods' declaration texts.
#pragma once

#include "PluginObject.h"
#include "QRTSpellChecker.h"

class PluginQRTSpellChecker final : public QRTSpellChecker {
public:
    explicit PluginQRTSpellChecker(PluginRef self) : m_self(std::move(self)) {}

    std::optional<QRTSpellCheckerRange> CheckSpelling(const QString& text, int64_t start) override;
    bool IsWordSpelledCorrectly(const QString& word) override;
    QStringList SuggestionsForWord(const QString& word) override;
    void IgnoreWord(const QString& word) override;
    void LearnWord(const QString& word) override;
    void LoadUserDictionary(const QString& path) override;
    void SaveUserDictionary(const QString& path) override;

private:
    PluginRef m_self;
};

class PluginQRTSpellCheckerFactory final : public QRTSpellCheckerFactory {
public:
    // `libraryPath`: the plug-in's absolute path; empty for libGlossmark.so in the program's directory.
    // `systemCheckerAvailable` false makes the process one without a system checker, as a desktop without
    // Enchant's dictionaries is.
    explicit PluginQRTSpellCheckerFactory(QString libraryPath = QString(), bool systemCheckerAvailable = true);

    // PlatformNotSupportedException also when the plug-in cannot be loaded: no checker of the desktop can
    // be reached then.
    std::shared_ptr<QRTSpellChecker> CreateSystemChecker() override;
    // Raises RuntimeException when the plug-in cannot be loaded.
    std::shared_ptr<QRTSpellChecker> CreateHunspellChecker(const QString& dictionary, const QString& affix) override;

private:
    // Loads the plug-in once; the reason of a failure, empty on success.
    QString load();

    QString m_libraryPath;
    bool m_bSystemCheckerAvailable = true;
};
