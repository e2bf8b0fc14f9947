// The plug-in's whole dependence on the host: each operation is resolved by name on first use and kept.
#pragma once

#include "GlossmarkPluginApi.h"

#include <cstdint>

namespace Host {

// Kept by PluginMain before any other call; every operation below is resolved through it.
void SetResolver(GmResolver resolve);

// Each wrapper answers the failure value (nothing, null, false, 0) when the host lacks the operation.
void RegisterPluginVersion(int32_t version);
void RegisterClass(const GmClassDefinition* definition);
GmClass* ClassByName(const char* name);
GmObject* NewInstance(GmClass* cls);
void* InstanceData(GmObject* object, const GmClassDefinition* definition);
void RaiseException(GmObject* exception);
void Retain(GmObject* object);
void Release(GmObject* object);
GmObject* BuildString(const char* bytes, uint32_t length, uint32_t encoding);
GmObject* ConvertString(GmObject* string, uint32_t encoding);
uint32_t StringEncoding(GmObject* string);
bool GetStringData(GmObject* string, uint32_t encoding, GmStringData* out);
void DisposeStringData(GmStringData* data);
int32_t CompareStrings(GmObject* a, GmObject* b);
GmMethod FrameworkFunction(const char* declaration);
GmMethod ObjectMethod(GmObject* object, const char* declaration);
bool GetStringProperty(GmObject* object, const char* name, GmObject** value);
bool GetIntegerProperty(GmObject* object, const char* name, int64_t* value);
bool SetStringProperty(GmObject* object, const char* name, GmObject* value);
bool SetIntegerProperty(GmObject* object, const char* name, int64_t value);
GmObject* NewArray(const char* elementType, int64_t upperBound);
void SetArrayString(GmObject* array, int64_t index, GmObject* string);

// Values passed to and from methods.
GmValue Nil();
GmValue Integer(int64_t value);
GmValue Boolean(bool value);
GmValue Object(GmObject* object); // the reference passes with the value

} // namespace Host
