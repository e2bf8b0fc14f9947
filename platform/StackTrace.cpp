// Taking, naming and translating call stacks.
#include "StackTrace.h"

#include <QRegularExpression>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <cstdlib>
#include <cstring>

namespace StackTrace {

namespace {

// backtrace fills at most this many addresses, innermost first, so a deeper stack loses its
// outermost frames.
constexpr int kMaxFrames = 64;

bool isOpening(QChar c) { return c == u'<' || c == u'(' || c == u'[' || c == u'{'; }
bool isClosing(QChar c) { return c == u'>' || c == u')' || c == u']' || c == u'}'; }

// Operator names hold brackets and signs that would upset the bracket counting below; they all become
// plain "operator".
QString withPlainOperators(const QString& s)
{
    // Example: Foo::operator<<(int) becomes Foo::operator(int), and operator()() becomes
    // operator(). That leaves the parameter list as the only bracket pair after the name.
    static const QRegularExpression op(QStringLiteral(
        R"(\boperator\s*(?:new\[\]|delete\[\]|new|delete|\(\)|\[\]|<=>|<<=|>>=|->\*|->|<<|>>|&&|\|\||\+\+|--|[-+*/%^&|~!=<>,]=?))"));
    QString out = s;
    out.replace(op, QStringLiteral("operator"));
    return out;
}

QString withoutTags(QString s)
{
    // Drops ABI tags and clone suffixes: f[abi:cxx11]() gives f(), and a trailing [clone .cold]
    // disappears with its leading space.
    static const QRegularExpression tags(QStringLiteral(R"(\[abi:[^\]]*\]|\s*\[clone [^\]]*\])"));
    s.replace(tags, QString());
    return s;
}

// Splits at `sep` where no bracket is open.
QStringList splitTopLevel(const QString& s, const QString& sep)
{
    QStringList parts;
    int depth = 0;
    int start = 0;
    // A closing bracket with none open leaves the depth at 0 instead of driving it negative.
    // Example: a<b::c>::d split at :: gives a<b::c> and d; an empty string gives one empty part.
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isOpening(c))
            ++depth;
        else if (isClosing(c) && depth > 0)
            --depth;
        else if (depth == 0 && s.mid(i, sep.size()) == sep) {
            parts << s.mid(start, i - start);
            // Steps past the rest of the separator, so with :: the second colon is not examined
            // again.
            i += int(sep.size()) - 1;
            start = i + 1;
        }
    }
    parts << s.mid(start);
    return parts;
}

// One component of a path without its template arguments, parameter lists and signs: "vector<int>"
// gives "vector", "{lambda()#1}" gives "lambda", "(anonymous namespace)" gives "anonymous".
QString plainComponent(const QString& c)
{
    const QString t = c.trimmed();
    if (t.startsWith(u'{'))
        return t.startsWith(QStringLiteral("{lambda")) ? QStringLiteral("lambda") : QString();
    if (t == QStringLiteral("(anonymous namespace)"))
        return QStringLiteral("anonymous");
    QString out;
    int depth = 0;
    // Only letters, digits, _ and ~ outside brackets are kept. So ~Foo stays a destructor name, a
    // component such as bar() gives bar, and {unnamed type#1} gives nothing and is dropped by
    // plainPath.
    for (const QChar ch : t) {
        if (isOpening(ch))
            ++depth;
        else if (isClosing(ch)) {
            if (depth > 0)
                --depth;
        } else if (depth == 0 && (ch.isLetterOrNumber() || ch == u'_' || ch == u'~'))
            out += ch;
    }
    return out;
}

// "std::vector<int>" gives "std.vector"; empty when nothing of a name is left.
QString plainPath(const QString& qualified)
{
    QStringList names;
    // Example: Foo::bar()::{lambda()#1}::operator splits into four components and gives
    // Foo.bar.lambda.operator. Components that come out empty are left out, so no two dots stand
    // together.
    for (const QString& part : splitTopLevel(qualified, QStringLiteral("::"))) {
        const QString name = plainComponent(part);
        if (!name.isEmpty())
            names << name;
    }
    return names.join(u'.');
}

// The first template argument of "name<arg, ...>", or empty.
QString firstTemplateArgument(const QString& t)
{
    const qsizetype open = t.indexOf(u'<');
    if (open < 0 || !t.endsWith(u'>'))
        return QString();
    // Takes the text between the first < and the final >, so vector<vector<int>, alloc> gives
    // vector<int>.
    return splitTopLevel(t.mid(open + 1, t.size() - open - 2), QStringLiteral(",")).value(0).trimmed();
}

QString scalarCode(const QString& t)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("bool"), QStringLiteral("b")},
        {QStringLiteral("long"), QStringLiteral("i8")},
        {QStringLiteral("long long"), QStringLiteral("i8")},
        {QStringLiteral("int"), QStringLiteral("i4")},
        {QStringLiteral("short"), QStringLiteral("i2")},
        {QStringLiteral("char"), QStringLiteral("i1")},
        {QStringLiteral("signed char"), QStringLiteral("i1")},
        {QStringLiteral("unsigned long"), QStringLiteral("u8")},
        {QStringLiteral("unsigned long long"), QStringLiteral("u8")},
        {QStringLiteral("unsigned int"), QStringLiteral("u4")},
        {QStringLiteral("unsigned"), QStringLiteral("u4")},
        {QStringLiteral("unsigned short"), QStringLiteral("u2")},
        {QStringLiteral("unsigned char"), QStringLiteral("u1")},
        {QStringLiteral("char16_t"), QStringLiteral("u2")},
        {QStringLiteral("char32_t"), QStringLiteral("u4")},
        {QStringLiteral("double"), QStringLiteral("f8")},
        {QStringLiteral("long double"), QStringLiteral("f8")},
        {QStringLiteral("float"), QStringLiteral("f4")},
        {QStringLiteral("Color"), QStringLiteral("c")},
    };
    // An unlisted type gives an empty code, which callers take as not a scalar.
    return codes.value(t);
}

bool isStringType(const QString& path)
{
    return path == QStringLiteral("QString") || path == QStringLiteral("QByteArray") ||
           path == QStringLiteral("QStringView") || path == QStringLiteral("QLatin1String") ||
           path == QStringLiteral("std.basic_string") || path == QStringLiteral("std.__cxx11.basic_string") ||
           path == QStringLiteral("std.basic_string_view");
}

QString typeCode(QString t, int depth = 0)
{
    t = t.trimmed();
    // Empty, void and variadic parameters add nothing to the codes. Past depth 8 of nested lists
    // the element gives nothing, and its list becomes p one level up.
    if (t.isEmpty() || t == QStringLiteral("...") || t == QStringLiteral("void") || depth > 8)
        return QString();
    if (t.contains(QStringLiteral("(*)")) || t.contains(QStringLiteral("(&)")))
        return QStringLiteral("p"); // a function pointer or reference
    bool byRef = false;
    // An rvalue reference is treated as by value; only an lvalue reference can make a byref code.
    if (t.endsWith(QStringLiteral("&&"))) {
        t.chop(2);
    } else if (t.endsWith(u'&')) {
        t.chop(1);
        byRef = true;
    }
    t = t.trimmed();
    bool isConst = false;
    for (const QString& q : {QStringLiteral("const "), QStringLiteral("volatile ")}) {
        if (t.startsWith(q)) {
            t = t.mid(q.size()).trimmed();
            isConst = isConst || q.startsWith(u'c');
        }
    }
    for (const QString& q : {QStringLiteral(" const"), QStringLiteral(" volatile")}) {
        if (t.endsWith(q)) {
            t.chop(q.size());
            t = t.trimmed();
            isConst = isConst || q.startsWith(QStringLiteral(" c"));
        }
    }
    if (t.endsWith(u'*')) {
        int stars = 0;
        // Peels stars, spaces and const between stars, counting the stars. char const* gives s,
        // int** gives p, void* and int* give p, and Foo* gives o<Foo>.
        while (t.endsWith(u'*') || t.endsWith(QStringLiteral(" const")) || t.endsWith(u' ')) {
            if (t.endsWith(u'*')) {
                t.chop(1);
                ++stars;
            } else if (t.endsWith(u' '))
                t.chop(1);
            else
                t.chop(6);
        }
        t = t.trimmed();
        if (stars > 1)
            return QStringLiteral("p");
        if (t == QStringLiteral("char") || t == QStringLiteral("const char") || t == QStringLiteral("QChar") ||
            t == QStringLiteral("char16_t") || t == QStringLiteral("char32_t") || t == QStringLiteral("wchar_t"))
            return QStringLiteral("s");
        if (!scalarCode(t).isEmpty() || t == QStringLiteral("void"))
            return QStringLiteral("p");
        const QString path = plainPath(t);
        return path.isEmpty() ? QStringLiteral("p") : QStringLiteral("o<") + path + u'>';
    }
    QString code = scalarCode(t);
    bool isObject = false;
    if (code.isEmpty()) {
        const QString path = plainPath(t);
        if (isStringType(path))
            code = QStringLiteral("s");
        else if (path == QStringLiteral("QStringList"))
            code = QStringLiteral("A1s");
        else if (path == QStringLiteral("std.vector") || path == QStringLiteral("QList") ||
                 path == QStringLiteral("QVector")) {
            // Example: std::vector<int> const& gives A1i4, since const keeps it from being byref;
            // int& gives &i4.
            const QString element = typeCode(firstTemplateArgument(t), depth + 1);
            code = element.isEmpty() ? QStringLiteral("p") : QStringLiteral("A1") + element;
        } else if (path.isEmpty()) {
            code = QStringLiteral("p");
        } else {
            code = QStringLiteral("o<") + path + u'>';
            isObject = true;
        }
    }
    // Objects are passed by reference anyway; only a value the callee may change is "byref".
    if (byRef && !isConst && !isObject)
        return u'&' + code;
    return code;
}

// The bracket that opens the parameter list closed by the last character of `s`, or -1.
qsizetype parameterListStart(const QString& s)
{
    int depth = 0;
    // Scans backwards from the final bracket; the bracket that brings the depth back to 0 is its
    // match. Example: f<int>(a, (b)) gives the index of the ( after >; a match of another kind
    // gives -1.
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (isClosing(s[i]))
            ++depth;
        else if (isOpening(s[i])) {
            if (--depth == 0)
                return s[i] == u'(' ? i : -1;
        }
    }
    return -1;
}

// The last space outside brackets: what stands before it is a template function's result type.
qsizetype lastTopLevelSpace(const QString& s)
{
    int depth = 0;
    qsizetype found = -1;
    // Spaces inside brackets are ignored. unsigned int foo<int> gives the space before foo, so the
    // result type is unsigned int and the name is foo<int>.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isOpening(s[i]))
            ++depth;
        else if (isClosing(s[i]) && depth > 0)
            --depth;
        else if (depth == 0 && s[i] == u' ')
            found = i;
    }
    return found;
}

bool isForeignModule(const char* path)
{
    // A frame with no known file counts as foreign and is skipped.
    if (path == nullptr)
        return true;
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    // Only the file's base name is compared, by prefix, so libQt6Core.so.6 and libc.so.6 both
    // match; frames of these libraries never appear in the list.
    for (const char* prefix : {"libQt6", "libc.so", "libc-", "libstdc++", "libgcc_s", "libasan", "libubsan",
                               "ld-linux", "libglib", "libxcb", "libX11"}) {
        if (std::strncmp(base, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

QString demangled(const char* symbol)
{
    int status = 0;
    char* text = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    // A name that is not mangled, such as a C function's, fails to demangle and gives an empty
    // string, which frameNameFromSignature turns into no frame.
    if (status != 0 || text == nullptr)
        return QString();
    QString out = QString::fromUtf8(text);
    std::free(text);
    return out;
}

// Frames of the capture and of exception constructors (an inheriting constructor is named after the base
// class, so the last name ending in "Exception" is what they share).
bool isMachinery(const QString& frame)
{
    const QString path = frame.section(u'%', 0, 0);
    return path.startsWith(QStringLiteral("StackTrace.")) || path.startsWith(QStringLiteral("RuntimeException.")) ||
           path.section(u'.', -1).endsWith(QStringLiteral("Exception"));
}

} // namespace

std::vector<void*> capture()
{
    void* buffer[kMaxFrames];
    // A negative count from backtrace is treated as none.
    const int n = ::backtrace(buffer, kMaxFrames);
    return std::vector<void*>(buffer, buffer + std::max(n, 0));
}

QStringList frameNames(const std::vector<void*>& addresses)
{
    QStringList frames;
    // Machinery frames are skipped only while no frame has been kept yet. The capture's and the
    // exception constructors' frames vanish from the top, but a later frame with such a name
    // stays.
    bool atTop = true;
    for (void* address : addresses) {
        Dl_info info {};
        // A return address may point just past its call, into the next function: look one byte back.
        if (::dladdr(static_cast<char*>(address) - 1, &info) == 0 || info.dli_sname == nullptr)
            continue;
        if (isForeignModule(info.dli_fname))
            continue;
        QString frame;
        // main is recognised by its plain name, since it is not mangled and would otherwise be
        // dropped.
        if (std::strcmp(info.dli_sname, "main") == 0)
            frame = QStringLiteral("% main");
        else
            frame = frameNameFromSignature(demangled(info.dli_sname));
        if (frame.isEmpty())
            continue;
        if (atTop && isMachinery(frame))
            continue;
        atTop = false;
        frames << frame;
    }
    return frames;
}

QString frameNameFromSignature(const QString& demangledName)
{
    QString s = withoutTags(withPlainOperators(demangledName)).trimmed();
    // Qualifiers of a member function follow its parameter list.
    for (bool changed = true; changed;) {
        changed = false;
        for (const QString& q : {QStringLiteral(" const"), QStringLiteral(" volatile"), QStringLiteral(" &&"),
                                QStringLiteral(" &"), QStringLiteral(" noexcept"), QStringLiteral("&&"),
                                QStringLiteral("&")}) {
            if (s.endsWith(q)) {
                s.chop(q.size());
                s = s.trimmed();
                changed = true;
            }
        }
    }
    if (!s.endsWith(u')'))
        return QString();
    const qsizetype open = parameterListStart(s);
    // 0 means the parenthesis opens the string with no name before it, so there is nothing to
    // name.
    if (open <= 0)
        return QString();
    const QString params = s.mid(open + 1, s.size() - open - 2);
    QString name = s.left(open).trimmed();
    QString result;
    const qsizetype space = lastTopLevelSpace(name);
    if (space >= 0) {
        result = typeCode(name.left(space));
        name = name.mid(space + 1);
    }
    const QString path = plainPath(name);
    if (path.isEmpty())
        return QString();
    QString codes;
    // Example: Foo::bar(int, QString const&) const gives path Foo.bar, no result code and
    // parameter codes i4 then s, so the frame is Foo.bar%%i4s. An empty or void list leaves the
    // last part empty.
    if (!params.trimmed().isEmpty() && params.trimmed() != QStringLiteral("void")) {
        for (const QString& p : splitTopLevel(params, QStringLiteral(",")))
            codes += typeCode(p);
    }
    return path + u'%' + result + u'%' + codes;
}

} // namespace StackTrace
