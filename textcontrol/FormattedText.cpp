// The control's lifecycle, its design values, its default text settings and Qt's entries into it.
#include "FormattedText.h"

#include "EventGuard.h"
#include "FTCustom.h"
#include "FTDocument.h"
#include "FTInsertionPointTimer.h"
#include "FTScrollbar.h"
#include "FTTabStop.h"
#include "FTUpdateTimer.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "FTEditField.h"
#include "VUVConverterWindow.h"
#include "VUVUndoManager.h"
#include "VuvRtfReader.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

FormattedText::FormattedText(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled);
    // The whole control is painted from the display picture, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The pointer's shape follows it over the control, so moves arrive without a button held.
    setMouseTracking(true);
}

FormattedText::~FormattedText()
{
    // A subclass's hooks are gone by now; a host that wants its Close hook closes the control first.
    EventGuard::run([this] { Event_Close(); });
}

void FormattedText::Event_Open()
{
    if (m_opened)
        return;
    m_opened = true;
    setInhibitUpdates(true);
    tripleClickTime = 2 * FTUtilities::getDoubleClickTime();
    inhibitScroll = true;
    adjustDisplayPicture();
    doc = NewDocument();
    if (doc == nullptr)
        doc = std::make_shared<FTDocument>(this, BackgroundColor());
    anchorLeft = doc->newInsertionOffset(0, 0);
    anchorRight = doc->newInsertionOffset(0, 0);
    anchorOffset = doc->newInsertionOffset(0, 0);
    lastEndPosition = doc->newInsertionOffset(0, 0);
    openScrollbars();
    checkDisplayMode();
    adjustScrollbars();
    adjustScrollbarParameters();
    doc->deleteAll();
    inhibitScroll = false;
    doc->addDefaultTabStops(FTTabStop::TabStopType(1), DefaultTabStop());
    setInhibitUpdates(false);
    insertionPointTimer = std::make_unique<FTInsertionPointTimer>(this);
    updateTimer = std::make_unique<FTUpdateTimer>(this);
    blinkCaret(false);
    initialized = true;
    doc->markAllParagraphsDirty();
    doc->compose();
    doc->resetInsertionCaret();
    // Undo starts empty but for a typing group at the document start.
    undo = std::make_unique<VUVUndoManager>(this, UndoLimit);
    undo->clear();
    undo->startNewInsertion();
    setUpAcceptDrops();
    Open();
    resize();
}

void FormattedText::Event_Close()
{
    if (doc == nullptr)
        return;
    doc->releaseThreads();
    setVisibleCursorState(true);
    Close();
    // The document is dropped even when its disposal fails, so a second close finds nothing to do.
    const std::shared_ptr<FTDocument> closing = doc;
    dropReferences();
    closing->dispose();
}

void FormattedText::dropReferences()
{
    anchorLeft = FTInsertionOffset();
    anchorOffset = FTInsertionOffset();
    anchorRight = FTInsertionOffset();
    currentInsertionOffset = FTInsertionOffset();
    lastEndPosition = FTInsertionOffset();
    picDisplay.reset();
    doc.reset();
    // A timer that is gone cannot fire at the closed control again.
    insertionPointTimer.reset();
    styleBinding.reset();
    // The control owns its manager; disposing it releases every item and what the items hold.
    if (undo)
        undo->dispose();
    undo.reset();
    updateTimer.reset();
    setCursor(Qt::ArrowCursor);
}

bool FormattedText::isInitialized()
{
    return initialized;
}

void FormattedText::audit() {}

void FormattedText::Refresh(bool /*eraseBackground*/)
{
    update(true, true);
}

void FormattedText::setDefaultHyperLinkColors(Color normal, Color rollover, Color visited, Color disabled)
{
    m_linkColor = normal;
    m_linkColorRollover = rollover;
    m_linkColorVisited = visited;
    m_linkColorDisabled = disabled;
}

// --- default text settings ---

QString FormattedText::checkFontName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return trimmed;
}

void FormattedText::setDefaultFont(const QString& name)
{
    mDefaultFont = checkFontName(name);
}

void FormattedText::setDefaultFontSize(int64_t points)
{
    mDefaultFontSize = points <= 0 ? 12 : points;
}

void FormattedText::setDefaultTabStop(double inches)
{
    mDefaultTabStop = inches <= 0 ? 0.5 : inches;
    if (doc != nullptr)
        doc->addDefaultTabStops(FTTabStop::TabStopType(1), mDefaultTabStop);
}

// --- Qt's entries ---

void FormattedText::paintEvent(QPaintEvent* /*event*/)
{
    EventGuard::run([this] {
        Graphics g(this);
        Event_Paint(g);
    });
}

void FormattedText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EventGuard::run([this] { resize(); });
}

void FormattedText::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    EventGuard::run([this] { Event_Open(); });
}

void FormattedText::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    EventGuard::run([this] { callGotFocus(); });
}

void FormattedText::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Focus going to the shown auto-complete list stays with the control.
    EventGuard::run([this] {
        if (!(AutoComplete() && m_bAutoCompleteVisible))
            callLostFocus();
    });
}

// --- focus ---

void FormattedText::callGotFocus()
{
    if (!initialized)
        return;
    requireObject(insertionPointTimer, "caret timer")->start();
    requireObject(updateTimer, "update timer")->start();
    focusState = true;
    setVisibleCursorState(true);
    if (const auto custom = std::dynamic_pointer_cast<FTCustom>(requireObject(doc, "document")->getResizePicture()))
        custom->callGotFocus();
    blinkCaret(true);
    setEditMenuAutoEnable(false);
    GotFocus();
    update(false, true);
}

void FormattedText::callLostFocus()
{
    if (!initialized)
        return;
    requireObject(insertionPointTimer, "caret timer")->stop();
    requireObject(updateTimer, "update timer")->stop();
    // Hidden while the focus is still recorded, or the blink gate would refuse.
    blinkCaret(false);
    if (const auto custom = std::dynamic_pointer_cast<FTCustom>(requireObject(doc, "document")->getResizePicture()))
        custom->callLostFocus();
    focusState = false;
    setEditMenuAutoEnable(true);
    setVisibleCursorState(true);
    setMouseCursor(std::nullopt);
    LostFocus();
    update(false, true);
}

FTControl* FormattedText::getConverterTarget()
{
    if (!m_converterWindow)
        m_converterWindow = std::make_unique<VUVConverterWindow>();
    return m_converterWindow->Target();
}

std::unique_ptr<FTRtfImport> FormattedText::newRtfImport(FTDocument* document, bool useDocumentAttributes,
                                                         bool applyStyles)
{
    return std::make_unique<VuvRtfReader>(document, useDocumentAttributes, applyStyles);
}
