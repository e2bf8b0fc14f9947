// Helpers of the editor's tests: plain pictures, grabs and the comparison with reference pictures.
#pragma once

#include "Color.h"
#include "ScriptedMessageDialogService.h"
#include "Picture.h"
#include "TestSupport.h"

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
    testsupport::compareWithReference(drawn, QStringLiteral(ORVELA_TEST_DATA), QStringLiteral(ORVELA_BINARY_DIR), name);
}

using ScriptedMessages = ScriptedMessageDialogService;

} // namespace editortest
