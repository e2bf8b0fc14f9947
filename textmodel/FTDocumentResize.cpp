// The document's record of the picture in resize mode, leaving that mode, and finding a picture's page or paragraph.
#include "FTDocument.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

// The document holds the picture and its paragraph but not the picture's own resize flag: the two can part
// (clearResizePicture), and the flag is what the picture draws its handles from.

bool FTDocument::isInResizeMode()
{
    return resizePicture != nullptr;
}

std::shared_ptr<FTPicture> FTDocument::getResizePicture()
{
    return resizePicture;
}

std::shared_ptr<FTParagraph> FTDocument::getResizeParagraph()
{
    return resizeParagraph;
}

int64_t FTDocument::getResizeHandle()
{
    return resizeHandle;
}

std::shared_ptr<FTPage> FTDocument::findPageContainingPicture(FTPicture* picture)
{
    if (picture == nullptr)
        return nullptr;
    for (const auto& page : pages) {
        if (requireObject(page, "page")->containsPicture(picture))
            return page;
    }
    return nullptr;
}

std::shared_ptr<FTParagraph> FTDocument::findParagraphContainingPicture(FTPicture* picture)
{
    for (const auto& paragraph : paragraphs) {
        if (requireObject(paragraph, "paragraph")->containsPicture(picture))
            return paragraph;
    }
    return nullptr;
}

void FTDocument::setResizePicture()
{
    if (resizeParagraph)
        resizeParagraph->deselectResizePictures();
    clearResizePicture();
}

void FTDocument::deselectResizePictures()
{
    // Without a resize picture no paragraph is visited: a flag that clearResizePicture left on a picture stays.
    if (resizePicture) {
        for (const auto& paragraph : paragraphs)
            requireObject(paragraph, "paragraph")->deselectResizePictures();
    }
    setResizePicture();
}

void FTDocument::clearResizePicture()
{
    resizePicture.reset();
    resizeParagraph.reset();
    resizeHandle = 0;
}
