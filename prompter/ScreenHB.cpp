// Screens from QGuiApplication, or the list a test has set.
#include "ScreenHB.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<std::vector<QRect>>& injectedScreens()
{
    // One list for every call, made on first use; an empty optional means no test has set one.
    static std::optional<std::vector<QRect>> rects;
    return rects;
}
} // namespace

void ScreenHB::SetScreens(std::optional<std::vector<QRect>> rects)
{
    // An empty vector is kept as a set list, so ScreenCount then gives 0; only std::nullopt brings
    // back the real screens.
    injectedScreens() = std::move(rects);
}

std::vector<QRect> ScreenHB::screenRects()
{
    // A set list wins even when it is empty.
    if (injectedScreens())
        return *injectedScreens();
    std::vector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.push_back(screen->geometry());
    return rects;
}

int64_t ScreenHB::ScreenCount()
{
    return int64_t(screenRects().size());
}

std::shared_ptr<ScreenHB> ScreenHB::GetScreenByIndex(int64_t index)
{
    const std::vector<QRect> rects = screenRects();
    // Each call rebuilds the list, so an index checked against an earlier ScreenCount can be
    // refused here if the screens changed in between.
    if (index < 0 || index >= int64_t(rects.size()))
        return nullptr;
    return std::make_shared<ScreenHB>(rects[size_t(index)]);
}

int64_t ScreenHB::GetScreenIndexByWindow(const QWidget* window)
{
    const std::vector<QRect> rects = screenRects();
    if (!window || rects.size() < 2)
        return 0;
    const QPoint centre = window->frameGeometry().center();
    // Where rectangles overlap, the first one that holds the centre wins.
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(centre))
            return int64_t(i);
    return 0;
}
