// Screen look-up over the window system's screens, or over a list put in its place.
#include "ScreenHB.h"

#include "RuntimeException.h"

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

namespace {
// Guards only g_screens; the window system's list is read outside it, so a replacement made
// meanwhile may not be seen by a call already past the check.
std::mutex g_mutex;
// With no value, every look-up asks the window system afresh. A value, set by SetScreens or
// setScaleFactors, is answered instead, even when it is empty.
std::optional<std::vector<ScreenHB>> g_screens;

// Answers a copy in both cases, so each public look-up works on one snapshot of its own. Without
// an application object the window system's list is empty, and so is every look-up.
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

// Half a length, added in floating point and truncated toward zero (−1920 + 1281 ÷ 2 gives −1279).
int64_t halfway(int64_t start, int64_t length)
{
    return int64_t(double(start) + double(length) / 2.0);
}
} // namespace

int64_t ScreenHB::CenterX() const
{
    return halfway(Left(), Width());
}

int64_t ScreenHB::CenterY() const
{
    return halfway(Top(), Height());
}

bool ScreenHB::ContainsXY(int64_t x, int64_t y) const
{
    return Left() <= x && x <= Right() && Top() <= y && y <= Bottom();
}

bool ScreenHB::ContainsRect(const QRect& rect) const
{
    // The far edges are widened to 64 bits before adding and computed as x + width, like Right().
    // A rectangle equal to the screen therefore fits: 0, 0, 1920 × 1080 on such a screen gives
    // right 1920 ≤ 1920.
    const int64_t right = int64_t(rect.x()) + rect.width();
    const int64_t bottom = int64_t(rect.y()) + rect.height();
    return rect.x() >= Left() && rect.y() >= Top() && right <= Right() && bottom <= Bottom();
}

bool ScreenHB::ContainsWindow(const IScreenWindow* window, bool byCentre) const
{
    // Unlike CenterInWindow and FillWindow, a null window throws NilObjectException here instead
    // of being ignored.
    requireObject(window, "window");
    const QRect geometry = window->screenWindowGeometry();
    if (byCentre) {
        const QPoint centre = WindowCenter(geometry);
        return ContainsXY(centre.x(), centre.y());
    }
    return ContainsRect(geometry);
}

void ScreenHB::CenterInWindow(IScreenWindow* window) const
{
    if (window == nullptr)
        return;
    const QRect geometry = window->screenWindowGeometry();
    // Example: on a 1920 × 1080 screen at 0, 0, a 2500 × 600 window becomes 1920 × 600. It is
    // placed at left 960 − 960 = 0 and top 540 − 300 = 240; its old position is not used.
    const int64_t width = std::min<int64_t>(Width(), geometry.width());
    const int64_t height = std::min<int64_t>(Height(), geometry.height());
    const auto left = int64_t(double(CenterX()) - double(width) / 2.0);
    const auto top = int64_t(double(CenterY()) - double(height) / 2.0);
    window->setScreenWindowGeometry(QRect(int(left), int(top), int(width), int(height)));
}

void ScreenHB::FillWindow(IScreenWindow* window) const
{
    if (window == nullptr)
        return;
    window->setScreenWindowGeometry(m_rect);
    window->setScreenWindowHasBorder(false);
}

QPoint ScreenHB::WindowCenter(const QRect& g)
{
    return QPoint(int(halfway(g.x(), g.width())), int(halfway(g.y(), g.height())));
}

std::vector<std::shared_ptr<ScreenHB>> ScreenHB::GetAllScreens()
{
    // The null first element keeps screen k at position k + 1, so loops over this list start at 1.
    std::vector<std::shared_ptr<ScreenHB>> all{nullptr};
    const std::vector<ScreenHB> screens = currentScreens();
    for (size_t i = 0; i < screens.size(); ++i) {
        auto screen = std::make_shared<ScreenHB>(screens[i]);
        // The index comes from the position in the current list, not from the stored object.
        screen->m_index = int64_t(i);
        all.push_back(std::move(screen));
    }
    return all;
}

std::shared_ptr<ScreenHB> ScreenHB::GetScreenByIndex(int64_t index)
{
    const std::vector<ScreenHB> screens = currentScreens();
    if (index < 0 || index >= int64_t(screens.size()))
        return nullptr;
    auto screen = std::make_shared<ScreenHB>(screens[size_t(index)]);
    screen->m_index = index;
    return screen;
}

int64_t ScreenHB::ScreenCount()
{
    return int64_t(currentScreens().size());
}

int64_t ScreenHB::GetScreenIndexByWindow(const IScreenWindow* window)
{
    if (window == nullptr)
        return 0;
    const std::vector<ScreenHB> screens = currentScreens();
    // With one screen or none the answer is 0 without looking at the window, even when its centre
    // lies off every screen.
    if (screens.size() < 2)
        return 0;
    const QPoint centre = WindowCenter(window->screenWindowGeometry());
    // The first match wins: a centre on the edge two screens share belongs to the lower index.
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].ContainsXY(centre.x(), centre.y()))
            return int64_t(i);
    return 0;
}

std::shared_ptr<ScreenHB> ScreenHB::GetScreenByWindow(const IScreenWindow* window)
{
    if (window == nullptr)
        return nullptr;
    return GetScreenByIndex(GetScreenIndexByWindow(window));
}

bool ScreenHB::ValidateLocation(const std::optional<QRect>& rect)
{
    // Example: 21 × 21 passes this test and goes on to the screens; 20 × 300 is refused here.
    if (!rect || rect->isEmpty() || rect->width() <= 20 || rect->height() <= 20)
        return false;
    const std::vector<std::shared_ptr<ScreenHB>> all = GetAllScreens();
    // Starts at 1 to pass over the null first element of GetAllScreens.
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i]->ContainsRect(*rect))
            return true;
    return false;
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
    // Example: factors 1.0 and 2.0 give screens at x 0 and x 1920, the second with DPI 144. Each
    // one's usable area equals its whole rectangle.
    for (size_t i = 0; i < factors->size(); ++i)
        screens.emplace_back(QRect(int(i) * 1920, 0, 1920, 1080), (*factors)[i]);
    SetScreens(std::move(screens));
}
