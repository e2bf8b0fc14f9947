// Screen look-up over the window system's screens, or over a list put in its place.
#include "ScreenHB.h"

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

namespace {
std::mutex g_mutex;
std::optional<std::vector<double>> g_factors;

std::vector<double> currentFactors()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_factors)
            return *g_factors;
    }
    std::vector<double> factors;
    if (qGuiApp != nullptr) {
        for (const QScreen* screen : QGuiApplication::screens())
            factors.push_back(screen->devicePixelRatio());
    }
    return factors;
}
} // namespace

std::shared_ptr<ScreenHB> ScreenHB::GetScreenByIndex(int64_t index)
{
    const std::vector<double> factors = currentFactors();
    if (index < 0 || index >= int64_t(factors.size()))
        return nullptr;
    return std::make_shared<ScreenHB>(factors[size_t(index)]);
}

int64_t ScreenHB::ScreenCount()
{
    return int64_t(currentFactors().size());
}

void ScreenHB::setScaleFactors(std::optional<std::vector<double>> factors)
{
    std::lock_guard lock(g_mutex);
    g_factors = std::move(factors);
}
