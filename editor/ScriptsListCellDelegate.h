// How the editor's two lists (open scripts, recent files) paint a cell: the list colours, white on the
// desktop's highlight for the selected row, the text cut to the cell.
#pragma once

#include <QStyledItemDelegate>

class ScriptsListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // No wider than the list: a long text is cut to the cell instead of widening the rows.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
