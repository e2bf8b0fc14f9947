// A paragraph's page pieces, its share of the document's selection and its pictures in resize mode.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionOffset.h"
#include "FTLine.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTPicture.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared bounds check for the piece lookups. An index below 0 or at or past the list size throws
// an OutOfBoundsException that names the valid range. For example, index 3 on a list of 3 reports
// "0..2", and an empty list reports "0..-1".
const std::shared_ptr<FTParagraphProxy>& proxyAt(const FTParagraph::ProxyList& list, int64_t index)
{
    if (index < 0 || index >= int64_t(list.size()))
        throw OutOfBoundsException(
            QStringLiteral("Piece index %1 outside 0..%2").arg(index).arg(int64_t(list.size()) - 1));
    return list[size_t(index)];
}

} // namespace

std::shared_ptr<FTParagraphProxy> FTParagraph::getProxyItem(int64_t index)
{
    return proxyAt(proxies, index);
}

// This is a linear search over the pieces. It answers null when no piece has the id, so callers
// must check the result.
std::shared_ptr<FTParagraphProxy> FTParagraph::getProxyById(int64_t proxyId)
{
    for (const auto& piece : proxies) {
        if (piece->getProxyId() == proxyId)
            return piece;
    }
    return nullptr;
}

bool FTParagraph::hasPageProxy(int64_t page)
{
    return std::any_of(proxies.begin(), proxies.end(), [&](const auto& piece) { return piece->getPage() == page; });
}

// On an empty list this throws, because index 0 is out of range.
int64_t FTParagraph::getFirstProxyPage()
{
    return proxyAt(proxies, 0)->getPage();
}

// On an empty list the index is -1, which also throws.
int64_t FTParagraph::getLastProxyPage()
{
    return proxyAt(proxies, int64_t(proxies.size()) - 1)->getPage();
}

// Only each piece's starting line is compared, not every line in its range. A piece whose start
// line no longer exists is skipped.
bool FTParagraph::hasLineId(int64_t lineId)
{
    for (const auto& piece : proxies) {
        const std::shared_ptr<FTLine> line = getLine(piece->getLineStart());
        if (line != nullptr && line->getId() == lineId)
            return true;
    }
    return false;
}

bool FTParagraph::getProxyLines(int64_t availableHeight, int64_t& start, int64_t& end, bool clearFirst)
{
    if (clearFirst)
        clearProxies(-1);
    const int64_t last = getLineCount() - 1;
    start = proxies.empty() ? 0 : proxies.back()->getLineEnd() + 1;
    if (start > last)
        return false;
    end = last;
    int64_t sum = 0;
    for (int64_t i = start; i <= last; ++i) {
        sum += int64_t(lines.at(size_t(i)).getLineHeight(true, 1.0));
        if (sum >= availableHeight) {
            if (i == start)
                return false;
            end = i - 1;
            return true;
        }
    }
    // All remaining lines fit, so end stays at the last line.
    return true;
}

std::shared_ptr<FTParagraphProxy> FTParagraph::getProxy(int64_t startLine, int64_t availableHeight,
                                                        bool countSpaceBefore, double composePosition)
{
    if (proxies.empty() || availableHeight < 1)
        return nullptr;
    const double s = control().getDisplayScale();
    const std::shared_ptr<FTLine> first = getLine(startLine);
    if (first == nullptr)
        return nullptr;
    double exact = first->getHeight(1.0) * s;
    if (startLine == 0 && countSpaceBefore)
        exact += getBeforeParagraphSpaceLength();
    // The height is cut to whole pixels after every added line, so fractions are lost as it grows.
    // For example, 18.6 becomes 18, then 18 + 15.2 becomes 33, then 33 + 15.2 becomes 48.
    int64_t h = int64_t(exact);
    if (availableHeight < h)
        return nullptr;
    // lastLine stays -1 when every following line fits.
    int64_t lastLine = -1;
    for (int64_t u = startLine + 1; u < getLineCount(); ++u) {
        h = int64_t(double(h) + lines.at(size_t(u)).getHeight(1.0) * s);
        if (h >= availableHeight) {
            lastLine = u - 1;
            break;
        }
    }
    return std::make_shared<FTParagraphProxy>(parentControl, this, -1, startLine, lastLine, composePosition);
}

bool FTParagraph::hasSelection()
{
    FTDocument* document = control().getDoc();
    requireObject(document, "document");
    FTInsertionOffset start;
    FTInsertionOffset end;
    document->getSelectionRange(start, end);
    // Only paragraph indexes are compared, inclusive at both ends; offsets within the paragraph
    // are ignored.
    return start.paragraph <= absoluteIndex && absoluteIndex <= end.paragraph;
}

// Lengths of the items before the first selected one are summed, then the selection's 1-based
// start is added. For example, items of length 5 and 7, with the second selected from 3, give 5 +
// 3 - 1 = 7.
int64_t FTParagraph::getSelectionStartOffset()
{
    int64_t count = 0;
    for (const auto& item : items) {
        if (item->isSelected()) {
            int64_t first = -1;
            int64_t last = -1;
            item->getSelection(first, last);
            // An empty paragraph's run is selected without a selected part: its offset is 0.
            return first < 1 ? count : count + first - 1;
        }
        count += item->getLength();
    }
    return count;
}

// Walking from the end, the unselected trailing length is subtracted from the paragraph length.
// For example, with length 12, items 5 and 7, and the second selected up to 4: 12 - (7 - 4) = 9.
int64_t FTParagraph::getSelectionEndOffset()
{
    int64_t count = 0;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto& item = *it;
        if (item->isSelected()) {
            int64_t first = -1;
            int64_t last = -1;
            item->getSelection(first, last);
            // As above: an empty selected part counts as reaching the item's end.
            if (last >= 0)
                count += item->getLength() - last;
            return getLength() - count;
        }
        count += item->getLength();
    }
    return getLength() - count;
}

bool FTParagraph::isFirstPositionSelected()
{
    for (const auto& item : items) {
        // Empty items are skipped, so the first item with text decides.
        if (item->getLength() > 0)
            return item->isFirstPositionSelected();
    }
    return false;
}

bool FTParagraph::isLastPositionSelected()
{
    return !items.empty() && items.back()->isLastPositionSelected();
}

bool FTParagraph::isAllSelected()
{
    // Unlike the first-position check above, an empty leading item is not skipped here.
    if (items.empty() || !items.front()->isFirstPositionSelected())
        return false;
    return items.back()->isLastPositionSelected();
}

std::shared_ptr<FTPicture> FTParagraph::hasResizeModePicture()
{
    for (const auto& item : items) {
        auto picture = std::dynamic_pointer_cast<FTPicture>(item);
        if (picture != nullptr && picture->isResizeMode())
            return picture;
    }
    return nullptr;
}

// Resize mode is turned off on every picture in the paragraph, not only the first.
void FTParagraph::deselectResizePictures()
{
    for (const auto& item : items) {
        auto picture = std::dynamic_pointer_cast<FTPicture>(item);
        if (picture != nullptr && picture->isResizeMode())
            picture->setResizeMode(false);
    }
}
