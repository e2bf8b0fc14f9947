// Small helpers shared by the test programs.
#include "TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testsupport {

// Returns true as soon as done holds and false once timeoutMs has passed. The condition is checked
// before the deadline, so one that already holds returns true even with a zero timeout.
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The 1 ms sleep keeps the loop from spinning when no events are pending.
        QThread::msleep(1);
    }
    return true;
}

// Runs events for the whole period, whatever they do.
void pump(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString dataPath(const QString& dataDir, const QString& name)
{
    return dataDir + "/" + name;
}

void compareWithReference(const QImage& drawn, const QString& referenceDir, const QString& actualDir,
                          const QString& name)
{
    const QString path = referenceDir + u'/' + name + QStringLiteral(".png");
    const char* update = std::getenv("ORVELA_UPDATE_REFERENCE");
    // Only the exact value 1 rewrites the reference and skips the comparison.
    if (update != nullptr && QByteArray(update) == "1") {
        ASSERT_TRUE(drawn.save(path));
        return;
    }
    QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "no reference at " << path.toStdString();
    // Both images are brought to one format and a device pixel ratio of 1, so sizes and pixels
    // compare in device pixels.
    reference = reference.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage actual = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    actual.setDevicePixelRatio(1);
    ASSERT_EQ(reference.size(), actual.size()) << name.toStdString();
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), b = reference.pixel(x, y);
            // A channel that differs by more than 8 counts the pixel: red 100 against 108 passes,
            // and against 109 it fails.
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8
                || std::abs(qBlue(a) - qBlue(b)) > 8 || std::abs(qAlpha(a) - qAlpha(b)) > 8)
                ++differing;
        }
    // The actual image is saved only on a failure, named after the reference, for inspection.
    if (differing > 0)
        actual.save(actualDir + u'/' + name + QStringLiteral("-actual.png"));
    EXPECT_EQ(differing, 0) << name.toStdString();
}

} // namespace testsupport
