// One dictionary look-up per word.
#include "WordVerdicts.h"

#include <utility>

WordVerdicts::WordVerdicts(std::function<bool(const std::string&)> lookUp)
    : m_lookUp(std::move(lookUp))
{
}

bool WordVerdicts::isCorrect(const std::string& word)
{
    if (const auto found = m_verdicts.find(word); found != m_verdicts.end())
        return found->second;
    const bool correct = m_lookUp(word);
    // At the limit the whole map is dropped rather than one entry, so the words after it are
    // looked up again.
    if (m_verdicts.size() >= kLimit)
        m_verdicts.clear();
    m_verdicts.emplace(word, correct);
    return correct;
}
