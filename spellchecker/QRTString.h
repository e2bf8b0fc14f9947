// The plug-in's owning wrapper of a host string, with a cache of the string's bytes shared by its copies.
#pragma once

#include "GlossmarkPluginApi.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The host's bytes of one string, given back to the host when the last wrapper sharing them goes.
class StringDataWrapper {
public:
    StringDataWrapper() = default;
    ~StringDataWrapper();
    StringDataWrapper(const StringDataWrapper&) = delete;
    StringDataWrapper& operator=(const StringDataWrapper&) = delete;

    GmStringData data{};
    bool holdsData = false; // invariant: true exactly when `data` was filled by the host
};

class QRTString {
public:
    QRTString() = default;
    // Builds a new host string from the bytes and owns it.
    QRTString(const char* bytes, uint32_t length, uint32_t encoding);
    // Shares a host string: takes one more reference to it.
    explicit QRTString(GmObject* string);
    QRTString(const QRTString& other);
    QRTString(QRTString&& other) noexcept;
    QRTString& operator=(const QRTString& other);
    QRTString& operator=(QRTString&& other) noexcept;
    ~QRTString();

    void swap(QRTString& other) noexcept;

    // Adopts a string whose reference the caller already owns; only on a wrapper that holds nothing.
    void TakeOwnership(GmObject* string);
    // A new wrapper owning the host's conversion of this string.
    QRTString ConvertEncoding(uint32_t encoding) const;
    uint32_t Encoding() const;
    // The bytes in the string's own encoding, zero-terminated; null when the host gave none.
    const char* CString() const;
    // The number of bytes of CString(), or 0.
    size_t Length() const;
    // Empties the wrapper and lends its slot so that a host call can store its result there.
    GmObject** AsRef();

    GmObject* get() const { return mString; }
    bool isEmpty() const { return Length() == 0; }

private:
    void LoadData() const;

    GmObject* mString = nullptr;
    // Shared by copies; filled lazily, so a wrapper asks the host for its bytes at most once.
    mutable std::shared_ptr<StringDataWrapper> mData;
};

void swap(QRTString& a, QRTString& b) noexcept;
// By the host's comparison of the two strings.
bool operator<(const QRTString& a, const QRTString& b);
