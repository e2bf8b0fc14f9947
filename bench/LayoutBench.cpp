// The layout, drawing and memory benchmarks: each measurement of the model beside its QTextDocument
// counterpart on the same generated script, in one run, followed by a summary of the ratios.
#include "BenchScript.h"
#include "FTDocument.h"
#include "FTInsertionOffset.h"
#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FakeControl.h"
#include "Graphics.h"
#include "LargePages.h"
#include "Picture.h"
#include "QtTextMetrics.h"
#include "TextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

namespace {

constexpr int64_t kViewportWidth = 1920;
constexpr int64_t kViewportHeight = 1080;
constexpr int64_t kPageWidth = 612;
constexpr int64_t kPageHeight = 792;

// Bytes in use on the heap, mapped blocks included.
int64_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks + info.hblkhd);
}

// The generated script of `words` words; a negative count gives all of them in one paragraph, in the
// first paragraph's face and size.
const BenchScript& script(int64_t words)
{
    static std::map<int64_t, BenchScript> scripts;
    auto it = scripts.find(words);
    if (it == scripts.end()) {
        BenchScript s = BenchScript::generate(words < 0 ? -words : words);
        if (words < 0) {
            BenchScript::Paragraph& first = s.paragraphs.front();
            first.size = 12;
            for (size_t i = 1; i < s.paragraphs.size(); ++i) {
                first.pieces.back().text += U' ';
                for (BenchScript::Piece& piece : s.paragraphs[i].pieces)
                    first.pieces.push_back(std::move(piece));
            }
            s.paragraphs.resize(1);
        }
        it = scripts.emplace(words, std::move(s)).first;
    }
    return it->second;
}

// The model's document on a stand-in control, in normal or page view, on the benchmark page.
struct ModelScript {
    // Without the display, the off-screen page is not sized for drawing again after building.
    ModelScript(int64_t words, bool pageView, bool display = true)
    {
        control.doc = &document;
        control.pageView = pageView;
        control.displayWidth = pageView ? kPageWidth : kViewportWidth;
        control.displayHeight = pageView ? kPageHeight : kViewportHeight;
        document.clearParagraphs();
        buildModel(script(words), &control, document);
        if (display)
            document.adjustClippingPage();
    }

    // Marks every paragraph for layout again and composes the whole document.
    void composeAll()
    {
        for (int64_t i = 0; i < document.getParagraphCount(); ++i)
            document.getParagraph(i)->makeDirty();
        document.compose();
    }

    int64_t lineCount()
    {
        int64_t n = 0;
        for (int64_t i = 0; i < document.getParagraphCount(); ++i)
            n += int64_t(document.getParagraph(i)->lines.size());
        return n;
    }

    FakeControl control;
    FTDocument document{&control, control.BackgroundColor()};
};

// The same script as a QTextDocument, paginated at the text area's height in page view.
struct TextScript {
    TextScript(int64_t words, bool pageView)
    {
        buildTextDocument(script(words), document);
        if (pageView)
            document.setPageSize(QSizeF(benchpage::kTextWidth, benchpage::kTextHeight));
        layout();
    }

    // Lays out whatever is not laid out yet and answers the document's height.
    double layout() { return document.documentLayout()->documentSize().height(); }

    void layoutAll()
    {
        document.markContentsDirty(0, document.characterCount());
        benchmark::DoNotOptimize(layout());
    }

    QTextDocument document;
};

ModelScript& sharedModel(int64_t words, bool pageView)
{
    static std::map<std::pair<int64_t, bool>, std::unique_ptr<ModelScript>> models;
    auto& slot = models[{words, pageView}];
    if (!slot) {
        slot = std::make_unique<ModelScript>(words, pageView);
        slot->document.compose();
    }
    return *slot;
}

TextScript& sharedText(int64_t words, bool pageView)
{
    static std::map<std::pair<int64_t, bool>, std::unique_ptr<TextScript>> texts;
    auto& slot = texts[{words, pageView}];
    if (!slot)
        slot = std::make_unique<TextScript>(words, pageView);
    return *slot;
}

// --- composition of the whole script ---

void ComposeModel(benchmark::State& state, int64_t words, bool pageView)
{
    ModelScript& m = sharedModel(words, pageView);
    for (auto _ : state)
        m.composeAll();
    state.counters["lines"] = double(m.lineCount());
    state.counters["pages"] = double(m.document.getNumberOfPages());
}

void ComposeText(benchmark::State& state, int64_t words, bool pageView)
{
    TextScript& t = sharedText(words, pageView);
    for (auto _ : state)
        t.layoutAll();
    state.counters["pages"] = double(t.document.pageCount());
}

// --- one keystroke in the middle of the script, then its removal ---

void KeystrokeModel(benchmark::State& state)
{
    ModelScript& m = sharedModel(40000, false);
    const std::shared_ptr<FTParagraph> p = m.document.getParagraph(m.document.getParagraphCount() / 2);
    const int64_t offset = p->getLength() / 2;
    const std::u32string before = p->getText(false);
    for (auto _ : state) {
        p->insertString(offset, U"x");
        p->setComposeLinesHint(offset);
        m.document.compose();
        p->deleteCharacter(offset + 1);
        p->setComposeLinesHint(offset);
        m.document.compose();
    }
    if (p->getText(false) != before)
        state.SkipWithError("the keystroke was not taken back");
}

void KeystrokeText(benchmark::State& state)
{
    TextScript& t = sharedText(40000, false);
    QTextCursor cursor(&t.document);
    const QTextBlock block = t.document.findBlockByNumber(t.document.blockCount() / 2);
    const int position = block.position() + block.length() / 2;
    for (auto _ : state) {
        cursor.setPosition(position);
        cursor.insertText(QStringLiteral("x"));
        benchmark::DoNotOptimize(t.layout());
        cursor.deletePreviousChar();
        benchmark::DoNotOptimize(t.layout());
    }
}

// --- drawing ---

void DrawPageModel(benchmark::State& state)
{
    ModelScript& m = sharedModel(40000, true);
    Picture display(kPageWidth, kPageHeight, Color::fromRGB(0x808080));
    const std::shared_ptr<FTPage> page = m.document.getPage(1);
    for (auto _ : state)
        page->drawPageViewMode(&display.graphics(), &m.document, 0, 0, nullptr, false, 1.0);
}

void DrawPageText(benchmark::State& state)
{
    TextScript& t = sharedText(40000, true);
    QImage display(int(kPageWidth), int(kPageHeight), QImage::Format_ARGB32_Premultiplied);
    const double margin = benchpage::kMarginInches * 72;
    for (auto _ : state) {
        QPainter painter(&display);
        painter.fillRect(display.rect(), Qt::white);
        // The second page, as the model draws its page 1.
        painter.translate(margin, margin - benchpage::kTextHeight);
        t.document.drawContents(&painter, QRectF(0, benchpage::kTextHeight, benchpage::kTextWidth,
                                                 benchpage::kTextHeight));
    }
}

void DrawViewportModel(benchmark::State& state)
{
    ModelScript& m = sharedModel(40000, false);
    Picture display(kViewportWidth, kViewportHeight, Color::fromRGB(0x808080));
    const std::shared_ptr<FTPage> page = m.document.getPage(0);
    for (auto _ : state)
        page->drawNormalViewMode(&display.graphics(), &m.document, 0, 0, nullptr);
}

void DrawViewportText(benchmark::State& state)
{
    TextScript& t = sharedText(40000, false);
    QImage display(int(kViewportWidth), int(kViewportHeight), QImage::Format_ARGB32_Premultiplied);
    const double margin = benchpage::kMarginInches * 72;
    for (auto _ : state) {
        QPainter painter(&display);
        painter.fillRect(display.rect(), Qt::white);
        painter.translate(margin, margin);
        t.document.drawContents(&painter, QRectF(0, 0, double(kViewportWidth), double(kViewportHeight)));
    }
}

// --- heap after building and after composing ---

void HeapModel(benchmark::State& state)
{
    script(40000);
    {
        // The shaping cache is the process's, shared by every document: a first composition of the script fills
        // it, whatever ran before, so what follows counts the document and its lines alone (the cache's size is
        // given apart).
        ModelScript warm(40000, false, false);
        warm.document.compose();
    }
    for (auto _ : state) {
        const int64_t start = heapInUse();
        ModelScript m(40000, false, false);
        // The off-screen page that the page geometry setters size is the view's drawing buffer, which
        // QTextDocument has no counterpart of; it is counted apart.
        const std::shared_ptr<Picture> buffer = m.document.getClippingPage();
        const int64_t bufferBytes = buffer ? buffer->width() * buffer->height() * 4 : 0;
        const int64_t built = heapInUse() - bufferBytes;
        m.document.compose();
        const int64_t composed = heapInUse() - bufferBytes;
        state.counters["built_MB"] = double(built - start) / 1e6;
        state.counters["composed_MB"] = double(composed - start) / 1e6;
        state.counters["view_buffer_MB"] = double(bufferBytes) / 1e6;
        state.counters["lines"] = double(m.lineCount());
        state.counters["shaping_cache_MB"] = double(QtTextMetrics::shapingCacheState().bytes) / 1e6;
        state.counters["line_B"] = double(composed - built) / double(m.lineCount());
        // The lines alone: what letting go of every paragraph's lines gives back (the rest of line_B is what
        // composition keeps beside them: pages, page pieces, measurements).
        const int64_t lineCount = m.lineCount();
        for (int64_t i = 0; i < m.document.getParagraphCount(); ++i)
            m.document.getParagraph(i)->lines.clear();
        state.counters["line_objects_B"] = double(composed - (heapInUse() - bufferBytes)) / double(lineCount);
    }
}

void HeapText(benchmark::State& state)
{
    script(40000);
    {
        // Qt's font caches alike: filled by a first layout of the script.
        QTextDocument warm;
        buildTextDocument(script(40000), warm);
        benchmark::DoNotOptimize(warm.documentLayout()->documentSize());
    }
    for (auto _ : state) {
        const int64_t start = heapInUse();
        QTextDocument document;
        buildTextDocument(script(40000), document);
        const int64_t built = heapInUse();
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        const int64_t composed = heapInUse();
        state.counters["built_MB"] = double(built - start) / 1e6;
        state.counters["composed_MB"] = double(composed - start) / 1e6;
    }
}

// --- measurement calls ---

// The system's metrics, counting the width calls and the characters they measure.
class CountingMetrics : public QtTextMetrics {
public:
    mutable int64_t calls = 0;
    mutable int64_t characters = 0;

protected:
    double measureWidth(const Font& font, QStringView text) const override
    {
        ++calls;
        characters += text.size();
        return QtTextMetrics::measureWidth(font, text);
    }

    // Measuring a text whole for its pieces measures each of its characters once.
    bool measurePieces(const Font& font, QStringView text, Pieces& pieces) const override
    {
        ++calls;
        characters += text.size();
        return QtTextMetrics::measurePieces(font, text, pieces);
    }
};

void MeasureModel(benchmark::State& state)
{
    auto counting = std::make_shared<CountingMetrics>();
    TextMetrics::Scope scope(counting);
    ModelScript m(40000, false);
    for (auto _ : state) {
        counting->calls = 0;
        counting->characters = 0;
        m.composeAll();
    }
    const double characters = double(script(40000).characterCount());
    state.counters["measured_per_char"] = double(counting->characters) / characters;
    state.counters["calls_per_line"] = double(counting->calls) / double(m.lineCount());
}

// --- relayout of the whole script after a font change: all text to another face and size, and back ---

void FontChangeModel(benchmark::State& state)
{
    ModelScript m(40000, false);
    m.document.compose();
    bool other = false;
    for (auto _ : state) {
        other = !other;
        const int64_t last = m.document.getParagraphCount() - 1;
        FTInsertionOffset start(&m.document, 0, 0, false);
        FTInsertionOffset end(&m.document, last, m.document.getParagraph(last)->getLength(), false);
        m.document.changeFont(other ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"), &start, &end);
        m.document.changeSize(other ? 14 : 12, &start, &end);
        m.document.compose();
    }
    state.counters["lines"] = double(m.lineCount());
}

void FontChangeText(benchmark::State& state)
{
    TextScript t(40000, false);
    bool other = false;
    for (auto _ : state) {
        other = !other;
        QTextCursor cursor(&t.document);
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFontFamilies({other ? QStringLiteral("Times New Roman") : QStringLiteral("Arial")});
        // In pixels, as the script was built: bold and italic stay.
        format.setProperty(QTextFormat::FontPixelSize, other ? 14 : 12);
        cursor.mergeCharFormat(format);
        benchmark::DoNotOptimize(t.layout());
    }
}

// --- opening a native script file to its first painted page, beside QTextDocument reading it as HTML ---

QString benchFile(const QString& name, const std::function<QByteArray()>& make)
{
    static std::map<QString, QString> files;
    auto it = files.find(name);
    if (it != files.end())
        return it->second;
    // A folder of this run's own: two bench runs at once must not read each other's half-written files.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("orvela-bench-XXXXXX")));
    const QString path = folder.filePath(name);
    QFile out(path);
    const QByteArray bytes = make();
    if (!folder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "bench: could not write %s\n", qPrintable(path));
        std::exit(1);
    }
    return files.emplace(name, path).first->second;
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void OpenFileModel(benchmark::State& state)
{
    const QString path = benchFile(QStringLiteral("40k.xml"), [] {
        ModelScript m(40000, true, false);
        return m.document.getXML().toUtf8();
    });
    FakeControl control;
    FTDocument document{&control, control.BackgroundColor()};
    control.doc = &document;
    control.pageView = true;
    control.displayWidth = kPageWidth;
    control.displayHeight = kPageHeight;
    Picture display(kPageWidth, kPageHeight, Color::fromRGB(0x808080));
    for (auto _ : state) {
        document.setXML(QString::fromUtf8(readFile(path)));
        document.adjustClippingPage();
        document.compose();
        document.getPage(0)->drawPageViewMode(&display.graphics(), &document, 0, 0, nullptr, false, 1.0);
    }
    state.counters["pages"] = double(document.getNumberOfPages());
}

void OpenFileText(benchmark::State& state)
{
    const QString path = benchFile(QStringLiteral("40k.html"), [] {
        TextScript t(40000, true);
        return t.document.toHtml().toUtf8();
    });
    QImage display(int(kPageWidth), int(kPageHeight), QImage::Format_ARGB32_Premultiplied);
    const double margin = benchpage::kMarginInches * 72;
    for (auto _ : state) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setHtml(QString::fromUtf8(readFile(path)));
        document.setTextWidth(benchpage::kTextWidth);
        document.setPageSize(QSizeF(benchpage::kTextWidth, benchpage::kTextHeight));
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        QPainter painter(&display);
        painter.fillRect(display.rect(), Qt::white);
        painter.translate(margin, margin);
        document.drawContents(&painter, QRectF(0, 0, benchpage::kTextWidth, benchpage::kTextHeight));
    }
}

// --- a megabyte of plain text set whole: one paragraph, or paragraphs of about a kilobyte ---

constexpr int64_t kLongTextCharacters = 1000000;

// The script's words joined by spaces, a paragraph break after each `paragraphLength` characters or so
// (none for 0), cut at a megabyte.
const QString& longText(int64_t paragraphLength)
{
    static std::map<int64_t, QString> texts;
    QString& text = texts[paragraphLength];
    if (!text.isEmpty())
        return text;
    const BenchScript& s = script(200000);
    text.reserve(kLongTextCharacters + 16);
    int64_t inParagraph = 0;
    for (const BenchScript::Paragraph& p : s.paragraphs) {
        for (const BenchScript::Piece& piece : p.pieces) {
            for (const char32_t c : piece.text) {
                if (text.size() >= kLongTextCharacters)
                    return text;
                if (c == U' ' && paragraphLength > 0 && inParagraph >= paragraphLength) {
                    text += QLatin1Char('\n');
                    inParagraph = 0;
                    continue;
                }
                text += QChar(char16_t(c));
                ++inParagraph;
            }
            if (!piece.text.empty() && text.size() < kLongTextCharacters) {
                text += QLatin1Char(' ');
                ++inParagraph;
            }
        }
    }
    return text;
}

void LongTextModel(benchmark::State& state, int64_t paragraphLength)
{
    const QString& text = longText(paragraphLength);
    const std::u32string u32 = text.toStdU32String();
    int64_t heap = 0;
    int64_t built = 0;
    int64_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto control = std::make_unique<FakeControl>();
        auto document = std::make_unique<FTDocument>(control.get(), control->BackgroundColor());
        control->doc = document.get();
        control->pageView = false;
        control->displayWidth = kViewportWidth;
        control->displayHeight = kViewportHeight;
        document->setPageSize(benchpage::kWidthInches, benchpage::kHeightInches);
        document->setMargins(benchpage::kMarginInches, benchpage::kMarginInches, benchpage::kMarginInches,
                             benchpage::kMarginInches);
        const int64_t start = heapInUse();
        state.ResumeTiming();
        document->setText(u32);
        state.PauseTiming();
        built = heapInUse() - start;
        state.ResumeTiming();
        document->compose();
        state.PauseTiming();
        heap = heapInUse() - start;
        lines = document->getLineCount();
        document.reset();
        control.reset();
        state.ResumeTiming();
    }
    state.counters["heap_B_per_char"] = double(heap) / double(text.size());
    state.counters["built_B_per_char"] = double(built) / double(text.size());
    state.counters["lines"] = double(lines);
}

void LongTextText(benchmark::State& state, int64_t paragraphLength)
{
    const QString& text = longText(paragraphLength);
    int64_t heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentMargin(0);
        document->setTextWidth(benchpage::kTextWidth);
        document->setDefaultFont(QtTextMetrics::qfont(TextMetrics::Font{QStringLiteral("Arial"), 12}));
        QTextOption option = document->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(option);
        const int64_t start = heapInUse();
        state.ResumeTiming();
        document->setPlainText(text);
        benchmark::DoNotOptimize(document->documentLayout()->documentSize());
        state.PauseTiming();
        heap = heapInUse() - start;
        document.reset();
        state.ResumeTiming();
    }
    state.counters["heap_B_per_char"] = double(heap) / double(text.size());
}

} // namespace

// In PrompterBench.cpp and ImportBench.cpp.
void registerPrompterBenchmarks();
void registerImportBenchmarks();
// In PrompterHoldBench.cpp.
void registerPrompterHoldBenchmarks();
void registerIdleBenchmark();
// In PasteBench.cpp.
void registerPasteBenchmarks();
// In PrompterProgramBench.cpp.
void registerPrompterProgramBenchmarks();

namespace {

void registerAll()
{
    using benchmark::RegisterBenchmark;
    // The program at rest with a script open comes first, in a process that has done nothing else yet: on a
    // virtual machine with shadow page tables, time at rest grows with the memory a process holds, and the
    // benchmarks below leave the allocator and the driver holding hundreds of megabytes.
    registerIdleBenchmark();
    for (const bool pageView : {false, true}) {
        for (const int64_t words : {10000, 40000}) {
            const std::string name = "Compose/" + std::to_string(words / 1000) + "k/" +
                                     (pageView ? "page" : "normal");
            RegisterBenchmark((name + "/model").c_str(), ComposeModel, words, pageView)
                ->Unit(benchmark::kMillisecond);
            RegisterBenchmark((name + "/QTextDocument").c_str(), ComposeText, words, pageView)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // One long paragraph: the time per word stays the same when the paragraph grows fourfold.
    for (const int64_t words : {1000, 4000}) {
        const std::string name = "Compose/paragraph-" + std::to_string(words);
        RegisterBenchmark((name + "/model").c_str(), ComposeModel, -words, false)->Unit(benchmark::kMillisecond);
        RegisterBenchmark((name + "/QTextDocument").c_str(), ComposeText, -words, false)
            ->Unit(benchmark::kMillisecond);
    }
    RegisterBenchmark("Keystroke/40k/model", KeystrokeModel)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("Keystroke/40k/QTextDocument", KeystrokeText)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("DrawPage/612x792/model", DrawPageModel)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("DrawPage/612x792/QTextDocument", DrawPageText)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("DrawViewport/1920x1080/model", DrawViewportModel)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("DrawViewport/1920x1080/QTextDocument", DrawViewportText)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("Heap/40k/model", HeapModel)->Iterations(1)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("Heap/40k/QTextDocument", HeapText)->Iterations(1)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("Measure/40k/model", MeasureModel)->Iterations(1)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("FontChange/40k/model", FontChangeModel)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("FontChange/40k/QTextDocument", FontChangeText)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("OpenFile/40k/model", OpenFileModel)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("OpenFile/40k/QTextDocument", OpenFileText)->Unit(benchmark::kMillisecond);
    for (const int64_t paragraph : {int64_t(0), int64_t(1000)}) {
        const std::string name = paragraph == 0 ? "LongText/1MB-one-paragraph" : "LongText/1MB-in-1kB-paragraphs";
        RegisterBenchmark((name + "/model").c_str(), LongTextModel, paragraph)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        RegisterBenchmark((name + "/QTextDocument").c_str(), LongTextText, paragraph)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    registerPrompterBenchmarks();
    registerPrompterHoldBenchmarks();
    registerPrompterProgramBenchmarks();
    registerPasteBenchmarks();
    registerImportBenchmarks();
}

// The console output, keeping each run's time and counters for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions, the mean stands for the benchmark; otherwise its one run does.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if ((run.run_type != Run::RT_Iteration && !mean) || run.error_occurred)
                continue;
            std::string name = run.run_name.str();
            if (const size_t cut = name.find("/iterations:"); cut != std::string::npos)
                name.erase(cut);
            if (const size_t cut = name.find("/repeats:"); cut != std::string::npos)
                name.erase(cut);
            if (!mean && means.count(name) != 0)
                continue;
            if (mean)
                means.insert(name);
            Result& r = results[name];
            r.time = run.GetAdjustedRealTime();
            for (const auto& [key, counter] : run.counters)
                r.counters[key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary()
    {
        std::printf("\nSummary (model / QTextDocument; target in brackets)\n");
        for (const char* name : {"Compose/10k/normal", "Compose/40k/normal", "Compose/10k/page", "Compose/40k/page"})
            timeRatio(name, 0.5);
        timeRatio("Compose/paragraph-1000", 0.5);
        timeRatio("Compose/paragraph-4000", 0.5);
        ownRatio("Compose/paragraph-4000/model", "Compose/paragraph-1000/model", 4.2);
        timeRatio("Keystroke/40k", 0.5);
        timeRatio("DrawPage/612x792", 0.8);
        timeRatio("DrawViewport/1920x1080", 0.8);
        counterRatio("Heap/40k", "built_MB", 0.8);
        counterRatio("Heap/40k", "composed_MB", 1.0);
        timeRatio("FontChange/40k", 0.5);
        timeRatio("OpenFile/40k", 1.0);
        for (const char* name : {"LongText/1MB-one-paragraph", "LongText/1MB-in-1kB-paragraphs"}) {
            timeRatio(name, 1.0);
            const auto a = results.find(std::string(name) + "/model");
            const auto b = results.find(std::string(name) + "/QTextDocument");
            if (a != results.end() && b != results.end())
                std::printf("  %-34s %8.1f bytes of heap per character [20], QTextDocument %.1f\n",
                            (std::string(name) + " heap").c_str(), a->second.counters["heap_B_per_char"],
                            b->second.counters["heap_B_per_char"]);
        }
        const auto m = results.find("Measure/40k/model");
        if (m != results.end())
            std::printf("  %-34s %8.2f characters measured per character [1.1], %.2f width calls per line\n",
                        "Measure/40k", m->second.counters["measured_per_char"],
                        m->second.counters["calls_per_line"]);
        otherRatio("PasteSegment/1000/model", "PasteSegment/1000/QTextDocument");
        // Through the converter window against the document's own writing of the segment: not above 1.
        otherRatio("PasteSegment/1000/model", "PasteSegmentOwnXML/1000/model");
        timeRatio("PrompterFrame/1920x1080", 1.0);
        otherRatio("PrompterFrameDirect/1920x1080/model", "PrompterFrame/1920x1080/QTextDocument");
        otherRatio("PrompterFrameCold/1920x1080/model", "PrompterFrame/1920x1080/QTextDocument");
        const auto u = results.find("PrompterFrame/1920x1080/model");
        if (u != results.end())
            std::printf("  %-34s %8.2f texture uploads per frame\n", "PrompterFrame uploads",
                        u->second.counters["uploads_per_frame"]);
        printPrompterTargets();
        for (const char* name : {"PrompterHold/40k", "PrompterHold/200k"})
            for (const char* step : {"start", "next", "reload"})
                counterTarget(std::string(name) + " " + step, name, std::string(step) + "_hold_ms", "ms main-thread hold", 16);
        if (const auto idle = results.find("Idle/40k/editor"); idle != results.end())
            std::printf("  %-34s %8.2f %% of a core over %.0f s [0.5]  %s\n", "Idle/40k editor",
                        idle->second.counters["cpu_percent"], idle->second.counters["seconds"],
                        idle->second.counters["cpu_percent"] < 0.5 ? "met" : "not met");
        if (const auto later = results.find("Idle/40k/editor/after_prompting"); later != results.end())
            std::printf("  %-34s %8.2f %% of a core over %.0f s (the same, after the prompter benchmarks)\n",
                        "Idle/40k editor after prompting", later->second.counters["cpu_percent"],
                        later->second.counters["seconds"]);
        const auto h = results.find("Heap/40k/model");
        if (h != results.end())
            std::printf("  %-34s %8.0f bytes of heap per composed line [100]  %s\n", "Heap/40k lines",
                        h->second.counters["line_B"], h->second.counters["line_B"] <= 100 ? "met" : "not met");
        // Many runs in one paragraph against the same runs in paragraphs of 100: about 1 when the import is linear.
        for (const char* kind : {"rtf", "docx"}) {
            for (const char* runs : {"18750", "150000"}) {
                const std::string base = std::string("ImportRuns/") + kind + "/" + runs;
                otherRatio(base + "/one-paragraph", base + "/paragraphs-of-100");
            }
        }
    }

private:
    // The prompter's frames against their targets, in milliseconds: the median and the 99th percentile.
    void printPrompterTargets()
    {
        struct Target {
            std::string name;
            double median; // 0: none
            double p99;
        };
        std::vector<Target> targets;
        for (const std::string renderer : {"PrompterFrame", "PrompterFrameDirect", "PrompterFrameGPU"})
            for (const char* view : {"", "/mirrored", "/floating", "/floating/mirrored"})
                targets.push_back({renderer + "/1920x1080/model" + view, 8, 16});
        for (const std::string renderer : {"PrompterFrame", "PrompterFrameDirect", "PrompterFrameGPU"})
            for (const char* view : {"", "/mirrored"})
                targets.push_back({renderer + "/3840x2160/model" + view, 0, 20});
        targets.push_back({"PrompterDual/1920x1080/direct", 16, 0});
        targets.push_back({"PrompterDual/1920x1080/opengl", 16, 0});
        bool any = false;
        for (const Target& t : targets) {
            const auto r = results.find(t.name);
            if (r == results.end())
                continue;
            if (!any)
                std::printf("  Prompter frames, ms (median / 99th percentile) [target]\n");
            any = true;
            const double median = r->second.counters["median_us"] / 1000;
            const double p99 = r->second.counters["p99_us"] / 1000;
            const bool met = (t.median == 0 || median <= t.median) && (t.p99 == 0 || p99 <= t.p99);
            char want[64];
            std::snprintf(want, sizeof want, "[%s / %s]", t.median > 0 ? std::to_string(int(t.median)).c_str() : "-",
                          t.p99 > 0 ? std::to_string(int(t.p99)).c_str() : "-");
            std::printf("    %-40s %7.2f / %7.2f  %-10s %s\n", t.name.c_str(), median, p99, want, met ? "met" : "not met");
        }
        // What no OpenGL frame can go below on this display: one textured quad over the whole frame.
        for (const char* size : {"1920x1080", "3840x2160"}) {
            const auto floor = results.find(std::string("PrompterFloorGL/") + size + "/quad");
            if (floor != results.end())
                std::printf("    %-40s %7.2f / %7.2f  (the floor of an OpenGL frame)\n",
                            (std::string("PrompterFloorGL/") + size + "/quad").c_str(),
                            floor->second.counters["median_us"] / 1000, floor->second.counters["p99_us"] / 1000);
        }
        // A first frame against QTextDocument's whole viewport (its median frame at the same size).
        for (const char* size : {"1920x1080", "3840x2160"}) {
            const auto text = results.find(std::string("PrompterFrame/") + size + "/QTextDocument");
            if (text == results.end() || text->second.counters["median_us"] <= 0)
                continue;
            for (const char* cold : {"PrompterFrameCold/", "PrompterFrameColdDirect/", "PrompterFrameColdGPU/",
                                     "PrompterFrameColdGPUNewStorage/"}) {
                const auto c = results.find(std::string(cold) + size + "/model");
                if (c == results.end())
                    continue;
                // The run's time is in microseconds per frame, as the counterpart's median.
                const double r = c->second.time / text->second.counters["median_us"];
                std::printf("    %-40s %7.2fx  [0.5x]  %s  (%.1f ms against %.1f ms)\n",
                            (std::string(cold) + size).c_str(), r, r <= 0.5 ? "met" : "not met", c->second.time / 1000,
                            text->second.counters["median_us"] / 1000);
            }
        }
        for (const char* renderer : {"direct", "opengl"}) {
            const auto r = results.find(std::string("PrompterRun/1920x1080/") + renderer);
            if (r == results.end())
                continue;
            auto& c = r->second.counters;
            std::printf("    %-40s %7.2f cores [1]  %s;  memory %.0f -> %.0f MB, %.2fx [2x]  %s\n",
                        (std::string("PrompterRun/1920x1080/") + renderer).c_str(), c["cores"],
                        c["cores"] <= 1 ? "met" : "not met", c["rss_before_MB"], c["rss_after_MB"], c["rss_ratio"],
                        c["rss_ratio"] <= 2 ? "met" : "not met");
        }
        // The program itself prompting at full screen: the whole process's cores, and on each screen the
        // changes of the picture a second (one a tick), the longest wait between two and the largest step.
        for (const char* name : {"PrompterProgram/1920x1080/direct", "PrompterProgram/1920x1080/opengl",
                                 "PrompterProgram/1920x1080/gpu", "PrompterProgramDual/1920x1080/opengl",
                                 "PrompterProgramDual/1920x1080/gpu"}) {
            const auto r = results.find(name);
            if (r == results.end())
                continue;
            auto& c = r->second.counters;
            const bool met = c["cores"] <= 1 && c["changes_per_s"] >= 48;
            std::printf("    %-40s %7.2f cores [1], %.1f changes a second [50], longest wait %.0f ms, step %.1f px "
                        "(load %.1f)  %s\n",
                        name, c["cores"], c["changes_per_s"], c["longest_wait_ms"], c["largest_step_px"], c["load"],
                        met ? "met" : "not met");
        }
        // A closed canvas should leave nothing: what one opening adds to the resident set, over many.
        if (const auto r = results.find("PrompterCanvasGPU/1920x1080/reopen"); r != results.end()) {
            auto& c = r->second.counters;
            std::printf("    %-40s %7.0f kB a GPU canvas opened, drawn and closed (over %.0f; %.0f -> %.0f MB)\n",
                        "PrompterCanvasGPU/1920x1080/reopen", c["growth_kB_per_opening"], c["openings"],
                        c["rss_before_MB"], c["rss_after_MB"]);
        }
    }

    struct Result {
        double time = 0;
        std::map<std::string, double> counters;
    };

    void timeRatio(const std::string& name, double target)
    {
        const auto a = results.find(name + "/model");
        const auto b = results.find(name + "/QTextDocument");
        if (a == results.end() || b == results.end() || b->second.time <= 0)
            return;
        std::printf("  %-34s %8.2fx  [%.1fx]  %s\n", name.c_str(), a->second.time / b->second.time, target,
                    a->second.time / b->second.time <= target ? "met" : "not met");
    }

    // The model's own time for one benchmark against another, for how its time grows with the text.
    void ownRatio(const std::string& name, const std::string& against, double target)
    {
        const auto a = results.find(name);
        const auto b = results.find(against);
        if (a == results.end() || b == results.end() || b->second.time <= 0)
            return;
        const double r = a->second.time / b->second.time;
        std::printf("  %-34s %8.2fx  [%.1fx]  %s  (own time against %s)\n", "Compose/4000 vs 1000 words", r, target,
                    r <= target ? "met" : "not met", against.c_str());
    }

    // A counter of one benchmark against a ceiling.
    void counterTarget(const std::string& label, const std::string& name, const std::string& counter,
                       const char* unit, double ceiling)
    {
        const auto a = results.find(name);
        if (a == results.end() || a->second.counters.count(counter) == 0)
            return;
        const double x = a->second.counters[counter];
        std::printf("  %-34s %8.2f %s [%.0f]  %s\n", label.c_str(), x, unit, ceiling, x <= ceiling ? "met" : "not met");
    }

    // A ratio with no target of its own, for figures measured against another benchmark's counterpart.
    void otherRatio(const std::string& name, const std::string& against)
    {
        const auto a = results.find(name);
        const auto b = results.find(against);
        if (a == results.end() || b == results.end() || b->second.time <= 0)
            return;
        std::printf("  %-34s %8.2fx\n", name.c_str(), a->second.time / b->second.time);
    }

    void counterRatio(const std::string& name, const std::string& counter, double target)
    {
        const auto a = results.find(name + "/model");
        const auto b = results.find(name + "/QTextDocument");
        if (a == results.end() || b == results.end())
            return;
        const double x = a->second.counters[counter];
        const double y = b->second.counters[counter];
        if (target > 0)
            std::printf("  %-34s %8.2fx  [%.1fx]  %s  (%.2f MB against %.2f MB)\n", (name + " " + counter).c_str(),
                        x / y, target, x / y <= target ? "met" : "not met", x, y);
        else
            std::printf("  %-34s %8.2fx  (%.2f MB against %.2f MB)\n", (name + " " + counter).c_str(), x / y, x, y);
    }

    std::map<std::string, Result> results;
    std::set<std::string> means;
};

} // namespace

int main(int argc, char** argv)
{
    // Started as the program starts: its large blocks in large pages.
    LargePages::RestartWithLargePages(argv);
    // The prompter pane's load runs on its real (never shown) text control, a widget.
    QApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
