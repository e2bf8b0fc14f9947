// Reads RTF into a document at its caret: styled runs, tabs, pictures and paragraphs with their attributes,
// the named styles and, for a whole document, the page setup.
#pragma once

#include "FTParagraph.h"
#include "FTRtfImport.h"
#include "RTFReader.h"

#include <memory>
#include <set>

class FTDocument;

class VuvRtfReader : public RTFReader, public FTRtfImport {
public:
    // Starts in the paragraph of the document's caret. With `useDocumentAttributes` (a whole-document load)
    // the RTF's page size and margins replace the document's at the end. NilObjectException without a
    // document, a caret or a caret paragraph.
    VuvRtfReader(FTDocument* doc, bool useDocumentAttributes, bool applyStyles);
    ~VuvRtfReader() override;

    // One reading of the whole RTF text; content goes in at the caret, which ends after it.
    void parse(const QByteArray& rtf) override;

protected:
    void TextSegment(const QString& text) override;
    void EscapedCharacter(const QString& text) override;
    void NonbreakingSpace() override;
    void NonbreakingHyphen() override;
    void AddPicture(const std::shared_ptr<Picture>& picture) override;
    void NewParagraph() override;
    void EndOfParsing(const RTFDocumentAttributes& attributes) override;

    // Queues text as runs in the current character state, cut at its tabs.
    void addString(const QString& text);
    // Inserts the queue at the caret, applies the paragraph state and, unless `isLast`, splits the paragraph
    // at the caret so that the next one goes on in the new paragraph.
    void createNewParagraph(bool isLast);
    // The current paragraph state onto `currentParagraph`.
    void updateParagraphAttributes();
    // An empty `currentParagraph` takes the current character state, for text typed into it later.
    void updateStyleAttributes();

    FTDocument* doc = nullptr;                    // the target; outlives the reader
    std::shared_ptr<FTParagraph> currentParagraph; // receives the content; the caret stands in it
    FTParagraph::ItemList items;                  // parsed since the last paragraph end, not yet inserted
    bool firstParagraph = true;                   // until the first paragraph end has been handled
    bool useDocumentAttributes = false;

private:
    // The faces whose fallback has been settled, so each is looked up once.
    std::set<QString> m_facesSeen;
};
