// The Word 97 conversion through the converter program.
#include "mWord.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cctype>
#include <vector>

namespace mWord {

namespace {

QString& converterProgram()
{
    static QString program = QStringLiteral("wvRTF");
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

QString Conversion::message() const
{
    return failure == 0 ? QString() : QStringLiteral("Unable to read the Word document (%1)").arg(failure);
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
    if (!ConvertWordToRTF(source, destination, timeoutMs)) {
        result.failure = 1;
        return result;
    }
    QFile file(destination);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRtfBytes) {
        result.failure = 2;
        return result;
    }
    result.rtf = AddMissingParagraphEnds(file.readAll());
    return result;
}

} // namespace mWord
