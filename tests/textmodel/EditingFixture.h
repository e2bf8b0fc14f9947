// Test fixture of document editing: a real document on a fake control with fixed-advance metrics, paragraphs
// built from plain texts, a text dump of the document and a check of the paragraph list's invariants.
#pragma once

#include "FTCharacterStyle.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "LayoutFixture.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

// Opens what the editing tests place or read directly: the paragraph list, the pages and the resize record.
class EditDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    using FTDocument::allPagesDirty;
    using FTDocument::pages;
    using FTDocument::paragraphs;
    void enterResizeMode(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph)
    {
        picture->setResizeMode(true);
        resizePicture = picture;
        resizeParagraph = paragraph;
    }
};

// The text of a paragraph as one code point per position: a tab as 9, a picture or marker as 0.
inline std::u32string textOf(FTParagraph& p)
{
    return p.getText(true);
}

// The invariants every edit keeps, checked after composition (which normalises every touched paragraph):
// each paragraph knows its place, owns its items, numbers them contiguously from 1 to its length, and keeps
// no empty run where normalisation would have dropped it (a pending run, saved on purpose, may stay).
inline void expectParagraphInvariants(FTDocument& doc)
{
    ASSERT_GE(doc.getParagraphCount(), 1);
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        FTParagraph& p = *doc.getParagraph(i);
        SCOPED_TRACE("paragraph " + std::to_string(i));
        EXPECT_EQ(p.getAbsoluteIndex(), i);
        ASSERT_GE(p.getItemCount(), 1);
        p.updatePositions(false);
        int64_t next = 1;
        int64_t sum = 0;
        for (int64_t k = 0; k < p.getItemCount(); ++k) {
            const std::shared_ptr<FTObject> item = p.getItem(k);
            EXPECT_EQ(item->getParagraph(), &p) << "item " << k;
            EXPECT_EQ(item->getStartPosition(), next) << "item " << k;
            next = item->getStartPosition() + item->getLength();
            sum += item->getLength();
            auto* run = dynamic_cast<FTStyleRun*>(item.get());
            if (run == nullptr || run->getLength() > 0 || run->isSaved())
                continue;
            const bool runBefore = dynamic_cast<FTStyleRun*>(p.getItem(k - 1).get()) != nullptr;
            const bool runAfter = dynamic_cast<FTStyleRun*>(p.getItem(k + 1).get()) != nullptr;
            EXPECT_FALSE(runBefore && runAfter) << "empty run " << k << " between two runs";
            EXPECT_FALSE(k == 0 && runAfter) << "empty run leading a run";
            EXPECT_FALSE(k == p.getItemCount() - 1 && runBefore) << "empty run trailing a run";
        }
        EXPECT_EQ(sum, p.getLength());
    }
}

// A control whose host answers InsertImage and holds a pending typing style.
class EditingControl : public FakeControl {
public:
    bool checkPicture(FTPicture* picture) override
    {
        picturesChecked.push_back(picture);
        return hostSizesPictures;
    }
    std::shared_ptr<FTCharacterStyle> getCurrentStyleBinding() override { return typingStyle; }

    bool hostSizesPictures = false;
    std::vector<FTPicture*> picturesChecked;
    std::shared_ptr<FTCharacterStyle> typingStyle;
};

// Paragraph texts in, one run each, tabs as tab items; the document composed in normal view and the caret
// at its start. The page is 3.25 in wide with 1 in margins: 90 points of text width, so a size-10 text wraps
// after nine characters.
struct EditingFixture {
    EditingFixture() { control.doc = &doc; doc.setPageWidth(3.25); }

    std::shared_ptr<FTParagraph> paragraph(const std::u32string& text)
    {
        auto p = std::make_shared<FTParagraph>(&control, 0, int64_t(0));
        p->clearItems(-1);
        std::u32string piece;
        auto flush = [&] {
            if (!piece.empty())
                p->addObjectFast(run(piece));
            piece.clear();
        };
        for (char32_t c : text) {
            if (c == U'\t') {
                flush();
                p->addObjectFast(std::make_shared<FTTab>(&control, true));
            } else {
                piece += c;
            }
        }
        flush();
        if (p->getItemCount() == 0)
            p->addObjectFast(run(U""));
        p->updatePositions(true);
        return p;
    }
    std::shared_ptr<FTStyleRun> run(const std::u32string& text, int64_t size = 10)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFontSize(size);
        return r;
    }

    void fill(const std::vector<std::u32string>& texts)
    {
        doc.clearParagraphs();
        for (const auto& t : texts)
            doc.paragraphs.push_back(paragraph(t));
        doc.updateParagraphIndexes(0);
        doc.markAllParagraphsDirty();
        doc.compose();
        doc.setInsertionPoint(int64_t(0), 0, false);
    }

    std::vector<std::u32string> texts()
    {
        std::vector<std::u32string> out;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            out.push_back(textOf(*doc.getParagraph(i)));
        return out;
    }
    FTInsertionOffset at(int64_t paragraph, int64_t offset) { return FTInsertionOffset(&doc, paragraph, offset, false); }
    std::pair<int64_t, int64_t> caret()
    {
        const FTInsertionOffset c = doc.getInsertionOffset();
        return {c.paragraph, c.offset};
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    EditingControl control;
    EditDocument doc{&control, Color::white()};
};
