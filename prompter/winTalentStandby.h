// The standby window: a passive picture that covers the talent screen while nothing is prompted there,
// fitted without distortion on a grey background and mirrored as the talent's prompter view is.
#pragma once

#include <QRectF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class Graphics;
class Picture;

// The canvas the standby picture is painted on; it never takes the focus and keeps the size it is given.
class StandbyCanvas : public QWidget {
    Q_OBJECT
public:
    explicit StandbyCanvas(QWidget* parent);
    std::function<void(Graphics& g)> onPaint;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class winTalentStandby : public QWidget {
    Q_OBJECT
public:
    // A frameless, hidden window whose canvas is width × height; its picture is loaded at once.
    winTalentStandby(int64_t width, int64_t height, QWidget* parent = nullptr);

    // Reloads the picture when asked (or when none is loaded), derives the mirrored copy from the current
    // mirror settings, and repaints when asked.
    void Update(bool reload, bool redraw);
    void Event_Open();
    // Paints the grey background and the fitted, framed picture over the canvas's whole size.
    void cvStandBy_Paint(Graphics& g);
    StandbyCanvas* cvStandBy() const { return m_canvas; }

    // Where a pw × ph picture is drawn on a W × H canvas: never enlarged, fitted keeping its proportions
    // (the side that overflows first is fitted first), centred (possibly on half a point).
    static QRectF FittedRect(int64_t pw, int64_t ph, double W, double H);
    // Keeps the window above every other one, or lets it go; a visible window is shown again after the
    // change, since changing a window's flags hides it.
    static void setTopMost(QWidget* window, bool on);

    // The picture as painted: the source or a mirrored copy of it; none until the first update.
    std::shared_ptr<Picture> pCached;
    // The loaded picture, never mirrored.
    std::shared_ptr<Picture> pSource;
    int64_t pWidth = 0;
    int64_t pHeight = 0;

    static constexpr int kDesignWidth = 648;
    static constexpr int kDesignHeight = 435;

private:
    void Action_LoadImage();

    StandbyCanvas* m_canvas = nullptr;
};
