/*
 * Keeps one picture of the time box, sized in pixels for the renderer's scale. Update replaces it
 * when the size changes, redraws it when the shown second differs from pLastPictureSeconds, and
 * uploads it when the second differs from pLastTextureSeconds. The two counters are separate, so
 * Invalidate forces a redraw without forcing an upload.
 */
#include "TimeBoxPicture.h"

#include "Graphics.h"
#include "Picture.h"
#include "clsPrompter.h"

#include <cmath>

int64_t TimeBoxPicture::PixelWidth(double scale)
{
    // Rounded to the nearest pixel: at scale 1.5 the box is 120 pixels wide, and at 1.25 it is 40
    // high.
    return int64_t(std::llround(double(kWidth) * scale));
}

int64_t TimeBoxPicture::PixelHeight(double scale)
{
    return int64_t(std::llround(double(kHeight) * scale));
}

void TimeBoxPicture::Update(clsPrompter& p, double scale, const Upload& upload)
{
    const int64_t secs = p.DisplayTime();
    const int64_t w = PixelWidth(scale);
    const int64_t h = PixelHeight(scale);
    if (pPicture && (pPicture->width() != w || pPicture->height() != h))
        pPicture.reset();
    bool created = false;
    if (!pPicture) {
        pPicture = std::make_shared<Picture>(w, h);
        // Drawn in points: the box is 80 × 32 whatever the scale factor.
        pPicture->graphics().setScaleX(scale);
        pPicture->graphics().setScaleY(scale);
        created = true;
    }
    if (created || secs != pLastPictureSeconds) {
        pLastPictureSeconds = secs;
        p.DrawTime(&pPicture->graphics(), 0, 0, kWidth, kHeight);
    }
    if (created || secs != pLastTextureSeconds) {
        upload(pPicture);
        // Recorded only after the upload returns, so a throwing upload is tried again on the next
        // Update.
        pLastTextureSeconds = secs;
    }
}
