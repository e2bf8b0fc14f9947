// Cell painting of the editor's lists.
#include "ScriptsListCellDelegate.h"

#include "AppColors.h"
#include "SystemColors.h"

#include <QPainter>

void ScriptsListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->fillRect(option.rect, (selected ? SystemColors::highlight() : AppColors::ScriptsListBackgroundCellColor())
                                       .toQColor());
    painter->setPen((selected ? Color::white() : AppColors::ScriptsListTextForeColor()).toQColor());
    painter->setFont(option.font);
    // The text starts where the list would put it and is shortened to what the cell can show.
    const QRect textRect = option.rect.adjusted(4, 0, -4, 0);
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                       textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize ScriptsListCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
}
