// The native script file types: this version's, the previous version's and the other prompting product's.
#pragma once

#include "FileType.h"

#include <memory>

class OrvelaFileTypes {
public:
    OrvelaFileTypes() = delete;

    // Builds and registers the group's types, in this order; later calls change nothing.
    static void _Initialize();

    // The shared types (the same object on every call); NilObjectException before _Initialize.
    static std::shared_ptr<const FileType> Orvela5Script();
    static std::shared_ptr<const FileType> Orvela6Script();
    static std::shared_ptr<const FileType> QuellcastScript();
};
