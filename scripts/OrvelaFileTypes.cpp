// The native script file types.
#include "OrvelaFileTypes.h"

#include "RuntimeException.h"

namespace {

std::shared_ptr<const FileType> g_orvela5;
std::shared_ptr<const FileType> g_orvela6;
std::shared_ptr<const FileType> g_quellcast;

// Builds and registers one type from UTF-8 text. Unlike the picture types, no UTI is set, so that
// field keeps whatever FileType gives by default.
std::shared_ptr<const FileType> makeType(const char* name, const char* extensions, const char* macType,
                                         const char* macCreator)
{
    auto type = std::make_shared<FileType>();
    type->Name = QString::fromUtf8(name);
    type->Extensions = QString::fromUtf8(extensions);
    type->MacType = QString::fromUtf8(macType);
    type->MacCreator = QString::fromUtf8(macCreator);
    type->name(); // registers it
    return type;
}

} // namespace

void OrvelaFileTypes::_Initialize()
{
    // Only g_orvela5 is tested: the three are assigned in order, so once it is set, a later call
    // returns before building anything.
    if (g_orvela5)
        return;
    g_orvela5 = makeType("Orvela 5 Script", ".ov5s", "OV5S", "lXOv");
    g_orvela6 = makeType("Orvela 6 Script", ".ov6s", "OV6S", "");
    g_quellcast = makeType("Quellcast Script", ".qc5s", "QC5S", "");
}

std::shared_ptr<const FileType> OrvelaFileTypes::Orvela5Script()
{
    // requireObject throws NilObjectException before _Initialize has run; after that, every call
    // returns the same shared object.
    return requireObject(g_orvela5, "file type Orvela5Script");
}

std::shared_ptr<const FileType> OrvelaFileTypes::Orvela6Script()
{
    return requireObject(g_orvela6, "file type Orvela6Script");
}

std::shared_ptr<const FileType> OrvelaFileTypes::QuellcastScript()
{
    return requireObject(g_quellcast, "file type QuellcastScript");
}
