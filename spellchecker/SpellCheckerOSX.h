// The system spell checker, over Enchant: one broker and one dictionary session per checker.
#pragma once

#include "QRTString.h"
#include "SpellChecker.h"
#include "WordVerdicts.h"

#include <memory>
#include <string>

typedef struct str_enchant_broker EnchantBroker;
typedef struct str_enchant_dict EnchantDict;

class SpellCheckerOSX final : public SpellChecker {
public:
    // A new checker, or null after raising the exception that explains why. No language (null or
    // empty) lets the system choose, which here is the program's own language, en_US.
    static std::unique_ptr<SpellCheckerOSX> Create(GmObject* language);

    ~SpellCheckerOSX() override;

    bool CheckSpelling(GmObject* text, uint64_t start, Range& range) override;
    void IgnoreWord(GmObject* word) override;
    void LearnWord(GmObject* word) override;
    void UnlearnWord(GmObject* word) override;
    bool IsWordSpelledCorrectly(GmObject* word) override;
    GmObject* SuggestionsForWord(GmObject* word) override;
    void LoadUserDictionary(GmObject* f) override;
    void SaveUserDictionary(GmObject* f) override;

private:
    SpellCheckerOSX(EnchantBroker* broker, EnchantDict* tag, QRTString language);

    EnchantBroker* mBroker;
    // This checker's own session: words ignored here are not ignored by any other checker.
    EnchantDict* mTag;
    // The tag exactly as the caller gave it; empty when the system chose.
    QRTString mLanguage;
    // This session's verdicts: forgotten whenever a word is learned, unlearned or ignored here.
    WordVerdicts mVerdicts;
};
