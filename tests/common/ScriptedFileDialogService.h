// A file dialog stand-in for tests: it records every request and answers the queued paths in order.
#pragma once

#include "FileDialogService.h"

#include <deque>
#include <vector>

// With no path queued it answers as a cancelled dialog.
class ScriptedFileDialogService final : public FileDialogService {
public:
    QString ShowModal(const Request& request) override
    {
        m_requests.push_back(request);
        if (m_answers.empty())
            return {};
        const QString answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // Queues the answer of a later dialog; an empty path answers that dialog as cancelled.
    void enqueue(const QString& path) { m_answers.push_back(path); }
    const std::vector<Request>& requests() const { return m_requests; }

private:
    std::deque<QString> m_answers;
    std::vector<Request> m_requests;
};
