// Looks up the host's exception classes and raises exceptions as pending with the host.
#pragma once

#include <cstdint>
#include <string>

// Looks up the exception classes by name; runs once, before any class is registered.
void RegisterExceptions();

// Each hands a new exception to the host as pending and returns: the caller finishes its clean-up and
// returns its failure value. An empty message or a code of 0 leaves the host's initial value.
void RaiseNilObjectException(const std::string& message);
void RaiseIOException(const std::string& message, int64_t code);
void RaisePlatformNotSupportedException(const std::string& message, int64_t code);
void RaiseUnsupportedFormatException(const std::string& message);
void RaiseOperationException(const std::string& message);
void RaiseOutOfBoundsException(const std::string& message);
// For a C++ failure inside the library (out of memory), which must not cross to the host.
void RaiseRuntimeException(const std::string& message);
