// The installed message dialog service.
#include "MessageDialogService.h"

#include "MessageBoxDialogService.h"

#include <mutex>

namespace {
// Keeps the one installed message dialog service behind a mutex; instance builds the message box
// service whenever none is installed, so setInstance with none restores it on the next call.
std::mutex g_mutex;
std::shared_ptr<MessageDialogService> g_service;
} // namespace

MessageDialogService& MessageDialogService::instance()
{
    std::lock_guard lock(g_mutex);
    if (!g_service)
        g_service = std::make_shared<MessageBoxDialogService>();
    return *g_service;
}

void MessageDialogService::setInstance(std::shared_ptr<MessageDialogService> service)
{
    std::lock_guard lock(g_mutex);
    g_service = std::move(service);
}
