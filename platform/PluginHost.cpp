// The program's plug-in host: loads plug-in libraries by absolute path, keeps the classes and methods
// they register by their exact declaration texts, and calls those methods for the program.
#include "PluginHost.h"

#include "PluginArray.h"
#include "PluginExceptionObject.h"
#include "PluginFileItem.h"
#include "PluginInstance.h"
#include "PluginString.h"
#include "PluginTextInputStream.h"
#include "PluginTextOutputStream.h"
#include "RuntimeException.h"
#include "Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

// The fields are kind, integer and object, in that order. Nil carries neither an integer nor an
// object.
GmValue nilValue() { return GmValue{GM_VALUE_NIL, 0, nullptr}; }
// Takes no reference of its own. Whether the value owns one depends on the caller: a new object's
// starting reference travels in it, while an argument passed in invoke is only lent.
GmValue objectValue(PluginObject* o) { return GmValue{GM_VALUE_OBJECT, 0, o ? o->handle() : nullptr}; }

template <typename T>
T* as(GmObject* object)
{
    // dynamic_cast gives null when the handle is another kind of host object, so each callback
    // checks the type of whatever handle a plug-in passes.
    return dynamic_cast<T*>(PluginObject::from(object));
}

template <typename T>
T* argument(const GmValue* args, int32_t count, int32_t index)
{
    // A missing argument array, an index beyond the count, or a value that is not an object all
    // give null. Callers treat that as an absent argument.
    if (!args || index >= count || args[index].kind != GM_VALUE_OBJECT)
        return nullptr;
    return as<T>(args[index].object);
}

// The host's side of a call from a plug-in never lets a C++ exception through.
template <typename Body, typename Result>
Result shielded(Body&& body, Result failure) noexcept
{
    // Any exception becomes the failure value, the host's own exceptions included. The callback is
    // entered from the plug-in's C code, and an exception must not unwind through its frames.
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

} // namespace

struct PluginHost::Callbacks {
    static PluginHost& host() { return PluginHost::instance(); }

    // "String" is a built-in class, added in the constructor, so this lookup always finds it.
    static PluginString* newString(QByteArray bytes, uint32_t encoding)
    {
        return new PluginString(host().findClass(QStringLiteral("String")), std::move(bytes), encoding);
    }

    // The version is kept for two checks: each registerClass call, and load() once the entry point
    // returns.
    static void registerPluginVersion(int32_t version) { host().m_iAnnouncedVersion = version; }

    static void registerClass(const GmClassDefinition* d)
    {
        // The return value only satisfies shielded's type. Refusals are reported through
        // m_registrationErrors instead.
        shielded([d] { registerClassChecked(d); return 0; }, 0);
    }

    static void registerClassChecked(const GmClassDefinition* d)
    {
        PluginHost& h = host();
        auto refuse = [&h](const QString& why) { h.m_registrationErrors << why; };
        // The calls must come in order: a plug-in has to announce the interface version before it
        // registers any class.
        if (h.m_iAnnouncedVersion != GM_PLUGIN_API_VERSION)
            return refuse(QStringLiteral("a class was registered without the interface version %1 announced first")
                              .arg(GM_PLUGIN_API_VERSION));
        if (!d || d->recordVersion != GM_CLASS_RECORD_VERSION || !d->name || !*d->name)
            return refuse(QStringLiteral("a class record is not of version %1 or has no name").arg(GM_CLASS_RECORD_VERSION));
        const QString name = QString::fromUtf8(d->name);
        // Names already taken are refused, built-in ones such as "String" or "RuntimeException"
        // among them.
        if (h.m_classes.count(name))
            return refuse(QStringLiteral("the class %1 exists already").arg(name));
        const QString superName = d->superName ? QString::fromUtf8(d->superName) : QString();
        // A super class may be built in or registered earlier, even earlier in the same load,
        // because each accepted class is stored as soon as its checks pass.
        const PluginClass* super = superName.isEmpty() ? nullptr : h.findClass(superName);
        if (!superName.isEmpty() && !super)
            return refuse(QStringLiteral("the class %1 derives from the unknown class %2").arg(name, superName));

        // The class is built apart from m_classes and only stored at the end. A refusal partway
        // through discards it and leaves the table unchanged.
        auto cls = std::make_unique<PluginClass>(name, PluginClass::Kind::Plugin, super);
        cls->definition = d;
        cls->dataSize = d->dataSize;
        cls->flags = d->flags;
        cls->finalizer = d->finalizer;
        for (uint32_t i = 0; i < d->propertyCount; ++i) {
            const GmPropertyDefinition& p = d->properties[i];
            const QString type = p.type ? QString::fromUtf8(p.type) : QString();
            // Only Integer properties are accepted. Each must be aligned to 8 bytes and lie fully
            // inside the instance data. With dataSize 16, offsets 0 and 8 pass, 12 is misaligned,
            // and 16 fails because 16 + 8 > 16. The uint64_t sum cannot overflow.
            if (!p.name || type != QLatin1String("Integer") || p.dataOffset % alignof(int64_t) != 0
                || uint64_t(p.dataOffset) + sizeof(int64_t) > d->dataSize)
                return refuse(QStringLiteral("a property of %1 is not an Integer inside the instance data").arg(name));
            cls->properties.push_back({QString::fromUtf8(p.name), type, p.dataOffset});
        }
        // The lambda stops at the first bad method and answers false. The reason is already
        // recorded by refuse.
        auto addMethods = [&](const GmMethodDefinition* methods, uint32_t count, bool shared) {
            for (uint32_t i = 0; i < count; ++i) {
                const QString text = methods[i].declaration ? QString::fromUtf8(methods[i].declaration) : QString();
                if (!cls->addMethod(text, methods[i].function, methods[i].flags, shared)) {
                    refuse(QStringLiteral("the method \"%1\" of %2 is malformed or declared twice").arg(text, name));
                    return false;
                }
            }
            return true;
        };
        // Instance methods are added first. The && stops before the shared methods once one
        // instance method is refused.
        if (!addMethods(d->methods, d->methodCount, false) || !addMethods(d->sharedMethods, d->sharedMethodCount, true))
            return;
        // The name is recorded so that load() can remove the class again if the plug-in as a whole
        // is refused.
        h.m_registeredNow.push_back(name);
        h.m_classes[name] = std::move(cls);
    }

    static GmClass* classByName(const char* name)
    {
        return shielded(
            [name]() -> GmClass* {
                // Any class is found by its exact name, built-in classes and exception classes
                // among them.
                const PluginClass* cls = name ? host().findClass(QString::fromUtf8(name)) : nullptr;
                return cls ? cls->handle() : nullptr;
            },
            static_cast<GmClass*>(nullptr));
    }

    static GmObject* newInstance(GmClass* c)
    {
        return shielded(
            [c]() -> GmObject* {
                const PluginClass* cls = PluginClass::from(c);
                if (!cls)
                    return nullptr;
                // Plug-ins can make instances only of plug-in classes and exception classes.
                // String, Array, FolderItem and the stream classes give null here.
                if (cls->kind() == PluginClass::Kind::Plugin)
                    return (new PluginInstance(cls))->handle();
                if (cls->kind() == PluginClass::Kind::Exception)
                    return (new PluginExceptionObject(cls))->handle();
                return nullptr;
            },
            static_cast<GmObject*>(nullptr));
    }

    static void* instanceData(GmObject* object, const GmClassDefinition* definition)
    {
        PluginInstance* instance = as<PluginInstance>(object);
        // The record must be the very one the class was registered with. Asking with another
        // class's record gives null instead of that layout.
        if (!instance || !definition || instance->pluginClass()->definition != definition)
            return nullptr;
        return instance->data();
    }

    static void raiseException(GmObject* exception)
    {
        PluginExceptionObject* e = as<PluginExceptionObject>(exception);
        // The first exception of a call explains it; later ones are consequences.
        if (e && !host().m_pending)
            host().m_pending = PluginRef::share(e);
    }

    static void retainObject(GmObject* object)
    {
        // A null handle is ignored, by both retain and release.
        if (object)
            PluginObject::from(object)->retain();
    }

    static void releaseObject(GmObject* object)
    {
        if (object)
            shielded([object] { PluginObject::from(object)->release(); return 0; }, 0);
    }

    static GmObject* buildString(const char* bytes, uint32_t length, uint32_t encoding)
    {
        return shielded(
            [=]() -> GmObject* {
                // A null pointer is accepted only with length 0, which gives an empty string. An
                // encoding PluginString does not know is refused.
                if ((!bytes && length > 0) || !PluginString::isKnownEncoding(encoding))
                    return nullptr;
                // QByteArray copies the bytes, so the plug-in may free its buffer once this
                // returns.
                return newString(QByteArray(bytes, static_cast<qsizetype>(length)), encoding)->handle();
            },
            static_cast<GmObject*>(nullptr));
    }

    static GmObject* convertString(GmObject* string, uint32_t encoding)
    {
        return shielded(
            [=]() -> GmObject* {
                PluginString* s = as<PluginString>(string);
                if (!s)
                    return nullptr;
                // When the encoding is the same, the stored bytes are copied as they are, without
                // decoding and encoding again.
                if (s->encoding() == encoding)
                    return newString(s->bytes(), encoding)->handle();
                const auto bytes = PluginString::encode(s->text(), encoding);
                // Text that cannot be encoded in the requested encoding gives a null handle.
                return bytes ? newString(*bytes, encoding)->handle() : nullptr;
            },
            static_cast<GmObject*>(nullptr));
    }

    static uint32_t stringEncoding(GmObject* string)
    {
        PluginString* s = as<PluginString>(string);
        // A null handle, or one that is not a string, reports UTF-8.
        return s ? s->encoding() : GM_ENCODING_UTF8;
    }

    static int32_t getStringData(GmObject* string, uint32_t encoding, GmStringData* out)
    {
        return shielded(
            [=]() -> int32_t {
                PluginString* s = as<PluginString>(string);
                if (!s || !out)
                    return 0;
                // The stored bytes are used when the encoding already matches. Otherwise the text
                // is encoded again, which fails for characters the target encoding cannot hold.
                std::optional<QByteArray> bytes = s->encoding() == encoding ? std::optional<QByteArray>(s->bytes())
                                                                             : PluginString::encode(s->text(), encoding);
                if (!bytes)
                    return 0;
                // The heap copy stays behind hostPrivate until disposeStringData deletes it, so
                // each successful call needs exactly one dispose.
                auto* held = new QByteArray(std::move(*bytes)); // lent until DisposeStringData
                out->data = held->constData();                  // a QByteArray's data ends in a zero byte
                out->length = static_cast<size_t>(held->size());
                out->encoding = encoding;
                out->hostPrivate = held;
                return 1;
            },
            0);
    }

    static void disposeStringData(GmStringData* data)
    {
        if (!data)
            return;
        // The record is zeroed after the delete. Disposing it a second time then deletes a null
        // pointer, which does nothing.
        delete static_cast<QByteArray*>(data->hostPrivate);
        *data = GmStringData{};
    }

    static int32_t compareStrings(GmObject* a, GmObject* b)
    {
        return shielded(
            [=]() -> int32_t {
                // UTF-8 byte order is code-point order, so the comparison never depends on the locale.
                const PluginString* sa = as<PluginString>(a);
                const PluginString* sb = as<PluginString>(b);
                // A null handle, or one that is not a string, compares as the empty string, so Nil
                // and "" are equal.
                const QByteArray ua = sa ? sa->text().toUtf8() : QByteArray();
                const QByteArray ub = sb ? sb->text().toUtf8() : QByteArray();
                const int c = ua.compare(ub);
                // QByteArray::compare may answer any negative or positive number, so the result is
                // narrowed to -1, 0 or 1.
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            },
            0);
    }

    static GmMethod frameworkFunction(const char* declaration)
    {
        return shielded(
            [declaration]() -> GmMethod {
                if (!declaration)
                    return nullptr;
                // The lookup uses the exact text, so a plug-in must ask for "Mid(s as String,
                // start as Integer) As String" with the lowercase "as" as registered.
                const auto it = host().m_functions.find(QString::fromUtf8(declaration));
                return it == host().m_functions.end() ? nullptr : it->second;
            },
            GmMethod(nullptr));
    }

    static GmMethod objectMethod(GmObject* object, const char* declaration)
    {
        return shielded(
            [=]() -> GmMethod {
                if (!object || !declaration)
                    return nullptr;
                const PluginMethod* m = PluginObject::from(object)->pluginClass()->method(QString::fromUtf8(declaration));
                // Only the object's own class is searched, not its super classes, and shared
                // methods are never returned here.
                return m && !m->shared ? m->function : nullptr;
            },
            GmMethod(nullptr));
    }

    static int32_t getStringProperty(GmObject* object, const char* name, GmObject** value)
    {
        return shielded(
            [=]() -> int32_t {
                QString text;
                // The property comes back as a new UTF-8 string, and that string's starting
                // reference goes to the plug-in through `value`.
                if (!object || !name || !value || !PluginObject::from(object)->stringProperty(QString::fromUtf8(name), text))
                    return 0;
                *value = newString(text.toUtf8(), GM_ENCODING_UTF8)->handle();
                return 1;
            },
            0);
    }

    static int32_t getIntegerProperty(GmObject* object, const char* name, int64_t* value)
    {
        return shielded(
            [=]() -> int32_t {
                // The && chain yields a bool, which converts to 1 on success and 0 on any failure.
                return object && name && value
                    && PluginObject::from(object)->integerProperty(QString::fromUtf8(name), *value);
            },
            0);
    }

    static int32_t setStringProperty(GmObject* object, const char* name, GmObject* value)
    {
        return shielded(
            [=]() -> int32_t {
                // A null handle, or one that is not a string, sets the property to the empty
                // string.
                const PluginString* s = as<PluginString>(value);
                return object && name
                    && PluginObject::from(object)->setStringProperty(QString::fromUtf8(name), s ? s->text() : QString());
            },
            0);
    }

    static int32_t setIntegerProperty(GmObject* object, const char* name, int64_t value)
    {
        return shielded(
            [=]() -> int32_t {
                return object && name && PluginObject::from(object)->setIntegerProperty(QString::fromUtf8(name), value);
            },
            0);
    }

    static GmObject* newArray(const char* elementType, int64_t upperBound)
    {
        // An upper bound of -1 gives an empty array, and 9 gives 10 elements. The largest bound
        // allowed is 2^24 - 1, so at most 16,777,216 elements.
        constexpr int64_t kMaxElements = int64_t(1) << 24;
        if (!elementType || upperBound < -1 || upperBound >= kMaxElements)
            return nullptr;
        return shielded(
            [=]() -> GmObject* {
                return (new PluginArray(host().findClass(QStringLiteral("Array")), QString::fromUtf8(elementType),
                                        static_cast<size_t>(upperBound + 1)))
                    ->handle();
            },
            static_cast<GmObject*>(nullptr));
    }

    static void setArrayString(GmObject* array, int64_t index, GmObject* string)
    {
        PluginArray* a = as<PluginArray>(array);
        // Only strings or null may be stored. Any other object is ignored without a word.
        if (a && (!string || as<PluginString>(string)))
            a->set(index, string ? PluginObject::from(string) : nullptr);
    }

    // Framework functions and the methods of the built-in classes.

    static GmValue len(GmObject*, const GmValue* args, int32_t count)
    {
        return shielded(
            [=] {
                const PluginString* s = argument<PluginString>(args, count, 0);
                // A missing argument, or one that is not a string, has length 0.
                return GmValue{GM_VALUE_INTEGER, s ? Text::length(s->text()) : 0, nullptr};
            },
            nilValue());
    }

    static GmValue mid(GmObject*, const GmValue* args, int32_t count)
    {
        return shielded(
            [=] {
                const PluginString* s = argument<PluginString>(args, count, 0);
                // A start that is missing or not an Integer counts as 1.
                const int64_t start = count > 1 && args[1].kind == GM_VALUE_INTEGER ? args[1].integer : 1;
                const uint32_t encoding = s ? s->encoding() : GM_ENCODING_UTF8;
                const std::u32string all = s ? Text::toU32(s->text()) : std::u32string();
                // The 1-based start is held at 1 or above before it becomes an offset from 0, so
                // start 0 and start -5 both take the whole string.
                const std::u32string rest = Text::mid(all, std::max<int64_t>(start, 1) - 1);
                // The result keeps the argument's encoding. If encoding fails, the result is an
                // empty string in that encoding.
                const auto bytes = PluginString::encode(Text::fromU32(rest), encoding);
                return objectValue(newString(bytes.value_or(QByteArray()), encoding));
            },
            nilValue());
    }

    static GmValue openAsTextFile(GmObject* self, const GmValue*, int32_t)
    {
        return shielded(
            [=] {
                PluginFileItem* file = as<PluginFileItem>(self);
                if (!file)
                    return nilValue();
                // adopt makes `stream` own the starting reference. If opening fails, the stream is
                // released when `stream` goes out of scope; take() hands the reference on to the
                // result.
                PluginRef stream = PluginRef::adopt(
                    new PluginTextInputStream(host().findClass(QStringLiteral("TextInputStream")), file->path()));
                int64_t code = 0;
                // The failure code is kept on the file item, where a plug-in can read it as
                // LastErrorCode.
                if (!static_cast<PluginTextInputStream*>(stream.get())->open(code)) {
                    file->setLastErrorCode(code);
                    return nilValue();
                }
                // A successful open clears any earlier error code.
                file->setLastErrorCode(0);
                return objectValue(stream.take());
            },
            nilValue());
    }

    static GmValue createTextFile(GmObject* self, const GmValue*, int32_t)
    {
        return shielded(
            [=] {
                PluginFileItem* file = as<PluginFileItem>(self);
                if (!file)
                    return nilValue();
                PluginRef stream = PluginRef::adopt(
                    new PluginTextOutputStream(host().findClass(QStringLiteral("TextOutputStream")), file));
                if (!static_cast<PluginTextOutputStream*>(stream.get())->open())
                    return nilValue();
                file->setLastErrorCode(0);
                return objectValue(stream.take());
            },
            nilValue());
    }

    static GmValue readLine(GmObject* self, const GmValue*, int32_t)
    {
        return shielded(
            [=] {
                PluginTextInputStream* stream = as<PluginTextInputStream>(self);
                return stream ? objectValue(newString(stream->readLine().toUtf8(), GM_ENCODING_UTF8)) : nilValue();
            },
            nilValue());
    }

    static GmValue eof(GmObject* self, const GmValue*, int32_t)
    {
        PluginTextInputStream* stream = as<PluginTextInputStream>(self);
        // A missing stream counts as being at the end, so a loop that reads until EOF stops at
        // once.
        return GmValue{GM_VALUE_BOOLEAN, !stream || stream->atEnd() ? 1 : 0, nullptr};
    }

    static GmValue writeLine(GmObject* self, const GmValue* args, int32_t count)
    {
        return shielded(
            [=] {
                PluginTextOutputStream* stream = as<PluginTextOutputStream>(self);
                const PluginString* s = argument<PluginString>(args, count, 0);
                // A missing string argument writes an empty line.
                if (stream)
                    stream->writeLine(s ? s->text() : QString());
                return nilValue();
            },
            nilValue());
    }

    static GmValue close(GmObject* self, const GmValue*, int32_t)
    {
        return shielded(
            [=] {
                PluginTextOutputStream* stream = as<PluginTextOutputStream>(self);
                // The answer is false when self is not an output stream, or when closing fails.
                return GmValue{GM_VALUE_BOOLEAN, stream && stream->close() ? 1 : 0, nullptr};
            },
            nilValue());
    }

    static void* resolve(const char* name)
    {
        // The table is built once, on the first call. A plug-in reaches every host operation by
        // asking resolve for it by name.
        static const std::map<std::string, void*> operations = {
            {GM_OP_REGISTER_PLUGIN_VERSION, reinterpret_cast<void*>(&registerPluginVersion)},
            {GM_OP_REGISTER_CLASS, reinterpret_cast<void*>(&registerClass)},
            {GM_OP_CLASS_BY_NAME, reinterpret_cast<void*>(&classByName)},
            {GM_OP_NEW_INSTANCE, reinterpret_cast<void*>(&newInstance)},
            {GM_OP_INSTANCE_DATA, reinterpret_cast<void*>(&instanceData)},
            {GM_OP_RAISE_EXCEPTION, reinterpret_cast<void*>(&raiseException)},
            {GM_OP_RETAIN_OBJECT, reinterpret_cast<void*>(&retainObject)},
            {GM_OP_RELEASE_OBJECT, reinterpret_cast<void*>(&releaseObject)},
            {GM_OP_BUILD_STRING, reinterpret_cast<void*>(&buildString)},
            {GM_OP_CONVERT_STRING, reinterpret_cast<void*>(&convertString)},
            {GM_OP_STRING_ENCODING, reinterpret_cast<void*>(&stringEncoding)},
            {GM_OP_GET_STRING_DATA, reinterpret_cast<void*>(&getStringData)},
            {GM_OP_DISPOSE_STRING_DATA, reinterpret_cast<void*>(&disposeStringData)},
            {GM_OP_COMPARE_STRINGS, reinterpret_cast<void*>(&compareStrings)},
            {GM_OP_FRAMEWORK_FUNCTION, reinterpret_cast<void*>(&frameworkFunction)},
            {GM_OP_OBJECT_METHOD, reinterpret_cast<void*>(&objectMethod)},
            {GM_OP_GET_STRING_PROPERTY, reinterpret_cast<void*>(&getStringProperty)},
            {GM_OP_GET_INTEGER_PROPERTY, reinterpret_cast<void*>(&getIntegerProperty)},
            {GM_OP_SET_STRING_PROPERTY, reinterpret_cast<void*>(&setStringProperty)},
            {GM_OP_SET_INTEGER_PROPERTY, reinterpret_cast<void*>(&setIntegerProperty)},
            {GM_OP_NEW_ARRAY, reinterpret_cast<void*>(&newArray)},
            {GM_OP_SET_ARRAY_STRING, reinterpret_cast<void*>(&setArrayString)},
        };
        if (!name)
            return nullptr;
        const auto it = operations.find(name);
        // An unknown name gives null, so a plug-in can tell which operations this host offers.
        return it == operations.end() ? nullptr : it->second;
    }
};

PluginHost& PluginHost::instance()
{
    // Never destroyed: objects the program still holds at exit refer to their classes.
    static PluginHost* const host = new PluginHost;
    return *host;
}

PluginHost::PluginHost()
{
    using Kind = PluginClass::Kind;
    // Built-in classes are added before any plug-in loads. Plug-in classes can derive from them,
    // and no plug-in can take their names.
    addBuiltin(QStringLiteral("String"), Kind::String);
    addBuiltin(QStringLiteral("Array"), Kind::Array);
    PluginClass* file = addBuiltin(QStringLiteral("FolderItem"), Kind::FolderItem);
    // These methods belong to built-in classes. bind() refuses built-in classes, so only
    // objectMethod reaches them.
    file->addMethod(QStringLiteral("OpenAsTextFile() As TextInputStream"), &Callbacks::openAsTextFile, 0, false);
    file->addMethod(QStringLiteral("CreateTextFile() As TextOutputStream"), &Callbacks::createTextFile, 0, false);
    PluginClass* input = addBuiltin(QStringLiteral("TextInputStream"), Kind::TextInputStream);
    input->addMethod(QStringLiteral("ReadLine(encoding As TextEncoding) As String"), &Callbacks::readLine, 0, false);
    input->addMethod(QStringLiteral("EOF() As Boolean"), &Callbacks::eof, 0, false);
    PluginClass* output = addBuiltin(QStringLiteral("TextOutputStream"), Kind::TextOutputStream);
    output->addMethod(QStringLiteral("WriteLine(text As String)"), &Callbacks::writeLine, 0, false);
    output->addMethod(QStringLiteral("Close() As Boolean"), &Callbacks::close, 0, false);

    // Each named exception derives from RuntimeException, so isA("RuntimeException") holds for all
    // of them.
    const PluginClass* base = addBuiltin(QStringLiteral("RuntimeException"), Kind::Exception);
    for (const char* name : {"NilObjectException", "OutOfBoundsException", "IOException", "UnsupportedFormatException",
                             "UnsupportedOperationException", "PlatformNotSupportedException"})
        addBuiltin(QString::fromLatin1(name), Kind::Exception, base);

    // Framework functions are kept by their exact text and reached only through frameworkFunction.
    m_functions[QStringLiteral("Len(s As String) As Integer")] = &Callbacks::len;
    m_functions[QStringLiteral("Mid(s as String, start as Integer) As String")] = &Callbacks::mid;
}

PluginClass* PluginHost::addBuiltin(const QString& name, PluginClass::Kind kind, const PluginClass* super)
{
    // operator[] makes the slot when it is missing and replaces any class already stored under
    // that name.
    auto& slot = m_classes[name];
    slot = std::make_unique<PluginClass>(name, kind, super);
    return slot.get();
}

bool PluginHost::load(const QString& absolutePath, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(absolutePath);
    // A relative path is refused rather than resolved against the working directory.
    if (!info.isAbsolute())
        return fail(QStringLiteral("The plug-in path must be absolute: \"%1\"").arg(absolutePath));
    if (!info.isFile())
        return fail(QStringLiteral("The plug-in library \"%1\" does not exist").arg(absolutePath));
    // The canonical path resolves links, so two paths to the same file load it only once. A
    // library already loaded answers true without running its entry point again.
    const QString canonical = info.canonicalFilePath();
    if (std::find(m_loaded.begin(), m_loaded.end(), canonical) != m_loaded.end())
        return true;

    // RTLD_NOW resolves every symbol now, so a missing symbol fails here and not in the middle of
    // a call. RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded
    // later.
    void* library = dlopen(QFile::encodeName(canonical).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return fail(QStringLiteral("The plug-in library \"%1\" could not be loaded: %2")
                        .arg(absolutePath, QString::fromLocal8Bit(dlerror())));
    auto entry = reinterpret_cast<GmPluginMain>(dlsym(library, GM_ENTRY_POINT));
    if (!entry) {
        dlclose(library);
        return fail(QStringLiteral("\"%1\" is not a plug-in library: it has no entry point %2")
                        .arg(absolutePath, QStringLiteral(GM_ENTRY_POINT)));
    }

    // The state of each load is reset before the entry point runs, so an earlier plug-in's version
    // or errors do not count for this one.
    m_iAnnouncedVersion = 0;
    m_registeredNow.clear();
    m_registrationErrors.clear();
    // The entry point receives only resolve. Every class the plug-in registers is registered
    // during this call.
    entry(&Callbacks::resolve);
    // An exception the plug-in raised during registration is dropped.
    m_pending = PluginRef();

    QString why;
    // The checks run in order: the wrong version first, then any refused class, then a plug-in
    // that registered nothing.
    if (m_iAnnouncedVersion != GM_PLUGIN_API_VERSION)
        why = QStringLiteral("it announced interface version %1, not %2").arg(m_iAnnouncedVersion).arg(GM_PLUGIN_API_VERSION);
    else if (!m_registrationErrors.isEmpty())
        why = m_registrationErrors.join(QStringLiteral("; "));
    else if (m_registeredNow.empty())
        why = QStringLiteral("it registered no class");
    if (!why.isEmpty()) {
        // No instance of these classes exists yet, so they and the library can go.
        for (const QString& name : m_registeredNow)
            m_classes.erase(name);
        m_registeredNow.clear();
        dlclose(library);
        return fail(QStringLiteral("The plug-in library \"%1\" was refused: %2").arg(absolutePath, why));
    }
    m_registeredNow.clear();
    // The library is not closed on success, because its classes keep pointers to its functions and
    // finalizers.
    m_loaded.push_back(canonical); // the library stays loaded for the life of the process
    return true;
}

bool PluginHost::loadFromProgramDirectory(const QString& fileName, QString* error)
{
    // The file name is resolved against the directory of the executable, not the working
    // directory.
    return load(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(fileName), error);
}

const PluginClass* PluginHost::findClass(const QString& name) const
{
    const auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

const PluginMethod* PluginHost::bind(const QString& qualifiedDeclaration) const
{
    const qsizetype dot = qualifiedDeclaration.indexOf(u'.');
    const qsizetype paren = qualifiedDeclaration.indexOf(u'(');
    // The class name runs up to the first dot, which must come before any "(". "Parser.Find(text
    // As String) As Integer" gives class "Parser" and text "Find(text As String) As Integer". In
    // "Find(a.b)" the "(" comes first, so it is refused.
    if (dot <= 0 || (paren >= 0 && paren < dot))
        return nullptr;
    const PluginClass* cls = findClass(qualifiedDeclaration.left(dot));
    // Only plug-in classes can be bound. Built-in classes are never reachable this way.
    if (!cls || cls->kind() != PluginClass::Kind::Plugin)
        return nullptr;
    // The match is on the exact text, so spacing and letter case must equal what the plug-in
    // registered.
    return cls->method(qualifiedDeclaration.mid(dot + 1));
}

QStringList PluginHost::boundMethods() const
{
    QStringList keys;
    // Both maps are ordered, so the list is sorted by class name, then by declaration text.
    for (const auto& [name, cls] : m_classes) {
        if (cls->kind() != PluginClass::Kind::Plugin)
            continue;
        for (const auto& [text, method] : cls->methods())
            keys << name + u'.' + text;
    }
    return keys;
}

PluginValue PluginHost::call(const QString& qualifiedDeclaration, std::vector<PluginValue> args, const PluginRef& self)
{
    const PluginMethod* method = bind(qualifiedDeclaration);
    // A text that names no bound method raises UnsupportedOperationException, with no plug-in code
    // run.
    if (!method)
        throw UnsupportedOperationException(QStringLiteral("No plug-in method is bound as \"%1\"").arg(qualifiedDeclaration));
    return invoke(*method, std::move(args), self);
}

PluginValue PluginHost::defaultValue(const PluginParameter& parameter)
{
    const QString& literal = parameter.defaultLiteral;
    if (literal.startsWith(u'"')) {
        // The outer quotes are removed and doubled quotes undone, so a literal written "say
        // ""hi""" gives: say "hi".
        const QString text = literal.mid(1, literal.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // The empty string is passed as no string at all.
        return text.isEmpty() ? PluginValue::ofObject({}) : PluginValue::ofObject(newString(text));
    }
    if (literal.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return PluginValue::ofBoolean(true);
    if (literal.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return PluginValue::ofBoolean(false);
    // Any other literal is an integer, so "-3" gives -3. A text QString cannot read as a number
    // gives 0.
    return PluginValue::ofInteger(literal.toLongLong());
}

void PluginHost::checkArgument(const PluginMethod& method, const PluginParameter& parameter, const PluginValue& value) const
{
    const QString& type = parameter.type;
    bool fits = false;
    // Integer and Boolean are matched in any letter case. Class names are matched exactly, through
    // isA below.
    if (type.compare(QLatin1String("Integer"), Qt::CaseInsensitive) == 0)
        fits = value.kind == PluginValue::Kind::Integer;
    else if (type.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0)
        fits = value.kind == PluginValue::Kind::Boolean;
    else if (value.isNil())
        fits = true; // any object parameter takes Nil
    else if (value.kind == PluginValue::Kind::Object && type.endsWith(QLatin1String("()"))) {
        const auto* array = dynamic_cast<const PluginArray*>(value.object.get());
        // An array type matches by its element type text in any letter case. "String()" needs an
        // array whose element type is "String".
        fits = array && array->elementType().compare(type.chopped(2), Qt::CaseInsensitive) == 0;
    } else if (value.kind == PluginValue::Kind::Object)
        fits = value.object->pluginClass()->isA(type);
    if (!fits)
        throw InvalidArgumentException(QStringLiteral("The argument %1 of %2.%3 must be of type %4")
                                           .arg(parameter.name, method.owner->name(), method.declarationText, type));
}

PluginValue PluginHost::invoke(const PluginMethod& method, std::vector<PluginValue> args, const PluginRef& self)
{
    // Runs in order: count the arguments, fill in defaults, check types, check self, convert,
    // call, convert the result, then raise any pending exception.
    const auto& parameters = method.declaration.parameters;
    if (args.size() > parameters.size())
        throw InvalidArgumentException(QStringLiteral("Too many arguments for %1").arg(method.declarationText));
    // Missing arguments are filled from the end with their defaults. The first missing one without
    // a default throws.
    for (size_t i = args.size(); i < parameters.size(); ++i) {
        if (!parameters[i].hasDefault)
            throw InvalidArgumentException(
                QStringLiteral("The argument %1 of %2 is missing").arg(parameters[i].name, method.declarationText));
        args.push_back(defaultValue(parameters[i]));
    }
    for (size_t i = 0; i < parameters.size(); ++i)
        checkArgument(method, parameters[i], args[i]);
    // An instance method needs a self whose class is the method's owner or derives from it.
    if (!method.shared && (!self || !self->pluginClass()->isA(method.owner->name())))
        throw NilObjectException(QStringLiteral("%1 needs an instance of %2").arg(method.declarationText, method.owner->name()));

    std::vector<GmValue> raw;
    raw.reserve(args.size());
    for (const PluginValue& a : args) {
        switch (a.kind) {
        case PluginValue::Kind::Nil: raw.push_back(nilValue()); break;
        case PluginValue::Kind::Integer: raw.push_back(GmValue{GM_VALUE_INTEGER, a.integer, nullptr}); break;
        // Booleans cross as 0 or 1.
        case PluginValue::Kind::Boolean: raw.push_back(GmValue{GM_VALUE_BOOLEAN, a.integer != 0, nullptr}); break;
        // Objects are lent without a retain. The `args` vector keeps them alive for the whole
        // call.
        case PluginValue::Kind::Object: raw.push_back(objectValue(a.object.get())); break;
        }
    }
    // Cleared so that an exception left over from an earlier call cannot be raised after this one.
    m_pending = PluginRef();
    // A shared method gets a null self. An instance method's self was already checked above to be
    // non-null.
    const GmValue result = method.function(method.shared ? nullptr : self.get()->handle(), raw.data(),
                                           static_cast<int32_t>(raw.size()));
    PluginValue value;
    switch (result.kind) {
    case GM_VALUE_INTEGER: value = PluginValue::ofInteger(result.integer); break;
    case GM_VALUE_BOOLEAN: value = PluginValue::ofBoolean(result.integer != 0); break;
    // The plug-in's result carries a reference of its own, which is adopted rather than retained
    // again.
    case GM_VALUE_OBJECT: value = PluginValue::ofObject(PluginRef::adopt(PluginObject::from(result.object))); break;
    // Nil and any other kind leave `value` as default-constructed.
    default: break;
    }
    // The result is converted first. If the exception is then thrown, `value` is destroyed during
    // unwinding and releases the returned object.
    if (m_pending) {
        // exchange empties m_pending before the throw, so the next call starts clean.
        const PluginRef pending = std::exchange(m_pending, PluginRef());
        static_cast<const PluginExceptionObject*>(pending.get())->raise();
    }
    return value;
}

PluginRef PluginHost::newString(const QString& text)
{
    // An empty text becomes a null reference, the same as an empty default in defaultValue.
    if (text.isEmpty())
        return {}; // the empty string crosses as no string at all
    return PluginRef::adopt(Callbacks::newString(text.toUtf8(), GM_ENCODING_UTF8));
}

PluginRef PluginHost::newFileItem(const QString& path)
{
    return PluginRef::adopt(new PluginFileItem(findClass(QStringLiteral("FolderItem")), path));
}

PluginRef PluginHost::newInstance(const QString& className)
{
    const PluginClass* cls = findClass(className);
    // Only plug-in classes can be made this way. Any other name gives a null reference.
    if (!cls || cls->kind() != PluginClass::Kind::Plugin)
        return {};
    return PluginRef::adopt(new PluginInstance(cls));
}

QString PluginHost::text(const PluginValue& value)
{
    // A value that is not a string, Nil among them, gives the empty string.
    const auto* s = value.kind == PluginValue::Kind::Object ? dynamic_cast<const PluginString*>(value.object.get()) : nullptr;
    return s ? s->text() : QString();
}

QStringList PluginHost::strings(const PluginValue& value)
{
    QStringList list;
    const auto* array = value.kind == PluginValue::Kind::Object ? dynamic_cast<const PluginArray*>(value.object.get()) : nullptr;
    for (size_t i = 0; array && i < array->size(); ++i) {
        const auto* s = dynamic_cast<const PluginString*>(array->at(i));
        // Empty slots and elements that are not strings become empty strings, so each element
        // keeps its position in the list.
        list << (s ? s->text() : QString());
    }
    return list;
}

int64_t PluginHost::integerProperty(const PluginRef& object, const QString& name)
{
    int64_t value = 0;
    // A null object, or one without that Integer property, raises InvalidArgumentException.
    if (!object || !object->integerProperty(name, value))
        throw InvalidArgumentException(QStringLiteral("No Integer property %1").arg(name));
    return value;
}

void PluginHost::setIntegerProperty(const PluginRef& object, const QString& name, int64_t value)
{
    if (!object || !object->setIntegerProperty(name, value))
        throw InvalidArgumentException(QStringLiteral("No Integer property %1").arg(name));
}
