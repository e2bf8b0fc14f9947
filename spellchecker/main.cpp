// The library's entry, the two classes it registers with the host, and the glue to the checkers.
#include "Exceptions.h"
#include "GlossmarkPluginApi.h"
#include "HostOperations.h"
#include "SpellChecker.h"
#include "SpellCheckerHunspell.h"
#include "SpellCheckerOSX.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

const char kVersion[] = "1.0.4";

// Set by PluginEntry right after each class is registered, and used by the factories and
// CheckSpelling to make new instances; they stay null until then.
GmClass* sSpellCheckerRangeClassRef = nullptr;
GmClass* sSpellCheckerClassRef = nullptr;

// Instance data of QRTSpellCheckerRange: Start, then Length.
struct RangeData {
    // Stored one-based, as the host sees it; CheckSpelling converts from the checker's zero-based
    // start.
    int64_t start;
    int64_t length;
};

// Instance data of QRTSpellChecker. Invariant: from the moment a factory returns an instance until its
// finalizer runs, `checker` holds a checker that no other instance holds.
struct SpellCheckerData {
    SpellChecker* checker;
};

// No C++ exception may leave the library: a failure inside it reaches the host as a raised exception.
template <typename Body>
GmValue Guarded(Body&& body) noexcept
{
    // A bad_alloc gets its own message and any other exception, of any type, the generic one;
    // either way the host then gets Nil.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        RaiseRuntimeException("Out of memory in the spell checker");
    } catch (...) {
        RaiseRuntimeException("Internal failure of the spell checker");
    }
    return Host::Nil();
}

GmObject* ObjectArgument(const GmValue* args, int32_t count, int32_t index)
{
    // A missing argument, or one of another kind, reads as null, and that null is what the checker
    // method then receives.
    return index < count && args[index].kind == GM_VALUE_OBJECT ? args[index].object : nullptr;
}

int64_t IntegerArgument(const GmValue* args, int32_t count, int32_t index, int64_t fallback)
{
    // Likewise an absent or non-integer argument yields the fallback, so CheckSpelling's start
    // defaults to 1.
    return index < count && args[index].kind == GM_VALUE_INTEGER ? args[index].integer : fallback;
}

// Declared ahead because GetImp and the method bodies look up instance data by these definitions,
// which come only after the tables that name those bodies.
extern const GmClassDefinition kSpellCheckerRangeDefinition;
extern const GmClassDefinition kSpellCheckerDefinition;

// The instance's checker, or null (after raising) for an instance that no factory made.
SpellChecker* GetImp(GmObject* self)
{
    // Instance data is asked for by definition; a null answer and a null checker both raise and
    // answer null.
    auto* data = static_cast<SpellCheckerData*>(Host::InstanceData(self, &kSpellCheckerDefinition));
    if (!data || !data->checker) {
        RaiseNilObjectException("This spell checker was not made by CreateSystemChecker or CreateHunspellChecker");
        return nullptr;
    }
    return data->checker;
}

GmValue CheckSpelling(GmObject* self, const GmValue* args, int32_t count)
{
    return Guarded([&] {
        SpellChecker* imp = GetImp(self);
        if (!imp)
            return Host::Nil();
        GmObject* text = ObjectArgument(args, count, 0);
        // Host positions are one-based: start 1 is the first character.
        const int64_t start = IntegerArgument(args, count, 1, 1);
        if (start < 1) {
            RaiseOutOfBoundsException("The start position passed to CheckSpelling must be greater than or equal to 1.");
            return Host::Nil();
        }
        // The length comes from the host's own Len, looked up on each call; without that function
        // it reads as 0 and the call answers Nil.
        GmMethod len = Host::FrameworkFunction("Len(s As String) As Integer");
        const GmValue lenArgs[] = {Host::Object(text)};
        const GmValue length = len ? len(nullptr, lenArgs, 1) : Host::Integer(0);
        // An empty text answers Nil before the start is checked against its length, so any start
        // passes for it.
        if (length.integer == 0)
            return Host::Nil();
        // A start equal to the length is allowed: only the last character is then checked.
        if (start > length.integer) {
            RaiseOutOfBoundsException("The start position passed to CheckSpelling must be within the string's bounds.");
            return Host::Nil();
        }
        Range range;
        // A true answer means no misspelled word from the start on and is reported as Nil; start 5
        // reaches the checker as offset 4.
        if (imp->CheckSpelling(text, static_cast<uint64_t>(start - 1), range))
            return Host::Nil();
        GmObject* result = Host::NewInstance(sSpellCheckerRangeClassRef);
        auto* data = static_cast<RangeData*>(Host::InstanceData(result, &kSpellCheckerRangeDefinition));
        // A new range without instance data is released and the caller gets Nil, the same answer
        // as when nothing was found.
        if (!data) {
            Host::Release(result);
            return Host::Nil();
        }
        // Back to one-based: a range the checker puts at offset 4 becomes Start 5, and Length
        // passes through unchanged.
        data->start = static_cast<int64_t>(range.start) + 1;
        data->length = static_cast<int64_t>(range.length);
        return Host::Object(result);
    });
}

GmValue IsWordSpelledCorrectly(GmObject* self, const GmValue* args, int32_t count)
{
    return Guarded([&] {
        SpellChecker* imp = GetImp(self);
        return imp ? Host::Boolean(imp->IsWordSpelledCorrectly(ObjectArgument(args, count, 0))) : Host::Nil();
    });
}

GmValue SuggestionsForWord(GmObject* self, const GmValue* args, int32_t count)
{
    return Guarded([&] {
        SpellChecker* imp = GetImp(self);
        return imp ? Host::Object(imp->SuggestionsForWord(ObjectArgument(args, count, 0))) : Host::Nil();
    });
}

// The instance methods that take one argument and answer nothing.
template <void (SpellChecker::*Operation)(GmObject*)>
GmValue Forward(GmObject* self, const GmValue* args, int32_t count)
{
    return Guarded([&] {
        if (SpellChecker* imp = GetImp(self))
            (imp->*Operation)(ObjectArgument(args, count, 0));
        return Host::Nil();
    });
}

// Wraps a new checker in a new QRTSpellChecker; the checker is deleted when that fails.
GmValue WrapChecker(std::unique_ptr<SpellChecker> checker)
{
    // A null checker from Create is answered with Nil, with nothing more raised here.
    if (!checker)
        return Host::Nil();
    GmObject* instance = Host::NewInstance(sSpellCheckerClassRef);
    auto* data = static_cast<SpellCheckerData*>(Host::InstanceData(instance, &kSpellCheckerDefinition));
    // Returning here lets the unique_ptr delete the checker, which has not been released yet.
    if (!data) {
        Host::Release(instance);
        return Host::Nil();
    }
    // Released only once the data is known, so the checker is either owned by this instance until
    // its finalizer or deleted on return.
    data->checker = checker.release();
    return Host::Object(instance);
}

GmValue CreateSystemChecker(GmObject*, const GmValue* args, int32_t count)
{
    // Only the first argument, the language, reaches the system checker.
    return Guarded([&] { return WrapChecker(SpellCheckerOSX::Create(ObjectArgument(args, count, 0))); });
}

GmValue CreateHunspellChecker(GmObject*, const GmValue* args, int32_t count)
{
    return Guarded([&] {
        // Arguments 0, 1 and 2 are the dictionary file, the affix file and the password, in the
        // order of the shared method's signature.
        return WrapChecker(SpellCheckerHunspell::Create(ObjectArgument(args, count, 0), ObjectArgument(args, count, 1),
                                                        ObjectArgument(args, count, 2)));
    });
}

GmValue Version(GmObject*, const GmValue*, int32_t)
{
    return Guarded([] {
        // The length is given without the terminating zero.
        return Host::Object(Host::BuildString(kVersion, static_cast<uint32_t>(std::strlen(kVersion)), GM_ENCODING_UTF8));
    });
}

void SpellCheckerFinalizer(GmObject* self)
{
    auto* data = static_cast<SpellCheckerData*>(Host::InstanceData(self, &kSpellCheckerDefinition));
    if (!data)
        return;
    delete data->checker; // checkers release what they hold without throwing
    // Cleared so that a later call reaching this instance finds no checker and GetImp raises
    // instead of using the deleted one.
    data->checker = nullptr;
}

// Each property maps a host name onto a RangeData field by its offset, so Start and Length read
// what CheckSpelling wrote.
const GmPropertyDefinition kRangeProperties[] = {
    {"Start", "Integer", GM_FLAG_CONSOLE_SAFE, offsetof(RangeData, start)},
    {"Length", "Integer", GM_FLAG_CONSOLE_SAFE, offsetof(RangeData, length)},
};

// The default start As Integer = 1 declared here matches the fallback that CheckSpelling passes to
// IntegerArgument.
const GmMethodDefinition kSpellCheckerMethods[] = {
    {"CheckSpelling(text As String, start As Integer = 1) As QRTSpellCheckerRange", CheckSpelling,
     GM_FLAG_CONSOLE_SAFE},
    {"IsWordSpelledCorrectly(word As String) As Boolean", IsWordSpelledCorrectly, GM_FLAG_CONSOLE_SAFE},
    {"SuggestionsForWord(incorrectWord As String) As String()", SuggestionsForWord, GM_FLAG_CONSOLE_SAFE},
    {"IgnoreWord(word As String)", Forward<&SpellChecker::IgnoreWord>, GM_FLAG_CONSOLE_SAFE},
    {"LearnWord(word As String)", Forward<&SpellChecker::LearnWord>, GM_FLAG_CONSOLE_SAFE},
    {"UnlearnWord(word As String)", Forward<&SpellChecker::UnlearnWord>, GM_FLAG_CONSOLE_SAFE},
    {"LoadUserDictionary(f As FolderItem)", Forward<&SpellChecker::LoadUserDictionary>, GM_FLAG_CONSOLE_SAFE},
    {"SaveUserDictionary(f As FolderItem)", Forward<&SpellChecker::SaveUserDictionary>, GM_FLAG_CONSOLE_SAFE},
};

// CreateSystemChecker carries no flags, while every other entry here is console-safe.
const GmMethodDefinition kSpellCheckerSharedMethods[] = {
    {"CreateSystemChecker(language As String = \"\") As QRTSpellChecker", CreateSystemChecker, 0},
    {"CreateHunspellChecker(dict As FolderItem, affix As FolderItem, password As String = \"\") As QRTSpellChecker",
     CreateHunspellChecker, GM_FLAG_CONSOLE_SAFE},
    {"Version() as String", Version, GM_FLAG_CONSOLE_SAFE},
};

// No finalizer and no methods: a range is plain data, sized by RangeData.
const GmClassDefinition kSpellCheckerRangeDefinition = {
    GM_CLASS_RECORD_VERSION,
    "QRTSpellCheckerRange",
    nullptr,
    sizeof(RangeData),
    GM_FLAG_CONSOLE_SAFE,
    nullptr,
    kRangeProperties,
    sizeof(kRangeProperties) / sizeof(kRangeProperties[0]),
    nullptr,
    0,
    nullptr,
    0,
};

// Instances are sized by SpellCheckerData and finalized by SpellCheckerFinalizer, which deletes
// the checker that a factory put there.
const GmClassDefinition kSpellCheckerDefinition = {
    GM_CLASS_RECORD_VERSION,
    "QRTSpellChecker",
    nullptr,
    sizeof(SpellCheckerData),
    GM_FLAG_CONSOLE_SAFE,
    SpellCheckerFinalizer,
    nullptr,
    0,
    kSpellCheckerMethods,
    sizeof(kSpellCheckerMethods) / sizeof(kSpellCheckerMethods[0]),
    kSpellCheckerSharedMethods,
    sizeof(kSpellCheckerSharedMethods) / sizeof(kSpellCheckerSharedMethods[0]),
};

void PluginEntry()
{
    RegisterExceptions();
    Host::RegisterClass(&kSpellCheckerRangeDefinition);
    // The range class is registered first, so it exists before the checker class whose
    // CheckSpelling returns it.
    sSpellCheckerRangeClassRef = Host::ClassByName("QRTSpellCheckerRange");
    Host::RegisterClass(&kSpellCheckerDefinition);
    sSpellCheckerClassRef = Host::ClassByName("QRTSpellChecker");
}

} // namespace

extern "C" GLOSSMARK_EXPORT void PluginMain(GmResolver resolve)
{
    try {
        Host::SetResolver(resolve);
        Host::RegisterPluginVersion(GM_PLUGIN_API_VERSION);
        PluginEntry();
    } catch (...) {
        // Nothing registered past this point; the host finds the classes missing and says so.
    }
}
