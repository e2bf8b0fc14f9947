// Test fixture for undo and redo: an open control and the edits of its input handling, each recorded with
// the control's undo manager the way the control records it, then made on the document.
#pragma once

#include "ControlFixture.h"
#include "FTInsertionPoint.h"
#include "FTObject.h"
#include "FTPicture.h"
#include "VUVUndoManager.h"

#include <QString>

class UndoFixture : public ControlFixture {
protected:
    void SetUp() override
    {
        giveBars(make());
        open(*control);
    }

    FTDocument& doc() { return *control->getDoc(); }
    VUVUndoManager& manager() { return *control->getUndoManager(); }

    // One typed key at the caret; a selection is deleted first as its own "Delete" step.
    void type(const QString& key)
    {
        if (doc().isSelected())
            deleteSelection(QStringLiteral("Delete"));
        control->asTyping([&] {
            manager().saveTyping(key, doc().getInsertionOffset());
            doc().insertString(key.toStdU32String(), nullptr);
        });
    }
    void typeText(const QString& text)
    {
        for (const QChar c : text)
            type(QString(c));
    }

    // Backspace or Forward Delete with nothing selected: one thing removed, recorded with a copy of it.
    void deleteKey(bool forward)
    {
        control->asTyping([&] { deleteKeyAsTyping(forward); });
    }
    void deleteKeyAsTyping(bool forward)
    {
        if (doc().isSelected()) {
            deleteSelection(QStringLiteral("Delete"));
            return;
        }
        const FTInsertionOffset caret = doc().getInsertionOffset();
        const auto paragraph = doc().getParagraph(caret.paragraph);
        const bool atBoundary = forward ? caret.offset >= paragraph->getLength() : caret.offset <= 0;
        if (atBoundary && (forward ? caret.paragraph + 1 >= doc().getParagraphCount() : caret.paragraph == 0))
            return;
        std::shared_ptr<FTBase> removedThing;
        if (!atBoundary) {
            const std::optional<FTInsertionOffset> after = forward ? caret.operator_add(1) : caret;
            removedThing = doc().getObjectAtOffset(*after);
        }
        std::shared_ptr<FTParagraph> removedParagraph;
        const bool joined = doc().deleteCharacter(forward, removedParagraph);
        if (joined)
            removedThing = removedParagraph;
        if (forward)
            manager().saveForwardDelete(removedThing, *doc().getInsertionPoint());
        else
            manager().saveBackspace(removedThing, *doc().getInsertionPoint());
        doc().compose();
    }

    // Deletes the selection as Delete, Cut or Clear does.
    void deleteSelection(const QString& name)
    {
        FTInsertionOffset start;
        FTInsertionOffset end;
        const QString xml = doc().getSelectedXML(start, end);
        manager().saveDelete(name, xml, start, end);
        doc().deleteSelected();
    }

    // Pastes document XML at the caret, over the selection when there is one.
    void pasteXml(const QString& xml)
    {
        FTInsertionOffset start;
        FTInsertionOffset end;
        const QString selected = doc().getSelectedXML(start, end);
        const FTUtilities::ParagraphAttributes firstPa = doc().getParagraph(start.paragraph)->getParagraphAttributes();
        if (doc().isSelected())
            doc().deleteSelected();
        doc().setInsertionPoint(&start, false);
        doc().insertXml(xml, true, false);
        FTInsertionOffset newOffset = doc().getInsertionOffset();
        manager().savePaste(start, end, newOffset, selected, doc().getXML(start, newOffset), firstPa);
        doc().selectSegment(&start, &newOffset);
    }

    // Inserts a page break at the caret, replacing the selection when there is one.
    void pageBreak()
    {
        FTInsertionOffset start;
        FTInsertionOffset end;
        const QString selected = doc().getSelectedXML(start, end);
        if (selected.isEmpty())
            end.clear();
        manager().savePageBreak(start, end, selected);
        if (doc().isSelected())
            doc().deleteSelected();
        doc().setInsertionPoint(&start, false);
        doc().insertPageBreak(&start);
        doc().markAllPagesDirty();
    }

    void setMargins(const FTUtilities::DisplayMargins& margins)
    {
        manager().saveOriginalMargins(QStringLiteral("Margins"));
        doc().setDisplayMargins(margins);
        doc().markAllParagraphsDirty();
        manager().saveNewMargins();
    }

    void setPageSize(const FTUtilities::DocumentMargins& size)
    {
        manager().saveOriginalPage(QStringLiteral("Page Size"));
        doc().setDocumentMargins(size);
        doc().markAllParagraphsDirty();
        manager().saveNewPage();
    }

    // Resizes the picture that ends at `position` as the end of a drag of its handles does.
    void resizePicture(const FTInsertionOffset& position, int64_t width, int64_t height)
    {
        const auto picture = doc().getPictureAtOffset(position);
        int64_t oldWidth = 0;
        int64_t oldHeight = 0;
        picture->getCurrentSize(oldWidth, oldHeight);
        picture->setPictureSize(width, height);
        doc().getParagraph(position.paragraph)->makeDirty();
        manager().saveImageChange(position, oldWidth, oldHeight, width, height);
    }

    // Moves the caret as a click does: a new typing group there.
    void click(int64_t paragraph, int64_t offset)
    {
        doc().deselectAll();
        doc().setInsertionPoint(paragraph, offset, false);
        manager().startNewInsertion(doc().getInsertionOffset());
    }

    void select(int64_t p0, int64_t o0, int64_t p1, int64_t o1)
    {
        doc().selectSegment(p0, o0, p1, o1);
    }

    std::u32string text() { return doc().getText(); }
};
