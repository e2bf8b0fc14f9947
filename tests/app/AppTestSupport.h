// Shared fakes of the app tests: message dialogs answered from a script, and a picture drawn for a test.
#pragma once

#include "MessageDialogService.h"
#include "Picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace apptest {

// Records every dialog and answers from a queue; with the queue empty it answers Closed.
class ScriptedDialogs : public MessageDialogService {
public:
    Button ShowModal(const Request& request) override
    {
        shown.push_back(request);
        if (onShow)
            onShow(request);
        if (answers.empty())
            return Button::Closed;
        const Button b = answers.front();
        answers.pop_front();
        return b;
    }
    std::vector<Request> shown;
    std::deque<Button> answers;
    std::function<void(const Request&)> onShow;
};

// Installs a ScriptedDialogs for the life of the object.
struct DialogScope {
    DialogScope()
        : dialogs(std::make_shared<ScriptedDialogs>())
    {
        MessageDialogService::setInstance(dialogs);
    }
    ~DialogScope() { MessageDialogService::setInstance(nullptr); }
    std::shared_ptr<ScriptedDialogs> dialogs;
};

// A picture with a pattern no two places share: a gradient with stripes, so a shifted or scaled copy differs.
inline std::shared_ptr<Picture> patternPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 255) / std::max(1, w - 1), (y * 255) / std::max(1, h - 1), ((x / 7 + y / 5) % 2) * 200));
    return std::make_shared<Picture>(image);
}

} // namespace apptest
