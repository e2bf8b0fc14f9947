// The one door through which popup menus open at the pointer, so tests can choose a row or dismiss.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

class PopupMenuService {
public:
    struct Row {
        QString text;
        bool checked = false;
    };

    struct Request {
        // In the order shown; at most one row normally carries the check mark.
        std::vector<Row> rows;
        // The window the menu belongs to; not owned.
        QWidget* parent = nullptr;
    };

    virtual ~PopupMenuService() = default;
    // Pops the menu up at the mouse position and answers the index of the chosen row; none when the menu
    // was dismissed without a choice.
    virtual std::optional<size_t> ShowPopup(const Request& request) = 0;

    // The installed service, or the one built on the toolkit's menu.
    static PopupMenuService& instance();
    // Installs `service`; none restores the toolkit's menu.
    static void setInstance(std::shared_ptr<PopupMenuService> service);
};

// Shows a QMenu at the pointer and waits for the choice.
class QMenuPopupMenuService final : public PopupMenuService {
public:
    std::optional<size_t> ShowPopup(const Request& request) override;
};
