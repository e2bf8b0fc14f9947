// The installed popup menu service and the toolkit's menu.
#include "PopupMenuService.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <mutex>

namespace {
// Keeps the one installed popup menu service behind a mutex, building the QMenu one whenever none
// is installed, and shows the request's rows as a menu at the pointer, mapping the chosen action
// back to its row's index.
std::mutex g_mutex;
std::shared_ptr<PopupMenuService> g_service;
} // namespace

PopupMenuService& PopupMenuService::instance()
{
    std::lock_guard lock(g_mutex);
    if (!g_service)
        g_service = std::make_shared<QMenuPopupMenuService>();
    return *g_service;
}

void PopupMenuService::setInstance(std::shared_ptr<PopupMenuService> service)
{
    std::lock_guard lock(g_mutex);
    g_service = std::move(service);
}

std::optional<size_t> QMenuPopupMenuService::ShowPopup(const Request& request)
{
    QMenu menu(request.parent);
    std::vector<QAction*> actions;
    for (const Row& row : request.rows) {
        QAction* action = menu.addAction(row.text);
        // An unchecked row is not made checkable, so only the checked row shows a mark.
        action->setCheckable(row.checked);
        action->setChecked(row.checked);
        actions.push_back(action);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    // A dismissed menu gives a null action, which matches no row and answers none.
    for (size_t i = 0; i < actions.size(); ++i)
        if (chosen != nullptr && actions[i] == chosen)
            return i;
    return std::nullopt;
}
