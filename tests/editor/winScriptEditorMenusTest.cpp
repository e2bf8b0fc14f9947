// The window's menus: which items it offers and checks, the Edit items reaching the focused editor,
// saving beside other windows and other programs, printing a page range to PDF, and the Preferences command.
#include "EditorWindowFixture.h"

#include "FormattedText.h"
#include "IPrompterWindowReload.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "PrompterTextControl.h"
#include "mPreferences.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

using namespace editortest;

class winScriptEditorMenus : public EditorWindowFixture {
protected:
    ~winScriptEditorMenus() override
    {
        bar().setFrontWindowProvider({});
        bar().setFocusProvider({});
    }
    static OrvelaMenuBar& bar() { return OrvelaMenuBar::shared(); }
    // The menus refreshed with `w` in front and nothing focused.
    void refreshWith(winScriptEditor* w)
    {
        bar().setFrontWindowProvider([w] { return w; });
        bar().setFocusProvider([] { return nullptr; });
        bar().refresh();
    }
    static OrvelaMenuItem* item(const char* name) { return bar().findItem(QString::fromLatin1(name)); }
    static bool enabled(const char* name) { return item(name)->isEnabled(); }
    static bool checked(const char* name) { return item(name)->isChecked(); }
    static std::vector<bool> fileItems()
    {
        return {enabled("FileSave"), enabled("FileSaveAs"), enabled("FileReverttoSaved")};
    }

    // A native script file holding `text`, as another copy of the program would have written it.
    static QByteArray nativeScript(const QString& text)
    {
        FormattedText control;
        control.Event_Open();
        control.setText(text);
        return control.getDoc()->getXML().toUtf8();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // `w` at full-HD size, active, with the keyboard focus in its script.
    static void focus(winScriptEditor& w)
    {
        w.setGeometry(0, 0, 1920, 1080);
        w.Show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.vuvScript->hasFocus(); }));
    }
    // The user types `text` and presses `key` with `modifiers` in the focused window.
    static void typeThenPress(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
        QTest::keyClick(focused, key, modifiers);
    }
    // File > Open on `path` while no untouched window could take it: the new window it opens in.
    winScriptEditor& openThroughDialog(const QString& path)
    {
        files->enqueue(path);
        const int64_t before = manager.ScriptList().ItemCount();
        manager.FileOpenAction();
        EXPECT_EQ(manager.ScriptList().ItemCount(), before + 1);
        const std::shared_ptr<clsScript> script = manager.ScriptList().Item(manager.ScriptList().ItemCount() - 1);
        EXPECT_EQ(script->File(), QFileInfo(path).absoluteFilePath());
        return *dynamic_cast<winScriptEditor*>(script->Editor());
    }
};

TEST_F(winScriptEditorMenus, TheFileItemsFollowTheScript)
{
    refreshWith(unboundWindow());
    EXPECT_EQ(fileItems(), (std::vector<bool>{false, false, false}));

    winScriptEditor& w = newWindow();
    refreshWith(&w);
    EXPECT_EQ(fileItems(), (std::vector<bool>{true, true, false})); // no file
    files->enqueue(folder.filePath(QStringLiteral("s.ov6s")));
    ASSERT_TRUE(w.Script()->SaveAs());
    refreshWith(&w);
    EXPECT_EQ(fileItems(), (std::vector<bool>{false, true, false})); // saved
    w.Script()->setModified(true);
    refreshWith(&w);
    EXPECT_EQ(fileItems(), (std::vector<bool>{true, true, true})); // saved and modified
    EXPECT_TRUE(enabled("FilePrint"));
    EXPECT_TRUE(enabled("FilePageSetup"));
    EXPECT_TRUE(enabled("EditFind"));
}

// Given news.ov6s open in window A and other text in window B, when B's Save As chooses news.ov6s, then
// an alert names window A and nothing is written: B keeps its title, its text and its unsaved changes,
// and A still saves its own file without a question. Without the mend B took the file, both windows were
// bound to it, and each one's Ctrl+S wrote over the other's text without a word.
TEST_F(winScriptEditorMenus, SaveAsOntoAFileAnotherWindowHoldsIsRefused)
{
    const QString news = folder.filePath(QStringLiteral("news.ov6s"));
    const QByteArray original = nativeScript(QStringLiteral("Evening news"));
    writeFile(news, original);
    winScriptEditor& a = openThroughDialog(news);
    winScriptEditor& b = newWindow();
    focus(b);
    // Save As asks for a file; the user picks news.ov6s and confirms replacing it.
    files->enqueue(news);
    typeThenPress(QStringLiteral("Weather at ten"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(files->requests().size(), size_t(2));

    ASSERT_EQ(messages->requests.size(), 1u) << "no alert: B took the file";
    const MessageDialogService::Request& r = messages->requests[0];
    EXPECT_EQ(r.message, QStringLiteral("\"news.ov6s\" is open in the window \"%1\".").arg(a.Script()->Title()));
    EXPECT_EQ(r.explanation, QStringLiteral("Nothing was saved. Close that window first, or save under another name."));
    EXPECT_EQ(r.actionCaption, QStringLiteral("OK"));
    EXPECT_FALSE(r.cancelVisible || r.alternateVisible);
    EXPECT_EQ(r.parent, &b);
    EXPECT_EQ(readFile(news), original) << "A's file on disk untouched";
    EXPECT_FALSE(b.Script()->IsSaved());
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Untitled 1[*]"));
    EXPECT_TRUE(b.Script()->Modified());
    EXPECT_EQ(text(b), QStringLiteral("Weather at ten"));

    // A, the file's one window, edits and saves: written, and not asked about (nobody else wrote it).
    messages->requests.clear();
    focus(a);
    typeThenPress(QStringLiteral("Late "), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!a.Script()->Modified());
    EXPECT_TRUE(messages->requests.empty());
    EXPECT_EQ(readFile(news), a.getXML().toUtf8());
    EXPECT_EQ(text(a), QStringLiteral("Late Evening news"));
    EXPECT_TRUE(b.Script()->Modified());
}

// Given a script open in a full-HD window and changed there, when its file is changed on disk behind the
// window's back and the user presses Ctrl+S, then the window asks, naming the file, before it writes:
// Cancel writes nothing and keeps the unsaved changes, Replace writes the window's text, and the next
// save asks nothing. A file deleted meanwhile has nothing to lose and is written unasked. Without the
// mend every case wrote over the other version unasked.
TEST_F(winScriptEditorMenus, SavingAFileChangedOnDiskAsksFirst)
{
    using B = MessageDialogService::Button;
    enum class Behind { Rewritten, Touched, Deleted };
    struct Case {
        const char* name;
        Behind behind;
        B answer;
        bool asked;
        bool written;
    };
    const std::vector<Case> cases{
        {"rewritten, Cancel", Behind::Rewritten, B::Cancel, true, false},
        {"rewritten, Replace", Behind::Rewritten, B::Action, true, true},
        {"same size, only its time changed, Cancel", Behind::Touched, B::Cancel, true, false},
        {"deleted", Behind::Deleted, B::Cancel, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("news%1.ov6s").arg(++n);
        const QString path = folder.filePath(name);
        writeFile(path, nativeScript(QStringLiteral("Evening news")));
        winScriptEditor& w = openThroughDialog(path);
        focus(w);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Late "));

        const QByteArray elsewhere = c.behind == Behind::Rewritten ? nativeScript(QStringLiteral("Morning news at six"))
                                                                   : readFile(path);
        if (c.behind == Behind::Deleted) {
            ASSERT_TRUE(QFile::remove(path));
        } else {
            writeFile(path, elsewhere);
            if (c.behind == Behind::Touched) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
            }
        }
        messages->requests.clear();
        messages->answers = {c.answer};
        typeThenPress(QString(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!messages->requests.empty() || !w.Script()->Modified());

        ASSERT_EQ(messages->requests.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const MessageDialogService::Request& r = messages->requests[0];
            EXPECT_EQ(r.message, QStringLiteral("\"%1\" has been changed on disk since this window opened or saved it.")
                                     .arg(name));
            EXPECT_EQ(r.actionCaption, QStringLiteral("Replace"));
            EXPECT_TRUE(r.cancelVisible);
            EXPECT_EQ(r.cancelCaption, QStringLiteral("Cancel"));
            EXPECT_EQ(r.parent, &w);
        }
        EXPECT_EQ(w.Script()->Modified(), !c.written);
        EXPECT_EQ(readFile(path), c.written ? w.getXML().toUtf8() : elsewhere);
        EXPECT_EQ(w.windowTitle(), name + QStringLiteral("[*]"));

        if (c.written) {
            // The file as written is the window's own: the next save asks nothing.
            messages->requests.clear();
            messages->answers.clear();
            typeThenPress(QStringLiteral("!"), Qt::Key_S, Qt::ControlModifier);
            QTRY_VERIFY(!w.Script()->Modified());
            EXPECT_TRUE(messages->requests.empty());
            EXPECT_EQ(readFile(path), w.getXML().toUtf8());
        }
    }
}

TEST_F(winScriptEditorMenus, CheckMarksFollowTheSelection)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("one\ntwo"));
    FTDocument& doc = *w.getDoc();
    struct Spacing {
        double value;
        const char* checkedItem;
    };
    const char* spacingItems[] = {"LineSpacing_1", "LineSpacing_15", "LineSpacing_2", "LineSpacing_25",
                                  "LineSpacing_3"};
    for (const Spacing& s : {Spacing{1, "LineSpacing_1"}, Spacing{1.5, "LineSpacing_15"}, Spacing{2, "LineSpacing_2"},
                             Spacing{2.5, "LineSpacing_25"}, Spacing{3, "LineSpacing_3"}, Spacing{1.25, ""}}) {
        doc.getParagraph(0)->setLineSpacing(s.value);
        doc.getParagraph(1)->setLineSpacing(1);
        refreshWith(&w);
        for (const char* name : spacingItems)
            EXPECT_EQ(checked(name), QString::fromLatin1(name) == QString::fromLatin1(s.checkedItem))
                << s.value << " " << name;
    }

    // Fonts by name whatever the case; sizes only at the nine values.
    QMenu* fonts = bar().menuOf(QStringLiteral("FormatFont"));
    ASSERT_NE(fonts, nullptr);
    auto* arial = new OrvelaMenuItem(QStringLiteral("FontTIMESNEWROMAN"), QStringLiteral("TIMES NEW ROMAN"), fonts);
    auto* courier = new OrvelaMenuItem(QStringLiteral("FontCourier"), QStringLiteral("Courier New"), fonts);
    fonts->addAction(arial);
    fonts->addAction(courier);
    doc.setSelectionRange(0, 0, 0, 3);
    w.vuvScript->changeBoldStyle();
    w.vuvScript->changeCenterAlignment();
    w.vuvScript->changeSize(11);
    refreshWith(&w);
    EXPECT_TRUE(arial->isChecked());
    EXPECT_TRUE(arial->isEnabled());
    EXPECT_FALSE(courier->isChecked());
    EXPECT_TRUE(checked("StyleBold"));
    EXPECT_FALSE(checked("StyleItalic"));
    EXPECT_TRUE(checked("AlignmentCenter"));
    for (const char* size : {"Size9", "Size10", "Size12", "Size14", "Size18", "Size24", "Size32", "Size48", "Size72"}) {
        EXPECT_TRUE(enabled(size)) << size;
        EXPECT_FALSE(checked(size)) << size;
    }
    w.vuvScript->changeSize(14);
    refreshWith(&w);
    EXPECT_TRUE(checked("Size14"));

    // Coinciding selection ends: every Style, Alignment, Font and Size item enabled and unchecked.
    doc.setSelectionRange(0, 1, 0, 1);
    refreshWith(&w);
    for (const char* name : {"StyleBold", "StylePlain", "StyleStrikethrough", "AlignmentCenter", "AlignmentLeft",
                             "Size14"}) {
        EXPECT_TRUE(enabled(name)) << name;
        EXPECT_FALSE(checked(name)) << name;
    }
    EXPECT_TRUE(arial->isEnabled());
    EXPECT_FALSE(arial->isChecked());
    EXPECT_TRUE(checked("EditSpellCheck"));
    delete arial;
    delete courier;

    // The menu's Strikethrough item finds the handler bound as StyleStrikeThrough.
    EXPECT_TRUE(w.hasMenuHandler(QStringLiteral("StyleStrikethrough")));
    bar().setFrontWindowProvider([&w] { return &w; });
    EXPECT_TRUE(bar().handlerReachable(QStringLiteral("StyleStrikethrough")));
}

// Given a full-HD window whose script has line spacing 2, chosen from Format > Line Spacing, when the user
// clicks the Operator tab, and then the Edit tab, then the menu still marks 2, the paragraphs keep their
// spacing and the script is not changed; only the mini prompter's copy takes the preferred spacing. Before
// the mend, showing the Operator page gave every paragraph the preferred spacing (1), unmarked.
TEST_F(winScriptEditorMenus, VisitingTheOperatorPageKeepsTheLineSpacingTheMenuShows)
{
    ASSERT_EQ(mPreferences::LineSpacing(), 1.0);
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("The first paragraph.\nThe second one.\nThe third."));
    showAt(w, QSize(1920, 1080));
    bar().setFrontWindowProvider([&w] { return &w; });
    bar().setFocusProvider([&w] { return w.vuvScript; });
    QMenu* spacing = bar().menuOf(QStringLiteral("FormatLineSpacing"));
    ASSERT_NE(spacing, nullptr);
    // Opens Format > Line Spacing as the user does and answers which item carries the check mark.
    const auto markedSpacing = [&] {
        spacing->popup(w.mapToGlobal(QPoint(200, 200)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(spacing));
        QString marked;
        for (QAction* a : spacing->actions())
            if (a->isChecked())
                marked += a->text();
        spacing->hide();
        return marked;
    };

    spacing->popup(w.mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(spacing));
    QAction* two = item("LineSpacing_2");
    QTest::mouseClick(spacing, Qt::LeftButton, Qt::NoModifier, spacing->actionGeometry(two).center());
    ASSERT_EQ(w.getDoc()->getParagraph(1)->getLineSpacing(), 2.0);
    w.Script()->setModified(false);
    ASSERT_EQ(markedSpacing(), QStringLiteral("2"));

    clickTab(w, EditorPage::Operator);
    ccMiniPrompterDirect* m = w.MiniPrompter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->Pane().PrompterTimer() != nullptr; }, 20000));
    EXPECT_EQ(m->PaneTextControl()->getDoc()->getParagraph(1)->getLineSpacing(), 1.0);
    EXPECT_EQ(markedSpacing(), QStringLiteral("2"));

    clickTab(w, EditorPage::Edit);
    EXPECT_EQ(markedSpacing(), QStringLiteral("2"));
    for (int64_t i = 0; i < w.getDoc()->getParagraphCount(); ++i)
        EXPECT_EQ(w.getDoc()->getParagraph(i)->getLineSpacing(), 2.0) << i;
    EXPECT_FALSE(w.Script()->Modified());
}

TEST_F(winScriptEditorMenus, TheEditItemsReachTheFocusedEditor)
{
    winScriptEditor& w = newWindow();
    w.setText(QStringLiteral("abc"));
    FTDocument& doc = *w.getDoc();
    bar().setFrontWindowProvider([&w] { return &w; });
    bar().setFocusProvider([&w] { return w.vuvScript; });
    auto run = [](const char* name) { return bar().dispatch(QString::fromLatin1(name)); };

    ASSERT_TRUE(run("EditSelectAll"));
    EXPECT_TRUE(doc.isSelected());
    ASSERT_TRUE(run("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    ASSERT_TRUE(run("EditCut"));
    EXPECT_EQ(text(w), QString());
    ASSERT_TRUE(run("EditUndo"));
    EXPECT_EQ(text(w), QStringLiteral("abc"));
    ASSERT_TRUE(run("EditRedo"));
    EXPECT_EQ(text(w), QString());
    ASSERT_TRUE(run("EditPaste"));
    EXPECT_EQ(text(w), QStringLiteral("abc"));
    run("EditSelectAll");
    ASSERT_TRUE(run("EditClear"));
    EXPECT_EQ(text(w), QString());
}

TEST_F(winScriptEditorMenus, PrintingAPageRangeToPdf)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    winScriptEditor& w = newWindow();
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1 of the script").arg(i);
    w.setText(lines.join(QLatin1Char('\n')));

    const QString file = folder.filePath(QStringLiteral("script.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    EditorHooks::setPageSetup([&] { return &printer; });

    // Cancelled: nothing is printed.
    int dialogs = 0;
    EditorHooks::setPrintDialog([&](QPrinter&) {
        ++dialogs;
        return false;
    });
    refreshWith(&w);
    ASSERT_TRUE(bar().dispatch(QStringLiteral("FilePrint")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(file));

    EditorHooks::setPrintDialog([&](QPrinter& p) {
        EXPECT_EQ(&p, &printer);
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    });
    ASSERT_TRUE(bar().dispatch(QStringLiteral("FilePrint")));
    // The job ends when the printer lets go of its file.
    printer.setOutputFileName(QString());
    QProcess info;
    info.start(pdfinfo, {file});
    ASSERT_TRUE(info.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    // The editor is back as it was.
    EXPECT_EQ(w.vuvScript->Mode, FormattedText::Display_Mode::EditView);
    EXPECT_DOUBLE_EQ(w.getDoc()->getLeftMargin(), 0.1);
}

// Given a saved full-HD script, when the user prints it with Ctrl+P, then the script, its title and its
// document are as they were and closing asks nothing. The zoom's return after the print told the window
// that the text had changed, so the title took its unsaved mark and closing asked to save.
TEST_F(winScriptEditorMenus, PrintingLeavesASavedScriptUnmodified)
{
    winScriptEditor& w = shownWindow();
    QTest::keyClicks(w.vuvScript, QStringLiteral("Weather at two"));
    const std::shared_ptr<clsScript> script = w.Script();
    files->enqueue(folder.filePath(QStringLiteral("news.ov6s")));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !script->Modified(); }));
    const QString title = w.windowHandle()->title();
    const QString xml = w.getDoc()->getXML();

    const QString file = folder.filePath(QStringLiteral("news.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    EditorHooks::setPageSetup([&] { return &printer; });
    int dialogs = 0;
    EditorHooks::setPrintDialog([&](QPrinter&) {
        ++dialogs;
        return true;
    });
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return dialogs == 1; }));
    printer.setOutputFileName(QString());
    EXPECT_GT(QFileInfo(file).size(), 0) << "the script was printed";

    EXPECT_FALSE(script->Modified());
    EXPECT_FALSE(w.isWindowModified());
    EXPECT_EQ(w.windowHandle()->title(), title);
    EXPECT_EQ(w.getDoc()->getXML(), xml);
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return script->Editor() == nullptr; }));
    EXPECT_TRUE(messages->requests.empty()) << "closing asked to save";
}

TEST_F(winScriptEditorMenus, PreferencesAreAppliedEverywhereOnlyWhileAPrompterRuns)
{
    winScriptEditor& w = newWindow();
    int shown = 0;
    QWidget* within = nullptr;
    EditorHooks::setShowPreferences([&](QWidget* window) {
        ++shown;
        within = window;
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), 1); // stored, as if by OK
    });
    ReloadCounter prompterWindow;
    prompterWindow.show();

    // Without a prompter window only the mini prompter's cue follows.
    ASSERT_EQ(mini(w)->ScrollModel().PointerType, PrompterPointerType::None);
    refreshWith(&w);
    ASSERT_TRUE(bar().dispatch(QStringLiteral("EditPreferences")));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(within, &w);
    EXPECT_EQ(prompterWindow.reloads, 0);
    EXPECT_EQ(mini(w)->ScrollModel().PointerType, PrompterPointerType::Arrow);

    // With one, the settings are applied once, whichever button closed the dialog.
    StubPrompter running;
    w.Script()->setPrompter(&running);
    EditorHooks::setShowPreferences([&](QWidget*) { ++shown; }); // cancelled
    ASSERT_TRUE(bar().dispatch(QStringLiteral("EditPreferences")));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(prompterWindow.reloads, 1);
    w.Script()->setPrompter(nullptr);
}

TEST_F(winScriptEditorMenus, TheFilePanelsCommandsAndScrollingToAPosition)
{
    winScriptEditor& w = newWindow();
    emit w.oFileMenu->NewScript();
    EXPECT_EQ(manager.ScriptList().ItemCount(), 2);
    files->enqueue(QString()); // the open dialog cancelled
    emit w.oFileMenu->OpenFile();
    EXPECT_EQ(files->requests().back().mode, FileDialogService::Mode::Open);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 2);

    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    w.setText(lines.join(QLatin1Char('\n')));
    FTInsertionOffset offset;
    offset.paragraph = 90;
    offset.offset = 3;
    w.ScrollToOffset(offset);
    EXPECT_EQ(w.getDoc()->getInsertionOffset().paragraph, 90);
    EXPECT_EQ(w.getDoc()->getInsertionOffset().offset, 3);
    EXPECT_FALSE(w.getDoc()->isSelected());
}
