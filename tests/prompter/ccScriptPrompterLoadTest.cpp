// Tests of the pane's load: the copy made on the loading thread and taken in on the main thread, the text
// width, the starting and ending positions, a next script asked for during a load, a failed load, reload
// and the dialogs' pause. Every load here runs on the real worker thread; the ThreadSanitizer flavour runs
// this file.
#include "ccScriptPrompter.h"

#include "RealPane.h"

#include "FakePrompterHosts.h"
#include "Graphics.h"
#include "MessageDialogService.h"
#include "PrompterFixture.h"
#include "QRT_Preferences.h"
#include "TestSupport.h"
#include "IScript.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <semaphore>
#include <thread>

namespace {

using testsupport::waitUntil;

class FakeEditor : public IScriptEditorWindow {
public:
    void SetTabPanel(EditorPage page) override { panels.push_back(page); }
    std::vector<EditorPage> panels;
};

class FakeScript : public IScript {
public:
    explicit FakeScript(QString title) : m_title(std::move(title)) {}
    QString Title() override { return m_title; }
    IScriptEditorWindow* Editor() override { return &editor; }
    IPrompterWindow* Prompter() override { return prompter; }
    void setPrompter(IPrompterWindow* window) override { prompter = window; }
    void OnPrompterClose(const std::optional<FTInsertionOffset>& offset) override
    {
        ++closes;
        closedAt = offset;
    }

    FakeEditor editor;
    IPrompterWindow* prompter = nullptr;
    int closes = 0;
    std::optional<FTInsertionOffset> closedAt;

private:
    QString m_title;
};

// Records the alerts instead of showing them.
class AlertRecorder : public MessageDialogService {
public:
    Button ShowModal(const Request& request) override
    {
        messages.push_back(request.message + " | " + request.explanation);
        return Button::Action;
    }
    std::vector<QString> messages;
};

// A pane whose loads wait for the test to let each one go, so that a second script can be asked for
// while the first is still being copied.
class GatedPane : public realpane::TestPane {
public:
    using realpane::TestPane::TestPane;
    ~GatedPane() override { gate.release(8); } // never leave a worker waiting

    bool startArmed() const { return tmrStart.isRunning(); }
    // Binds the smallest slice a finish tick can: one paragraph count between looks at the clock.
    void bindInSmallestSlices() { m_iBindSliceNs = 0; }
    // The paragraphs of a finished copy bound so far, while it is not shown yet; -1 otherwise.
    int64_t boundNotShown() const { return m_oLoad && m_oLoad->finished && !m_oLoad->shown ? m_oLoad->bound : -1; }
    bool pending() const { return m_bLoadPending; }
    void fireStart() { tmrStart.fire(); }


    std::counting_semaphore<8> gate{0};
    bool gated = false;

protected:
    std::function<void(PrompterLoad&)> loadWork() override
    {
        if (!gated)
            return ccScriptPrompter::loadWork();
        // The worker touches the semaphore and its load only.
        return [g = &gate](PrompterLoad& load) {
            g->acquire();
            ccScriptPrompter::thrLoad_Run(load);
        };
    }
};

// An editor whose document XML is cut short, as a damaged script would give it.
class DamagedEditorDoc : public clsPrompterDoc {
public:
    using clsPrompterDoc::clsPrompterDoc;
    using clsPrompterDoc::getXML;
    QString getXML() override { return QStringLiteral("<root><FTDocument/><Paragraphs><FTParagraph><FTStyleRun"); }
};

// The editor's script: its own fixture, laid out like the prompter's, with paragraphs of size-20 text.
// The pane prompts it on a 1024-point window with the settings at their defaults, apart from the prompter
// font size at the default style size, so that the copy keeps size 20 and a line is 20 points high.
struct LoadFixture : PrompterFixture {
    LoadFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 12);
        control.inhibitSelections = false;
        pane.SetPrompterWindow(&host);
        pane.oPrompter.SetDocument(doc);
        pane.oPrompter.setWidth(1024);
        pane.oPrompter.setHeight(600);
        MessageDialogService::setInstance(alerts);
    }
    ~LoadFixture()
    {
        MessageDialogService::setInstance(nullptr);
        QRT_Preferences::setMyDict(nullptr);
    }

    // Shows the script and runs the event loop until its load has been taken in and animates.
    bool load(const std::shared_ptr<FakeScript>& script, FTDocument* editorDoc, int64_t width = 0)
    {
        pane.DisplayScript(script, editorDoc, width);
        return waitUntil([this] { return pane.PrompterTimer() != nullptr; }, 20000);
    }

    // The prompter copy's paragraphs' text.
    std::vector<std::u32string> copyText()
    {
        std::vector<std::u32string> out;
        for (int64_t i = 0; i < doc->getParagraphCount(); ++i)
            out.push_back(doc->getParagraph(i)->getText(false));
        return out;
    }

    PrompterFixture editor;
    FakePrompterWindow host;
    GatedPane pane{&control};
    std::shared_ptr<AlertRecorder> alerts = std::make_shared<AlertRecorder>();
    std::shared_ptr<FakeScript> scriptA = std::make_shared<FakeScript>(QStringLiteral("A"));
    std::shared_ptr<FakeScript> scriptB = std::make_shared<FakeScript>(QStringLiteral("B"));
};

} // namespace

TEST(ccScriptPrompterLoad, CopiesTheEditorsParagraphsAndFormatsThemOnTheWorker)
{
    LoadFixture f;
    f.editor.add(U"first");
    f.editor.add(U"second", 30);
    // Text in the default face and size takes the pane's default style.
    std::dynamic_pointer_cast<FTStyleRun>(f.editor.add(U"plain", 12)->getItem(0))->setFont("Times New Roman");
    f.control.displayScale = 2; // the pass divides the prompter size by the display scale
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));

    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"first", U"second", U"plain"}));
    const auto plain = std::dynamic_pointer_cast<FTStyleRun>(f.doc->getParagraph(2)->getItem(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getCharacterStyle(), f.pane.m_iDefaultStyleId);
    ASSERT_NE(plain->defaultCharacterStyle(), nullptr);
    EXPECT_EQ(plain->defaultCharacterStyle()->parentControl, &f.control);
    EXPECT_EQ(f.doc->getCharacterStyle(f.pane.m_iDefaultStyleId)->parentControl, &f.control);
    const auto run = std::dynamic_pointer_cast<FTStyleRun>(f.doc->getParagraph(1)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->fontSize(), 15);                // 30 × 12 ÷ 12 ÷ 2
    EXPECT_EQ(run->parentControl, &f.control);     // moved to the pane's control, off the load's own
    EXPECT_EQ(run->doc, f.doc.get());
    EXPECT_NE(f.doc->getCharacterStyle(f.pane.m_iDefaultStyleId), nullptr); // the pass's default style came along
    EXPECT_EQ(f.host.title, "A");
    EXPECT_TRUE(f.control.readOnly);
    EXPECT_TRUE(f.control.inhibitSelections);
    EXPECT_EQ(f.control.deletions, 1);
    // The editor's document is read, never changed.
    EXPECT_EQ(f.editor.doc->getParagraph(1)->getText(false), U"second");
    EXPECT_EQ(f.alerts->messages.size(), 0u);
}

TEST(ccScriptPrompterLoad, TextWidthIsThePrompterWidthByTheScaleLessBothMargins)
{
    struct Case {
        int64_t prompterWidth;
        double contextScale;
        int64_t margin;
        int64_t textWidth;
    };
    const Case cases[] = {
        {1920, 2, 30, 880}, // 960 − 30 − 50
        {0, 1, 30, 944},    // the window's 1024 − 30 − 50
        {1000, 1, 0, 980},  // the left margin keeps its 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prompterWidth << " at " << c.contextScale);
        LoadFixture f;
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterMargin"), c.margin);
        f.control.contextScale = c.contextScale;
        f.control.displayScale = c.contextScale;
        f.editor.add(U"text");
        ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get(), c.prompterWidth));
        // The control has that width, and the copy is laid out at it (on the worker, or after it).
        EXPECT_EQ(f.control.width, c.textWidth);
        EXPECT_DOUBLE_EQ(f.doc->getPageWidth() * 72.0, double(c.textWidth));
    }
}

TEST(ccScriptPrompterLoad, StartsWithTheBottomOfTheCaretsLineAtTheCue)
{
    struct Case {
        int64_t paragraph, offset;
        double position;
    };
    // Paragraphs of one 20-point line each are 30 points apart (10 points after each); the middle one
    // wraps at 944 points into lines of 44 characters.
    const Case cases[] = {
        {0, 0, 20},  // the first line's bottom
        {1, 3, 50},  // 30 + the first line of the long paragraph
        {1, 50, 70}, // its second line
        {2, 1, 120}, // 30 + 3 lines × 20 + 10, + 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paragraph << ":" << c.offset);
        LoadFixture f;
        f.editor.add(U"aa");
        f.editor.add(std::u32string(25, U'x') + U" " + std::u32string(25, U'y') + U" " + std::u32string(25, U'z'));
        f.editor.add(U"cc");
        f.editor.doc->setInsertionPoint(c.paragraph, c.offset, false);
        ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
        EXPECT_DOUBLE_EQ(f.pane.oPrompter.Position(), c.position);
    }
}

TEST(ccScriptPrompterLoad, ClosingRecordsWherePromptingEndedAndHandsItBack)
{
    LoadFixture f;
    f.editor.add(U"aa");
    f.editor.add(std::u32string(25, U'x') + U" " + std::u32string(25, U'y') + U" " + std::u32string(25, U'z'));
    f.editor.add(U"cc");
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    // The last drawing put every line elsewhere (a band drawn from further down, at an offset): the record
    // follows the document, not where the lines were drawn. Answering from the drawn places, a position
    // inside the long paragraph gave its start.
    QImage image(1024, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Graphics g(&painter);
    f.doc->DrawText(&g, 40, 70, 200);
    painter.end();

    struct Case {
        double position;
        bool recorded;
        int64_t paragraph, offset;
    };
    const Case cases[] = {
        {5, true, 0, 0},
        {80, true, 1, 52}, // the third line of the long paragraph starts after "y…y "
        {55, true, 1, 26}, // the second after "x…x "
        {500, false, 1, 26}, // below the script: the previous record stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        f.pane.oPrompter.setPosition(c.position);
        f.pane.vuvPrompter_Close();
        ASSERT_TRUE(f.pane.PromptEndOffset().has_value());
        EXPECT_EQ(f.pane.PromptEndOffset()->paragraph, c.paragraph);
        EXPECT_EQ(f.pane.PromptEndOffset()->offset, c.offset);
    }

    f.pane.Event_Close();
    EXPECT_EQ(f.scriptA->closes, 1);
    ASSERT_TRUE(f.scriptA->closedAt.has_value());
    EXPECT_EQ(f.scriptA->closedAt->paragraph, 1);
    EXPECT_EQ(f.scriptA->editor.panels, (std::vector<EditorPage>{EditorPage::Edit}));
    EXPECT_EQ(f.pane.PrompterTimer(), nullptr);
}

TEST(ccScriptPrompterLoad, ClosingBeforeAnyPositionHandsBackNone)
{
    LoadFixture f;
    f.editor.add(U"aa");
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    f.pane.oPrompter.setPosition(400);
    f.pane.vuvPrompter_Close();
    f.pane.Event_Close();
    EXPECT_EQ(f.scriptA->closes, 1);
    EXPECT_FALSE(f.scriptA->closedAt.has_value()); // the editor keeps its own scroll position
}

// Without remembering the press, the second start tick found the thread busy and did nothing: the first
// script's text was prompted under the second script's title.
TEST(ccScriptPrompterLoad, NextScriptAskedForDuringALoadIsLoadedAfterIt)
{
    LoadFixture f;
    f.pane.gated = true;
    f.editor.add(U"script a");
    PrompterFixture editorB;
    editorB.add(U"script b");
    editorB.add(U"second paragraph of b");

    f.scriptA->setPrompter(&f.host);
    f.pane.DisplayScript(f.scriptA, f.editor.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.LoadThread().State() == QRT_Thread::ThreadState::Running; }));

    f.scriptB->setPrompter(&f.host);
    f.pane.DisplayScript(f.scriptB, editorB.doc.get(), 0);
    EXPECT_EQ(f.scriptA->prompter, nullptr); // the window passed on to B
    ASSERT_TRUE(waitUntil([&] { return f.pane.pending(); }));

    f.pane.gate.release(2);
    ASSERT_TRUE(waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 20000));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"script b", U"second paragraph of b"}));
    EXPECT_EQ(f.host.title, "B");
    EXPECT_FALSE(f.pane.pending());
    // The copy came laid out from the worker: the main thread laid nothing out.
    EXPECT_TRUE(f.control.widths.empty());
    EXPECT_EQ(f.scriptB->prompter, &f.host);
}

TEST(ccScriptPrompterLoad, AFailedLoadIsReportedAndNothingIsPrompted)
{
    LoadFixture f;
    f.add(U"left over"); // a previous script's text
    DamagedEditorDoc damaged(&f.editor.control, Color::white());
    f.pane.DisplayScript(f.scriptA, &damaged, 0);
    ASSERT_TRUE(waitUntil([&] { return !f.alerts->messages.empty(); }, 20000));

    ASSERT_EQ(f.alerts->messages.size(), 1u);
    EXPECT_TRUE(f.alerts->messages[0].startsWith("The script could not be prepared for prompting. | "))
        << f.alerts->messages[0].toStdString();
    EXPECT_GT(f.alerts->messages[0].size(), QString("The script could not be prepared for prompting. | ").size());
    EXPECT_EQ(f.host.title, "A");
    EXPECT_EQ(f.pane.PrompterTimer(), nullptr); // not animated
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U""})); // the prompter holds nothing of any script
    EXPECT_TRUE(f.control.widths.empty());

    // The next load works as usual.
    f.editor.add(U"fine");
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"fine"}));
    EXPECT_EQ(f.alerts->messages.size(), 1u);
}

TEST(ccScriptPrompterLoad, ReloadFormatsTheCopyAgainWithTheNewSettings)
{
    LoadFixture f;
    f.editor.add(U"words");
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    const auto run = std::dynamic_pointer_cast<FTStyleRun>(f.doc->getParagraph(0)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->fontSize(), 20);

    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 24);
    QRT_Preferences::setDoubleValue(QStringLiteral("LastSpeed"), 0.3);
    f.control.readOnly = false;
    // The editor's text changed since: a reload formats the text the prompter shows, not the editor's.
    f.editor.add(U"typed later");
    f.pane.Reload();
    EXPECT_DOUBLE_EQ(f.pane.oPrompter.Speed, 0.3);
    EXPECT_TRUE(f.control.readOnly);
    ASSERT_TRUE(waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 20000));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"words"}));
    const auto again = std::dynamic_pointer_cast<FTStyleRun>(f.doc->getParagraph(0)->getItem(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->fontSize(), 40); // from the unscaled 20, not compounded
    EXPECT_EQ(again->parentControl, &f.control);
    EXPECT_EQ(f.alerts->messages.size(), 0u);
}

TEST(ccScriptPrompterLoad, DialogsPauseFirstAndSettingsNeedAScript)
{
    LoadFixture f;
    int settings = 0, fits = 0;
    bool runningAtDialog = true;
    f.pane.showSettingsDialog = [&] {
        ++settings;
        runningAtDialog = f.pane.oPrompter.IsRunning();
    };
    f.pane.showFitToTimeDialog = [&] { ++fits; };

    f.pane.oPrompter.Resume();
    f.pane.PromptSettings(); // no script yet
    EXPECT_EQ(settings, 0);
    EXPECT_TRUE(f.pane.oPrompter.IsRunning());

    f.pane.PromptFitToTime();
    EXPECT_EQ(fits, 1);
    EXPECT_FALSE(f.pane.oPrompter.IsRunning());

    f.editor.add(U"x");
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    f.pane.oPrompter.Resume();
    f.pane.PromptSettings();
    EXPECT_EQ(settings, 1);
    EXPECT_FALSE(runningAtDialog);
}

// A second script in the same window is a new copy: the pass must give it the prompter line spacing even
// though the spacing did not change since the first script's pass.
TEST(ccScriptPrompterLoad, EveryNewCopyGetsThePrompterLineSpacing)
{
    LoadFixture f;
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 1.5);
    f.editor.add(U"a");
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    EXPECT_DOUBLE_EQ(f.doc->getParagraph(0)->getLineSpacing(), 1.5);

    PrompterFixture editorB;
    editorB.add(U"b");
    ASSERT_TRUE(f.load(f.scriptB, editorB.doc.get()));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"b"}));
    EXPECT_DOUBLE_EQ(f.doc->getParagraph(0)->getLineSpacing(), 1.5);
}

// Without loading again, the copy under way kept the sizes of the settings it had read before the change.
TEST(ccScriptPrompterLoad, ReloadDuringALoadLoadsTheScriptAgainAfterIt)
{
    LoadFixture f;
    f.pane.gated = true;
    f.editor.add(U"words");
    f.pane.DisplayScript(f.scriptA, f.editor.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.LoadThread().State() == QRT_Thread::ThreadState::Running; }));
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 24);
    f.pane.Reload();
    f.pane.StopAnimation(); // the reload animates at once; the test waits for the load's own start
    EXPECT_TRUE(f.pane.pending());
    f.pane.gate.release(2);
    ASSERT_TRUE(waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 20000));
    const auto run = std::dynamic_pointer_cast<FTStyleRun>(f.doc->getParagraph(0)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->fontSize(), 40);
}

TEST(ccScriptPrompterLoad, NewDocumentIsAFreshPrompterDocumentOnThePanesControl)
{
    LoadFixture f;
    const std::shared_ptr<clsPrompterDoc> d = f.pane.vuvPrompter_NewDocument();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentControl, &f.control);
    EXPECT_NE(d, f.pane.vuvPrompter_NewDocument());
}

// The thread is free as soon as it queues "Finished", before the report reaches the pane. A start in that
// gap began the next load at once, and the late report was then taken for it: its copy, still being made
// on the worker, was taken in and animated.
TEST(ccScriptPrompterLoad, AFinishedReportOnItsWayIsNotTakenForTheNextLoad)
{
    LoadFixture f;
    f.pane.gated = true;
    f.editor.add(U"script a");
    PrompterFixture editorB;
    editorB.add(U"script b");
    f.pane.DisplayScript(f.scriptA, f.editor.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.LoadThread().State() == QRT_Thread::ThreadState::Running; }));

    // The first load ends while the event loop does not run, so its "Finished" stays queued.
    f.pane.gate.release(1);
    while (f.pane.LoadThread().State() == QRT_Thread::ThreadState::Running)
        std::this_thread::yield();
    f.pane.DisplayScript(f.scriptB, editorB.doc.get(), 0);
    f.pane.fireStart();
    EXPECT_TRUE(f.pane.pending());

    // The report arrives, and the second load starts after it; nothing is shown while it waits.
    ASSERT_TRUE(waitUntil([&] {
        return !f.pane.pending() && f.pane.LoadThread().State() == QRT_Thread::ThreadState::Running;
    }));
    testsupport::pump(50);
    EXPECT_EQ(f.pane.PrompterTimer(), nullptr);
    EXPECT_TRUE(f.host.title.isEmpty());

    f.pane.gate.release(1);
    ASSERT_TRUE(waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 20000));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"script b"}));
    EXPECT_EQ(f.host.title, "B");
}

// A long copy is bound to the pane's control a slice per finish tick, then taken in at once: the result is
// the whole script, every object on the pane's control. A next script asked for between two slices drops
// the half-bound copy and shows the next one only.
TEST(ccScriptPrompterLoad, ALongCopyIsBoundInSlicesAndANextScriptBetweenThemShowsOnlyThatOne)
{
    LoadFixture f;
    f.pane.bindInSmallestSlices();
    std::vector<std::u32string> texts;
    for (int i = 0; i < 400; ++i) {
        texts.push_back(U"paragraph " + std::u32string(1, char32_t(U'a' + i % 26)));
        f.editor.add(texts.back());
    }
    ASSERT_TRUE(f.load(f.scriptA, f.editor.doc.get()));
    EXPECT_EQ(f.copyText(), texts);
    int64_t elsewhere = 0;
    for (int64_t i = 0; i < f.doc->getParagraphCount(); ++i) {
        const auto p = f.doc->getParagraph(i);
        elsewhere += p->parentControl != &f.control ? 1 : 0;
        for (int64_t k = 0; k < p->getItemCount(); ++k)
            elsewhere += p->getItem(k)->parentControl != &f.control ? 1 : 0;
    }
    EXPECT_EQ(elsewhere, 0);

    PrompterFixture editorB;
    editorB.add(U"script b");
    f.pane.DisplayScript(f.scriptA, f.editor.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.boundNotShown() > 0; }, 20000));
    EXPECT_LT(f.pane.boundNotShown(), 400);
    f.pane.DisplayScript(f.scriptB, editorB.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 20000));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"script b"}));
    EXPECT_EQ(f.host.title, "B");
}

// A script asked for while the editor's document is still being copied, a slice per tick: the copy is
// dropped and only the new script is shown.
TEST(ccScriptPrompterLoad, ANextScriptAskedForWhileTheCopyIsTakenShowsOnlyThatOne)
{
    LoadFixture f;
    f.pane.copyInSmallestSlices();
    for (int i = 0; i < 200; ++i)
        f.editor.add(U"paragraph of a");
    PrompterFixture editorB;
    editorB.add(U"script b");
    f.pane.DisplayScript(f.scriptA, f.editor.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.copiedSoFar() > 0; }, 20000));
    EXPECT_LT(f.pane.copiedSoFar(), 200);
    EXPECT_NE(f.pane.LoadThread().State(), QRT_Thread::ThreadState::Running); // nothing on the worker yet
    f.pane.DisplayScript(f.scriptB, editorB.doc.get(), 0);
    ASSERT_TRUE(waitUntil([&] { return f.pane.PrompterTimer() != nullptr; }, 20000));
    EXPECT_EQ(f.copyText(), (std::vector<std::u32string>{U"script b"}));
    EXPECT_EQ(f.host.title, "B");
    EXPECT_FALSE(f.pane.pending());
    EXPECT_EQ(f.alerts->messages.size(), 0u);
}
