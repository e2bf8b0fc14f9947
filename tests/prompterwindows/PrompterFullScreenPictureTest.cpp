// Tried as a new user would: a direct-drawing full-screen pair prompting a three-line script, the operator
// on a 1920 × 1080 screen and the talent on a 1280 × 720 one. The talent sees the operator's text mirrored,
// at its own size, without the toolbar.
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "TextMetrics.h"
#include "clsPrompterDirectRenderer.h"
#include "mPrompter.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterDirectRenderFullScreen.h"
#include "winTalentDirectRenderFullScreen.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::waitUntil;

struct ThreeLines : PrompterFixture {
    ThreeLines()
    {
        add(U"The first line of the script");
        add(U"A second line to read");
        add(U"And the third");
    }
    TextMetrics::Scope realFonts{nullptr};
};

// The share of pixels of `a` and `b` (same size) in rows [top, bottom) whose channels differ by more than
// `tolerance`.
double differingShare(const QImage& a, const QImage& b, int top, int bottom, int tolerance)
{
    if (a.size() != b.size())
        return 1.0;
    int64_t differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++differing;
        }
    return double(differing) / double(int64_t(a.width()) * (bottom - top));
}

} // namespace

TEST(PrompterFullScreenPicture, TheTalentSeesTheOperatorsTextMirroredAtItsOwnSizeWithoutTheToolbar)
{
    WindowSettings settings;
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0),
                                               ScreenHB(QRect(1920, 0, 1280, 720), 1.0)});
    ThreeLines editorDoc;
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    auto script = std::make_shared<EndingScript>();

    QPointer<winPrompterDirectRenderFullScreen> w = new winPrompterDirectRenderFullScreen();
    script->setPrompter(w);
    w->DisplayScript(script, editorDoc.doc.get(), &editor);
    w->Show();
    w->PositionControls();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    winTalentDirectRenderFullScreen* talent = w->m_wTalentScreen();
    ASSERT_NE(talent, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(talent));
    ASSERT_TRUE(waitUntil([&] { return w->ccPrompter()->prompterDoc().getParagraphCount() == 3; }, 20000));
    testsupport::pump(200);
    // Held still, so that both grabs show the same moment.
    w->ccPrompter()->oPrompter.Pause();
    testsupport::pump(100);

    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(talent->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(w->ccPrompter()->oPrompter.Width(), 1280);
    const QImage fromTalent = talent->cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fromOperator = w->cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fromTalent.size(), QSize(1280, 720));
    // The operator's copy stands upright in the middle of its screen, at the talent's size.
    EXPECT_EQ(w->m_oRenderer()->OperatorViewOffsetX, 320);
    const QImage operatorView = fromOperator.copy(320, 0, 1280, 720);

    // Black around it: without a paint there, the operator's screen kept whatever was drawn before.
    for (int y = 0; y < 1080; y += 5)
        for (int x : {0, 100, 319, 1600, 1800, 1919})
            ASSERT_EQ(fromOperator.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;

    // Below the toolbar's band and the time box the two show the same text, the talent's mirrored left
    // to right (the default), and far from its unmirrored self.
    const int toolbar = int(w->ccPrompter()->oPrompter.ControlsHeight());
    ASSERT_GT(toolbar, 0);
    const int below = toolbar + 40;
    const QImage talentTurnedBack = fromTalent.mirrored(true, false);
    const double same = differingShare(talentTurnedBack, operatorView, below, 720, 24);
    const double asItStands = differingShare(fromTalent, operatorView, below, 720, 24);
    EXPECT_LE(same, 0.002);
    EXPECT_GT(asItStands, 10 * same + 0.002) << "the talent's view is not mirrored";
    // The operator's toolbar is not on the talent's screen.
    const double topBand = differingShare(talentTurnedBack, operatorView, 0, toolbar, 24);
    EXPECT_GT(topBand, 0.05) << "the operator's toolbar band looks the same on the talent's screen";

    w->Close();
    EXPECT_EQ(script->closeReports, 1);
    ASSERT_TRUE(waitDeleted(w.data()));
    mPrompter::CloseStandBy();
}

// Alone on one 1920 × 1080 screen the direct window draws the whole screen as the floating window of that
// size does (the same view, mirrored left to right by default, with the toolbar): the floating window's
// reference picture.
TEST(PrompterFullScreenPicture, AloneTheDirectWindowDrawsTheWholeScreenLikeTheFloatingWindow)
{
    WindowSettings settings;
    ThreeLines editorDoc;
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    auto script = std::make_shared<EndingScript>();
    QPointer<winPrompterDirectRenderFullScreen> w = new winPrompterDirectRenderFullScreen();
    script->setPrompter(w);
    w->DisplayScript(script, editorDoc.doc.get(), &editor);
    w->Show();
    w->PositionControls();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(waitUntil([&] { return w->ccPrompter()->prompterDoc().getParagraphCount() == 3; }, 20000));
    testsupport::pump(200);
    EXPECT_EQ(w->m_wTalentScreen(), nullptr);
    const QImage drawn = w->cvPrompter()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage reference(QStringLiteral(ORVELA_TEST_DATA "/floating-direct-three-lines.png"));
    ASSERT_FALSE(reference.isNull());
    const QImage ref = reference.convertToFormat(QImage::Format_RGB32);
    const double share = differingShare(drawn, ref, 0, ref.height(), 24);
    if (share > 0.005)
        drawn.save(QStringLiteral(ORVELA_BINARY_DIR "/fullscreen-direct-alone-actual.png"));
    EXPECT_LE(share, 0.005);
    w->Close();
    ASSERT_TRUE(waitDeleted(w.data()));
}
