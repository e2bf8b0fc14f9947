// A known script on a scroll model of 400 × 300 prompter pixels, and helpers that find its drawing in a
// frame, shared by the tests of every renderer.
#pragma once

#include "FakePrompterHosts.h"
#include "Graphics.h"
#include "PrompterFixture.h"

#include <QImage>
#include <QPointF>
#include <functional>
#include <memory>

// White background, black text, green cue; cue line at y 100, left margin 60, right margin 40. The
// document is laid out 400 wide on a control of 400 × 300, so a renderer of a 400 × 300 frame draws it 1:1.
struct RendererScene {
    static constexpr int kW = 400;
    static constexpr int kH = 300;
    static constexpr Color kBackground = Color::fromRGB(0xFFFFFF);
    static constexpr Color kCue = Color::fromRGB(0x00FF00);

    RendererScene()
        : fixture(400)
    {
        fixture.add(U"Hello there", 20);
        fixture.add(U"W", 40);
        for (int i = 0; i < 30; ++i)
            fixture.add(U"line of the script", 20);
        fixture.compose();
        fixture.control.displayWidth = kW;
        fixture.control.displayHeight = kH;
        prompter = std::make_shared<clsPrompter>();
        prompter->SetDocument(fixture.doc);
        prompter->setWidth(kW);
        prompter->setHeight(kH);
        prompter->setCuePosition(100);
        prompter->Margin = 40;
        prompter->BackgroundColor = kBackground;
        prompter->CueColor = kCue;
        prompter->MouseX = -1;
        prompter->MouseY = -1;
        prompter->AdvancePrompter(0);
    }

    // The operator toolbar: a 400 × 50 picture, red on its left half and blue on its right.
    void addToolbar()
    {
        toolbar = std::make_shared<FakeToolbar>();
        toolbar->picture = std::make_shared<Picture>(400, 50, Color::fromRGB(0x0000FF));
        toolbar->picture->graphics().setForeColor(Color::fromRGB(0xFF0000));
        toolbar->picture->graphics().fillRect(0, 0, 200, 50);
        toolbar->version = 1;
        prompter->SetToolbar(toolbar);
        prompter->ShowControls = true;
    }

    // Moves the scroll model to the given share of the script (the progress marker follows).
    void setScriptPosition(double share)
    {
        prompter->setPosition(share * prompter->ScriptHeight());
        prompter->Speed = 0;
        prompter->Resume();
        prompter->AdvancePrompter(0);
        prompter->Pause();
    }

    PrompterFixture fixture;
    std::shared_ptr<clsPrompter> prompter;
    std::shared_ptr<FakeToolbar> toolbar;
};

// Pixel helpers over frames in any 32-bit format.
namespace frame {

inline bool isText(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}

inline bool isColor(QRgb c, Color expected, int tolerance = 24)
{
    return std::abs(qRed(c) - expected.red()) <= tolerance && std::abs(qGreen(c) - expected.green()) <= tolerance
           && std::abs(qBlue(c) - expected.blue()) <= tolerance;
}

// The mean position of the pixels that pass `pick` inside `area`, and how many did.
inline QPointF centroid(const QImage& image, const std::function<bool(QRgb)>& pick, const QRect& area, int* count)
{
    double sx = 0, sy = 0;
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pick(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    if (count)
        *count = n;
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// Where pixel (x, y) of an unmirrored w × h frame lands under the mirror flags.
inline QPoint mirrored(QPoint p, bool horizontal, bool vertical, int w, int h)
{
    return QPoint(horizontal ? w - 1 - p.x() : p.x(), vertical ? h - 1 - p.y() : p.y());
}

inline QPointF mirrored(QPointF p, bool horizontal, bool vertical, int w, int h)
{
    return QPointF(horizontal ? w - 1 - p.x() : p.x(), vertical ? h - 1 - p.y() : p.y());
}

// Whether any pixel of the rows y − 1 .. y + 1 at column x has the colour (a one-pixel line may fall on
// either side of a row boundary).
inline bool colorNearRow(const QImage& image, int x, int y, Color c)
{
    for (int dy = -1; dy <= 1; ++dy)
        if (image.rect().contains(x, y + dy) && isColor(image.pixel(x, y + dy), c))
            return true;
    return false;
}

} // namespace frame
