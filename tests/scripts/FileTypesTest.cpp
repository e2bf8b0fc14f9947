// Tests of the file types registered at start-up and of the filters dialogs build from them.
#include "FileTypes.h"

#include "FileType.h"
#include "FileTypeGroup1.h"
#include "ImageFileTypes.h"
#include "OrvelaFileTypes.h"

#include <gtest/gtest.h>

namespace {

// One row of expected field values for expectType, written as UTF-8 literals; the test rows pass
// an empty string for each field the type leaves blank.
struct Expected {
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
    const char* uti;
};

// Compares all five fields of `type` with the row, then checks that the registry knows the type by
// its name; the failure messages carry the expected name so a failing row can be found.
void expectType(const FileType& type, const Expected& e)
{
    EXPECT_EQ(type.Name, QString::fromUtf8(e.name));
    EXPECT_EQ(type.Extensions, QString::fromUtf8(e.extensions)) << e.name;
    EXPECT_EQ(type.MacType, QString::fromUtf8(e.macType)) << e.name;
    EXPECT_EQ(type.MacCreator, QString::fromUtf8(e.macCreator)) << e.name;
    EXPECT_EQ(type.UTI, QString::fromUtf8(e.uti)) << e.name;
    EXPECT_TRUE(FileTypeRegistry::instance().isRegistered(type.Name)) << e.name;
}

} // namespace

TEST(FileTypesTest, EveryTypeIsBuiltAndRegisteredWithItsExactValues)
{
    // Start-up must run before the accessors are used, so that they return types that are built
    // and registered.
    _InitFileTypes();
    expectType(*OrvelaFileTypes::Orvela5Script(), {"Orvela 5 Script", ".ov5s", "OV5S", "lXOv", ""});
    expectType(*OrvelaFileTypes::Orvela6Script(), {"Orvela 6 Script", ".ov6s", "OV6S", "", ""});
    expectType(*OrvelaFileTypes::QuellcastScript(), {"Quellcast Script", ".qc5s", "QC5S", "", ""});
    expectType(*ImageFileTypes::Jpeg(), {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "public.jpeg"});
    expectType(*ImageFileTypes::Png(), {"image/png", ".png", "PNGf", "ogle", "public.png"});
    expectType(*FileTypeGroup1::ProfessionAllItems(),
               {"AllProf", ".asc;.ascii;.text;.txt;.rtf;.docx;.doc;.ov5s;.ov6s;.qc5s", "", "", ""});
    // The image type names are joined with semicolons, JPEG before PNG.
    EXPECT_EQ(ImageFileTypes::All(), QStringLiteral("image/jpeg;image/png"));

    // The accessors hand out the one shared object; a second start-up changes nothing.
    const auto first = OrvelaFileTypes::Orvela6Script();
    // A second start-up; the checks after it compare pointers, so any rebuilt object would show up
    // as a different address.
    _InitFileTypes();
    EXPECT_EQ(OrvelaFileTypes::Orvela6Script().get(), first.get());
    EXPECT_EQ(FileTypeGroup1::ProfessionAllItems().get(), FileTypeGroup1::ProfessionAllItems().get());
}

TEST(FileTypesTest, DialogFiltersOfferExactlyTheRegisteredExtensions)
{
    // Each filter is a label followed by the type's extensions, written as space-separated "*"
    // patterns in parentheses; the group named "AllProf" is labelled "Scripts and Documents".
    _InitFileTypes();
    const FileTypeRegistry& registry = FileTypeRegistry::instance();
    EXPECT_EQ(registry.nameFilters(FileTypeGroup1::ProfessionAllItems()->name()),
              QStringList{QStringLiteral("Scripts and Documents (*.asc *.ascii *.text *.txt *.rtf *.docx *.doc *.ov5s *.ov6s *.qc5s)")});
    // A semicolon-joined list of names gives one filter per name, in list order.
    EXPECT_EQ(registry.nameFilters(ImageFileTypes::All()),
              (QStringList{QStringLiteral("image/jpeg (*.jfif *.jpe *.jpeg *.jpg)"), QStringLiteral("image/png (*.png)")}));
    EXPECT_EQ(registry.nameFilters(OrvelaFileTypes::Orvela6Script()->name()),
              QStringList{QStringLiteral("Orvela 6 Script (*.ov6s)")});
    // A name nobody registered gives no filter rather than an empty pattern list.
    EXPECT_TRUE(registry.nameFilters(QStringLiteral("ov4s")).isEmpty());
}
