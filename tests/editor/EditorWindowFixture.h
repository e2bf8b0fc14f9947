// Real script editor windows made by a real script manager, with scripted dialogs, a spell checker whose
// answers the test sets, fake prompter windows, mini prompters that count their reloads, a private
// preference store and full-HD screens.
#pragma once

#include "EditorHooks.h"
#include "EditorTestSupport.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "ScriptedFileDialogService.h"
#include "FileTypes.h"
#include "NullPrompterWindow.h"
#include "IPrompterWindowReload.h"
#include "QRTSC.h"
#include "QRT_Preferences.h"
#include "ScreenHB.h"
#include "ScriptEditorFixture.h"
#include "ScriptWindows.h"
#include "Text.h"
#include "Timer.h"
#include "cCustomTabs.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptPrompter.h"
#include "clsMacColorPicker.h"
#include "AppColors.h"
#include "clsScript.h"
#include "clsScriptManager.h"
#include "mPrompter.h"
#include "cboFontComboBox.h"
#include "cboFontSizeComboBox.h"
#include "ccScriptFileMenu.h"
#include "winScriptEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace editortest {

// A prompter window as the settings broadcast finds it: a top-level window that counts its reloads.
class ReloadCounter : public QWidget, public IPrompterWindowReload {
public:
    void Reload() override { ++reloads; }
    int reloads = 0;
};

// A mini prompter that counts the script hand-overs and reloads it is asked for.
class CountingMiniPrompter : public ccMiniPrompterDirect {
public:
    using ccMiniPrompterDirect::ccMiniPrompterDirect;
    void DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget* editor) override
    {
        ++displays;
        ccMiniPrompterDirect::DisplayScript(script, doc, editor);
    }
    void Reload() override
    {
        ++reloads;
        ccMiniPrompterDirect::Reload();
    }
    int displays = 0;
    int reloads = 0;
};

// A prompter window that only counts its reloads; it stands for a running prompter.
class StubPrompter : public testsupport::NullPrompterWindow {
public:
    void Reload() override { ++reloads; }
    int reloads = 0;
};

class EditorWindowFixture : public ::testing::Test {
protected:
    EditorWindowFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        _InitFileTypes();
        ScreenHB::setScaleFactors(std::vector<double>{1.0});
        QRTSC::Reset();
        QRTSC::setFactory(factory);
        AppColors::MacColorPicker = &picker;
        // Paste is offered by what the clipboard holds: every test starts with it empty.
        QApplication::clipboard()->clear();
        MessageDialogService::setInstance(messages);
        FileDialogService::setInstance(files);
        ScriptWindows::setEditorFactory([] { return winScriptEditor::Create(); });
        winScriptEditor::setMiniPrompterFactory([](winScriptEditor& window, QWidget* page) {
            return new CountingMiniPrompter(&window, page);
        });
    }
    ~EditorWindowFixture() override
    {
        for (int64_t i = manager.ScriptList().ItemCount() - 1; i >= 0; --i) {
            const auto script = manager.ScriptList().Item(i);
            script->setModified(false);
            if (script->Editor() != nullptr)
                script->Editor()->Close();
        }
        for (const auto& window : unbound)
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mPrompter::CloseStandBy();
        winScriptEditor::setMiniPrompterFactory({});
        ScriptWindows::setEditorFactory({});
        EditorHooks::Reset();
        QRTSC::Reset();
        MessageDialogService::setInstance(nullptr);
        FileDialogService::setInstance(nullptr);
        ScreenHB::SetScreens(std::nullopt);
        AppColors::MacColorPicker = nullptr;
        QRT_Preferences::setMyDict(nullptr);
    }

    // A new untitled script in a new window, as File > New makes it.
    winScriptEditor& newWindow()
    {
        manager.FileNewAction();
        auto* window = dynamic_cast<winScriptEditor*>(manager.ScriptList().Item(manager.ScriptList().ItemCount() - 1)
                                                          ->Editor());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // A new script's window at full HD, shown and active, with its editor focused, as the user meets it.
    winScriptEditor& shownWindow()
    {
        winScriptEditor& w = newWindow();
        w.setGeometry(0, 0, 1920, 1080);
        w.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_TRUE(testsupport::waitUntil([&] { return w.vuvScript->hasFocus(); }));
        return w;
    }
    // A window made and opened but never given a script.
    winScriptEditor* unboundWindow()
    {
        auto* window = winScriptEditor::Create();
        unbound.emplace_back(window);
        return window;
    }
    static CountingMiniPrompter* mini(winScriptEditor& w)
    {
        return dynamic_cast<CountingMiniPrompter*>(w.MiniPrompter());
    }
    static QString text(winScriptEditor& w, int64_t paragraph = 0)
    {
        return Text::fromU32(w.getDoc()->getParagraph(paragraph)->getText(false));
    }
    static void setPref(const char* key, bool value)
    {
        QRT_Preferences::setBooleanValue(QString::fromLatin1(key), value);
    }
    // Shows the window on screen at `size`, its top left corner at the screen's, and lets the resize
    // that follows come to rest.
    static void showAt(winScriptEditor& w, QSize size)
    {
        w.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.setGeometry(QRect(QPoint(0, 0), size));
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.size() == size; }, 20000));
        w.FinishResize();
    }
    // A click in the middle of the page's tab, as the user chooses a page.
    static void clickTab(winScriptEditor& w, EditorPage page)
    {
        cCustomTabs& tabs = *w.ccTabMain;
        int left = -1;
        int right = -1;
        for (int x = 0; x < tabs.width(); ++x) {
            if (tabs.TabAt(x) != int64_t(page))
                continue;
            if (left < 0)
                left = x;
            right = x;
        }
        ASSERT_GE(left, 0) << "no tab for page " << int64_t(page);
        QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, QPoint((left + right) / 2, tabs.height() / 2));
        ASSERT_EQ(tabs.Value(), int64_t(page));
    }

    clsMacColorPicker picker;
    clsScriptManager manager;
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
    std::shared_ptr<ScriptedFileDialogService> files = std::make_shared<ScriptedFileDialogService>();
    std::vector<QPointer<winScriptEditor>> unbound;
    QTemporaryDir folder;
};

} // namespace editortest
