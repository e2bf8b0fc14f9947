// Helpers of the editor's tests: plain pictures, grabs and the comparison with reference pictures.
#pragma once

#include "Color.h"
#include "MessageDialogService.h"
#include "Picture.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace editortest {

inline std::shared_ptr<Picture> block(int w, int h, Color c)
{
    return std::make_shared<Picture>(w, h, c);
}

// The widget drawn by its own painting at scale 1, over opaque white.
inline QImage grab(QWidget& w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline Color at(const QImage& image, int x, int y)
{
    return Color::fromQColor(image.pixelColor(x, y));
}

// Set ORVELA_UPDATE_REFERENCE=1 to draw the references again after an intended change of the drawing.
inline void compareWithReference(const QImage& drawn, const QString& name)
{
    const QString path = QStringLiteral(ORVELA_TEST_DATA "/") + name + QStringLiteral(".png");
    const char* update = std::getenv("ORVELA_UPDATE_REFERENCE");
    if (update != nullptr && QByteArray(update) == "1") {
        ASSERT_TRUE(drawn.save(path));
        return;
    }
    QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "no reference at " << path.toStdString();
    reference = reference.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage actual = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(reference.size(), actual.size()) << name.toStdString();
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), b = reference.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8
                || std::abs(qBlue(a) - qBlue(b)) > 8 || std::abs(qAlpha(a) - qAlpha(b)) > 8)
                ++differing;
        }
    if (differing > 0)
        actual.save(QStringLiteral(ORVELA_BINARY_DIR "/") + name + QStringLiteral("-actual.png"));
    EXPECT_EQ(differing, 0) << name.toStdString();
}

// Message dialogs answered from a queue (the action button when it is empty), every request recorded.
class ScriptedMessages : public MessageDialogService {
public:
    Button ShowModal(const Request& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return Button::Action;
        const Button b = answers.front();
        answers.pop_front();
        return b;
    }
    std::deque<Button> answers;
    std::vector<Request> requests;
};

} // namespace editortest
