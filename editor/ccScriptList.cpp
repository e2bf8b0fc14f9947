// The script list panel: loading, the drag reorder and its 50 ms hand-over.
#include "ccScriptList.h"

#include "EventGuard.h"
#include "RuntimeException.h"
#include "ScriptsListCellDelegate.h"
#include "clsScript.h"
#include "clsScriptManager.h"

#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

ccScriptList::ccScriptList(QWidget* parent)
    : QWidget(parent)
{
    resize(300, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lst = new QListWidget(this);
    lst->setFrameShape(QFrame::StyledPanel);
    lst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setDragDropMode(QAbstractItemView::InternalMove);
    lst->setDefaultDropAction(Qt::MoveAction);
    lst->setItemDelegate(new ScriptsListCellDelegate(lst));
    layout->addWidget(lst);

    trmReorder.setPeriod(50);
    trmReorder.setMode(Timer::Mode::Off);
    trmReorder.setAction([this] { Reorder(); });
    // The list moves the row itself; the order is handed over once the drop is done.
    connect(lst->model(), &QAbstractItemModel::rowsMoved, this, [this] { lst_RowsMoved(); });
}

ccScriptList::~ccScriptList() = default;

void ccScriptList::lst_RowsMoved()
{
    trmReorder.setMode(Timer::Mode::Single);
}

void ccScriptList::Load(const std::shared_ptr<clsScript>& script)
{
    const QScopedValueRollback loading(bLoading, true);
    m_oScript = script;
    lst->clear();
    m_tags.clear();
    clsScriptManager* manager = requireObject(requireObject(script.get(), "script")->ScriptManager(), "script manager");
    clsScriptList& list = manager->ScriptList();
    // The count is read on every pass: the list may change while rows are added.
    for (int64_t i = 0; i < list.ItemCount(); ++i) {
        const std::shared_ptr<clsScript> s = list.Item(i);
        auto* item = new QListWidgetItem(s->Title());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        lst->addItem(item);
        m_tags[item] = s;
    }
    lst->setCurrentRow(-1, QItemSelectionModel::Clear);
}

void ccScriptList::Reorder()
{
    const std::shared_ptr<clsScript> script = m_oScript.lock();
    if (!script)
        return;
    std::vector<std::shared_ptr<clsScript>> order;
    for (int i = 0; i < lst->count(); ++i) {
        const auto tag = m_tags.find(lst->item(i));
        std::shared_ptr<clsScript> s = tag == m_tags.end() ? nullptr : tag->second.lock();
        if (!s)
            return; // a row whose script closed: the list stays as it is
        order.push_back(std::move(s));
    }
    requireObject(script->ScriptManager(), "script manager")->ReOrderList(order);
}
