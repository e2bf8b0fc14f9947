// Tests of the writer's ordered, case-blind font and colour tables.
#include "RTFWriterTable.h"

#include "RuntimeException.h"

#include <gtest/gtest.h>

TEST(RTFWriterTable, KeepsFirstSpellingAndOrder)
{
    RTFWriterTable table;
    table.set(QStringLiteral("Times"), QString());
    table.set(QStringLiteral("Arial"), QString());
    // A second spelling of a known key changes only the value; the key keeps its first spelling
    // and its place in the order.
    table.set(QStringLiteral("TIMES"), QStringLiteral("\\f0"));
    table.set(QStringLiteral("Zapf"), QString());
    EXPECT_EQ(table.keys(), QStringList({QStringLiteral("Times"), QStringLiteral("Arial"), QStringLiteral("Zapf")}));
    EXPECT_EQ(table.value(QStringLiteral("times")), QStringLiteral("\\f0"));

    // Removal matches keys without regard to case and leaves the remaining keys in order.
    table.remove(QStringLiteral("ARIAL"));
    EXPECT_EQ(table.keys(), QStringList({QStringLiteral("Times"), QStringLiteral("Zapf")}));
    EXPECT_TRUE(table.contains(QStringLiteral("zapf")));
    table.set(QStringLiteral("zapf"), QStringLiteral("\\f1")); // the index still finds it after the removal
    EXPECT_EQ(table.value(QStringLiteral("Zapf")), QStringLiteral("\\f1"));
    EXPECT_EQ(table.count(), 2);

    // Looking up a missing key throws rather than returning an empty value.
    EXPECT_THROW(table.value(QStringLiteral("Arial")), OutOfBoundsException);
    table.clear();
    EXPECT_TRUE(table.isEmpty());
}
