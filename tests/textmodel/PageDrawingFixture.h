// Test fixture of page and piece drawing: fixed-advance layout, a document whose page list, selection and
// caret placement the test decides, and pictures read back by colour.
#pragma once

#include "FTPage.h"
#include "FTParagraphProxy.h"
#include "Graphics.h"
#include "LayoutFixture.h"
#include "PaintProbe.h"
#include "Picture.h"

#include <memory>
#include <utility>
#include <vector>

// A real document (geometry, colours, clipping page, composition, caret) whose pages are the ones a test
// hands it, when it hands any, and whose selection, resize mode and caret placement through a position are
// answered from plain fields.
class DrawDocument : public FTDocument {
public:
    explicit DrawDocument(FTControl* control) : FTDocument(control, control->BackgroundColor()) {}

    std::shared_ptr<FTPage> getPage(int64_t n) override
    {
        if (testPages.empty())
            return FTDocument::getPage(n);
        return n < 0 || n >= int64_t(testPages.size()) ? nullptr : testPages[size_t(n)];
    }
    int64_t getNumberOfPages() override
    {
        return testPages.empty() ? FTDocument::getNumberOfPages() : int64_t(testPages.size());
    }
    bool isSelected() override { return selected; }
    bool isInResizeMode() override { return resizeMode; }
    // The resize flag stands without a picture: nothing is highlighted for it.
    void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end) override
    {
        if (!resizeMode)
            return FTDocument::getSelectionRange(start, end);
        start = FTInsertionOffset(this, 0, 0, false);
        end = start;
    }
    using FTDocument::setInsertionPoint;
    void setInsertionPoint(const FTInsertionOffset* position, bool recalculate) override
    {
        placements.emplace_back(*position, recalculate);
    }

    std::vector<std::shared_ptr<FTPage>> testPages;
    bool selected = false;
    bool resizeMode = false;
    std::vector<std::pair<FTInsertionOffset, bool>> placements;
};

// The page is 3.25 × 3 in with 1 in margins: a text area of 90 × 72 points from (72, 72).
struct DrawFixture : LayoutFixture {
    DrawFixture()
    {
        document = std::make_unique<DrawDocument>(&control);
        doc = static_cast<DrawDocument*>(document.get());
        control.doc = doc;
        doc->setPageSize(3.25, 3);
    }

    // A page numbered n holding one piece over all lines of each paragraph, registered with the document.
    std::shared_ptr<FTPage> pageOf(const std::vector<std::shared_ptr<FTParagraph>>& content, int64_t n = 0)
    {
        auto page = std::make_shared<FTPage>(&control);
        page->setAbsolutePage(n);
        for (const auto& p : content) {
            if (p->isDirty())
                p->composeLines();
            page->addParagraph(p.get(), 0);
        }
        if (int64_t(doc->testPages.size()) <= n)
            doc->testPages.resize(size_t(n + 1));
        doc->testPages[size_t(n)] = page;
        page->computePositions();
        return page;
    }

    // Appends a paragraph to the document holding exactly these items, left-aligned, without spacing, dirty.
    std::shared_ptr<FTParagraph> append(const std::vector<std::shared_ptr<FTObject>>& content)
    {
        auto p = doc->addNewParagraph(nullptr);
        p->clearItems(-1);
        for (const auto& item : content)
            p->addObjectFast(item);
        p->setAfterSpace(0);
        p->setBeforeSpace(0);
        p->setAlignment(FTParagraph::Alignment_Type::Left);
        p->updatePositions(true);
        p->makeDirty();
        return p;
    }

    // Switches the view and sizes the clipping page for it.
    void view(bool pageView)
    {
        control.pageView = pageView;
        doc->adjustClippingPage();
    }

    DrawDocument* doc = nullptr;
};

// The bounds of the pixels of exactly this colour; empty when there are none.
inline paintprobe::Box colourBox(const Picture& p, Color colour)
{
    paintprobe::Box b{p.width(), p.height(), -1, -1};
    for (int64_t y = 0; y < p.height(); ++y) {
        for (int64_t x = 0; x < p.width(); ++x) {
            if (p.pixel(x, y) == colour) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    return b.right < 0 ? paintprobe::Box{} : b;
}

inline int64_t countColour(const Picture& p, Color colour)
{
    int64_t n = 0;
    for (int64_t y = 0; y < p.height(); ++y) {
        for (int64_t x = 0; x < p.width(); ++x)
            n += p.pixel(x, y) == colour ? 1 : 0;
    }
    return n;
}
