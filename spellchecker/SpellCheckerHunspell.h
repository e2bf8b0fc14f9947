// The checker over one Hunspell instance, with ignored words and the learned words of the user dictionary.
#pragma once

#include "QRTString.h"
#include "SpellChecker.h"

#include <memory>
#include <set>
#include <string>

struct Hunhandle;

class SpellCheckerHunspell final : public SpellChecker {
public:
    // A new checker, or null: having raised the exception that explains why, or (when Hunspell yields
    // no handle) without one.
    static std::unique_ptr<SpellCheckerHunspell> Create(GmObject* dict, GmObject* affix, GmObject* password);

    ~SpellCheckerHunspell() override;

    bool CheckSpelling(GmObject* text, uint64_t start, Range& range) override;
    void IgnoreWord(GmObject* word) override;
    void LearnWord(GmObject* word) override;
    void UnlearnWord(GmObject* word) override;
    bool IsWordSpelledCorrectly(GmObject* word) override;
    GmObject* SuggestionsForWord(GmObject* word) override;
    void LoadUserDictionary(GmObject* f) override;
    void SaveUserDictionary(GmObject* f) override;

private:
    SpellCheckerHunspell(Hunhandle* hunspell, uint32_t encoding);

    bool IsWordSpelledCorrectlyInternal(const QRTString& word);
    QRTString ToHunspellEncoding(const QRTString& word) const;

    Hunhandle* mHunspell;
    uint32_t mEncoding;
    std::set<QRTString> mIgnoredWords;
    std::set<QRTString> mLearnedWords;
    // Native paths of user dictionaries that exist but failed to load: saving over one of them would
    // replace the user's learned words with the few known in memory, so it is refused.
    std::set<std::string> mUnloadedDictionaries;
};

// The item's native path, as bytes in the path string's own encoding; empty when the host has none.
std::string FolderItemPath(GmObject* item);
