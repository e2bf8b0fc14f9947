// Conversion of Word 97 (.doc) files to RTF: by the office suite's converter when one is installed, else by
// the wv package's converter, whose output is cleaned before it is read.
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

// wvRTF writes each character as the low byte of its code, unescaped, and lets through what is not text:
// table cell marks and other control bytes, field instructions as text, braces and backslashes of the
// text as RTF syntax, groups left open at a paragraph's end. Each of its paragraph lines is written again
// as sound RTF: its text escaped, tabs, line breaks and cell marks (as tabs) as RTF words, the control
// bytes that are the low bytes of dashes and quotes as those characters, every other control byte dropped,
// runs that hold a field instruction dropped (their results stay) and every group closed on its line. When
// `mainTextLength` (characters, as the document's own header counts its main text) is above 0, the
// paragraphs that follow the main text (footnotes, headers and footers, which wvRTF appends) are dropped,
// except those of the text boxes and frames: the `textBoxLength` characters from `textBoxStart` on, which
// follow the main text. RTF not shaped as wvRTF's is answered unchanged.
QByteArray CleanConverterRTF(const QByteArray& rtf, int64_t mainTextLength = 0, int64_t textBoxStart = 0,
                             int64_t textBoxLength = 0);

// The lengths of the texts of a Word 97 file, read from the file's own header, in characters: the main text,
// then the texts that follow it in the file, and in wvRTF's output, in this order.
struct WordTextLengths {
    int64_t main = -1; // -1 when the file is not one this can read
    int64_t footnotes = 0;
    int64_t headers = 0;     // headers and footers
    int64_t macros = 0;
    int64_t annotations = 0; // comments
    int64_t endnotes = 0;
    int64_t textBoxes = 0;   // the text of the main text's text boxes and positioned frames
    int64_t headerTextBoxes = 0;

    // Where the text boxes' text starts, counted from the main text's start.
    int64_t textBoxStart() const { return main + footnotes + headers + macros + annotations + endnotes; }
};
WordTextLengths ReadWordTextLengths(const QString& source);
// The length of the main text of a Word 97 file (without footnotes, headers, footers, comments, endnotes and
// text boxes); -1 when the file is not one this can read.
int64_t WordMainTextLength(const QString& source);

// Converts `source` with the office suite's converter when it is installed, else with wvRTF, in a private
// temporary folder, reads the RTF (wvRTF's cleaned and with its paragraph ends mended as above) and removes
// the folder. A failing office converter falls back to wvRTF.
Conversion ReadWordAsRTF(const QString& source, int timeoutMs = kConversionTimeoutMs);

// True when `source` starts with the signature of a compound file, the container of Word 97 documents.
bool IsCompoundFile(const QString& source);

// The converter program run by the conversion: "wvRTF" until set otherwise.
QString ConverterProgram();
void SetConverterProgram(const QString& program);

// The office suite's program, tried first: "soffice" until set otherwise; empty for none.
QString OfficeProgram();
void SetOfficeProgram(const QString& program);
// True when the office program can be run here.
bool OfficeConverterAvailable();
// Converts `source` to RTF at `destination` with the office program, with the same limits and answer as
// MacWordToRTF. The program runs in its own process group with a profile of its own in a private folder,
// and is stopped with all its processes when it runs too long.
bool OfficeWordToRTF(const QString& source, const QString& destination, int timeoutMs = kConversionTimeoutMs);

} // namespace mWord
