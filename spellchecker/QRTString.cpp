// The plug-in's owning wrapper of a host string, with a cache of the string's bytes shared by its copies.
#include "QRTString.h"

#include "HostOperations.h"

#include <utility>

// Only bytes the host actually filled are disposed. A wrapper whose GetStringData failed is never
// kept by LoadData, but this check also covers one destroyed unfilled.
StringDataWrapper::~StringDataWrapper()
{
    if (holdsData)
        Host::DisposeStringData(&data);
}

QRTString::QRTString(const char* bytes, uint32_t length, uint32_t encoding)
    : mString(Host::BuildString(bytes, length, encoding))
{
}

QRTString::QRTString(GmObject* string)
    : mString(string)
{
    // Retain is a no-op on null, so wrapping a null string yields an empty wrapper whose
    // destructor releases nothing.
    Host::Retain(mString);
}

QRTString::QRTString(const QRTString& other)
    : mString(other.mString)
    , mData(other.mData)
{
    // The copy shares the cached bytes through the shared_ptr and takes its own reference on the
    // string. The bytes are disposed when the last sharer goes.
    Host::Retain(mString);
}

// The source is left holding null and no cache, so its destructor releases nothing.
QRTString::QRTString(QRTString&& other) noexcept
    : mString(std::exchange(other.mString, nullptr))
    , mData(std::move(other.mData))
{
}

QRTString& QRTString::operator=(const QRTString& other)
{
    // Copy then swap: the old string and cache leave with `copy` when it is destroyed.
    // Self-assignment works, since the copy retains before anything is released.
    QRTString copy(other);
    swap(copy);
    return *this;
}

QRTString& QRTString::operator=(QRTString&& other) noexcept
{
    QRTString moved(std::move(other));
    swap(moved);
    return *this;
}

QRTString::~QRTString()
{
    mData.reset(); // the bytes go back before the string they belong to
    Host::Release(mString);
}

void QRTString::swap(QRTString& other) noexcept
{
    std::swap(mString, other.mString);
    std::swap(mData, other.mData);
}

void swap(QRTString& a, QRTString& b) noexcept { a.swap(b); }

// No Retain: the caller's reference is adopted. The cache is dropped first, because the bytes
// belong to the previous string.
void QRTString::TakeOwnership(GmObject* string)
{
    mData.reset();
    Host::Release(mString);
    mString = string;
}

QRTString QRTString::ConvertEncoding(uint32_t encoding) const
{
    QRTString result;
    // The conversion result is a new reference owned by the caller, so it is adopted rather than
    // retained. A null source yields an empty wrapper.
    result.TakeOwnership(Host::ConvertString(mString, encoding));
    return result;
}

uint32_t QRTString::Encoding() const { return Host::StringEncoding(mString); }

void QRTString::LoadData() const
{
    if (mData)
        return;
    auto wrapper = std::make_shared<StringDataWrapper>();
    // The bytes are requested in the string's own encoding. After a conversion, Encoding reports
    // the converted encoding, so CString returns bytes in that encoding.
    if (Host::GetStringData(mString, Encoding(), &wrapper->data)) {
        wrapper->holdsData = true;
        mData = std::move(wrapper);
    }
    // Otherwise no cache is kept, so the next call asks the host anew.
}

const char* QRTString::CString() const
{
    LoadData();
    return mData ? mData->data.data : nullptr;
}

size_t QRTString::Length() const
{
    LoadData();
    return mData ? mData->data.length : 0;
}

// The old string and cache are let go first, so a host call writing into the slot cannot leak the
// previous reference. The reference the host stores there then belongs to this wrapper.
GmObject** QRTString::AsRef()
{
    mData.reset();
    Host::Release(mString);
    mString = nullptr;
    return &mString;
}

bool operator<(const QRTString& a, const QRTString& b) { return Host::CompareStrings(a.get(), b.get()) < 0; }
