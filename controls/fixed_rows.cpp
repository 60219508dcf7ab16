/*
 * Paints item view rows from the option's palette and font and the display text alone, with no
 * icon or check mark, and gives each row the same height while the width stays the base
 * delegate's.
 */
#include "controls/fixed_rows.h"

#include <QAbstractItemView>
#include <QPainter>

namespace korvane {

FixedRowDelegate::FixedRowDelegate(int rowHeight, QObject* parent) : QStyledItemDelegate(parent), rowHeight_(rowHeight)
{}

void FixedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    painter->save();
    painter->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setFont(option.font);
    painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = option.rect.adjusted(2, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_);
}

void setFixedRows(QAbstractItemView* view, int rowHeight)
{
    // The view becomes the delegate's parent and deletes it with itself; setItemDelegate does not
    // take ownership.
    view->setItemDelegate(new FixedRowDelegate(rowHeight, view));
}

} // namespace korvane
