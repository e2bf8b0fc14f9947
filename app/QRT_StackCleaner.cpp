// The stack cleaner: a state machine over type codes and the rewriting of frame names.
#include "QRT_StackCleaner.h"

#include "RuntimeException.h"

#include <vector>

namespace QRT_StackCleaner {

namespace {

// Neutral reads one code letter; the other states wait for the rest of a longer code: Object
// collects a name up to '>', while Int, UInt, Float and Array each take one following digit.
enum class State { Neutral, Object, Int, UInt, Float, Array };

int digitValue(QChar c)
{
    // Any character other than a decimal digit counts as 0.
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

} // namespace

const QStringList& StartupFrames()
{
    // The run time's registration of the application object and its main run loop are the toolkit's
    // application constructor and event loop, written as StackTrace writes them.
    static const QStringList frames = {
        QStringLiteral("QApplication.QApplication%%&i4p"),
        QStringLiteral("_NewAppInstance"),
        QStringLiteral("_Main"),
        QStringLiteral("% main"),
        QStringLiteral("QCoreApplication.exec%%"),
    };
    return frames;
}

// Names come out in code order. Array and byref marks only remember the index the next name will
// take and are applied after the scan, array suffix first and byref prefix second, so "&A1s" gives
// "byref string()".
QStringList ParseParams(const QString& codes)
{
    QStringList out;
    State state = State::Neutral;
    QString objectName;
    struct ArrayMark {
        qsizetype position;
        int dimensions;
    };
    std::vector<ArrayMark> arrayMarks;
    std::vector<qsizetype> byrefMarks;

    for (const QChar c : codes) {
        switch (state) {
        case State::Neutral:
            // Letters outside this chain are skipped without changing state.
            if (c == u'i')
                state = State::Int;
            else if (c == u'u')
                state = State::UInt;
            else if (c == u'o')
                state = State::Object;
            else if (c == u'f')
                state = State::Float;
            else if (c == u'A')
                state = State::Array;
            else if (c == u'b')
                out << QStringLiteral("boolean");
            else if (c == u's')
                out << QStringLiteral("string");
            else if (c == u'c')
                out << QStringLiteral("color");
            else if (c == u'&')
                byrefMarks.push_back(out.size());
            break;
        case State::Object:
            if (c == u'>') {
                out << objectName;
                objectName.clear();
                state = State::Neutral;
            } else if (c != u'<') {
                // The opening '<' is dropped, so "o<Window1>" gives "Window1".
                objectName += c;
            }
            break;
        case State::Int:
        case State::UInt:
            // The digit is a byte count: "i4" gives int32 and "u8" gives uint64.
            out << (state == State::Int ? QStringLiteral("int") : QStringLiteral("uint")) +
                       QString::number(8 * digitValue(c));
            state = State::Neutral;
            break;
        case State::Float:
            if (c == u'4')
                out << QStringLiteral("single");
            else if (c == u'8')
                out << QStringLiteral("double");
            // A digit other than 4 or 8 gives no name, but the state still returns to Neutral.
            state = State::Neutral;
            break;
        case State::Array:
            arrayMarks.push_back({out.size(), digitValue(c)});
            state = State::Neutral;
            break;
        }
    }
    // A mark whose type never gave a name (a pointer, a variant, the end of the text) has nothing to apply to.
    for (const ArrayMark& mark : arrayMarks) {
        if (mark.position < out.size())
            out[mark.position] += u'(' + QString(std::max(mark.dimensions - 1, 0), u',') + u')';
    }
    for (const qsizetype position : byrefMarks) {
        if (position < out.size())
            out[position].prepend(QStringLiteral("byref "));
    }
    return out;
}

// Trace: "Foo.Bar%s%i4" splits into the name "Foo.Bar", result codes "s" and parameter codes "i4",
// giving "Function Foo.Bar( int32 ) as string".
QString CleanMangledFunction(const QString& frame)
{
    if (StartupFrames().contains(frame))
        return QString();
    // A third or later '%' only adds fields that are never read.
    const QStringList fields = frame.split(u'%');
    if (fields.size() < 3)
        return QString();
    QString name = fields[0];
    QString result;
    if (!fields[1].isEmpty()) {
        const QStringList results = ParseParams(fields[1]);
        // Of several result names only the last is used as the result type.
        if (!results.isEmpty())
            result = results.last();
    }
    QStringList params = ParseParams(fields[2]);

    // A marker with no parameter to mark only leaves the name.
    if (name.contains(u'$')) {
        if (!params.isEmpty())
            params.first().prepend(QStringLiteral("extends "));
        name.remove(u'$');
    } else if (!params.isEmpty() && params.first() == name.section(u'.', 0, 0)) {
        params.removeFirst(); // the object itself
    }
    if (name.contains(u'=')) {
        if (!params.isEmpty())
            params.last().prepend(QStringLiteral("assigns "));
        name.remove(u'=');
    }
    // Both '=' and '*' prefix the last parameter; with both, it reads "paramarray assigns ...".
    if (name.contains(u'*')) {
        if (!params.isEmpty())
            params.last().prepend(QStringLiteral("paramarray "));
        name.remove(u'*');
    }
    QString kind;
    // '#' makes an Event whatever the result; otherwise a result type decides between Function and
    // Sub.
    if (name.contains(u'#')) {
        kind = QStringLiteral("Event");
        name.remove(u'#');
    } else {
        kind = result.isEmpty() ? QStringLiteral("Sub") : QStringLiteral("Function");
    }
    QString line = kind + u' ' + name;
    // An empty list prints "()"; otherwise names sit between spaced parentheses, as in "( string,
    // int32 )".
    line += params.isEmpty() ? QStringLiteral("()") : QStringLiteral("( ") + params.join(QStringLiteral(", ")) + QStringLiteral(" )");
    if (!result.isEmpty())
        line += QStringLiteral(" as ") + result;
    return line;
}

QStringList CleanStack(const QStringList& frames)
{
    QStringList lines;
    // Frames keep their order; those that clean to an empty line are left out.
    for (const QString& frame : frames) {
        const QString line = CleanMangledFunction(frame);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList CleanStack(const RuntimeException& exception)
{
    return CleanStack(exception.stack());
}

} // namespace QRT_StackCleaner
