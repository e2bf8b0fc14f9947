// Test fixture of keyboard and mouse positioning: a real document of text paragraphs on a fake control that
// converts display points to pages as the control does, composed and drawn with fixed-advance metrics.
#pragma once

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "Graphics.h"
#include "Numeric.h"
#include "Picture.h"
#include "PositionSupport.h"
#include "TextMetrics.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Opens the anchor and the page list to the tests.
class PositionsDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    using FTDocument::pages;
    AnchorTag anchorTag() const { return anchor; }
    void setAnchorTag(AnchorTag a) { anchor = a; }
};

// The control's page conversion (zoom, scroll, page pitch in page view) and a vertical scroll bar.
class PositionsControl : public FakeControl {
public:
    void convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& pageX, int64_t& pageY) override
    {
        const double zoom = getScale();
        const int64_t v = std::abs(yDisplayPosition);
        const int64_t h = std::abs(xDisplayPosition);
        if (isPageViewMode()) {
            const int64_t m = v + y;
            const double pitch = double(doc->getPageHeightLength()) * zoom + double(doc->getPageSpace());
            page = Numeric::truncToInt64(double(m) / pitch);
            pageY = m - doc->getPageTop(page, zoom);
            pageX = h + x;
            if (zoom < 1) {
                pageX = Numeric::truncToInt64(double(pageX) / zoom);
                pageY = Numeric::truncToInt64(double(pageY) / zoom);
            }
            return;
        }
        page = 0;
        pageX = h + x;
        pageY = v + y;
    }
    bool hasVScrollbar() override { return scrollbar; }
    int64_t getVScrollbarMaximum() override { return scrollMaximum; }
    void setVScrollbarValue(int64_t value) override { scrollValue = value; }

    bool scrollbar = true;
    int64_t scrollMaximum = 10000;
    int64_t scrollValue = -1;
};

// Every character of a size-10 run advances 10 points and a line is 10 points high. The page is
// 3.25 × 3 in with 1 in margins: 90 points (nine characters) of text width, 72 points of text height.
struct PositionsFixture {
    explicit PositionsFixture(bool pageView = false, double displayScale = 1.0)
    {
        control.doc = &doc;
        control.pageView = pageView;
        control.displayScale = displayScale;
        doc.setPageSize(3.25, 3);
        doc.adjustClippingPage();
    }

    // Paragraphs holding these texts (an empty text gives an empty paragraph), composed and drawn, caret at
    // the start.
    void fill(const std::vector<std::u32string>& texts)
    {
        for (const auto& t : texts)
            add({run(t)});
        layout();
        doc.setInsertionPoint(int64_t(0), 0, false);
        control.caretChanges.clear();
    }

    std::shared_ptr<FTStyleRun> run(const std::u32string& text, const QString& link = QString())
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFontSize(10);
        r->setHyperLink(link);
        return r;
    }

    // Appends a left-aligned paragraph without spacing holding exactly these items.
    std::shared_ptr<FTParagraph> add(const std::vector<std::shared_ptr<FTObject>>& items)
    {
        auto p = doc.addNewParagraph(nullptr);
        p->clearItems(-1);
        for (const auto& item : items)
            p->addObjectFast(item);
        p->setAfterSpace(0);
        p->setBeforeSpace(0);
        p->setAlignment(FTParagraph::Alignment_Type::Left);
        p->updatePositions(true);
        p->makeDirty();
        return p;
    }

    // Composes and draws every page, so that the hit tests know where the pieces are.
    void layout()
    {
        doc.compose();
        Picture display(1000, 1000, Color::white());
        for (const auto& page : doc.pages) {
            if (control.pageView)
                page->drawPageViewMode(&display.graphics(), &doc, 0, 0, nullptr, false, 1.0);
            else
                page->drawNormalViewMode(&display.graphics(), &doc, 0, 0, nullptr);
        }
    }

    FTInsertionPoint& caret() { return *doc.getInsertionPoint(); }
    Pos caretPos() { return posOf(doc.getInsertionOffset()); }
    FTInsertionOffset at(int64_t paragraph, int64_t offset, bool bias = false)
    {
        return FTInsertionOffset(&doc, paragraph, offset, bias);
    }
    // The selection's two ends as (paragraph, offset, bias).
    std::pair<Pos, Pos> range()
    {
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc.getSelectionRange(s, e);
        return {posOf(s), posOf(e)};
    }
    // Places the caret and forgets any selection and anchor.
    void place(int64_t paragraph, int64_t offset, bool bias = false)
    {
        doc.setSelectionRange();
        doc.setAnchorTag(FTDocument::AnchorTag::AnchorNone);
        caret().setInsertionPoint(paragraph, offset, true, bias);
    }
    // Stores a selection with the caret on the end the anchor names.
    void select(Pos start, Pos end, FTDocument::AnchorTag anchor)
    {
        FTInsertionOffset s = at(start.paragraph, start.offset, start.bias);
        FTInsertionOffset e = at(end.paragraph, end.offset, end.bias);
        doc.setSelectionRange(&s, &e);
        doc.setAnchorTag(anchor);
        const Pos& c = anchor == FTDocument::AnchorTag::AnchorRight ? end : start;
        caret().setInsertionPoint(c.paragraph, c.offset, true, c.bias);
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    PositionsControl control;
    PositionsDocument doc{&control, Color::white()};
};
