// The checker over one Hunspell instance, with ignored words and the learned words of the user dictionary.
#include "SpellCheckerHunspell.h"

#include "DictionaryEncoding.h"
#include "Exceptions.h"
#include "HostOperations.h"
#include "Letters.h"
#include "TextOffsets.h"
#include "WordWalk.h"

#include <hunspell.h>
#include <wordbreak.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

// Message used by both Load and Save when the host file object cannot be opened.
const char* const kOpenFailed = "Couldn't open user dictionary";

// Hunspell takes every word as a zero-terminated string: the empty word is "", never null.
const char* Bytes(const QRTString& s)
{
    const char* bytes = s.CString();
    return bytes ? bytes : "";
}

// Yields 0 when the property cannot be read, and RaiseException leaves ErrorNumber at its initial
// value for a code of 0.
int64_t LastErrorCode(GmObject* f)
{
    int64_t code = 0;
    Host::GetIntegerProperty(f, "LastErrorCode", &code);
    return code;
}

// Calls a host method of `object` by its declaration text; nil when the object has no such method.
GmValue CallMethod(GmObject* object, const char* declaration, const GmValue* args = nullptr, int32_t count = 0)
{
    // The method is looked up on every call, not cached, since it belongs to a particular object.
    GmMethod method = Host::ObjectMethod(object, declaration);
    return method ? method(object, args, count) : Host::Nil();
}

// Releases `object` when the scope ends, including on each early return. Release does nothing on
// null, so a failed open needs no special case.
struct OwnedObject {
    explicit OwnedObject(GmObject* o)
        : object(o)
    {
    }
    ~OwnedObject() { Host::Release(object); }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    GmObject* object;
};

// The error_code overload keeps is_regular_file from throwing on a bad path. The ifstream check
// adds a test that the file can actually be opened for reading.
bool Readable(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

// Any non-object result, including the nil from a missing method, gives null. The owning wrappers
// then hold nothing.
GmObject* ResultObject(const GmValue& v) { return v.kind == GM_VALUE_OBJECT ? v.object : nullptr; }

} // namespace

std::string FolderItemPath(GmObject* item)
{
    QRTString path;
    // AsRef empties `path` and lets the host store its string there. A host failure returns an
    // empty std::string.
    if (!Host::GetStringProperty(item, "NativePath", path.AsRef()))
        return {};
    return std::string(Bytes(path), path.Length());
}

std::unique_ptr<SpellCheckerHunspell> SpellCheckerHunspell::Create(GmObject* dict, GmObject* affix, GmObject* password)
{
    if (!dict) {
        RaiseNilObjectException("Dictionary file is Nil");
        return nullptr;
    }
    if (!affix) {
        RaiseNilObjectException("Affix file is Nil");
        return nullptr;
    }
    const std::string dictPath = FolderItemPath(dict);
    const std::string affixPath = FolderItemPath(affix);
    // Hunspell makes an empty dictionary of files it cannot read, which would report every word
    // misspelled; such files yield no checker, as a handle-less Hunspell would.
    // (Hunspell also reads a compressed "name.hz" in place of a missing file.)
    if (!(Readable(dictPath) || Readable(dictPath + ".hz")) || !(Readable(affixPath) || Readable(affixPath + ".hz")))
        return nullptr;
    // An empty or null password selects plain Hunspell_create; otherwise the password's bytes, in
    // the string's own encoding, are passed as the key.
    const QRTString key(password);
    Hunhandle* handle = !key.isEmpty() ? Hunspell_create_key(affixPath.c_str(), dictPath.c_str(), key.CString())
                                       : Hunspell_create(affixPath.c_str(), dictPath.c_str());
    if (!handle)
        return nullptr;
    const char* name = Hunspell_get_dic_encoding(handle);
    const std::string encodingName = name ? name : "";
    uint32_t encoding = 0;
    // A null encoding name becomes "" and so ISO-8859-1. Any name outside the table frees the
    // handle before the exception, since no checker will own it.
    if (!EncodingForDictionary(encodingName, encoding)) {
        Hunspell_destroy(handle);
        RaiseUnsupportedFormatException("Unknown encoding name: " + encodingName);
        return nullptr;
    }
    return std::unique_ptr<SpellCheckerHunspell>(new SpellCheckerHunspell(handle, encoding));
}

SpellCheckerHunspell::SpellCheckerHunspell(Hunhandle* hunspell, uint32_t encoding)
    : mHunspell(hunspell)
    , mEncoding(encoding)
{
}

SpellCheckerHunspell::~SpellCheckerHunspell()
{
    Hunspell_destroy(mHunspell);
}

QRTString SpellCheckerHunspell::ToHunspellEncoding(const QRTString& word) const
{
    return word.ConvertEncoding(mEncoding);
}

bool SpellCheckerHunspell::IsWordSpelledCorrectlyInternal(const QRTString& word)
{
    const QRTString converted = ToHunspellEncoding(word);
    // A nonzero Hunspell_spell result means the dictionary accepts the word. Otherwise the ignored
    // set is searched using the same dictionary-encoded form that IgnoreWord stores.
    if (Hunspell_spell(mHunspell, Bytes(converted)) != 0)
        return true;
    return mIgnoredWords.count(converted) != 0;
}

bool SpellCheckerHunspell::CheckSpelling(GmObject* text, uint64_t start, Range& range)
{
    // Without the host's Mid, the text cannot be cut, so no misspelling is reported.
    GmMethod mid = Host::FrameworkFunction("Mid(s as String, start as Integer) As String");
    if (!mid)
        return true;
    // The 0-based `start` is passed as start + 1, the 1-based position Mid is called with. For
    // example, start 5 becomes 6, and the characters from offset 5 on come back.
    const GmValue args[] = {Host::Object(text), Host::Integer(static_cast<int64_t>(start) + 1)};
    QRTString rest;
    // A null Mid result leaves `rest` empty. Its UTF-8 form then has length 0, and the empty check
    // below returns true.
    rest.TakeOwnership(ResultObject(mid(nullptr, args, 2)));
    const QRTString utf8 = rest.ConvertEncoding(GM_ENCODING_UTF8);
    const std::string_view bytes(Bytes(utf8), utf8.Length());
    if (bytes.empty())
        return true;

    // One break flag per byte of the UTF-8 text, filled by set_wordbreaks_utf8.
    std::vector<char> breaks(bytes.size(), 0);
    // The function-local static runs init_wordbreak once, on the first check, before any break
    // table is computed.
    static const bool initialised = (init_wordbreak(), true);
    (void)initialised;
    set_wordbreaks_utf8(reinterpret_cast<const utf8_t*>(bytes.data()), bytes.size(), nullptr, breaks.data());

    WordWalk walk(breaks);
    size_t first = 0;
    size_t count = 0;
    // The walk yields each span of the break table as a byte offset `first` and a byte count
    // `count` into `bytes`.
    while (walk.next(first, count)) {
        // A dash, a symbol or an emoji standing alone is no misspelled word.
        if (!ContainsLetter(bytes.substr(first, count)))
            continue;
        // The word is built from its UTF-8 bytes, then converted to the dictionary's encoding
        // inside IsWordSpelledCorrectlyInternal.
        const QRTString word(bytes.data() + first, static_cast<uint32_t>(count), GM_ENCODING_UTF8);
        if (!IsWordSpelledCorrectlyInternal(word)) {
            // `bytes` starts at character `start`, so the reported start is `start` plus the
            // characters before the word. The length counts the characters of the word's own
            // bytes.
            range.start = start + ByteToCharacterOffset(bytes, first);
            range.length = ByteToCharacterOffset(bytes.substr(first, count), count);
            return false;
        }
    }
    return true;
}

bool SpellCheckerHunspell::IsWordSpelledCorrectly(GmObject* word)
{
    return IsWordSpelledCorrectlyInternal(QRTString(word));
}

void SpellCheckerHunspell::IgnoreWord(GmObject* word)
{
    // Stored in the dictionary's encoding, the form IsWordSpelledCorrectlyInternal looks up. Only
    // this object remembers the word; Hunspell is not told.
    mIgnoredWords.insert(ToHunspellEncoding(QRTString(word)));
}

void SpellCheckerHunspell::LearnWord(GmObject* word)
{
    // An empty word would become an empty line of the user dictionary; it is never learned.
    const QRTString converted = ToHunspellEncoding(QRTString(word));
    if (converted.isEmpty())
        return;
    // Hunspell accepts the word from now on. mLearnedWords keeps it so that SaveUserDictionary can
    // write it back out.
    Hunspell_add(mHunspell, Bytes(converted));
    mLearnedWords.insert(converted);
}

void SpellCheckerHunspell::UnlearnWord(GmObject* word)
{
    const QRTString converted = ToHunspellEncoding(QRTString(word));
    Hunspell_remove(mHunspell, Bytes(converted));
    mLearnedWords.erase(converted);
}

GmObject* SpellCheckerHunspell::SuggestionsForWord(GmObject* word)
{
    const QRTString converted = ToHunspellEncoding(QRTString(word));
    char** list = nullptr;
    // `k` may be 0 or less when nothing is found. It is clamped to `count` for building the array,
    // but the original `k` goes to Hunspell_free_list.
    const int k = Hunspell_suggest(mHunspell, &list, Bytes(converted));
    const int count = k > 0 ? k : 0;
    // The upper bound is the last index: 3 suggestions give 2, none give -1.
    GmObject* array = Host::NewArray("String", count - 1);
    for (int m = 0; m < count; ++m) {
        // Suggestions are in the dictionary's encoding, so the host strings are built with
        // mEncoding.
        GmObject* s = Host::BuildString(list[m], static_cast<uint32_t>(std::strlen(list[m])), mEncoding);
        Host::SetArrayString(array, m, s);
        Host::Release(s);
    }
    Hunspell_free_list(mHunspell, &list, k);
    return array;
}

void SpellCheckerHunspell::LoadUserDictionary(GmObject* f)
{
    if (!f) {
        RaiseNilObjectException("file is Nil");
        return;
    }
    const std::string path = FolderItemPath(f);
    // The stream is released when the function returns, on every path.
    OwnedObject stream(ResultObject(CallMethod(f, "OpenAsTextFile() As TextInputStream")));
    if (!stream.object) {
        std::error_code error;
        // Only a file that exists but could not be opened is recorded, so SaveUserDictionary
        // refuses to overwrite it. An absent file is not recorded, and the IOException is raised
        // in both cases.
        if (std::filesystem::exists(path, error))
            mUnloadedDictionaries.insert(path);
        RaiseIOException(kOpenFailed, LastErrorCode(f));
        return;
    }
    // A successful open clears any earlier failure for this path, so saving to it is allowed
    // again.
    mUnloadedDictionaries.erase(path);
    for (;;) {
        const GmValue eof = CallMethod(stream.object, "EOF() As Boolean");
        // The loop also stops when EOF gives no Boolean, for example when the method is missing,
        // so it cannot spin forever.
        if (eof.kind != GM_VALUE_BOOLEAN || eof.integer != 0)
            break;
        // Passed as the encoding argument: ReadLine receives Nil in place of a TextEncoding.
        const GmValue noEncoding = Host::Nil();
        QRTString line;
        line.TakeOwnership(ResultObject(CallMethod(stream.object, "ReadLine(encoding As TextEncoding) As String",
                                                   &noEncoding, 1)));
        // Each line goes through LearnWord, which converts it, skips an empty line, and adds the
        // word to both Hunspell and mLearnedWords.
        LearnWord(line.get());
    }
}

void SpellCheckerHunspell::SaveUserDictionary(GmObject* f)
{
    if (!f) {
        RaiseNilObjectException("file is Nil");
        return;
    }
    const std::string path = FolderItemPath(f);
    std::error_code error;
    // The refusal applies only while the file still exists. Once the user deletes it, the learned
    // words in memory may be saved there.
    if (mUnloadedDictionaries.count(path) && std::filesystem::exists(path, error)) {
        RaiseIOException("The user dictionary could not be loaded, so it was not overwritten", 0);
        return;
    }
    OwnedObject stream(ResultObject(CallMethod(f, "CreateTextFile() As TextOutputStream")));
    if (!stream.object) {
        RaiseIOException(kOpenFailed, LastErrorCode(f));
        return;
    }
    // Words are kept in the dictionary's encoding but written as UTF-8. A word whose conversion
    // yields no bytes is skipped.
    for (const QRTString& word : mLearnedWords) {
        QRTString utf8 = word.ConvertEncoding(GM_ENCODING_UTF8);
        if (utf8.isEmpty())
            continue;
        const GmValue text = Host::Object(utf8.get());
        CallMethod(stream.object, "WriteLine(text As String)", &text, 1);
    }
    // The stream writes a temporary file; only a complete write replaces the dictionary.
    const GmValue closed = CallMethod(stream.object, "Close() As Boolean");
    // A missing Close method or a false result raises, with the file's LastErrorCode attached when
    // it can be read.
    if (closed.kind != GM_VALUE_BOOLEAN || closed.integer == 0)
        RaiseIOException("Couldn't save user dictionary", LastErrorCode(f));
}
