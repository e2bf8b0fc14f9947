// A message dialog stand-in for tests: it records every request and answers the queued buttons in order.
#pragma once

#include "MessageDialogService.h"

#include <deque>
#include <vector>

// With no button queued it answers the action button.
class ScriptedMessageDialogService final : public MessageDialogService {
public:
    Button ShowModal(const Request& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return Button::Action;
        const Button answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The main texts of the dialogs shown, in order.
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const Request& r : requests)
            texts.push_back(r.message);
        return texts;
    }

    std::deque<Button> answers;
    std::vector<Request> requests;
};
