// A picture standing as one character in a paragraph's text: its pictures, sizing, painting, caches and forms.
#pragma once

#include "Color.h"
#include "FTObject.h"
#include "XmlElement.h"

#include <QByteArray>
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include <memory>
#include <optional>

class Picture;
class QMimeData;

// Sizes kept in the item are points (a pixel of the unscaled picture counts as a point); the display and
// scaled pictures are in display pixels. Invariants: the length is 1 exactly while `display` is set; the
// picture shown is `scaledPicture` when set, else `display`; the two factors are the scaled picture's size
// over the display picture's, or 1.0 without a scaled picture.
class FTPicture : public FTObject {
public:
    // The resize handle under a point.
    enum Handle_Type : int64_t { HandleNone = 0, HandleRight = 5, HandleBottom = 7, HandleBottomRight = 8 };

    // No picture: length 0, paints nothing.
    FTPicture() = default;
    // A copy of `picture` becomes the unscaled picture. While the constructor runs, caches are not
    // invalidated when `inhibitUpdates` is set. NilObjectException without a picture (or an empty one).
    FTPicture(FTControl* parentControl, const Picture* picture, bool newId, bool inhibitUpdates);
    // A picture read from an item element: the common attributes, the pixel text "d" of "w" × "h" pixels
    // (a blank picture when missing, malformed or short), the shown size "sw" × "sh" and the nudge "nu".
    FTPicture(FTControl* parentControl, const XmlAttributeList& attributes, bool newId);
    FTPicture(FTControl* parentControl, const XmlElement& element, bool newId);

    // --- item ---

    // A new picture of the same unscaled picture and identifier, caches and scale factors, without a
    // scaled picture; nudge, descent and resize state start afresh.
    std::shared_ptr<FTBase> clone() override;
    void dump(std::vector<QString>& lines) override;
    int64_t getLength() override { return display ? 1 : 0; }
    using FTObject::getRTF;
    // A picture group with the item's character state, unless the kind wrote itself (callSaveRTF).
    void getRTF(RTFWriter* writer) override;
    // An "FTPicture" element with "d", or the element the kind makes itself (callSaveXML) without it;
    // then the picture attributes and the common ones.
    void getXML(XmlDocument* xmlDoc, XmlElement* parent) override;
    // "w", "h", "sw", "sh", "nu" in writer order.
    virtual XmlAttributes xmlPictureAttributes();
    bool isResizable() override { return true; }
    using FTObject::changeStyle;
    // 3 toggles underline, 4 strike-through, 0 clears both and makes the text black.
    virtual void changeStyle(int64_t code);

    // --- pictures and sizes ---

    // Copies the picture as the unscaled picture and rebuilds the display picture for the page and scale.
    // NilObjectException, before anything changes, without a picture or for an empty one.
    virtual void setPicture(const Picture* picture);
    virtual std::shared_ptr<Picture> getOriginalPicture() const { return originalPicture; }
    virtual std::shared_ptr<Picture> getScaledPicture() const { return scaledPicture; }
    // The picture shown: the scaled one when set, else the display one.
    virtual std::shared_ptr<Picture> getPicture() const { return scaledPicture ? scaledPicture : display; }
    // The shown height in display pixels, without the descent.
    virtual int64_t getPictureHeight();
    virtual void setDescent(double value) { descent = value; }
    // Makes the display picture scaled by `factor` the new unscaled picture (fitting it to the page).
    // A factor that leaves no pixels keeps the picture as it is.
    virtual void scalePicture(double factor);
    // A new picture of at least 3 × 3 pixels (and within the platform's size limits).
    std::shared_ptr<Picture> createNewPicture(int64_t width, int64_t height, int64_t depth);

    // --- caches ---

    // Empties the RTF and pixel-text caches and marks them for refilling, unless updates are inhibited.
    virtual void markForUpdate();
    // Refills both caches when forced or marked.
    virtual void updateData(bool force);
    // "\pict \pngblip \picwW \pichH " and the PNG bytes in hexadecimal, of the scaled picture when the item
    // is resized, else of the unscaled one; cached.
    QByteArray getPictureRTFData();
    // The unscaled picture's red, green and blue bytes column by column, as one line of Base64; cached.
    QString getPictureHexData();
    // Rebuilds the picture from pixel text of `width` × `height` pixels. The size is capped to the platform's
    // limits first; text that does not decode, or is shorter than either layout needs, gives a blank picture.
    void setPictureHexData(int64_t width, int64_t height, const QString& data);
    bool getNeedsUpdate() const { return needsUpdate; }

    // --- resizing ---

    virtual bool isResizeMode() const { return resizeMode; }
    // Entering or leaving calls the focus operation of the kind once per change; handles are shown again.
    virtual void setResizeMode(bool flag);
    virtual void setDrawHandles(bool flag) { drawHandles = flag; }
    virtual void setDrawBorder(bool flag) { drawBorder = flag; }
    virtual void setNudge(int64_t value) { nudge = double(value); }
    double getNudge() const { return nudge; }
    // The handle under a point relative to the picture's left and top (display pixels).
    virtual int64_t isPointInHandle(int64_t x, int64_t y);
    // Whether a point in points (relative to the picture) lies on the shown picture.
    virtual bool isPointWithin(int64_t x, int64_t y);
    // One step of a drag of `handle` to the mouse point, the picture's left and top as the control finds them.
    virtual void resizePictureMouseDrag(int64_t handle, int64_t left, int64_t top, int64_t mx, int64_t my,
                                        bool keep);
    // Limits a size to the largest one, keeping the proportions when asked, and to at least 3 a side.
    virtual void checkDimensions(int64_t& width, int64_t& height, int64_t largestWidth, int64_t largestHeight,
                                 bool keep);
    // The item's width and height at scale 1, the height with twice the descent.
    virtual void getCurrentSize(int64_t& width, int64_t& height);
    // Shows the picture at width × height points.
    virtual void setPictureSize(int64_t width, int64_t height);
    // Back to the unscaled size.
    virtual void resetSize();
    // Fills the scaled picture from the display picture during a drag; the kind may do otherwise.
    virtual void callResize();
    // As callResize at the end of a drag, then the caches are refreshed.
    virtual void callResized();

    // --- input and output of a kind; a plain picture ignores them ---

    virtual void callGotFocus() {}
    virtual void callLostFocus() {}
    virtual bool callKeyDown(const QString& /*key*/) { return false; }
    virtual void callMouseDown(int64_t /*x*/, int64_t /*y*/) {}
    virtual void callMouseMovement(int64_t /*x*/, int64_t /*y*/) {}
    virtual void callMouseUp(int64_t /*x*/, int64_t /*y*/) {}
    virtual bool callMouseDrag(int64_t /*x*/, int64_t /*y*/) { return false; }
    virtual bool callMouseWheel(int64_t /*x*/, int64_t /*y*/, int64_t /*deltaX*/, int64_t /*deltaY*/)
    {
        return false;
    }
    virtual void callPaint(Graphics* /*g*/, bool /*printing*/, double /*scale*/) {}
    // True when the kind wrote its own RTF.
    virtual bool callSaveRTF(RTFWriter* /*writer*/) { return false; }
    // The kind's own element, or a null element for the ordinary one.
    virtual XmlElement callSaveXML(XmlDocument* xmlDoc);

    // --- the pointer while the picture is in resize mode ---

    // Sets the control's pointer and remembers it; a pointer the control already shows changes nothing.
    virtual void setCursor(std::optional<Qt::CursorShape> cursor);
    // The pointer last given to setCursor; none at first.
    virtual std::optional<Qt::CursorShape> getCurrentCursor() const { return currentCursor; }

    // Kept for the host: the file the picture was inserted from ("" for none).
    QString associatedFolderItem;
    // The frame colour in resize mode.
    Color borderColor = Color::black();

protected:
    // An item with no picture yet, for kinds that make their picture once they are fully constructed.
    FTPicture(FTControl* parentControl, bool newId) : FTObject(parentControl, newId) {}

    // --- item hooks ---

    double Ascent(double scale) override;
    double Height(double scale) override;
    double Width(double scale, double x) override;
    double PartialWidth(int64_t start, int64_t end, double scale, double x) override;
    // Rebuilds the display and scaled pictures for the control's current display scale.
    void ScaleChanged() override;
    void PaintBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                         double lineHeight, bool printing, double scale) override;
    void PaintForeground(Graphics* g, int64_t x, int64_t y, int64_t left, int64_t right, double beforeSpace,
                         double afterSpace, bool printing, double scale) override;

    // --- the picture's own hooks for its kinds, named apart from the item hooks it answers ---

    virtual void PicturePaintBackground(Graphics* /*g*/, int64_t /*x*/, int64_t /*top*/, int64_t /*left*/,
                                        int64_t /*right*/, double /*topD*/, double /*lineHeight*/,
                                        bool /*printing*/, double /*scale*/)
    {
    }
    // Raised with the context of the shown picture on screen (of a blank picture when printing a kind that
    // paints itself), before that picture is drawn.
    virtual void PicturePaintForeground(Graphics* /*g*/, int64_t /*x*/, int64_t /*y*/, int64_t /*left*/,
                                        int64_t /*right*/, double /*beforeSpace*/, double /*afterSpace*/,
                                        bool /*printing*/, double /*scale*/)
    {
    }
    virtual void PictureScaleChanged(Graphics* /*g*/) {}
    // Whether printing asks the kind to paint itself instead of drawing the unscaled picture.
    virtual bool paintsItself() const { return false; }

    // Proportional size change (display pixels) for a point relative to the picture's left and top.
    void findDeltas(int64_t x, int64_t y, int64_t& dx, int64_t& dy);
    // The picture-element steps after the common attributes (the kinds' readers share them).
    void readPictureXML(const XmlValue& value);
    // Makes the unscaled picture; the inhibit flag holds while it runs.
    void initialisePicture(const Picture* picture, bool inhibit);

private:
    // Sizes (and when needed makes) the display picture for the page and the display scale.
    void adjustDisplay(const Picture* picture);
    void calculateScaleFactor();
    void resetScaled();
    // The largest shown size: the page's usable area in display pixels.
    void largestSize(double ds, int64_t& width, int64_t& height);
    // The picture itself, or a tinted copy of it while selected.
    std::shared_ptr<Picture> selectImage(const std::shared_ptr<Picture>& picture, bool selected);
    std::shared_ptr<Picture> getHighlightPicture(int64_t width, int64_t height);
    // K × K handles of the picture drawn at (x, t), w × h.
    void drawHandleSquares(Graphics* g, int64_t x, int64_t t, int64_t w, int64_t h);
    int64_t handleSize();
    double displayScale();

    int64_t currentHeight = 0; // shown size in points before the user's scaling
    int64_t currentWidth = 0;
    double descent = 0;        // room below the baseline, display pixels, set by the line
    std::shared_ptr<Picture> display;
    bool drawBorder = true;
    bool drawHandles = false;
    QString hexPictureCache;
    bool inhibitUpdates = false;
    int64_t iTop = 0; // top of the picture as last painted, display pixels
    bool needsUpdate = false;
    double nudge = 0; // points, downwards
    std::shared_ptr<Picture> originalPicture;
    bool resizeMode = false;
    QByteArray rtfPictData;
    double scaledHeightFactor = 1.0;
    std::shared_ptr<Picture> scaledPicture;
    double scaledWidthFactor = 1.0;
    double slope = 1.0; // height over width, kept by proportional resizing
    std::optional<Qt::CursorShape> currentCursor;
};
