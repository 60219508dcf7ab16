#include "game/trace_list.h"

namespace korvane {

void TraceList::add(const QString& line)
{
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    lines_.push_back(line);
    endInsertRows();
}

void TraceList::clear()
{
    beginResetModel();
    lines_.clear();
    endResetModel();
}

int TraceList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TraceList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count() || role != Qt::DisplayRole)
        return {};
    return lines_[static_cast<std::size_t>(index.row())];
}

} // namespace korvane
