// An item of the Open Recent submenu: a recent file's entry, the separator or "Clear Menu".
#pragma once

#include <QAction>
#include <QString>

class clsRecentMenu : public QAction {
public:
    explicit clsRecentMenu(const QString& text, QObject* parent = nullptr);

    // The file the entry opens, as an absolute path; empty on the separator and on "Clear Menu".
    QString fRecent;
};
