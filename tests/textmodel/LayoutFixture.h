// Test fixture of line layout: fixed-advance metrics, a real document on a fake control, item makers.
#pragma once

#include "FTDocument.h"
#include "FTLine.h"
#include "FTMarker.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "TextMetrics.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A picture of a fixed size in points that records what layout asks of it.
class LayoutPicture : public FTPicture {
public:
    LayoutPicture(FTControl* control, double width, double height)
        : FTPicture(control, true), pictureWidth(width), pictureHeight(height)
    {
    }

    // A picture of the same size and identifier.
    std::shared_ptr<FTBase> clone() override
    {
        auto copy = std::make_shared<LayoutPicture>(parentControl, pictureWidth, pictureHeight);
        FTObject::copy(copy.get());
        return copy;
    }
    int64_t getLength() override { return 1; }
    void updateData(bool) override {}
    int64_t getPictureHeight() override { return int64_t(pictureHeight); }
    void setDescent(double value) override { descent = value; }
    void getCurrentSize(int64_t& width, int64_t& height) override
    {
        width = int64_t(pictureWidth);
        height = int64_t(pictureHeight);
    }
    // Fits the width first, then the height, keeping the proportions.
    void checkDimensions(int64_t& width, int64_t& height, int64_t maxWidth, int64_t maxHeight, bool) override
    {
        const double ratio = double(height) / double(width);
        if (width >= maxWidth) {
            width = maxWidth;
            height = int64_t(std::round(double(width) * ratio));
        } else if (height >= maxHeight) {
            height = maxHeight;
            width = int64_t(std::round(double(height) / ratio));
        }
    }
    void setPictureSize(int64_t width, int64_t height) override
    {
        ++resized;
        pictureWidth = double(width);
        pictureHeight = double(height);
    }

    double pictureWidth;
    double pictureHeight;
    double descent = -1;
    int resized = 0;

protected:
    double Ascent(double scale) override { return pictureHeight * scale; }
    double Height(double scale) override { return pictureHeight * scale; }
    double Width(double scale, double) override { return pictureWidth * scale; }
    double PartialWidth(int64_t, int64_t, double scale, double) override { return pictureWidth * scale; }
};

// Every character of a size-s run advances s points; ascent 0.8 × s, height s. The document's page is
// 3.25 in wide with 1 in margins: 1.25 in = 90 points of text width.
struct LayoutFixture {
    LayoutFixture()
    {
        control.doc = document.get();
        document->setPageWidth(3.25);
    }

    std::shared_ptr<FTStyleRun> run(const std::u32string& text, int64_t size = 10, bool bold = false)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFontSize(size);
        r->setBold(bold);
        return r;
    }
    std::shared_ptr<FTTab> tab() { return std::make_shared<FTTab>(&control, true); }
    std::shared_ptr<LayoutPicture> picture(double width, double height)
    {
        return std::make_shared<LayoutPicture>(&control, width, height);
    }
    std::shared_ptr<FTMarker> marker() { return std::make_shared<FTMarker>(&control, 1); }

    // A left-aligned paragraph without spacing holding exactly these items, dirty.
    std::shared_ptr<FTParagraph> paragraph(const std::vector<std::shared_ptr<FTObject>>& content)
    {
        auto p = std::make_shared<FTParagraph>(&control, 0, int64_t(0));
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

    // Default stops every `interval` inches up to the page width.
    void defaultStops(double interval)
    {
        for (double at = interval; at < document->getPageWidth(); at += interval)
            document->addDefaultTabStop(1, at);
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    FakeControl control;
    std::unique_ptr<FTDocument> document = std::make_unique<FTDocument>(&control, Color::white());
};

// The dump of each line of a composed paragraph.
inline std::vector<QString> lineDumps(FTParagraph& p)
{
    std::vector<QString> out;
    for (const auto& line : p.lines)
        out.push_back(line->dump());
    return out;
}
