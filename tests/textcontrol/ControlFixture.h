// Test fixture of the formatted-text control: a host window, a control whose events are recorded, host
// scroll bars, faked screens and a recording unhandled-exception sink.
#pragma once

#include "EventGuard.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTScrollbar.h"
#include "FTSpellCheckTimer.h"
#include "FTUpdateDataTimer.h"
#include "FormattedText.h"
#include "Graphics.h"
#include "RuntimeException.h"
#include "ScreenHB.h"
#include "TestSupport.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A document that shows its background passes.
class TestDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    FTSpellCheckTimer* spellTimer() { return spellCheckTimer.get(); }
    FTUpdateDataTimer* dataTimer() { return updateDataTimer.get(); }
};

// A control whose host handles the events a test looks at, and lets tests read the control's state.
class TestControl : public FormattedText {
public:
    using FormattedText::FormattedText;

    using FormattedText::displayScale;
    using FormattedText::hasMoved;
    using FormattedText::hScrollValue;
    using FormattedText::initialized;
    using FormattedText::inhibitUpdates;
    using FormattedText::keyStrokesTotal;
    using FormattedText::keyTimeTotal;
    using FormattedText::lastParagraphCount;
    using FormattedText::pContext_DPI;
    using FormattedText::pContext_ScaleFactor;
    using FormattedText::pContext_ScreenIndex;
    using FormattedText::scale;
    using FormattedText::updateCallsTotal;
    using FormattedText::vScrollValue;
    using FormattedText::focusState;

    // Runs `edit` as the control's typing entries run theirs: the caret moves it makes continue the open
    // typing group (for fixtures that type and delete through the document, as the control does).
    void asTyping(const std::function<void()>& edit)
    {
        const TypingEdit typing(*this);
        edit();
    }

    int textChanged = 0;
    int opened = 0;
    int closed = 0;
    int preDisplayDraws = 0;
    std::vector<std::pair<int64_t, int64_t>> scrolls; // (vertical, horizontal) as ScrollChanged reports them
    FTScrollbar* hostHBar = nullptr;
    FTScrollbar* hostVBar = nullptr;
    std::shared_ptr<FTDocument> hostDocument;
    // Hooks a test makes fail.
    std::function<void()> onPreDisplayDraw;
    std::function<void()> onPostDisplayDraw;
    std::function<void()> onPaint;
    std::function<void()> onTextChanged;

protected:
    std::shared_ptr<FTDocument> NewDocument() override { return hostDocument; }
    FTScrollbar* GetHorizontalScrollbar() override { return hostHBar; }
    FTScrollbar* GetVerticalScrollbar() override { return hostVBar; }
    void Open() override { ++opened; }
    void Close() override { ++closed; }
    void TextChanged() override
    {
        ++textChanged;
        if (onTextChanged)
            onTextChanged();
    }
    void ScrollChanged(int64_t vertical, int64_t horizontal) override { scrolls.emplace_back(vertical, horizontal); }
    void PreDisplayDraw(Graphics&) override
    {
        ++preDisplayDraws;
        if (onPreDisplayDraw)
            onPreDisplayDraw();
    }
    void PostDisplayDraw(Graphics&) override
    {
        if (onPostDisplayDraw)
            onPostDisplayDraw();
    }
    void Paint(Graphics&) override
    {
        if (onPaint)
            onPaint();
    }
};

// Screens of scale factors 1 and 2, a recording exception sink, and a host window holding one control.
class ControlFixture : public ::testing::Test {
protected:
    ControlFixture()
    {
        ScreenHB::setScaleFactors(std::vector<double>{1.0, 2.0});
        EventGuard::setSink([this](std::exception_ptr e) { failures.push_back(EventGuard::describe(e)); });
        window.resize(1000, 800);
    }
    ~ControlFixture() override
    {
        EventGuard::setSink({});
        ScreenHB::setScaleFactors(std::nullopt);
    }

    // A control at (10, 20) of the window, `width` × `height` points, not yet open.
    TestControl& make(int width = 402, int height = 302)
    {
        control = new TestControl(&window);
        control->setGeometry(10, 20, width, height);
        control->setDefaultFont(QStringLiteral("Arial"));
        control->setDefaultFontSize(12);
        return *control;
    }

    // Host bars of the usual thickness, handed to the control when it opens.
    void giveBars(TestControl& c, int thickness = 16)
    {
        c.hostHBar = new FTScrollbar(&window);
        c.hostHBar->setGeometry(0, 0, 100, thickness);
        c.hostVBar = new FTScrollbar(&window);
        c.hostVBar->setGeometry(0, 0, thickness, 100);
    }

    // Opens the control and prepares it for the screen of that index (0: scale 1, 1: scale 2).
    TestControl& open(TestControl& c, int64_t screen = 0)
    {
        c.Event_Open();
        c.PrepareForScreen(screen);
        // Shown, so that Qt delivers resizes at once.
        window.show();
        return c;
    }

    // A real control filling a window of 1920 × 1080 in real fonts (18 points), open, shown and holding the
    // real focus, with its host's bars.
    TestControl& openFocusedAtFullSize(FormattedText::Display_Mode mode = FormattedText::Display_Mode::EditView,
                                       int64_t screen = 0)
    {
        window.resize(1920, 1080);
        TestControl& c = make(1900, 1060);
        giveBars(c);
        c.Mode = mode;
        c.setDefaultFontSize(18);
        c.setAllowPictures(true);
        open(c, screen);
        // A control made after its window was shown shows only when told.
        c.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        c.setFocus();
        EXPECT_TRUE(testsupport::waitUntil([&] { return c.hasFocus() && c.focusState; }));
        return c;
    }

    // Paragraphs of running text that wrap at a full-size control's width.
    static std::vector<std::u32string> prose(int count)
    {
        std::vector<std::u32string> texts;
        for (int i = 0; i < count; ++i) {
            std::u32string t;
            for (int w = 0; w < 40 + i % 30; ++w)
                t += (w % 7 == 0 ? U"Jumping " : U"quick brown foxy ");
            texts.push_back(t);
        }
        return texts;
    }

    // Replaces the content by one paragraph per text, then composes and draws.
    void setParagraphs(const std::vector<std::u32string>& texts)
    {
        FTDocument& doc = *control->getDoc();
        doc.deleteAll();
        for (size_t i = 0; i < texts.size(); ++i) {
            auto p = i == 0 ? doc.getParagraph(0) : doc.addNewParagraph(doc.getParagraph(int64_t(i) - 1).get());
            p->addText(texts[i], int64_t(texts[i].size()));
        }
        doc.setInsertionPoint(int64_t(0), 0, true);
        control->updateFull();
    }

    QWidget window;
    TestControl* control = nullptr;
    std::vector<QString> failures;
};
