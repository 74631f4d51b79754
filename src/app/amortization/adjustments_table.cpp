/*
 * Lays a flat list of adjustment entries out as a grid of three groups per line, each group
 * holding a period label, a date and a value, and edits them in place. The model maps a cell to an
 * entry by row * kGroups + column / 3 and writes edits straight into the shared entries vector;
 * the rows vector only supplies the labels. The delegate edits a cell in an EntryField using the
 * column's mask. The view keeps the cursor on editable cells, carries it across lines in reading
 * order and keeps the column widths proportional. The view's edit override sets typing_ before the
 * delegate fills the editor, so a typed key starts a fresh value.
 */
#include "app/amortization/adjustments_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"
#include "core/amortization/adjustments_form.h"

namespace qv {

AdjustmentsTableModel::AdjustmentsTableModel(std::vector<TShownRow>& entries,
                                             const std::vector<TPeriodRecord>& rows,
                                             TAdjustKind kind, bool datesEditable,
                                             const std::string& valuePicture,
                                             const std::string& datePicture, QObject* parent)
    : QAbstractTableModel(parent),
      entries_(entries),
      rows_(rows),
      kind_(kind),
      datesEditable_(datesEditable),
      value_(valuePicture),
      date_(datePicture) {}

int AdjustmentsTableModel::EntryAt(const QModelIndex& index) const {
    if (!index.isValid()) {
        return -1;
    }
    // Example with kGroups 3: the cell at row 2, column 7 is group 7 / 3 = 2, so entry 2 * 3 + 2 =
    // 8. Cells past the last entry on the final line give -1.
    const int entry = index.row() * kGroups + index.column() / 3;
    return entry < static_cast<int>(entries_.size()) ? entry : -1;
}

const EntryMask& AdjustmentsTableModel::MaskOf(int column) const {
    // Every date column uses the date picture, and the period and value columns both use the value
    // picture.
    return ColumnKind(column) == kDate ? date_ : value_;
}

// A full reset rather than dataChanged, since a copy may have changed any number of entries; views
// lose their current index, which the caller restores.
void AdjustmentsTableModel::Refresh() {
    beginResetModel();
    endResetModel();
}

// Every entry has its place: the lines are as many as its entries need, the last one filled
// with blanks.
int AdjustmentsTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // Rounds up: 7 entries make (7 + 2) / 3 = 3 lines, the last holding one entry and two blank
    // groups. No entries make no lines.
    return static_cast<int>((entries_.size() + kGroups - 1) / kGroups);
}

int AdjustmentsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant AdjustmentsTableModel::data(const QModelIndex& index, int role) const {
    const int entry = EntryAt(index);
    if (entry < 0) {
        return {};
    }
    const TShownRow& shown = entries_[static_cast<std::size_t>(entry)];
    const Column column = ColumnKind(index.column());
    // Alignment is answered before the role check so it covers every column; only the period label
    // is left-aligned.
    if (role == Qt::TextAlignmentRole) {
        return column == kPeriod ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                 : int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::EditRole) {
        // The edit role gives raw numbers, with the date as its day number in a double, for the
        // delegate to load into its field.
        return column == kDate ? QVariant(static_cast<double>(shown.Date)) : QVariant(shown.Value);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case kPeriod:
            // A label is read only when the entry's index lies inside the rows; otherwise the
            // period cell is blank.
            return shown.Index < rows_.size() ? QString::fromStdString(rows_[shown.Index].Label)
                                              : QString();
        case kDate:
            return QString::fromStdString(date_.Format(shown.Date));
        case kValue:
            return QString::fromStdString(value_.Format(shown.Value));
    }
    return {};
}

bool AdjustmentsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int entry = EntryAt(index);
    // Refuses any role but EditRole, blank cells, and cells whose flags are not editable. So the
    // period column, and the date column unless datesEditable_, cannot change even through a
    // direct call.
    if (role != Qt::EditRole || entry < 0 || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    TShownRow& shown = entries_[static_cast<std::size_t>(entry)];
    if (ColumnKind(index.column()) == kDate) {
        // The field's double is truncated to a day number.
        shown.Date = static_cast<TDayNumber>(value.toDouble());
    } else {
        shown.Value = value.toDouble();
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags AdjustmentsTableModel::flags(const QModelIndex& index) const {
    if (EntryAt(index) < 0) {
        return Qt::NoItemFlags;
    }
    const Column column = ColumnKind(index.column());
    // For a real entry the value column is always editable, the date only when the dialog allowed
    // it, and the period never.
    const bool editable = column == kValue || (column == kDate && datesEditable_);
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant AdjustmentsTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Vertical headers and roles other than display fall back to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (ColumnKind(section)) {
        case kPeriod:
            return QStringLiteral("Period");
        case kDate:
            return QStringLiteral("Date");
        case kValue: {
            // The value column's heading depends on the adjustment kind.
            const std::string_view heading = AdjustmentValueHeading(kind_);
            return ToQString(heading);
        }
    }
    return {};
}

QWidget* AdjustmentsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    // The cast relies on the index coming from an AdjustmentsTableModel, the model this delegate's
    // view is given in the dialog.
    const auto* model = static_cast<const AdjustmentsTableModel*>(index.model());
    auto* editor = new EntryField(model->MaskOf(index.column()).Picture(), parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return editor;
}

void AdjustmentsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = static_cast<EntryField*>(editor);
    const auto* view = qobject_cast<const AdjustmentsTableView*>(parent());
    // When a key opened the editor, the field starts empty so the key the view passes on becomes
    // the first character of a new value.
    if (view != nullptr && view->Typing()) {
        field->clear();
        return;
    }
    // Opened by double click or the edit key instead, the field shows the cell's current number.
    field->SetValue(index.data(Qt::EditRole).toDouble());
}

void AdjustmentsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    // A text that does not read (a half-typed date) leaves the cell as it was.
    if (const std::optional<double> value = static_cast<EntryField*>(editor)->Value()) {
        model->setData(index, *value, Qt::EditRole);
    }
}

AdjustmentsTableView::AdjustmentsTableView(QWidget* parent) : QTableView(parent) {
    // The view is the delegate's parent, which setEditorData uses to ask Typing().
    setItemDelegate(new AdjustmentsDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any printable key opens the cell under the cursor, besides a double click and the platform's
    // edit key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Tab moves between cells, and moveCursor turns each move into a step to the next editable
    // cell.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough that a date column's share shows a whole date.
    const int date = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 14;
    // FitColumns gives each date column 11 % of the width less 22, so this minimum of date * 100 /
    // 11 + 22 leaves exactly date pixels per date column.
    setMinimumWidth(date * 100 / 11 + 22);
}

bool AdjustmentsTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // typing_ is true only during the base edit call, which is when the delegate creates the
    // editor and calls setEditorData. It is cleared right after, so later opens load the cell's
    // value.
    typing_ = trigger == AnyKeyPressed;
    const bool opened = QTableView::edit(index, trigger, event);
    typing_ = false;
    if (opened && trigger == AnyKeyPressed) {
        // The field selects its text once it has the focus; the keys typed after the first
        // go on from it instead of replacing it.
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
            // The zero-delay timer runs after the focus change. It is tied to the editor, so it is
            // dropped if the editor closes first.
            QTimer::singleShot(0, editor, [editor] {
                editor->deselect();
                editor->end(false);
            });
        }
    }
    return opened;
}

void AdjustmentsTableView::CommitEdit() {
    // With no edit in progress this does nothing.
    if (state() != EditingState) {
        return;
    }
    if (QWidget* editor = indexWidget(currentIndex())) {
        // commitData runs the delegate's setModelData, so an unreadable text leaves the entry
        // unchanged before the editor closes.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool AdjustmentsTableView::Editable(int row, int column) const {
    // Goes by the model's flags, so blank cells and read-only columns count as not editable.
    return model() != nullptr && (model()->flags(model()->index(row, column)) & Qt::ItemIsEditable);
}

QModelIndex AdjustmentsTableView::Step(int row, int column, int step) const {
    if (model() == nullptr) {
        return {};
    }
    const int columns = model()->columnCount();
    const int cells = model()->rowCount() * columns;
    // Walks the cells as one sequence numbered row * columns + column, so a step past a line's end
    // carries into the next line. With 9 columns, row 0, column 8 and step 1 give cell 9, which is
    // row 1, column 0. The walk ends at either end of the grid with an invalid index.
    for (int cell = row * columns + column + step; cell >= 0 && cell < cells; cell += step) {
        if (Editable(cell / columns, cell % columns)) {
            return model()->index(cell / columns, cell % columns);
        }
    }
    return {};
}

QModelIndex AdjustmentsTableView::FirstEditable() const {
    // Column -1 makes the walk start at cell 0 itself.
    return Step(0, -1, 1);
}

QModelIndex AdjustmentsTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // Without a current cell, every move lands on the first editable cell.
        return FirstEditable();
    }
    const int row = current.row();
    const int column = current.column();
    QModelIndex target;
    switch (action) {
        case MoveNext:
        case MoveRight:
            target = Step(row, column, 1);
            break;
        case MovePrevious:
        case MoveLeft:
            target = Step(row, column, -1);
            break;
        case MoveHome:
            // Home and End search from just outside the line: Home forward from column -1, End
            // backward from columnCount. Each finds the line's first or last editable cell, or
            // carries into the next or previous line if this line has none.
            target = Step(row, -1, 1);
            break;
        case MoveEnd:
            target = Step(row, model()->columnCount(), -1);
            break;
        case MoveUp:
        case MoveDown: {
            const int next = row + (action == MoveUp ? -1 : 1);
            // Up and Down keep the column and move only when the cell above or below is editable,
            // so they stop at a blank group on the last line.
            if (next >= 0 && next < model()->rowCount() && Editable(next, column)) {
                target = model()->index(next, column);
            }
            break;
        }
        default:
            // Page keys and the other actions keep the base behaviour.
            return QTableView::moveCursor(action, modifiers);
    }
    // A move with nowhere to go leaves the cursor where it was.
    return target.isValid() ? target : current;
}

void AdjustmentsTableView::keyPressEvent(QKeyEvent* event) {
    // Enter ends the cell's edit; it does not press the form's OK as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() == EditingState) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void AdjustmentsTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Refits after the base class has applied the new size, since FitColumns reads width().
    FitColumns();
}

// Period 8 %, date 11 % and value 14 % of the width left beside the scroll bar.
void AdjustmentsTableView::FitColumns() {
    // 22 pixels are kept for the always-on vertical scroll bar, and the shared width never goes
    // below zero.
    const int width = std::max(0, this->width() - 22);
    constexpr int kShares[] = {8, 11, 14};
    for (int column = 0; column < AdjustmentsTableModel::kColumns; ++column) {
        // Example: at a width of 722, 700 is shared, giving 56, 77 and 98 pixels to period, date
        // and value in each of the three groups. Integer division leaves any remainder unused.
        setColumnWidth(column, width * kShares[column % 3] / 100);
    }
}

}  // namespace qv
