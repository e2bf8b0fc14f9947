// Test fixture for the control's styling and editing commands: an open control with a small document,
// positions, selections and a look at the undo step a command leaves.
#pragma once

#include "FTCharacterStyle.h"
#include "FTStyleRun.h"
#include "UndoFixture.h"

#include <algorithm>
#include <memory>

class CommandFixture : public UndoFixture {
protected:
    FTInsertionOffset pos(int64_t paragraph, int64_t offset) { return doc().newInsertionOffset(paragraph, offset); }

    // Puts the caret there with nothing selected.
    void caret(int64_t paragraph, int64_t offset)
    {
        doc().deselectAll();
        doc().setInsertionPoint(paragraph, offset, false);
    }

    // The text run holding the character after the paragraph offset.
    std::shared_ptr<FTStyleRun> runAt(int64_t paragraph, int64_t offset)
    {
        auto p = doc().getParagraph(paragraph);
        p->updatePositions(false);
        return std::dynamic_pointer_cast<FTStyleRun>(p->getItem(p->findItem(offset + 1, false)));
    }

    // Makes the stretch a link without recording anything.
    void makeLink(int64_t paragraph, int64_t from, int64_t to, const QString& address)
    {
        const FTInsertionOffset s = pos(paragraph, from);
        const FTInsertionOffset e = pos(paragraph, to);
        doc().ChangeHyperLink(&s, &e, address, false);
    }

    QString undoName() { return manager().getUndoName(); }

    // Equal texts, or where they part, with some context, in place of two unreadable dumps.
    static ::testing::AssertionResult sameXml(const QString& actual, const QString& expected)
    {
        if (actual == expected)
            return ::testing::AssertionSuccess();
        qsizetype i = 0;
        while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
            ++i;
        const qsizetype from = std::max<qsizetype>(0, i - 80);
        return ::testing::AssertionFailure() << "texts part at " << i << "\n  actual:   ..."
                                             << actual.mid(from, 240).toStdString() << "\n  expected: ..."
                                             << expected.mid(from, 240).toStdString();
    }
};
