// The paste of a segment of 1,000 paragraphs: the model's insertion through the control's converter window,
// the document's own writing of the segment (a control without a converter), and QTextDocument's insertion
// of the same text as a fragment.
#include "BenchScript.h"
#include "FTDocument.h"
#include "FTInsertionOffset.h"
#include "FTParagraph.h"
#include "FTSegment.h"
#include "FormattedText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times one paste of a whole document's segment, with only the insertion inside the timed region.
// The model variant builds a control, composes the script's model once and takes one segment from
// its start to its end. Each iteration then empties the document, untimed, and inserts that same
// segment. The QTextDocument variant copies the whole source document into one fragment and
// inserts it into a cleared target each iteration.
constexpr size_t kParagraphs = 1000;

// Built once, on the first call, and shared by both variants; any paragraphs past kParagraphs are
// cut off.
const BenchScript& thousandParagraphs()
{
    static const BenchScript script = [] {
        BenchScript s = BenchScript::generate(120000);
        if (s.paragraphs.size() > kParagraphs)
            s.paragraphs.resize(kParagraphs);
        return s;
    }();
    return script;
}

// A control whose document writes a segment out itself, as every control did before the converter window.
class ControlWithoutConverter : public FormattedText {
public:
    FTControl* getConverterTarget() override { return nullptr; }
};

void PasteSegmentModel(benchmark::State& state, bool converter)
{
    std::unique_ptr<FormattedText> control =
        converter ? std::make_unique<FormattedText>() : std::make_unique<ControlWithoutConverter>();
    control->Mode = FormattedText::Display_Mode::EditView;
    control->resize(1920, 1080);
    control->Event_Open();
    FTDocument& doc = *control->getDoc();
    doc.clearParagraphs();
    buildModel(thousandParagraphs(), control.get(), doc);
    doc.markAllParagraphsDirty();
    doc.compose();
    // The end offset sits at the last paragraph's length, so the segment runs to the very end;
    // with 1,000 paragraphs, last is 999.
    const int64_t last = doc.getParagraphCount() - 1;
    const std::shared_ptr<FTSegment> segment =
        doc.getSegment(doc.newInsertionOffset(0, 0), doc.newInsertionOffset(last, doc.getParagraph(last)->getLength()));
    // If the generated script has fewer than 1,000 paragraphs, the run is skipped rather than
    // reported under the wrong size.
    if (segment->getNumberOfParagraphs() != int64_t(kParagraphs)) {
        state.SkipWithError("the segment does not hold the script");
        return;
    }
    for (auto _ : state) {
        // Emptying the document and putting the insertion point back at (0, 0) untimed means every
        // timed paste starts from the same empty state.
        state.PauseTiming();
        doc.deleteAll();
        doc.setInsertionPoint(int64_t(0), int64_t(0), false);
        state.ResumeTiming();
        doc.insertSegment(segment.get());
        benchmark::DoNotOptimize(doc.getParagraphCount());
    }
}

void PasteSegmentText(benchmark::State& state)
{
    QTextDocument source;
    buildTextDocument(thousandParagraphs(), source);
    QTextCursor all(&source);
    all.select(QTextCursor::Document);
    const QTextDocumentFragment fragment(all);
    QTextDocument target;
    for (auto _ : state) {
        state.PauseTiming();
        target.clear();
        state.ResumeTiming();
        QTextCursor(&target).insertFragment(fragment);
        benchmark::DoNotOptimize(target.blockCount());
    }
}

} // namespace

void registerPasteBenchmarks()
{
    using benchmark::RegisterBenchmark;
    // The bool picks the control: true keeps FormattedText's converter target, false uses
    // ControlWithoutConverter.
    RegisterBenchmark("PasteSegment/1000/model", PasteSegmentModel, true)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("PasteSegmentOwnXML/1000/model", PasteSegmentModel, false)->Unit(benchmark::kMillisecond);
    RegisterBenchmark("PasteSegment/1000/QTextDocument", PasteSegmentText)->Unit(benchmark::kMillisecond);
}
