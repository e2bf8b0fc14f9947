// Tests of file-type records and of the registry that turns filter texts into dialog filters.
#include "FileType.h"

#include <gtest/gtest.h>

TEST(FileTypeTest, TakingTheNameRegistersOnceAndFiltersNameRegisteredTypesOnly)
{
    FileTypeRegistry& registry = FileTypeRegistry::instance();
    registry.clear();

    FileType notes;
    notes.Name = QStringLiteral("Notes");
    notes.Extensions = QStringLiteral(".txt;.text;;.asc");
    EXPECT_EQ(notes.extensionList(), (QStringList{QStringLiteral("txt"), QStringLiteral("text"), QStringLiteral("asc")}));
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("Notes")));
    EXPECT_EQ(notes.name(), QStringLiteral("Notes"));
    ASSERT_TRUE(registry.isRegistered(QStringLiteral("Notes")));

    // A record changed after its registration does not replace the registered one by taking its name.
    notes.Extensions = QStringLiteral(".md");
    notes.name();
    EXPECT_EQ(registry.find(QStringLiteral("Notes"))->Extensions, QStringLiteral(".txt;.text;;.asc"));

    FileType pictures;
    pictures.Name = QStringLiteral("image/png");
    pictures.Extensions = QStringLiteral(".png");
    registry.registerType(pictures);

    EXPECT_EQ(registry.nameFilters(QStringLiteral("Notes;unknown;image/png")),
              (QStringList{QStringLiteral("Notes (*.txt *.text *.asc)"), QStringLiteral("image/png (*.png)")}));
    EXPECT_TRUE(registry.nameFilters(QString()).isEmpty());
    EXPECT_EQ(registry.find(QStringLiteral("unknown")), nullptr);
    registry.clear();
}
