// Editor windows with fake prompter windows that count what they are asked, a scripted popup menu, and a
// bug reporter that counts its reports: the fixture of the toolbar and menu command tests.
#pragma once

#include "BugReportDoor.h"
#include "EditorWindowFixture.h"
#include "FTParagraph.h"
#include "ImageButtonHB.h"
#include "ScriptedPopupMenuService.h"
#include "RuntimeException.h"
#include "clsNSColorPanelMBS.h"
#include "clsPrompter.h"

#include <QWidget>

namespace editortest {

// A prompter window that records; a top-level widget, so the settings broadcast reaches it.
class FakePrompterWindow : public QWidget, public testsupport::NullPrompterWindow {
public:
    void Close() override { ++closes; }
    void DisplayScript(const std::shared_ptr<IScript>&, FTDocument* doc, QWidget* editor) override
    {
        ++displays;
        displayedDoc = doc;
        displayedEditor = editor;
        if (failDisplay)
            throw RuntimeException(QStringLiteral("the window could not take the script"));
    }
    void PositionControls() override { ++positions; }
    void SetStartingSpeed(double speed) override { startingSpeeds.push_back(speed); }
    void Show() override { ++shows; }
    void Reload() override { ++reloads; }

    bool failDisplay = false;
    int displays = 0;
    int shows = 0;
    int positions = 0;
    int closes = 0;
    int reloads = 0;
    FTDocument* displayedDoc = nullptr;
    QWidget* displayedEditor = nullptr;
    std::vector<double> startingSpeeds;
};

// The text colour of the character at `offset` of the paragraph; white past its end.
inline Color colorAt(winScriptEditor& w, int64_t paragraph, int64_t offset)
{
    const auto p = w.getDoc()->getParagraph(paragraph);
    int64_t start = 0;
    for (int64_t i = 0; i < p->getItemCount(); ++i) {
        const auto item = p->getItem(i);
        const int64_t length = item->getLength();
        if (offset < start + length)
            return item->textColor();
        start += length;
    }
    return Color::fromRGB(0xFFFFFF);
}

class EditorCommandsFixture : public EditorWindowFixture {
protected:
    EditorCommandsFixture()
    {
        PopupMenuService::setInstance(popups);
        BugReportDoor::setHandler([this](std::exception_ptr) { ++reports; });
        ScriptWindows::setPrompterFactory(
            [this](ScriptWindows::Drawing, ScriptWindows::Presentation, const std::optional<QRect>&) {
                prompters.push_back(std::make_unique<FakePrompterWindow>());
                prompters.back()->failDisplay = failNextDisplay;
                failNextDisplay = false;
                return prompters.back().get();
            });
    }
    ~EditorCommandsFixture() override
    {
        // The fake prompter windows go before the scripts that point at them.
        for (int64_t i = 0; i < manager.ScriptList().ItemCount(); ++i)
            manager.ScriptList().Item(i)->setPrompter(nullptr);
        ScriptWindows::setPrompterFactory({});
        BugReportDoor::setHandler({});
        PopupMenuService::setInstance(nullptr);
    }

    // A new window, shown and active, on the given page.
    winScriptEditor& shownWindow(EditorPage page)
    {
        winScriptEditor& w = newWindow();
        w.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.SetTabPanel(page);
        QCoreApplication::processEvents();
        // On the Operator page the mini prompter loads the script and then runs, as the operator finds it.
        if (page == EditorPage::Operator) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.MiniPrompter()->Pane().PrompterTimer() != nullptr; }));
        }
        return w;
    }
    // The running prompter window of the window's script, as the fake that stands for it.
    static FakePrompterWindow* prompterOf(winScriptEditor& w)
    {
        return dynamic_cast<FakePrompterWindow*>(w.Script()->Prompter());
    }
    static void click(ImageButtonHB* button, Qt::MouseButton which = Qt::LeftButton)
    {
        QTest::mouseClick(button, which, Qt::NoModifier, QPoint(button->width() / 2, button->height() / 2));
    }
    // The rows of the last popup and which of them carried the check mark.
    QStringList lastRows() const
    {
        QStringList rows;
        for (const auto& row : popups->requests.back().rows)
            rows << row.text;
        return rows;
    }
    QStringList lastChecked() const
    {
        QStringList rows;
        for (const auto& row : popups->requests.back().rows)
            if (row.checked)
                rows << row.text;
        return rows;
    }

    std::shared_ptr<ScriptedPopupMenuService> popups = std::make_shared<ScriptedPopupMenuService>();
    std::vector<std::unique_ptr<FakePrompterWindow>> prompters;
    bool failNextDisplay = false;
    int reports = 0;
};

} // namespace editortest
