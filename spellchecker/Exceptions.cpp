// Looks up the host's exception classes and raises exceptions as pending with the host.
#include "Exceptions.h"

#include "GlossmarkPluginApi.h"
#include "HostOperations.h"

namespace {

// Filled by RegisterExceptions. A class the host does not know stays null, and NewInstance then
// answers null, so raising that exception quietly does nothing.
GmClass* sNilObjectExceptionClass = nullptr;
GmClass* sIOExceptionClass = nullptr;
GmClass* sPlatformNotSupportedExceptionClass = nullptr;
GmClass* sUnsupportedFormatExceptionClass = nullptr;
GmClass* sUnsupportedOperationExceptionClass = nullptr;
GmClass* sOutOfBoundsExceptionClass = nullptr;

// Builds the instance, sets the message and code only when given, hands the exception to the host
// as pending, then drops the plug-in's own reference. Nothing is thrown in C++, so control returns
// to the caller.
void RaiseException(GmClass* cls, const std::string& message, int64_t code)
{
    GmObject* exception = Host::NewInstance(cls);
    if (!exception)
        return;
    if (!message.empty()) {
        // The message is taken as UTF-8 bytes; its length is cast to 32 bits for the host call.
        GmObject* text = Host::BuildString(message.data(), static_cast<uint32_t>(message.size()), GM_ENCODING_UTF8);
        Host::SetStringProperty(exception, "Message", text);
        // The temporary string is released right after the property is set; the plug-in keeps no
        // reference to it.
        Host::Release(text);
    }
    // A code of 0 is skipped, so the host's initial ErrorNumber stays. LastErrorCode also yields 0
    // when the host property cannot be read.
    if (code != 0)
        Host::SetIntegerProperty(exception, "ErrorNumber", code);
    Host::RaiseException(exception);
    // Released only after RaiseException, so the instance is still referenced while the host takes
    // it.
    Host::Release(exception);
}

} // namespace

void RegisterExceptions()
{
    sNilObjectExceptionClass = Host::ClassByName("NilObjectException");
    sIOExceptionClass = Host::ClassByName("IOException");
    sPlatformNotSupportedExceptionClass = Host::ClassByName("PlatformNotSupportedException");
    sUnsupportedFormatExceptionClass = Host::ClassByName("UnsupportedFormatException");
    sUnsupportedOperationExceptionClass = Host::ClassByName("UnsupportedOperationException");
    sOutOfBoundsExceptionClass = Host::ClassByName("OutOfBoundsException");
}

void RaiseNilObjectException(const std::string& message) { RaiseException(sNilObjectExceptionClass, message, 0); }

void RaiseIOException(const std::string& message, int64_t code) { RaiseException(sIOExceptionClass, message, code); }

void RaisePlatformNotSupportedException(const std::string& message, int64_t code)
{
    RaiseException(sPlatformNotSupportedExceptionClass, message, code);
}

void RaiseUnsupportedFormatException(const std::string& message)
{
    RaiseException(sUnsupportedFormatExceptionClass, message, 0);
}

void RaiseOperationException(const std::string& message)
{
    RaiseException(sUnsupportedOperationExceptionClass, message, 0);
}

void RaiseOutOfBoundsException(const std::string& message) { RaiseException(sOutOfBoundsExceptionClass, message, 0); }

void RaiseRuntimeException(const std::string& message)
{
    // This class is looked up on the first raise, through a function-local static, rather than in
    // RegisterExceptions. Later calls reuse that lookup even if it answered null.
    static GmClass* const sRuntimeExceptionClass = Host::ClassByName("RuntimeException");
    RaiseException(sRuntimeExceptionClass, message, 0);
}
