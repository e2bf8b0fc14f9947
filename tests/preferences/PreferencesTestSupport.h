// Helpers of the preferences dialog's tests: an empty store, scripted dialogs, faked screens, Metal probe,
// colour panel and update check, a fake prompter window, and the driving of modal windows.
#pragma once

#include "AppColors.h"
#include "ScriptedFileDialogService.h"
#include "IPrompterWindowReload.h"
#include "ScriptedMessageDialogService.h"
#include "QRT_Preferences.h"
#include "TransportableDictionary.h"
#include "ScreenHB.h"
#include "TestSupport.h"
#include "clsMacColorPicker.h"
#include "mPreferences.h"
#include "winPreferences.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace preferencestest {

class FakeProbe final : public IMetalDeviceProbe {
public:
    explicit FakeProbe(bool device)
        : m_device(device)
    {
    }
    bool HasMetalDevice() override { return m_device; }

private:
    bool m_device;
};

// A prompter window as the settings reach it: it counts its reloads.
class FakePrompterWindow final : public QWidget, public IPrompterWindowReload {
public:
    FakePrompterWindow() { resize(640, 400); }
    void Reload() override { ++reloads; }
    int reloads = 0;
};

// The update check double: it keeps the completion handler of each check started.
struct UpdateCheckDouble {
    std::vector<std::function<void(bool)>> handlers;
    std::vector<bool> quiet;
};

struct DialogFixture : ::testing::Test {
    DialogFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        mPreferences::setMetalDeviceProbe(std::make_shared<FakeProbe>(false));
        ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0)});
        MessageDialogService::setInstance(messages);
        FileDialogService::setInstance(files);
        picker = new clsMacColorPicker();
        AppColors::MacColorPicker = picker;
        winPreferences::setUpdateCheck([this](QWidget*, bool quiet, std::function<void(bool)> done) {
            updates.handlers.push_back(std::move(done));
            updates.quiet.push_back(quiet);
        });
    }
    ~DialogFixture() override
    {
        winPreferences::setUpdateCheck(nullptr);
        delete picker;
        MessageDialogService::setInstance(nullptr);
        FileDialogService::setInstance(nullptr);
        ScreenHB::SetScreens(std::nullopt);
        mPreferences::setMetalDeviceProbe(nullptr);
        QRT_Preferences::setMyDict(nullptr);
    }

    static bool storedBool(const QString& key) { return QRT_Preferences::BooleanValue(key, false); }
    static bool has(const QString& key) { return QRT_Preferences::MyDict()->HasKey(key); }
    static int64_t storedCount() { return QRT_Preferences::MyDict()->Count(); }
    static QStringList rows(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    static QStringList pageTitles(const winPreferences& dialog)
    {
        QStringList titles;
        for (int i = 0; i < dialog.tbPrefs->count(); ++i)
            titles << dialog.tbPrefs->tabText(i);
        return titles;
    }

    std::shared_ptr<ScriptedMessageDialogService> messages = std::make_shared<ScriptedMessageDialogService>();
    std::shared_ptr<ScriptedFileDialogService> files = std::make_shared<ScriptedFileDialogService>();
    clsMacColorPicker* picker = nullptr;
    UpdateCheckDouble updates;
};

// Runs `act` on the first visible top-level window of type T once it shows (polled from the event loop,
// so it also reaches windows shown by a modal loop that the caller is about to enter). Gives up after
// `timeoutMs`; `found` tells whether it ran.
template <typename T>
void whenShown(std::function<void(T*)> act, std::shared_ptr<bool> found = nullptr, int timeoutMs = 5000)
{
    auto remaining = std::make_shared<int>(timeoutMs / 10);
    auto timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, remaining, act, found] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                if (found)
                    *found = true;
                act(t);
                return;
            }
        }
        if (--*remaining <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The widget drawn by its own painting at scale 1, over the window background.
inline QImage grab(QWidget& w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

// Set ORVELA_UPDATE_REFERENCE=1 to draw the references again after an intended change of the drawing.
inline void compareWithReference(const QImage& drawn, const QString& name)
{
    testsupport::compareWithReference(drawn, QStringLiteral(ORVELA_TEST_DATA), QStringLiteral(ORVELA_BINARY_DIR), name);
}

} // namespace preferencestest
