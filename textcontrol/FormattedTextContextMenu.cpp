// The contextual menu: offered first to the picture under the click, then to the host; the caret stays.
#include "FormattedText.h"

#include "EventGuard.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "RuntimeException.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <cmath>

bool FormattedText::Event_ConstructContextualMenu(QMenu* base, double x, double y)
{
    return callConstructContexualMenu(base, std::llround(x * pContext_ScaleFactor),
                                      std::llround(y * pContext_ScaleFactor));
}

bool FormattedText::Event_ContextualMenuAction(QAction* hitItem)
{
    return callContextualMenuAction(hitItem);
}

bool FormattedText::callConstructContexualMenu(QMenu* base, int64_t x, int64_t y)
{
    FTDocument& document = *requireObject(doc, "document");
    targetContextualMenuPicture.reset();
    contextualInsertionOffset = document.getInsertionOffset();
    const FTInsertionOffset saved = document.getInsertionOffset();
    // The caret visits the point only to find its paragraph.
    bool bias = false;
    document.findInsertionPoint(x, y, bias);
    int64_t page = 0;
    int64_t pageX = 0;
    int64_t pageY = 0;
    convertDisplayToPageCoordinates(x, y, page, pageX, pageY);
    const std::shared_ptr<FTParagraph> paragraph = requireObject(document.getInsertionPoint(), "caret")->getCurrentParagraph();
    document.setInsertionPoint(&saved, false);
    if (paragraph) {
        if (const std::shared_ptr<FTPicture> picture = paragraph->findPictureItem(pageX, pageY)) {
            targetContextualMenuPicture = picture;
            if (picture->callConstructContextualMenu(base, x, y))
                return true;
        }
    }
    return ConstructContextualMenu(base, x, y);
}

bool FormattedText::callContextualMenuAction(QAction* hitItem)
{
    FTDocument& document = *requireObject(doc, "document");
    if (!document.getParagraph(document.getInsertionOffset().paragraph))
        return false;
    if (targetContextualMenuPicture && targetContextualMenuPicture->callContextualMenuAction(hitItem))
        return true;
    document.setInsertionPoint(&contextualInsertionOffset, false);
    const bool result = ContextualMenuAction(hitItem);
    inMouseDownEvent = false;
    targetContextualMenuPicture.reset();
    return result;
}

QAction* FormattedText::runContextualMenu(QMenu* menu, const QPoint& globalPosition)
{
    return menu->exec(globalPosition);
}

void FormattedText::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A closed control has no document to offer a menu for.
    if (doc == nullptr)
        return;
    QMenu menu(this);
    EventGuard::run([&] {
        if (Event_ConstructContextualMenu(&menu, event->pos().x(), event->pos().y()) && !menu.isEmpty()) {
            if (QAction* chosen = runContextualMenu(&menu, event->globalPos()))
                Event_ContextualMenuAction(chosen);
        }
    });
    // The menu took the press's release, so the press ends here, whether an item was chosen or not:
    // otherwise typing stays ignored until the next click.
    inMouseDownEvent = false;
    m_gestureOpen = false;
}
