// Tried as a new user would: a direct-drawing full-screen pair prompting a three-line script, the operator
// on a 1920 × 1080 screen and the talent on a 1280 × 720 one. The talent sees the operator's text mirrored,
// at its own size, without the toolbar. Every full-screen window shows a script handed back to it by the
// toolbar's previous and next buttons as it showed it the first time. Alone, the OpenGL window shows on
// the screen the frame its renderer drew, painted as the window's own picture.
#include "FormattedText.h"
#include "MTLCanvas.h"
#include "MTLRenderer.h"
#include "MetalBindings.h"
#include "OpenGLRenderer.h"
#include "OpenGLSurfaceHB.h"
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "TextMetrics.h"
#include "clsPrompterButton.h"
#include "clsPrompterDirectRenderer.h"
#include "clsPrompterToolbar.h"
#include "mPreferences.h"
#include "mPrompter.h"
#include "winPrompterDirectRenderFloating.h"
#include "winPrompterDirectRenderFullScreen.h"
#include "winPrompterMetalFullScreen.h"
#include "winPrompterOpenGLFullScreen.h"
#include "winTalentDirectRenderFullScreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <array>
#include <functional>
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

// Hands the script to a full-screen window of kind W beside `editor` and shows it, until the window has
// taken the three lines in and prompting has started.
template <class W>
bool startPrompting(W* w, const std::shared_ptr<EndingScript>& script, FTDocument* doc, QWidget& editor)
{
    editor.setGeometry(100, 100, 800, 600);
    script->setPrompter(w);
    w->DisplayScript(script, doc, &editor);
    w->Show();
    w->PositionControls();
    // Loaded, sized to the window and placed at the editor's caret: prompting has started.
    return QTest::qWaitForWindowExposed(w) && waitUntil(
                                                  [&] {
                                                      return w->ccPrompter()->prompterDoc().getParagraphCount() == 3
                                                             && w->ccPrompter()->PrompterTimer() != nullptr;
                                                  },
                                                  20000);
}

} // namespace

TEST(PrompterFullScreenPicture, TheTalentSeesTheOperatorsTextMirroredAtItsOwnSizeWithoutTheToolbar)
{
    WindowSettings settings;
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0),
                                               ScreenHB(QRect(1920, 0, 1280, 720), 1.0)});
    ThreeLines editorDoc;
    QWidget editor;
    auto script = std::make_shared<EndingScript>();

    QPointer<winPrompterDirectRenderFullScreen> w = new winPrompterDirectRenderFullScreen();
    ASSERT_TRUE(startPrompting(w.data(), script, editorDoc.doc.get(), editor));
    winTalentDirectRenderFullScreen* talent = w->m_wTalentScreen();
    ASSERT_NE(talent, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(talent));
    // Held still, so that both grabs show the same moment.
    w->ccPrompter()->oPrompter.Pause();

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
    auto script = std::make_shared<EndingScript>();
    QPointer<winPrompterDirectRenderFullScreen> w = new winPrompterDirectRenderFullScreen();
    ASSERT_TRUE(startPrompting(w.data(), script, editorDoc.doc.get(), editor));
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

namespace {

// Two open scripts in the order the script list holds them, each with its editor's document laid out with
// the real fonts. Their previous and next commands hand the running window on as the script manager does:
// the neighbour takes the window, the window displays it, and the script that was prompted lets it go.
struct TwoScripts {
    struct Script : IScript, IScriptEditorWindow {
        Script(TwoScripts& owner, int index, const QByteArray& rtf)
            : owner(owner)
            , index(index)
        {
            editor.Mode = FormattedText::Display_Mode::EditView;
            editor.Event_Open();
            editor.setRTF(rtf);
            editor.setInsertionPoint(int64_t(0), 0, true);
        }
        QString Title() override { return QStringLiteral("Script %1").arg(index + 1); }
        IScriptEditorWindow* Editor() override { return this; }
        IPrompterWindow* Prompter() override { return prompter; }
        void setPrompter(IPrompterWindow* w) override { prompter = w; }
        void OnPrompterClose(const std::optional<FTInsertionOffset>&) override { prompter = nullptr; }
        void SetTabPanel(EditorPage) override {}
        bool HasNextScript() override { return index == 0; }
        bool HasPreviousScript() override { return index == 1; }
        void PromptNextScript() override { owner.handOn(*this, 1); }
        void PromptPreviousScript() override { owner.handOn(*this, -1); }
        int64_t paragraphs() { return editor.getDoc()->getParagraphCount(); }

        TwoScripts& owner;
        const int index;
        FormattedText editor;
        IPrompterWindow* prompter = nullptr;
    };

    TwoScripts()
    {
        editorWindow.setGeometry(100, 100, 800, 600);
        // A news script of left-aligned paragraphs in two sizes, and a centred one whose paragraphs start
        // with an indent: each lays its lines out differently across the column.
        scripts[0] = std::make_shared<Script>(
            *this, 0,
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\fs24 Good evening. Our first story "
            "tonight comes from the harbour, where the ferries ran late again.\\par\\pard\\plain\\fs32 Weather "
            "next.\\par\\pard\\plain\\fs24 Rain spreads from the west overnight and clears by the morning.\\par}");
        scripts[1] = std::make_shared<Script>(
            *this, 1,
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\qc\\fi720\\fs24 The town council opened "
            "a new gallery by the river this morning.\\par\\pard\\plain\\qc\\fi720\\fs24 The mayor said that "
            "the opening day would be a public holiday.\\par\\pard\\plain\\qc\\fi720\\fs24 Doors open at nine, "
            "and entry is free for everyone all week.\\par}");
    }

    void handOn(Script& from, int step)
    {
        const std::shared_ptr<Script>& to = scripts[size_t(from.index + step)];
        IPrompterWindow* window = from.prompter;
        to->setPrompter(window);
        window->DisplayScript(to, to->editor.getDoc(), &editorWindow);
        from.setPrompter(nullptr);
    }

    QWidget editorWindow;
    std::array<std::shared_ptr<Script>, 2> scripts;
};

enum class Renderer { Direct, OpenGL, GPU };
const char* nameOf(Renderer kind)
{
    switch (kind) {
    case Renderer::Direct: return "direct";
    case Renderer::OpenGL: return "OpenGL";
    case Renderer::GPU: return "GPU";
    }
    return "";
}

} // namespace

// Given two open scripts, full screen, mirroring off, on a 1920 × 1080 screen, when script 2 is prompted and
// the operator clicks the toolbar's "<" and then ">", then each renderer shows script 2 again exactly as it
// first showed it. The GPU and OpenGL windows laid the returned script out wider than the screen ("…a new
// gall"): the windows had given the pane's hidden text control their own width behind the pane's back.
TEST(PrompterFullScreenPicture, AScriptShownAgainAfterPreviousAndNextLooksAsItDidAtFirst)
{
    for (const Renderer kind : {Renderer::Direct, Renderer::OpenGL, Renderer::GPU}) {
        SCOPED_TRACE(nameOf(kind));
        if (kind == Renderer::GPU && !MTLDeviceZNT::Instance()) {
            ADD_FAILURE() << "no OpenGL 3.3 core context for the GPU window";
            continue;
        }
        WindowSettings settings;
        mPreferences::setFullScreenMode(true);
        mPreferences::setDualScreenMode(false);
        mPreferences::setHorizontalMirror(false);
        mPreferences::setVerticalMirror(false);
        TwoScripts two;

        PrompterFullScreenWindow* made = nullptr;
        std::function<QWidget*()> drawing;
        std::function<QImage()> frame;
        // Whether the view has drawn since the pane last reset it; the direct and OpenGL views draw when
        // grabbed.
        std::function<bool()> drawn = [] { return true; };
        switch (kind) {
        case Renderer::Direct: {
            auto* w = new winPrompterDirectRenderFullScreen();
            drawing = [w] { return w->cvPrompter(); };
            frame = [w] { return w->cvPrompter()->grab().toImage(); };
            made = w;
            break;
        }
        case Renderer::OpenGL: {
            auto* w = new winPrompterOpenGLFullScreen();
            drawing = [w] { return w->OpenGLSurfaceHB1(); };
            frame = [w] { return w->OpenGLSurfaceHB1()->grabFramebuffer(); };
            made = w;
            break;
        }
        case Renderer::GPU: {
            auto* w = new winPrompterMetalFullScreen();
            drawing = [w] { return w->MTLCanvas1(); };
            frame = [w] { return w->MTLCanvas1()->grab().toImage(); };
            drawn = [w] { return !w->Renderer()->TextResetPending(); };
            made = w;
            break;
        }
        }
        QPointer<PrompterFullScreenWindow> w = made;
        ccScriptPrompter& pane = *w->ccPrompter();
        // Shown once the load has taken the script's copy in and prompting waits at the editor's caret.
        const auto shows = [&](TwoScripts::Script& s) {
            return waitUntil(
                [&] {
                    return w->windowTitle() == s.Title() && pane.prompterDoc().getParagraphCount() == s.paragraphs()
                           && pane.PrompterTimer() != nullptr;
                },
                60000);
        };
        // The frame that shows what the load brought in.
        const auto settled = [&] {
            EXPECT_TRUE(waitUntil(drawn));
            return frame().convertToFormat(QImage::Format_RGB32);
        };
        // Clicks the button once the view shows it enabled; false when it never does.
        const auto click = [&](clsPrompterButton* button) {
            if (!button || !waitUntil([&] { return button->Enabled(); }))
                return false;
            const QPoint at(int(button->Left() + button->Width() / 2), int(button->Top() + button->Height() / 2));
            QTest::mouseClick(drawing(), Qt::LeftButton, {}, at);
            // Away from the toolbar, so that no button is lit or explained in the frame compared.
            QTest::mouseMove(drawing(), QPoint(960, 700));
            return true;
        };

        TwoScripts::Script& second = *two.scripts[1];
        second.setPrompter(w);
        w->DisplayScript(two.scripts[1], second.editor.getDoc(), &two.editorWindow);
        w->Show();
        w->PositionControls();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_TRUE(shows(second));
        ASSERT_EQ(drawing()->size(), QSize(1920, 1080));
        const QImage first = settled();
        const double position = pane.oPrompter.Position();

        ASSERT_TRUE(click(pane.Toolbar()->PrevScriptButton()));
        ASSERT_TRUE(shows(*two.scripts[0]));
        ASSERT_TRUE(click(pane.Toolbar()->NextScriptButton()));
        ASSERT_TRUE(shows(second));
        const QImage again = settled();

        EXPECT_EQ(pane.oPrompter.Position(), position);
        ASSERT_EQ(again.size(), first.size());
        int64_t differing = 0;
        if (again != first)
            for (int y = 0; y < first.height(); ++y)
                for (int x = 0; x < first.width(); ++x)
                    differing += first.pixel(x, y) != again.pixel(x, y);
        if (differing > 0) {
            const QString base = QStringLiteral(ORVELA_BINARY_DIR "/shown-again-%1").arg(nameOf(kind));
            first.save(base + "-first.png");
            again.save(base + "-again.png");
        }
        EXPECT_EQ(differing, 0) << "pixels differ from the first showing";

        w->Close();
        ASSERT_TRUE(waitDeleted(w.data()));
    }
}

// Alone on one 1920 × 1080 screen the OpenGL window shows, on the screen itself, the frame its renderer drew,
// upright and at its place, as the direct window shows the same script (the floating window's reference:
// the same view, mirrored left to right by default, with the toolbar), and its window is an ordinary
// painted one. An OpenGL widget of the toolkit made the window draw every frame twice more through a
// second context, which in software took several cores at full screen.
TEST(PrompterFullScreenPicture, AloneTheOpenGLWindowShowsItsFrameOnTheScreenAsAPaintedWindow)
{
    WindowSettings settings;
    ThreeLines editorDoc;
    QWidget editor;
    auto script = std::make_shared<EndingScript>();
    QPointer<winPrompterOpenGLFullScreen> w = new winPrompterOpenGLFullScreen();
    ASSERT_TRUE(startPrompting(w.data(), script, editorDoc.doc.get(), editor));
    ASSERT_NE(w->OpenGLSurfaceHB1()->Renderer(), nullptr) << "no OpenGL context";
    w->ccPrompter()->oPrompter.Pause();
    w->ReRenderNow();

    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->surfaceType(), QSurface::RasterSurface) << "the window is composed through OpenGL";
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1920, 1080));
    const QImage frame = w->OpenGLSurfaceHB1()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), QSize(1920, 1080));
    // What the X server shows is what the renderer drew, and the direct window's picture of the script.
    QImage shown;
    ASSERT_TRUE(waitUntil(
        [&] {
            shown = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1920, 1080).toImage().convertToFormat(
                QImage::Format_RGB32);
            return differingShare(shown, frame, 0, 1080, 8) <= 0.001;
        },
        5000))
        << differingShare(shown, frame, 0, 1080, 8) << " of the screen differs from the frame";
    const QImage reference =
        QImage(QStringLiteral(ORVELA_TEST_DATA "/floating-direct-three-lines.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());
    const double share = differingShare(shown, reference, 0, 1080, 48);
    if (share > 0.005)
        shown.save(QStringLiteral(ORVELA_BINARY_DIR "/fullscreen-opengl-alone-actual.png"));
    EXPECT_LE(share, 0.005);
    w->Close();
    ASSERT_TRUE(waitDeleted(w.data()));
}
