// Picture effects: a blur by shifting and blending, resizing by percent or to a size, and averaged scaling.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class Picture;

// No operation changes the picture it is given, except Resize by percent with method 2, in place, when
// enlarging. Several operations answer the given picture itself (radius 0, 100 percent, a zero size).
namespace ImagePlayEffectsLibrary {

using PicturePtr = std::shared_ptr<Picture>;

// Blur of the given strength in pixels. Type 0 blurs at full size, types 1 and 2 blur a reduced copy;
// mode 0 spreads along the diagonals, other modes along rows and columns; `overlay` lays a half-opacity
// copy of the picture over the result; `grow` pads the canvas by 3.3 × radius on each side.
PicturePtr Blur(const PicturePtr& picture, double radius, int64_t type);
PicturePtr Blur(const PicturePtr& picture, double radius, int64_t type, int64_t mode, bool overlay);
PicturePtr Blur(const PicturePtr& picture, double radius, int64_t type, int64_t mode, bool overlay, bool grow);

// Resized by a percentage. Method 0 scales; 1 chooses nearest neighbour below 11 %, row sampling below
// 50 %, else scaling; 2 averages samples (and in place, when enlarging, draws the result centred into
// the given picture); 3 samples rows; 4 takes nearest neighbours. In place and enlarging, other methods
// keep the original size and crop the centred enlargement.
PicturePtr Resize(const PicturePtr& picture, double percent);
PicturePtr Resize(const PicturePtr& picture, double percent, int64_t method, bool inPlace);
// Resized to a size. Mode 0 is width × height; 1 takes them as percentages; 2 fits inside them keeping
// the proportions and never enlarging; 4 is not available (the alert says so and none is answered);
// other modes answer the picture itself.
PicturePtr Resize(const PicturePtr& picture, int64_t width, int64_t height, int64_t mode);

// A new opaque picture of the size, each pixel the mean of four samples of the source.
PicturePtr ScalePicture(const PicturePtr& picture, int64_t width, int64_t height);

// Where the effects report a request they cannot carry out (the system beep and a message box in the
// application; a warning in the log until one is set). An empty function restores the log.
void setAlert(std::function<void(const QString& message)> alert);

} // namespace ImagePlayEffectsLibrary
