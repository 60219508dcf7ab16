#pragma once
// The trace list: French lines written by the bidding, the computer player, the
// glides and refused presses. It only grows, so appending must stay cheap: a light
// list model that a view may show, rather than one widget item per line.
#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace korvane {

class TraceList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void add(const QString& line);
    int count() const { return static_cast<int>(lines_.size()); }
    const QString& line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    const std::vector<QString>& lines() const { return lines_; }
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<QString> lines_;
};

} // namespace korvane
