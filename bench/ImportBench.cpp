// The import of many runs: RTF and .docx files of alternating bold and italic runs, all in one paragraph
// beside the same runs in paragraphs of 100, so that the summary shows whether the import stays linear.
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FakeControl.h"
#include "VuvRtfReader.h"
#include "Word.h"
#include "WordImportTarget.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int64_t kRunsPerParagraph = 100;

// The model's document on a stand-in control whose RTF import is the real one.
class ImportControl : public FakeControl {
public:
    std::unique_ptr<FTRtfImport> newRtfImport(FTDocument* d, bool useDocumentAttributes, bool applyStyles) override
    {
        return std::make_unique<VuvRtfReader>(d, useDocumentAttributes, applyStyles);
    }
};

class ImportTarget : public VUVImporter::WordImportTarget {
public:
    ImportTarget() { control.doc = &document; }
    FTControl* modelControl() override { return &control; }
    void setMargins(double left, double right, double top, double bottom) override
    {
        document.setMargins(left, right, top, bottom);
    }
    void updateFull() override {}

    ImportControl control;
    FTDocument document{&control, Color::fromRGB(0xFFFFFF)};
};

// The word of run `i`: a few letters that differ from run to run.
QByteArray runWord(int64_t i)
{
    return "w" + QByteArray::number(i % 997) + " ";
}

// `runs` runs, bold and italic by turns, in one paragraph or in paragraphs of 100 runs.
QByteArray manyRunsRtf(int64_t runs, bool oneParagraph)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 ";
    for (int64_t i = 0; i < runs; ++i) {
        rtf += i % 2 == 0 ? "{\\b " : "{\\i ";
        rtf += runWord(i) + "}";
        if (!oneParagraph && (i + 1) % kRunsPerParagraph == 0)
            rtf += "\\par\n";
    }
    return rtf + "}";
}

QByteArray manyRunsDocumentXml(int64_t runs, bool oneParagraph)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
                     "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>";
    for (int64_t i = 0; i < runs; ++i) {
        xml += i % 2 == 0 ? "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">"
                          : "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">";
        xml += runWord(i) + "</w:t></w:r>";
        if (!oneParagraph && (i + 1) % kRunsPerParagraph == 0 && i + 1 < runs)
            xml += "</w:p><w:p>";
    }
    return xml + "</w:p></w:body></w:document>";
}

// A package of the one part, written once per case into a folder that lives as long as the program.
QString manyRunsPackage(int64_t runs, bool oneParagraph)
{
    static QTemporaryDir folder;
    static std::map<std::pair<int64_t, bool>, QString> files;
    const auto key = std::make_pair(runs, oneParagraph);
    if (const auto it = files.find(key); it != files.end())
        return it->second;
    const QString path = folder.filePath(QStringLiteral("runs-%1-%2.docx").arg(runs).arg(oneParagraph));
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static std::map<QString, QByteArray> contents; // libzip reads the bytes when the archive closes
    QByteArray& xml = contents[path];
    xml = manyRunsDocumentXml(runs, oneParagraph);
    zip_source_t* source = archive ? zip_source_buffer(archive, xml.constData(), zip_uint64_t(xml.size()), 0) : nullptr;
    if (!source || zip_file_add(archive, "word/document.xml", source, ZIP_FL_OVERWRITE) < 0 || zip_close(archive) != 0) {
        std::fprintf(stderr, "bench: could not write %s\n", qPrintable(path));
        std::exit(1);
    }
    return files.emplace(key, path).first->second;
}

void ImportRtf(benchmark::State& state, int64_t runs, bool oneParagraph)
{
    const QByteArray rtf = manyRunsRtf(runs, oneParagraph);
    int64_t paragraphs = 0;
    for (auto _ : state) {
        ImportControl control;
        FTDocument document{&control, Color::fromRGB(0xFFFFFF)};
        control.doc = &document;
        document.addNewParagraph(nullptr);
        document.setRTF(rtf);
        paragraphs = document.getParagraphCount();
    }
    state.counters["paragraphs"] = double(paragraphs);
}

void ImportDocx(benchmark::State& state, int64_t runs, bool oneParagraph)
{
    const QString path = manyRunsPackage(runs, oneParagraph);
    int64_t paragraphs = 0;
    for (auto _ : state) {
        ImportTarget target;
        VUVImporter::Word word;
        if (!word.Load(path, target))
            state.SkipWithError("the package was not read");
        paragraphs = target.document.getParagraphCount();
    }
    state.counters["paragraphs"] = double(paragraphs);
}

} // namespace

void registerImportBenchmarks()
{
    using benchmark::RegisterBenchmark;
    for (const int64_t runs : {18750, 37500, 75000, 150000}) {
        for (const bool one : {true, false}) {
            const std::string tail = std::to_string(runs) + (one ? "/one-paragraph" : "/paragraphs-of-100");
            RegisterBenchmark(("ImportRuns/rtf/" + tail).c_str(), ImportRtf, runs, one)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            RegisterBenchmark(("ImportRuns/docx/" + tail).c_str(), ImportDocx, runs, one)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}
