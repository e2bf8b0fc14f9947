// A prompter window for tests that does nothing: a test derives from it and overrides only what it records.
#pragma once

#include "IPrompterWindow.h"

#include <cstdint>
#include <memory>

namespace testsupport {

class NullPrompterWindow : public IPrompterWindow {
public:
    void AdvancePrompter(double) override {}
    void ChangeSpeed(double) override {}
    void Close() override {}
    void DisplayScript(const std::shared_ptr<IScript>&, FTDocument*, QWidget*) override {}
    void PausePrompting() override {}
    void PositionControls() override {}
    void Reload() override {}
    void ReRenderNow() override {}
    void ResetDisplay() override {}
    void SetStartingSpeed(double) override {}
    void Show() override {}
    void ShowFitToTime() override {}
    void ShowSettings() override {}
    int64_t Width() override { return width; }
    void setTitle(const QString&) override {}

    // What Width answers: a full-HD window unless a test sets another.
    int64_t width = 1920;
};

} // namespace testsupport
