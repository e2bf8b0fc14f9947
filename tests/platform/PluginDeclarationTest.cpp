// Declaration texts of plug-in methods taken apart, and malformed ones refused.
#include "PluginDeclaration.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(PluginDeclaration, ReadsNameParametersDefaultsAndResult)
{
    // Each case gives the expected name, the parameters, and the result type, which is empty when
    // no As clause follows the parentheses.
    const struct {
        const char* text;
        const char* name;
        const char* parameters; // name:type[=default] joined by ", "
        const char* result;
    } cases[] = {
        {"CheckSpelling(text As String, start As Integer = 1) As QRTSpellCheckerRange", "CheckSpelling",
         "text:String, start:Integer=1", "QRTSpellCheckerRange"},
        {"Version() as String", "Version", "", "String"},
        {"IgnoreWord(word As String)", "IgnoreWord", "word:String", ""},
        {"SuggestionsForWord(incorrectWord As String) As String()", "SuggestionsForWord", "incorrectWord:String",
         "String()"},
        {"CreateSystemChecker(language As String = \"\") As QRTSpellChecker", "CreateSystemChecker",
         "language:String=\"\"", "QRTSpellChecker"},
        {"Mid(s as String, start as Integer) As String", "Mid", "s:String, start:Integer", "String"},
        {"F(a As Integer = -3, b As Boolean = True, c As String = \"say \"\"hi\"\"\")", "F",
         "a:Integer=-3, b:Boolean=True, c:String=\"say \"\"hi\"\"\"", ""},
    };
    // Defaults are kept as literal text (a minus sign, True, and a string with its doubled
    // quotes), and the As keyword matches in either case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = PluginDeclaration::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->name, QString::fromUtf8(c.name));
        QStringList parameters;
        // Each parsed parameter is written back in the expected form; the "=default" part appears
        // only when hasDefault is set.
        for (const PluginParameter& p : d->parameters)
            parameters << p.name + u':' + p.type + (p.hasDefault ? u'=' + p.defaultLiteral : QString());
        EXPECT_EQ(parameters.join(QStringLiteral(", ")), QString::fromUtf8(c.parameters));
        EXPECT_EQ(d->resultType, QString::fromUtf8(c.result));
    }
}

TEST(PluginDeclaration, RefusesMalformedTexts)
{
    // Refused: a missing type, a missing or empty default, an unclosed list or string, a required
    // parameter after an optional one, an empty or overlong result clause, a missing or digit-led
    // name, and a trailing comma.
    for (const char* text : {"", "NoParentheses", "F(x)", "F(x As)", "F(x As Integer = )", "F(x As Integer",
                             "F(a As Integer = 1, b As Integer)", "F() As", "F() As String extra",
                             "F(x As String = \"unterminated)", "(x As Integer)", "1F()", "F(x As Integer,)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PluginDeclaration::parse(QString::fromUtf8(text)).has_value());
    }
}
