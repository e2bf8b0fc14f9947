// The open-script list.
#include "clsScriptList.h"

#include "RuntimeException.h"
#include "clsScript.h"

void clsScriptList::Add(const std::shared_ptr<clsScript>& script)
{
    m_aroScript.push_back(script);
}

int64_t clsScriptList::IndexOf(const clsScript* script)
{
    // Pointer identity decides the match, so a script added twice yields its first position: for a
    // list [A, B, A], A gives 0.
    for (size_t i = 0; i < m_aroScript.size(); ++i)
        if (m_aroScript[i].get() == script)
            return int64_t(i);
    return -1;
}

std::shared_ptr<clsScript> clsScriptList::Item(int64_t index)
{
    // The check is done in signed terms so that a negative index throws instead of wrapping to a
    // huge size_t.
    if (index < 0 || index >= int64_t(m_aroScript.size()))
        throw OutOfBoundsException(QStringLiteral("No script at position %1 of %2").arg(index).arg(m_aroScript.size()));
    return m_aroScript[size_t(index)];
}

int64_t clsScriptList::ItemCount()
{
    return int64_t(m_aroScript.size());
}

void clsScriptList::Remove(const clsScript* script)
{
    const int64_t i = IndexOf(script);
    // Only the first occurrence goes, so a duplicated script stays listed.
    if (i >= 0)
        m_aroScript.erase(m_aroScript.begin() + i);
}

void clsScriptList::RemoveAll()
{
    m_aroScript.clear();
}
