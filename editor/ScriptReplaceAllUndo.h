// The one undo step of Replace All: the paragraphs it changed, whole, as they were and as they became.
#pragma once

#include "FTUtilities.h"
#include "VUVUndoBase.h"

#include <vector>

// Replacements may change the paragraphs' lengths, and a replacement holding a carriage return their
// number, so the step keeps the end of the range before and after the change apart.
class ScriptReplaceAllUndo : public VUVUndoBase {
public:
    // Reads the paragraphs `first` to `last` as they are before the change.
    ScriptReplaceAllUndo(VUVUndoManager* manager, const QString& undoName, int64_t first, int64_t last);

    // Reads the changed paragraphs, from `first` to `last` of the changed document.
    void setNewContent(int64_t last);
    void undo() override;
    void redo() override;

private:
    std::vector<FTUtilities::ParagraphAttributes> readAttributes(const FTInsertionOffset& end) const;
    // Replaces the range from the start to `current` by the XML, gives each paragraph its attributes back
    // by index, and selects the range from the start to `result`.
    void changeContent(const FTInsertionOffset& current, const QString& xml,
                       const std::vector<FTUtilities::ParagraphAttributes>& attributes,
                       const FTInsertionOffset& result);
    FTInsertionOffset paragraphEnd(int64_t paragraph) const;

    FTInsertionOffset m_originalEnd;
    FTInsertionOffset m_newEnd;
    QString m_originalContent;
    QString m_newContent;
    std::vector<FTUtilities::ParagraphAttributes> m_originalAttributes;
    std::vector<FTUtilities::ParagraphAttributes> m_newAttributes;
};
