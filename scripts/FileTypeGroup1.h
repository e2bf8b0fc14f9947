// The one group type listing every extension that File > Open accepts.
#pragma once

#include "FileType.h"

#include <memory>

class FileTypeGroup1 {
public:
    FileTypeGroup1() = delete;

    // Builds and registers the group's type; later calls change nothing.
    static void _Initialize();

    // The shared type (the same object on every call); NilObjectException before _Initialize.
    static std::shared_ptr<const FileType> ProfessionAllItems();
};
