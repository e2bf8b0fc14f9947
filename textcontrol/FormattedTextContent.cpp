// The control's side of selecting, searching, replacing, inserting and deleting content: the document does the
// editing, the control decides about undo steps, inhibition, refreshing and what the host hears.
#include "FormattedText.h"

#include "FTCharacterStyle.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTestDragItem.h"
#include "FTUtilities.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TextSearch.h"
#include "VUVUndoManager.h"

#include <QApplication>
#include <QChar>
#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace {

// Restores the update inhibition kept at the start of a scope, whatever way the scope ends.
class InhibitScope {
public:
    InhibitScope(FormattedText& control, bool value) : m_control(control), m_previous(control.setInhibitUpdates(value))
    {
    }
    ~InhibitScope() { m_control.setInhibitUpdates(m_previous); }
    InhibitScope(const InhibitScope&) = delete;
    InhibitScope& operator=(const InhibitScope&) = delete;
    bool previous() const { return m_previous; }

private:
    FormattedText& m_control;
    bool m_previous;
};

// The wait pointer over the control for the length of a scope.
class WaitCursorScope {
public:
    explicit WaitCursorScope(FormattedText& control) : m_control(control) { m_control.setCursor(Qt::WaitCursor); }
    ~WaitCursorScope() { m_control.unsetCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    FormattedText& m_control;
};

QByteArray withoutNulBytes(QByteArray bytes)
{
    bytes.removeIf([](char c) { return c == '\0'; });
    return bytes;
}

} // namespace

// --- selection and caret placement ---

void FormattedText::selectAll()
{
    requireObject(doc, "document")->selectAll();
    update(true, true);
}

void FormattedText::deselectAll()
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isSelected())
        return;
    document.deselectAll();
    update(true, true);
}

void FormattedText::selectSegment(FTInsertionOffset* start, FTInsertionOffset* end)
{
    requireObject(doc, "document")->selectSegment(start, end);
    update(true, true);
}

void FormattedText::selectSegment(int64_t startParagraph, int64_t startOffset, int64_t endParagraph,
                                  int64_t endOffset)
{
    requireObject(doc, "document")->selectSegment(startParagraph, startOffset, endParagraph, endOffset);
    update(true, true);
}

void FormattedText::setInsertionPoint(const FTInsertionOffset* offset, bool recalculate)
{
    if (offset == nullptr)
        return;
    requireObject(doc, "document")->setInsertionPoint(offset, recalculate);
}

void FormattedText::setInsertionPoint(FTParagraph* paragraph, int64_t offset, bool recalculate)
{
    if (paragraph == nullptr)
        return;
    requireObject(doc, "document")->setInsertionPoint(paragraph, offset, recalculate);
}

void FormattedText::setInsertionPoint(int64_t paragraphIndex, int64_t offset, bool recalculate)
{
    requireObject(doc, "document")->setInsertionPoint(paragraphIndex, offset, recalculate);
}

void FormattedText::moveCaretToBeginning()
{
    setInsertionPoint(int64_t(0), 0, true);
}

// --- search and replace ---

namespace {

struct SearchRange {
    FTInsertionOffset start;
    FTInsertionOffset end;
};

SearchRange defaultRange(FTDocument& document, const FTInsertionOffset* start, const FTInsertionOffset* end)
{
    SearchRange range;
    if (start != nullptr) {
        range.start = *start;
    } else {
        range.start = FTInsertionOffset(&document, 0, 0, false);
    }
    if (end != nullptr) {
        range.end = *end;
    } else {
        const int64_t last = document.getParagraphCount() - 1;
        range.end = FTInsertionOffset(&document, last, requireObject(document.getParagraph(last), "paragraph")->getLength(),
                                      false);
    }
    return range;
}

} // namespace

bool FormattedText::search(const QString& text, const FTInsertionOffset* start, const FTInsertionOffset* end,
                           std::optional<FTInsertionOffset>& foundStart, std::optional<FTInsertionOffset>& foundEnd)
{
    FTDocument& document = *requireObject(doc, "document");
    const SearchRange range = defaultRange(document, start, end);
    if (range.start.operator_compare(&range.end) >= 0)
        return false;
    // The search text matches a tab as a tab; any other item reads as a NUL, which no search text holds.
    const std::optional<FTInsertionOffset> match =
        TextSearch::find(document, text, range.start, range.end, TextSearch::Items::AsNul);
    if (!match) {
        foundStart.reset();
        foundEnd.reset();
        return false;
    }
    foundStart = match;
    foundEnd = FTInsertionOffset(&document, match->paragraph, match->offset + int64_t(text.toStdU32String().size()),
                                 false);
    return true;
}

void FormattedText::replaceAll(const QString& text, const QString& replacement, const FTInsertionOffset* start,
                               const FTInsertionOffset* end)
{
    FTDocument& document = *requireObject(doc, "document");
    const SearchRange range = defaultRange(document, start, end);
    if (range.start.operator_compare(&range.end) >= 0)
        return;
    // While the document refuses to select, each match is replaced where it stands instead.
    TextSearch::replaceAll(document, text, replacement, range.start, range.end, TextSearch::Items::AsNul,
                           !InhibitSelections());
    update(true, true);
}

// --- replacing all content ---

void FormattedText::replaceContent(const std::function<void()>& load)
{
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    {
        InhibitScope inhibit(*this, true);
        const QString snapshot = document.getXML();
        try {
            load();
        } catch (...) {
            try {
                document.setXML(snapshot);
            } catch (...) {
                // The snapshot came from this document; should it still not load, the document holds one
                // empty paragraph and the original failure is the one to report.
            }
            throw;
        }
        // The old selection named paragraphs that are gone: the new content starts with the caret at its
        // beginning and nothing selected, whichever way it was loaded.
        document.deselectAll();
        document.setInsertionPoint(int64_t(0), 0, false);
        undoManager.clear();
        resize();
        TextChanged();
    }
    updateFull();
}

void FormattedText::setText(const QString& text)
{
    replaceContent([&] { requireObject(doc, "document")->setText(text.toStdU32String()); });
}

void FormattedText::setRTF(const QByteArray& rtf)
{
    replaceContent([&] {
        FTDocument& document = *requireObject(doc, "document");
        // The RTF reader adds to what the document holds.
        document.deleteAll();
        document.setRTF(rtf);
    });
}

void FormattedText::setXML(const QString& xml)
{
    replaceContent([&] { requireObject(doc, "document")->setXML(xml); });
}

// --- plain insertions and deletions (no undo step) ---

void FormattedText::insertText(const QString& text)
{
    if (text.isEmpty())
        return;
    requireObject(doc, "document")->insertString(text.toStdU32String(), nullptr);
    TextChanged();
    update(true, true);
}

void FormattedText::insertRTF(const QByteArray& rtf)
{
    if (rtf.isEmpty())
        return;
    requireObject(doc, "document")->insertRtfString(withoutNulBytes(rtf));
    TextChanged();
    update(true, true);
}

void FormattedText::insertXML(const QByteArray& xml)
{
    if (xml.isEmpty())
        return;
    FTDocument& document = *requireObject(doc, "document");
    const QByteArray clean = withoutNulBytes(xml);
    // A string of NUL bytes only leaves nothing to read: the document is not asked to parse an empty text.
    if (!clean.isEmpty())
        document.insertXml(QString::fromUtf8(clean), false, false);
    TextChanged();
    update(true, true);
}

void FormattedText::insertObject(const std::shared_ptr<FTObject>& item)
{
    requireObject(doc, "document")->insertObject(item);
    TextChanged();
    update(true, true);
}

void FormattedText::insertFTPicture(const std::shared_ptr<FTPicture>& picture)
{
    requireObject(doc, "document")->insertObject(picture);
    TextChanged();
    update(true, true);
}

void FormattedText::insertPicture(const Picture& picture, const QString& filePath)
{
    if (picture.isNull())
        return;
    FTDocument& document = *requireObject(doc, "document");
    // The item holds a copy: later drawing into the caller's picture does not reach the document.
    auto item = std::make_shared<FTPicture>(this, &picture, true, false);
    item->associatedFolderItem = filePath;
    document.insertPicture(item);
    TextChanged();
    update(true, true);
}

void FormattedText::insertTab(int64_t count)
{
    if (count < 1)
        return;
    FTDocument& document = *requireObject(doc, "document");
    for (int64_t i = 0; i < count; ++i)
        document.insertObject(std::make_shared<FTTab>(this, true));
    TextChanged();
    update(true, true);
}

void FormattedText::deleteSelected()
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isSelected())
        return;
    document.deleteSelected();
    TextChanged();
    update(true, true);
}

void FormattedText::appendVUV(FormattedText* other)
{
    requireObject(doc, "document")->appendVUV(requireObject(other, "control"));
    update(true, true);
}

// --- recorded insertions ---

namespace {

// What a recorded insertion notes before it inserts.
struct InsertionRecord {
    FTInsertionOffset start;
    FTInsertionOffset end;
    QString replaced;
    FTUtilities::ParagraphAttributes attributes;
};

InsertionRecord recordBefore(FTDocument& document)
{
    InsertionRecord record;
    record.replaced = document.getSelectedXML(record.start, record.end);
    record.attributes = requireObject(document.getParagraph(record.start.paragraph), "paragraph")->getParagraphAttributes();
    return record;
}

} // namespace

void FormattedText::InsertTextWithUndo(const QString& text)
{
    recordPaste([&] { insertText(text); });
}

void FormattedText::InsertRTFWithUndo(const QByteArray& rtf)
{
    recordPaste([&] { insertRTF(rtf); });
}

void FormattedText::insertPictureWithUndo(const Picture* picture)
{
    recordPaste([&] {
        if (picture != nullptr)
            insertPicture(*picture, QString());
    });
}

void FormattedText::recordPaste(const std::function<void()>& insert)
{
    if (ReadOnly())
        return;
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    WaitCursorScope wait(*this);
    // The typing group closes over the text as it stands before the insertion changes it.
    endTypingGroup();
    InsertionRecord record = recordBefore(document);
    const std::shared_ptr<FTParagraph> emptyLook = emptyParagraphAt(record.start.paragraph);
    insert();

    FTInsertionOffset start = record.start;
    FTInsertionOffset caret = document.getInsertionOffset();
    // A caret standing after its paragraph's end mark is brought back onto the paragraph, and the start with
    // it, so that the recorded range names real text.
    const int64_t d = caret.offset - requireObject(document.getParagraph(caret.paragraph), "paragraph")->getLength();
    if (d >= 1) {
        caret.offset -= d;
        start.offset -= d;
    }
    const QString inserted = document.getXML(start, caret);
    undoManager.savePaste(start, record.end, caret, record.replaced, inserted, record.attributes,
                          record.replaced.isEmpty() ? emptyLook : nullptr);
    TextChanged();
}

void FormattedText::insertCustomObject(const std::shared_ptr<FTObject>& item, const QString& undoName)
{
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    endTypingGroup();
    InsertionRecord record = recordBefore(document);
    insertObject(item);
    const FTInsertionOffset caret = document.getInsertionOffset();
    const QString inserted = document.getXML(record.start, caret);
    undoManager.saveCustomInsertion(undoName, record.start, record.end, caret, record.replaced, inserted,
                                    record.attributes);
}

void FormattedText::insertPageBreak()
{
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    FTInsertionOffset start;
    FTInsertionOffset end; // unset: nothing was replaced
    end.paragraph = -1;
    QString xml;
    if (document.isSelected()) {
        document.getSelectionRange(start, end);
        xml = document.getXML(start, end);
        document.deleteSelected();
    } else {
        start = document.getInsertionOffset();
    }
    undoManager.savePageBreak(start, end, xml);
    document.insertPageBreak(&start);
    TextChanged();
    updatePages(true, true);
}

// --- deleting everything, recording a deletion ---

void FormattedText::deleteAll()
{
    requireObject(doc, "document")->deleteAll();
    setStyleBinding(nullptr);
    resize();
    vScrollTo(0);
    hScrollTo(0);
    TextChanged();
    updateFull();
}

std::shared_ptr<FTParagraph> FormattedText::emptyParagraphAt(int64_t index)
{
    const std::shared_ptr<FTParagraph> paragraph = requireObject(doc, "document")->getParagraph(index);
    if (paragraph == nullptr || paragraph->getLength() != 0)
        return nullptr;
    return paragraph->clone(false);
}

void FormattedText::saveUndoDelete(const QString& undoName)
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    const int64_t length = requireObject(document.getParagraph(start.paragraph), "paragraph")->getLength();
    if (start.offset > length)
        start.offset = std::max<int64_t>(start.offset - 1, 0);
    const QString xml = document.getXML(start, end);
    requireObject(undo, "undo manager")->saveDelete(undoName, xml, start, end);
    // Whatever removes the selection next, a later key starts a step of its own.
    endTypingGroup();
}

// --- pictures ---

void FormattedText::resetImageSize()
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isInResizeMode())
        return;
    FTPicture& picture = *requireObject(document.getResizePicture(), "resize picture");
    const auto oldWidth = int64_t(picture.getWidth(1.0, 0.0));
    const auto oldHeight = int64_t(picture.getHeight(1.0));
    picture.resetSize();
    const FTInsertionOffset caret = document.getInsertionOffset();
    const auto newWidth = int64_t(picture.getWidth(1.0, 0.0));
    const auto newHeight = int64_t(picture.getHeight(1.0));
    requireObject(undo, "undo manager")->saveImageChange(caret, oldWidth, oldHeight, newWidth, newHeight);
    updateFull();
}

bool FormattedText::checkPicture(FTPicture* picture)
{
    return InsertImage(picture);
}

// --- read-only, copies and counts ---

void FormattedText::setReadOnly(bool on)
{
    if (on == m_readOnly)
        return;
    if (on) {
        setVisibleCursorState(true);
        if (doc)
            doc->deselectResizePictures();
        targetResizePicture.reset();
    }
    m_readOnly = on;
    // A design value set before the control opens has nothing to redraw.
    if (doc)
        updateFull();
}

std::shared_ptr<FTDocument> FormattedText::clone(FormattedText* control)
{
    return requireObject(doc, "document")->clone(control);
}

int64_t FormattedText::getWordCount()
{
    return requireObject(doc, "document")->getWordCount();
}

// --- the typing style's setters ---

void FormattedText::setStyleBinding(FTBase* source)
{
    if (source == nullptr) {
        styleBinding.reset();
        return;
    }
    if (auto* run = dynamic_cast<FTStyleRun*>(source))
        styleBinding = std::make_shared<FTCharacterStyle>(this, run);
}

void FormattedText::setSelectStyleBinding()
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    const std::shared_ptr<FTObject> item = document.getObjectAtOffset(end);
    if (auto* run = dynamic_cast<FTStyleRun*>(item.get()))
        setStyleBinding(run);
}

// --- mouse pointer ---

void FormattedText::setVisibleCursorState(bool visible)
{
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height())
        visible = true;
    if (!visible) {
        if (cursorVisible && !ReadOnly())
            QWidget::setCursor(Qt::BlankCursor);
        cursorVisible = false;
        return;
    }
    if (!cursorVisible)
        QWidget::unsetCursor();
    cursorVisible = true;
}

void FormattedText::setMouseCursor(std::optional<Qt::CursorShape> cursor)
{
    if (cursor)
        QWidget::setCursor(*cursor);
    else
        QWidget::unsetCursor();
}
