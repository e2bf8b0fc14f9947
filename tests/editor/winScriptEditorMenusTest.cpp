// The window's menus: which items it offers and checks, the Edit items reaching the focused editor,
// printing a page range to PDF, and the Preferences command.
#include "EditorWindowFixture.h"

#include "IPrompterWindowReload.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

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
