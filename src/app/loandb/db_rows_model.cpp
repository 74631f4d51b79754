/*
 * Presents a table's rows to a Qt view without holding them. SetRows stores a row count and a
 * callback, and data asks the callback for a row only when a cell of it is shown. The last row
 * fetched is kept, so the cells of one row cost one call. Column count, header names, alignment
 * and text all come from the table definition, which is held by reference and must outlive the
 * model. SizeColumnsToFields sets a grid's widths from the same definition.
 */
#include "app/loandb/db_rows_model.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "core/loandb/column_values.h"

namespace qv {

DbRowsModel::DbRowsModel(const TTableDef& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

// The change happens inside a model reset so attached views drop what they showed. The cache is
// cleared because a row number may now mean another row from the new source.
void DbRowsModel::SetRows(int count, RowSource source) {
    beginResetModel();
    count_ = count;
    source_ = std::move(source);
    cachedRow_ = -1;
    cached_.clear();
    endResetModel();
}

int DbRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

int DbRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.Columns.size());
}

// Calls the source only when the row differs from the last one. The reference returned is valid
// only until another row is asked for.
const std::vector<TDbValue>& DbRowsModel::Row(int row) const {
    if (row != cachedRow_) {
        cached_ = source_(row);
        cachedRow_ = row;
    }
    return cached_;
}

QVariant DbRowsModel::data(const QModelIndex& index, int role) const {
    // Rows at or past count_ give nothing, so the source is never asked for them.
    if (!index.isValid() || index.row() >= count_) {
        return {};
    }
    const TColumnDef& column = table_.Columns[static_cast<std::size_t>(index.column())];
    // Numeric columns are right-aligned and all others left-aligned, both vertically centred.
    if (role == Qt::TextAlignmentRole) {
        return column.Kind == TColumnKind::Numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const std::vector<TDbValue>& values = Row(index.row());
    // at throws std::out_of_range when the source returned fewer values than there are columns,
    // and the catch below turns that into an empty cell too.
    try {
        return QString::fromStdString(
            ColumnText(values.at(static_cast<std::size_t>(index.column())), column));
    } catch (const std::exception&) {
        // A value the column cannot hold is shown as missing rather than stopping the grid.
        return {};
    }
}

QVariant DbRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    // Row headers count from one: section 0 shows 1.
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    const std::string_view name = table_.Columns[static_cast<std::size_t>(section)].Name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void SizeColumnsToFields(QTableView* grid, const TTableDef& table) {
    constexpr int kWidestCharacters = 30;
    const QFontMetrics metrics = grid->fontMetrics();
    const int character = metrics.averageCharWidth();
    for (std::size_t i = 0; i < table.Columns.size(); ++i) {
        const TColumnDef& column = table.Columns[i];
        // A date shows as "mm/dd/yyyy"; a number gains its separators.
        const int shown = column.Kind == TColumnKind::Date ? 10 : column.Width + 1;
        const int name = static_cast<int>(column.Name.size());
        // Takes the larger of the shown width and the name length, capped at 30 characters. For
        // example, a width-8 numeric field named "BALANCE" gives max(9, 7) = 9 characters, each
        // the font's average width, plus 12 pixels.
        const int characters = std::min(std::max(shown, name), kWidestCharacters);
        grid->horizontalHeader()->resizeSection(static_cast<int>(i), characters * character + 12);
    }
}

}  // namespace qv
