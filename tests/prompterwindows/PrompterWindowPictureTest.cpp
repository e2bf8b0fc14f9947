// Tried as a new user would: a floating window prompting a three-line script at 1920 × 1080, compared with
// a reference picture the project draws; the OpenGL window shows the same text and every change in the next
// frame; the cue arrow stands before the cue line as in the editor's mini prompter; the GPU window shows the
// direct renderer's frame of a coloured script while it scrolls and its settings change, and leaves nothing
// of the GPU layer's behind when it is closed.
#include "FakePrompterHosts.h"
#include "Graphics.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "MetalBindings.h"
#include "MetalRuntime.h"
#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "Picture.h"
#include "TextMetrics.h"
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "FTParagraph.h"
#include "ccMiniPrompterDirect.h"
#include "ccScriptPrompter.h"
#include "clsPrompter.h"
#include "clsPrompterDirectRenderer.h"
#include "clsPrompterDoc.h"
#include "mPreferences.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterMetalFloating.h"
#include "winPrompterOpenGLFloating.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>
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

// A script longer than two screens, so that bands scroll in at 1920 × 1080.
struct LongScript : PrompterFixture {
    static constexpr int64_t kParagraphs = 120;
    LongScript()
    {
        for (int64_t i = 0; i < kParagraphs; ++i)
            add(U"Line " + std::u32string(1, char32_t(U'A' + i % 26)) + U" of a script that scrolls past the cue");
    }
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

// The editor window as its mini prompter sees it, showing its Operator page.
struct OperatorPage : QWidget, IScriptEditorWindow {
    void SetTabPanel(EditorPage) override {}
    bool OperatorPageShown() override { return true; }
};

// Where the cue arrow ends and the line standing on the cue begins in an upright frame: the rightmost pixel
// of the cue colour (pure green) around the cue line, and the leftmost pixel of the text (grey to white)
// in the rows of the line whose bottom stands at the cue.
struct CueGap {
    int arrowRight = -1;
    int textLeft = -1;
};
CueGap cueGap(const QImage& frame, clsPrompter& p)
{
    CueGap gap;
    for (int y = int(p.CuePosition()) - 14; y <= int(p.CuePosition()) + 14; ++y)
        for (int x = 0; x < frame.width() / 2; ++x) {
            const QRgb c = frame.pixel(x, y);
            if (qGreen(c) > 48 && qRed(c) < 16 && qBlue(c) < 16)
                gap.arrowRight = std::max(gap.arrowRight, x);
        }
    for (int y = int(p.CuePosition() - p.LineHeight()); y < int(p.CuePosition()); ++y)
        for (int x = 0; x < frame.width() / 2; ++x) {
            const QRgb c = frame.pixel(x, y);
            if (qRed(c) > 48 && std::abs(qRed(c) - qGreen(c)) < 8 && std::abs(qGreen(c) - qBlue(c)) < 8) {
                if (gap.textLeft < 0 || x < gap.textLeft)
                    gap.textLeft = x;
                break;
            }
        }
    return gap;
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
    EXPECT_EQ(script->editor.tabs, std::vector<EditorPage>{EditorPage::Edit});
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

// Given the arrow cue in a green that no text pixel has, when a floating window (mirrored, as by default) and
// the editor's mini prompter prompt the same script at 1920 × 1080 with the prompter margin 30 and then 50,
// then both draw the arrow's tip at x 53 and the cue line's first letter at the same distance from it, and
// a margin 20 pixels wider moves the text, never the arrow, 20 pixels to the right in both.
TEST(PrompterWindowPicture, TheCueArrowStandsBeforeTheCueLineAsInTheMiniPrompter)
{
    WindowSettings settings;
    mPreferences::setPrompterCue(PrompterPointerType::Arrow);
    mPreferences::setCueColor(Color::fromRGB(0x00FF00));
    mPreferences::setPrompterTextColor(Color::fromRGB(0xFFFFFF));
    mPreferences::setPrompterBackgroundColor(Color::fromRGB(0x000000));
    ThreeLines editor;

    std::vector<CueGap> inWindow;
    std::vector<CueGap> inMini;
    for (const int64_t margin : {30, 50}) {
        SCOPED_TRACE(margin);
        mPreferences::setPrompterMargin(margin);

        QPointer<winPrompterDirectRenderFloating> w = new winPrompterDirectRenderFloating();
        auto script = std::make_shared<EndingScript>();
        script->setPrompter(w);
        ASSERT_TRUE(prompt(w.data(), script, editor.doc.get()));
        clsPrompter& wp = w->ccPrompter()->oPrompter;
        ASSERT_TRUE(wp.MirrorHorizontal);
        ASSERT_TRUE(waitUntil([&] { return wp.LineHeight() > 0; }));
        inWindow.push_back(cueGap(w->cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32)
                                      .mirrored(true, false),
                                  wp));

        OperatorPage page;
        page.resize(1920, 1080);
        auto* mini = new ccMiniPrompterDirect(&page, &page);
        mini->setGeometry(11, 140, 1874, 919);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        mini->DisplayScript(std::make_shared<EndingScript>(), editor.doc.get(), &page);
        clsPrompter& mp = mini->ScrollModel();
        ASSERT_TRUE(waitUntil([&] {
            return mini->Pane().prompterDoc().getParagraphCount() == 3 && mini->Pane().PrompterTimer() != nullptr
                   && mp.LineHeight() > 0 && !mini->pDirty;
        }));
        inMini.push_back(cueGap(mini->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32), mp));

        EXPECT_EQ(inWindow.back().arrowRight, 52) << "the second chevron's tip at x 53";
        EXPECT_EQ(inMini.back().arrowRight, 52);
        ASSERT_GT(inWindow.back().textLeft, 0);
        ASSERT_GT(inMini.back().textLeft, 0);
        EXPECT_EQ(inWindow.back().textLeft - inWindow.back().arrowRight,
                  inMini.back().textLeft - inMini.back().arrowRight);

        delete mini;
        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
    }
    EXPECT_EQ(inWindow[1].textLeft - inWindow[0].textLeft, 20);
    EXPECT_EQ(inMini[1].textLeft - inMini[0].textLeft, 20);
}

TEST(PrompterWindowPicture, OpenGLFloatingWindowShowsEveryChangeInTheNextFrame)
{
    WindowSettings settings;
    LongScript editor;
    QPointer<winPrompterOpenGLFloating> w = new winPrompterOpenGLFloating();
    ASSERT_TRUE(prompt(w.data(), std::make_shared<EndingScript>(), editor.doc.get(), LongScript::kParagraphs));
    OpenGLSurfaceHB* surface = w->OpenGLSurfaceHB1();
    OpenGLRenderer* renderer = surface->Renderer();
    ASSERT_NE(renderer, nullptr);
    ccScriptPrompter& pane = *w->ccPrompter();
    clsPrompter& p = pane.oPrompter;

    // With the band that scrolls in next drawn and uploaded ahead by the window's own frames, `change`
    // is made, the script moves on until that band shows and the next frame is taken; it must equal the
    // same frame drawn afresh.
    const auto expectCurrent = [&](const char* what, const std::function<void()>& change) {
        p.Speed = 0.5;
        ASSERT_TRUE(waitUntil([&] { return renderer->SpareBand() >= 0; }, 20000)) << what << ": nothing cut ahead";
        const int64_t ahead = renderer->SpareBand();
        change();
        // The band cut ahead enters, 200 pixels above the bottom of the view.
        p.setPosition(double(ahead * OpenGLRenderer::kBand - (surface->height() - 200)));
        const QImage next = surface->grabFramebuffer();
        renderer->Reset();
        const QImage afresh = surface->grabFramebuffer();
        ASSERT_EQ(next.size(), afresh.size()) << what;
        EXPECT_TRUE(next == afresh) << "after " << what << ", the window showed a band from before it";
    };
    // Changes the settings ask the pane to format the script again for: shown once the copy is in.
    const auto reload = [&] {
        w->Reload();
        ASSERT_TRUE(waitUntil([&] { return pane.PrompterTimer() != nullptr; }, 60000));
        testsupport::pump(100);
    };

    expectCurrent("scrolling", [] {});
    expectCurrent("an edit", [&] {
        clsPrompterDoc& doc = pane.prompterDoc();
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            doc.getParagraph(i)->insertString(0, U"edited ");
        doc.markAllParagraphsDirty();
        doc.compose();
    });
    expectCurrent("a resize", [&] {
        w->resize(1600, 900);
        ASSERT_TRUE(waitUntil([&] { return !surface->Resizing && surface->width() == 1600; }, 20000));
    });
    expectCurrent("a margin change", [&] {
        mPreferences::setPrompterMargin(90);
        reload();
    });
    expectCurrent("a background change", [&] {
        mPreferences::setPrompterBackgroundColor(Color::fromRGB(0x203040));
        reload();
    });
    expectCurrent("mirroring off", [&] {
        mPreferences::setHorizontalMirror(false);
        reload();
        EXPECT_FALSE(renderer->HorizontalMirror());
    });
    expectCurrent("mirroring on", [&] {
        mPreferences::setVerticalMirror(true);
        reload();
        EXPECT_TRUE(renderer->VerticalMirror());
    });
    expectCurrent("a scale change", [&] { renderer->setScaleFactor(2); });

    w->Close();
    ASSERT_TRUE(waitDeleted(w.data()));
}

namespace {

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
    ASSERT_TRUE(prompt(w.data(), std::make_shared<EndingScript>(), editor.doc.get(), LongScript::kParagraphs));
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
             mPreferences::setVerticalMirror(true);
             mPreferences::setHorizontalMirror(false);
             w->Reload();
         }},
        {"resized", false, [&] { w->resize(1500, 800); }},
    };
    for (const Change& c : changes) {
        testsupport::pump(50); // the band ahead is drawn
        c.make();
        // A reload formats the script again on the loading thread; prompting starts again once it is in.
        if (c.reloads) {
            ASSERT_TRUE(waitUntil([&] { return w->ccPrompter()->PrompterTimer() != nullptr; }, 60000)) << c.what;
        }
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

// A user opens the GPU window, prompts a while and closes it, many times in a session. Each closing frees
// what its opening made in the GPU layer, the renderer's native instance, its view's command queue and the
// descriptors its textures were made from among them: the object table holds after the third closing what
// it held after the first. (Small objects left at every closing also kept the process's heap from reusing
// the freed frame and texture memory, which grew it by megabytes a window.)
TEST(PrompterWindowPicture, GPUFloatingWindowClosedAgainLeavesNothingInTheGPULayer)
{
    if (!MTLDeviceZNT::Instance())
        GTEST_SKIP() << "no OpenGL 3.3 core context";
    WindowSettings settings;
    LongScript editor;
    const auto live = [] { return MetalRuntime::liveObjects([](const MetalRuntime::Object&) { return true; }); };
    size_t afterFirst = 0;
    for (int opening = 1; opening <= 3; ++opening) {
        QPointer<winPrompterMetalFloating> w = new winPrompterMetalFloating();
        ASSERT_TRUE(prompt(w.data(), std::make_shared<EndingScript>(), editor.doc.get(), LongScript::kParagraphs));
        ASSERT_TRUE(waitUntil([&] { return w->Renderer() && w->Renderer()->BandsDrawn() > 0; }, 20000));
        ASSERT_EQ(w->MTLCanvas1()->size(), QSize(1920, 1080));
        const size_t open = live();
        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
        EXPECT_LT(live(), open) << "a closed window frees its tiles' textures, pipelines and view";
        if (opening == 1)
            afterFirst = live();
        else
            EXPECT_EQ(live(), afterFirst) << "after opening " << opening;
    }
}
