// Conversion of Word 97 (.doc) files to RTF by the system's converter program.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace mWord {

// The converter may take this long before it is stopped and the conversion counts as failed.
inline constexpr int kConversionTimeoutMs = 60000;
// A converter that crashes is run again, at most this many times in all.
inline constexpr int kConversionAttempts = 5;
// RTF output larger than this is not read.
inline constexpr int64_t kMaxRtfBytes = 256LL * 1024 * 1024;

// Runs the converter on `source` with its RTF written to `destination`. True when the converter exited
// normally with code 0 within `timeoutMs` and `destination` exists holding at least one byte. A converter
// that is missing, fails, runs too long or crashes on every attempt gives false. No shell is involved: the paths are
// handed over as arguments.
bool MacWordToRTF(const QString& source, const QString& destination, int timeoutMs = kConversionTimeoutMs);
// The same conversion.
bool ConvertWordToRTF(const QString& source, const QString& destination, int timeoutMs = kConversionTimeoutMs);

// The outcome of reading a Word 97 file as RTF.
struct Conversion {
    // 0 done; 1 the conversion failed; 2 the converted RTF could not be read.
    int failure = 0;
    // The RTF text when done.
    QByteArray rtf;
    // The alert for a failure: "Unable to read the Word document (1)" or "(2)"; empty when done.
    QString message() const;
};

// wvRTF starts every paragraph with \pard but ends none with \par, so a reader would run all paragraphs
// into one. When the RTF holds no \par word at all but more than one \pard, a \par goes before every
// \pard after the first; any other RTF is answered unchanged.
QByteArray AddMissingParagraphEnds(const QByteArray& rtf);

// Converts `source` into a temporary file in a private folder, reads it (with its paragraph ends mended as
// above) and removes both.
Conversion ReadWordAsRTF(const QString& source, int timeoutMs = kConversionTimeoutMs);

// The converter program run by the conversion: "wvRTF" until set otherwise.
QString ConverterProgram();
void SetConverterProgram(const QString& program);

} // namespace mWord
