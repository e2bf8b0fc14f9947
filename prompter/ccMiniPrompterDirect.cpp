// The mini prompter: its pane and controls, the host operations the pane and its timer call, and the
// canvas's input and painting.
#include "ccMiniPrompterDirect.h"

#include "EventGuard.h"
#include "Graphics.h"
#include "IScript.h"
#include "KeyCode.h"
#include "PrompterTextControl.h"
#include "RuntimeException.h"
#include "SystemActivity.h"
#include "ccScriptPrompter.h"
#include "clsPrompter.h"
#include "clsPrompterDirectRenderer.h"
#include "winTime.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

std::function<void(QWidget*, clsPrompter&)> ccMiniPrompterDirect::FitToTimeDialog =
    [](QWidget* window, clsPrompter& prompter) { winTime::OpenOver(window, prompter); };

// --- the canvas ---

MiniPrompterCanvas::MiniPrompterCanvas(QWidget* parent)
    : QWidget(parent)
{
    // The renderer paints every pixel of each frame, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void MiniPrompterCanvas::invalidate()
{
    ++m_invalidations;
    update();
}

void MiniPrompterCanvas::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter painter(this);
    EventGuard::run([&] {
        if (onPaint)
            onPaint(painter);
    });
}

void MiniPrompterCanvas::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const bool contextual = e->button() == Qt::RightButton;
    bool track = false;
    EventGuard::run([&] { track = onMouseDown && onMouseDown(p.x(), p.y(), contextual); });
    m_tracking = track;
    // Only a press answered true is followed by its drags and release.
    if (track)
        e->accept();
    else
        e->ignore();
}

void MiniPrompterCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    EventGuard::run([&] {
        if (m_tracking && (e->buttons() & Qt::LeftButton)) {
            if (onMouseDrag)
                onMouseDrag(p.x(), p.y());
        } else if (onMouseMove) {
            onMouseMove(p.x(), p.y());
        }
    });
}

void MiniPrompterCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    const QPoint p = e->position().toPoint();
    EventGuard::run([&] {
        if (onMouseUp)
            onMouseUp(p.x(), p.y());
    });
}

void MiniPrompterCanvas::leaveEvent(QEvent*)
{
    EventGuard::run([&] {
        if (onMouseExit)
            onMouseExit();
    });
}

void MiniPrompterCanvas::wheelEvent(QWheelEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A wheel turned towards the user scrolls down: a positive vertical delta, as the bindings count it.
    const int64_t deltaX = -e->angleDelta().x();
    const int64_t deltaY = -e->angleDelta().y();
    bool consumed = false;
    EventGuard::run([&] { consumed = onMouseWheel && onMouseWheel(p.x(), p.y(), deltaX, deltaY); });
    if (consumed)
        e->accept();
    else
        e->ignore();
}

// --- the key field ---

void MiniPrompterKeyField::keyPressEvent(QKeyEvent* e)
{
    bool consumed = false;
    EventGuard::run([&] { consumed = onKeyDown && onKeyDown(*e); });
    if (consumed)
        e->accept();
    else
        QLineEdit::keyPressEvent(e);
}

// --- the panel ---

ccMiniPrompterDirect::ccMiniPrompterDirect(IScriptEditorWindow* editor, QWidget* parent)
    : QWidget(parent)
{
    resize(621, 466);
    setFocusPolicy(Qt::NoFocus);
    m_text = new PrompterTextControl(this);
    m_text->setGeometry(8, -94, 550, 34);
    ccPrompter = std::make_unique<ccScriptPrompter>(m_text, true);
    efKeyPress = new MiniPrompterKeyField(this);
    efKeyPress->setGeometry(0, -27, 80, 22);
    cvPrompter = new MiniPrompterCanvas(this);
    cvPrompter->setFocusPolicy(Qt::NoFocus);

    // The constructor's work.
    bMiniPrompter = true;
    ccPrompter->bMiniPrompter = true;
    ccPrompter->oPrompter.bMiniPrompter = true;
    pEditor = editor;
    pDirty = true;

    // The exit binding ends the script's prompting, as in a prompter window; the dialogs open within the
    // editor's window.
    ccPrompter->onStopPrompting = [this] {
        if (const std::shared_ptr<IScript> script = ccPrompter->Script())
            script->StopPrompting();
    };
    ccPrompter->showFitToTimeDialog = [this] {
        if (FitToTimeDialog)
            FitToTimeDialog(requireObject(pEditor, "editor")->DialogWindow(), ccPrompter->oPrompter);
    };
    ccPrompter->showSettingsDialog = [this] {
        if (SettingsDialog)
            SettingsDialog(requireObject(pEditor, "editor")->DialogWindow(), ccPrompter->oPrompter);
    };

    efKeyPress->onKeyDown = [this](QKeyEvent& e) { return Event_KeyDown(e); };
    cvPrompter->onPaint = [this](QPainter& painter) { cvPrompter_Paint(painter); };
    cvPrompter->onMouseDown = [this](int64_t x, int64_t y, bool contextual) {
        return cvPrompter_MouseDown(x, y, contextual);
    };
    cvPrompter->onMouseDrag = [this](int64_t x, int64_t y) { cvPrompter_MouseDrag(x, y); };
    cvPrompter->onMouseMove = [this](int64_t x, int64_t y) { cvPrompter_MouseMove(x, y); };
    cvPrompter->onMouseUp = [this](int64_t x, int64_t y) { cvPrompter_MouseUp(x, y); };
    cvPrompter->onMouseExit = [this] { cvPrompter_MouseExit(); };
    cvPrompter->onMouseWheel = [this](int64_t, int64_t, int64_t, int64_t deltaY) {
        return cvPrompter_MouseWheel(deltaY);
    };

    // Made inside its parent, the panel opens at once.
    Event_Open();
}

ccMiniPrompterDirect::~ccMiniPrompterDirect()
{
    // The timer and the load go before the controls they drive; a fit-to-time dialog over the editor
    // window must not outlive the scroll model it fits.
    winTime::CloseFor(&ccPrompter->oPrompter);
    ccPrompter->StopAnimation();
    m_oRenderer.reset();
    ccPrompter.reset();
}

clsPrompter& ccMiniPrompterDirect::ScrollModel()
{
    return ccPrompter->oPrompter;
}

void ccMiniPrompterDirect::Event_Open()
{
    // The hidden text control makes its prompter document before the pane opens over it.
    m_text->Event_Open();
    ccPrompter->Event_Open();
    ccPrompter->SetPrompterWindow(this);
    // The pane is a member, so the renderer's handle on its scroll model owns nothing.
    m_oRenderer = std::make_unique<clsPrompterDirectRenderer>(
        std::shared_ptr<clsPrompter>(std::shared_ptr<clsPrompter>(), &ccPrompter->oPrompter));
    PositionControls();
    efKeyPress->move(-500, -500);
    efKeyPress->setFocus();
}

// --- IPrompterWindow ---

void ccMiniPrompterDirect::AdvancePrompter(double ms)
{
    ccPrompter->oPrompter.AdvancePrompter(ms);
}

void ccMiniPrompterDirect::ChangeSpeed(double speed)
{
    ccPrompter->setCurrentSpeed(speed);
    pDirty = true;
}

void ccMiniPrompterDirect::Close()
{
    ccPrompter->StopAnimation();
    QWidget::close();
}

void ccMiniPrompterDirect::DisplayScript(const std::shared_ptr<IScript>& script, FTDocument* doc, QWidget*)
{
    clsPrompter& p = ccPrompter->oPrompter;
    p.AutoHide = true;
    // Clearing the script first makes the pane's assignment a change every time, so that every display
    // starts from a cleared scroll state, the same script shown again included.
    p.setScript(nullptr);
    ccPrompter->DisplayScript(script, doc, 0);
    PositionControls();
    pDirty = true;
}

void ccMiniPrompterDirect::PausePrompting()
{
    ccPrompter->oPrompter.Pause();
    update();
    pDirty = true;
}

void ccMiniPrompterDirect::PositionControls()
{
    // The hidden text control's size is the pane's alone: the text column it lays the script out at, which
    // it remembers to know when to lay out again. The panel's width given here reached the next layout
    // behind the pane's back, and the lines ran past the column's right edge.
    m_text->move(m_text->x(), -5000);
    cvPrompter->setGeometry(0, 0, width(), height());
    ccPrompter->PrompterResized(cvPrompter->width(), cvPrompter->height());
    efKeyPress->setFocus();
}

void ccMiniPrompterDirect::Reload()
{
    ccPrompter->Reload();
    PositionControls();
    pDirty = true;
}

void ccMiniPrompterDirect::ReRenderNow()
{
    // Another page of the editor shows, or nothing changed on a paused prompter: the tick costs nothing.
    if (!requireObject(pEditor, "editor")->OperatorPageShown())
        return;
    if (!pDirty && !ccPrompter->oPrompter.IsRunning())
        return;
    cvPrompter->invalidate();
    if (KeepAwake)
        KeepAwake();
    else
        SystemActivity::instance().userActivity();
}

void ccMiniPrompterDirect::ResetDisplay()
{
    pDirty = true;
}

void ccMiniPrompterDirect::SetStartingSpeed(double speed)
{
    if (ccPrompter)
        ccPrompter->oPrompter.Speed = speed;
}

void ccMiniPrompterDirect::Show()
{
    QWidget::show();
}

void ccMiniPrompterDirect::ShowFitToTime()
{
    ccPrompter->PromptFitToTime();
}

void ccMiniPrompterDirect::ShowSettings()
{
    ccPrompter->PromptSettings();
}

double ccMiniPrompterDirect::ScaleFactor()
{
    return devicePixelRatioF();
}

int64_t ccMiniPrompterDirect::Width()
{
    return width();
}

void ccMiniPrompterDirect::setTitle(const QString&)
{
    // The editor window keeps its own title.
}

// --- speed ---

double ccMiniPrompterDirect::CurrentSpeed()
{
    mCurrentSpeed = ccPrompter->CurrentSpeed();
    return mCurrentSpeed;
}

void ccMiniPrompterDirect::setCurrentSpeed(double speed)
{
    if (speed == ccPrompter->CurrentSpeed())
        return;
    mCurrentSpeed = speed;
    ccPrompter->setCurrentSpeed(speed);
}

// --- activation, keys, size ---

void ccMiniPrompterDirect::Event_Activate() {}

void ccMiniPrompterDirect::Event_Deactivate()
{
    ccPrompter->oPrompter.Pause();
}

bool ccMiniPrompterDirect::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        EventGuard::run([this] { Event_Activate(); });
    else if (e->type() == QEvent::WindowDeactivate)
        EventGuard::run([this] { Event_Deactivate(); });
    return QWidget::event(e);
}

bool ccMiniPrompterDirect::Event_KeyDown(QKeyEvent& e)
{
    if (const auto code = KeyCode::fromKeyEvent(e))
        ccPrompter->HandleKeyCode(*code);
    return true;
}

void ccMiniPrompterDirect::keyPressEvent(QKeyEvent* e)
{
    EventGuard::run([&] { Event_KeyDown(*e); });
    e->accept();
}

void ccMiniPrompterDirect::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    EventGuard::run([this] { PositionControls(); });
}

// --- the canvas ---

bool ccMiniPrompterDirect::cvPrompter_MouseDown(int64_t x, int64_t y, bool contextual)
{
    clsPrompter& p = ccPrompter->oPrompter;
    if (p.InControlArea(x, y))
        return p.MouseDown(x, y);
    const int64_t left = cvPrompter->x();
    const int64_t top = cvPrompter->y();
    if (x < 0 || x > width() || y < top || y > height())
        return false;
    if (p.InCueAdjustmentRegion(x - left, y - top))
        ccPrompter->ChangeCuePosition(y - top);
    else
        ccPrompter->HandleMouse(contextual ? 2 : 1);
    return false;
}

void ccMiniPrompterDirect::cvPrompter_MouseDrag(int64_t x, int64_t y)
{
    ccPrompter->oPrompter.MouseDrag(x, y);
    pDirty = true;
}

void ccMiniPrompterDirect::cvPrompter_MouseMove(int64_t x, int64_t y)
{
    ccPrompter->oPrompter.MouseMove(x - cvPrompter->x(), y - cvPrompter->y());
    pDirty = true;
}

void ccMiniPrompterDirect::cvPrompter_MouseUp(int64_t x, int64_t y)
{
    ccPrompter->oPrompter.MouseUp(x, y);
}

void ccMiniPrompterDirect::cvPrompter_MouseExit()
{
    ccPrompter->oPrompter.MouseExit();
}

bool ccMiniPrompterDirect::cvPrompter_MouseWheel(int64_t deltaY)
{
    ccPrompter->HandleMouse(deltaY > 0 ? 3 : deltaY < 0 ? 4 : 0);
    return false;
}

void ccMiniPrompterDirect::cvPrompter_Paint(QPainter& painter)
{
    Graphics g(&painter);
    requireObject(m_oRenderer.get(), "renderer")
        ->RenderDirectlyInto_Mac(&g, clsPrompterDirectRenderer::eViewModes::MiniPrompter);
    pDirty = false;
}
