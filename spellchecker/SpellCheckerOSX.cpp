// The system spell checker, over Enchant: one broker and one dictionary session per checker.
#include "SpellCheckerOSX.h"

#include "Exceptions.h"
#include "HostOperations.h"
#include "Letters.h"
#include "TextOffsets.h"
#include "WordWalk.h"

#include <enchant.h>
#include <glib.h>
#include <wordbreak.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Requested when the caller gives no language, so Create first checks that Enchant offers it.
const char* const kDefaultLanguage = "en_US";

std::string Utf8Of(GmObject* s)
{
    // A null string yields an empty wrapper at every step, so it comes back as "".
    const QRTString utf8 = QRTString(s).ConvertEncoding(GM_ENCODING_UTF8);
    return utf8.CString() ? std::string(utf8.CString(), utf8.Length()) : std::string();
}

std::u16string Utf16Of(GmObject* s)
{
    const QRTString utf16 = QRTString(s).ConvertEncoding(GM_ENCODING_UTF16);
    // Two bytes per code unit: 10 bytes give 5 units, and an odd trailing byte is dropped. The
    // units keep the byte order the host's conversion used.
    std::u16string units(utf16.Length() / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), utf16.CString(), units.size() * 2);
    return units;
}

// Decodes UTF-16 code units into code points; a lone surrogate becomes U+FFFD.
std::vector<gunichar> CodePoints(std::u16string_view units)
{
    std::vector<gunichar> points;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // A high and a low surrogate combine into one code point. For example, D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            points.push_back(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            points.push_back(0xFFFD);
        } else {
            points.push_back(u);
        }
    }
    return points;
}

std::string ToUtf8(const std::vector<gunichar>& points)
{
    std::string out;
    // g_unichar_to_utf8 writes at most 6 bytes and returns how many it wrote.
    char buffer[6];
    for (gunichar c : points)
        out.append(buffer, static_cast<size_t>(g_unichar_to_utf8(c, buffer)));
    return out;
}

// The identifier in one form for comparison: language in lower case, region and script in upper or
// title case as written, parts joined by "-".
std::string Canonical(std::string tag)
{
    // Both separators become "-" and the text before the first dash is lower-cased, then the rest
    // is upper-cased. For example, "EN_us" gives "en-US".
    std::replace(tag.begin(), tag.end(), '_', '-');
    const size_t dash = tag.find('-');
    std::transform(tag.begin(), dash == std::string::npos ? tag.end() : tag.begin() + static_cast<std::ptrdiff_t>(dash),
                   tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (dash != std::string::npos)
        std::transform(tag.begin() + static_cast<std::ptrdiff_t>(dash), tag.end(),
                       tag.begin() + static_cast<std::ptrdiff_t>(dash),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return tag;
}

// Splits on every dash: "en-US" gives {"en", "US"}, and a tag without a dash gives one part, the
// empty tag giving {""}.
std::vector<std::string> Parts(const std::string& identifier)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t dash = identifier.find('-', from);
        parts.push_back(identifier.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos)
            return parts;
        from = dash + 1;
    }
}

// Called by enchant_broker_list_dicts once per dictionary a provider offers. The same tag from
// several providers is kept only once, in first-seen order.
void CollectLanguage(const char* tag, const char*, const char*, const char*, void* userData)
{
    auto* languages = static_cast<std::vector<std::string>*>(userData);
    if (std::find(languages->begin(), languages->end(), tag) == languages->end())
        languages->push_back(tag);
}

// Frees the broker on every early return of Create. release() hands it to the new checker, which
// then frees it in its destructor.
struct BrokerOwner {
    EnchantBroker* broker = enchant_broker_init();
    ~BrokerOwner()
    {
        if (broker)
            enchant_broker_free(broker);
    }
    EnchantBroker* release() { return std::exchange(broker, nullptr); }
};

} // namespace

std::unique_ptr<SpellCheckerOSX> SpellCheckerOSX::Create(GmObject* language)
{
    BrokerOwner owner;
    std::vector<std::string> available;
    if (owner.broker)
        enchant_broker_list_dicts(owner.broker, CollectLanguage, &available);
    const std::string tag = Utf8Of(language);
    // An empty list short-circuits before enchant_broker_dict_exists, so a broker whose init
    // failed is never queried.
    if (available.empty() || (tag.empty() && !enchant_broker_dict_exists(owner.broker, kDefaultLanguage))) {
        RaisePlatformNotSupportedException("OS X spell checker cannot be used from a console app", 0);
        return nullptr;
    }

    std::string request = kDefaultLanguage;
    if (!tag.empty()) {
        // A tag without "-" or "_", such as "en", is rejected before any matching.
        if (tag.find_first_of("-_") == std::string::npos) {
            RaiseUnsupportedFormatException(
                "Unsupported language tag. Language tags must be specific (ie 'en-US' and not 'en').");
            return nullptr;
        }
        const std::string wanted = Canonical(tag);
        const std::vector<std::string> wantedParts = Parts(wanted);
        // The first available entry wins: either the same canonical tag, or a shorter one with the
        // same language. For example, "en" matches a wanted "en-GB".
        const auto match = std::find_if(available.begin(), available.end(), [&](const std::string& a) {
            const std::string c = Canonical(a);
            const std::vector<std::string> parts = Parts(c);
            return c == wanted || (parts.size() < wantedParts.size() && parts.front() == wantedParts.front());
        });
        if (match == available.end()) {
            RaiseUnsupportedFormatException("Unsupported language tag.");
            return nullptr;
        }
        // The exact available spelling is used when it matched. Otherwise the caller's tag, with
        // "_" separators, is tried first. So for a wanted "en-GB" matched by "en", "en_GB" is
        // requested if Enchant has it, else "en".
        request = Canonical(*match) == wanted ? *match : std::string(tag);
        std::replace(request.begin(), request.end(), '-', '_');
        if (!enchant_broker_dict_exists(owner.broker, request.c_str()))
            request = *match;
    }
    EnchantDict* dict = enchant_broker_request_dict(owner.broker, request.c_str());
    if (!dict) {
        RaiseUnsupportedFormatException("Unsupported language tag.");
        return nullptr;
    }
    // The checker holds a new reference to the caller's language string.
    return std::unique_ptr<SpellCheckerOSX>(new SpellCheckerOSX(owner.release(), dict, QRTString(language)));
}

SpellCheckerOSX::SpellCheckerOSX(EnchantBroker* broker, EnchantDict* tag, QRTString language)
    : mBroker(broker)
    , mTag(tag)
    , mLanguage(std::move(language))
    , mVerdicts([tag](const std::string& word) {
        // 0 means Enchant accepts the word and a positive result means it does not. A negative
        // result, which Enchant gives on error, is also taken as correct.
        return enchant_dict_check(tag, word.data(), static_cast<ssize_t>(word.size())) <= 0;
    })
{
}

SpellCheckerOSX::~SpellCheckerOSX()
{
    // The dictionary goes back to the broker that made it before the broker itself is freed.
    enchant_broker_free_dict(mBroker, mTag);
    enchant_broker_free(mBroker);
}

bool SpellCheckerOSX::CheckSpelling(GmObject* text, uint64_t start, Range& range)
{
    const std::u16string s = Utf16Of(text);
    const uint64_t u = CharacterToCodeUnitOffset(s, start);
    // `u` is the code-unit index where the remaining text starts; a `start` at or past the end
    // leaves `rest` empty.
    const std::u16string_view rest = std::u16string_view(s).substr(u);
    if (rest.empty())
        return true;
    // One break flag per UTF-16 code unit, so `first` and `count` below are code-unit positions in
    // `rest`.
    std::vector<char> breaks(rest.size(), 0);
    static const bool initialised = (init_wordbreak(), true);
    (void)initialised;
    set_wordbreaks_utf16(reinterpret_cast<const utf16_t*>(rest.data()), rest.size(), nullptr, breaks.data());

    WordWalk walk(breaks);
    size_t first = 0;
    size_t count = 0;
    while (walk.next(first, count)) {
        // The span is decoded from UTF-16 into UTF-8, the form both ContainsLetter and Enchant
        // read.
        const std::string word = ToUtf8(CodePoints(rest.substr(first, count)));
        // Numbers, dashes, symbols and emoji are no words.
        if (!ContainsLetter(word))
            continue;
        if (!mVerdicts.isCorrect(word)) {
            // The code-unit position in the whole text. Both ends are turned back into characters,
            // so a surrogate pair counts as one character in the length.
            const uint64_t location = u + first;
            range.start = CodeUnitToCharacterOffset(s, location);
            range.length = CodeUnitToCharacterOffset(s, location + count) - range.start;
            return false;
        }
    }
    return true;
}

bool SpellCheckerOSX::IsWordSpelledCorrectly(GmObject* word)
{
    Range ignored;
    // True when no misspelled word appears anywhere in the string. A phrase of correct words, or a
    // string with no letters, counts as correctly spelled.
    return CheckSpelling(word, 0, ignored);
}

void SpellCheckerOSX::IgnoreWord(GmObject* word)
{
    const std::string w = Utf8Of(word);
    if (!w.empty()) {
        // Accepted only for this dictionary session; unlike LearnWord, nothing is added to the
        // personal word list.
        enchant_dict_add_to_session(mTag, w.data(), static_cast<ssize_t>(w.size()));
        mVerdicts.forget();
    }
}

void SpellCheckerOSX::LearnWord(GmObject* word)
{
    const std::string w = Utf8Of(word);
    if (!w.empty()) {
        // enchant_dict_add puts the word on Enchant's personal word list, not just this session.
        enchant_dict_add(mTag, w.data(), static_cast<ssize_t>(w.size()));
        mVerdicts.forget();
    }
}

void SpellCheckerOSX::UnlearnWord(GmObject* word)
{
    // Removing also puts the word on the system's exclude list, which would make a correct word that was
    // never learned misspelled for good; only learned words are unlearned.
    const std::string w = Utf8Of(word);
    if (!w.empty() && enchant_dict_is_added(mTag, w.data(), static_cast<ssize_t>(w.size()))) {
        enchant_dict_remove(mTag, w.data(), static_cast<ssize_t>(w.size()));
        mVerdicts.forget();
    }
}

GmObject* SpellCheckerOSX::SuggestionsForWord(GmObject* word)
{
    const std::string w = Utf8Of(word);
    size_t count = 0;
    // The empty word never reaches Enchant. With no list, `count` is forced to 0 and an array with
    // upper bound -1 is built.
    char** guesses = w.empty() ? nullptr : enchant_dict_suggest(mTag, w.data(), static_cast<ssize_t>(w.size()), &count);
    if (!guesses)
        count = 0;
    GmObject* array = Host::NewArray("String", static_cast<int64_t>(count) - 1);
    for (size_t k = 0; k < count; ++k) {
        GmObject* s = Host::BuildString(guesses[k], static_cast<uint32_t>(std::strlen(guesses[k])), GM_ENCODING_UTF8);
        Host::SetArrayString(array, static_cast<int64_t>(k), s);
        Host::Release(s);
    }
    // The list is given back through the dictionary that allocated it.
    if (guesses)
        enchant_dict_free_string_list(mTag, guesses);
    return array;
}

void SpellCheckerOSX::LoadUserDictionary(GmObject*)
{
    // Both calls only raise: this checker keeps learned words through Enchant's own lists, not
    // user dictionary files.
    RaiseUnsupportedFormatException("LoadUserDictionary cannot be used with the OS X spell checker");
}

void SpellCheckerOSX::SaveUserDictionary(GmObject*)
{
    RaiseUnsupportedFormatException("SaveUserDictionary cannot be used with the OS X spell checker");
}
