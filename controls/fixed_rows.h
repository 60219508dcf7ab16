// Owner-drawn list rows of one fixed height: each row filled with the list's base
// colour (the highlight when selected) and its text drawn 2 pixels in from
// the left, at the row's top.
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace korvane {

class FixedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    FixedRowDelegate(int rowHeight, QObject* parent);

    int rowHeight() const { return rowHeight_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_;
};

// Gives a list view rows of a fixed height, drawn as above.
void setFixedRows(QAbstractItemView* view, int rowHeight);

} // namespace korvane
