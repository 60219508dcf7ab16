/*
 * Added lines wait in lines_ past shown_ until a queued flush announces them as one row insertion.
 * rowCount and data answer from shown_, so a view never meets a row before its insertion is
 * announced.
 */
#include "game/trace_list.h"

#include <QMetaObject>

namespace korvane {

void TraceList::add(const QString& line)
{
    lines_.push_back(line);
    scheduleFlush();
}

void TraceList::add(QString&& line)
{
    lines_.push_back(std::move(line));
    scheduleFlush();
}

void TraceList::scheduleFlush()
{
    if (flushPending_)
        return;
    flushPending_ = true;
    QMetaObject::invokeMethod(this, &TraceList::flush, Qt::QueuedConnection);
}

void TraceList::flush()
{
    // Reset before the early return, so that a flush finding nothing new still lets the next add
    // queue another.
    flushPending_ = false;
    const int total = count();
    if (total <= shown_)
        return;
    // With 3 rows shown and 5 lines held, this announces rows 3 to 4.
    beginInsertRows(QModelIndex(), shown_, total - 1);
    shown_ = total;
    endInsertRows();
}

void TraceList::clear()
{
    beginResetModel();
    lines_.clear();
    shown_ = 0;
    endResetModel();
}

int TraceList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant TraceList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= shown_ || role != Qt::DisplayRole)
        return {};
    return lines_[static_cast<std::size_t>(index.row())];
}

NumberedLines::NumberedLines(QString before, QString after) : before_(std::move(before)), after_(std::move(after)) {}

QString NumberedLines::operator()(int n) const
{
    if (n < kFirst || n > kLast)
        return before_ + QString::number(n) + after_;
    if (built_.empty())
        built_.resize(kLast - kFirst + 1);
    QString& line = built_[static_cast<std::size_t>(n - kFirst)];
    // A null string marks a line not yet built; -256 sits at index 0, 511 at 767.
    if (line.isNull())
        line = before_ + QString::number(n) + after_;
    return line;
}

} // namespace korvane
