// Paragraph formatting commands of the control: alignment, line spacing, background, style and margins.
#include "FormattedText.h"

#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

#include <algorithm>

// Brackets a change in one named undo step: the paragraphs are saved before and after the change,
// then TextChanged fires. Only the document's existence is checked here. Redrawing is left to each
// caller.
void FormattedText::runParagraphCommand(const QString& undoName, const std::function<void()>& change)
{
    requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    undoManager.saveOriginalParagraph(undoName);
    change();
    undoManager.saveNewParagraph();
    TextChanged();
}

// Each alignment command does nothing when the control is read-only. Otherwise it applies the
// alignment through the document inside one undo step named for it, then redraws.
void FormattedText::changeLeftAlignment()
{
    if (ReadOnly())
        return;
    runParagraphCommand(QStringLiteral("Left Alignment"),
                        [this] { doc->setParagraphAlignment(FTParagraph::Alignment_Type::Left); });
    update(true, true);
}

void FormattedText::changeCenterAlignment()
{
    if (ReadOnly())
        return;
    runParagraphCommand(QStringLiteral("Center Alignment"),
                        [this] { doc->setParagraphAlignment(FTParagraph::Alignment_Type::Center); });
    update(true, true);
}

void FormattedText::changeRightAlignment()
{
    if (ReadOnly())
        return;
    runParagraphCommand(QStringLiteral("Right Alignment"),
                        [this] { doc->setParagraphAlignment(FTParagraph::Alignment_Type::Right); });
    update(true, true);
}

// The spacing goes to the document as given, with no range check in this method.
void FormattedText::changeLineSpacing(double spacing)
{
    if (ReadOnly())
        return;
    runParagraphCommand(QStringLiteral("Line Spacing"), [this, spacing] { doc->setLineSpacing(spacing); });
    update(true, true);
}

// With no selection, the range is the caret alone, so start and end are the same offset. The
// lambda captures start and end by reference. This works because runParagraphCommand calls it
// before returning.
void FormattedText::changeParagraphBackgroundColor()
{
    if (ReadOnly())
        return;
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start = document.getInsertionOffset();
    FTInsertionOffset end = start;
    if (document.isSelected())
        document.getSelectionRange(start, end);
    runParagraphCommand(QStringLiteral("Paragraph Color"),
                        [&] { document.changeParagraphBackgroundColor(&start, &end); });
    update(true, true);
}

void FormattedText::changeParagraphBackgroundColor(const Color& color)
{
    if (ReadOnly())
        return;
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start = document.getInsertionOffset();
    FTInsertionOffset end = start;
    if (document.isSelected())
        document.getSelectionRange(start, end);
    runParagraphCommand(QStringLiteral("Paragraph Color"),
                        [&] { document.changeParagraphBackgroundColor(&start, &end, color); });
    update(true, true);
}

// Unlike the other commands, a style change ends with a full update rather than update(true,
// true).
void FormattedText::setParagraphStyle(int64_t styleId)
{
    if (ReadOnly())
        return;
    runParagraphCommand(QStringLiteral("Paragraph Style"), [this, styleId] { doc->setParagraphStyle(styleId); });
    updateFull();
}

// The range 0 to -1 plays no part here: a non-null paragraph makes applyParagraphMargins change
// only that one.
void FormattedText::changeParagraphMargins(FTParagraph* paragraph, double firstIndent, double leftMargin,
                                           double rightMargin, double beforeSpace, double afterSpace)
{
    requireObject(paragraph, "paragraph");
    applyParagraphMargins(0, -1, paragraph, firstIndent, leftMargin, rightMargin, beforeSpace, afterSpace);
}

void FormattedText::changeParagraphMargins(int64_t firstParagraph, int64_t lastParagraph, double firstIndent,
                                           double leftMargin, double rightMargin, double beforeSpace,
                                           double afterSpace)
{
    applyParagraphMargins(firstParagraph, lastParagraph, nullptr, firstIndent, leftMargin, rightMargin, beforeSpace,
                          afterSpace);
}

// Invalid margins return before any undo step is opened, so nothing is recorded.
void FormattedText::applyParagraphMargins(int64_t firstParagraph, int64_t lastParagraph, FTParagraph* only,
                                          double firstIndent, double leftMargin, double rightMargin,
                                          double beforeSpace, double afterSpace)
{
    if (!isValidParagraphMargins(leftMargin, rightMargin, firstIndent))
        return;
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");

    // The paragraphs that change, as indexes; none (first > last) when no paragraph of the document does.
    int64_t changedFirst = 0;
    // The range starts empty (0 to -1). Example: 5 paragraphs, asked for 3 to 9, gives a changed
    // range of 3 to 4.
    int64_t changedLast = -1;
    const int64_t count = document.getParagraphCount();
    // A paragraph that is not in the document leaves the range empty. Its margins are still set,
    // but the undo step holds no range for it.
    if (only != nullptr) {
        for (int64_t i = 0; i < count; ++i) {
            if (document.getParagraph(i).get() == only) {
                changedFirst = changedLast = i;
                break;
            }
        }
    } else if (firstParagraph >= 0) {
        changedFirst = firstParagraph;
        changedLast = std::min(lastParagraph, count - 1);
    }

    // The step covers the paragraphs that change, so that undo gives each its margins back; the
    // selection's paragraphs may be others. With none changing, undo has nothing to restore either way.
    if (changedFirst <= changedLast)
        undoManager.saveOriginalParagraph(QStringLiteral("Paragraph Margins"),
                                          document.newInsertionOffset(changedFirst, 0),
                                          document.newInsertionOffset(changedLast, 0));
    else
        undoManager.saveOriginalParagraph(QStringLiteral("Paragraph Margins"));

    // Each affected paragraph gets the same five values.
    const auto apply = [&](FTParagraph& paragraph) {
        paragraph.setFirstIndent(firstIndent);
        paragraph.setLeftMargin(leftMargin);
        paragraph.setRightMargin(rightMargin);
        paragraph.setBeforeSpace(beforeSpace);
        paragraph.setAfterSpace(afterSpace);
    };
    if (only != nullptr) {
        apply(*only);
    } else {
        // The loop uses the requested bounds, not the clamped ones. It stops at the first index
        // where getParagraph gives no paragraph.
        for (int64_t i = firstParagraph; i <= lastParagraph; ++i) {
            const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(i);
            if (!paragraph)
                break;
            apply(*paragraph);
        }
    }

    // The step is closed even when no paragraph changed, so each call leaves exactly one undo
    // entry.
    undoManager.saveNewParagraph();
    TextChanged();
    update(true, true);
}

// Both margins are measured from the page's left edge. The right limit is the page width less the
// document's right margin and the paragraph's right margin.
bool FormattedText::isValidParagraphMargins(double leftMargin, double rightMargin, double firstIndent)
{
    FTDocument& document = *requireObject(doc, "document");
    const double left = document.getLeftMargin();
    const double edge = document.getPageWidth() - document.getRightMargin() - rightMargin;
    // This check is needed on its own because a negative firstIndent could let the next check pass
    // while the left margin alone reaches the edge. Example: left 1, page 8.5, document right 1,
    // paragraph right 0.5 gives an edge of 6. A leftMargin of 5 reaches 6 and is rejected.
    if (left + leftMargin >= edge)
        return false;
    if (left + leftMargin + firstIndent >= edge)
        return false;
    // A negative first indent is allowed as long as the first line stays on the page. Example:
    // left 1, leftMargin 2 and firstIndent -4 give -1, which is rejected.
    return left + leftMargin + firstIndent >= 0;
}
