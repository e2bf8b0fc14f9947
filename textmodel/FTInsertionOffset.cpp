// Document positions: construction, clamping, lookups, moves, arithmetic, distance and comparison.
#include "FTInsertionOffset.h"

#include "FTDocument.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

#include <algorithm>
#include <cstdlib>

namespace {

FTDocument& documentOf(FTDocument* doc)
{
    return *requireObject(doc, "document");
}

// The paragraph at `index` of `doc`; NilObjectException when the index names none.
FTParagraph& paragraphAt(FTDocument* doc, int64_t index)
{
    const std::shared_ptr<FTParagraph> p = documentOf(doc).getParagraph(index);
    return *requireObject(p, "paragraph");
}

int64_t lengthOf(FTDocument* doc, int64_t index)
{
    return paragraphAt(doc, index).getLength();
}

} // namespace

FTInsertionOffset::FTInsertionOffset(FTDocument* doc) : paragraph(0), offset(0), bias(true), doc(doc) {}

FTInsertionOffset::FTInsertionOffset(FTDocument* doc, int64_t paragraph, int64_t offset, bool bias)
    : paragraph(std::max<int64_t>(paragraph, 0)), offset(std::max<int64_t>(offset, 0)), bias(bias), doc(doc)
{
}

void FTInsertionOffset::checkOffset()
{
    FTDocument& d = documentOf(doc);
    const int64_t count = d.getParagraphCount();
    if (count == 0)
        return;
    // An unset position names no paragraph to clamp into; it stays unset (clear is the way to unset, and
    // the caret turns a negative index into the document start before it gets here).
    if (paragraph < 0)
        return;
    if (paragraph > count - 1) {
        paragraph = count - 1;
        offset = lengthOf(doc, paragraph);
        bias = false;
        return;
    }
    const int64_t length = lengthOf(doc, paragraph);
    if (length == 0) {
        offset = 0;
        bias = true;
    } else if (offset > length + 1) {
        offset = length + 1;
        bias = false;
    }
}

void FTInsertionOffset::clear()
{
    paragraph = -1;
    offset = -1;
    bias = false;
}

FTInsertionOffset FTInsertionOffset::clone() const
{
    return FTInsertionOffset(doc, paragraph, offset, bias);
}

void FTInsertionOffset::copy(const FTInsertionOffset* other)
{
    requireObject(other, "position");
    paragraph = other->paragraph;
    offset = other->offset;
    bias = other->bias;
}

QString FTInsertionOffset::dump() const
{
    return QStringLiteral("(%1, %2, %3)")
        .arg(paragraph)
        .arg(offset)
        .arg(bias ? QStringLiteral("true") : QStringLiteral("false"));
}

std::shared_ptr<FTParagraph> FTInsertionOffset::getParagraph() const
{
    return documentOf(doc).getParagraph(paragraph);
}

bool FTInsertionOffset::isBeginning() const
{
    return paragraph == 0 && offset == 0;
}

bool FTInsertionOffset::isBeginningOfParagraph() const
{
    if (lengthOf(doc, paragraph) == 0)
        return bias;
    return offset == 0;
}

bool FTInsertionOffset::isBetweenLines() const
{
    bool isStart = false;
    return isBetweenLines(isStart);
}

bool FTInsertionOffset::isBetweenLines(bool& isStart) const
{
    FTParagraph& p = paragraphAt(doc, paragraph);
    int64_t lineIndex = 0;
    int64_t offsetInLine = 0;
    p.findLine(0, offset, bias, lineIndex, offsetInLine);
    isStart = false;
    if (offsetInLine == 0) {
        isStart = true;
        return true;
    }
    const std::shared_ptr<FTLine> line = p.getLine(lineIndex);
    return line != nullptr && offsetInLine == line->getLength();
}

bool FTInsertionOffset::isEnd() const
{
    FTDocument& d = documentOf(doc);
    // Only the last paragraph is looked up, so an index outside the list answers false without failing.
    if (paragraph < 0 || paragraph + 1 != d.getParagraphCount())
        return false;
    return offset >= lengthOf(doc, paragraph);
}

bool FTInsertionOffset::isEndOfParagraph() const
{
    const int64_t length = lengthOf(doc, paragraph);
    if (length == 0)
        return !bias;
    return offset >= length;
}

void FTInsertionOffset::moveToBeginning()
{
    paragraph = 0;
    offset = 0;
    bias = true;
}

void FTInsertionOffset::moveToBeginningOfParagraph()
{
    offset = 0;
    bias = true;
}

void FTInsertionOffset::moveToEnd()
{
    FTDocument& d = documentOf(doc);
    const std::shared_ptr<FTParagraph> last = d.getParagraph(d.getParagraphCount() - 1);
    // A document without paragraphs has no end to move to; the position stays where it is.
    if (last == nullptr)
        return;
    paragraph = last->getAbsoluteIndex();
    offset = last->getLength();
    bias = false;
}

void FTInsertionOffset::moveToEndOfParagraph()
{
    offset = lengthOf(doc, paragraph);
    bias = false;
}

void FTInsertionOffset::moveToNextParagraph()
{
    if (paragraph + 1 <= documentOf(doc).getParagraphCount() - 1) {
        paragraph += 1;
        offset = 0;
        bias = true;
    }
}

void FTInsertionOffset::moveToPreviousParagraph()
{
    if (paragraph > 0) {
        const int64_t length = lengthOf(doc, paragraph - 1);
        paragraph -= 1;
        offset = length;
        bias = false;
    }
}

std::optional<FTInsertionOffset> FTInsertionOffset::operator_add(int64_t n) const
{
    return addToInsertionOffset(n);
}

std::optional<FTInsertionOffset> FTInsertionOffset::operator_addRight(int64_t n) const
{
    return addToInsertionOffset(n);
}

std::optional<FTInsertionOffset> FTInsertionOffset::operator_subtract(int64_t n) const
{
    return addToInsertionOffset(-n);
}

std::optional<FTInsertionOffset> FTInsertionOffset::operator_subtractRight(int64_t n) const
{
    return addToInsertionOffset(-n);
}

int64_t FTInsertionOffset::operator_subtract(const FTInsertionOffset& other) const
{
    return findDistance(other);
}

int64_t FTInsertionOffset::operator_subtractRight(const FTInsertionOffset& other) const
{
    return findDistance(other);
}

int64_t FTInsertionOffset::operator_compare(const FTInsertionOffset* other) const
{
    if (other == nullptr || paragraph < 0 || other->paragraph < 0)
        return -1;
    if (paragraph != other->paragraph)
        return paragraph > other->paragraph ? 1 : -1;
    if (offset != other->offset)
        return offset > other->offset ? 1 : -1;
    return 0;
}

void FTInsertionOffset::set(const FTInsertionOffset* other)
{
    if (other == nullptr) {
        paragraph = 0;
        offset = 0;
        bias = true;
    } else {
        paragraph = other->paragraph;
        offset = other->offset;
        bias = other->bias;
    }
    checkOffset();
}

void FTInsertionOffset::set(int64_t paragraphIndex, int64_t paragraphOffset)
{
    paragraph = paragraphIndex;
    offset = std::max<int64_t>(paragraphOffset, 0);
    bias = paragraphOffset < 1;
    checkOffset();
}

void FTInsertionOffset::setRelativeEndBias(FTInsertionOffset& start, FTInsertionOffset& end)
{
    // Both ends must name paragraphs of the document: checked before either bias changes, so a failing
    // call leaves both as they were (and a selection is never stored with an end outside the document).
    const int64_t startLength = lengthOf(start.doc, start.paragraph);
    const int64_t endLength = lengthOf(end.doc, end.paragraph);
    if (start.offset == 0)
        start.bias = true;
    else if (start.offset == startLength)
        start.bias = false;
    if (end.offset == endLength)
        end.bias = false;
    else if (end.offset == 0)
        end.bias = true;
}

std::optional<FTInsertionOffset> FTInsertionOffset::addToInsertionOffset(int64_t n) const
{
    FTDocument& d = documentOf(doc);
    if (d.getParagraph(paragraph) == nullptr)
        return std::nullopt;

    const int64_t last = d.getParagraphCount() - 1;
    int64_t p = paragraph;
    int64_t o = offset;
    int64_t remaining = n;
    // A move that passes paragraph boundaries is a series of single steps: crossing forward from the end of
    // a paragraph's text (L or L + 1) lands on the next paragraph's offset 0, crossing back from offset 0
    // lands on the previous paragraph's length; each crossing costs one step.
    if (n >= 0) {
        for (;;) {
            const int64_t length = lengthOf(doc, p);
            if (o + remaining <= length) {
                o += remaining;
                break;
            }
            if (p >= last) {
                o = length;
                break;
            }
            // Steps up to the end of the text, then one onto the next paragraph. A position already past its
            // text (L + 1) crosses even with no step left.
            remaining = std::max<int64_t>(remaining - std::max<int64_t>(length - o, 0) - 1, 0);
            p += 1;
            o = 0;
        }
    } else {
        for (;;) {
            if (o + remaining >= 0) {
                o += remaining;
                break;
            }
            if (p == 0) {
                o = 0;
                break;
            }
            remaining += o + 1;
            p -= 1;
            o = lengthOf(doc, p);
        }
    }

    FTInsertionOffset result(doc);
    result.set(p, o);
    if (result.offset == 0)
        result.bias = true;
    return result;
}

int64_t FTInsertionOffset::findDistance(const FTInsertionOffset& other) const
{
    if (paragraph == other.paragraph)
        return offset - other.offset;
    const bool receiverLater = paragraph > other.paragraph;
    const FTInsertionOffset& first = receiverLater ? other : *this;
    const FTInsertionOffset& second = receiverLater ? *this : other;

    int64_t d = std::abs(first.offset - std::max<int64_t>(lengthOf(doc, first.paragraph), 1));
    for (int64_t q = first.paragraph + 1; q < second.paragraph; ++q)
        d += std::max<int64_t>(lengthOf(doc, q), 1);
    d += std::min(lengthOf(doc, second.paragraph), second.offset);
    return receiverLater ? d : -d;
}
