// Test fixture of the prompter: a prompter document laid out with fixed-advance metrics on the text model's
// fake control, composed into its one tall page, and a scroll model wired to it.
#pragma once

#include "FTLine.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "IPrompterTextControl.h"
#include "TextMetrics.h"
#include "clsPrompter.h"
#include "clsPrompterDoc.h"

#include <memory>
#include <string>
#include <vector>

// The pane's hidden text control: the model's fake, recording what the pane asks of it. Its resize lays the
// document out as the control's edit view does: no margins, the control's width wide.
struct FakePrompterTextControl : FakeControl, IPrompterTextControl {
    void setInhibitSelections(bool on) override { inhibitSelections = on; }
    void setReadOnly(bool on) override { readOnly = on; }
    void deleteAll() override
    {
        ++deletions;
        doc->clearParagraphs();
        doc->addNewParagraph(nullptr);
    }
    void setDefaultTabStop(double inches) override { defaultTabStop = inches; }
    void setLeft(int64_t l) override { left = l; }
    void setWidth(int64_t w) override { width = w; }
    void setHeight(int64_t h) override { height = h; }
    void resizeDisplay() override { ++displayResizes; }
    double layoutPageWidth() override { return double(width) / 72.0; }
    void resize() override
    {
        widths.push_back(width);
        doc->setMargins(0, 0, 0, 0);
        doc->setPageWidth(double(width) / 72.0);
        doc->markAllParagraphsDirty();
        doc->compose();
    }

    int64_t left = -1, width = 0, height = 0;
    double defaultTabStop = 0.5;
    int deletions = 0;
    int displayResizes = 0;
    std::vector<int64_t> widths; // the width of every layout
};

// Every character of a size-s run advances s points (ascent 0.8 s, height s). The page is `textWidth`
// points wide without margins, as the prompter's text control lays its copy out.
struct PrompterFixture {
    explicit PrompterFixture(double textWidth = 240)
    {
        doc = std::make_shared<clsPrompterDoc>(&control, Color::white());
        control.doc = doc.get();
        doc->setPageWidth(textWidth / 72.0);
        doc->setMargins(0, 0, 0, 0);
        doc->clearParagraphs();
    }

    // Appends a left-aligned paragraph of one size-`size` run, no spacing.
    std::shared_ptr<FTParagraph> add(const std::u32string& text, int64_t size = 20)
    {
        auto p = doc->addNewParagraph(nullptr);
        p->clearItems(-1);
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFontSize(size);
        p->addObjectFast(r);
        p->setAfterSpace(0);
        p->setBeforeSpace(0);
        p->setAlignment(FTParagraph::Alignment_Type::Left);
        p->updatePositions(true);
        p->makeDirty();
        return p;
    }

    // n one-line paragraphs "a" of size 20: a script n × 20 pixels tall.
    void stack(int64_t n)
    {
        for (int64_t i = 0; i < n; ++i)
            add(U"a");
    }

    // Lays the document out into its page.
    void compose()
    {
        doc->markAllParagraphsDirty();
        doc->compose();
    }
    std::shared_ptr<FTPage> page() { return doc->getPage(0); }

    // A scroll model on the document: 400 × 600 with the cue at 300, OverallSpeed 0.15 (187.2 pixels per
    // second at full speed); its first tick measures the script.
    void wire(clsPrompter& p)
    {
        p.SetDocument(doc);
        p.setWidth(400);
        p.setHeight(600);
        p.setCuePosition(300);
        p.OverallSpeed = 0.15;
        p.AdvancePrompter(0);
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    FakePrompterTextControl control;
    std::shared_ptr<clsPrompterDoc> doc;
};
