// Tried as a new user would: a floating window prompting a three-line script at 1920 × 1080, compared with
// a reference picture the project draws; the OpenGL window shows the same text; the GPU window shows the
// direct renderer's frame of a coloured script while it scrolls and its settings change.
#include "FakePrompterHosts.h"
#include "Graphics.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "MetalBindings.h"
#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "Picture.h"
#include "TextMetrics.h"
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "ccScriptPrompter.h"
#include "mPreferences.h"
#include "clsPrompterDirectRenderer.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterMetalFloating.h"
#include "winPrompterOpenGLFloating.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

const QString referencePath = QStringLiteral(ORVELA_TEST_DATA "/floating-direct-three-lines.png");
const QString actualPath = QStringLiteral(ORVELA_BINARY_DIR "/floating-direct-three-lines-actual.png");

// The share of pixels whose red, green or blue differ by more than `tolerance`.
double differingShare(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return 1.0;
    int64_t differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++differing;
        }
    }
    return double(differing) / double(int64_t(a.width()) * a.height());
}

struct ThreeLines : PrompterFixture {
    ThreeLines()
    {
        add(U"The first line of the script");
        add(U"A second line to read");
        add(U"And the third");
    }
    // The window lays its copy out with the real fonts it draws with, as the program does: the fixture's
    // fixed advances measured glyphs about twice as wide as they are drawn, and the reference showed lines
    // broken at half the window's width.
    TextMetrics::Scope realFonts{nullptr};
};

// Hands the script to the window and waits until it is prompted and a few frames have been drawn.
template <class W>
bool prompt(W* window, const std::shared_ptr<IScript>& script, FTDocument* doc, int64_t paragraphs = 3)
{
    window->setGeometry(0, 0, 1920, 1080);
    window->DisplayScript(script, doc, nullptr);
    window->Show();
    window->PositionControls();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // The copy is taken in when the load has finished; the animation then starts at the editor's caret.
    if (!waitUntil([&] { return window->ccPrompter()->prompterDoc().getParagraphCount() == paragraphs; }, 20000))
        return false;
    testsupport::pump(200);
    return true;
}

} // namespace

TEST(PrompterWindowPicture, DirectFloatingWindowPromptsAThreeLineScript)
{
    WindowSettings settings;
    ThreeLines editor;
    auto script = std::make_shared<EndingScript>();
    int awake = 0;
    PrompterWindowBase::setKeepAwakeHook([&] { ++awake; });

    QPointer<winPrompterDirectRenderFloating> w = new winPrompterDirectRenderFloating();
    script->setPrompter(w);
    ASSERT_TRUE(prompt(w.data(), script, editor.doc.get()));
    EXPECT_EQ(w->windowTitle(), "Script");
    EXPECT_EQ(w->cvPrompter()->size(), QSize(1920, 1080));
    EXPECT_EQ(w->ccPrompter()->prompterDoc().getParagraphCount(), 3);
    EXPECT_GT(awake, 0) << "every tick keeps the display awake";
    const QImage drawn = w->cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const char* update = std::getenv("ORVELA_UPDATE_REFERENCE");
    if (update != nullptr && QByteArray(update) == "1") {
        drawn.save(referencePath);
        w->Close();
        waitDeleted(w.data());
        GTEST_SKIP() << "reference drawn again: " << referencePath.toStdString();
    }
    const QImage reference(referencePath);
    ASSERT_FALSE(reference.isNull()) << "no reference at " << referencePath.toStdString();
    // Anti-aliased glyph edges may shift a little between font renderer versions; a wrong layout moves
    // whole glyphs and blocks, which is far more than this.
    const double share = differingShare(drawn, reference.convertToFormat(QImage::Format_RGB32), 24);
    if (share > 0.005)
        drawn.save(actualPath);
    EXPECT_LE(share, 0.005) << "the window differs from " << referencePath.toStdString() << "; see "
                            << actualPath.toStdString();

    // Closing hands the end back and frees the window once.
    w->Close();
    EXPECT_EQ(script->closeReports, 1);
    EXPECT_EQ(script->editor.tabs, std::vector<int64_t>{1});
    ASSERT_TRUE(waitDeleted(w.data()));
}

TEST(PrompterWindowPicture, OpenGLFloatingWindowShowsTheSameTextMirrored)
{
    WindowSettings settings;
    ThreeLines editor;
    QPointer<winPrompterDirectRenderFloating> direct = new winPrompterDirectRenderFloating();
    QPointer<winPrompterOpenGLFloating> gl = new winPrompterOpenGLFloating();
    ASSERT_TRUE(prompt(direct.data(), std::make_shared<EndingScript>(), editor.doc.get()));
    ASSERT_TRUE(prompt(gl.data(), std::make_shared<EndingScript>(), editor.doc.get()));
    ASSERT_NE(gl->OpenGLSurfaceHB1()->Renderer(), nullptr);
    EXPECT_TRUE(gl->OpenGLSurfaceHB1()->Renderer()->HorizontalMirror());

    const QImage fromDirect = direct->cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fromGL = gl->OpenGLSurfaceHB1()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fromGL.size(), fromDirect.size());
    // Both draw the floating view mirrored left to right (the default): the same picture, up to the edges
    // of glyphs, and far from its mirror image.
    const double asItStands = differingShare(fromGL, fromDirect, 48);
    const double flipped = differingShare(fromGL.mirrored(true, false), fromDirect, 48);
    EXPECT_LE(asItStands, 0.005);
    EXPECT_GT(flipped, 10 * asItStands + 0.005);
    // Left-aligned lines of unequal lengths, mirrored, all start at the right: every line of text (a band
    // of rows with text) reaches the right margin, the short last line too.
    std::vector<int> bandEnds; // the rightmost text pixel of each band
    int rightmost = -1;
    for (int y = 100; y <= fromGL.height(); ++y) {
        int rowRightmost = -1;
        for (int x = 0; y < fromGL.height() && x < fromGL.width(); ++x)
            if (qGray(fromGL.pixel(x, y)) > 128)
                rowRightmost = x;
        if (rowRightmost >= 0) {
            rightmost = std::max(rightmost, rowRightmost);
        } else if (rightmost >= 0) {
            bandEnds.push_back(rightmost);
            rightmost = -1;
        }
    }
    ASSERT_EQ(bandEnds.size(), 3u) << "three lines of text";
    for (int end : bandEnds)
        EXPECT_GE(end, fromGL.width() - 120) << "a line not mirrored to the right";

    direct->Close();
    gl->Close();
    ASSERT_TRUE(waitDeleted(direct.data()));
    ASSERT_TRUE(waitDeleted(gl.data()));
}

namespace {

// A script long enough to scroll through many 128-point bands.
struct LongScript : PrompterFixture {
    LongScript()
    {
        for (int i = 0; i < 40; ++i)
            add(U"Line " + std::u32string(1, char32_t(U'A' + i % 26)) + U" of the script to read");
    }
    TextMetrics::Scope realFonts{nullptr};
};

// Pixels of the GPU window's shown frame that differ from the direct renderer's frame of the same model
// by more than anti-aliasing does.
int64_t differingFromDirect(winPrompterMetalFloating& w)
{
    MTLCanvas& canvas = *w.MTLCanvas1();
    const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage direct(canvas.size(), QImage::Format_RGB32);
    direct.fill(Qt::magenta);
    {
        QPainter painter(&direct);
        Graphics outer(&painter);
        std::unique_ptr<Graphics> g = outer.clip(0, 0, direct.width(), direct.height());
        clsPrompter& model = w.ccPrompter()->oPrompter;
        clsPrompterDirectRenderer(std::shared_ptr<clsPrompter>(std::shared_ptr<void>(), &model))
            .RenderDirectlyInto_Mac(g.get(), clsPrompterDirectRenderer::eViewModes::Floating);
    }
    if (shown.size() != direct.size())
        return int64_t(direct.width()) * direct.height();
    int64_t n = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(direct.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            n += std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                           std::abs(qBlue(a[x]) - qBlue(b[x]))}) > 64;
    }
    return n;
}

} // namespace

TEST(PrompterWindowPicture, GPUFloatingWindowShowsTheDirectFrameWhileScrollingAndAfterEveryChange)
{
    if (!MTLDeviceZNT::Instance())
        GTEST_SKIP() << "no OpenGL 3.3 core context";
    WindowSettings settings;
    // Red and blue far apart in the text and the background: channels swapped anywhere show at once.
    mPreferences::setPrompterBackgroundColor(Color::fromRGB(0x1030A0));
    mPreferences::setPrompterTextColor(Color::fromRGB(0xF0A020));
    QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimer"), false);
    LongScript editor;
    QPointer<winPrompterMetalFloating> w = new winPrompterMetalFloating();
    ASSERT_TRUE(prompt(w.data(), std::make_shared<EndingScript>(), editor.doc.get(), 40));
    MTLRenderer* renderer = w->Renderer();
    ASSERT_NE(renderer, nullptr);
    clsPrompter& model = w->ccPrompter()->oPrompter;
    // The cue arrow is drawn without anti-aliasing by the GPU: a few of its edge pixels may differ.
    constexpr int64_t kAllowance = 120;
    int64_t last = -1;
    const auto same = [&](const char* what) {
        const bool ok = QTest::qWaitFor([&] { return (last = differingFromDirect(*w)) <= kAllowance; }, 20000);
        EXPECT_TRUE(ok) << what << ": " << last << " pixels differ";
        return ok;
    };
    const auto stopAt = [&](double position) {
        w->ccPrompter()->StopAnimation();
        model.setPosition(position);
    };
    ASSERT_TRUE(waitUntil([&] { return model.ScriptHeight() > 2000; }));

    // Scrolling down over several band boundaries: the bands coming in are drawn between frames.
    stopAt(200);
    same("start");
    for (double position = 240; position < 900; position += 40) {
        model.setPosition(position);
        if (!same(qPrintable(QStringLiteral("scrolled to %1").arg(position))))
            break;
    }
    const std::vector<std::shared_ptr<MTLTileHB>>& spare = renderer->SpareTiles();
    ASSERT_FALSE(spare.empty());
    EXPECT_GE(spare.front()->iTileNo, 0) << "the band below the view is drawn ahead";

    // Each change below leaves a band drawn ahead that the next scroll would bring in.
    struct Change {
        const char* what;
        bool reloads;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"edit", true, [&] {
             editor.doc->clearParagraphs();
             for (int i = 0; i < 40; ++i)
                 editor.add(i % 3 ? U"Written again" : U"A longer line written again for the script", 40);
             w->Reload();
         }},
        {"margin", true, [&] {
             QRT_Preferences::setIntegerValue(QStringLiteral("PrompterMargin"), 120);
             w->Reload();
         }},
        {"background", false, [&] { model.BackgroundColor = Color::fromRGB(0x402010); }},
        {"mirrored", true, [&] {
             QRT_Preferences::setBooleanValue(QStringLiteral("VerticalMirror"), true);
             QRT_Preferences::setBooleanValue(QStringLiteral("HorizontalMirror"), false);
             w->Reload();
         }},
        {"resized", false, [&] { w->resize(1500, 800); }},
    };
    for (const Change& c : changes) {
        testsupport::pump(50); // the band ahead is drawn
        c.make();
        // A reload formats the script again on the loading thread; prompting starts again once it is in.
        if (c.reloads)
            ASSERT_TRUE(waitUntil([&] { return w->ccPrompter()->PrompterTimer() != nullptr; }, 60000)) << c.what;
        stopAt(600);
        same(c.what);
        for (double position = 640; position < 1000; position += 60) {
            model.setPosition(position);
            if (!same(qPrintable(QStringLiteral("%1, scrolled to %2").arg(c.what).arg(position))))
                break;
        }
    }
    w->Close();
    ASSERT_TRUE(waitDeleted(w.data()));
}
