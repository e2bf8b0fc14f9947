// The checker interface that the class glue calls and both checkers implement.
#pragma once

#include "GlossmarkPluginApi.h"

#include <cstdint>

// The place of a misspelled word, in characters counted from the beginning of the whole text.
struct Range {
    uint64_t start = 0;
    uint64_t length = 0;
};

// Strings are borrowed host strings (null for the empty string) and file items borrowed host objects.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    // True when no misspelled word lies at or after character `start` (range untouched); false when
    // `range` has been set to the first one.
    virtual bool CheckSpelling(GmObject* text, uint64_t start, Range& range) = 0;
    virtual void IgnoreWord(GmObject* word) = 0;
    virtual void LearnWord(GmObject* word) = 0;
    virtual void UnlearnWord(GmObject* word) = 0;
    virtual bool IsWordSpelledCorrectly(GmObject* word) = 0;
    // A new host array of strings; its one reference passes to the caller.
    virtual GmObject* SuggestionsForWord(GmObject* word) = 0;
    virtual void LoadUserDictionary(GmObject* f) = 0;
    virtual void SaveUserDictionary(GmObject* f) = 0;
};
