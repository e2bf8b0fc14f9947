// The reader over a corpus of well-formed files and of broken and hostile input: it ends with the end of
// parsing or the stray-brace failure, never a crash, a hang or unbounded state.
#include "RTFRecorder.h"
#include "RuntimeException.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file is parsed as empty
// input rather than failing here.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks that the UTF-16 text pairs its surrogates: each high surrogate must be followed at once
// by a low one, and a lone low surrogate fails.
bool isWellFormed(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            // Skips the low half of a valid pair so it is not re-read as a lone low surrogate.
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

// Parses `rtf`; answers "end" when parsing ended normally, "stray" for the stray-brace failure.
QString outcome(const QByteArray& rtf, QString* flat = nullptr)
{
    // A fresh recorder for each call, so no events carry over between inputs.
    RTFRecorder r;
    QString result;
    try {
        r.parse(rtf);
        // Anything other than an "end" event as the last event counts as "no end", which no test
        // accepts.
        result = r.events.back().kind == "end" ? "end" : "no end";
    } catch (const OutOfBoundsException&) {
        result = "stray";
    }
    // Each event with ill-formed text appends a marker, so the result then matches neither "end"
    // nor "stray" and the expectation fails.
    for (const auto& e : r.events)
        if (!isWellFormed(e.text))
            result += " ill-formed text";
    if (flat)
        *flat = r.flat();
    return result;
}

} // namespace

TEST(RTFReaderCorpus, WellFormedFilesReadAsExpected)
{
    const QDir dir(QStringLiteral(ORVELA_TEST_DATA "/pass"));
    // The assert stops the test when the folder holds no .rtf files, so an empty corpus cannot
    // pass.
    const QStringList files = dir.entryList({"*.rtf"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QString flat;
        EXPECT_EQ(outcome(fileBytes(dir.filePath(name)), &flat), "end") << name.toStdString();
        // The expected text sits beside the input, named with ".rtf" replaced by ".txt"; a missing
        // one gives an empty expectation.
        const QString expected = QString::fromUtf8(fileBytes(dir.filePath(QString(name).replace(".rtf", ".txt"))));
        EXPECT_EQ(flat, expected) << name.toStdString();
    }
}

TEST(RTFReaderCorpus, BrokenFilesEndCleanly)
{
    const QDir dir(QStringLiteral(ORVELA_TEST_DATA "/fail"));
    const QStringList files = dir.entryList({"*.rtf"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        // Broken files may end either way; only a crash, a hang, ill-formed text or a missing end
        // fails.
        const QString result = outcome(fileBytes(dir.filePath(name)));
        EXPECT_TRUE(result == "end" || result == "stray") << name.toStdString() << ": " << result.toStdString();
    }
    // The document ends with the brace that closes it: what follows, a stray brace too, is not read.
    QString flat;
    EXPECT_EQ(outcome(fileBytes(dir.filePath("stray-brace.rtf")), &flat), "end");
    EXPECT_EQ(flat, "text");
}

TEST(RTFReaderCorpus, HostileInputEndsCleanly)
{
    struct Case {
        QByteArray rtf;
        QString outcome;
        // QString() is null and skips the check, while "" is empty and requires that no text at
        // all was raised.
        QString flat; // checked when not null
    };
    // The input size, large enough that deep nesting or per-token state that grows without bound
    // would show.
    const int n = 100000;
    const Case cases[] = {
        {QByteArray(n, '{'), "end", ""},
        {QByteArray(n, '{') + QByteArray(n, '}'), "end", ""},
        {QByteArray(n, '{') + QByteArray(n + 1, '}'), "stray", ""},
        {QByteArray(n, '}'), "stray", ""},
        {"{\\*" + QByteArray(n, '{') + "x", "end", ""},
        {QByteArray(n, '\\'), "end", QString(n / 2, QLatin1Char('\\'))},
        {"\\bin" + QByteArray(400, '9') + " x", "end", "x"},
        {"\\bin-2147483648 x", "end", "x"},
        {"\\uc2147483647\\u65?" + QByteArray(n, 'x') + "}", "stray", "A"},
        {"\\uc-5\\u65?", "end", "A?"},
        {QByteArray(n / 4, '\0'), "end", QString()},
        {"\\'" + QByteArray(n, 'z'), "end", QString()},
        {"x\\" + QByteArray(1000, 'a'), "end", "x" + QString(1000 - 32, QLatin1Char('a'))},
        {"{\\field" + QByteArray(n, ' '), "end", ""},
        {"{\\field{\\*\\fldinst HYPERLINK}}" + QByteArray("{\\field").repeated(n / 8), "end", ""},
        {"{\\fonttbl" + QByteArray("{\\f1 a;}").repeated(n / 8), "end", ""},
        {"{\\colortbl" + QByteArray("\\red1\\green2\\blue3;").repeated(n / 20), "end", ""},
        {QByteArray("\\tx1").repeated(n / 4) + "x", "end", "x"},
        {QByteArray("\\u-10179?").repeated(n / 9), "end", QString()},
        {"{\\pict\\pngblip " + QByteArray(n, 'f') + "}", "end", ""},
        {"{\\pict" + QByteArray("{\\*\\x}").repeated(n / 6) + "}", "end", ""},
        {QByteArray("{\\info").repeated(n / 6), "end", ""},
        {QByteArray("{\\mmath").repeated(n / 7), "end", ""},
        {QByteArray("{\\field{\\fldrslt x").repeated(n / 16), "end", QString(RTFReader::kMaxFieldResultNesting, 'x')},
    };
    for (const Case& c : cases) {
        QString flat;
        // The message shows only the first 40 bytes, since most inputs are about n bytes long.
        EXPECT_EQ(outcome(c.rtf, &flat), c.outcome) << c.rtf.left(40).toStdString();
        if (!c.flat.isNull()) {
            EXPECT_EQ(flat, c.flat) << c.rtf.left(40).toStdString();
        }
    }
}
