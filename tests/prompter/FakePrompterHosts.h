// Test doubles of a prompter host and of the operator toolbar, recording what the prompter asks of them.
#pragma once

#include "IPrompterToolbar.h"
#include "NullPrompterWindow.h"
#include "Picture.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

// Each override appends a string to `calls` in the order the prompter calls it, so a test can
// compare the whole sequence. `AdvancePrompter` prints up to 10 significant digits, so 1000.0 / 60
// logs as "advance 16.66666667" and a test can match that exact text.
class FakePrompterWindow : public testsupport::NullPrompterWindow {
public:
    // The window starts 1024 wide, wider than the toolbar's default of 400, so a test can tell the
    // two widths apart.
    FakePrompterWindow() { width = 1024; }
    void AdvancePrompter(double ms) override { calls.push_back("advance " + QString::number(ms, 'g', 10)); }
    void ReRenderNow() override { calls.push_back("render"); }
    void setTitle(const QString& t) override { title = t; }

    std::vector<QString> calls;
    QString title;
};

// Each getter returns a public field below and each setter stores into one. A test stages the
// toolbar's state by assigning fields directly, then reads the counters and lists to see what the
// prompter asked for.
class FakeToolbar : public IPrompterToolbar {
public:
    double CurrentSpeed() override { return sliderSpeed; }
    // Both speed setters move the slider. This one only counts its writes, while
    // `setPrompterSpeed` logs every value, so a test can tell which path set the speed.
    void setCurrentSpeed(double speed) override
    {
        sliderSpeed = speed;
        ++currentSpeedWrites;
    }
    void setPrompterSpeed(double speed) override
    {
        sliderSpeed = speed;
        prompterSpeeds.push_back(speed);
    }
    void setPlayButtonIcon(const QString& name) override { icons.push_back(name); }
    void ToggleCueState() override { ++cueToggles; }
    int64_t Width() override { return width; }
    void setWidth(int64_t w) override { width = w; }
    int64_t Height() override { return height; }
    void setSettingsButtonEnabled(bool enabled) override { settingsEnabled = enabled; }
    void setFitToTimeButtonEnabled(bool enabled) override { fitEnabled = enabled; }
    void setPreviousScriptButtonEnabled(bool enabled) override { previousEnabled = enabled; }
    void setNextScriptButtonEnabled(bool enabled) override { nextEnabled = enabled; }
    bool IsUpdateRequired() override { return updateRequired; }
    // `Update` clears `updateRequired`, so `IsUpdateRequired` reports false until a test sets the
    // flag again. `updates` counts each call.
    void Update() override
    {
        ++updates;
        updateRequired = false;
    }
    std::shared_ptr<Picture> DisplayOperatorPicture() override { return picture; }
    // A press is always reported as handled. Each mouse event is logged as its name followed by
    // the x and y coordinates.
    bool MouseDown(int64_t x, int64_t y) override
    {
        events.push_back(QStringLiteral("down %1 %2").arg(x).arg(y));
        return true;
    }
    void MouseDrag(int64_t x, int64_t y) override { events.push_back(QStringLiteral("drag %1 %2").arg(x).arg(y)); }
    void MouseUp(int64_t x, int64_t y) override { events.push_back(QStringLiteral("up %1 %2").arg(x).arg(y)); }
    void MouseMove(int64_t x, int64_t y) override { events.push_back(QStringLiteral("move %1 %2").arg(x).arg(y)); }
    void MouseExit() override { events.push_back(QStringLiteral("exit")); }
    int64_t Version() override { return version; }

    double sliderSpeed = 0;
    int64_t version = 0;
    int currentSpeedWrites = 0;
    std::vector<double> prompterSpeeds;
    std::vector<QString> icons;
    int cueToggles = 0;
    int64_t width = 400;
    int64_t height = 50;
    // The buttons start enabled, so a test sees a disable as a change.
    bool settingsEnabled = true;
    bool fitEnabled = true;
    bool previousEnabled = true;
    bool nextEnabled = true;
    bool updateRequired = false;
    int updates = 0;
    // The picture stays empty unless a test assigns one, so `DisplayOperatorPicture` returns a
    // null pointer by default.
    std::shared_ptr<Picture> picture;
    std::vector<QString> events;
};
