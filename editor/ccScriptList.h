// The editor window's side panel of open scripts: their titles in the manager's order, reordered by
// dragging; the new order becomes the open-script list's, which the prompter steps through.
#pragma once

#include "Timer.h"

#include <QWidget>
#include <memory>
#include <unordered_map>

class QListWidget;
class QListWidgetItem;
class clsScript;

// Selecting a row does nothing further. The panel keeps its window's script without owning it.
class ccScriptList : public QWidget {
    Q_OBJECT
public:
    explicit ccScriptList(QWidget* parent = nullptr);
    ~ccScriptList() override;

    // Remembers `script` and lists every open script of its manager, in list order, none selected.
    // NilObjectException for a script without a manager.
    virtual void Load(const std::shared_ptr<clsScript>& script);
    // Hands the rows' order to the manager, which makes it the open-script list's and reloads every
    // panel. Nothing without a script; nothing when a row's script has gone meanwhile.
    virtual void Reorder();

    QListWidget* lst = nullptr;
    Timer trmReorder;
    bool bLoading = false;

private:
    void lst_RowsMoved();

    std::weak_ptr<clsScript> m_oScript;
    // Each row's script, by row item (items keep their identity when moved).
    std::unordered_map<const QListWidgetItem*, std::weak_ptr<clsScript>> m_tags;
};
