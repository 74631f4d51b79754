#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "core/loandb/db_connection.h"
#include "core/loandb/loandb_schema.h"

class QTableView;

namespace qv {

// Each column as wide as its field and its name need, up to a limit, so short fields take
// little room; measured from the table, not from its rows, so a long list sizes at once.
void SizeColumnsToFields(QTableView* grid, const TTableDef& table);

// A whole table in a grid: one column per column of the table, headed by its name, each value
// shown as the table keeps it. Rows are made when the grid asks for them, so a list of twenty
// thousand loans costs only the rows on show.
class DbRowsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using RowSource = std::function<std::vector<TDbValue>(int row)>;

    DbRowsModel(const TTableDef& table, QObject* parent);

    void SetRows(int count, RowSource source);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::vector<TDbValue>& Row(int row) const;

    const TTableDef& table_;
    int count_ = 0;
    RowSource source_;
    // The grid asks for a row cell by cell.
    mutable int cachedRow_ = -1;
    mutable std::vector<TDbValue> cached_;
};

}  // namespace qv
