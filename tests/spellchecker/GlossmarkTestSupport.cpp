// Loads the spelling plug-in through the host, as the program does, and wraps its checker for tests.
#include "GlossmarkTestSupport.h"

#include <gtest/gtest.h>

namespace glossmark {

QString libraryPath() { return QStringLiteral(ORVELA_BINARY_DIR "/app/libGlossmark.so"); }

// Loads on every call; when loading fails, EXPECT_TRUE records the failure in the calling test but
// the host is still returned, so the test goes on to make its calls.
PluginHost& host()
{
    PluginHost& h = PluginHost::instance();
    QString error;
    EXPECT_TRUE(h.load(libraryPath(), &error)) << error.toStdString();
    return h;
}

Checker Checker::hunspell(const QString& dic, const QString& aff)
{
    PluginHost& h = host();
    Checker c;
    // The file items go in declared order, dictionary then affix; the password is left out so its
    // declared default applies, and a Nil result leaves self empty, failing the next check.
    c.self = h.call(kCreateHunspellChecker,
                    {PluginValue::ofObject(h.newFileItem(dic)), PluginValue::ofObject(h.newFileItem(aff))})
                 .object;
    EXPECT_TRUE(c.self);
    return c;
}

Checker Checker::system(const QString& language)
{
    PluginHost& h = host();
    Checker c;
    std::vector<PluginValue> args;
    // Only a null QString drops the argument so the declared default language is used; an empty
    // but non-null string is passed as given.
    if (!language.isNull())
        args.push_back(PluginValue::ofObject(h.newString(language)));
    c.self = h.call(kCreateSystemChecker, std::move(args)).object;
    EXPECT_TRUE(c.self);
    return c;
}

std::optional<std::pair<int64_t, int64_t>> Checker::check(const QString& text, std::optional<int64_t> start)
{
    PluginHost& h = host();
    std::vector<PluginValue> args{PluginValue::ofObject(h.newString(text))};
    // Without a start the argument is omitted and the declared default start of 1 applies.
    if (start)
        args.push_back(PluginValue::ofInteger(*start));
    const PluginValue range = h.call(kCheckSpelling, std::move(args), self);
    // Nil means no misspelled word from the start on; otherwise Start and Length are read from the
    // returned range object.
    if (range.isNil())
        return std::nullopt;
    return std::make_pair(PluginHost::integerProperty(range.object, QStringLiteral("Start")),
                          PluginHost::integerProperty(range.object, QStringLiteral("Length")));
}

bool Checker::isCorrect(const QString& word)
{
    return host().call(kIsWordSpelledCorrectly, {PluginValue::ofObject(host().newString(word))}, self).toBoolean();
}

QStringList Checker::suggestions(const QString& word)
{
    const PluginValue array = host().call(kSuggestionsForWord, {PluginValue::ofObject(host().newString(word))}, self);
    // The failure is only recorded, and the value is still converted to a list.
    EXPECT_FALSE(array.isNil()) << "suggestions are an array, never Nil";
    return PluginHost::strings(array);
}

// Any result is discarded, since these methods declare no return value.
void Checker::callWithWord(const char* method, const QString& word)
{
    host().call(method, {PluginValue::ofObject(host().newString(word))}, self);
}

void Checker::ignore(const QString& word) { callWithWord(kIgnoreWord, word); }
void Checker::learn(const QString& word) { callWithWord(kLearnWord, word); }
void Checker::unlearn(const QString& word) { callWithWord(kUnlearnWord, word); }

void Checker::load(const QString& path)
{
    host().call(kLoadUserDictionary, {PluginValue::ofObject(host().newFileItem(path))}, self);
}

void Checker::save(const QString& path)
{
    host().call(kSaveUserDictionary, {PluginValue::ofObject(host().newFileItem(path))}, self);
}

} // namespace glossmark
