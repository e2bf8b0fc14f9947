// The plug-in's whole dependence on the host: each operation is resolved by name on first use and kept.
#include "HostOperations.h"

namespace Host {

namespace {

// Set once by SetResolver. Every operation name is looked up through it.
GmResolver sResolver = nullptr;

// Resolves once per operation; a host that lacks the operation answers null, which is kept too.
template <typename F>
F Resolve(const char* name)
{
    // With no resolver yet, every operation resolves to null. Because that null is cached too (see
    // HOST_OP), any wrapper called before SetResolver stays inert for good.
    return sResolver ? reinterpret_cast<F>(sResolver(name)) : nullptr;
}

// Declares a function-local static, so each wrapper resolves its operation on its own first call
// and C++ guarantees that initialisation runs only once, even across threads. Each wrapper below
// then guards on `op` so that a missing operation yields the failure value.
#define HOST_OP(Type, Name) static const Type op = Resolve<Type>(Name)

} // namespace

// Must run before the first call of any other wrapper in this namespace, for the reason given at
// Resolve.
void SetResolver(GmResolver resolve) { sResolver = resolve; }

void RegisterPluginVersion(int32_t version)
{
    HOST_OP(GmRegisterPluginVersion, GM_OP_REGISTER_PLUGIN_VERSION);
    if (op)
        op(version);
}

void RegisterClass(const GmClassDefinition* definition)
{
    HOST_OP(GmRegisterClass, GM_OP_REGISTER_CLASS);
    if (op)
        op(definition);
}

GmClass* ClassByName(const char* name)
{
    HOST_OP(GmClassByName, GM_OP_CLASS_BY_NAME);
    return op ? op(name) : nullptr;
}

GmObject* NewInstance(GmClass* cls)
{
    HOST_OP(GmNewInstance, GM_OP_NEW_INSTANCE);
    // A null class, as from a failed ClassByName, gives a null instance without calling the host.
    return op && cls ? op(cls) : nullptr;
}

void* InstanceData(GmObject* object, const GmClassDefinition* definition)
{
    HOST_OP(GmInstanceData, GM_OP_INSTANCE_DATA);
    return op && object ? op(object, definition) : nullptr;
}

void RaiseException(GmObject* exception)
{
    HOST_OP(GmRaiseException, GM_OP_RAISE_EXCEPTION);
    if (op && exception)
        op(exception);
}

void Retain(GmObject* object)
{
    HOST_OP(GmRetainObject, GM_OP_RETAIN_OBJECT);
    if (op && object)
        op(object);
}

void Release(GmObject* object)
{
    HOST_OP(GmReleaseObject, GM_OP_RELEASE_OBJECT);
    if (op && object)
        op(object);
}

GmObject* BuildString(const char* bytes, uint32_t length, uint32_t encoding)
{
    HOST_OP(GmBuildString, GM_OP_BUILD_STRING);
    return op ? op(bytes, length, encoding) : nullptr;
}

GmObject* ConvertString(GmObject* string, uint32_t encoding)
{
    HOST_OP(GmConvertString, GM_OP_CONVERT_STRING);
    return op && string ? op(string, encoding) : nullptr;
}

uint32_t StringEncoding(GmObject* string)
{
    HOST_OP(GmStringEncoding, GM_OP_STRING_ENCODING);
    // When the host lacks the operation, UTF-8 is assumed. QRTString::LoadData asks for the bytes
    // in this encoding.
    return op ? op(string) : GM_ENCODING_UTF8;
}

bool GetStringData(GmObject* string, uint32_t encoding, GmStringData* out)
{
    HOST_OP(GmGetStringData, GM_OP_GET_STRING_DATA);
    // True only when the host filled `out`. The caller must then give `out` back through
    // DisposeStringData, which StringDataWrapper does.
    return op && string && op(string, encoding, out) != 0;
}

void DisposeStringData(GmStringData* data)
{
    HOST_OP(GmDisposeStringData, GM_OP_DISPOSE_STRING_DATA);
    if (op)
        op(data);
}

int32_t CompareStrings(GmObject* a, GmObject* b)
{
    HOST_OP(GmCompareStrings, GM_OP_COMPARE_STRINGS);
    // A missing operation answers 0 for every pair. Under QRTString's operator<, all strings then
    // compare equivalent, so a std::set of them keeps at most one.
    return op ? op(a, b) : 0;
}

GmMethod FrameworkFunction(const char* declaration)
{
    HOST_OP(GmFrameworkFunction, GM_OP_FRAMEWORK_FUNCTION);
    return op ? op(declaration) : nullptr;
}

GmMethod ObjectMethod(GmObject* object, const char* declaration)
{
    HOST_OP(GmObjectMethod, GM_OP_OBJECT_METHOD);
    return op && object ? op(object, declaration) : nullptr;
}

bool GetStringProperty(GmObject* object, const char* name, GmObject** value)
{
    HOST_OP(GmGetStringProperty, GM_OP_GET_STRING_PROPERTY);
    return op && object && op(object, name, value) != 0;
}

bool GetIntegerProperty(GmObject* object, const char* name, int64_t* value)
{
    HOST_OP(GmGetIntegerProperty, GM_OP_GET_INTEGER_PROPERTY);
    return op && object && op(object, name, value) != 0;
}

bool SetStringProperty(GmObject* object, const char* name, GmObject* value)
{
    HOST_OP(GmSetStringProperty, GM_OP_SET_STRING_PROPERTY);
    return op && object && op(object, name, value) != 0;
}

bool SetIntegerProperty(GmObject* object, const char* name, int64_t value)
{
    HOST_OP(GmSetIntegerProperty, GM_OP_SET_INTEGER_PROPERTY);
    return op && object && op(object, name, value) != 0;
}

GmObject* NewArray(const char* elementType, int64_t upperBound)
{
    HOST_OP(GmNewArray, GM_OP_NEW_ARRAY);
    // `upperBound` is the last index, so n elements need n - 1 and an array for no elements is
    // requested with -1.
    return op ? op(elementType, upperBound) : nullptr;
}

void SetArrayString(GmObject* array, int64_t index, GmObject* string)
{
    HOST_OP(GmSetArrayString, GM_OP_SET_ARRAY_STRING);
    // A null array, as from a failed NewArray, makes each store a no-op, so the callers' fill
    // loops need no check.
    if (op && array)
        op(array, index, string);
}

// The fields are kind, integer, then object. Only the field that matches the kind carries meaning.
GmValue Nil() { return GmValue{GM_VALUE_NIL, 0, nullptr}; }
GmValue Integer(int64_t value) { return GmValue{GM_VALUE_INTEGER, value, nullptr}; }
// Stored as 1 or 0 in the integer field. Readers such as the EOF and Close checks test that field
// against 0.
GmValue Boolean(bool value) { return GmValue{GM_VALUE_BOOLEAN, value ? 1 : 0, nullptr}; }
// No Retain happens here: the value carries whatever reference the caller holds, as the header
// states.
GmValue Object(GmObject* object) { return GmValue{GM_VALUE_OBJECT, 0, object}; }

} // namespace Host
