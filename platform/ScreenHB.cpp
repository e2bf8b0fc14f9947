// Screen look-up over the window system's screens, or over a list put in its place.
#include "ScreenHB.h"

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

namespace {
std::mutex g_mutex;
std::optional<std::vector<ScreenHB>> g_screens;

std::vector<ScreenHB> currentScreens()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_screens)
            return *g_screens;
    }
    std::vector<ScreenHB> screens;
    if (qGuiApp != nullptr) {
        for (const QScreen* screen : QGuiApplication::screens())
            screens.emplace_back(screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio());
    }
    return screens;
}
} // namespace

std::shared_ptr<ScreenHB> ScreenHB::GetScreenByIndex(int64_t index)
{
    const std::vector<ScreenHB> screens = currentScreens();
    if (index < 0 || index >= int64_t(screens.size()))
        return nullptr;
    return std::make_shared<ScreenHB>(screens[size_t(index)]);
}

int64_t ScreenHB::ScreenCount()
{
    return int64_t(currentScreens().size());
}

bool ScreenHB::ValidateLocation(const std::optional<QRect>& rect)
{
    if (!rect || rect->isEmpty() || rect->width() <= 20 || rect->height() <= 20)
        return false;
    for (const ScreenHB& screen : currentScreens())
        if (screen.Rect().contains(*rect))
            return true;
    return false;
}

int64_t ScreenHB::GetScreenIndexByFrame(const QRect& windowFrame)
{
    const std::vector<ScreenHB> screens = currentScreens();
    if (screens.size() < 2)
        return 0;
    const QPoint centre = windowFrame.center();
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Rect().contains(centre))
            return int64_t(i);
    return 0;
}

void ScreenHB::SetScreens(std::optional<std::vector<ScreenHB>> screens)
{
    std::lock_guard lock(g_mutex);
    g_screens = std::move(screens);
}

void ScreenHB::setScaleFactors(std::optional<std::vector<double>> factors)
{
    if (!factors) {
        SetScreens(std::nullopt);
        return;
    }
    std::vector<ScreenHB> screens;
    for (size_t i = 0; i < factors->size(); ++i)
        screens.emplace_back(QRect(int(i) * 1920, 0, 1920, 1080), (*factors)[i]);
    SetScreens(std::move(screens));
}
