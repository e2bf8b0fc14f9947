#include "PrompterBandTile.h"

#include "Graphics.h"
#include "Numeric.h"
#include "Picture.h"
#include "clsPrompterDoc.h"

void PrompterBandTile::Draw(Graphics& g, const Picture& band, int64_t column, double leftMargin,
                            const Color& background)
{
    int64_t src = Numeric::truncToInt64(double(column * kBand) - leftMargin);
    int64_t dest = 0;
    int64_t wid = kBand;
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
    doc.DrawText(&g, kBand * band, 0, kBand);
}
