// The document's RTF: written whole or for a range through the RTF writer, and read in through the RTF
// import that the control provides.
#include "FTDocument.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTRtfImport.h"
#include "FTSegment.h"
#include "RTFWriter.h"
#include "RuntimeException.h"

namespace {

// Everything but the paragraphs: the named styles, the creator and version, the page size and margins.
void writeDocumentSettings(FTDocument& doc, RTFWriter& writer)
{
    if (const auto styles = doc.getCharacterStyles())
        for (const auto& entry : styles->entries())
            if (entry.second)
                entry.second->getRTF(&writer, nullptr);
    if (const auto styles = doc.getParagraphStyles())
        for (const auto& entry : styles->entries())
            if (entry.second)
                entry.second->getRTF(&writer);
    writer.setInfoGroup(doc.getXMLCreator(), doc.getXMLFileVersion());
    writer.setPageSize(doc.getPageWidth(), doc.getPageHeight());
    writer.setDocumentMargins(doc.getLeftMargin(), doc.getRightMargin(), doc.getTopMargin(),
                              doc.getBottomMargin());
}

} // namespace

QString FTDocument::getRTF()
{
    RTFWriter writer;
    writeDocumentSettings(*this, writer);
    for (const auto& paragraph : paragraphs)
        paragraph->getRTF(&writer);
    return writer.getRTF();
}

QString FTDocument::getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end)
{
    RTFWriter writer;
    writeDocumentSettings(*this, writer);
    if (const std::shared_ptr<FTSegment> segment = getSegment(start, end))
        for (int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i)
            segment->getParagraph(i)->getRTF(&writer);
    // A range that stops before its last paragraph's end mark does not carry that mark: pasted elsewhere, its
    // last piece joins the text at the caret instead of breaking the paragraph there.
    const std::shared_ptr<FTParagraph> last = getParagraph(end.paragraph);
    writer.setLastParagraphOpen(last != nullptr && end.offset <= last->getLength());
    return writer.getRTF();
}

void FTDocument::setRTF(const QByteArray& rtf)
{
    try {
        std::unique_ptr<FTRtfImport> reader =
            requireObject(parentControl, "control")->newRtfImport(this, true, true);
        if (!reader)
            throw UnsupportedOperationException(QStringLiteral("the control offers no RTF import"));
        reader->parse(rtf);
        setInsertionPoint(int64_t(0), int64_t(0), false);
    } catch (...) {
        // As after a failed XML load: one empty paragraph, never a half-read document without a caret place.
        clearParagraphs();
        addNewParagraph(nullptr);
        throw;
    }
}

bool FTDocument::insertRtfString(const QByteArray& rtf)
{
    if (rtf.isEmpty())
        return false;
    const std::shared_ptr<FTInsertionPoint> caret = getInsertionPoint();
    if (caret && caret->getCurrentParagraph()) {
        if (isSelected())
            deleteSelected();
        // Made after the deletion: the import starts in the paragraph that holds the caret now.
        std::unique_ptr<FTRtfImport> reader =
            requireObject(parentControl, "control")->newRtfImport(this, false, false);
        if (!reader)
            throw UnsupportedOperationException(QStringLiteral("the control offers no RTF import"));
        reader->parse(rtf);
    }
    markDirtyParagraphsForSpellCheck();
    return true;
}
