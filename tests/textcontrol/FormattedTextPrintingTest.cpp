// Tests of printing from the control: print margins in edit view, the page range, and the control put
// back as it was after the print, also when the print fails part-way.
#include "ControlFixture.h"

#include "Picture.h"
#include "PrinterSetup.h"
#include "VUVUndoManager.h"

#include <vector>

namespace {

// A control that notes, for each printed page, how the document and the control stood, and whose page
// hook can fail on a page.
class PrintingControl : public TestControl {
public:
    using TestControl::TestControl;

    struct Seen {
        std::vector<double> margins; // left, right, top, bottom
        std::vector<double> pageSize;
        Display_Mode mode;
        bool inhibited;
    };
    std::vector<Seen> pages;
    int64_t failOnPage = -1;

protected:
    void PrePageDraw(Graphics* /*g*/, FTPage* /*page*/, bool printing, double /*scale*/) override
    {
        if (!printing)
            return;
        FTDocument& d = *getDoc();
        pages.push_back({{d.getLeftMargin(), d.getRightMargin(), d.getTopMargin(), d.getBottomMargin()},
                         {d.getPageWidth(), d.getPageHeight()},
                         Mode,
                         inhibitUpdates});
        if (int64_t(pages.size()) - 1 == failOnPage)
            throw IOException(QStringLiteral("the printer jammed"));
    }
};

// Letter paper at 72 dots per inch whose printable area is the whole sheet, so the document's print
// takes nothing off the margins it is handed.
PrinterSetup letter()
{
    PrinterSetup ps;
    ps.PageWidth = ps.Width = 612;
    ps.PageHeight = ps.Height = 792;
    return ps;
}

} // namespace

class FormattedTextPrintingTest : public ControlFixture {
protected:
    // The editor's control: edit view, edit-view margin 0.1 in, print margin 0.5 in; two pages.
    PrintingControl& openControl(FormattedText::Display_Mode mode)
    {
        printing = new PrintingControl(&window);
        control = printing;
        printing->setGeometry(10, 20, 402, 302);
        printing->setDefaultFont(QStringLiteral("Arial"));
        printing->setDefaultFontSize(12);
        printing->Mode = mode;
        printing->EditViewMargin = 0.1;
        printing->EditViewPrintMargin = 0.5;
        giveBars(*printing);
        open(*printing);
        setParagraphs({U"first page", U"second page"});
        printing->getDoc()->getParagraph(1)->setPageBreak(true);
        printing->updateFull();
        return *printing;
    }

    std::vector<double> margins()
    {
        FTDocument& d = *control->getDoc();
        return {d.getLeftMargin(), d.getRightMargin(), d.getTopMargin(), d.getBottomMargin()};
    }

    PrintingControl* printing = nullptr;
    Picture sheet{10, 10};
};

// From edit view the document prints with the print margins: a margin at the edit-view margin becomes the
// print margin, any other gains it. Afterwards mode, margins, page size and updates are as before, also
// when the print fails; without the restore a failed print left page view, inhibited updates and the
// print margins in the document, which a save then kept.
TEST_F(FormattedTextPrintingTest, EditViewPrintsWithPrintMarginsAndRestoresOnEveryOutcome)
{
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "succeeding");
        PrintingControl& c = openControl(FormattedText::Display_Mode::EditView);
        c.getDoc()->setMargins(0.3, 0.1, 0.1, 0.1);
        const std::vector<double> before = margins();
        const double width = c.getDoc()->getPageWidth();
        const double height = c.getDoc()->getPageHeight();
        const int64_t steps = c.getUndoManager()->undoCount();
        c.failOnPage = fail ? 1 : -1;
        c.textChanged = 0;
        PrinterSetup ps = letter();

        if (fail)
            EXPECT_THROW(c.print(&sheet.graphics(), &ps, -1, -1), IOException);
        else
            c.print(&sheet.graphics(), &ps, -1, -1);

        ASSERT_EQ(c.pages.size(), 2u);
        for (const auto& page : c.pages) {
            EXPECT_EQ(page.margins, (std::vector<double>{0.8, 0.5, 0.5, 0.5}));
            EXPECT_EQ(page.pageSize, (std::vector<double>{8.5, 11}));
            EXPECT_EQ(page.mode, FormattedText::Display_Mode::PageView);
            EXPECT_TRUE(page.inhibited);
        }
        EXPECT_EQ(c.Mode, FormattedText::Display_Mode::EditView);
        EXPECT_EQ(margins(), before);
        EXPECT_EQ(c.getDoc()->getPageWidth(), width);
        EXPECT_EQ(c.getDoc()->getPageHeight(), height);
        EXPECT_FALSE(c.inhibitUpdates);
        EXPECT_EQ(c.getUndoManager()->undoCount(), steps);
        // Printing changes no content: the zoom's return once told the host so, which marked a saved
        // script modified.
        EXPECT_EQ(c.textChanged, 0);
        delete printing;
    }
}

TEST_F(FormattedTextPrintingTest, PageViewKeepsItsMarginsAndAnInhibitedControlStaysInhibited)
{
    PrintingControl& c = openControl(FormattedText::Display_Mode::PageView);
    c.getDoc()->setMargins(1, 1.25, 0.75, 0.5);
    c.setInhibitUpdates(true);
    PrinterSetup ps = letter();
    c.print(&sheet.graphics(), &ps, -1, -1);
    ASSERT_FALSE(c.pages.empty());
    EXPECT_EQ(c.pages[0].margins, (std::vector<double>{1, 1.25, 0.75, 0.5}));
    EXPECT_EQ(margins(), (std::vector<double>{1, 1.25, 0.75, 0.5}));
    EXPECT_TRUE(c.inhibitUpdates);
}

TEST_F(FormattedTextPrintingTest, TheJobsPagesArePrintedWhateverRangeIsPassed)
{
    PrintingControl& c = openControl(FormattedText::Display_Mode::EditView);
    PrinterSetup ps = letter();
    ps.FirstPage = 2;
    ps.LastPage = 2;
    c.print(&sheet.graphics(), &ps, 0, 0);
    EXPECT_EQ(c.pages.size(), 1u);
    c.pages.clear();
    ps.FirstPage = 1;
    ps.LastPage = 99;
    c.print(&sheet.graphics(), &ps, 1, -1);
    EXPECT_EQ(c.pages.size(), 2u);
}

TEST_F(FormattedTextPrintingTest, NoSetupPrintsNothingAndNoGraphicsFailsCleanly)
{
    PrintingControl& c = openControl(FormattedText::Display_Mode::EditView);
    const std::vector<double> before = margins();
    c.print(&sheet.graphics(), nullptr, -1, -1);
    EXPECT_TRUE(c.pages.empty());

    PrinterSetup ps = letter();
    EXPECT_THROW(c.print(nullptr, &ps, -1, -1), NilObjectException);
    EXPECT_EQ(c.Mode, FormattedText::Display_Mode::EditView);
    EXPECT_EQ(margins(), before);
    EXPECT_FALSE(c.inhibitUpdates);

    // A setup with no resolution would make the page infinitely large.
    ps.VerticalResolution = 0;
    EXPECT_THROW(c.print(&sheet.graphics(), &ps, -1, -1), UnsupportedOperationException);
    EXPECT_EQ(margins(), before);
    EXPECT_EQ(c.getDoc()->getPageHeight(), c.PageHeight);

    // Offsets for the print margins are not kept.
    c.setPrintMarginOffsets(1, 1, 1, 1);
    ps = letter();
    c.print(&sheet.graphics(), &ps, -1, -1);
    ASSERT_FALSE(c.pages.empty());
    EXPECT_EQ(c.pages[0].margins, (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
}
