// Tests of the prompter as a window runs it: the real pane, its real hidden control, the loading thread and
// the real fonts at full-HD size. The hidden control's size, the measured height after reloads and loads,
// the place kept across reloads, and every line and cue-point move over a whole multi-page script.
#include "RealPane.h"

#include "FTCharacterStyle.h"
#include "FTLine.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "FTTabStop.h"
#include "Graphics.h"

#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using realpane::Pane;

// Every line of the page in reading order: (piece, line number).
std::vector<std::pair<int64_t, int64_t>> allLines(Pane& f)
{
    std::vector<std::pair<int64_t, int64_t>> lines;
    const std::shared_ptr<FTPage> page = f.page();
    for (int64_t i = 0; i < page->getParagraphCount(); ++i) {
        const auto proxy = page->getParagraph(i);
        for (int64_t j = proxy->getLineStart(); j <= proxy->getLineEnd(); ++j)
            lines.emplace_back(i, j);
    }
    return lines;
}

bool isCueLine(Pane& f, int64_t piece, int64_t line)
{
    return f.page()->getParagraph(piece)->getParent()->getLine(line)->getText().find(U'*') != std::u32string::npos;
}

// A tick as the animation timer gives it, with the prompter paused.
void tick(Pane& f)
{
    f.prompter().AdvancePrompter(0);
}

} // namespace

TEST(PrompterRealUse, TheHiddenControlIsSizedFromTheFrameAndFollowsEveryResizeOnce)
{
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(30));
    ASSERT_TRUE(f.load(1920, 1080));
    // Without the fix the display picture kept the never-shown widget's default height of 480.
    EXPECT_GE(f.control.getDisplayHeight(), 1080 - 2);
    EXPECT_EQ(f.control.getDisplayWidth(), 1920 - 80 - 2);
    // The loading thread laid the copy out at that column, so the main thread did not.
    EXPECT_TRUE(f.pane.copyCameLaidOut());
    EXPECT_DOUBLE_EQ(f.doc().getPageWidth(), f.control.layoutPageWidth());
    tick(f);
    EXPECT_DOUBLE_EQ(f.prompter().ScriptHeight(), f.page()->computePositions());

    // A resize while prompting lays the text out once at the new column and keeps the height current.
    const int64_t version = f.doc().LayoutVersion();
    f.pane.PrompterResized(1280, 720);
    EXPECT_EQ(f.control.getDisplayWidth(), 1280 - 80 - 2);
    EXPECT_GE(f.control.getDisplayHeight(), 720 - 2);
    EXPECT_EQ(f.doc().LayoutVersion(), version + 1);
    tick(f);
    EXPECT_DOUBLE_EQ(f.prompter().ScriptHeight(), f.page()->computePositions());
    // The same size again rebuilds nothing.
    f.pane.PrompterResized(1280, 720);
    EXPECT_EQ(f.doc().LayoutVersion(), version + 1);
}

TEST(PrompterRealUse, TheTextColumnHasThePrompterMarginAloneAtItsEdges)
{
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(4));
    ASSERT_TRUE(f.load(1920, 1080));
    // The copy's page margins from the editor would push the column 72 px right and wrap it 72 px early.
    EXPECT_EQ(f.doc().getLeftMargin(), 0);
    EXPECT_EQ(f.doc().getRightMargin(), 0);
}

TEST(PrompterRealUse, ASizeChangeDuringTheLoadWaitsForItAndTheHeightIsTheLoadedScripts)
{
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(40));
    f.host.width = 1920;
    f.pane.DisplayScript(f.script, f.editor.getDoc(), 0);
    // The window's PositionControls during the load: without the fix it restarted the animation, whose
    // tick measured the emptied document (one empty line) and prompting stopped after it.
    f.pane.PrompterResized(1920, 1080);
    EXPECT_EQ(f.pane.PrompterTimer(), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 60000));
    tick(f);
    EXPECT_GT(f.prompter().ScriptHeight(), 5000);
    EXPECT_DOUBLE_EQ(f.prompter().ScriptHeight(), f.page()->computePositions());
    f.prompter().GotoEnd();
    EXPECT_DOUBLE_EQ(f.prompter().Position(), f.prompter().ScriptHeight());
}

// The editor's document is copied a slice per tick while the user may go on typing in it. What is prompted is
// the script as it stood when prompting started: the first key (or click) completes the copy before the
// edit it makes reaches a paragraph not copied yet.
TEST(PrompterRealUse, TheCopyIsTheScriptAtTheStartWhateverTheUserTypesBetweenSlices)
{
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(120));
    f.editor.resize(1920, 1080);
    f.editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.editor));
    FTDocument& editor = *f.editor.getDoc();
    const QString atStart = editor.getXML();
    std::vector<std::u32string> textAtStart;
    for (int64_t i = 0; i < editor.getParagraphCount(); ++i)
        textAtStart.push_back(editor.getParagraph(i)->getText(false));
    const int64_t count = editor.getParagraphCount();

    f.pane.copyInSmallestSlices();
    f.host.width = 1920;
    f.pane.DisplayScript(f.script, &editor, 0);
    f.pane.PrompterResized(1920, 1080);
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.copiedSoFar() > 0; }, 60000));
    EXPECT_LT(f.pane.copiedSoFar(), count);
    // To the end of the last paragraph, which is not copied yet: type there and start a new paragraph.
    QTest::keyClick(&f.editor, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.pane.copiedSoFar(), -1); // complete, and handed to the worker
    QTest::keyClicks(&f.editor, QStringLiteral("typed"));
    QTest::keyClick(&f.editor, Qt::Key_Return);
    QTest::keyClicks(&f.editor, QStringLiteral("more"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 60000));

    EXPECT_EQ(editor.getParagraphCount(), count + 1);
    EXPECT_NE(editor.getXML(), atStart);
    EXPECT_EQ(f.pane.loadedXml(), atStart);
    std::vector<std::u32string> prompted;
    for (int64_t i = 0; i < f.doc().getParagraphCount(); ++i)
        prompted.push_back(f.doc().getParagraph(i)->getText(false));
    EXPECT_EQ(prompted, textAtStart);
}

TEST(PrompterRealUse, AReloadMeasuresTheHeightAgainAndKeepsTheTextUnderTheCue)
{
    struct Change {
        const char* key;
        double value;
    };
    for (const Change& change : {Change{"PrompterFontSize", 80}, Change{"PrompterFontSize", 140},
                                 Change{"LineSpacing", 1.5}, Change{"PrompterMargin", 120}}) {
        SCOPED_TRACE(change.key);
        realpane::Settings settings;
        Pane f(realpane::scriptRtf(30));
        ASSERT_TRUE(f.load(1920, 1080));
        tick(f);
        // Somewhere in the middle, inside a line.
        f.prompter().setPosition(std::floor(f.prompter().ScriptHeight() * 0.43));
        tick(f);
        const clsPrompterDoc::LineBox before = f.lineAtCue();
        ASSERT_GE(before.paragraph, 0);
        const int64_t offset =
            f.page()->getParagraph(before.paragraph)->getParent()->getLine(before.line)->getParagraphOffset();
        const double oldHeight = f.prompter().ScriptHeight();

        if (QString::fromLatin1(change.key) == QLatin1String("LineSpacing"))
            QRT_Preferences::setDoubleValue(QString::fromLatin1(change.key), change.value);
        else
            QRT_Preferences::setIntegerValue(QString::fromLatin1(change.key), int64_t(change.value));
        f.pane.Reload();
        ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 60000));
        tick(f);

        // The height is measured again: without the fix it kept the old one and the end came half-way.
        EXPECT_DOUBLE_EQ(f.prompter().ScriptHeight(), f.page()->computePositions());
        EXPECT_NE(f.prompter().ScriptHeight(), oldHeight);
        // The same paragraph is under the cue, on the line that now holds the same text.
        const clsPrompterDoc::LineBox after = f.lineAtCue();
        EXPECT_EQ(after.paragraph, before.paragraph);
        FTParagraph& paragraph = *f.page()->getParagraph(after.paragraph)->getParent();
        const int64_t start = paragraph.getLine(after.line)->getParagraphOffset();
        const int64_t end = after.line + 1 < paragraph.getLineCount()
                                ? paragraph.getLine(after.line + 1)->getParagraphOffset()
                                : INT64_MAX;
        EXPECT_LE(start, offset);
        EXPECT_LT(offset, end);
    }
}

TEST(PrompterRealUse, EveryLineAndCuePointMoveLandsTheLinesTopExactlyAtTheCue)
{
    struct Case {
        int64_t size;
        double spacing;
    };
    for (const Case& c : {Case{100, 1.0}, Case{72, 1.5}, Case{133, 1.15}}) {
        SCOPED_TRACE(QStringLiteral("size %1 spacing %2").arg(c.size).arg(c.spacing).toStdString());
        realpane::Settings settings;
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), c.size);
        QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), c.spacing);
        Pane f(realpane::scriptRtf(24));
        ASSERT_TRUE(f.load(1920, 1080));
        clsPrompter& p = f.prompter();
        p.Speed = 0;
        p.GotoBeginning();
        tick(f);
        const auto lines = allLines(f);
        ASSERT_GT(lines.size(), 60u);

        // Next Line walks every line once, each top at the cue, and stops on the last.
        for (size_t k = 1; k < lines.size(); ++k) {
            p.GotoNextLine();
            const clsPrompterDoc::LineBox box = f.lineAtCue();
            ASSERT_EQ(std::make_pair(box.paragraph, box.line), lines[k]) << "press " << k;
            ASSERT_EQ(p.LineTop(), p.CuePosition()) << "press " << k;
            ASSERT_DOUBLE_EQ(p.Position(), double(box.top)) << "press " << k;
        }
        const double last = p.Position();
        p.GotoNextLine();
        EXPECT_DOUBLE_EQ(p.Position(), last);

        // Previous Line walks them back.
        for (size_t k = lines.size() - 1; k-- > 0;) {
            p.GotoPreviousLine();
            const clsPrompterDoc::LineBox box = f.lineAtCue();
            ASSERT_EQ(std::make_pair(box.paragraph, box.line), lines[k]) << "back to " << k;
            ASSERT_EQ(p.LineTop(), p.CuePosition()) << "back to " << k;
        }
        p.GotoPreviousLine();
        EXPECT_DOUBLE_EQ(p.Position(), 0);

        // Cue points forwards and back, from the middle of the first line.
        std::vector<std::pair<int64_t, int64_t>> cues;
        for (const auto& line : lines)
            if (isCueLine(f, line.first, line.second))
                cues.push_back(line);
        ASSERT_GE(cues.size(), 4u);
        p.setPosition(3);
        tick(f);
        for (size_t k = 0; k < cues.size(); ++k) {
            p.GotoNextCuePoint();
            const clsPrompterDoc::LineBox box = f.lineAtCue();
            ASSERT_EQ(std::make_pair(box.paragraph, box.line), cues[k]) << "cue " << k;
            ASSERT_EQ(p.LineTop(), p.CuePosition()) << "cue " << k;
        }
        const double lastCue = p.Position();
        p.GotoNextCuePoint();
        EXPECT_DOUBLE_EQ(p.Position(), lastCue);
        for (size_t k = cues.size() - 1; k-- > 0;) {
            p.GotoPreviousCuePoint();
            const clsPrompterDoc::LineBox box = f.lineAtCue();
            ASSERT_EQ(std::make_pair(box.paragraph, box.line), cues[k]) << "back to cue " << k;
            ASSERT_EQ(p.LineTop(), p.CuePosition()) << "back to cue " << k;
        }
        const double firstCue = p.Position();
        p.GotoPreviousCuePoint();
        EXPECT_DOUBLE_EQ(p.Position(), firstCue);
    }
}

TEST(PrompterRealUse, TheDrawnLinesSitInTheBoxesTheMovesUse)
{
    // Each drawn line records its baseline; it lies inside the line's box at every scroll position.
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(12));
    ASSERT_TRUE(f.load(1920, 1080));
    clsPrompter& p = f.prompter();
    tick(f);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (const double share : {0.0, 0.37, 0.81}) {
        p.setPosition(std::round(p.ScriptHeight() * share));
        tick(f);
        Graphics g(&image);
        const int64_t position = int64_t(std::llround(p.Position()));
        p.DrawText(&g, position, 50, 1080);
        const clsPrompterDoc::LineBox box = f.lineAtCue();
        FTLine& line = *f.page()->getParagraph(box.paragraph)->getParent()->getLine(box.line);
        const int64_t top = box.top - position + p.CuePosition();
        EXPECT_EQ(top, p.CuePosition() - (position - box.top));
        EXPECT_GT(line.getYPos(), top);
        EXPECT_LT(line.getYPos(), top + box.height);
    }
}

TEST(PrompterRealUse, TabStopsGrowWithTheTextSoColumnsStayApart)
{
    // Stops at 1 and 2 inches in the editor; default-size text grows by 100 ÷ 12, and the stops with it.
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(5));
    ASSERT_TRUE(f.load(1920, 1080));
    const double factor = 100.0 / 12.0;
    bool found = false;
    for (int64_t i = 0; i < f.doc().getParagraphCount(); ++i) {
        FTParagraph& paragraph = *f.doc().getParagraph(i);
        const std::u32string text = paragraph.getText(false);
        if (text.find(U"1,1\t1,2\t1,3") == std::u32string::npos)
            continue;
        found = true;
        ASSERT_EQ(paragraph.getLineCount(), 1) << "the row stays on one line";
        FTLine& line = *paragraph.getLine(0);
        const int64_t second = int64_t(text.find(U"1,2"));
        const int64_t third = int64_t(text.find(U"1,3"));
        // Without the fix both columns collapsed to a few pixels after the first.
        EXPECT_NEAR(line.getOffsetWidth(second, 1.0), 72 * factor, 2);
        EXPECT_NEAR(line.getOffsetWidth(third, 1.0), 144 * factor, 2);
    }
    EXPECT_TRUE(found);
    // The control's default stop grew by the same factor; a second pass does not compound it.
    EXPECT_NEAR(f.control.DefaultTabStop(), 0.5 * factor, 1e-9);
    f.pane.Reload();
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 60000));
    EXPECT_NEAR(f.control.DefaultTabStop(), 0.5 * factor, 1e-9);
}

namespace {

// A model object as the checks below see it: a share of it and the control it is bound to.
struct ModelObject {
    std::shared_ptr<const void> share;
    FTControl* control = nullptr;
};

template <class T>
ModelObject modelObject(const std::shared_ptr<T>& object)
{
    return {object, object->parentControl};
}

ModelObject modelObject(const std::shared_ptr<FTLine>& line)
{
    return {line, line->parentControl()};
}

// Every model object a document holds, its layout included, kept alive by the list: paragraphs with their
// tab stops, items (and a run's own style), lines with their items, pieces, pages and both style tables.
std::vector<ModelObject> objectsOf(FTDocument& doc)
{
    std::vector<ModelObject> out;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> p = doc.getParagraph(i);
        out.push_back(modelObject(p));
        for (const auto& stop : p->getTabStops())
            out.push_back(modelObject(stop));
        for (int64_t k = 0; k < p->getItemCount(); ++k) {
            out.push_back(modelObject(p->getItem(k)));
            if (const auto run = std::dynamic_pointer_cast<FTStyleRun>(p->getItem(k)); run && run->defaultCharacterStyle())
                out.push_back(modelObject(run->defaultCharacterStyle()));
        }
        for (int64_t j = 0; j < p->getLineCount(); ++j) {
            const std::shared_ptr<FTLine> line = p->getLine(j);
            out.push_back(modelObject(line));
            for (int64_t k = 0; k < line->getItemCount(); ++k)
                out.push_back(modelObject(line->getItem(k)));
        }
    }
    for (int64_t n = 0; n < doc.getNumberOfPages(); ++n) {
        const std::shared_ptr<FTPage> page = doc.getPage(n);
        out.push_back(modelObject(page));
        for (int64_t i = 0; i < page->getParagraphCount(); ++i)
            out.push_back(modelObject(page->getParagraph(i)));
    }
    for (const auto& entry : doc.getCharacterStyles()->entries())
        out.push_back(modelObject(entry.second));
    for (const auto& entry : doc.getParagraphStyles()->entries())
        out.push_back(modelObject(entry.second));
    return out;
}

std::vector<std::u32string> textsOf(FTDocument& doc)
{
    std::vector<std::u32string> texts;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
        texts.push_back(doc.getParagraph(i)->getText(false));
    return texts;
}

} // namespace

// A next script while one is shown. The start copies the editor's document on the main thread and the
// worker writes and reads only its own copies, so the editor may change its text and styles, or replace
// them, while the worker runs: the script prompted is the one the load started from, and no object of the
// prompter's copy is the editor's or bound to any control but the hidden one. What the prompter showed is
// freed by the new load's thread. The thread sanitizer runs this too.
TEST(PrompterRealUse, ALoadSharesNothingWithTheEditorAndFreesTheOldScriptOnItsThread)
{
    realpane::Settings settings;
    Pane f(realpane::scriptRtf(40, true));
    ASSERT_TRUE(f.load(1920, 1080));
    std::vector<std::weak_ptr<const void>> shown;
    for (const auto& object : objectsOf(f.doc()))
        shown.push_back(object.share);
    ASSERT_GT(shown.size(), 1000u);
    std::vector<std::weak_ptr<FTParagraph>> shownParagraphs;
    for (int64_t i = 0; i < f.doc().getParagraphCount(); ++i)
        shownParagraphs.push_back(f.doc().getParagraph(i));

    FTDocument& editor = *f.editor.getDoc();
    const std::vector<std::u32string> started = textsOf(editor);
    const std::vector<ModelObject> editorObjects = objectsOf(editor);
    const void* before = f.pane.lastLoad();
    f.pane.DisplayScript(f.script, &editor, 0);
    // Emptying the prompter has freed nothing on the main thread.
    for (const auto& paragraph : shownParagraphs)
        ASSERT_FALSE(paragraph.expired());
    // The copy is taken a slice per tick; the user's input completes it first (a test of its own), code
    // that changes the editor's model directly waits for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.lastLoad() != before && f.pane.copiedSoFar() < 0; }));

    // The copy has been made and the worker may be at work on it.
    editor.getParagraph(0)->insertString(1, U"changed ");
    for (const auto& entry : editor.getCharacterStyles()->entries())
        entry.second->setFontSize(40);
    f.editor.setRTF(realpane::scriptRtf(3));
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 60000));

    EXPECT_EQ(textsOf(f.doc()), started);
    const std::vector<ModelObject> copied = objectsOf(f.doc());
    std::set<const void*> editors;
    for (const auto& object : editorObjects)
        editors.insert(object.share.get());
    for (const auto& object : objectsOf(editor))
        editors.insert(object.share.get());
    int64_t shared = 0;
    int64_t elsewhere = 0;
    for (const auto& object : copied) {
        shared += editors.count(object.share.get()) != 0 ? 1 : 0;
        elsewhere += object.control != &f.control ? 1 : 0;
    }
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(elsewhere, 0);
    int64_t alive = 0;
    for (const auto& object : shown)
        alive += object.expired() ? 0 : 1;
    EXPECT_EQ(alive, 0) << "of " << shown.size() << " objects of the script shown before";
}
