// The clipboard commands, undo and redo, and the enabling of the application's Edit menu.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTEditMenu.h"
#include "FTFlavors.h"
#include "FTPicture.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QClipboard* FormattedText::getClipboard()
{
    return QGuiApplication::clipboard();
}

FTEditMenu* FormattedText::getEditMenu()
{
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
    requireObject(getClipboard(), "clipboard")->setMimeData(data.release());
}

void FormattedText::editCopyAction()
{
    if (doc != nullptr && doc->isSelected())
        copySelected();
}

// --- undo and redo ---

void FormattedText::editUndoAction()
{
    if (ReadOnly())
        return;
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
    editUndoAction();
    return true;
}

bool FormattedText::_EditRedo_Action()
{
    editRedoAction();
    return true;
}

bool FormattedText::_EditCopy_Action()
{
    editCopyAction();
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
    EnableMenuItems();
}

void FormattedText::setEditMenuAutoEnable(bool restore)
{
    FTEditMenu& menu = *getEditMenu();
    FTUtilities::AutoEnableData& saved = editMenuAutoEnableState;
    bool* flags[FTEditMenu::ItemCount] = {&saved.undoEnabled, &saved.redoEnabled,  &saved.cutEnabled,
                                          &saved.copyEnabled, &saved.pasteEnabled, &saved.clearEnabled};
    for (int i = 0; i < FTEditMenu::ItemCount; ++i) {
        const auto which = FTEditMenu::Item(i);
        if (restore) {
            menu.setAutoEnable(which, *flags[i]);
        } else {
            *flags[i] = menu.autoEnable(which);
        }
    }
    if (!restore) {
        for (int i = 0; i < FTEditMenu::ItemCount; ++i)
            menu.setAutoEnable(FTEditMenu::Item(i), false);
    }
}
