// Start-up registration of the file types.
#include "FileTypes.h"

#include "FileTypeGroup1.h"
#include "ImageFileTypes.h"
#include "OrvelaFileTypes.h"

void _InitFileTypes()
{
    OrvelaFileTypes::_Initialize();
    ImageFileTypes::_Initialize();
    FileTypeGroup1::_Initialize();
}
