// The picture file types of the standby-picture chooser.
#pragma once

#include "FileType.h"

#include <memory>

class ImageFileTypes {
public:
    ImageFileTypes() = delete;

    // Builds and registers the group's types, in this order; later calls change nothing.
    static void _Initialize();

    // The shared types (the same object on every call); NilObjectException before _Initialize.
    static std::shared_ptr<const FileType> Jpeg();
    static std::shared_ptr<const FileType> Png();
    // The filter text naming both picture types.
    static QString All();
};
