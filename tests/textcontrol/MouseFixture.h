// Test fixture of the control's mouse handling: a control whose host records the mouse events, a tick clock
// that tests move by hand, Qt mouse events synthesised on the offscreen control, and lookups of the display
// points of text positions and of a picture's resize handles.
#pragma once

#include "ControlFixture.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTPicture.h"
#include "FTTestDragItem.h"
#include "Picture.h"
#include "TickClock.h"
#include "VUVUndoManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <array>
#include <map>
#include <optional>
#include <utility>

class MouseControl : public TestControl {
public:
    using TestControl::TestControl;

    using FormattedText::absoluteMouseDownTime;
    using FormattedText::anchorOffset;
    using FormattedText::anchorType;
    using FormattedText::clickCount;
    using FormattedText::inMouseDownEvent;
    using FormattedText::inMouseDrag;
    using FormattedText::m_bAutoCompleteVisible;
    using FormattedText::targetResizePicture;

    bool takePress = false;                      // the host's MouseDown answer
    std::vector<QString> linkClicks;
    int doubleClicks = 0;
    int tripleClicks = 0;
    int singleClicks = 0;
    int contentDrags = 0;
    int pictureDrags = 0;
    int mouseUps = 0;
    int selectionChanges = 0;
    std::vector<std::pair<int64_t, int64_t>> wheels; // (deltaX, deltaY) as MouseWheel reports them
    bool buildMenu = true;                           // the host adds its item
    QAction* hostItem = nullptr;
    std::vector<QAction*> hostActions;               // the items the host was asked to carry out
    std::vector<std::pair<int64_t, int64_t>> menuPoints;
    int chooseIndex = 0;                             // the item the user picks; -1 dismisses the menu
    QStringList shownMenu;                           // the texts of the last menu shown

    std::unique_ptr<FTTestDragItem> handleContentDrag(bool inMemory) override
    {
        ++contentDrags;
        EXPECT_FALSE(inMemory);
        // As a drag out of the control does once it has begun.
        inDragAndDrop = true;
        return nullptr;
    }

    void handlePictureDrag(int64_t, int64_t) override
    {
        ++pictureDrags;
        inDragAndDrop = true;
    }

protected:
    bool MouseDown(int64_t, int64_t) override { return takePress; }
    void HyperlinkClick(const QString& link) override { linkClicks.push_back(link); }
    void DoubleClick(int64_t, int64_t) override { ++doubleClicks; }
    void TripleClick(int64_t, int64_t) override { ++tripleClicks; }
    void SingleClick(int64_t, int64_t) override { ++singleClicks; }
    void MouseUp(int64_t, int64_t) override { ++mouseUps; }
    void SelectionChanged() override { ++selectionChanges; }
    bool MouseWheel(int64_t, int64_t, int64_t dx, int64_t dy) override
    {
        wheels.emplace_back(dx, dy);
        return true;
    }
    bool ConstructContextualMenu(QMenu* base, int64_t x, int64_t y) override
    {
        menuPoints.emplace_back(x, y);
        if (!buildMenu)
            return false;
        hostItem = base->addAction(QStringLiteral("Host item"));
        return true;
    }
    bool ContextualMenuAction(QAction* hitItem) override
    {
        hostActions.push_back(hitItem);
        return true;
    }
    QAction* runContextualMenu(QMenu* menu, const QPoint&) override
    {
        shownMenu.clear();
        for (QAction* a : menu->actions())
            shownMenu << a->text();
        const auto actions = menu->actions();
        return chooseIndex >= 0 && chooseIndex < actions.size() ? actions[chooseIndex] : nullptr;
    }
};

class MouseFixture : public ControlFixture {
protected:
    void SetUp() override
    {
        TickClock::setSource([this] { return double(ticks) * 1e6 / double(TickClock::ticksPerSecond); });
        savedInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(500);
    }
    void TearDown() override
    {
        TickClock::setSource({});
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(savedInterval);
    }

    // An open control with host bars, on the screen of the index, holding one paragraph per text.
    MouseControl& openWith(const std::vector<std::u32string>& texts, int64_t screen = 0)
    {
        auto* c = new MouseControl(&window);
        control = c;
        c->setGeometry(10, 20, 402, 302);
        c->setDefaultFont(QStringLiteral("Arial"));
        c->setDefaultFontSize(12);
        c->Mode = FormattedText::Display_Mode::EditView;
        giveBars(*c);
        open(*c, screen);
        setParagraphs(texts);
        points.clear();
        // Ticks start well past any click series a test makes.
        ticks = 10000;
        return *c;
    }

    MouseControl& mc() { return static_cast<MouseControl&>(*control); }
    FTDocument& doc() { return *control->getDoc(); }

    // --- Qt events, at points of the control ---

    void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), control->mapToGlobal(QPointF(at)), button, button,
                      modifiers);
        QApplication::sendEvent(control, &e);
        held = button;
    }
    void drag(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                      modifiers);
        QApplication::sendEvent(control, &e);
    }
    void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), control->mapToGlobal(QPointF(at)), held,
                      Qt::NoButton, modifiers);
        QApplication::sendEvent(control, &e);
        held = Qt::NoButton;
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(at, modifiers);
        release(at, modifiers);
    }
    void wheel(QPoint at, QPoint angle)
    {
        QWheelEvent e(QPointF(at), control->mapToGlobal(QPointF(at)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &e);
    }
    void contextClick(QPoint at)
    {
        press(at, Qt::NoModifier, Qt::RightButton);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &e);
        release(at);
    }

    // The point of the control (in points, at scale 1) where a click places the caret at the position.
    QPoint at(int64_t paragraph, int64_t offset)
    {
        if (points.empty()) {
            const double f = control->ContextScaleFactor();
            // The tests' paragraphs all lie within the top of the display.
            for (int y = 1; y < 150; y += 2) {
                for (int x = 1; x < control->width() - 20; ++x) {
                    const auto found = doc().findInsertionOffset(int64_t(x * f), int64_t(y * f));
                    if (found)
                        points.try_emplace({found->paragraph, found->offset}, QPoint(x, y));
                }
            }
        }
        const auto it = points.find({paragraph, offset});
        EXPECT_NE(it, points.end()) << "no point shows (" << paragraph << ", " << offset << ")";
        return it == points.end() ? QPoint(0, 0) : it->second;
    }

    // The selection as (start paragraph, start offset, end paragraph, end offset); none without one.
    std::optional<std::array<int64_t, 4>> selection()
    {
        if (!doc().isSelected())
            return std::nullopt;
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc().getSelectionRange(s, e);
        return std::array<int64_t, 4>{s.paragraph, s.offset, e.paragraph, e.offset};
    }
    std::pair<int64_t, int64_t> caret()
    {
        const FTInsertionOffset c = doc().getInsertionOffset();
        return {c.paragraph, c.offset};
    }

    // A w × h picture inserted at (paragraph, offset); composed and drawn.
    std::shared_ptr<FTPicture> insertPicture(int64_t paragraph, int64_t offset, int w, int h)
    {
        control->setAllowPictures(true);
        doc().setInsertionPoint(paragraph, offset, false);
        Picture picture(w, h, Color::fromRGB(0x224466));
        doc().insertPicture(&picture);
        const auto item = doc().getPictureAtOffset(doc().newInsertionOffset(paragraph, offset + 1));
        EXPECT_NE(item, nullptr);
        item->setPictureSize(w, h);
        doc().getParagraph(paragraph)->makeDirty();
        control->updateFull();
        points.clear();
        return item;
    }

    // The control point of a spot (hx, hy) relative to the picture's shown top-left, on the first page.
    QPoint onPicture(FTPicture& picture, int64_t hx, int64_t hy)
    {
        FTPage* page = nullptr;
        int64_t left = 0;
        int64_t top = 0;
        EXPECT_TRUE(control->findPictureCoordinates(&picture, page, left, top));
        int64_t pageNumber = 0;
        int64_t x0 = 0;
        int64_t y0 = 0;
        control->convertDisplayToPageCoordinates(0, 0, pageNumber, x0, y0);
        const double f = control->ContextScaleFactor();
        return QPoint(int((left + hx - x0) / f), int((top + hy - y0) / f));
    }

    int64_t ticks = 0;
    Qt::MouseButton held = Qt::NoButton;
    std::map<std::pair<int64_t, int64_t>, QPoint> points;
    int savedInterval = 400;
};
