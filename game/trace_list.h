#pragma once
// The trace list: French lines written by the bidding, the computer player, the
// glides and refused presses. It only grows, so appending must stay cheap: a light
// list model that a view may show, rather than one widget item per line. Views
// hear of new lines in batches, once the event loop runs, so a burst of lines
// inside one event costs one notification.
#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace korvane {

class TraceList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void add(const QString& line);
    void add(QString&& line);
    int count() const { return static_cast<int>(lines_.size()); }
    const QString& line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    const std::vector<QString>& lines() const { return lines_; }
    void clear();

    // Tells the views of the lines added since the last notification (also done
    // by the event loop after a burst of lines).
    void flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void scheduleFlush();

    std::vector<QString> lines_;
    int shown_ = 0; // rows the views know of
    bool flushPending_ = false;
};

// Trace lines made of a fixed text, a number and a fixed end, such as
// "Avant points par as    m vaut32". The bidding and the computer player write the
// same few hundred of them deal after deal, so each line is built on first use and
// then shared (adding a shared line to the trace costs no allocation). Numbers out
// of the kept range are built each time. For the GUI thread only.
class NumberedLines {
public:
    explicit NumberedLines(QString before, QString after = QString());
    QString operator()(int n) const;

private:
    static constexpr int kFirst = -256, kLast = 511;
    QString before_, after_;
    mutable std::vector<QString> built_;
};

} // namespace korvane
