// The script editor's find and replace: finding the next match with one wrap to the beginning, replacing
// the selected match, replacing and finding, and replacing every match, on the editor control's document.
#pragma once

#include "FTInsertionOffset.h"

#include <QPointer>
#include <QString>
#include <cstdint>

class FTDocument;
class FormattedText;

// Letters compare without regard to case. A paragraph is searched as its text with a tab as character 9 and
// every other item (a picture, a marker) as a space; a match never spans two paragraphs. The engine keeps
// no state: each search starts from the document's selection and caret as they stand.
//
// Replace and Replace All are each one undo step, and raise the control's TextChanged once when they
// changed something, so that the script is marked modified.
class ScriptSearchEngine {
public:
    explicit ScriptSearchEngine(FormattedText* control);

    FormattedText* control() const { return m_control.data(); }

    // The first match of `text` at or after `start` that ends at or before `end`; a copy of `end` when
    // there is none (callers compare the result with `end`).
    static FTInsertionOffset Find(FTDocument& document, const FTInsertionOffset& start, const FTInsertionOffset& end,
                                  const QString& text);
    // Where the next search starts: the selection's end when there is a selection, else the caret.
    FTInsertionOffset GetSearchStartOffset();
    // Selects the next match, puts the caret at its start and scrolls it into view: forward to the end of
    // the document, then once from the beginning up to the start point. False (nothing changes) on a miss.
    bool FindNext(const QString& text);
    // Replaces the selection when its text equals `text`, ignoring case; the caret then stands after the
    // replacement and nothing is selected.
    void Replace(const QString& text, const QString& replacement);
    // Replace, then FindNext; the result of FindNext.
    bool ReplaceAndFind(const QString& text, const QString& replacement);
    // Replaces every match in the whole document, whatever is selected, and returns how many were replaced.
    // Afterwards nothing is selected; the caret stands after the last replacement, or where it was when
    // nothing matched. The view is not scrolled.
    int64_t ReplaceAll(const QString& text, const QString& replacement);

private:
    FTDocument* document() const;

    QPointer<FormattedText> m_control;
};
