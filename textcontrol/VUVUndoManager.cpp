// The undo manager: stacks, limit, push and append rules, the typing group, undo and redo, and the recorders.
#include "VUVUndoManager.h"

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FormattedText.h"
#include "RuntimeException.h"
#include "VUVUndoBackspace.h"
#include "VUVUndoContent.h"
#include "VUVUndoDelete.h"
#include "VUVUndoDrop.h"
#include "VUVUndoForwardDelete.h"
#include "VUVUndoImage.h"
#include "VUVUndoMargins.h"
#include "VUVUndoMove.h"
#include "VUVUndoPage.h"
#include "VUVUndoPageBreak.h"
#include "VUVUndoParagraph.h"
#include "VUVUndoPaste.h"
#include "VUVUndoTyping.h"

namespace {

// This is the resting placeholder: a typing group that holds nothing to undo yet. Other items that
// are not undoable do not count.
bool isEmptyTyping(const std::shared_ptr<UndoItemInterface>& item)
{
    return dynamic_cast<VUVUndoTyping*>(item.get()) != nullptr && !item->isUndoable();
}

// Puts the control's update inhibition back however an item's undo or redo ends.
class InhibitUpdates {
public:
    // The value setInhibitUpdates returns is kept and handed back by the destructor, so an outer
    // inhibition is restored rather than switched off.
    explicit InhibitUpdates(FormattedText* control) : m_control(control)
    {
        m_previous = m_control->setInhibitUpdates(true);
    }
    ~InhibitUpdates() { m_control->setInhibitUpdates(m_previous); }
    InhibitUpdates(const InhibitUpdates&) = delete;
    InhibitUpdates& operator=(const InhibitUpdates&) = delete;

private:
    FormattedText* m_control;
    bool m_previous = false;
};

// Marks the replay of an item for the length of a scope.
class Replaying {
public:
    // The prior value of the flag is saved, so a nested scope leaves the flag as it found it.
    explicit Replaying(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~Replaying() { m_flag = m_saved; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

} // namespace

VUVUndoManager::VUVUndoManager(FormattedText* control, int64_t limit)
    : doc(requireObject(control, "control")->getDoc()), parentControl(control)
{
    // A limit of 0 would lose every edit. appendItem pushes the edit and then the empty typing
    // group, and the second push would trim the edit away. With a limit of 1, the edit stays below
    // the group.
    setStackLimit(limit == 0 ? 1 : limit);
}

VUVUndoManager::~VUVUndoManager()
{
    dispose();
}

// --- stacks ---

std::shared_ptr<UndoItemInterface> VUVUndoManager::peek(int64_t index) const
{
    // A negative index or one past the bottom gives null rather than reading outside the vector.
    if (index < 0 || index >= int64_t(undoStack.size()))
        return nullptr;
    return undoStack[undoStack.size() - 1 - size_t(index)];
}

void VUVUndoManager::pop()
{
    if (!undoStack.empty())
        undoStack.pop_back();
}

// Pushing onto the undo stack first finishes the item being covered, and drops it if it has
// nothing to undo, such as an empty typing group.
void VUVUndoManager::push(const std::shared_ptr<UndoItemInterface>& item)
{
    if (item == nullptr)
        return;
    if (!undoStack.empty()) {
        undoStack.back()->finish();
        if (!undoStack.back()->isUndoable())
            pop();
    }
    // A redo may have taken the stack past its limit, so trim until the new item fits rather than only
    // when the last index meets the limit exactly; otherwise the stack would grow without bound.
    while (stackLimit >= 0 && !undoStack.empty() && int64_t(undoStack.size()) - 1 >= stackLimit)
        undoStack.erase(undoStack.begin());
    // Example: with a limit of 2 and three items, the oldest is erased, leaving two. After the
    // push there are three items again, and the last index is 2.
    undoStack.push_back(item);
}

// An item that is not undoable on top is dropped before the push, and push drops another if one
// surfaces.
void VUVUndoManager::appendItem(const std::shared_ptr<UndoItemInterface>& item)
{
    if (item == nullptr)
        return;
    if (!undoStack.empty() && !undoStack.back()->isUndoable())
        pop();
    push(item);
    // Recording an item with nothing to undo leaves the redo stack alone. Only a real edit
    // discards what was undone.
    if (item->isUndoable())
        redoStack.clear();
    newInsertionFlag = false;
    FTDocument& document = *requireObject(parentControl->getDoc(), "document");
    // While a selection stands, no typing group is opened above the item, so pairedItem then finds
    // the item on top.
    if (document.isSelected())
        return;
    if (dynamic_cast<VUVUndoTyping*>(item.get()) != nullptr)
        return;
    // This uses push, not appendItem, so no recursion happens and the redo stack is untouched.
    push(std::make_shared<VUVUndoTyping>(this, document.getInsertionOffset().clone()));
}

void VUVUndoManager::clear()
{
    undoStack.clear();
    redoStack.clear();
    // After both stacks are emptied, a fresh typing group is opened at the document start, which
    // restores the resting state.
    startNewInsertion();
}

void VUVUndoManager::dispose()
{
    undoStack.clear();
    redoStack.clear();
}

void VUVUndoManager::setStackLimit(int64_t limit)
{
    // Every value below −1 means no limit, the same as −1.
    stackLimit = limit < -1 ? -1 : limit;
    if (stackLimit < 0)
        return;
    // This trims with ">", so the stack may keep limit + 1 items. Example: a limit of 1 with four
    // items erases the two oldest, leaving two.
    while (int64_t(undoStack.size()) - 1 > stackLimit)
        undoStack.erase(undoStack.begin());
}

// --- Edit-menu queries ---

bool VUVUndoManager::isUndoable()
{
    if (undoStack.empty())
        return false;
    // An empty typing group on top is looked past, so the menu reflects the edit below it.
    if (isEmptyTyping(undoStack.back())) {
        const auto below = peek(1);
        return below != nullptr && below->isUndoable();
    }
    return undoStack.back()->isUndoable();
}

QString VUVUndoManager::getUndoName()
{
    if (undoStack.empty())
        return QString();
    if (isEmptyTyping(undoStack.back())) {
        const auto below = peek(1);
        return below == nullptr ? QString() : below->getUndoName();
    }
    return undoStack.back()->getUndoName();
}

bool VUVUndoManager::isRedoable()
{
    return !redoStack.empty();
}

QString VUVUndoManager::getRedoName()
{
    return redoStack.empty() ? QString() : redoStack.back()->getUndoName();
}

QString VUVUndoManager::getUndoMenuText()
{
    // The name is added only when something can be undone. Otherwise the trim leaves the bare
    // "&Undo".
    return (QStringLiteral("&Undo ") + (isUndoable() ? getUndoName() : QString())).trimmed();
}

QString VUVUndoManager::getRedoMenuText()
{
    return (QStringLiteral("&Redo ") + getRedoName()).trimmed();
}

// --- undo and redo ---

void VUVUndoManager::undo()
{
    if (undoStack.empty())
        return;
    // An empty typing group is discarded rather than undone. If nothing lies below it, there is
    // nothing to replay and no update is made.
    if (isEmptyTyping(undoStack.back())) {
        pop();
        if (undoStack.empty())
            return;
    }
    {
        // The braces end both guards before the spell check and update below, so the update runs
        // with inhibition restored and with replaying false.
        InhibitUpdates inhibit(parentControl);
        const Replaying replay(replaying);
        // The item leaves its stack first, so one that fails is on neither stack.
        const std::shared_ptr<UndoItemInterface> item = undoStack.back();
        undoStack.pop_back();
        // The item is finished before its undo, just as push finishes any item it covers.
        item->finish();
        item->undo();
        // An item that reports it cannot be redone is dropped after its undo.
        if (item->isRedoable())
            redoStack.push_back(item);
    }
    // Both flags are set after the undo. The uncovered typing group takes no more keys, and the
    // next delete press starts a new item.
    typingClosed = true;
    newInsertionFlag = true;
    requireObject(parentControl->getDoc(), "document")->markDirtyParagraphsForSpellCheck();
    parentControl->update(true, true);
}

void VUVUndoManager::redo()
{
    if (redoStack.empty())
        return;
    {
        InhibitUpdates inhibit(parentControl);
        const Replaying replay(replaying);
        const std::shared_ptr<UndoItemInterface> item = redoStack.back();
        redoStack.pop_back();
        item->redo();
        // This pushes directly rather than through push. No trim runs and the previous top is not
        // finished, so repeated redos can take the stack past its limit until the next push.
        undoStack.push_back(item);
    }
    typingClosed = true;
    newInsertionFlag = true;
    requireObject(parentControl->getDoc(), "document")->markDirtyParagraphsForSpellCheck();
    parentControl->update(true, true);
}

// --- the typing group ---

void VUVUndoManager::startNewInsertion()
{
    // The no-argument form opens the group at the document start, paragraph 0, offset 0.
    startNewInsertion(requireObject(doc, "document")->newInsertionOffset(0, 0));
}

void VUVUndoManager::startNewInsertion(const FTInsertionOffset& offset)
{
    // A real top item is closed so it takes no more input. A placeholder is discarded so that two
    // empty groups never stack.
    if (!undoStack.empty()) {
        if (undoStack.back()->isUndoable())
            undoStack.back()->finish();
        else
            pop();
    }
    // appendItem opens no further group for a typing item. It does clear newInsertionFlag, so the
    // flag is set again after the call.
    appendItem(std::make_shared<VUVUndoTyping>(this, offset));
    newInsertionFlag = true;
    typingClosed = false;
}

// Example: if the last stretch ends at paragraph 2, offset 4, the next key goes at (2, 5). If the
// stretch was a Return, the next key goes at (3, 0).
bool VUVUndoManager::isAtTypingEnd(const FTInsertionOffset& caret) const
{
    const auto* typing = dynamic_cast<const VUVUndoTyping*>(undoStack.empty() ? nullptr : undoStack.back().get());
    if (typing == nullptr || typingClosed || typing->getContents().empty())
        return false;
    const VUVUndoContentItem& stretch = typing->getContents().back();
    if (!stretch.hasEndPoint())
        return false;
    if (stretch.isReturn)
        return caret.paragraph == stretch.endOffset.paragraph + 1 && caret.offset == 0;
    return caret.paragraph == stretch.endOffset.paragraph && caret.offset == stretch.endOffset.offset + 1;
}

// Example: for a stretch from (1, 3) to (1, 7), a range from (1, 4) to (1, 8) counts, but a range
// from (1, 2) does not. A Return stretch never counts.
bool VUVUndoManager::isTypedInOpenGroup(const FTInsertionOffset& from, const FTInsertionOffset& to) const
{
    const auto* typing = dynamic_cast<const VUVUndoTyping*>(undoStack.empty() ? nullptr : undoStack.back().get());
    if (typing == nullptr || typingClosed || typing->getContents().empty())
        return false;
    const VUVUndoContentItem& stretch = typing->getContents().back();
    if (stretch.isReturn || !stretch.hasEndPoint())
        return false;
    const int64_t paragraph = stretch.startOffset.paragraph;
    return from.paragraph == paragraph && to.paragraph == paragraph && from.offset >= stretch.startOffset.offset
        && to.offset <= stretch.endOffset.offset + 1 && from.offset <= to.offset;
}

void VUVUndoManager::saveTyping(const QString& key, const FTInsertionOffset& offset)
{
    // A recorded key makes the undone items' absolute positions stale, so they can no longer be redone.
    redoStack.clear();
    auto* typing = dynamic_cast<VUVUndoTyping*>(undoStack.empty() ? nullptr : undoStack.back().get());
    // The key joins the open group only when it already holds keys and was not closed by undo or
    // redo. An empty placeholder is replaced by a group at this offset.
    if (typing != nullptr && typing->isUndoable() && !typingClosed) {
        typing->addKey(offset, key);
        return;
    }
    startNewInsertion(offset);
    // After startNewInsertion, the top is the group just opened, since appendItem adds nothing
    // above a typing item.
    requireObject(dynamic_cast<VUVUndoTyping*>(undoStack.back().get()), "typing group")->addKey(offset, key);
}

// --- recorders of the other kinds ---

template <class T>
void VUVUndoManager::saveDeleteKey(const std::shared_ptr<FTBase>& obj, FTInsertionPoint& point,
                                   const std::shared_ptr<FTParagraph>& emptyLook)
{
    // A run continues only in the resting state its last press left: its item directly below the empty
    // typing group opened after it, with no group started since. A selection's removal, recorded while the
    // selection stood, opens no group above it and so never lets an older run continue.
    const auto below = peek(1);
    auto* item = dynamic_cast<T*>(below.get());
    // A new item is needed if the item below the top is of another kind, if a group was opened
    // since, or if the top is not the empty placeholder.
    if (item == nullptr || newInsertionFlag || !isEmptyTyping(peek(0))) {
        auto created = std::make_shared<T>(this, point.getOffset().clone());
        item = created.get();
        // appendItem puts an empty typing group above the new item, unless a selection stands.
        // That gives the resting state the next press needs in order to continue the run.
        appendItem(created);
    } else {
        // A continuing run only moves its recorded position to the caret of this press.
        item->paragraphPosition = point.getOffset().clone();
    }
    item->obj.push_back(obj);
    // emptyLooks is kept parallel to obj. The resize fills any gap with null, so on a third press
    // both lists have three entries and only the last look is set here.
    item->emptyLooks.resize(item->obj.size());
    item->emptyLooks.back() = emptyLook;
}

void VUVUndoManager::saveBackspace(const std::shared_ptr<FTBase>& obj, FTInsertionPoint& point,
                                   const std::shared_ptr<FTParagraph>& emptyLook)
{
    saveDeleteKey<VUVUndoBackspace>(obj, point, emptyLook);
}

void VUVUndoManager::saveForwardDelete(const std::shared_ptr<FTBase>& obj, FTInsertionPoint& point,
                                       const std::shared_ptr<FTParagraph>& emptyLook)
{
    saveDeleteKey<VUVUndoForwardDelete>(obj, point, emptyLook);
}

void VUVUndoManager::saveContent(const QString& undoName, const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const QString& originalContent, const QString& newContent)
{
    appendItem(std::make_shared<VUVUndoContent>(this, undoName, start, end, originalContent, newContent));
}

void VUVUndoManager::saveDelete(const QString& undoName, const QString& content, const FTInsertionOffset& start,
                                const FTInsertionOffset& end)
{
    appendItem(std::make_shared<VUVUndoDelete>(this, undoName, start, end, content));
}

void VUVUndoManager::savePageBreak(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                   const QString& content)
{
    appendItem(std::make_shared<VUVUndoPageBreak>(this, start, end, content));
}

// The top is tried first, for a recording made while a selection stood and no group was opened.
// Otherwise the item just below the empty typing group is used.
template <class T>
T* VUVUndoManager::pairedItem() const
{
    if (auto* top = dynamic_cast<T*>(peek(0).get()))
        return top;
    return dynamic_cast<T*>(peek(1).get());
}

void VUVUndoManager::saveOriginalParagraph(const QString& undoName)
{
    FTDocument& document = *requireObject(doc, "document");
    FTInsertionOffset start;
    FTInsertionOffset end;
    // Without a selection, the step covers a collapsed range at the caret.
    if (document.isSelected()) {
        document.getSelectionRange(start, end);
    } else {
        start = document.getInsertionOffset();
        end = start;
    }
    appendItem(std::make_shared<VUVUndoParagraph>(this, undoName, start, end));
}

void VUVUndoManager::saveOriginalParagraph(const QString& undoName, const FTInsertionOffset& start,
                                          const FTInsertionOffset& end)
{
    appendItem(std::make_shared<VUVUndoParagraph>(this, undoName, start, end));
}

void VUVUndoManager::saveNewParagraph()
{
    // If neither of the top two items is a paragraph step, the new content is not recorded.
    if (auto* item = pairedItem<VUVUndoParagraph>())
        item->setNewContent();
}

void VUVUndoManager::savePaste(const FTInsertionOffset& start, const FTInsertionOffset& end,
                               const FTInsertionOffset& newOffset, const QString& selectedContent,
                               QString newContent, const FTUtilities::ParagraphAttributes& firstPa,
                               const std::shared_ptr<FTParagraph>& emptyLook)
{
    auto item = std::make_shared<VUVUndoPaste>(QStringLiteral("Paste"), this, start, end, newOffset, selectedContent,
                                               newContent, firstPa);
    // The look is attached before appendItem, so the item is complete when it reaches the stack.
    item->emptyLook = emptyLook;
    appendItem(item);
}

void VUVUndoManager::saveCustomInsertion(QString undoName, FTInsertionOffset start, FTInsertionOffset end,
                                         FTInsertionOffset newOffset, QString selectedContent, QString newContent,
                                         FTUtilities::ParagraphAttributes firstPa)
{
    // This records the same kind of item as a paste, under the caller's name and without an
    // empty-paragraph look.
    appendItem(
        std::make_shared<VUVUndoPaste>(undoName, this, start, end, newOffset, selectedContent, newContent, firstPa));
}

void VUVUndoManager::saveDrop(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& content,
                              const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd)
{
    appendItem(std::make_shared<VUVUndoDrop>(this, start, end, content, selectStart, selectEnd));
}

void VUVUndoManager::saveMove(const FTInsertionOffset& start, const FTInsertionOffset& selectStart,
                              const FTInsertionOffset& selectEnd, const QString& content,
                              const FTUtilities::ParagraphAttributes& firstPa,
                              const FTUtilities::ParagraphAttributes& lastPa)
{
    appendItem(std::make_shared<VUVUndoMove>(this, start, selectStart, selectEnd, content, firstPa, lastPa));
}

void VUVUndoManager::saveOriginalMargins(const QString& undoName)
{
    appendItem(
        std::make_shared<VUVUndoMargins>(this, undoName, requireObject(doc, "document")->getDisplayMargins()));
}

void VUVUndoManager::saveNewMargins()
{
    // The margins are read after the caller has changed them, completing the item that
    // saveOriginalMargins opened.
    if (auto* item = pairedItem<VUVUndoMargins>())
        item->setNewContent(requireObject(doc, "document")->getDisplayMargins());
}

void VUVUndoManager::saveOriginalPage(const QString& undoName)
{
    appendItem(std::make_shared<VUVUndoPage>(this, undoName, requireObject(doc, "document")->getDocumentMargins()));
}

void VUVUndoManager::saveNewPage()
{
    // The current page size is read into the item that saveOriginalPage recorded, if it is still
    // one of the top two.
    if (auto* item = pairedItem<VUVUndoPage>())
        item->setNewContent(requireObject(doc, "document")->getDocumentMargins());
}

void VUVUndoManager::saveImageChange(const FTInsertionOffset& offset, int64_t oldWidth, int64_t oldHeight,
                                     int64_t newWidth, int64_t newHeight)
{
    // Any size below 1 pixel is ignored, as is a change that keeps both values. For example,
    // 100×50 to 100×50 records nothing.
    if (oldWidth < 1 || oldHeight < 1 || newWidth < 1 || newHeight < 1)
        return;
    if (oldWidth == newWidth && oldHeight == newHeight)
        return;
    appendItem(std::make_shared<VUVUndoImage>(this, QStringLiteral("Image Resize"), offset, oldWidth, oldHeight,
                                              newWidth, newHeight));
}
