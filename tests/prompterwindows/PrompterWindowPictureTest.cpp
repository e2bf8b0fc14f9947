// Tried as a new user would: a floating window prompting a three-line script at 1920 × 1080, compared with
// a reference picture the project draws; the OpenGL window shows the same text.
#include "FakePrompterHosts.h"
#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "Picture.h"
#include "TextMetrics.h"
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "ccScriptPrompter.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterOpenGLFloating.h"

#include <QFile>
#include <QImage>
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
bool prompt(W* window, const std::shared_ptr<IScript>& script, FTDocument* doc)
{
    window->setGeometry(0, 0, 1920, 1080);
    window->DisplayScript(script, doc, nullptr);
    window->Show();
    window->PositionControls();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // The copy is taken in when the load has finished; the animation then starts at the editor's caret.
    if (!waitUntil([&] { return window->ccPrompter()->prompterDoc().getParagraphCount() == 3; }, 20000))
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
