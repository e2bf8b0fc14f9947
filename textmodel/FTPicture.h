// A picture standing as one character in a paragraph's text.
#pragma once

#include "FTObject.h"

// So far only what the paragraph calls is declared, abstract; the picture's content, sizing, drawing and
// serialised forms are still to be built into this class and will define it.
class FTPicture : public FTObject {
public:
    using FTObject::FTObject;

    // Recomputes the cached RTF and hexadecimal picture data when forced or marked as needing it.
    virtual void updateData(bool force) = 0;

    // Line layout's needs: the shown height in display pixels without the descent, and the descent below
    // the baseline that the picture's line gives it.
    virtual int64_t getPictureHeight() = 0;
    virtual void setDescent(double value) = 0;
    // The paragraph's page check: the size at scale 1 in whole points, a size fitted to limits (proportions
    // kept when asked), and showing the picture at a size in points.
    virtual void getCurrentSize(int64_t& width, int64_t& height) = 0;
    virtual void checkDimensions(int64_t& width, int64_t& height, int64_t maxWidth, int64_t maxHeight,
                                 bool keepProportions) = 0;
    virtual void setPictureSize(int64_t width, int64_t height) = 0;
};
