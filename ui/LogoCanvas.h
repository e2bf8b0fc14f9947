// A canvas that paints one logo picture over its whole area, as the start-up options, splash and About
// windows show theirs.
#pragma once

#include <QWidget>
#include <functional>

class Picture;

class LogoCanvas : public QWidget {
public:
    // `picture` is asked at every paint; it may answer none, and then nothing is painted.
    LogoCanvas(QWidget* parent, std::function<const Picture*()> picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<const Picture*()> m_picture;
};
