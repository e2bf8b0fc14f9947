// Tests of the print job's setup read from a paged surface: resolution, printable area, paper and range.
#include "PrinterSetup.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

TEST(PrinterSetup, GeometryOfAPagedSurface)
{
    // 4 × 5 in paper at 72 dots per inch, with a quarter inch left and right and an eighth at the top and
    // bottom that the surface does not print on.
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("setup.pdf")));
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(4, 5), QPageSize::Inch), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.125, 0.25, 0.125), QPageLayout::Inch));
    const PrinterSetup ps = PrinterSetup::forDevice(writer);
    EXPECT_EQ(ps.HorizontalResolution, 72);
    EXPECT_EQ(ps.VerticalResolution, 72);
    EXPECT_EQ(ps.PageWidth, 288);
    EXPECT_EQ(ps.PageHeight, 360);
    EXPECT_EQ(ps.PageLeft, -18);
    EXPECT_EQ(ps.PageTop, -9);
    EXPECT_EQ(ps.Width, 252);
    EXPECT_EQ(ps.Height, 342);
    // Every page is in range and one copy goes out.
    EXPECT_EQ(ps.FirstPage, 1);
    EXPECT_GE(ps.LastPage, 1000000);
    EXPECT_EQ(ps.Copies, 1);
}
