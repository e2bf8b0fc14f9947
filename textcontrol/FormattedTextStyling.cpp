// Character styling commands of the control and the typing style they fall back on.
#include "FormattedText.h"

#include "FTCharacterStyle.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "RuntimeException.h"
#include "VUVUndoManager.h"

#include <optional>

using RangeChange = std::function<void(const FTInsertionOffset*, const FTInsertionOffset*)>;
using Position = const FTInsertionOffset*;

// Picks the range a character command acts on: the selection when there is one, otherwise the word
// around the insertion point. It answers false when no word boundary is found or either end is
// missing, and then start and end keep whatever the caller passed in.
bool FormattedText::findCommandRange(FTInsertionOffset& start, FTInsertionOffset& end)
{
    FTDocument& document = *requireObject(doc, "document");
    if (document.isSelected()) {
        document.getSelectionRange(start, end);
        return true;
    }
    std::optional<FTInsertionOffset> wordStart;
    std::optional<FTInsertionOffset> wordEnd;
    if (!document.findWordBoundaryAtInsertion(wordStart, wordEnd) || !wordStart || !wordEnd)
        return false;
    start = *wordStart;
    end = *wordEnd;
    return true;
}

// Records one undoable step: the range is serialised to XML before and after change runs, and both
// snapshots go to the undo manager under undoName with the same start and end. The first getXML
// must run before change, or the before state would be lost.
void FormattedText::changeRangeWithUndo(const QString& undoName, const FTInsertionOffset& start,
                                        const FTInsertionOffset& end, const RangeChange& change)
{
    FTDocument& document = *requireObject(doc, "document");
    VUVUndoManager& undoManager = *requireObject(undo, "undo manager");
    const QString before = document.getXML(start, end);
    change(&start, &end);
    const QString after = document.getXML(start, end);
    undoManager.saveContent(undoName, start, end, before, after);
}

// Shared path of every character command: with a range, change is applied with undo; with neither
// a selection nor a word, the command falls back on the typing style, which gets styleChange and
// no undo entry. TextChanged is raised in both cases when raiseTextChanged is set, and the view is
// redrawn either way.
void FormattedText::runCharacterCommand(const QString& undoName, const RangeChange& change,
                                        const std::function<void(FTCharacterStyle&)>& styleChange,
                                        bool raiseTextChanged)
{
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (findCommandRange(start, end)) {
        changeRangeWithUndo(undoName, start, end, change);
    } else {
        std::shared_ptr<FTCharacterStyle> style;
        std::shared_ptr<FTStyleRun> run;
        // This may insert a new style run into the caret's paragraph, so the fallback can change
        // the document even when no style change is given.
        findInsertionReferences(style, run);
        if (styleChange)
            styleChange(*style);
    }
    if (raiseTextChanged)
        TextChanged();
    update(true, true);
}

// Gives back the run that typing will use and the style bound to it. With no current run, a fresh
// FTStyleRun is made: at caret offset 0 it goes in front of the paragraph's content, and at any
// other offset it is added with addObject. An existing styleBinding is kept, so style is the bound
// one and is taken from run only when nothing was bound yet.
void FormattedText::findInsertionReferences(std::shared_ptr<FTCharacterStyle>& style,
                                            std::shared_ptr<FTStyleRun>& run)
{
    FTDocument& document = *requireObject(doc, "document");
    run = document.getCurrentStyleRun();
    if (!run) {
        const FTInsertionOffset caret = document.getInsertionOffset();
        FTParagraph& paragraph = *requireObject(document.getParagraph(caret.paragraph), "paragraph");
        run = std::make_shared<FTStyleRun>(this, true);
        if (caret.offset == 0)
            paragraph.insertObject(0, run, true);
        else
            paragraph.addObject(run);
    }
    if (!styleBinding)
        setStyleBinding(run.get());
    style = styleBinding;
}

void FormattedText::changeBackgroundColor()
{
    // Each command returns here when ReadOnly is set, before it queries the selection or touches
    // undo.
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Background Color"),
        [this](Position s, Position e) { doc->changeBackgroundColor(s, e); },
        [](FTCharacterStyle& style) { style.setBackgroundColor(); }, true);
}

void FormattedText::changeBackgroundColor(const Color& color)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Background Color"),
        [this, color](Position s, Position e) { doc->changeBackgroundColor(s, e, color); },
        [color](FTCharacterStyle& style) { style.setBackgroundColor(color); }, true);
}

// Bold is a toggle: the selection is asked with matchAny false, and the opposite value is applied
// to the whole range, so if that query answers true every character in the range becomes non-bold.
// The typing style instead flips its own bold, whatever the selection query said.
void FormattedText::changeBoldStyle()
{
    if (ReadOnly())
        return;
    const bool value = !selectionBold(false);
    runCharacterCommand(
        QStringLiteral("Bold"),
        [this, value](Position s, Position e) { doc->changeBoldStyle(s, e, value); },
        [](FTCharacterStyle& style) { style.setBold(!style.getBold()); }, true);
}

void FormattedText::changeCharacterSpacing(int64_t spacing)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Spacing"),
        [this, spacing](Position s, Position e) {
            doc->changeCharacterSpacing(spacing, s, e);
        },
        [spacing](FTCharacterStyle& style) { style.setCharacterSpacing(spacing); }, true);
}

void FormattedText::changeCharacterStyle(int64_t styleId)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Character Style"),
        [this, styleId](Position s, Position e) {
            doc->changeCharacterStyle(s, e, styleId);
        },
        [styleId](FTCharacterStyle& style) { style.setId(styleId); }, true);
}

void FormattedText::changeFont(const QString& fontName)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Font"),
        [this, fontName](Position s, Position e) { doc->changeFont(fontName, s, e); },
        [fontName](FTCharacterStyle& style) { style.setFontName(fontName); }, true);
}

// Same toggle rule as bold, with selectionItalic(false) deciding the range value.
void FormattedText::changeItalicStyle()
{
    if (ReadOnly())
        return;
    const bool value = !selectionItalic(false);
    runCharacterCommand(
        QStringLiteral("Italic"),
        [this, value](Position s, Position e) { doc->changeItalicStyle(s, e, value); },
        [](FTCharacterStyle& style) { style.setItalic(!style.getItalic()); }, true);
}

void FormattedText::changeMark()
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Mark"), [this](Position s, Position e) { doc->changeMark(s, e); },
        [](FTCharacterStyle& style) { style.setMarkColor(); }, true);
}

void FormattedText::changeMark(const Color& color)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Mark"),
        [this, color](Position s, Position e) { doc->changeMark(s, e, color); },
        [color](FTCharacterStyle& style) { style.setMarkColor(color); }, true);
}

void FormattedText::ChangeOpacity(double opacity)
{
    if (ReadOnly())
        return;
    // The typing style keeps no opacity: it is still made, but stays as it is.
    runCharacterCommand(
        QStringLiteral("opacity"),
        [this, opacity](Position s, Position e) { doc->changeOpacity(opacity, s, e); },
        {}, true);
}

void FormattedText::changePlainStyle()
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Plain"),
        [this](Position s, Position e) { doc->changePlainStyle(s, e, false); },
        [](FTCharacterStyle& style) { style.setPlain(); }, true);
}

void FormattedText::ChangeShadow(bool hasShadow, const Color& shadowColor, double shadowOffset, double shadowBlur,
                                 double shadowOpacity, double shadowAngle)
{
    if (ReadOnly())
        return;
    // The typing style keeps no shadow: it is still made, but stays as it is.
    runCharacterCommand(
        QStringLiteral("Shadow"),
        [=, this](Position s, Position e) {
            doc->ChangeShadow(hasShadow, shadowColor, shadowOffset, shadowBlur, shadowOpacity, shadowAngle, s, e);
        },
        {}, true);
}

void FormattedText::changeSize(int64_t points)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Size"),
        [this, points](Position s, Position e) { doc->changeSize(points, s, e); },
        [points](FTCharacterStyle& style) { style.setFontSize(points); }, true);
}

// Same toggle rule as bold, decided by selectionStrikethrough(false).
void FormattedText::changeStrikeThrough()
{
    if (ReadOnly())
        return;
    const bool value = !selectionStrikethrough(false);
    runCharacterCommand(
        QStringLiteral("Strikethrough"),
        [this, value](Position s, Position e) { doc->changeStrikeThrough(s, e, value); },
        [](FTCharacterStyle& style) { style.setStrikeThrough(!style.getStrikeThrough()); }, true);
}

// Subscript and superscript share flipScriptLevel, which is told which one applies by passing true
// here and false in changeSuperscript; the range value is the negation of
// selectionSubscript(false), as for bold.
void FormattedText::changeSubscript()
{
    if (ReadOnly())
        return;
    const bool value = !selectionSubscript(false);
    runCharacterCommand(
        QStringLiteral("Subscript"),
        [this, value](Position s, Position e) { doc->changeSubscript(s, e, value); },
        [](FTCharacterStyle& style) {
            style.setScriptLevel(FTUtilities::flipScriptLevel(style.getScriptLevel(), true));
        },
        true);
}

void FormattedText::changeSuperscript()
{
    if (ReadOnly())
        return;
    const bool value = !selectionSuperscript(false);
    runCharacterCommand(
        QStringLiteral("Superscript"),
        [this, value](Position s, Position e) { doc->changeSuperscript(s, e, value); },
        [](FTCharacterStyle& style) {
            style.setScriptLevel(FTUtilities::flipScriptLevel(style.getScriptLevel(), false));
        },
        true);
}

void FormattedText::changeTextColor(const Color& color)
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Text Color"),
        [this, color](Position s, Position e) { doc->changeTextColor(s, e, color); },
        [color](FTCharacterStyle& style) { style.setTextColor(color); }, true);
}

// Same toggle rule as bold, decided by selectionUnderline(false).
void FormattedText::changeUnderlineStyle()
{
    if (ReadOnly())
        return;
    const bool value = !selectionUnderline(false);
    runCharacterCommand(
        QStringLiteral("Underline"),
        [this, value](Position s, Position e) {
            doc->changeUnderlineStyle(s, e, value);
        },
        [](FTCharacterStyle& style) { style.setUnderline(!style.getUnderline()); }, true);
}

// Passes false for raiseTextChanged, so unlike the other commands this one records undo and
// redraws without raising TextChanged; makeFontSmaller does the same.
void FormattedText::makeFontBigger()
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Size"), [this](Position s, Position e) { doc->makeFontBigger(s, e); },
        [](FTCharacterStyle& style) { style.makeFontBigger(); }, false);
}

// Works as makeFontBigger does, with no TextChanged, and shares the undo name "Size" with
// changeSize and makeFontBigger.
void FormattedText::makeFontSmaller()
{
    if (ReadOnly())
        return;
    runCharacterCommand(
        QStringLiteral("Size"),
        [this](Position s, Position e) { doc->makeFontSmaller(s, e); },
        [](FTCharacterStyle& style) { style.makeFontSmaller(); }, false);
}
