// Text measurement for layout: the process-wide current metrics.
#include "TextMetrics.h"

#include "QtTextMetrics.h"
#include "Text.h"

#include <mutex>

namespace {
std::mutex g_currentMutex;

// The slot is a function-local static, so the Qt metrics are only built on first use; every read
// and write of it goes through g_currentMutex.
std::shared_ptr<const TextMetrics>& currentSlot()
{
    static std::shared_ptr<const TextMetrics> slot = std::make_shared<QtTextMetrics>();
    return slot;
}
} // namespace

double TextMetrics::width(const Font& font, const std::u32string& text) const
{
    return measureWidth(font, Text::fromU32(text));
}

bool TextMetrics::pieces(const Font& font, QStringView text, Pieces& pieces) const
{
    // Both vectors are emptied first, so an override that appends starts from empty ones.
    pieces.start.clear();
    pieces.alone.clear();
    // A result counts only when both vectors hold one entry per UTF-16 unit of the text; otherwise
    // both are emptied, so false always leaves `pieces` empty.
    if (measurePieces(font, text, pieces) && pieces.start.size() == size_t(text.size())
        && pieces.alone.size() == size_t(text.size()))
        return true;
    pieces.start.clear();
    pieces.alone.clear();
    return false;
}

bool TextMetrics::measurePieces(const Font&, QStringView, Pieces&) const
{
    return false;
}

std::shared_ptr<const TextMetrics> TextMetrics::current()
{
    std::lock_guard lock(g_currentMutex);
    // A copy of the pointer is handed out under the lock, so a caller keeps its metrics alive even
    // if they are replaced meanwhile.
    return currentSlot();
}

void TextMetrics::setCurrent(std::shared_ptr<const TextMetrics> metrics)
{
    if (!metrics)
        metrics = std::make_shared<QtTextMetrics>();
    std::lock_guard lock(g_currentMutex);
    currentSlot() = std::move(metrics);
}

TextMetrics::Scope::Scope(std::shared_ptr<const TextMetrics> metrics)
    : m_previous(current())
{
    setCurrent(std::move(metrics));
}

TextMetrics::Scope::~Scope()
{
    setCurrent(std::move(m_previous));
}
