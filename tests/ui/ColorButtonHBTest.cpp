// The colour button: its swatch in each state and its clicks.
#include "ColorButtonHB.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Paints the button through Action_Render onto a clear image of the widget's size and reads the
// middle pixel, (11, 11) for a 22 × 22 button. The clear start means the pixel's alpha is the
// swatch's own.
QColor centreOf(ColorButtonHB& b)
{
    QImage image(b.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    b.Action_Render(p);
    // The painter is ended before the pixel is read, so all drawing has reached the image.
    p.end();
    return QColor::fromRgba(image.pixel(b.width() / 2, b.height() / 2));
}

} // namespace

TEST(ColorButtonHB, SwatchDarkensWhilePressedInsideAndFadesWhenDisabled)
{
    QWidget host;
    host.resize(100, 100);
    auto* b = new ColorButtonHB(&host);
    b->setGeometry(10, 10, 22, 22);
    host.show();
    b->setButtonColor(Color(200, 100, 50));
    EXPECT_EQ(centreOf(*b), QColor(200, 100, 50));

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    const QColor pressed = centreOf(*b);
    // Black at 20 % over red 200 leaves 200 × 0.8 = 160. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(pressed.red(), int(200 * 0.8), 2) << "black at 20 % over the colour";
    QTest::mouseMove(b, QPoint(60, 5));
    EXPECT_EQ(centreOf(*b), QColor(200, 100, 50)) << "dragged out: the plain look";
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 5));

    b->setEnabled(false);
    // The disabled swatch is drawn at about a quarter opacity: 255 × 0.25 ≈ 64.
    EXPECT_NEAR(centreOf(*b).alpha(), 64, 2);
}

TEST(ColorButtonHB, AStillClickRaisesActionOnceAndAReleaseAfterDraggingOutNone)
{
    QWidget host;
    host.resize(100, 100);
    auto* b = new ColorButtonHB(&host);
    b->setGeometry(10, 10, 24, 24);
    host.show();
    QSignalSpy action(b, &ColorButtonHB::Action);

    // A click without movement presses and releases at (3, 3), both inside.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(action.count(), 1);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(b, QPoint(50, 3));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(50, 3));
    EXPECT_EQ(action.count(), 1);

    // Back inside before the release: one Action.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(b, QPoint(50, 3));
    // On a 24 × 24 button, (24, 24) is its far corner and still counts as inside, so the release
    // raises the second Action.
    QTest::mouseMove(b, QPoint(24, 24));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(24, 24));
    EXPECT_EQ(action.count(), 2);

    // The count stays the same only if black and no border are the values a new button already
    // holds.
    const int64_t repaints = b->repaintRequests();
    b->setButtonColor(Color::black());
    b->setHasBorder(false);
    EXPECT_EQ(b->repaintRequests(), repaints) << "unchanged values do not repaint";
}
