// Tests of the toolbar's icon button: derived icons, press and release, drawing position.
#include "clsPrompterButton.h"

#include "Graphics.h"
#include "Picture.h"
#include "QRT_Preferences.h"
#include "clsPrompter.h"
#include "clsPrompterToolbar.h"

#include <gtest/gtest.h>

namespace {
std::shared_ptr<Picture> icon24()
{
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(qRgba(0x64, 0x80, 0xC8, 255));
    img.setPixel(0, 0, qRgba(0, 0, 0, 0));       // clear
    img.setPixel(1, 0, qRgba(0x64, 0x80, 0xC8, 128)); // half clear
    img.setPixel(2, 0, qRgba(0, 0, 0, 255));     // black
    return std::make_shared<Picture>(img);
}

QRgb straight(const Picture& p, int x, int y)
{
    return p.image().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}
} // namespace

TEST(clsPrompterButton, PressedAndDisabledIcons)
{
    clsPrompterButton b;
    b.Constructor(3, icon24());
    const Picture& pressed = *b.PressedIcon();
    const Picture& disabled = *b.DisabledIcon();
    // &c6480C8 × 0.7 ≈ &c465A8C, opaque.
    const QRgb p = straight(pressed, 5, 5);
    EXPECT_NEAR(qRed(p), 0x46, 1);
    EXPECT_NEAR(qGreen(p), 0x5A, 1);
    EXPECT_NEAR(qBlue(p), 0x8C, 1);
    EXPECT_EQ(qAlpha(p), 255);
    EXPECT_EQ(straight(disabled, 5, 5), qRgba(0x7D, 0x7D, 0x7D, 255));
    // Transparency kept: clear stays clear, half stays half; black stays black.
    EXPECT_EQ(qAlpha(straight(pressed, 0, 0)), 0);
    EXPECT_EQ(qAlpha(straight(disabled, 0, 0)), 0);
    EXPECT_NEAR(qAlpha(straight(pressed, 1, 0)), 128, 1);
    EXPECT_NEAR(qAlpha(straight(disabled, 1, 0)), 128, 1);
    EXPECT_NEAR(qGray(straight(disabled, 1, 0)), 0x7D, 2);
    EXPECT_EQ(straight(pressed, 2, 0), qRgba(0, 0, 0, 255));

    // The same icon again recomputes and marks dirty.
    b.Dirty = false;
    const auto before = b.PressedIcon();
    b.setIcon(b.Icon());
    EXPECT_TRUE(b.Dirty);
    EXPECT_NE(b.PressedIcon(), before);
}

TEST(clsPrompterButton, AnIconOfTwoRepresentationsGivesDerivedPicturesOfBoth)
{
    // A scale-1 drawing and a scale-2 drawing of other colours, so each derived face shows its own source.
    const auto filled = [](int side, QRgb colour) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(colour);
        img.setPixel(0, 0, qRgba(0, 0, 0, 0));
        return std::make_shared<Picture>(img);
    };
    auto icon = filled(24, qRgb(0x64, 0x80, 0xC8));
    icon->addRepresentation(filled(24, qRgb(0x64, 0x80, 0xC8)));
    icon->addRepresentation(filled(48, qRgb(0xC8, 0x64, 0x32)));

    clsPrompterButton b;
    b.Constructor(3, icon);
    struct Row {
        const char* look;
        std::shared_ptr<Picture> picture;
        QRgb scale1, scale2;
    } rows[] = {{"pressed", b.PressedIcon(), qRgb(0x46, 0x5A, 0x8C), qRgb(0x8C, 0x46, 0x23)},
                {"disabled", b.DisabledIcon(), qRgb(0x7D, 0x7D, 0x7D), qRgb(0x7D, 0x7D, 0x7D)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.look);
        ASSERT_NE(r.picture, nullptr);
        EXPECT_EQ(r.picture->width(), 24);
        EXPECT_EQ(r.picture->height(), 24);
        ASSERT_EQ(r.picture->imageCount(), 2);
        const Picture& one = *r.picture->indexedImage(0);
        const Picture& two = *r.picture->indexedImage(1);
        EXPECT_EQ(one.width(), 24);
        EXPECT_EQ(two.width(), 48);
        EXPECT_EQ(&r.picture->bestFor(2), &two);
        for (const auto& [face, expected] : {std::pair{&one, r.scale1}, std::pair{&two, r.scale2}}) {
            const QRgb p = straight(*face, 5, 5);
            EXPECT_NEAR(qRed(p), qRed(expected), 1);
            EXPECT_NEAR(qGreen(p), qGreen(expected), 1);
            EXPECT_NEAR(qBlue(p), qBlue(expected), 1);
            EXPECT_EQ(qAlpha(straight(*face, 0, 0)), 0) << "transparency of its own bitmap";
        }
        // The picture's own pixels are its scale-1 face.
        EXPECT_EQ(straight(*r.picture, 5, 5), straight(one, 5, 5));
    }
    // A plain bitmap stays one.
    EXPECT_EQ(clsPrompterButton::MakePressedIcon(icon24().get())->imageCount(), 0);
    EXPECT_EQ(clsPrompterButton::MakeDisabledIcon(nullptr), nullptr);
}

TEST(clsPrompterButton, PressDragAndRelease)
{
    QRT_Preferences::setMyDict(nullptr);
    clsPrompter prompter;
    clsPrompterToolbar toolbar(&prompter, false);
    // The start button (id 1): its action starts the prompter.
    clsPrompterButton& b = *toolbar.PlayButton();
    // Pressing, dragging out and releasing outside: no action, not pressed.
    ASSERT_TRUE(toolbar.MouseDown(20, 20));
    EXPECT_TRUE(b.Pressed());
    toolbar.MouseDrag(200, 20);
    EXPECT_FALSE(b.Pressed());
    toolbar.MouseUp(200, 20);
    EXPECT_FALSE(b.Pressed());
    EXPECT_FALSE(prompter.IsStarted());
    // Out and back in, released inside: one action (start).
    ASSERT_TRUE(toolbar.MouseDown(20, 20));
    toolbar.MouseDrag(200, 20);
    toolbar.MouseDrag(21, 20);
    EXPECT_TRUE(b.Pressed());
    toolbar.MouseUp(21, 20);
    EXPECT_TRUE(prompter.IsStarted());
    EXPECT_TRUE(prompter.IsRunning());
    // Disabled: the press is refused.
    b.setEnabled(false);
    EXPECT_FALSE(toolbar.MouseDown(20, 20));
    EXPECT_FALSE(b.Pressed());
    QRT_Preferences::setMyDict(nullptr);
}

TEST(clsPrompterButton, IconCentredAndLookChosenByState)
{
    clsPrompterButton b;
    b.Constructor(1, icon24());
    b.setLeft(100);
    b.setTop(5);
    b.setWidth(38);
    b.setHeight(40);
    struct Case {
        bool enabled, pressed;
        QRgb expected;
    };
    const Case cases[] = {{true, false, qRgb(0x64, 0x80, 0xC8)},
                          {true, true, 0},
                          {false, false, qRgb(0x7D, 0x7D, 0x7D)},
                          {false, true, qRgb(0x7D, 0x7D, 0x7D)}};
    for (const Case& c : cases) {
        b.setEnabled(c.enabled);
        b.setPressed(c.pressed);
        Picture out(200, 60, Color::white().withAlpha(255));
        b.Render(out.graphics());
        // The icon's top-left pixel is clear, so its second pixel of the second row marks the corner.
        const QImage img = out.image().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(img.pixel(100 + 7, 5 + 8 + 1)), 255);
        EXPECT_EQ(qAlpha(img.pixel(100 + 6, 5 + 8 + 1)), 0);
        EXPECT_EQ(qAlpha(img.pixel(100 + 7, 5 + 7)), 0);
        EXPECT_EQ(qAlpha(img.pixel(100 + 7 + 24, 5 + 8 + 1)), 0);
        const QRgb px = img.pixel(100 + 10, 5 + 12) | 0xFF000000u;
        if (c.expected)
            EXPECT_EQ(px, c.expected | 0xFF000000u) << c.enabled << c.pressed;
        else
            EXPECT_NEAR(qBlue(px), 0x8C, 1);
    }
}
