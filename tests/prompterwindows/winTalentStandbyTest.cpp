// The standby window and the dual-screen routines that show, hide and close it, on injected screens.
#include "Picture.h"
#include "PictureResources.h"
#include "PrompterWindowFixture.h"
#include "QRT_Preferences.h"
#include "ScreenHB.h"
#include "Text.h"
#include "mPrompter.h"
#include "winTalentStandby.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

// The reference picture that the last test compares against, and that it draws anew when
// ORVELA_UPDATE_REFERENCE is "1".
const QString referencePath = QStringLiteral(ORVELA_TEST_DATA "/standby-quadrants.png");
// Written only when the drawn standby screen differs from the reference, so the two can be
// compared by eye.
const QString actualPath = QStringLiteral(ORVELA_BINARY_DIR "/standby-quadrants-actual.png");

// Each quadrant has its own colour, so one sampled pixel tells which corner of the picture has
// landed at a spot, and with it which mirroring was applied.
const QRgb kRed = qRgb(200, 30, 30), kBlue = qRgb(30, 30, 200), kGreen = qRgb(30, 160, 30),
           kYellow = qRgb(220, 200, 40);

// A w × h picture in four colours: red top left, blue top right, green bottom left, yellow bottom right.
QImage quadrants(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(kRed));
    // The right and bottom parts take w - w / 2 rather than w / 2, so odd sizes leave no unpainted
    // row or column: w = 5 gives 2 and 3.
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(kBlue));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(kGreen));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(kYellow));
    return image;
}

// Encodes the picture as PNG in memory, then as base64 text, the form stored in
// CustomStandbyImageData.
QString base64Png(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(Text::toBase64(png, true));
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320 and all-ones start and final xor, as PNG
// chunks carry; each byte is folded in one bit at a time, with no table.
uint32_t crc32(const QByteArray& bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// A well-formed PNG header that declares a 100000 × 100000 picture, with no pixels after it.
QByteArray hugePngHeader()
{
    // The chunk type is part of the checksummed bytes, so the type and the data are gathered
    // together before crc32 runs over them.
    QByteArray ihdr("IHDR");
    auto be32 = [](uint32_t v) {
        QByteArray b(4, 0);
        qToBigEndian(v, b.data());
        return b;
    };
    // Width and height are 4 bytes each, plus the 5 closing bytes: 13 in all, the length written
    // before the chunk.
    ihdr += be32(100000) + be32(100000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The signature, the length, the type with its data, and the CRC make a valid header; nothing
    // follows it, so the declared size has no pixels behind it.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr));
}

void setMirrors(bool horizontal, bool vertical)
{
    QRT_Preferences::setBooleanValue(QStringLiteral("HorizontalMirror"), horizontal);
    QRT_Preferences::setBooleanValue(QStringLiteral("VerticalMirror"), vertical);
}

void useCustomPicture(const QString& data)
{
    QRT_Preferences::setBooleanValue(QStringLiteral("CustomStandbyImageUse"), true);
    QRT_Preferences::setStringValue(QStringLiteral("CustomStandbyImageData"), data);
}

// Screen i starts at x = 1920 × i, so three screens lie at 0, 1920 and 3840, side by side.
std::vector<ScreenHB> screens(int n)
{
    std::vector<ScreenHB> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back(QRect(1920 * i, 0, 1920, 1080), 1.0);
    return list;
}

// The canvas as painted, once it has been exposed and painted.
QImage painted(winTalentStandby& w)
{
    // grab() renders the canvas at its own size, which here is larger than the window; RGB32 makes
    // pixels and whole images comparable with the qRgb constants and the converted reference.
    return w.cvStandBy()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The destructor closes any window mPrompter made and runs the pending deferred deletions, so no
// standby window outlives one test into the next.
struct StandbyFixture : WindowSettings {
    ~StandbyFixture()
    {
        mPrompter::CloseStandBy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(winTalentStandby, PicturesAreFittedCentredAndNeverEnlarged)
{
    struct Case {
        int64_t pw, ph;
        QRectF at;
    };
    // Worked case: 4000 × 1000 scales by min(1920/4000, 1080/1000) = 0.48 to 1920 × 480, centred
    // at y = (1080 - 480) / 2 = 300. A picture of 801 × 601 keeps its size at 559.5, 239.5, an
    // unrounded offset. A picture of 1921 × 1080 would scale to 1079.44 high, kept as 1079, and
    // the half pixel left over goes to y.
    const Case cases[] = {
        {800, 600, QRectF(560, 240, 800, 600)},     {4000, 1000, QRectF(0, 300, 1920, 480)},
        {1000, 3000, QRectF(780, 0, 360, 1080)},    {3840, 2400, QRectF(96, 0, 1728, 1080)},
        {1920, 1080, QRectF(0, 0, 1920, 1080)},     {801, 601, QRectF(559.5, 239.5, 801, 601)},
        {1921, 1080, QRectF(0, 0.5, 1920, 1079)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winTalentStandby::FittedRect(c.pw, c.ph, 1920, 1080), c.at) << c.pw << " × " << c.ph;
}

TEST(winTalentStandby, DesignAndPaintingOnAFullSizeCanvas)
{
    WindowSettings settings;
    useCustomPicture(base64Png(quadrants(800, 600)));
    struct Case {
        bool horizontal, vertical;
        QRgb topLeft;
    };
    // Horizontal mirroring brings the top-right blue to the top left, vertical mirroring brings
    // the bottom-left green, and both bring the yellow.
    const Case cases[] = {{true, false, kBlue}, {true, true, kYellow}, {false, true, kGreen}, {false, false, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        setMirrors(c.horizontal, c.vertical);
        QPointer<winTalentStandby> w = new winTalentStandby(1920, 1080);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        // The window is smaller than the 1920 × 1080 canvas it holds.
        EXPECT_EQ(w->size(), QSize(648, 435));
        EXPECT_EQ(w->cvStandBy()->geometry(), QRect(0, 0, 1920, 1080));
        EXPECT_EQ(w->pWidth, 1920);
        EXPECT_EQ(w->pHeight, 1080);
        ASSERT_TRUE(w->pSource) << "loaded when the window opens";
        EXPECT_EQ(w->pSource->image().pixel(0, 0), kRed) << "the loaded picture is never mirrored";
        ASSERT_TRUE(w->pCached);
        // pCached is the very same picture as pSource only when neither mirror is on; each mirror
        // makes a new picture.
        EXPECT_EQ(w->pCached == w->pSource, !c.horizontal && !c.vertical) << "each mirror is a new picture";

        const QImage image = painted(*w);
        ASSERT_EQ(image.size(), QSize(1920, 1080));
        EXPECT_EQ(image.pixel(0, 0), qRgb(0xA0, 0xA1, 0xA3));
        EXPECT_EQ(image.pixel(559, 500), qRgb(0xA0, 0xA1, 0xA3));
        // The 800 × 600 picture sits unscaled at 560, 240, so its last pixel is at 560 + 800 - 1 =
        // 1359, 240 + 600 - 1 = 839; the frame covers the picture's own edge pixels, and 1360, 840
        // is background again.
        EXPECT_EQ(image.pixel(560, 240), qRgb(0x6A, 0x6A, 0x6A)) << "the frame's corner";
        EXPECT_EQ(image.pixel(1359, 839), qRgb(0x6A, 0x6A, 0x6A)) << "the frame's far corner";
        EXPECT_EQ(image.pixel(1360, 840), qRgb(0xA0, 0xA1, 0xA3));
        // This point is 40 pixels inside the picture's top-left corner, clear of the frame.
        EXPECT_EQ(image.pixel(600, 280), c.topLeft);
        delete w.data();
    }
}

TEST(winTalentStandby, CustomPicturesThatCannotBeShownGiveTheBuiltInOne)
{
    WindowSettings settings;
    const std::shared_ptr<Picture> builtIn = PROMPT_StandbyScreen();
    ASSERT_TRUE(builtIn);
    // The cases are empty text, text that is not base64, base64 of bytes that are no image, and a
    // header declaring 100000 × 100000 pixels.
    const QString cases[] = {QString(), QStringLiteral("not a picture at all"),
                             QString::fromLatin1(Text::toBase64("junk bytes that are no picture")),
                             QString::fromLatin1(Text::toBase64(hugePngHeader(), true))};
    for (const QString& data : cases) {
        SCOPED_TRACE(data.left(40).toStdString());
        useCustomPicture(data);
        winTalentStandby w(1920, 1080);
        // Comparing shared_ptrs compares the objects they point to, so each failure yields the
        // very object PROMPT_StandbyScreen returned.
        EXPECT_EQ(w.pSource, builtIn);
    }
    // Switched off, a good custom picture is not used either.
    useCustomPicture(base64Png(quadrants(10, 10)));
    QRT_Preferences::setBooleanValue(QStringLiteral("CustomStandbyImageUse"), false);
    winTalentStandby off(1920, 1080);
    EXPECT_EQ(off.pSource, builtIn);
}

TEST(winTalentStandby, UpdateWithoutReloadOnlyMirrorsAgain)
{
    WindowSettings settings;
    useCustomPicture(base64Png(quadrants(400, 300)));
    setMirrors(true, false);
    winTalentStandby w(800, 600);
    int paints = 0;
    auto paint = w.cvStandBy()->onPaint;
    // Wraps the canvas's own paint handler and still calls it, so painting goes on while the
    // paints are counted.
    w.cvStandBy()->onPaint = [&](Graphics& g) {
        ++paints;
        paint(g);
    };
    w.setGeometry(0, 0, 800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(waitUntil([&] { return paints > 0; }));
    // Lets any paints still queued after the first one arrive, so the count taken below is
    // settled.
    testsupport::pump(50);
    const std::shared_ptr<Picture> source = w.pSource;

    // The picture settings change, but only the mirroring is derived again, and nothing is painted.
    useCustomPicture(QString());
    setMirrors(false, false);
    const int before = paints;
    w.Update(false, false);
    EXPECT_EQ(w.pSource, source) << "the picture is not read again";
    // The mirrors are now off, so the cached picture goes back to the unmirrored source: the
    // mirror settings were read again.
    EXPECT_EQ(w.pCached, source);
    testsupport::pump(100);
    EXPECT_EQ(paints, before) << "no repaint asked for";

    // A reload with a redraw reads the settings and paints.
    w.Update(true, true);
    EXPECT_EQ(w.pSource, PROMPT_StandbyScreen());
    EXPECT_TRUE(waitUntil([&] { return paints > before; }));
}

TEST(mPrompterStandby, ShownOverTheTalentScreenOnceAndHiddenAroundPrompting)
{
    StandbyFixture settings;
    ScreenHB::SetScreens(screens(2));
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);

    // Nothing to do without a window.
    mPrompter::HideStandBy();
    mPrompter::UnHideStandBy();
    mPrompter::UpdateStandby();
    mPrompter::CloseStandBy();
    EXPECT_EQ(mPrompter::StandBy(), nullptr);

    mPrompter::ShowStandBy(&editor);
    QPointer<winTalentStandby> w = mPrompter::StandBy();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The editor lies on screen 0 at x = 100, so the window goes to the other screen, at x = 1920.
    EXPECT_EQ(w->geometry(), QRect(1920, 0, 1920, 1080)) << "the talent screen is screen 1";
    EXPECT_EQ(w->cvStandBy()->size(), QSize(1920, 1080));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);

    // Shown again: the same window, its picture reloaded.
    const std::shared_ptr<Picture> first = w->pCached;
    mPrompter::ShowStandBy(&editor);
    EXPECT_EQ(mPrompter::StandBy(), w.data());
    EXPECT_NE(w->pCached, first);

    // A full-screen prompter covers the talent screen: hidden, and a second show leaves it hidden.
    mPrompter::HideStandBy();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    const std::shared_ptr<Picture> hidden = w->pCached;
    mPrompter::ShowStandBy(&editor);
    mPrompter::UpdateStandby();
    EXPECT_EQ(mPrompter::StandBy(), w.data());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->pCached, hidden) << "a hidden window is not reloaded";

    // Prompting ends: shown again above the others, whatever the settings say.
    QRT_Preferences::setBooleanValue(QStringLiteral("DualScreenMode"), false);
    mPrompter::UnHideStandBy();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    mPrompter::UpdateStandby();
    EXPECT_NE(w->pCached, hidden);

    // Outside dual-screen mode a show closes it.
    mPrompter::ShowStandBy(&editor);
    EXPECT_EQ(mPrompter::StandBy(), nullptr);
    EXPECT_TRUE(waitDeleted(w.data()));
}

TEST(mPrompterStandby, TheTalentScreenFollowsTheEditorsScreen)
{
    StandbyFixture settings;
    struct Case {
        int screens;
        QRect editor;
        std::optional<QRect> standby;
    };
    const Case cases[] = {
        {2, QRect(100, 100, 800, 600), QRect(1920, 0, 1920, 1080)},
        {2, QRect(2000, 100, 800, 600), QRect(0, 0, 1920, 1080)},
        {3, QRect(4000, 100, 800, 600), QRect(0, 0, 1920, 1080)},
        {1, QRect(100, 100, 800, 600), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screens);
        // The editor moved: its standby window is closed and made afresh.
        mPrompter::CloseStandBy();
        ScreenHB::SetScreens(screens(2));
        QWidget other;
        other.setGeometry(100, 100, 800, 600);
        mPrompter::ShowStandBy(&other);
        ASSERT_TRUE(mPrompter::StandBy());

        ScreenHB::SetScreens(screens(c.screens));
        QWidget editor;
        editor.setGeometry(c.editor);
        // Except in the one-screen case, the window is closed first so it is made afresh; in the
        // one-screen case, ShowStandBy itself must close the open window.
        if (c.standby) {
            mPrompter::CloseStandBy();
        }
        mPrompter::ShowStandBy(&editor);
        if (c.standby) {
            ASSERT_TRUE(mPrompter::StandBy());
            EXPECT_EQ(mPrompter::StandBy()->geometry(), *c.standby);
        } else {
            EXPECT_EQ(mPrompter::StandBy(), nullptr) << "one screen closes the standby window";
        }
    }
    // Full-screen mode off: no standby window.
    ScreenHB::SetScreens(screens(2));
    // With two screens but full-screen mode off, ShowStandBy leaves no window.
    QRT_Preferences::setBooleanValue(QStringLiteral("FullScreenMode"), false);
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    mPrompter::ShowStandBy(&editor);
    EXPECT_EQ(mPrompter::StandBy(), nullptr);
}

// Tried as a user sees it: the standby window over a 1920 × 1080 talent screen with a custom picture,
// mirrored left to right by default, compared with a reference picture.
TEST(mPrompterStandby, TheStandbyScreenMatchesItsReference)
{
    StandbyFixture settings;
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0),
                                               ScreenHB(QRect(0, 0, 1920, 1080), 1.0)});
    useCustomPicture(base64Png(quadrants(1200, 800)));
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    // Both screens share a rectangle here, so the window lies where the test display can show it.
    mPrompter::ShowStandBy(&editor);
    winTalentStandby* w = mPrompter::StandBy();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QImage drawn = painted(*w);

    const char* update = std::getenv("ORVELA_UPDATE_REFERENCE");
    // Only the exact value "1" redraws the reference; the test is then skipped, since there is
    // nothing to compare.
    if (update != nullptr && QByteArray(update) == "1") {
        drawn.save(referencePath);
        GTEST_SKIP() << "reference drawn again: " << referencePath.toStdString();
    }
    const QImage reference(referencePath);
    ASSERT_FALSE(reference.isNull()) << "no reference at " << referencePath.toStdString();
    if (drawn != reference.convertToFormat(QImage::Format_RGB32))
        drawn.save(actualPath);
    EXPECT_EQ(drawn, reference.convertToFormat(QImage::Format_RGB32))
        << "the standby screen differs from " << referencePath.toStdString() << "; see "
        << actualPath.toStdString();
    // The 1200 × 800 picture fits unscaled at 360, 140, so 400, 200 is near its top-left corner.
    // Blue there means a left-to-right mirror only; both mirrors would show yellow.
    EXPECT_EQ(drawn.pixel(400, 200), kBlue) << "mirrored left to right";
}
