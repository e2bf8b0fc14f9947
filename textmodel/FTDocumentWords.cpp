// Word bounds around positions, the caret's walk to the next word boundary, and the extent of a hyperlink.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "RuntimeException.h"

#include <algorithm>

// A word is a stretch of characters that FTUtilities::isWordDivider does not divide, inside one paragraph.
// The caret walk reads pictures as the character 0 and keeps them inside a word; the word bounds read
// them as spaces, which divide.

namespace {

constexpr char32_t kPictureCharacter = 0;

bool isPicture(const std::u32string& c)
{
    return c.size() == 1 && c[0] == kPictureCharacter;
}

FTInsertionOffset stepped(const FTInsertionOffset& position, int64_t n)
{
    const std::optional<FTInsertionOffset> moved = position.operator_add(n);
    if (!moved)
        throw NilObjectException(QStringLiteral("The position %1 names no paragraph").arg(position.dump()));
    return *moved;
}

} // namespace

FTInsertionOffset FTDocument::findWordBoundaryAtInsertion(bool forward, bool skipDividers)
{
    FTInsertionOffset q = requireObject(getInsertionPoint(), "caret")->getOffset();
    const auto atEdge = [&]() { return forward ? q.isEnd() : q.isBeginning(); };
    if (atEdge())
        return q;
    const int64_t t = forward ? 1 : -1;
    // Backward the walk stands one place early, so the character after q is the one before the caret.
    if (!forward)
        q = stepped(q, -1);
    std::u32string c = getCharacter(q);
    const auto step = [&]() {
        q = stepped(q, t);
        c = getCharacter(q);
    };
    const auto result = [&]() { return forward ? q : stepped(q, 1); };

    if (c.empty()) {
        step();
        if (atEdge())
            return q;
    }
    while (!c.empty() && !isPicture(c) && FTUtilities::isWordDivider(c)) {
        step();
        if (atEdge())
            return q;
        if (c.empty()) {
            step();
            if (atEdge())
                return q;
        }
    }
    while (!c.empty() && (isPicture(c) || !FTUtilities::isWordDivider(c))) {
        step();
        if (atEdge())
            return q;
    }
    if (skipDividers) {
        if (c.empty()) {
            step();
            if (atEdge())
                return q;
        }
        while (!c.empty() && FTUtilities::isWordDivider(c)) {
            step();
            if (atEdge())
                return q;
            if (c.empty()) {
                step();
                if (atEdge())
                    return q;
            }
        }
    }
    return result();
}

bool FTDocument::findWordBoundaryAtInsertion(std::optional<FTInsertionOffset>& start,
                                             std::optional<FTInsertionOffset>& end)
{
    const FTInsertionOffset caret = getInsertionOffset();
    return findWordBoundaryAtOffset(&caret, start, end);
}

bool FTDocument::findWordBoundaryAtOffset(const FTInsertionOffset* position, std::optional<FTInsertionOffset>& start,
                                          std::optional<FTInsertionOffset>& end)
{
    if (position == nullptr)
        return false;
    if (!start)
        start = position->clone();
    if (!end)
        end = position->clone();
    const std::u32string text = requireObject(getParagraph(position->paragraph), "paragraph")->getText(false);
    const int64_t n = int64_t(text.size());
    const int64_t o = position->offset;
    if (o < 1 || o >= n)
        return false;
    if (FTUtilities::isWordDivider(text[size_t(o - 1)]) || FTUtilities::isWordDivider(text[size_t(o)]))
        return false;
    start->offset = o;
    end->offset = o;
    for (int64_t i = o; i < n && !FTUtilities::isWordDivider(text[size_t(i)]); ++i)
        end->offset = i + 1;
    for (int64_t i = o - 1; i >= 0 && !FTUtilities::isWordDivider(text[size_t(i)]); --i)
        start->offset = i;
    return true;
}

bool FTDocument::inSameWord(const FTInsertionOffset& position, const FTInsertionOffset& other)
{
    if (!position.isSet() || !other.isSet())
        return false;
    if (position.paragraph != other.paragraph)
        return false;
    if (position.offset == other.offset)
        return true;
    if (position.paragraph >= getParagraphCount())
        throw OutOfBoundsException(QStringLiteral("Paragraph %1 is not in the document").arg(position.paragraph));
    const std::u32string text = requireObject(paragraphs[size_t(position.paragraph)], "paragraph")->getText(true);
    const int64_t lo = std::min(position.offset, other.offset);
    const int64_t hi = std::max(position.offset, other.offset);
    // The place after the end mark (length + 1) has no character before it: nothing there divides.
    for (int64_t i = lo; i < std::min<int64_t>(hi, int64_t(text.size())); ++i) {
        if (FTUtilities::isWordDivider(text[size_t(i)]))
            return false;
    }
    return true;
}

bool FTDocument::findHyperLinkBoundaryAtOffset(const FTInsertionOffset& position,
                                               std::optional<FTInsertionOffset>& start,
                                               std::optional<FTInsertionOffset>& end)
{
    const auto linkOf = [](const std::shared_ptr<FTObject>& item) {
        auto run = std::dynamic_pointer_cast<FTStyleRun>(item);
        return run && run->isHyperlink() ? run : nullptr;
    };
    // The link at the caret, or just after the position, or three characters before it. The scans start in
    // the paragraph where it was found, at the item holding its character (the look-ahead and look-behind
    // can land in a neighbouring paragraph).
    std::shared_ptr<FTStyleRun> link = linkOf(getCurrentStyleRun());
    int64_t p = -1;
    int64_t place = 0;
    if (link) {
        p = getInsertionOffset().paragraph;
        place = link->getStartPosition();
    } else {
        for (const int64_t n : {int64_t(1), int64_t(-2)}) {
            const std::optional<FTInsertionOffset> near = position.operator_add(n);
            if (!near)
                continue;
            link = linkOf(getObjectAtOffset(*near));
            if (link) {
                p = near->paragraph;
                place = near->offset;
                break;
            }
        }
    }
    if (!link)
        return false;
    const QString target = link->HyperLink();
    requireObject(position.getParagraph(), "paragraph");
    const std::shared_ptr<FTParagraph> own = requireObject(getParagraph(p), "paragraph");
    const int64_t count = getParagraphCount();
    start = position.clone();
    end = position.clone();
    start->paragraph = p;
    start->offset = std::max<int64_t>(place - 1, 0);
    end->paragraph = p;
    end->offset = std::max<int64_t>(place, 0);
    const int64_t first = own->findItem(place, false);

    // Runs of the same target continue the link across tabs, pictures, markers and paragraph ends; the
    // first text run of another target ends it.
    bool stopped = false;
    for (int64_t j = p; j < count && !stopped; ++j) {
        FTParagraph& paragraph = *requireObject(getParagraph(j), "paragraph");
        for (int64_t k = (j == p ? std::max<int64_t>(first, 0) : 0); k < paragraph.getItemCount(); ++k) {
            auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph.getItem(k));
            if (!run || run->getLength() == 0)
                continue;
            if (run->HyperLink() != target) {
                stopped = true;
                break;
            }
            end->paragraph = j;
            end->offset = run->getEndPosition();
        }
    }
    stopped = false;
    for (int64_t j = p; j >= 0 && !stopped; --j) {
        FTParagraph& paragraph = *requireObject(getParagraph(j), "paragraph");
        const int64_t from = j == p ? std::min(first, paragraph.getItemCount() - 1) : paragraph.getItemCount() - 1;
        for (int64_t k = from; k >= 0; --k) {
            auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph.getItem(k));
            if (!run || run->getLength() == 0)
                continue;
            if (run->HyperLink() != target) {
                stopped = true;
                break;
            }
            start->paragraph = j;
            start->offset = run->getStartPosition() - 1;
        }
    }
    return true;
}
