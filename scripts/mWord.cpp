// The Word 97 conversion through the converter program.
#include "mWord.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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
    result.rtf = file.readAll();
    return result;
}

} // namespace mWord
