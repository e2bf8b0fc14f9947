// A popup menu stand-in for tests: it records every request and answers the queued choices in order.
#pragma once

#include "PopupMenuService.h"

#include <deque>
#include <vector>

// Each queued answer is the text of the row to choose; an empty text, a text no row has, or no queued
// answer dismisses the menu.
class ScriptedPopupMenuService final : public PopupMenuService {
public:
    std::optional<size_t> ShowPopup(const Request& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        for (size_t i = 0; i < request.rows.size(); ++i)
            if (!answer.isEmpty() && request.rows[i].text == answer)
                return i;
        return std::nullopt;
    }

    std::deque<QString> answers;
    std::vector<Request> requests;
};
