// A copied stretch of a document.
#include "FTSegment.h"

#include "FTParagraph.h"
#include "RuntimeException.h"

void FTSegment::addParagraph(FTParagraph* paragraph)
{
    requireObject(paragraph, "paragraph");
    paragraphs.push_back(paragraph->clone(false));
}

void FTSegment::addParagraph(FTParagraph* paragraph, int64_t start, int64_t end)
{
    requireObject(paragraph, "paragraph");
    // The cut copy is copied once more, so the segment holds the only reference to what it stores.
    const std::shared_ptr<FTParagraph> cut = paragraph->clone(start, end);
    addParagraph(cut.get());
}

std::shared_ptr<FTParagraph> FTSegment::getParagraph(int64_t index) const
{
    if (index < 0 || index >= getNumberOfParagraphs())
        throw OutOfBoundsException(QStringLiteral("segment paragraph %1 is outside the segment").arg(index));
    return paragraphs[size_t(index)];
}

void FTSegment::setParent(FTControl* control)
{
    for (const auto& paragraph : paragraphs)
        paragraph->setParent(control);
}
