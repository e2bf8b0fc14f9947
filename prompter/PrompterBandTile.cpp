// Cutting document bands into tiles, and the band pictures kept between frames.
#include "PrompterBandTile.h"

#include "Graphics.h"
#include "Numeric.h"
#include "OpenGLTextureHB.h"
#include "Picture.h"
#include "clsPrompterDoc.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <algorithm>

// src is the band column under the tile's left edge after the margin shift. Example: column 0 with
// leftMargin 10 gives src −10, so kBand − 10 columns are drawn from column 0 at dest 10, and the
// left 10 stay background.
void PrompterBandTile::Draw(Graphics& g, const Picture& band, int64_t column, double leftMargin,
                            const Color& background)
{
    int64_t src = Numeric::truncToInt64(double(column * kBand) - leftMargin);
    int64_t dest = 0;
    int64_t wid = kBand;
    // A tile reaching left of the picture is painted with the background over its whole area
    // first. At src ≤ −kBand nothing more is drawn.
    if (src < 0) {
        wid = src + kBand;
        if (wid > 0) {
            dest = -src;
            src = 0;
        } else {
            wid = 0;
        }
        g.setForeColor(background);
        g.fillRect(0, 0, double(kBand), double(kBand));
    }
    if (wid > 0)
        g.drawPicture(band, double(dest), 0, double(wid), double(kBand), double(src), 0, double(wid), double(kBand));
}

void PrompterBandTile::DrawBand(Picture& row, clsPrompterDoc& doc, int64_t band, const Color& background)
{
    Graphics& g = row.graphics();
    g.setForeColor(background);
    g.fillRect(0, 0, double(row.width()), double(row.height()));
    // kBand × band is the first y that BandAt maps to this band.
    doc.DrawText(&g, kBand * band, 0, kBand);
}

int64_t PrompterBandTile::BandAt(int64_t y)
{
    // Rounds down, not toward zero: y = −1 gives −1, where −1 / kBand would give 0, and y = −kBand
    // − 1 gives −2.
    return y >= 0 ? y / kBand : -((-y + kBand - 1) / kBand);
}

bool PrompterBandTile::PlanSheetCopies(const QImage& picture, double leftMargin, int64_t from, int64_t to,
                                       const std::function<void(int64_t k, int64_t& x, int64_t& y)>& place,
                                       std::vector<SheetBlock>& copies, std::vector<SheetBlock>& fills)
{
    copies.clear();
    fills.clear();
    // Only a picture exactly one band tall can be copied row for row.
    if (picture.height() != kBand)
        return false;
    for (int64_t k = from; k < to; ++k) {
        int64_t tileX = 0;
        int64_t tileY = 0;
        place(k, tileX, tileY);
        // As Draw: the picture's columns src … src + wid − 1 at the tile's dest, the background left of them.
        int64_t src = Numeric::truncToInt64(double(k * kBand) - leftMargin);
        int64_t dest = 0;
        int64_t wid = kBand;
        if (src < 0) {
            // Unlike Draw, the fill covers only the dest columns left of the picture. wid 0 makes
            // dest kBand, the whole tile.
            wid = std::max<int64_t>(src + kBand, 0);
            dest = kBand - wid;
            src = 0;
            fills.push_back({0, tileX, tileY, dest});
        }
        if (wid == 0)
            continue;
        // A tile that needs columns past the picture's right edge refuses the whole plan.
        if (src + wid > picture.width())
            return false;
        const int64_t x = tileX + dest;
        // Merges a copy that continues the previous one both in the picture and along the same
        // sheet row: tiles k and k + 1 placed side by side become one copy 2 × kBand wide.
        if (!copies.empty() && copies.back().src + copies.back().w == src && copies.back().x + copies.back().w == x &&
            copies.back().y == tileY)
            copies.back().w += wid;
        else
            copies.push_back({src, x, tileY, wid});
    }
    if (copies.empty())
        return true;
    // Every block copied must be opaque: one look over the columns they span.
    int64_t left = copies.front().src;
    int64_t right = left;
    for (const SheetBlock& c : copies) {
        left = std::min(left, c.src);
        right = std::max(right, c.src + c.w);
    }
    return OpenGLTextureHB::Opaque(picture, left, 0, right - left, kBand);
}

void PrompterBandCache::setKey(const Key& key, int64_t count)
{
    // With the same key and slot count, every slot keeps its band.
    if (key == m_key && count == int64_t(m_slots.size()))
        return;
    // The flip buffer is kept only while the width and slot count stay the same.
    if (key.width != m_key.width || count != int64_t(m_slots.size()))
        m_work.reset();
    // Pictures of the right width are drawn over again; the others are made anew when next needed.
    m_slots.resize(size_t(std::max<int64_t>(count, 0)));
    for (Slot& slot : m_slots) {
        slot.valid = false;
        if (slot.picture && slot.picture->width() != key.width)
            slot.picture.reset();
    }
    m_key = key;
}

// Keeps the pictures, so the next draws reuse them.
void PrompterBandCache::clear()
{
    for (Slot& slot : m_slots)
        slot.valid = false;
}

PrompterBandCache::Slot& PrompterBandCache::slotOf(int64_t band)
{
    const int64_t n = int64_t(m_slots.size());
    // Bands map to slots modulo the count, negatives included: band −1 with 4 slots is slot 3.
    // Bands 1 and 5 share slot 1, so one evicts the other. At least one slot is required.
    return m_slots[size_t(((band % n) + n) % n)];
}

bool PrompterBandCache::has(int64_t band) const
{
    // No slots means nothing is cached; unlike bandOrBlank, this adds none.
    if (m_slots.empty())
        return false;
    const int64_t n = int64_t(m_slots.size());
    const Slot& slot = m_slots[size_t(((band % n) + n) % n)];
    return slot.valid && slot.band == band;
}

const Picture& PrompterBandCache::band(int64_t band, const Draw& draw)
{
    // With no blank test a slot is never marked blank, so a picture is always returned.
    return *bandOrBlank(band, draw, {});
}

const Picture* PrompterBandCache::bandOrBlank(int64_t band, const Draw& draw, const Blank& blank)
{
    if (m_slots.empty())
        m_slots.resize(1);
    Slot& slot = slotOf(band);
    // A blank entry counts only for a caller that can take nullptr.
    if (slot.valid && slot.band == band && (!slot.blank || blank))
        return slot.blank ? nullptr : slot.picture.get();
    slot.valid = false;
    slot.band = band;
    // The blank test gets the band's top y. A blank band draws nothing and keeps the slot's old
    // picture for reuse.
    if (blank && blank(PrompterBandTile::kBand * band)) {
        slot.blank = true;
        slot.valid = true;
        return nullptr;
    }
    slot.blank = false;
    const int64_t w = std::max<int64_t>(m_key.width, 1);
    const bool flipped = m_key.flipX || m_key.flipY;
    // An upright band is drawn straight into its slot's picture; a flipped one is drawn upright first.
    std::shared_ptr<Picture>& target = flipped ? m_work : slot.picture;
    // A missing picture, or one of another width, is made anew.
    const bool fresh = !target || target->width() != w;
    if (fresh)
        target = std::make_shared<Picture>(w, PrompterBandTile::kBand, m_key.background);
    Graphics& g = target->graphics();
    // A new picture comes filled with the background already (blended over itself, a translucent one
    // would differ).
    if (!fresh || m_key.background.alpha() != 0) {
        g.setForeColor(m_key.background);
        g.fillRect(0, 0, double(w), double(PrompterBandTile::kBand));
    }
    // Counts each band actually drawn, not cache hits.
    ++m_drawn;
    draw(g, PrompterBandTile::kBand * band);
    // The mirror goes into a new picture, so the work picture is free for the next flipped band.
    if (flipped)
        // Opaque pixels (no transparency channel) make a picture that is copied without blending.
        slot.picture = std::make_shared<Picture>(
            target->image().mirrored(m_key.flipX, m_key.flipY).convertToFormat(QImage::Format_RGB32));
    slot.valid = true;
    return slot.picture.get();
}

PrompterIdleSteps::PrompterIdleSteps(std::function<bool()> step)
    : m_step(std::move(step))
{
}

PrompterIdleSteps::~PrompterIdleSteps() = default;

void PrompterIdleSteps::request()
{
    // Without a Qt application there is no event loop to run steps, so requests are dropped.
    if (!QCoreApplication::instance())
        return;
    if (!m_timer) {
        // A zero timer fires once the event loop has nothing else to do.
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        m_timer->setInterval(0);
        // A step that answers true runs again after pending events. False, or a thrown exception,
        // ends the chain until the next request.
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
            try {
                if (m_step())
                    m_timer->start();
            } catch (...) {
            }
        });
    }
    // Requests made while a step is pending merge into that one.
    if (!m_timer->isActive())
        m_timer->start();
}

void PrompterIdleBands::clear()
{
    m_leftOut.clear();
    m_ahead.clear();
}

bool PrompterIdleBands::take(int64_t& band, bool& leftOut)
{
    if (empty())
        return false;
    // Going forward, left-out bands go first; going backward, bands ahead go first. leftOut tells
    // which queue gave the band.
    leftOut = m_backward ? m_ahead.empty() : !m_leftOut.empty();
    std::vector<int64_t>& from = leftOut ? m_leftOut : m_ahead;
    // Taken from the front, in the order queued.
    band = from.front();
    from.erase(from.begin());
    return true;
}
