// Drag and drop: the control as a drag source (content and pictures) and as a drop target (moves inside the
// control, content from other controls and programs, files), each drop recorded for undo.
#include "FormattedText.h"

#include "EventGuard.h"
#include "FTCustom.h"
#include "FTDocument.h"
#include "FTFlavors.h"
#include "FTInsertionPoint.h"
#include "FTMarker.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTTestDragItem.h"
#include "FTUtilities.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QRandomGenerator>

#include <atomic>
#include <cmath>

namespace {

// What a drop's "FTCp" data says once checked against this control and its document. Anything that does
// not check out, whatever its claims, is treated as coming from elsewhere: the data may come from any
// program, so nothing in it is used before it has been checked.
struct DragOrigin {
    bool fromHere = false;
    bool isPicture = false;
    FTInsertionOffset picturePosition; // the offset just after the picture
};

// A field of plain decimal digits that fits a 64-bit integer; no sign, no blanks.
bool parseField(const QString& field, int64_t& value)
{
    if (field.isEmpty() || field.size() > 18)
        return false;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    value = field.toLongLong(&ok);
    return ok;
}

DragOrigin checkOrigin(const QString& text, int64_t handle, FTDocument& document)
{
    DragOrigin origin;
    const QStringList fields = text.split(QLatin1Char('/'));
    if (text.isEmpty() || (fields.size() != 1 && fields.size() != 3))
        return origin;
    int64_t first = 0;
    if (!parseField(fields[0], first) || first != handle)
        return origin;
    if (fields.size() == 1) {
        // A content move needs the selection it was dragged from.
        origin.fromHere = document.isSelected();
        return origin;
    }
    int64_t paragraphIndex = 0;
    int64_t offset = 0;
    if (!parseField(fields[1], paragraphIndex) || !parseField(fields[2], offset))
        return origin;
    const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(paragraphIndex);
    if (paragraph == nullptr || offset < 1 || offset > paragraph->getLength())
        return origin;
    const FTInsertionOffset position = document.newInsertionOffset(paragraphIndex, offset);
    if (document.getPictureAtOffset(position) == nullptr)
        return origin;
    origin.fromHere = true;
    origin.isPicture = true;
    origin.picturePosition = position;
    return origin;
}

// One item of a drop: the whole data, or one file of a drop of files.
struct DropItem {
    const QMimeData* data = nullptr;
    QString file;
};

// A drop of local files is one item per file: the text form that file managers add beside the URL list
// names the same files and is not content. Anything else is one item with every flavour it carries.
std::vector<DropItem> dropItems(const QMimeData* data)
{
    const QStringList files = FTFlavors::localFiles(data);
    if (!files.isEmpty() && !FTFlavors::hasDocumentXml(data) && !FTFlavors::hasPicture(data)
        && !FTFlavors::hasRtf(data)) {
        std::vector<DropItem> items;
        for (const QString& file : files)
            items.push_back({nullptr, file});
        return items;
    }
    return {{data, QString()}};
}

bool acceptable(const QMimeData* data)
{
    return FTFlavors::hasDocumentXml(data) || FTFlavors::hasPicture(data) || FTFlavors::hasRtf(data)
           || FTFlavors::hasText(data) || !FTFlavors::localFiles(data).isEmpty();
}

// The picture a file holds, when it opens as one within the picture limits; none otherwise.
std::shared_ptr<Picture> openPicture(const QString& path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return Picture::fromData(file.readAll());
}

} // namespace

int64_t FormattedText::newNativeHandle()
{
    // The random base keeps two running instances apart; the counter keeps the controls of one apart.
    static const int64_t base = int64_t(QRandomGenerator::system()->bounded(quint64(1) << 40, quint64(1) << 58));
    static std::atomic<int64_t> counter{0};
    return base + ++counter;
}

// --- drops ---

void FormattedText::setUpAcceptDrops()
{
    m_acceptsDrops = !ReadOnly() && DragAndDrop;
    setAcceptDrops(m_acceptsDrops);
}

bool FormattedText::Event_DragEnter(const QMimeData* item, int64_t action)
{
    // No drop caret is drawn, so nothing is redrawn while something hovers over the control.
    setInhibitUpdates(true);
    return DragEnter(item, action);
}

void FormattedText::Event_DragExit(const QMimeData* item, int64_t action)
{
    setInhibitUpdates(false);
    DragExit(item, action);
}

void FormattedText::Event_DropObject(const QMimeData* item, int64_t action, int64_t x, int64_t y)
{
    setInhibitUpdates(false);
    callDropObject(item, action, x, y);
}

void FormattedText::callDropObject(const QMimeData* item, int64_t action, int64_t x, int64_t y)
{
    if (ReadOnly())
        return;
    if (DropObject(item, action))
        return;
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& manager = *requireObject(undo, "undo manager");
    const int64_t dx = std::llround(double(x) * pContext_ScaleFactor);
    const int64_t dy = std::llround(double(y) * pContext_ScaleFactor);

    std::shared_ptr<FTParagraph> pictureParagraph;
    std::shared_ptr<FTPicture> picture;
    if (document.isPointInPicture(dx, dy, vScrollValue, getDisplayHeight(), pictureParagraph, picture)
        && picture != nullptr) {
        if (auto* custom = dynamic_cast<FTCustom*>(picture.get()))
            custom->callDropObject(item, action);
        return;
    }

    FTInsertionOffset selectStart;
    FTInsertionOffset selectEnd;
    document.getSelectionRange(selectStart, selectEnd);
    const DragOrigin origin = checkOrigin(FTFlavors::dragOrigin(item), m_nativeHandle, document);
    bool bias = false;
    document.findInsertionPoint(dx, dy, bias);
    const FTInsertionOffset dropPosition = document.getInsertionOffset();
    if (origin.fromHere && document.isSelected() && document.isPositionSelected(&dropPosition))
        return;

    bool moved = false;
    for (const DropItem& one : dropItems(item)) {
        const auto placeCaret = [&] {
            deselectAll();
            setInsertionPoint(&dropPosition, true);
        };
        if (FTFlavors::hasDocumentXml(one.data)) {
            if (origin.fromHere) {
                if (origin.isPicture)
                    handleMovePicture(origin.picturePosition, dropPosition);
                else
                    handleMoveContent(selectStart, selectEnd, dropPosition);
                moved = true;
            } else {
                placeCaret();
                insertXML(one.data->data(FTFlavors::documentXmlType()));
            }
        } else if (FTFlavors::hasPicture(one.data)) {
            if (const std::shared_ptr<Picture> dropped = FTFlavors::picture(one.data)) {
                deselectAll();
                document.deselectResizePictures();
                setInsertionPoint(&dropPosition, true);
                insertPicture(*dropped, QString());
            }
        } else if (FTFlavors::hasRtf(one.data)) {
            placeCaret();
            insertRTF(FTFlavors::rtf(one.data));
        } else if (FTFlavors::hasText(one.data)) {
            placeCaret();
            insertText(FTFlavors::text(one.data));
        } else if (!one.file.isEmpty()) {
            if (!handleFolderDrop(one.file, dropPosition))
                DropFolderItem(one.file, dropPosition);
        }
        if (!moved) {
            const FTInsertionOffset dropEnd = document.getInsertionOffset();
            manager.saveDrop(dropPosition, dropEnd, document.getXML(dropPosition, dropEnd), selectStart, selectEnd);
        }
    }
    TextChanged();
}

bool FormattedText::handleFolderDrop(const QString& path, const FTInsertionOffset& target)
{
    // Whether a file is a picture is decided by opening it, before its name is looked at.
    if (const std::shared_ptr<Picture> picture = openPicture(path)) {
        deselectAll();
        setInsertionPoint(&target, true);
        insertPicture(*picture, path);
        return true;
    }
    const QString suffix = FTUtilities::getSuffix(QFileInfo(path).fileName()).toLower();
    if (suffix == QLatin1String("txt")) {
        QString text;
        try {
            if (!FTUtilities::readTextFile(path, text))
                return false;
        } catch (const IOException&) {
            return false;
        }
        deselectAll();
        setInsertionPoint(&target, true);
        insertText(text);
        return true;
    }
    if (suffix == QLatin1String("rtf")) {
        // RTF is read as the bytes it is: decoding it as text first would damage bytes of its code page.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray rtf = file.readAll();
        deselectAll();
        setInsertionPoint(&target, true);
        insertRTF(rtf);
        return true;
    }
    return false;
}

// --- moves inside the control ---

void FormattedText::handleMoveContentDown(int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    const std::optional<FTInsertionOffset> target = document.findInsertionOffset(x, y);
    if (!target || document.isPositionSelected(&*target))
        return;
    handleMoveContent(start, end, *target);
}

void FormattedText::handleMoveContent(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                      const FTInsertionOffset& target)
{
    FTDocument& document = *requireObject(doc, "document");
    document.markDirtySelectedParagraphs();
    const FTUtilities::ParagraphAttributes firstPa =
        requireObject(document.getParagraph(start.paragraph), "paragraph")->getParagraphAttributes();
    const FTUtilities::ParagraphAttributes lastPa =
        requireObject(document.getParagraph(end.paragraph), "paragraph")->getParagraphAttributes();
    const QString xml = document.getXML(start, end);
    if (target.operator_compare(&end) > 0)
        handleMoveContentDown(xml, start, end, target);
    else
        handleMoveContentUp(xml, target);
    update(true, true);
    FTInsertionOffset newStart;
    FTInsertionOffset newEnd;
    document.getSelectionRange(newStart, newEnd);
    requireObject(undo, "undo manager")->saveMove(start, newStart, newEnd, xml, firstPa, lastPa);
}

void FormattedText::handleMoveContentDown(const QString& xml, const FTInsertionOffset& start,
                                          const FTInsertionOffset& end, const FTInsertionOffset& target)
{
    // The content goes in at the target first and the old range, which lies before it, goes afterwards;
    // two markers follow the inserted content through the deletion.
    FTDocument& document = *requireObject(doc, "document");
    document.deselectAll();
    document.setResizePicture();
    FTInsertionOffset at = target;
    const int64_t length = requireObject(document.getParagraph(at.paragraph), "paragraph")->getLength();
    if (at.offset > length)
        at.offset = length;
    const std::optional<FTInsertionOffset> before = at.operator_subtract(int64_t(1));
    document.setInsertionPoint(requireObject(before ? &*before : nullptr, "position before the target"), false);

    auto startMarker = std::make_shared<FTMarker>(this, 1);
    startMarker->setParagraph(document.getInsertionPoint()->getCurrentParagraph().get());
    document.insertObject(startMarker);
    // Inside a paragraph the marker, which takes no room, leaves the caret at the target already. At a
    // paragraph's start the marker went to the end of the previous paragraph, and the caret with it: the
    // content still belongs at the target, not at that end.
    document.setInsertionPoint(&at, false);
    document.insertXml(xml, false, false);
    document.compose();

    auto endMarker = std::make_shared<FTMarker>(this, 2);
    endMarker->setParagraph(document.getInsertionPoint()->getCurrentParagraph().get());
    document.insertObject(endMarker);
    document.compose();

    document.deleteSegment(&start, &end);
    document.compose();

    FTParagraph* startParagraph = requireObject(startMarker->getParagraph(), "start marker's paragraph");
    FTParagraph* endParagraph = requireObject(endMarker->getParagraph(), "end marker's paragraph");
    startParagraph->updatePositions(true);
    endParagraph->updatePositions(true);
    FTInsertionOffset newStart =
        document.newInsertionOffset(startParagraph->getAbsoluteIndex(), startMarker->getEndPosition() + 1);
    // A start marker at the end of the previous paragraph would start the selection after that paragraph's
    // end mark, which selects the paragraph break too: undoing the move then deleted the break with the
    // content. The content starts at the beginning of the next paragraph.
    if (newStart.offset > startParagraph->getLength()
        && document.getParagraph(newStart.paragraph + 1) != nullptr) {
        newStart = document.newInsertionOffset(newStart.paragraph + 1, 0);
    }
    FTInsertionOffset newEnd = document.newInsertionOffset(endParagraph->getAbsoluteIndex(), endMarker->getEndPosition());
    startParagraph->removeMarkers();
    endParagraph->removeMarkers();
    document.selectSegment(&newStart, &newEnd);
}

void FormattedText::handleMoveContentUp(const QString& xml, const FTInsertionOffset& target)
{
    // The target lies before the selection, so deleting the selection first leaves it where it is.
    FTDocument& document = *requireObject(doc, "document");
    document.deleteSelected();
    FTInsertionOffset start = target;
    document.setInsertionPoint(&start, false);
    insertXML(xml.toUtf8());
    FTInsertionOffset end = document.getInsertionOffset();
    document.selectSegment(&start, &end);
}

void FormattedText::handleMovePicture(const FTInsertionOffset& picturePosition, const FTInsertionOffset& target)
{
    if (picturePosition.paragraph == target.paragraph && picturePosition.offset == target.offset + 1)
        return;
    FTDocument& document = *requireObject(doc, "document");
    const bool previous = setInhibitUpdates(true);
    try {
        if (document.getPictureAtOffset(picturePosition) != nullptr) {
            document.setResizePicture();
            FTInsertionOffset pictureStart = document.newInsertionOffset(picturePosition.paragraph,
                                                                         picturePosition.offset - 1);
            FTInsertionOffset pictureEnd = document.newInsertionOffset(&picturePosition);
            document.selectSegment(&pictureStart, &pictureEnd);
            handleMoveContent(pictureStart, pictureEnd, target);
            FTInsertionOffset newStart;
            FTInsertionOffset newEnd;
            document.getSelectionRange(newStart, newEnd);
            document.deselectResizePictures();
            document.setResizePictureAtOffset(newStart);
            document.deselectAll();
        }
    } catch (...) {
        setInhibitUpdates(previous);
        throw;
    }
    setInhibitUpdates(previous);
    update(true, true);
}

// --- drags out of the control ---

std::unique_ptr<QMimeData> FormattedText::makeDragData(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                       const QString& origin)
{
    FTDocument& document = *requireObject(doc, "document");
    auto data = std::make_unique<QMimeData>();
    FTFlavors::setText(*data, document.getText(start, end));
    FTFlavors::setDocumentXml(*data, document.getXML(start, end));
    FTFlavors::setRtf(*data, document.getRTF(start, end));
    FTFlavors::setDragOrigin(*data, origin);
    return data;
}

std::unique_ptr<FTTestDragItem> FormattedText::handleContentDrag(bool inMemory)
{
    FTDocument& document = *requireObject(doc, "document");
    if (!DragAndDrop || document.getLength() == 0)
        return nullptr;
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
    int64_t height = 0;
    findSelectionRectangle(left, top, width, height);
    width = std::llround(double(width) / pContext_ScaleFactor);
    height = std::llround(double(height) / pContext_ScaleFactor);
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    const QString origin = QString::number(m_nativeHandle);
    if (inMemory) {
        auto item = std::make_unique<FTTestDragItem>();
        item->AddItem(left, top, width, height);
        item->Text = QString::fromStdU32String(document.getText(start, end));
        item->setRawData(QStringLiteral("FTCx"), document.getXML(start, end));
        item->setRawData(QStringLiteral("RTF "), document.getRTF(start, end));
        item->setPrivateRawData(QStringLiteral("FTCp"), origin);
        item->MouseCursor = Qt::ArrowCursor;
        item->Drag();
        inDragAndDrop = true;
        return item;
    }
    if (width < 1 || height < 1)
        return nullptr;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData(start, end, origin).release());
    // The source never removes what it dragged: a drop on this control moves it itself, anywhere else copies.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    inDragAndDrop = true;
    return nullptr;
}

std::unique_ptr<QMimeData> FormattedText::makePictureDragData()
{
    FTDocument& document = *requireObject(doc, "document");
    const std::shared_ptr<FTPicture> picture = document.getResizePicture();
    if (picture == nullptr)
        return nullptr;
    // In resize mode the selection is the picture's one character.
    FTInsertionOffset before;
    FTInsertionOffset after;
    document.getSelectionRange(before, after);
    auto data = std::make_unique<QMimeData>();
    if (const std::shared_ptr<Picture> original = picture->getOriginalPicture(); original && !original->isNull())
        FTFlavors::setPicture(*data, *original);
    FTFlavors::setDocumentXml(*data, document.getXML(before, after));
    FTFlavors::setRtf(*data, document.getRTF(before, after));
    FTFlavors::setDragOrigin(*data, QStringLiteral("%1/%2/%3").arg(m_nativeHandle).arg(after.paragraph).arg(after.offset));
    return data;
}

void FormattedText::handlePictureDrag(int64_t /*x*/, int64_t /*y*/)
{
    if (!DragAndDrop || doc == nullptr || doc->getResizePicture() == nullptr)
        return;
    std::unique_ptr<QMimeData> data = makePictureDragData();
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    inDragAndDrop = true;
}

// --- Qt's drag events ---

void FormattedText::dragEnterEvent(QDragEnterEvent* event)
{
    EventGuard::run([&] {
        event->ignore();
        if (!m_acceptsDrops || !acceptable(event->mimeData()))
            return;
        if (Event_DragEnter(event->mimeData(), int64_t(event->proposedAction()))) {
            // The host refused the drag: no leave event follows, so the display must not stay frozen.
            setInhibitUpdates(false);
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
    });
}

void FormattedText::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FormattedText::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    // Qt's leave event carries no data.
    EventGuard::run([&] { Event_DragExit(nullptr, int64_t(Qt::IgnoreAction)); });
}

void FormattedText::dropEvent(QDropEvent* event)
{
    EventGuard::run([&] {
        const QPointF at = event->position();
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Event_DropObject(event->mimeData(), int64_t(event->proposedAction()), std::lround(at.x()), std::lround(at.y()));
    });
}
