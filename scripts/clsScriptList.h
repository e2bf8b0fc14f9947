// The ordered list of open scripts, in the order they got their editor windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class clsScript;

class clsScriptList {
public:
    virtual ~clsScriptList() = default;

    // Appends at the end; a script already listed is listed again.
    virtual void Add(const std::shared_ptr<clsScript>& script);
    // The position of the first element that is that very script; -1 when it is not listed.
    virtual int64_t IndexOf(const clsScript* script);
    // OutOfBoundsException outside 0 … ItemCount − 1.
    virtual std::shared_ptr<clsScript> Item(int64_t index);
    virtual int64_t ItemCount();
    // Removes the first element that is that very script; nothing when it is not listed.
    virtual void Remove(const clsScript* script);
    virtual void RemoveAll();

private:
    std::vector<std::shared_ptr<clsScript>> m_aroScript;
};
