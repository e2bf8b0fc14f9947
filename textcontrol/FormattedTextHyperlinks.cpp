// Hyperlink and letter-case commands of the control.
#include "FormattedText.h"

#include "FTDocument.h"
#include "RuntimeException.h"

#include <optional>

namespace {

// The link around the caret: its extent into start and end; false when no link is there.
bool findLinkAtCaret(FTDocument& document, FTInsertionOffset& start, FTInsertionOffset& end)
{
    std::optional<FTInsertionOffset> linkStart;
    std::optional<FTInsertionOffset> linkEnd;
    // A lookup that reports success but leaves either end empty also counts as no link; start and
    // end stay untouched whenever false is returned.
    if (!document.findHyperLinkBoundaryAtOffset(document.getInsertionOffset(), linkStart, linkEnd) || !linkStart
        || !linkEnd)
        return false;
    start = *linkStart;
    end = *linkEnd;
    return true;
}

} // namespace

// With a selection, the address goes on the selected range; without one, on the link around the
// caret. If neither gives a range, nothing changes, but the display is still composed and drawn.
void FormattedText::changeHyperLink(const QString& address, bool inNewWindow)
{
    if (ReadOnly())
        return;
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start;
    FTInsertionOffset end;
    // Starts true because a selection always yields a range; only the caret lookup can fail.
    bool found = true;
    if (document.isSelected())
        document.getSelectionRange(start, end);
    else
        found = findLinkAtCaret(document, start, end);
    if (found)
        changeRangeWithUndo(QStringLiteral("hyperlink"), start, end,
                            [&](const FTInsertionOffset* s, const FTInsertionOffset* e) {
                                document.ChangeHyperLink(s, e, address, inNewWindow);
                            });
    // Runs whether or not anything changed, so a call with no link at the caret still recomposes
    // and redraws.
    update(true, true);
}

// Unlike changeHyperLink, only the link around the caret is recoloured; a selection alone does not
// give the range.
void FormattedText::changeHyperLinkColor(const Color& normal, const Color& rollover, const Color& visited,
                                         const Color& disabled, bool underlineNormal, bool underlineRollover,
                                         bool underlineVisited, bool underlineDisabled)
{
    if (ReadOnly())
        return;
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (findLinkAtCaret(document, start, end))
        changeRangeWithUndo(QStringLiteral("hyperlinkcolor"), start, end,
                            [&](const FTInsertionOffset* s, const FTInsertionOffset* e) {
                                document.ChangeHyperLinkColor(s, e, normal, rollover, visited, disabled,
                                                              underlineNormal, underlineRollover, underlineVisited,
                                                              underlineDisabled);
                            });
    update(true, true);
}

void FormattedText::removeHyperLink()
{
    if (ReadOnly())
        return;
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start;
    FTInsertionOffset end;
    // Recorded under the same undo name as changeHyperLink.
    if (findLinkAtCaret(document, start, end))
        changeRangeWithUndo(QStringLiteral("hyperlink"), start, end,
                            [&](const FTInsertionOffset* s, const FTInsertionOffset* e) {
                                document.removeHyperLink(s, e);
                            });
    update(true, true);
}

void FormattedText::changeToLowerCase()
{
    changeCase(QStringLiteral("Lower Case"), &FTDocument::changeToLowerCase);
}

void FormattedText::changeToTitleCase()
{
    changeCase(QStringLiteral("Title Case"), &FTDocument::changeToTitleCase);
}

void FormattedText::changeToUpperCase()
{
    changeCase(QStringLiteral("Upper Case"), &FTDocument::changeToUpperCase);
}

// Each case command passes the document member it needs, so the read-only check, range lookup,
// undo recording and update live here once.
void FormattedText::changeCase(const QString& undoName,
                               void (FTDocument::*change)(const FTInsertionOffset*, const FTInsertionOffset*))
{
    if (ReadOnly())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (findCommandRange(start, end))
        changeRangeWithUndo(undoName, start, end, [this, change](const FTInsertionOffset* s, const FTInsertionOffset* e) {
            (requireObject(doc, "document").get()->*change)(s, e);
        });
    // Raised even when findCommandRange yields no range and nothing was changed.
    TextChanged();
    update(true, true);
}
