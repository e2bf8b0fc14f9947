// A window or control that answers menu commands by item name, and enables items on each menu refresh.
#pragma once

#include <QString>

class IMenuHandlerHost {
public:
    virtual ~IMenuHandlerHost() = default;
    // Whether a handler is bound to that item name (names are compared without regard to case).
    virtual bool hasMenuHandler(const QString& name) const = 0;
    // Runs the handler bound to the name; true when it handled the command, so no other handler is asked.
    virtual bool callMenuHandler(const QString& name) = 0;
    // The menu-enabling pass of this host, run on each refresh while it is in front or has the focus.
    virtual void enableMenuItems() = 0;
};
