// Tests of printing: a three-page document printed to PDF and read back, the page range and margins of a
// print job, and the document put back as it was after the job, also when the job fails part-way.
#include "FTDocument.h"

#include "FTPage.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FakeControl.h"
#include "Graphics.h"
#include "Picture.h"
#include "PrinterSetup.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

// A control that records its update inhibition and what the document looks like while it prints, and
// whose page hook can fail on a page.
class PrintControl : public FakeControl {
public:
    bool setInhibitUpdates(bool inhibit) override
    {
        const bool previous = inhibited;
        inhibited = inhibit;
        return previous;
    }
    void callPrePageDraw(Graphics* g, FTPage* page, bool printing, double scale) override
    {
        FakeControl::callPrePageDraw(g, page, printing, scale);
        if (!printing)
            return;
        setupsSeen.push_back(doc->getPrinterSetup());
        margins = {doc->getLeftMargin(), doc->getRightMargin(), doc->getTopMargin(), doc->getBottomMargin()};
        pageSize = {doc->getPageWidth(), doc->getPageHeight()};
        if (page->getAbsolutePage() == failOnPage)
            throw IOException(QStringLiteral("the printer jammed"));
    }

    bool inhibited = false;
    int64_t failOnPage = -1;
    std::vector<PrinterSetup*> setupsSeen;
    std::vector<double> margins;
    std::vector<double> pageSize;
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A page view document of 6 × 4 in with its own margins at zoom 2, one paragraph on each of three pages.
struct FTDocumentPrintingTest : ::testing::Test {
    FTDocumentPrintingTest()
    {
        control.doc = &doc;
        control.pageView = true;
        doc.setPageSize(6, 4);
        doc.setMargins(0.5, 0.75, 0.625, 0.375);
        int i = 0;
        for (const char32_t* text : {U"Alpha page", U"Bravo page", U"Charlie page"}) {
            auto p = doc.addNewParagraph(nullptr);
            p->clearItems(-1);
            p->addObject(std::make_shared<FTStyleRun>(&control, text, true, -1));
            p->setPageBreak(i++ > 0);
            p->updatePositions(true);
        }
        control.setScale(2, false);
        doc.compose();
    }

    void expectOwnGeometry()
    {
        EXPECT_EQ(doc.getPageWidth(), 6);
        EXPECT_EQ(doc.getPageHeight(), 4);
        EXPECT_EQ(doc.getLeftMargin(), 0.5);
        EXPECT_EQ(doc.getRightMargin(), 0.75);
        EXPECT_EQ(doc.getTopMargin(), 0.625);
        EXPECT_EQ(doc.getBottomMargin(), 0.375);
        EXPECT_EQ(control.getScale(), 2);
        EXPECT_FALSE(control.inhibited);
        EXPECT_EQ(doc.getPrinterSetup(), nullptr);
    }

    // A job of 72 dots per inch on 4 × 5 in paper whose printable area leaves a quarter inch on the left
    // and right and an eighth at the top and bottom.
    static PrinterSetup smallJob(int64_t firstPage, int64_t lastPage)
    {
        PrinterSetup ps;
        ps.HorizontalResolution = 72;
        ps.VerticalResolution = 72;
        ps.PageWidth = 288;
        ps.PageHeight = 360;
        ps.PageLeft = -18;
        ps.PageTop = -9;
        ps.Width = 288 - 36;
        ps.Height = 360 - 18;
        ps.FirstPage = firstPage;
        ps.LastPage = lastPage;
        ps.Copies = 3;
        return ps;
    }

    std::vector<int64_t> pagesPrinted()
    {
        std::vector<int64_t> pages;
        for (const auto& d : control.pageDraws)
            if (d.pre && d.printing)
                pages.push_back(d.page->getAbsolutePage());
        control.pageDraws.clear();
        return pages;
    }

    PrintControl control;
    FTDocument doc{&control, control.BackgroundColor()};
};

} // namespace

TEST_F(FTDocumentPrintingTest, ThreePagesPrintToPdfAndTheDocumentGetsItsGeometryBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("script.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QSizeF(5, 4), QPageSize::Inch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
        PrinterSetup ps = PrinterSetup::forDevice(printer);
        EXPECT_EQ(ps.HorizontalResolution, 300);
        EXPECT_EQ(ps.Width, 1500);
        Graphics g(&printer);
        doc.print(&g, &ps, 0, 0);
        EXPECT_EQ(control.setupsSeen, std::vector<PrinterSetup*>(3, &ps));
        // While printing, the page was the printable area.
        EXPECT_EQ(control.pageSize, (std::vector<double>{5, 4}));
    }
    expectOwnGeometry();

    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    const QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                                  .split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(pages[0].simplified(), QStringLiteral("Alpha page"));
    EXPECT_EQ(pages[1].simplified(), QStringLiteral("Bravo page"));
    EXPECT_EQ(pages[2].simplified(), QStringLiteral("Charlie page"));
}

TEST_F(FTDocumentPrintingTest, PageRangeAndMarginsOfTheJob)
{
    struct Case {
        int64_t first;
        int64_t last;
        std::vector<int64_t> pages;
    };
    const std::vector<Case> cases{
        {1, 3, {0, 1, 2}},  // three copies asked for: the range still goes out once
        {0, 99, {0, 1, 2}}, // from before the first to beyond the last page
        {2, 2, {1}},
        {3, 2, {}},         // an empty range prints nothing and still restores
    };
    Picture sheet(10, 10);
    for (const Case& c : cases) {
        PrinterSetup ps = smallJob(c.first, c.last);
        doc.print(&sheet.graphics(), &ps, 0, 0);
        EXPECT_EQ(pagesPrinted(), c.pages) << c.first << "-" << c.last;
        expectOwnGeometry();
    }
    // The margins shrink by the unprintable strips, the page is the printable area.
    EXPECT_EQ(control.margins, (std::vector<double>{0.25, 0.5, 0.5, 0.25}));
    EXPECT_EQ(control.pageSize, (std::vector<double>{3.5, 4.75}));
}

TEST_F(FTDocumentPrintingTest, AFailedJobStillGivesTheDocumentBack)
{
    control.failOnPage = 1;
    PrinterSetup ps = smallJob(1, 3);
    Picture sheet(10, 10);
    // Without the restore the document keeps the printable area, the reduced margins, zoom 1 and
    // inhibited updates, and would save them.
    EXPECT_THROW(doc.print(&sheet.graphics(), &ps, 0, 0), IOException);
    EXPECT_EQ(pagesPrinted(), (std::vector<int64_t>{0, 1}));
    expectOwnGeometry();

    ps.HorizontalResolution = 0;
    EXPECT_THROW(doc.print(&sheet.graphics(), &ps, 0, 0), UnsupportedOperationException);
    expectOwnGeometry();
}
