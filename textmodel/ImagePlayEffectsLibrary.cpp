// Picture effects: blur, resizing and averaged scaling.
#include "ImagePlayEffectsLibrary.h"

#include "Graphics.h"
#include "Picture.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ImagePlayEffectsLibrary {

namespace {

// The handler lives in a function-local static, so setAlert and alert always reach the same
// object, whichever runs first.
std::function<void(const QString&)>& alertSlot()
{
    static std::function<void(const QString&)> alert;
    return alert;
}

void alert(const QString& message)
{
    // An empty std::function tests false, so the message goes to qWarning until setAlert installs
    // a handler, and again after it is given an empty one.
    if (alertSlot())
        alertSlot()(message);
    else
        qWarning("%s", qPrintable(message));
}

// A copy of `source` that draws at about half opacity: its transparency byte is 127 everywhere.
std::unique_ptr<Picture> halfOpacityLayer(const Picture& source)
{
    auto layer = std::make_unique<Picture>(source.image());
    layer->applyMask(Picture(source.width(), source.height(), Color(127, 127, 127)));
    return layer;
}

// Averages every pixel with its neighbours n, n − 1, ... 1 places away, in four directions per step.
void shiftAndBlend(Picture& working, double radius, int64_t mode)
{
    // The steps run from the largest distance down to 1, and std::fabs makes a negative radius
    // blur as its absolute value. For example, radius 2.7 gives steps 2 and 1, which is eight
    // draws. A magnitude below 1 gives no step, so the copy is left as drawn.
    for (int64_t n = int64_t(std::trunc(std::fabs(radius))); n >= 1; --n) {
        const int64_t diagonal[4][2] = {{-n, -n}, {-n, n}, {n, n}, {n, -n}};
        const int64_t straight[4][2] = {{-n, 0}, {n, 0}, {0, -n}, {0, n}};
        // Only mode 0 takes the diagonals; every other value takes rows and columns.
        const auto& offsets = mode == 0 ? diagonal : straight;
        for (const auto& offset : offsets) {
            // The layer is taken again from `working` before each draw, so each shift blends in
            // the shifts already drawn.
            const auto layer = halfOpacityLayer(working);
            working.graphics().drawPicture(*layer, double(offset[0]), double(offset[1]));
        }
    }
}

} // namespace

void setAlert(std::function<void(const QString& message)> handler)
{
    alertSlot() = std::move(handler);
}

PicturePtr Blur(const PicturePtr& picture, double radius, int64_t type)
{
    return Blur(picture, radius, type, 0, false, false);
}

PicturePtr Blur(const PicturePtr& picture, double radius, int64_t type, int64_t mode, bool overlay)
{
    return Blur(picture, radius, type, mode, overlay, false);
}

PicturePtr Blur(const PicturePtr& picture, double radius, int64_t type, int64_t mode, bool overlay, bool grow)
{
    // A radius of exactly 0 answers the given pointer itself, checked before the null test, so a
    // null picture with radius 0 also comes back null.
    if (radius == 0)
        return picture;
    if (!picture)
        return nullptr;
    // A negative radius blurs as its absolute value but grows nothing.
    const int64_t pad = grow ? std::max<int64_t>(0, int64_t(std::trunc(3.3 * radius))) : 0;
    const int64_t width = picture->width() + 2 * pad;
    const int64_t height = picture->height() + 2 * pad;
    auto working = std::make_shared<Picture>(width, height);
    working->graphics().drawPicture(*picture, double(pad), double(pad));

    // Types 1 and 2 take the reduced path only when the radius is above 1. Every other case,
    // including type 0, other type values and a radius of 1 or less, blurs at full size.
    if ((type == 1 || type == 2) && radius > 1) {
        // The reduced copy gets a weaker radius. Radius 4 gives 4 − round(1.6) = 2, and radius 10
        // gives 10 − 4 = 6.
        const double k = std::trunc(radius - std::round(0.4 * radius));
        if (type == 2 && radius > 5) {
            // Type 2 above radius 5 blurs a quarter-size copy by k/2, doubles it to half size,
            // blurs it by max(0.4 × radius, 1) and resizes it back to the canvas size. Radius 10
            // gives blurs of 3 and 4. Each recursive call asks for type 0, so the recursion ends
            // in shiftAndBlend.
            auto reduced = Blur(Resize(working, 25.0, 0, false), k * 0.5, 0, mode, false, false);
            auto half = Blur(Resize(reduced, 200.0, 0, false), std::max(0.4 * radius, 1.0), 0, mode, false, false);
            working = Resize(half, width, height, 0);
        } else {
            // A half-size copy is blurred by k and stretched back to exactly width × height with
            // mode 0. Type 1 then adds a full-size blur of radius 1.
            auto reduced = Blur(Resize(working, 50.0, 0, false), k, 0, mode, false, false);
            working = Resize(reduced, width, height, 0);
            if (type == 1)
                working = Blur(working, 1, 0, mode, false, false);
        }
    } else {
        shiftAndBlend(*working, radius, mode);
    }

    if (overlay) {
        // The overlay comes from the original picture at the padded offset, so it lines up with
        // the blurred copy on a grown canvas.
        const auto layer = halfOpacityLayer(*picture);
        working->graphics().drawPicture(*layer, double(pad), double(pad));
    }
    return working;
}

PicturePtr Resize(const PicturePtr& picture, double percent)
{
    return Resize(picture, percent, 0, false);
}

PicturePtr Resize(const PicturePtr& picture, double percent, int64_t method, bool inPlace)
{
    if (!picture)
        return nullptr;
    if (percent == 100)
        return picture;
    const double w = double(picture->width());
    const double h = double(picture->height());
    const double f = percent / 100;
    const double wn = w * f;
    const double hn = h * f;
    // A 0 % request or a picture with a zero side answers the picture itself.
    if (wn == 0 || hn == 0)
        return picture;
    // Cropping applies only in place and only when enlarging, because exactly 100 % has already
    // returned.
    const bool crop = inPlace && percent >= 100;

    if (method == 2) {
        auto scaled = ScalePicture(picture, int64_t(std::trunc(wn)), int64_t(std::trunc(hn)));
        if (!crop || !scaled)
            return scaled;
        // The centred offset is negative when enlarging. A 100 × 100 picture at 150 % gives a 150
        // × 150 result drawn at (−25, −25), so only its middle lands in the picture.
        picture->graphics().drawPicture(*scaled, double((picture->width() - scaled->width()) / 2),
                                        double((picture->height() - scaled->height()) / 2));
        return picture;
    }
    if (method == 1)
        method = f < 0.11 ? 4 : (f < 0.5 ? 3 : 0);

    if (crop) {
        auto result = std::make_shared<Picture>(picture->width(), picture->height());
        // The offsets are halves of the truncated size difference. For example, width 100 at 200 %
        // gives trunc(−100) / 2 = −50.
        const double left = double(int64_t(std::trunc(w - wn)) / 2);
        const double top = double(int64_t(std::trunc(h - hn)) / 2);
        result->graphics().drawPicture(*picture, left, top, wn, hn, 0, 0, w, h);
        return result;
    }

    // Fractional target sizes are truncated, so 33.3 becomes 33.
    const int64_t wd = int64_t(std::trunc(wn));
    const int64_t hd = int64_t(std::trunc(hn));
    auto result = std::make_shared<Picture>(wd, hd);
    if (result->isNull())
        return picture;
    if (method == 3) {
        // Destination row r copies the single source row at r × (h / hd), stretched to width wn.
        // For example, h = 100 and hd = 40 maps row 10 to source row 25.
        for (int64_t r = 0; double(r) <= hn; ++r)
            result->graphics().drawPicture(*picture, 0, double(r), wn, 1, 0, double(r) * (h / double(hd)), w, 1);
    } else if (method == 4) {
        // The source column of each destination column is worked out once for all rows, and
        // std::min keeps it inside the picture. For example, w = 10 and wd = 3 gives columns 0, 3
        // and 6.
        std::vector<int64_t> column(static_cast<size_t>(wd));
        for (int64_t j = 0; j < wd; ++j)
            column[size_t(j)] = std::min(picture->width() - 1, int64_t(std::trunc(double(j) * (w / double(wd)))));
        for (int64_t i = 0; i < hd; ++i) {
            const int64_t row = std::min(picture->height() - 1, int64_t(std::trunc(double(i) * (h / double(hd)))));
            for (int64_t k = 0; k < wd; ++k)
                result->setPixel(k, i, picture->pixel(column[size_t(k)], row));
        }
    } else {
        // Method 0, and any method number not handled above, lets drawPicture scale the whole
        // source into wd × hd.
        result->graphics().drawPicture(*picture, 0, 0, double(wd), double(hd), 0, 0, w, h);
    }
    return result;
}

PicturePtr Resize(const PicturePtr& picture, int64_t width, int64_t height, int64_t mode)
{
    if (!picture)
        return nullptr;
    const int64_t sourceWidth = picture->width();
    const int64_t sourceHeight = picture->height();
    int64_t w = 0;
    int64_t h = 0;
    switch (mode) {
    case 0:
        w = width;
        h = height;
        break;
    case 1:
        // For example, a 200 × 100 picture with width 50 and height 25 gives 100 × 25.
        w = int64_t(std::trunc(double(sourceWidth) * (double(width) / 100)));
        h = int64_t(std::trunc(double(sourceHeight) * (double(height) / 100)));
        break;
    case 2:
        // A bound of 0 or below has nothing to fit into.
        if (width > 0 && height > 0) {
            w = sourceWidth;
            h = sourceHeight;
            // Each pass scales both sides by the ratio of the axis that is over its bound, and
            // repeats while truncation or the other axis still exceeds. For example, 400 × 200
            // into 100 × 100 takes s = 0.25 and ends at 100 × 50. The loop starts at the source
            // size, so a picture already inside the bounds is copied at its own size.
            while (w > width || h > height) {
                const double s = w > width ? double(width) / double(w) : double(height) / double(h);
                w = int64_t(std::trunc(double(w) * s));
                h = int64_t(std::trunc(double(h) * s));
            }
        }
        break;
    case 4:
        alert(QStringLiteral("kResizeModeRestrictToPercent not implemented."));
        return nullptr;
    default:
        break;
    }
    // Only when both sides are 0 is the picture itself answered. That happens with modes 3 and
    // above 4, with a mode 2 bound of 0 or below, or with a requested 0 × 0.
    if (w == 0 && h == 0)
        return picture;
    auto result = std::make_shared<Picture>(w, h);
    if (result->isNull())
        return picture;
    result->graphics().drawPicture(*picture, 0, 0, double(w), double(h), 0, 0, double(sourceWidth),
                                   double(sourceHeight));
    return result;
}

namespace {

// The sample distance and shift along one axis, chosen by the ratio of new to old size.
void sampling(double ratio, double& distance, double& shift)
{
    // A target above half the source size samples 0.5 pixels apart, shifted back by 0.45. A target
    // below half samples 2 apart, shifted back by 0.75. Exactly half samples 1 apart with no
    // shift.
    if (ratio > 0.5) {
        distance = 0.5;
        shift = 0.45;
    } else if (ratio < 0.5) {
        distance = 2;
        shift = 0.75;
    } else {
        distance = 1;
        shift = 0;
    }
}

} // namespace

PicturePtr ScalePicture(const PicturePtr& picture, int64_t width, int64_t height)
{
    if (!picture || picture->isNull())
        return nullptr;
    auto result = std::make_shared<Picture>(width, height);
    if (result->isNull())
        return nullptr;
    const int64_t sourceWidth = picture->width();
    const int64_t sourceHeight = picture->height();
    // Destination pixel k samples at sx × k − gx and at the same point hx further right, on two
    // rows hy apart. For example, 100 columns scaled to 50 gives sx 2, hx 1 and gx 0, so column 10
    // averages source columns 20 and 21.
    const double sx = double(sourceWidth) / double(width);
    const double sy = double(sourceHeight) / double(height);
    double hx, gx, hy, gy;
    sampling(double(width) / double(sourceWidth), hx, gx);
    sampling(double(height) / double(sourceHeight), hy, gy);
    // Samples beyond the source's last column or row read its edge.
    auto at = [&](double u, double v) {
        // The clamp also catches the negative positions that the shift produces at the first row
        // and column.
        const int64_t x = std::clamp<int64_t>(int64_t(std::trunc(u)), 0, sourceWidth - 1);
        const int64_t y = std::clamp<int64_t>(int64_t(std::trunc(v)), 0, sourceHeight - 1);
        return picture->pixel(x, y);
    };
    for (int64_t j = 0; j < height; ++j) {
        for (int64_t k = 0; k < width; ++k) {
            const double u = sx * double(k) - gx;
            const double v = sy * double(j) - gy;
            const Color a = at(u, v), b = at(u + hx, v), c = at(u, v + hy), d = at(u + hx, v + hy);
            // Each channel is the integer mean of the four samples, so fractions are dropped: 10,
            // 11, 11 and 11 give 10.
            result->setPixel(k, j,
                             Color(uint8_t((a.red() + b.red() + c.red() + d.red()) / 4),
                                   uint8_t((a.green() + b.green() + c.green() + d.green()) / 4),
                                   uint8_t((a.blue() + b.blue() + c.blue() + d.blue()) / 4), 0));
        }
    }
    return result;
}

} // namespace ImagePlayEffectsLibrary
