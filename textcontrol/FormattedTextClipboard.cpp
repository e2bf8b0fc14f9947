// The clipboard commands, undo and redo, and the enabling of the application's Edit menu.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTEditMenu.h"
#include "FTFlavors.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

QClipboard* FormattedText::getClipboard()
{
    return QGuiApplication::clipboard();
}

FTEditMenu* FormattedText::getEditMenu()
{
    // The control's own Edit menu when one is set, otherwise the application-wide one, so every
    // enabling and auto-enable call below acts on whichever menu is in use.
    return m_editMenu != nullptr ? m_editMenu : &FTEditMenu::application();
}

// --- copy ---

void FormattedText::copySelected()
{
    if (doc == nullptr || !doc->isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    // Document XML always goes on the clipboard; in picture resize mode only the resized picture's
    // original image joins it, otherwise RTF and plain text of the same range do.
    auto data = std::make_unique<QMimeData>();
    FTFlavors::setDocumentXml(*data, doc->getXML(start, end));
    if (doc->isInResizeMode()) {
        const std::shared_ptr<FTPicture> resized = doc->getResizePicture();
        const std::shared_ptr<Picture> original = resized ? resized->getOriginalPicture() : nullptr;
        if (original != nullptr && !original->isNull())
            FTFlavors::setPicture(*data, *original);
    } else {
        FTFlavors::setRtf(*data, doc->getRTF(start, end));
        FTFlavors::setText(*data, doc->getText(start, end));
    }
    // The clipboard takes ownership of the mime data, which is why the pointer is released rather
    // than kept.
    requireObject(getClipboard(), "clipboard")->setMimeData(data.release());
}

void FormattedText::editCopyAction()
{
    if (doc != nullptr && doc->isSelected())
        copySelected();
}

// --- cut, clear and paste ---

void FormattedText::editCutAction()
{
    if (ReadOnly() || doc == nullptr || !doc->isSelected())
        return;
    // Order matters: the copy and the undo record both need the selection, and saveUndoDelete does
    // nothing once it is gone, so both come before deleteSelected.
    copySelected();
    saveUndoDelete(QStringLiteral("Cut"));
    // Typing after the cut continues in the look of the first character cut.
    FTInsertionOffset start;
    FTInsertionOffset end;
    // The range is read while the selection still exists, so the style taken is that of the first
    // character being cut.
    doc->getSelectionRange(start, end);
    const std::shared_ptr<FTObject> first = doc->getObjectAtOffset(start);
    if (dynamic_cast<FTStyleRun*>(first.get()) != nullptr)
        setStyleBinding(first.get());
    deleteSelected();
    update(true, true);
}

void FormattedText::editClearAction()
{
    if (ReadOnly() || doc == nullptr || !doc->isSelected())
        return;
    // Updates stay inhibited across the undo record, the deletion and the style pick, and the
    // earlier state comes back on both the normal and the exceptional path, so a single update
    // follows.
    const bool previous = setInhibitUpdates(true);
    try {
        saveUndoDelete(QStringLiteral("Clear"));
        deleteSelected();
        FTInsertionOffset start;
        FTInsertionOffset end;
        // Read after the deletion, so the typing style comes from the object now at the start of
        // the collapsed range.
        doc->getSelectionRange(start, end);
        const std::shared_ptr<FTObject> at = doc->getObjectAtOffset(start);
        if (dynamic_cast<FTStyleRun*>(at.get()) != nullptr)
            setStyleBinding(at.get());
    } catch (...) {
        setInhibitUpdates(previous);
        throw;
    }
    setInhibitUpdates(previous);
    update(true, true);
}

namespace {

// Inserts a file that a file reference on the clipboard names; nothing for a file that does not exist.
// Only local files count as file references: a web link comes with its text, which is pasted instead.
void pasteFile(FormattedText& control, const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    // Checks run in this order: picture file, then non-text file, then text file. A picture that
    // cannot be read or decoded inserts nothing, with no fallback to the file name.
    if (FTUtilities::isPictureFile(path)) {
        QFile file(path);
        std::shared_ptr<Picture> picture;
        if (file.open(QIODevice::ReadOnly))
            picture = Picture::fromData(file.readAll());
        if (picture != nullptr)
            control.insertPicture(*picture, QString());
        return;
    }
    // A file that is not text, or a text file that cannot be opened, is pasted as its bare file
    // name.
    if (!FTUtilities::isTextfile(path)) {
        control.insertText(info.fileName());
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        control.insertText(info.fileName());
        return;
    }
    const QByteArray bytes = file.readAll();
    // Only the leading bytes decide the format: a file beginning with {\rtf is read as RTF,
    // anything else as UTF-8 text.
    if (bytes.startsWith("{\\rtf"))
        control.insertRTF(bytes);
    else
        control.insertText(QString::fromUtf8(bytes));
}

} // namespace

void FormattedText::editPasteAction()
{
    // The step is recorded and TextChanged raised even when nothing was inserted.
    recordPaste([this] {
        // When the host's PasteAction returns true, the built-in paste is skipped, yet recordPaste
        // still records the step.
        if (PasteAction())
            return;
        const QClipboard* clipboard = getClipboard();
        const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
        const QStringList files = FTFlavors::localFiles(data);
        // The first matching flavour wins: document XML, then RTF, then a local file, then text,
        // then a picture. A clipboard holding both a file reference and text therefore pastes the
        // file.
        if (FTFlavors::hasDocumentXml(data))
            insertXML(data->data(FTFlavors::documentXmlType()));
        else if (FTFlavors::hasRtf(data))
            insertRTF(FTFlavors::rtf(data));
        else if (!files.isEmpty())
            pasteFile(*this, files.front());
        else if (FTFlavors::hasText(data))
            insertText(FTFlavors::text(data));
        else if (const std::shared_ptr<Picture> picture = FTFlavors::picture(data))
            insertPicture(*picture, QString());
    });
}

// --- undo and redo ---

void FormattedText::editUndoAction()
{
    if (ReadOnly())
        return;
    // A read-only control ignores undo. Otherwise the host hears TextChanged and the whole view is
    // redrawn after the undo manager has acted.
    requireObject(undo, "undo manager")->undo();
    TextChanged();
    update(true, true);
}

void FormattedText::editRedoAction()
{
    if (ReadOnly())
        return;
    requireObject(undo, "undo manager")->redo();
    TextChanged();
    update(true, true);
}

// --- menu handlers ---

bool FormattedText::_EditUndo_Action()
{
    // Every Edit menu handler returns true, marking the command as handled even when the action
    // itself did nothing.
    editUndoAction();
    return true;
}

bool FormattedText::_EditRedo_Action()
{
    editRedoAction();
    return true;
}

bool FormattedText::_EditCut_Action()
{
    editCutAction();
    return true;
}

bool FormattedText::_EditCopy_Action()
{
    editCopyAction();
    return true;
}

bool FormattedText::_EditPaste_Action()
{
    editPasteAction();
    return true;
}

bool FormattedText::_EditClear_Action()
{
    editClearAction();
    return true;
}

// --- availability and enabling ---

bool FormattedText::isUndoActionAvailable()
{
    return !ReadOnly() && undo != nullptr && undo->isUndoable();
}

bool FormattedText::isRedoActionAvailable()
{
    return !ReadOnly() && undo != nullptr && undo->isRedoable();
}

bool FormattedText::isCutActionAvailable()
{
    return !ReadOnly() && doc != nullptr && doc->isSelected();
}

bool FormattedText::isCopyActionAvailable()
{
    // Copy is the only command left available on a read-only control.
    return doc != nullptr && doc->isSelected();
}

bool FormattedText::isClearActionAvailable()
{
    return !ReadOnly() && doc != nullptr && doc->isSelected();
}

bool FormattedText::isPasteActionAvailable()
{
    if (ReadOnly())
        return false;
    const QClipboard* clipboard = getClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    // A clipboard holding only a file reference leaves the item off; the Paste command still takes it.
    return FTFlavors::hasDocumentXml(data) || FTFlavors::hasRtf(data) || FTFlavors::hasText(data)
           || FTFlavors::hasPicture(data);
}

void FormattedText::callEnableMenuItems()
{
    // Items are only ever switched on here. An item that is not available keeps whatever state it
    // already had.
    FTEditMenu& menu = *getEditMenu();
    const auto enable = [&](FTEditMenu::Item which, bool available) {
        if (QAction* action = menu.item(which); action != nullptr && available)
            action->setEnabled(true);
    };
    enable(FTEditMenu::Clear, isClearActionAvailable());
    enable(FTEditMenu::Copy, isCopyActionAvailable());
    enable(FTEditMenu::Cut, isCutActionAvailable());
    enable(FTEditMenu::Paste, isPasteActionAvailable());
    const bool canUndo = isUndoActionAvailable();
    if (QAction* action = menu.item(FTEditMenu::Undo)) {
        // The undo name is appended and the result trimmed: a name such as Cut gives "&Undo Cut",
        // while an empty name gives plain "&Undo".
        action->setText(canUndo ? (QStringLiteral("&Undo ") + undo->getUndoName()).trimmed() : QStringLiteral("&Undo"));
        if (canUndo)
            action->setEnabled(true);
    }
    const bool canRedo = isRedoActionAvailable();
    if (QAction* action = menu.item(FTEditMenu::Redo)) {
        action->setText(canRedo ? (QStringLiteral("&Redo ") + undo->getRedoName()).trimmed() : QStringLiteral("&Redo"));
        if (canRedo)
            action->setEnabled(true);
    }
    // The host's EnableMenuItems runs last, after the built-in items have been set.
    EnableMenuItems();
}

void FormattedText::setEditMenuAutoEnable(bool restore)
{
    FTEditMenu& menu = *getEditMenu();
    FTUtilities::AutoEnableData& saved = editMenuAutoEnableState;
    // Index i stands for FTEditMenu::Item(i), so this array must list the flags in the same order
    // as the menu's item enumeration.
    bool* flags[FTEditMenu::ItemCount] = {&saved.undoEnabled, &saved.redoEnabled,  &saved.cutEnabled,
                                          &saved.copyEnabled, &saved.pasteEnabled, &saved.clearEnabled};
    for (int i = 0; i < FTEditMenu::ItemCount; ++i) {
        const auto which = FTEditMenu::Item(i);
        // A call with restore false saves each item's auto-enable flag, and a later call with
        // restore true puts those flags back. Restoring without an earlier save applies whatever
        // editMenuAutoEnableState already holds.
        if (restore) {
            menu.setAutoEnable(which, *flags[i]);
        } else {
            *flags[i] = menu.autoEnable(which);
        }
    }
    // Auto-enabling is turned off for every item only after all the flags have been saved.
    if (!restore) {
        for (int i = 0; i < FTEditMenu::ItemCount; ++i)
            menu.setAutoEnable(FTEditMenu::Item(i), false);
    }
}
