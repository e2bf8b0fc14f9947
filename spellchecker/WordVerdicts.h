// The verdicts a checker has had from its dictionary, one per word, so that a word is looked up once: the
// system's dictionary reads its word lists' files again at every look-up.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

class WordVerdicts {
public:
    // `lookUp` answers whether a word (UTF-8) is spelled correctly.
    explicit WordVerdicts(std::function<bool(const std::string&)> lookUp);

    // The verdict on `word`, looked up the first time only.
    bool isCorrect(const std::string& word);
    // Every verdict is looked up again: the checker's words changed (learned, unlearned, ignored).
    void forget() { m_verdicts.clear(); }
    size_t size() const { return m_verdicts.size(); }

    // So many words at most are kept; past it, all are forgotten and gathered again.
    static constexpr size_t kLimit = 200000;

private:
    std::function<bool(const std::string&)> m_lookUp;
    std::unordered_map<std::string, bool> m_verdicts;
};
