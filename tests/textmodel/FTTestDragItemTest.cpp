// Tests of the in-memory drag item: public and private flavours, availability and the inert drag calls.
#include "FTTestDragItem.h"

#include <gtest/gtest.h>

// setRawData for a flavour that already has data replaces it, so "<first/>" gives way to "<doc/>".
// Private data is kept apart: "FTCp" reads back only through PrivateRawData and is not reported as
// available. An unset flavour reads empty. Drag and AddItem leave every value as it was.
TEST(FTTestDragItem, FlavoursAsAContentDragFillsThem)
{
    FTTestDragItem item;
    EXPECT_FALSE(item.NextItem()) << "no further entry, even right after construction";
    EXPECT_FALSE(item.TextAvailable());
    EXPECT_FALSE(item.PictureAvailable());
    EXPECT_FALSE(item.FolderItemAvailable());

    item.Text = QStringLiteral("Hello");
    item.setRawData(QStringLiteral("FTCx"), QStringLiteral("<first/>"));
    item.setRawData(QStringLiteral("FTCx"), QStringLiteral("<doc/>"));
    item.setRawData(QStringLiteral("RTF "), QStringLiteral("{\\rtf1 Hello}"));
    item.setPrivateRawData(QStringLiteral("FTCp"), QStringLiteral("140245"));
    item.AddItem(0, 0, 10, 10);
    item.Drag();

    struct Case {
        const char* flavour;
        QString raw;
        bool available;
        QString privateRaw;
    };
    const Case cases[] = {
        {"FTCx", QStringLiteral("<doc/>"), true, QString()},
        {"RTF ", QStringLiteral("{\\rtf1 Hello}"), true, QString()},
        {"FTCp", QString(), false, QStringLiteral("140245")},
        {"TEXT", QString(), false, QString()},
    };
    for (const Case& c : cases) {
        const QString flavour = QString::fromLatin1(c.flavour);
        EXPECT_EQ(item.RawData(flavour), c.raw) << c.flavour;
        // Reading a flavour that was never set must not make it available afterwards.
        EXPECT_EQ(item.RawDataAvailable(flavour), c.available) << c.flavour << ": reading adds no flavour";
        EXPECT_EQ(item.PrivateRawData(flavour), c.privateRaw) << c.flavour;
    }
    EXPECT_TRUE(item.TextAvailable());
    EXPECT_FALSE(item.NextItem());
}
