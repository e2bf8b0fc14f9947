// Tests of the prompter host interface: a settings change reaches every open host through it.
#include "IPrompterWindow.h"

#include "FakePrompterHosts.h"
#include "mPreferences.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A top-level window that is a prompter host counting its reloads.
class ReloadCountingHost : public QWidget, public FakePrompterWindow {
public:
    void Reload() override { ++reloads; }
    int reloads = 0;
};

} // namespace

TEST(IPrompterWindow, ASettingsChangeReloadsEveryOpenHost)
{
    ReloadCountingHost first, second;
    mPreferences::Update();
    EXPECT_EQ(first.reloads, 1);
    EXPECT_EQ(second.reloads, 1);
}
