// The installed message dialog service.
#include "MessageDialogService.h"

#include "MessageBoxDialogService.h"

#include <mutex>

namespace {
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

MessageDialogService::Button ScriptedMessageDialogService::ShowModal(const Request& request)
{
    requests.push_back(request);
    if (answers.empty())
        return Button::Action;
    const Button answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<QString> ScriptedMessageDialogService::messages() const
{
    std::vector<QString> texts;
    for (const Request& r : requests)
        texts.push_back(r.message);
    return texts;
}
