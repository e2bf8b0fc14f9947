// A picture in a paragraph: display and scaled pictures, measuring, painting, caches, pixel text and resizing.
#include "FTPicture.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "Picture.h"
#include "RTFWriter.h"
#include "Numeric.h"
#include "RuntimeException.h"
#include "SystemColors.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rounded to the nearest integer, halves away from zero, saturating.
int64_t roundInt(double v)
{
    return Numeric::truncToInt64(std::round(v));
}

// The whole source is scaled to fill the whole target, and the aspect ratio is not kept.
void stretch(Picture& target, const Picture& source)
{
    target.graphics().drawPicture(source, 0, 0, double(target.width()), double(target.height()), 0, 0,
                                  double(source.width()), double(source.height()));
}

// Each byte becomes two lowercase hex digits, so the result is twice as long as the input.
QByteArray hexBytes(const QByteArray& bytes)
{
    return bytes.toHex();
}

} // namespace

// --- construction and copies ---

FTPicture::FTPicture(FTControl* parentControl, const Picture* picture, bool newId, bool inhibit)
    : FTObject(parentControl, newId)
{
    initialisePicture(picture, inhibit);
}

// While inhibit is set, setPicture's markForUpdate does nothing: the caches, needsUpdate and the
// document's update are left alone. The flag is cleared afterwards whatever was passed.
void FTPicture::initialisePicture(const Picture* picture, bool inhibit)
{
    inhibitUpdates = inhibit;
    setPicture(picture);
    inhibitUpdates = false;
}

FTPicture::FTPicture(FTControl* parentControl, const XmlAttributeList& attributes, bool newId)
    : FTObject(parentControl, newId)
{
    // Both XML constructors share one lookup over the attributes. The base fields are read before
    // the picture's own fields.
    const XmlValue value = xmlValue(attributes);
    readBaseXML(value);
    readPictureXML(value);
}

FTPicture::FTPicture(FTControl* parentControl, const XmlElement& element, bool newId)
    : FTObject(parentControl, newId)
{
    const XmlValue value = xmlValue(element);
    readBaseXML(value);
    readPictureXML(value);
}

void FTPicture::readPictureXML(const XmlValue& value)
{
    const int64_t w = Text::leadingInteger(value(QStringLiteral("w")));
    const int64_t h = Text::leadingInteger(value(QStringLiteral("h")));
    const QString data = value(QStringLiteral("d"));
    // A non-finite nudge read from the file becomes 0.
    nudge = Text::leadingDouble(value(QStringLiteral("nu")));
    if (!std::isfinite(nudge))
        nudge = 0;
    // This builds originalPicture and the display picture from the file's pixel size and data.
    setPictureHexData(w, h, data);
    // The picture's own size, which the cap may have made smaller than "w" × "h", so the shown size stays
    // the one written.
    const double ow = double(originalPicture->width());
    const double oh = double(originalPicture->height());
    const double sw = Text::leadingDouble(value(QStringLiteral("sw")));
    const double sh = Text::leadingDouble(value(QStringLiteral("sh")));
    // The factors are relative to the original pixel size. For example, an original 200 wide with
    // "sw" 100 gives 0.5. A missing, zero, negative or infinite size gives 1.
    scaledWidthFactor = (sw > 0 && std::isfinite(sw)) ? sw / ow : 1.0;
    scaledHeightFactor = (sh > 0 && std::isfinite(sh)) ? sh / oh : 1.0;
    int64_t shownW = Numeric::truncToInt64(ow * scaledWidthFactor);
    int64_t shownH = Numeric::truncToInt64(oh * scaledHeightFactor);
    // Layout limits a picture to the page's usable area anyway; doing it here keeps a hostile shown size
    // from making a scaled picture far larger than any page before that.
    int64_t largestWidth = 0;
    int64_t largestHeight = 0;
    // The page's usable area is taken at display scale 1, to match the unscaled shown size.
    largestSize(1, largestWidth, largestHeight);
    if (shownW > largestWidth || shownH > largestHeight)
        checkDimensions(shownW, shownH, largestWidth, largestHeight, true);
    // This turns the shown size into a scaled picture, unless it equals the display size.
    setPictureSize(shownW, shownH);
    callScaleChanged();
}

std::shared_ptr<FTBase> FTPicture::clone()
{
    // The copy is made with updates inhibited. The caches and scale factors are then carried over,
    // and copy fills in the base fields.
    auto c = std::make_shared<FTPicture>(parentControl, originalPicture.get(), true, true);
    c->hexPictureCache = hexPictureCache;
    c->rtfPictData = rtfPictData;
    c->scaledWidthFactor = scaledWidthFactor;
    c->scaledHeightFactor = scaledHeightFactor;
    copy(c.get());
    return c;
}

void FTPicture::dump(std::vector<QString>& lines)
{
    lines.push_back(QStringLiteral("Picture"));
    lines.push_back(QString());
    FTObject::dump(lines);
    lines.push_back(QString());
}

void FTPicture::changeStyle(int64_t code)
{
    // Only code 0 (clear underline and strikethrough, and make the text black), code 3 (toggle
    // underline) and code 4 (toggle strikethrough) do anything. Every other code is ignored.
    switch (code) {
    case 0:
        setUnderline(false);
        setStrikeThrough(false);
        setTextColor(Color::black());
        break;
    case 3:
        setUnderline(!underline());
        break;
    case 4:
        setStrikeThrough(!strikeThrough());
        break;
    default:
        break;
    }
}

// --- pictures and sizes ---

double FTPicture::displayScale()
{
    return control().getDisplayScale();
}

std::shared_ptr<Picture> FTPicture::createNewPicture(int64_t width, int64_t height, int64_t /*depth*/)
{
    // Every picture here is 32 bits deep; the size is kept within what the platform can make.
    const QSize size = Picture::clampedSize(std::max<int64_t>(width, 3), std::max<int64_t>(height, 3));
    return std::make_shared<Picture>(size.width(), size.height());
}

void FTPicture::setPicture(const Picture* picture)
{
    // A null pointer or a null picture throws NilObjectException.
    if (picture == nullptr || picture->isNull())
        throw NilObjectException(QStringLiteral("picture is nil"));
    // Every picture is 32 bits deep, so a copy of the pixels is the 32-bit picture drawn from the given one.
    originalPicture = picture->copy();
    adjustDisplay(originalPicture.get());
    // The display picture is redrawn from the new original even when adjustDisplay kept the old
    // one.
    stretch(*display, *originalPicture);
    markForUpdate();
    const double ds = displayScale();
    // The current size is held in unscaled units. A display 400 pixels wide at display scale 2
    // gives currentWidth 200.
    currentWidth = Numeric::truncToInt64(double(display->width()) / ds);
    currentHeight = Numeric::truncToInt64(double(display->height()) / ds);
}

void FTPicture::largestSize(double ds, int64_t& width, int64_t& height)
{
    FTDocument* d = requireObject(doc, "document");
    // The limits are the document's margin width and height, scaled by
    // FTUtilities::getScaledLength with ds and 72, then truncated.
    width = Numeric::truncToInt64(FTUtilities::getScaledLength(d->getMarginWidth(), ds, 72));
    height = Numeric::truncToInt64(FTUtilities::getScaledLength(d->getMarginHeight(), ds, 72));
}

void FTPicture::adjustDisplay(const Picture* picture)
{
    // Without a picture there is no display or scaled picture, and the slope goes back to 1.
    if (picture == nullptr) {
        display.reset();
        resetScaled();
        slope = 1.0;
        return;
    }
    const double ds = displayScale();
    int64_t largestWidth = 0;
    int64_t largestHeight = 0;
    largestSize(ds, largestWidth, largestHeight);
    int64_t w = Numeric::truncToInt64(double(picture->width()) * ds);
    int64_t h = Numeric::truncToInt64(double(picture->height()) * ds);
    // The slope is height over width of the given picture. Resizing in keep mode uses it to keep
    // proportions.
    slope = double(picture->height()) / double(picture->width());
    checkDimensions(w, h, largestWidth, largestHeight, true);
    // A new display picture is made only when the size changes. Making one also drops the scaled
    // picture, which resets both factors to 1.
    if (!display || display->width() != w || display->height() != h) {
        display = createNewPicture(w, h, 32);
        resetScaled();
    }
}

int64_t FTPicture::getPictureHeight()
{
    return Numeric::truncToInt64(displayScale() * double(currentHeight) * scaledHeightFactor);
}

void FTPicture::scalePicture(double factor)
{
    if (!display)
        return;
    // For example, a display of 300×200 with factor 0.5 gives 150×100.
    const int64_t w = Numeric::truncToInt64(double(display->width()) * factor);
    const int64_t h = Numeric::truncToInt64(double(display->height()) * factor);
    // A factor that leaves no pixel (or too many) cannot make a picture; the item keeps the one it has.
    if (!Picture::isValidSize(w, h))
        return;
    Picture reduced(w, h);
    stretch(reduced, *display);
    // The reduced copy becomes the new original, so the earlier pixels are gone after this.
    setPicture(&reduced);
}

// --- measuring ---

double FTPicture::Width(double scale, double)
{
    // The x argument is ignored. The width is the current width times the scale factor times the
    // scale.
    return double(currentWidth) * scaledWidthFactor * scale;
}

double FTPicture::PartialWidth(int64_t, int64_t, double scale, double x)
{
    // A picture cannot be split, so any part of it measures as the whole picture.
    return Width(scale, x);
}

double FTPicture::Height(double scale)
{
    // The height adds two descents and the ascent adds one. With currentHeight 100, factor 1,
    // scale 1 and descent 4, the height is 108 and the ascent 104.
    return double(currentHeight) * scaledHeightFactor * scale + 2 * descent;
}

double FTPicture::Ascent(double scale)
{
    return double(currentHeight) * scaledHeightFactor * scale + descent;
}

void FTPicture::ScaleChanged()
{
    if (!originalPicture)
        return;
    const double ds = displayScale();
    // The display picture is rebuilt at the new display scale from the current size, then redrawn
    // from the original.
    display = createNewPicture(Numeric::truncToInt64(double(currentWidth) * ds), Numeric::truncToInt64(double(currentHeight) * ds), 32);
    stretch(*display, *originalPicture);
    // A scaled picture is rebuilt only if one exists. It is drawn from the original, not from the
    // display picture.
    if (scaledPicture) {
        scaledPicture = createNewPicture(Numeric::truncToInt64(double(currentWidth) * scaledWidthFactor * ds),
                                         Numeric::truncToInt64(double(currentHeight) * scaledHeightFactor * ds), 32);
        stretch(*scaledPicture, *originalPicture);
    }
    PictureScaleChanged(&getPicture()->graphics());
}

// --- painting ---

std::shared_ptr<Picture> FTPicture::getHighlightPicture(int64_t width, int64_t height)
{
    // With focus the tint uses the system highlight colour, otherwise a fixed grey. Either is
    // drawn at alpha 100.
    const Color base = control().getFocusState() ? SystemColors::highlight() : Color::fromRGB(0xDADADA);
    return std::make_shared<Picture>(width, height, base.withAlpha(100));
}

std::shared_ptr<Picture> FTPicture::selectImage(const std::shared_ptr<Picture>& picture, bool selected)
{
    // An unselected picture is returned as it is. A selected one gets a new picture with the tint
    // drawn over a copy, so the given picture stays untouched.
    if (!selected)
        return picture;
    auto tinted = std::make_shared<Picture>(picture->width(), picture->height());
    tinted->graphics().drawPicture(*picture, 0, 0);
    tinted->graphics().drawPicture(*getHighlightPicture(picture->width(), picture->height()), 0, 0);
    return tinted;
}

void FTPicture::PaintBackground(Graphics* g, int64_t x, int64_t, int64_t, int64_t, double topD, double lineHeight,
                                bool printing, double scale)
{
    if (!display)
        return;
    requireObject(g, "graphics");
    const std::shared_ptr<Picture> p = getPicture();
    // A selected picture on screen, outside resize mode, fills its line with the object colour and
    // records the area for selection.
    if (isSelected() && !resizeMode && !printing) {
        g->setForeColor(getObjectColor());
        saveSelectDimensions(x, Numeric::truncToInt64(topD), p->width(), Numeric::truncToInt64(lineHeight));
        g->fillRect(double(x), topD, double(p->width()), lineHeight);
    } else if (useBackgroundColor()) {
        g->setForeColor(getBackgroundColor());
        // In print the width comes from getWidth at the print scale. On screen it is the picture's
        // pixel width.
        const double w = printing ? double(Numeric::truncToInt64(getWidth(scale, 0))) : double(p->width());
        g->fillRect(double(x), topD, w, lineHeight);
    }
}

void FTPicture::PaintForeground(Graphics* g, int64_t x, int64_t y, int64_t left, int64_t right, double beforeSpace,
                                double afterSpace, bool printing, double scale)
{
    if (!display)
        return;
    requireObject(g, "graphics");
    const double s = getObjectScale(printing, scale);
    std::shared_ptr<Picture> p = getPicture();
    // Only on screen and outside resize mode can the picture be tinted for selection.
    if (!printing && !resizeMode)
        p = selectImage(p, isSelected());
    int64_t w = p->width();
    int64_t h = p->height();
    if (printing) {
        // In print the size is recomputed from the current size and factors at the object scale,
        // not taken from the screen pixels.
        w = Numeric::truncToInt64(double(currentWidth) * scaledWidthFactor * s);
        h = Numeric::truncToInt64(double(currentHeight) * scaledHeightFactor * s);
    }
    // The picture's bottom sits on the baseline, moved down by the scaled nudge. With y 500, h
    // 100, nudge 4 and s 1, iTop is 404.
    iTop = Numeric::truncToInt64(double(y) - double(h) + nudge * s);
    if (!printing) {
        // On screen the host may draw onto the picture before it is copied out. w and h equal the
        // picture's size here, so it is drawn 1:1.
        PicturePaintForeground(&p->graphics(), x, y, left, right, beforeSpace, afterSpace, false, scale);
        g->drawPicture(*p, double(x), double(iTop), double(w), double(h), 0, 0, double(p->width()),
                       double(p->height()));
    } else if (paintsItself()) {
        auto blank = createNewPicture(w, h, 32);
        PicturePaintForeground(&blank->graphics(), x, y, left, right, beforeSpace, afterSpace, true, scale);
        g->drawPicture(*blank, double(x), double(y - blank->height()));
    } else {
        // The nudge is a screen adjustment; printed pictures stand on the baseline.
        g->drawPicture(*originalPicture, double(x), double(y - h), double(w), double(h), 0, 0,
                       double(originalPicture->width()), double(originalPicture->height()));
    }
    // Handles and the border appear only on screen in resize mode. Handles also need the picture
    // to be resizable.
    if (resizeMode && !printing) {
        g->setPenWidth(1);
        g->setPenHeight(1);
        if (drawHandles && isResizable())
            drawHandleSquares(g, x, iTop, w, h);
        if (drawBorder) {
            g->setForeColor(borderColor);
            g->drawRect(double(x), double(iTop), double(w), double(h));
        }
    }
    // Underline, mark and strikethrough are drawn in every mode, across width w.
    drawUnderline(0, g, w, x, y, printing, scale);
    drawMark(g, w, x, y, printing, scale);
    drawStrikethrough(0, g, w, x, y, printing, scale);
}

int64_t FTPicture::handleSize()
{
    // For example, a context scale of 1.5 gives handles of 15 pixels.
    return roundInt(10 * control().ContextScaleFactor());
}

void FTPicture::drawHandleSquares(Graphics* g, int64_t x, int64_t t, int64_t w, int64_t h)
{
    const int64_t k = handleSize();
    struct Square {
        int64_t left;
        int64_t top;
        bool drawn;
    };
    // The edge squares appear only when that side is more than twice the handle size. With k 10
    // and w 15, the bottom-middle square is skipped.
    const Square squares[] = {
        {Numeric::truncToInt64(double(x) + double(w - k) / 2), t + h - k, 2 * k < w}, // bottom edge
        {x + w - k, t + h - k, true},                                 // bottom-right corner
        {x + w - k, Numeric::truncToInt64(double(t) + double(h - k) / 2), 2 * k < h}, // right edge
    };
    g->setForeColor(Color::fromRGB(0xCACACA));
    // All fills are done before all outlines, so each black outline lies on top of the grey fills.
    for (const Square& s : squares)
        if (s.drawn)
            g->fillRect(double(s.left), double(s.top), double(k), double(k));
    g->setForeColor(Color::black());
    for (const Square& s : squares)
        if (s.drawn)
            g->drawRect(double(s.left), double(s.top), double(k), double(k));
}

// --- caches and output ---

void FTPicture::markForUpdate()
{
    if (inhibitUpdates)
        return;
    // Clearing both caches makes the next getter rebuild them from the current pixels.
    hexPictureCache.clear();
    rtfPictData.clear();
    needsUpdate = true;
    requireObject(doc, "document")->restartUpdateData();
}

void FTPicture::updateData(bool force)
{
    // force makes the calls even when no update is flagged, but each getter still returns its
    // cache when it is filled.
    if (!force && !needsUpdate)
        return;
    getPictureRTFData();
    getPictureHexData();
    needsUpdate = false;
}

QByteArray FTPicture::getPictureRTFData()
{
    if (!rtfPictData.isEmpty())
        return rtfPictData;
    // The scaled picture is used only when one exists and either factor differs from 1. Otherwise
    // the original is used.
    const std::shared_ptr<Picture> source =
        (scaledPicture && (scaledWidthFactor != 1.0 || scaledHeightFactor != 1.0)) ? scaledPicture
                                                                                   : originalPicture;
    if (!source)
        return QByteArray();
    // The data is the RTF pict header with the pixel width and height, then the PNG bytes in hex.
    rtfPictData = QByteArrayLiteral("\\pict \\pngblip \\picw") + QByteArray::number(qlonglong(source->width()))
                  + QByteArrayLiteral(" \\pich") + QByteArray::number(qlonglong(source->height())) + ' '
                  + hexBytes(source->toPNG());
    return rtfPictData;
}

QString FTPicture::getPictureHexData()
{
    // With no original picture the empty cache is returned.
    if (!hexPictureCache.isEmpty() || !originalPicture)
        return hexPictureCache;
    // Straight (not premultiplied) colours, so an opaque pixel reads back exactly.
    const QImage image = originalPicture->image().convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray bytes(qsizetype(w) * h * 3, Qt::Uninitialized);
    char* out = bytes.data();
    // The pixels go column by column, left to right and top to bottom within each column, as three
    // bytes R, G, B with alpha dropped. A 2×2 picture gives (0,0), (0,1), (1,0), (1,1). The result
    // is then base64.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const QRgb px = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
            *out++ = char(qRed(px));
            *out++ = char(qGreen(px));
            *out++ = char(qBlue(px));
        }
    }
    hexPictureCache = QString::fromLatin1(Text::toBase64(bytes));
    return hexPictureCache;
}

void FTPicture::setPictureHexData(int64_t width, int64_t height, const QString& data)
{
    // The size comes from outside input: a zero side becomes 1 and a huge one is capped.
    const QSize size = Picture::clampedSize(width, height);
    const int w = size.width();
    const int h = size.height();
    // Every pixel set is opaque, so the premultiplied form the platform keeps equals the plain one.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A white fill means data that is missing, undecodable or the wrong size still gives a white
    // picture of the given size.
    image.fill(qRgb(255, 255, 255));
    bool ok = false;
    const QByteArray bytes = Text::fromBase64(data.toLatin1(), &ok);
    // For 2×2, exact is 12 bytes and padded is 27. Sizes 13 to 26 are rejected. Bytes beyond the
    // padded size are ignored.
    const qsizetype exact = qsizetype(w) * h * 3;
    const qsizetype padded = qsizetype(w + 1) * (h + 1) * 3;
    if (ok && !bytes.isEmpty() && (bytes.size() == exact || bytes.size() >= padded)) {
        // Column by column; the padded layout has one more column and one more row, whose pixels are skipped.
        const int columnHeight = bytes.size() == exact ? h : h + 1;
        const int columns = bytes.size() == exact ? w : w + 1;
        const uchar* in = reinterpret_cast<const uchar*>(bytes.constData());
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < columnHeight; ++y, in += 3) {
                if (x < w && y < h)
                    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(in[0], in[1], in[2]);
            }
        }
    }
    const Picture picture(image);
    // setPicture stores a copy of this picture.
    setPicture(&picture);
}

void FTPicture::getRTF(RTFWriter* writer)
{
    requireObject(writer, "RTF writer");
    // If the host writes the picture itself, nothing more is written here.
    if (callSaveRTF(writer))
        return;
    writer->startGroup();
    FTObject::getRTF(writer);
    writer->setPicture(getPictureRTFData());
    writer->endGroup();
}

XmlElement FTPicture::callSaveXML(XmlDocument*)
{
    // A null element means getXML builds its own FTPicture element with the pixel data.
    return XmlElement();
}

FTObject::XmlAttributes FTPicture::xmlPictureAttributes()
{
    XmlAttributes a;
    // "w" and "h" are the original pixel size and "sw" and "sh" the shown size. On reading, "sw"
    // and "sh" are divided by the original size to get the factors back.
    a.emplace_back(QStringLiteral("w"), QString::number(originalPicture ? originalPicture->width() : 0));
    a.emplace_back(QStringLiteral("h"), QString::number(originalPicture ? originalPicture->height() : 0));
    a.emplace_back(QStringLiteral("sw"), Text::doubleText(double(currentWidth) * scaledWidthFactor));
    a.emplace_back(QStringLiteral("sh"), Text::doubleText(double(currentHeight) * scaledHeightFactor));
    a.emplace_back(QStringLiteral("nu"), Text::doubleText(nudge));
    return a;
}

void FTPicture::getXML(XmlDocument* xmlDoc, XmlElement* parent)
{
    if (parent == nullptr || parent->isNull())
        throw NilObjectException(QStringLiteral("parent element is nil"));
    requireObject(xmlDoc, "XML document");
    XmlElement e = callSaveXML(xmlDoc);
    // An element from the host gets no "d" pixel data. Both kinds get the picture attributes and
    // the base XML.
    if (e.isNull()) {
        e = xmlDoc->createElement(QStringLiteral("FTPicture"));
        e.setAttribute(QStringLiteral("d"), getPictureHexData());
    }
    setXMLAttributes(&e, xmlPictureAttributes());
    getBaseXML(xmlDoc, &e);
    parent->appendChild(e);
}

// --- resizing ---

void FTPicture::setResizeMode(bool flag)
{
    // Setting the same mode again does nothing, so the focus callbacks run only on a real change.
    if (resizeMode == flag)
        return;
    setDrawHandles(true);
    resizeMode = flag;
    if (flag)
        callGotFocus();
    else
        callLostFocus();
}

int64_t FTPicture::isPointInHandle(int64_t x, int64_t y)
{
    const std::shared_ptr<Picture> p = getPicture();
    if (!isResizable() || !p)
        return HandleNone;
    // Coordinates are relative to the picture's top-left, and the height includes the nudge in
    // display pixels. With w 100, h 60 and k 10, x from 90 to 100 hits the corner for y 50 to 60
    // and the right handle for y 25 to 35. The bottom handle covers x 45 to 55.
    const int64_t k = handleSize();
    const int64_t w = p->width();
    const int64_t h = p->height() + Numeric::truncToInt64(nudge * displayScale());
    const int64_t edgeTop = Numeric::truncToInt64(double(h - k) / 2);
    if (w - k <= x && x <= w) {
        if (h - k <= y && y <= h)
            return HandleBottomRight;
        if (edgeTop <= y && y <= edgeTop + k)
            return HandleRight;
        return HandleNone;
    }
    const int64_t middleLeft = Numeric::truncToInt64(double(w - k) / 2);
    if (middleLeft <= x && x <= middleLeft + k && h - k <= y && y <= h)
        return HandleBottom;
    return HandleNone;
}

bool FTPicture::isPointWithin(int64_t x, int64_t y)
{
    const std::shared_ptr<Picture> p = getPicture();
    if (!p)
        return false;
    const double ds = displayScale();
    const int64_t n = Numeric::truncToInt64(nudge * ds);
    // x is measured from 0 and y from the scaled nudge. Both are multiplied by the display scale
    // and compared with the picture's pixel size.
    return x >= 0 && double(x) * ds <= double(p->width()) && n <= y && double(y) * ds <= double(p->height() + n);
}

void FTPicture::findDeltas(int64_t x, int64_t y, int64_t& dx, int64_t& dy)
{
    // The pointer is projected onto the line height = slope × width, giving the mean of x and y /
    // slope. With slope 0.5, x 200 and y 50, the new size is 150×75.
    const double newWidth = double(Numeric::truncToInt64((double(y) + slope * double(x)) / (2 * slope)));
    const double newHeight = double(Numeric::truncToInt64(newWidth * slope));
    int64_t cw = 0;
    int64_t ch = 0;
    getCurrentSize(cw, ch);
    const double ds = displayScale();
    // The deltas are measured from the current size at display scale.
    dx = Numeric::truncToInt64(newWidth - double(cw) * ds);
    dy = Numeric::truncToInt64(newHeight - double(ch) * ds);
}

void FTPicture::resizePictureMouseDrag(int64_t handle, int64_t left, int64_t top, int64_t mx, int64_t my, bool keep)
{
    const std::shared_ptr<Picture> p = getPicture();
    if (!p)
        return;
    const double ds = displayScale();
    int64_t page = 0;
    int64_t px = mx;
    int64_t py = my;
    // The mouse position is converted to page coordinates before deltas are taken from the
    // picture's left and top.
    control().convertDisplayToPageCoordinates(mx, my, page, px, py);
    int64_t w = p->width();
    int64_t h = p->height();
    int64_t dx = 0;
    int64_t dy = 0;
    if (!keep) {
        switch (handle) {
        case HandleRight:
            dx = px - (left + w);
            break;
        case HandleBottom:
            dy = py - (top + h);
            break;
        case HandleBottomRight:
            dx = px - (left + w);
            dy = py - (top + h);
            break;
        default:
            // In a free drag, any handle other than the three resize handles leaves the picture
            // unchanged.
            return;
        }
    } else if (handle == HandleRight) {
        // In keep mode the axis that isn't dragged is held at its current size, and findDeltas
        // keeps the proportions.
        findDeltas(px - left, h, dx, dy);
    } else if (handle == HandleBottom) {
        findDeltas(w, py - top, dx, dy);
    } else {
        findDeltas(px - left, py - top, dx, dy);
    }
    int64_t largestWidth = 0;
    int64_t largestHeight = 0;
    largestSize(ds, largestWidth, largestHeight);
    w += dx;
    h += dy;
    checkDimensions(w, h, largestWidth, largestHeight, keep);
    if (w == display->width() && h == display->height())
        resetSize();
    else
        scaledPicture = createNewPicture(w, h, 32);
    calculateScaleFactor();
    // Back at the display size there may be no scaled picture; the slope then stays as it was.
    if (!keep && scaledPicture)
        slope = double(scaledPicture->height()) / double(scaledPicture->width());
}

void FTPicture::checkDimensions(int64_t& w, int64_t& h, int64_t largestWidth, int64_t largestHeight, bool keep)
{
    // Without a usable page size the sizes are left unchanged.
    if (largestWidth < 1 || largestHeight < 1)
        return;
    if (!keep) {
        // Free mode clamps each side on its own, between 3 and its limit.
        w = w < 3 ? 3 : std::min(w, largestWidth);
        h = h < 3 ? 3 : std::min(h, largestHeight);
        return;
    }
    // When h is less than w, the width becomes 3 and the height 3·oh/ow. Otherwise the height
    // becomes 3 and the width 3·ow/oh.
    if (w < 3 || h < 3) {
        if (!originalPicture)
            return;
        const double ow = double(originalPicture->width());
        const double oh = double(originalPicture->height());
        if (h < w) {
            w = 3;
            h = Numeric::truncToInt64(3 * oh / ow);
        } else {
            h = 3;
            w = Numeric::truncToInt64(3 * ow / oh);
        }
    } else if (w >= largestWidth) {
        // With a width limit of 500 and slope 0.75, a width of 800 becomes 500×375.
        w = largestWidth;
        h = roundInt(double(w) * slope);
    } else if (h >= largestHeight) {
        h = largestHeight;
        w = roundInt(double(h) / slope);
    }
}

void FTPicture::getCurrentSize(int64_t& width, int64_t& height)
{
    // The size is taken at scale 1 and truncated.
    width = Numeric::truncToInt64(getWidth(1, 0));
    height = Numeric::truncToInt64(getHeight(1));
}

void FTPicture::setPictureSize(int64_t width, int64_t height)
{
    if (!display)
        return;
    const double ds = displayScale();
    // Width and height are in unscaled units. A size equal to the display picture at this scale
    // drops any scaling instead of making a scaled copy.
    if (double(width) * ds == double(display->width()) && double(height) * ds == double(display->height())) {
        resetScaled();
        const std::shared_ptr<Picture> before = display;
        adjustDisplay(originalPicture.get());
        // A page changed since the picture was sized makes a new display picture, which must not stay blank.
        if (display != before)
            stretch(*display, *originalPicture);
        return;
    }
    // The scaled picture is drawn from the display picture, not the original.
    scaledPicture = createNewPicture(Numeric::truncToInt64(double(width) * ds), Numeric::truncToInt64(double(height) * ds), 32);
    calculateScaleFactor();
    stretch(*scaledPicture, *display);
    // A side of 0 or less has no proportions; the picture made for it gives them instead.
    slope = (width > 0 && height > 0) ? double(height) / double(width)
                                      : double(scaledPicture->height()) / double(scaledPicture->width());
}

void FTPicture::resetSize()
{
    if (!originalPicture)
        return;
    // This goes back to the original pixel size, which setPictureSize compares with the display.
    setPictureSize(originalPicture->width(), originalPicture->height());
}

void FTPicture::resetScaled()
{
    scaledPicture.reset();
    // With no scaled picture the factors are reset to 1.
    calculateScaleFactor();
}

void FTPicture::calculateScaleFactor()
{
    if (!scaledPicture || !display) {
        scaledWidthFactor = 1.0;
        scaledHeightFactor = 1.0;
        return;
    }
    // For example, a display of 400×300 with a scaled picture of 200×150 gives 0.5 and 0.5.
    scaledWidthFactor = double(scaledPicture->width()) / double(display->width());
    scaledHeightFactor = double(scaledPicture->height()) / double(display->height());
}

void FTPicture::callResize()
{
    // This fills the scaled picture, which resizePictureMouseDrag makes blank, from the display
    // picture.
    if (scaledPicture && display)
        stretch(*scaledPicture, *display);
}

void FTPicture::callResized()
{
    callResize();
    // The caches are cleared after drawing, so saved RTF and XML match the new size.
    markForUpdate();
}
