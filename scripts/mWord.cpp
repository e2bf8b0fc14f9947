// The Word 97 conversion: the office suite's converter when installed, else wvRTF with its output cleaned.
#include "mWord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace mWord {

namespace {

QString& converterProgram()
{
    static QString program = QStringLiteral("wvRTF");
    return program;
}

QString& officeProgram()
{
    static QString program = QStringLiteral("soffice");
    return program;
}

} // namespace

QString ConverterProgram()
{
    return converterProgram();
}

void SetConverterProgram(const QString& program)
{
    converterProgram() = program;
}

QString OfficeProgram()
{
    return officeProgram();
}

void SetOfficeProgram(const QString& program)
{
    officeProgram() = program;
}

namespace {

// The office program's full path; empty when it cannot be run.
QString officeExecutable()
{
    const QString program = officeProgram();
    if (program.isEmpty())
        return QString();
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

bool OfficeConverterAvailable()
{
    return !officeExecutable().isEmpty();
}

bool OfficeWordToRTF(const QString& source, const QString& destination, int timeoutMs)
{
    const QString program = officeExecutable();
    const QFileInfo input(source);
    if (program.isEmpty() || !input.isFile())
        return false;
    // Everything the converter writes (its profile, the copy it reads, the RTF) stays in a folder of its own,
    // so it neither meets a running instance nor touches the user's settings, and the output has a known name.
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString copy = work.filePath(QStringLiteral("document.doc"));
    const QString outFolder = work.filePath(QStringLiteral("out"));
    if (!QFile::copy(input.absoluteFilePath(), copy) || !QDir().mkpath(outFolder))
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("--nolockcheck"), QStringLiteral("--nologo"),
                          QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir"),
                          outFolder, copy});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(work.path());
    // The program starts helpers of its own: a group of its own lets a stop reach all of them.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return false;
    const qint64 group = process.processId();
    const auto stopAll = [&process, group] {
        // The program still runs, so its group is still its own.
        if (group > 0)
            ::kill(-pid_t(group), SIGKILL);
        process.kill();
        process.waitForFinished(5000);
    };
    if (!process.waitForFinished(timeoutMs)) {
        stopAll();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    const QString written = QDir(outFolder).filePath(QStringLiteral("document.rtf"));
    const QFileInfo output(written);
    if (!output.isFile() || output.size() < 1)
        return false;
    QFile::remove(destination);
    return QFile::rename(written, destination) || QFile::copy(written, destination);
}

bool MacWordToRTF(const QString& source, const QString& destination, int timeoutMs)
{
    const QFileInfo input(source);
    if (!input.isFile())
        return false;
    // wvRTF crashes now and then on files it converts fine on the next run, so a crash is tried again;
    // an exit with an error code is the converter's answer and stands.
    for (int attempt = 0; attempt < kConversionAttempts; ++attempt) {
        QProcess process;
        process.setProgram(converterProgram());
        // An absolute path never starts with "-", so no file name can pass for an option.
        process.setArguments({input.absoluteFilePath()});
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(destination, QIODevice::Truncate);
        process.setStandardErrorFile(QProcess::nullDevice());
        // Whatever else the converter writes lands beside the output, in its folder.
        process.setWorkingDirectory(QFileInfo(destination).absolutePath());
        process.start();
        if (!process.waitForStarted(timeoutMs))
            return false;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            return false;
        }
        if (process.exitStatus() == QProcess::CrashExit)
            continue;
        if (process.exitCode() != 0)
            return false;
        const QFileInfo output(destination);
        return output.exists() && output.size() >= 1;
    }
    return false;
}

bool ConvertWordToRTF(const QString& source, const QString& destination, int timeoutMs)
{
    return MacWordToRTF(source, destination, timeoutMs);
}

QByteArray AddMissingParagraphEnds(const QByteArray& rtf)
{
    std::vector<qsizetype> pards;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (rtf[i] != '\\')
            continue;
        qsizetype end = i + 1;
        while (end < n && std::isalpha(static_cast<unsigned char>(rtf[end])))
            ++end;
        if (end == i + 1) {
            ++i; // a control symbol such as \\ or \{: its character is no control word's start
            continue;
        }
        const QByteArrayView word(rtf.constData() + i + 1, end - i - 1);
        if (word == "par")
            return rtf;
        if (word == "pard")
            pards.push_back(i);
        i = end - 1;
    }
    if (pards.size() < 2)
        return rtf;
    QByteArray mended = rtf;
    for (auto it = pards.rbegin(); it + 1 != pards.rend(); ++it)
        mended.insert(*it, "\\par ");
    return mended;
}

namespace {

// The field types whose instruction wvRTF lets through as text (the instruction word, in capitals, first).
bool isFieldInstruction(QByteArrayView text)
{
    static const char* const kFields[] = {
        "HYPERLINK", "PAGEREF", "REF", "NOTEREF", "TOC", "TC", "PAGE", "NUMPAGES", "SECTIONPAGES", "SECTION",
        "DATE", "TIME", "CREATEDATE", "SAVEDATE", "PRINTDATE", "EDITTIME", "SEQ", "INCLUDEPICTURE",
        "INCLUDETEXT", "MERGEFIELD", "MERGEREC", "FORMTEXT", "FORMCHECKBOX", "FORMDROPDOWN", "EMBED", "LINK",
        "SYMBOL", "FILENAME", "FILESIZE", "AUTHOR", "TITLE", "SUBJECT", "KEYWORDS", "COMMENTS", "DOCPROPERTY",
        "DOCVARIABLE", "STYLEREF", "XE", "INDEX", "MACROBUTTON", "GOTOBUTTON", "EQ", "LISTNUM", "CITATION",
        "BIBLIOGRAPHY", "USERNAME", "USERINITIALS", "FILLIN", "ASK", "SET", "IF", "QUOTE", "AUTONUM",
        "AUTONUMLGL", "AUTONUMOUT", "ADVANCE", "NUMWORDS", "NUMCHARS", "LASTSAVEDBY", "REVNUM", "TEMPLATE",
        "SHAPE", "BARCODE", "PRIVATE", "ADDIN", "DATA", "NEXT", "NEXTIF", "SKIPIF", "RD", "TA", "TOA",
    };
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    qsizetype end = i;
    while (end < text.size() && text[end] >= 'A' && text[end] <= 'Z')
        ++end;
    if (end == i || (end < text.size() && text[end] != ' ' && text[end] != '\\' && text[end] != '"'))
        return false;
    const QByteArrayView word = text.sliced(i, end - i);
    for (const char* field : kFields)
        if (word == field)
            return true;
    return false;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the control words at `i` (each a backslash, letters and an optional signed number), with the space
// that may end the last one; answers them without that space.
QByteArray readWords(const QByteArray& line, qsizetype& i)
{
    const qsizetype start = i;
    qsizetype end = i;
    while (i + 1 < line.size() && line[i] == '\\' && isLetter(line[i + 1])) {
        ++i;
        while (i < line.size() && isLetter(line[i]))
            ++i;
        if (i < line.size() && line[i] == '-')
            ++i;
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
            ++i;
        end = i;
    }
    if (end > start && i < line.size() && line[i] == ' ')
        ++i;
    return line.mid(start, end - start);
}

// Where the text of a group that starts at `i` ends: at the "}" followed by "{" or the line's end (a "}" the
// converter let through unescaped is followed by more text), else at the line's end.
qsizetype groupTextEnd(const QByteArray& line, qsizetype i)
{
    for (qsizetype k = i; k < line.size(); ++k) {
        if (line[k] == '\\' && k + 1 < line.size() && (line[k + 1] == '{' || line[k + 1] == '}') &&
            k + 2 < line.size()) {
            ++k; // an escaped brace
            continue;
        }
        if (line[k] == '}' && (k + 1 == line.size() || line[k + 1] == '{'))
            return k;
    }
    return line.size();
}

// The text of a run written again as RTF text; `characters` counts the characters of the Word text it held.
QByteArray escapeText(const QByteArray& text, int64_t& characters)
{
    QByteArray out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        ++characters;
        if (c == '\\') {
            if (k + 1 < text.size() && (text[k + 1] == '{' || text[k + 1] == '}')) {
                out += '\\';
                out += text[++k];
            } else {
                out += "\\\\";
            }
        } else if (c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == 0x09 || c == 0x07) {
            out += "\\tab "; // a tab, or a table cell's end
        } else if (c == 0x0B || c == 0x0D) {
            out += "\\line ";
        } else if (c == 0x0C) {
            out += "\\page ";
        } else if (c >= 0x10 && c <= 0x1E) {
            // The low bytes of the dashes and quotes U+2010 to U+201E.
            out += "\\u" + QByteArray::number(0x2010 + (c - 0x10)) + "?";
        } else if (c < 0x20 || c == 0x7F) {
            // Field marks, picture and note anchors and the like: no text.
        } else {
            out += char(c);
        }
    }
    return out;
}

} // namespace

QByteArray CleanConverterRTF(const QByteArray& rtf, int64_t mainTextLength, int64_t textBoxStart,
                             int64_t textBoxLength)
{
    if (!rtf.startsWith("{\\rtf"))
        return rtf;
    const qsizetype newlinePard = rtf.indexOf("\n\\pard");
    if (newlinePard < 0)
        return rtf;
    const qsizetype bodyStart = newlinePard + 1;
    QByteArray body = rtf.mid(bodyStart);
    while (!body.isEmpty() && std::isspace(static_cast<unsigned char>(body.back())))
        body.chop(1);
    if (body.endsWith('}'))
        body.chop(1); // the document's own closing brace

    QByteArray out = rtf.left(bodyStart);
    int64_t characters = 0;     // the Word characters read so far
    bool joinNext = false;      // the last line ended with a table cell's end: the row goes on
    // The count stops short of the main text's length by the document's closing marks.
    constexpr int64_t kClosingMarks = 2;
    // The main text is kept; what follows it is skipped up to the text boxes' text, which is kept too.
    enum class Part { Main, Skipped, TextBoxes };
    Part part = Part::Main;
    const bool keepTextBoxes = mainTextLength > 0 && textBoxLength > 0 && textBoxStart >= mainTextLength;
    QByteArray boxes; // the text boxes' paragraphs since the last one with text
    bool boxesStarted = false;
    for (QByteArray line : body.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype i = 0;
        QByteArray paragraphWords;
        if (line.startsWith("\\pard")) {
            paragraphWords = readWords(line, i);
        } else if (line.size() > 1 && line[0] == '\\' && isLetter(line[1])) {
            // A line of section words between paragraphs: no text of its own.
            const QByteArray words = readWords(line, i);
            if (i >= line.size()) {
                out += words + '\n';
                continue;
            }
            i = 0;
        }
        QByteArray content;
        bool previousEmpty = false;   // the last group held no text (where a field mark or anchor was)
        bool skipNextEmpty = false;   // after a field instruction the converter writes one empty group more
        int64_t pendingEmpty = 0;     // empty groups not yet counted (the line's last one is its mark)
        QByteArray lineText;          // the text of the line, for the cell marks
        while (i < line.size()) {
            QByteArray words;
            QByteArray text;
            const bool group = line[i] == '{';
            if (group) {
                ++i;
                words = readWords(line, i);
                const qsizetype end = groupTextEnd(line, i);
                text = line.mid(i, end - i);
                i = end + 1;
            } else {
                const qsizetype end = line.indexOf('{', i);
                text = line.mid(i, end < 0 ? -1 : end - i);
                i = end < 0 ? line.size() : end;
            }
            if (text.isEmpty()) {
                if (skipNextEmpty)
                    skipNextEmpty = false;
                else
                    ++pendingEmpty;
                previousEmpty = true;
                continue;
            }
            characters += pendingEmpty;
            pendingEmpty = 0;
            if (previousEmpty && isFieldInstruction(text)) {
                // The instruction goes; the result that follows stays.
                characters += text.size();
                skipNextEmpty = true;
                previousEmpty = false;
                continue;
            }
            previousEmpty = false;
            skipNextEmpty = false;
            lineText += text;
            content += '{' + words + ' ' + escapeText(text, characters) + '}';
        }
        if (lineText.endsWith('\x0c') && content.endsWith("\\page }")) {
            // A section's end closes its last paragraph: that paragraph's end, not one more.
            content.chop(7);
            content += '}';
            --characters;
        }
        const bool endsWithCell = lineText.endsWith('\x07');
        const bool rowEnd = joinNext && lineText == "\x07";
        if (!endsWithCell)
            ++characters; // the paragraph mark
        QByteArray written;
        if (part == Part::Skipped || rowEnd) {
            // Notes, headers and footers; or the row's own end mark: the row's cells stand as one paragraph
            // already.
        } else if (joinNext) {
            written = content + '\n';
        } else {
            written = paragraphWords + content + '\n';
        }
        if (part == Part::Main) {
            out += written;
        } else if (part == Part::TextBoxes && (boxesStarted || !lineText.isEmpty())) {
            // The empty paragraphs that open and close the part (the end marks of the parts before it and
            // its own) are left out.
            boxes += written;
            boxesStarted = true;
            if (!lineText.isEmpty()) {
                out += boxes;
                boxes.clear();
            }
        }
        joinNext = endsWithCell && !rowEnd;
        if (part == Part::Main && mainTextLength > 0 && characters >= mainTextLength - kClosingMarks) {
            // What follows are the notes, headers and footers the converter appends, then the text boxes.
            if (!keepTextBoxes)
                break;
            part = characters >= textBoxStart - kClosingMarks ? Part::TextBoxes : Part::Skipped;
        } else if (part == Part::Skipped && characters >= textBoxStart - kClosingMarks) {
            part = Part::TextBoxes;
        } else if (part == Part::TextBoxes && characters >= textBoxStart + textBoxLength - kClosingMarks) {
            break;
        }
    }
    out += "}\n";
    return out;
}

namespace {

quint32 le32(const QByteArray& bytes, qsizetype offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + offset);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

int64_t WordMainTextLength(const QString& source)
{
    return ReadWordTextLengths(source).main;
}

WordTextLengths ReadWordTextLengths(const QString& source)
{
    WordTextLengths lengths;
    // A Word 97 file is a compound file; its "WordDocument" stream starts with the file information block,
    // which counts the characters of the main text and of each part that follows it.
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return lengths;
    constexpr qint64 kMaxRead = 64LL * 1024 * 1024;
    const QByteArray data = file.read(std::min<qint64>(file.size(), kMaxRead));
    if (data.size() < 512 || !data.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return lengths;
    const int shift = static_cast<unsigned char>(data[0x1E]) | (static_cast<unsigned char>(data[0x1F]) << 8);
    if (shift != 9 && shift != 12)
        return lengths;
    const qsizetype sectorSize = qsizetype(1) << shift;
    constexpr qsizetype kMiniSectorSize = 64;
    const auto sectorOffset = [&](quint32 sector) { return (qsizetype(sector) + 1) * sectorSize; };
    const auto inFile = [&](quint32 sector) { return sectorOffset(sector) + sectorSize <= data.size(); };

    // The allocation table: its sectors are listed in the header, then in a chain of list sectors.
    std::vector<quint32> fatSectors;
    const quint32 fatCount = le32(data, 0x2C);
    for (quint32 k = 0; k < std::min<quint32>(fatCount, 109); ++k)
        fatSectors.push_back(le32(data, 0x4C + 4 * k));
    quint32 list = le32(data, 0x44);
    for (int guard = 0; list < 0xFFFFFFFAu && fatSectors.size() < fatCount && guard < 4096; ++guard) {
        if (!inFile(list))
            return lengths;
        for (qsizetype e = 0; e + 4 < sectorSize && fatSectors.size() < fatCount; e += 4)
            fatSectors.push_back(le32(data, sectorOffset(list) + e));
        list = le32(data, sectorOffset(list) + sectorSize - 4);
    }
    std::vector<quint32> fat;
    for (const quint32 sector : fatSectors) {
        if (!inFile(sector))
            return lengths;
        for (qsizetype e = 0; e < sectorSize; e += 4)
            fat.push_back(le32(data, sectorOffset(sector) + e));
    }
    // The sector `steps` links after `first` in a chain of `table`; 0xFFFFFFFF past its end.
    const auto follow = [](const std::vector<quint32>& table, quint32 first, qsizetype steps) {
        quint32 sector = first;
        for (qsizetype k = 0; k < steps && sector < table.size(); ++k)
            sector = table[sector];
        return sector < table.size() || steps == 0 ? sector : 0xFFFFFFFFu;
    };

    // The directory: the root entry (the first) holds the small streams; "WordDocument" is the text's.
    QByteArray root;
    QByteArray entry;
    quint32 sector = le32(data, 0x30);
    for (int guard = 0; sector < 0xFFFFFFFAu && guard < 4096 && entry.isEmpty(); ++guard) {
        if (!inFile(sector))
            return lengths;
        for (qsizetype at = sectorOffset(sector); at < sectorOffset(sector) + sectorSize; at += 128) {
            if (root.isEmpty())
                root = data.mid(at, 128);
            if (data.mid(at, 24) == QByteArray("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24) && data[at + 0x42] == 2) {
                entry = data.mid(at, 128);
                break;
            }
        }
        sector = sector < fat.size() ? fat[sector] : 0xFFFFFFFFu;
    }
    if (entry.isEmpty())
        return lengths;
    const quint32 start = le32(entry, 0x74);
    const quint32 size = le32(entry, 0x78);
    constexpr qsizetype kHeaderBytes = 0x70;
    if (size < kHeaderBytes)
        return lengths;
    QByteArray fib;
    if (size >= le32(data, 0x38)) {
        if (!inFile(start))
            return lengths;
        fib = data.mid(sectorOffset(start), kHeaderBytes);
    } else {
        // A small stream: its sectors of 64 bytes lie in the root entry's stream, chained by the small table.
        std::vector<quint32> miniFat;
        quint32 miniSector = le32(data, 0x3C);
        for (int guard = 0; miniSector < 0xFFFFFFFAu && guard < 4096; ++guard) {
            if (!inFile(miniSector))
                return lengths;
            for (qsizetype e = 0; e < sectorSize; e += 4)
                miniFat.push_back(le32(data, sectorOffset(miniSector) + e));
            miniSector = miniSector < fat.size() ? fat[miniSector] : 0xFFFFFFFFu;
        }
        const quint32 container = le32(root, 0x74);
        quint32 mini = start;
        for (qsizetype piece = 0; piece * kMiniSectorSize < kHeaderBytes; ++piece) {
            if (mini >= 0xFFFFFFFAu)
                return lengths;
            const qsizetype offset = qsizetype(mini) * kMiniSectorSize;
            const quint32 holder = follow(fat, container, offset / sectorSize);
            if (holder >= 0xFFFFFFFAu || !inFile(holder))
                return lengths;
            fib += data.mid(sectorOffset(holder) + offset % sectorSize, kMiniSectorSize);
            mini = mini < miniFat.size() ? miniFat[mini] : 0xFFFFFFFFu;
        }
    }
    if (fib.size() < kHeaderBytes || static_cast<unsigned char>(fib[0]) != 0xEC ||
        static_cast<unsigned char>(fib[1]) != 0xA5)
        return lengths;
    // The lengths stand one after another from 0x4C: main text, footnotes, headers, macros, comments,
    // endnotes, text boxes, header text boxes.
    int64_t* const fields[] = {&lengths.main,        &lengths.footnotes, &lengths.headers,   &lengths.macros,
                               &lengths.annotations, &lengths.endnotes,  &lengths.textBoxes, &lengths.headerTextBoxes};
    for (size_t k = 0; k < std::size(fields); ++k) {
        const auto length = qint32(le32(fib, qsizetype(0x4C + 4 * k)));
        if (length < 0)
            return WordTextLengths();
        *fields[k] = length;
    }
    return lengths;
}

QString Conversion::message() const
{
    return failure == 0 ? QString() : QStringLiteral("Unable to read the Word document (%1)").arg(failure);
}

bool IsCompoundFile(const QString& source)
{
    static const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QFile file(source);
    return file.open(QIODevice::ReadOnly) && file.read(kSignature.size()) == kSignature;
}

Conversion ReadWordAsRTF(const QString& source, int timeoutMs)
{
    Conversion result;
    // A folder only this user can enter, removed with everything in it when the conversion ends.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.failure = 1;
        return result;
    }
    const QString destination = folder.filePath(QStringLiteral("converted.rtf"));
    // The office converter keeps every character and writes notes, headers and footers where they belong;
    // wvRTF, the fallback, needs its output cleaned.
    // Only a Word 97 file (a compound file) goes to the office converter, which would take any text it is
    // given as a document: what is no Word file fails as the converter of last resort fails on it.
    const bool office = IsCompoundFile(source) && OfficeWordToRTF(source, destination, timeoutMs);
    if (!office && !ConvertWordToRTF(source, destination, timeoutMs)) {
        result.failure = 1;
        return result;
    }
    QFile file(destination);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRtfBytes) {
        result.failure = 2;
        return result;
    }
    const QByteArray rtf = file.readAll();
    const WordTextLengths lengths = ReadWordTextLengths(source);
    result.rtf = office ? rtf
                        : AddMissingParagraphEnds(CleanConverterRTF(rtf, lengths.main, lengths.textBoxStart(),
                                                                    lengths.textBoxes));
    return result;
}

} // namespace mWord
