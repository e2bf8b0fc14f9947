/* The C contract between the program's plug-in host and a plug-in library: objects, records, operations. */
#ifndef GLOSSMARK_PLUGIN_API_H
#define GLOSSMARK_PLUGIN_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The one export macro: a plug-in is built with hidden visibility and marks only its entry point. */
#define GLOSSMARK_EXPORT __attribute__((visibility("default")))

/* The interface version a plug-in announces and the version of its class-definition records. */
#define GM_PLUGIN_API_VERSION 13
#define GM_CLASS_RECORD_VERSION 13

/* Flag of classes and members that may be used in a program without windows. */
#define GM_FLAG_CONSOLE_SAFE 4u

/* Text encodings of host strings. UTF-16 is in the host's byte order, without a byte-order mark. */
#define GM_ENCODING_UTF8 0x08000100u
#define GM_ENCODING_UTF16 0x0100u
#define GM_ENCODING_ISO_8859_1 0x0201u
#define GM_ENCODING_ISO_8859_2 0x0202u
#define GM_ENCODING_ISO_8859_3 0x0203u
#define GM_ENCODING_ISO_8859_4 0x0204u
#define GM_ENCODING_ISO_8859_5 0x0205u
#define GM_ENCODING_ISO_8859_6 0x0206u
#define GM_ENCODING_ISO_8859_7 0x0207u
#define GM_ENCODING_ISO_8859_8 0x0208u
#define GM_ENCODING_ISO_8859_9 0x0209u
#define GM_ENCODING_ISO_8859_10 0x020Au
#define GM_ENCODING_ISO_8859_13 0x020Du
#define GM_ENCODING_ISO_8859_14 0x020Eu
#define GM_ENCODING_ISO_8859_15 0x020Fu
#define GM_ENCODING_KOI8_R 0x0A02u
#define GM_ENCODING_WINDOWS_1251 0x0502u

/* A reference-counted object of the host: a string, array, file item, stream, exception or plug-in
   instance. Every object handed to the plug-in as a result of a host call carries one reference that the
   plug-in owns; arguments of a method call are borrowed. An empty string may be passed as NULL. */
typedef struct GmObject GmObject;
/* A class known to the host, built in or registered by a plug-in. */
typedef struct GmClass GmClass;

typedef enum GmValueKind {
    GM_VALUE_NIL = 0,
    GM_VALUE_INTEGER = 1,
    GM_VALUE_BOOLEAN = 2, /* `integer` is 0 or 1 */
    GM_VALUE_OBJECT = 3   /* `object`, possibly NULL */
} GmValueKind;

/* One argument or result of a method. A result object's reference passes to the caller. */
typedef struct GmValue {
    int32_t kind;
    int64_t integer;
    GmObject* object;
} GmValue;

/* Every method, shared or not, and every host function: `self` is NULL for shared methods and
   functions; `args` holds exactly the declared parameters, defaults already filled in by the host. */
typedef GmValue (*GmMethod)(GmObject* self, const GmValue* args, int32_t count);

/* Called once when the last reference to an instance of the class goes. */
typedef void (*GmFinalizer)(GmObject* self);

/* A property read and written by the host directly at `dataOffset` in the instance data.
   Type "Integer" occupies an int64_t. */
typedef struct GmPropertyDefinition {
    const char* name;
    const char* type;
    uint32_t flags;
    uint32_t dataOffset;
} GmPropertyDefinition;

/* A method bound by the host through its exact declaration text, such as
   "Find(text As String, start As Integer = 1) As Integer". */
typedef struct GmMethodDefinition {
    const char* declaration;
    GmMethod function;
    uint32_t flags;
} GmMethodDefinition;

typedef struct GmClassDefinition {
    uint32_t recordVersion; /* GM_CLASS_RECORD_VERSION */
    const char* name;
    const char* superName; /* NULL or "" for none */
    uint32_t dataSize;     /* bytes of instance data, zeroed when an instance is made */
    uint32_t flags;
    GmFinalizer finalizer; /* may be NULL */
    const GmPropertyDefinition* properties;
    uint32_t propertyCount;
    const GmMethodDefinition* methods;
    uint32_t methodCount;
    const GmMethodDefinition* sharedMethods;
    uint32_t sharedMethodCount;
} GmClassDefinition;

/* The bytes of a string in one encoding, lent by the host until given back. `data` is followed by a
   zero byte that `length` does not count. */
typedef struct GmStringData {
    const char* data;
    size_t length;
    uint32_t encoding;
    void* hostPrivate;
} GmStringData;

/* The host operations, each found by its name through the resolver. */
#define GM_OP_REGISTER_PLUGIN_VERSION "RegisterPluginVersion"
typedef void (*GmRegisterPluginVersion)(int32_t version);
#define GM_OP_REGISTER_CLASS "RegisterClass"
typedef void (*GmRegisterClass)(const GmClassDefinition* definition);
#define GM_OP_CLASS_BY_NAME "ClassByName"
typedef GmClass* (*GmClassByName)(const char* name);
#define GM_OP_NEW_INSTANCE "NewInstance"
typedef GmObject* (*GmNewInstance)(GmClass* cls);
/* NULL unless the object is an instance of the class that `definition` registered. */
#define GM_OP_INSTANCE_DATA "InstanceData"
typedef void* (*GmInstanceData)(GmObject* object, const GmClassDefinition* definition);
/* The host takes its own reference and raises the exception in the caller when the method returns. */
#define GM_OP_RAISE_EXCEPTION "RaiseException"
typedef void (*GmRaiseException)(GmObject* exception);
#define GM_OP_RETAIN_OBJECT "RetainObject"
typedef void (*GmRetainObject)(GmObject* object);
#define GM_OP_RELEASE_OBJECT "ReleaseObject"
typedef void (*GmReleaseObject)(GmObject* object);
#define GM_OP_BUILD_STRING "BuildString"
typedef GmObject* (*GmBuildString)(const char* bytes, uint32_t length, uint32_t encoding);
/* Characters the target encoding lacks become "?"; undecodable input becomes U+FFFD. */
#define GM_OP_CONVERT_STRING "ConvertString"
typedef GmObject* (*GmConvertString)(GmObject* string, uint32_t encoding);
#define GM_OP_STRING_ENCODING "StringEncoding"
typedef uint32_t (*GmStringEncoding)(GmObject* string);
/* Answers 1 and fills `out` on success, 0 otherwise (no string, unknown encoding). */
#define GM_OP_GET_STRING_DATA "GetStringData"
typedef int32_t (*GmGetStringData)(GmObject* string, uint32_t encoding, GmStringData* out);
#define GM_OP_DISPOSE_STRING_DATA "DisposeStringData"
typedef void (*GmDisposeStringData)(GmStringData* data);
/* Negative, zero or positive, by code point; NULL is the empty string. */
#define GM_OP_COMPARE_STRINGS "CompareStrings"
typedef int32_t (*GmCompareStrings)(GmObject* a, GmObject* b);
/* A function of the host by its declaration text, such as "Len(s As String) As Integer"; NULL if none. */
#define GM_OP_FRAMEWORK_FUNCTION "FrameworkFunction"
typedef GmMethod (*GmFrameworkFunction)(const char* declaration);
/* A method of the object's class by its declaration text; NULL if none. */
#define GM_OP_OBJECT_METHOD "ObjectMethod"
typedef GmMethod (*GmObjectMethod)(GmObject* object, const char* declaration);
/* Property access by name; each answers 1 on success and 0 when the object has no such property. */
#define GM_OP_GET_STRING_PROPERTY "GetStringProperty"
typedef int32_t (*GmGetStringProperty)(GmObject* object, const char* name, GmObject** value);
#define GM_OP_GET_INTEGER_PROPERTY "GetIntegerProperty"
typedef int32_t (*GmGetIntegerProperty)(GmObject* object, const char* name, int64_t* value);
#define GM_OP_SET_STRING_PROPERTY "SetStringProperty"
typedef int32_t (*GmSetStringProperty)(GmObject* object, const char* name, GmObject* value);
#define GM_OP_SET_INTEGER_PROPERTY "SetIntegerProperty"
typedef int32_t (*GmSetIntegerProperty)(GmObject* object, const char* name, int64_t value);
/* A new array of `upperBound` + 1 empty elements of the named type ("String"); -1 makes it empty. */
#define GM_OP_NEW_ARRAY "NewArray"
typedef GmObject* (*GmNewArray)(const char* elementType, int64_t upperBound);
/* The array takes its own reference to the string; an index out of range changes nothing. */
#define GM_OP_SET_ARRAY_STRING "SetArrayString"
typedef void (*GmSetArrayString)(GmObject* array, int64_t index, GmObject* string);

/* Answers the host operation of the given name, or NULL when the host has none. */
typedef void* (*GmResolver)(const char* name);

/* The one function a plug-in exports. The host calls it once, right after loading the library. */
#define GM_ENTRY_POINT "PluginMain"
typedef void (*GmPluginMain)(GmResolver resolve);

#ifdef __cplusplus
}
#endif

#endif
