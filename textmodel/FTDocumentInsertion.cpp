// The document's insertion of content at the caret: text, tabs, paragraph and page breaks, items and pictures,
// the pending style run that carries a style into typed text, and fitting pictures to the page.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTSegment.h"
#include "FTStyleRun.h"
#include "FTUtilities.h"
#include "Numeric.h"
#include "RuntimeException.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <algorithm>
#include <limits>

namespace {

// The caret's offset as an insertion place: a caret standing after the end mark inserts at the text's end,
// so the caret can follow what it inserted.
int64_t insertionOffset(FTParagraph& paragraph, int64_t offset)
{
    return std::clamp<int64_t>(offset, 0, paragraph.getLength());
}

// Puts one item at the caret through `insert(paragraph, offset)`, after deleting the selection, and moves
// the caret past it (`recalculate` as setInsertionPoint takes it). False when the caret stands in no paragraph.
template <class Insert>
bool insertItemAtCaret(FTDocument& doc, FTInsertionPoint& caret, bool recalculate, Insert insert)
{
    if (doc.isSelected())
        doc.deleteSelected();
    const FTInsertionOffset position = caret.getOffset();
    const std::shared_ptr<FTParagraph> paragraph = position.getParagraph();
    if (!paragraph)
        return false;
    const int64_t offset = insertionOffset(*paragraph, position.offset);
    paragraph->updatePositions(false);
    insert(*paragraph, offset);
    paragraph->setComposeLinesHint(offset);
    const FTInsertionOffset after(&doc, position.paragraph, offset + 1, position.bias);
    caret.setInsertionPoint(&after, recalculate);
    return true;
}

} // namespace

void FTDocument::insertString(const std::u32string& text, FTCharacterStyle* style)
{
    if (text.empty())
        return;
    const std::u32string prepared = FTUtilities::prepareText(text);
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    if (!caret.getCurrentParagraph())
        return;

    if (prepared == U"\r") {
        if (isSelected())
            deleteSelected();
        // The style waits for text; a lone paragraph break does not carry it.
        if (const std::shared_ptr<FTParagraph> created = insertNewParagraph(caret.getOffset()))
            created->setPageBreak(false);
    } else if (prepared == U"\t") {
        if (isSelected())
            deleteSelected();
        const FTInsertionOffset position = caret.getOffset();
        insertTabCharacter(&position);
    } else {
        for (const std::u32string& piece : segmentString(prepared)) {
            // Only the first piece can find a selection.
            if (isSelected())
                deleteSelected();
            if (piece == U"\r") {
                if (const std::shared_ptr<FTParagraph> created = insertNewParagraph(caret.getOffset())) {
                    created->setPageBreak(false);
                    insertStyleAtInsertion(created.get(), 0, style);
                }
            } else if (piece == U"\t") {
                const FTInsertionOffset position = caret.getOffset();
                insertTabCharacter(&position);
            } else if (!piece.empty()) {
                const FTInsertionOffset position = caret.getOffset();
                const std::shared_ptr<FTParagraph> paragraph = position.getParagraph();
                if (!paragraph)
                    return;
                const int64_t offset = insertionOffset(*paragraph, position.offset);
                insertStyleAtInsertion(paragraph.get(), offset, style);
                paragraph->updatePositions(false);
                paragraph->insertString(offset, piece);
                paragraph->setComposeLinesHint(offset);
                // Past inserted text the caret is at no line start, whatever bias it had before.
                const FTInsertionOffset after(this, position.paragraph, offset + int64_t(piece.size()), false);
                caret.setInsertionPoint(&after, true);
                paragraph->updatePositions(false);
            }
        }
    }
    markDirtyParagraphsForSpellCheck();
}

std::vector<std::u32string> FTDocument::splitString(const std::u32string& text, const std::u32string& separator)
{
    std::vector<std::u32string> parts;
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::u32string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    if (parts.size() <= 1)
        return parts;

    std::vector<std::u32string> result;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!parts[i].empty())
            result.push_back(parts[i]);
        result.push_back(separator);
    }
    if (!parts.back().empty())
        result.push_back(parts.back());
    return result;
}

std::vector<std::u32string> FTDocument::segmentString(const std::u32string& text)
{
    std::vector<std::u32string> entries = splitString(text, U"\r");
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].find(U'\t') == std::u32string::npos)
            continue;
        const std::vector<std::u32string> pieces = splitString(entries[i], U"\t");
        entries.erase(entries.begin() + std::ptrdiff_t(i));
        entries.insert(entries.begin() + std::ptrdiff_t(i), pieces.begin(), pieces.end());
    }
    return entries;
}

void FTDocument::insertStyleAtInsertion(FTParagraph* paragraph, int64_t offset, FTCharacterStyle* style)
{
    if (style == nullptr || paragraph == nullptr)
        return;
    paragraph->updatePositions(false);
    int64_t index = paragraph->findItem(offset, true);
    if (index < 0)
        return;
    // Past the last item's end the text would join the last item.
    index = std::min(index, paragraph->getItemCount() - 1);
    const std::shared_ptr<FTStyleRun> run =
        std::dynamic_pointer_cast<FTStyleRun>(requireObject(paragraph->getItem(index), "item")->clone());
    // After a tab, a picture or a marker the text takes its look from wherever it lands.
    if (!run)
        return;
    if (run->isSameCharacterStyle(style))
        return;
    run->setText(std::u32string(), -1);
    run->setSaveState(true);
    run->updateWithStyle(style);
    paragraph->insertObjects(offset, {run});
    paragraph->updatePositions(false);
}

void FTDocument::copyStyleAtInsertion(FTStyleRun* run)
{
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    const std::shared_ptr<FTParagraph> paragraph = caret.getCurrentParagraph();
    if (!paragraph)
        return;
    paragraph->updatePositions(false);
    paragraph->copyStyleAtOffset(caret.getOffset().offset, run);
}

std::shared_ptr<FTStyleRun> FTDocument::getCurrentStyleRun()
{
    if (isInResizeMode())
        return nullptr;
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    const std::shared_ptr<FTParagraph> paragraph = caret.getCurrentParagraph();
    if (!paragraph)
        return nullptr;
    paragraph->updatePositions(false);
    const int64_t last = paragraph->getItemCount() - 1;
    const int64_t offset = caret.getOffset().offset;
    for (const int64_t position : {offset, offset - 1}) {
        const int64_t index = std::min(paragraph->findItem(position, false), last);
        if (auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph->getItem(index)))
            return run;
    }
    return nullptr;
}

void FTDocument::insertTabCharacter(const FTInsertionOffset* position)
{
    if (position == nullptr)
        return;
    const std::shared_ptr<FTParagraph> paragraph = requireObject(getParagraph(position->paragraph), "paragraph");
    const int64_t offset = insertionOffset(*paragraph, position->offset);
    paragraph->updatePositions(false);
    paragraph->insertTabCharacter(offset);
    paragraph->updatePositions(false);
    const FTInsertionOffset after(this, position->paragraph, offset + 1, position->bias);
    requireObject(insertionPoint, "caret")->setInsertionPoint(&after, true);
}

void FTDocument::insertPageBreak(const FTInsertionOffset* position)
{
    if (position == nullptr)
        return;
    requireObject(getParagraph(position->paragraph), "paragraph");
    const std::shared_ptr<FTParagraph> created = insertNewParagraph(*position);
    requireObject(created, "paragraph")->setPageBreak(true);
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::insertObject(const std::shared_ptr<FTObject>& item)
{
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    if (!item || !caret.getCurrentParagraph())
        return;
    insertItemAtCaret(*this, caret, false, [&item](FTParagraph& paragraph, int64_t offset) {
        paragraph.insertObjects(offset, {item});
        paragraph.updatePositions(false);
    });
}

void FTDocument::insertPicture(const std::shared_ptr<FTPicture>& picture)
{
    if (!picture)
        return;
    checkPicture(picture.get());
    FTInsertionPoint& caret = *requireObject(insertionPoint, "caret");
    if (!caret.getCurrentParagraph())
        return;
    const bool inserted = insertItemAtCaret(*this, caret, true, [&picture](FTParagraph& paragraph, int64_t offset) {
        paragraph.insertPicture(offset, picture);
    });
    if (inserted)
        markDirtyParagraphsForSpellCheck();
}

void FTDocument::insertPicture(const Picture* picture)
{
    if (picture == nullptr)
        return;
    insertPicture(std::make_shared<FTPicture>(parentControl, picture, true, false));
}

void FTDocument::checkPicture(FTPicture* picture)
{
    if (picture == nullptr)
        return;
    if (control().checkPicture(picture))
        return;
    const double widthInches = getPageWidth() - getLeftMargin() - getRightMargin();
    const double heightInches = getPageHeight() - getTopMargin() - getBottomMargin();
    const int64_t usableWidth = Numeric::truncToInt64(FTUtilities::getScaledLength(widthInches, 1, 72));
    const int64_t usableHeight = Numeric::truncToInt64(FTUtilities::getScaledLength(heightInches, 1, 72));
    // Margins that leave no room would give a factor of 0 or less, which destroys the picture.
    if (usableWidth <= 0 || usableHeight <= 0)
        return;
    const int64_t w = Numeric::truncToInt64(picture->getWidth(1, 0));
    const int64_t h = Numeric::truncToInt64(picture->getHeight(1));
    if (w <= usableWidth && h <= usableHeight)
        return;
    const double inf = std::numeric_limits<double>::infinity();
    const double byWidth = w > 0 ? double(usableWidth) / double(w) : inf;
    const double byHeight = h > 0 ? double(usableHeight) / double(h) : inf;
    // The picture refuses a factor that would leave it without a pixel.
    picture->scalePicture(std::min(byWidth, byHeight));
}

void FTDocument::checkPictureSizes()
{
    const int64_t usableWidth = Numeric::truncToInt64(FTUtilities::getScaledLength(getMarginWidth(), 1, 72));
    const int64_t usableHeight = Numeric::truncToInt64(FTUtilities::getScaledLength(getMarginHeight(), 1, 72));
    if (usableWidth <= 0 || usableHeight <= 0)
        return;
    for (const auto& paragraph : paragraphs)
        requireObject(paragraph, "paragraph")->checkPictureSizes();
}

void FTDocument::insertSegment(FTSegment* segment)
{
    if (segment == nullptr)
        return;
    if (FTControl* target = control().getConverterTarget()) {
        insertXml(convertSegment(*segment, *target), false, false);
        return;
    }
    // Without a converter the segment travels as document XML in this document's own frame; only its
    // paragraphs are read back.
    // Copies are written, bound to this document's control, so the segment keeps its paragraphs as they are.
    XmlDocument xmlDoc;
    XmlElement root;
    createXmlDocument(xmlDoc, root);
    XmlElement list = root.appendChild(QStringLiteral("Paragraphs"));
    auto write = [&](FTParagraph& paragraph) {
        XmlElement element = list.appendChild(QStringLiteral("FTParagraph"));
        paragraph.getXML(&xmlDoc, &element);
    };
    if (segment->getNumberOfParagraphs() == 0) {
        const auto empty = std::make_shared<FTParagraph>(
            parentControl, int64_t(-1), requireObject(defaultParagraphStyle, "default paragraph style")->getId());
        write(*empty);
    }
    for (int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        const std::shared_ptr<FTParagraph> copy = requireObject(segment->getParagraph(i), "paragraph")->clone(false);
        copy->setParent(parentControl);
        copy->setAbsoluteIndex(-1);
        write(*copy);
    }
    insertXml(xmlDoc.toString(), false, false);
}

QString FTDocument::convertSegment(FTSegment& segment, FTControl& target)
{
    FTDocument& scratch = *requireObject(target.getDoc(), "converter document");
    // The scratch document keeps nothing of one conversion for the next, and holds no copies meanwhile:
    // whatever happens, it is left as deleteAll leaves a document, one empty paragraph laid out.
    const auto empty = [&scratch] { scratch.deleteAll(); };
    QString xml;
    try {
        segment.setParent(&target);
        scratch.clearParagraphs();
        for (int64_t i = 0; i < segment.getNumberOfParagraphs(); ++i)
            scratch.insertParagraph(requireObject(segment.getParagraph(i), "paragraph").get(), -1);
        if (segment.getNumberOfParagraphs() == 0)
            scratch.addNewParagraph(nullptr);
        markDirtyParagraphsForSpellCheck();
        scratch.markAllParagraphsDirty();
        scratch.compose();
        xml = scratch.getXML();
    } catch (...) {
        empty();
        throw;
    }
    empty();
    return xml;
}
