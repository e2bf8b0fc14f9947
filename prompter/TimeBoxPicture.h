// The picture of the time box that a GPU renderer shows in a texture: 80 × 32 points drawn at the
// renderer's scale, redrawn only when the shown second changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class Picture;
class clsPrompter;

class TimeBoxPicture {
public:
    static constexpr int64_t kWidth = 80;  // points
    static constexpr int64_t kHeight = 32; // points

    // Hands the picture to the texture; throwing leaves the texture due for the same second again.
    using Upload = std::function<void(const std::shared_ptr<Picture>&)>;

    // Brings the picture to the box's pixel size at `scale` (a new picture when the size changed), draws
    // the prompter's time into it when it is new or the second changed, and calls `upload` when it is new
    // or the second differs from the one last uploaded.
    void Update(clsPrompter& p, double scale, const Upload& upload);

    // The next Update redraws the picture; the texture is uploaded again only on a new second.
    void Invalidate() { pLastPictureSeconds = -1; }
    // Drops the picture; the next Update makes a new one.
    void Clear() { pPicture.reset(); }

    const std::shared_ptr<Picture>& picture() const { return pPicture; }
    // The box's size in pixels at `scale`.
    static int64_t PixelWidth(double scale);
    static int64_t PixelHeight(double scale);

private:
    std::shared_ptr<Picture> pPicture;
    int64_t pLastPictureSeconds = 0;
    int64_t pLastTextureSeconds = 0;
};
