#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "core/calculators/entry_mask.h"
#include "core/schedule/schedule_adjustments.h"

namespace qv {

// The Adjustments Form's entries laid out three to a line, each as period, date and value.
// The entries are the form's own; the rows give their labels.
class AdjustmentsTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kGroups = 3;
    static constexpr int kColumns = 3 * kGroups;
    enum Column { kPeriod, kDate, kValue };

    AdjustmentsTableModel(std::vector<TShownRow>& entries, const std::vector<TPeriodRecord>& rows,
                          TAdjustKind kind, bool datesEditable, const std::string& valuePicture,
                          const std::string& datePicture, QObject* parent = nullptr);

    // The entry a cell shows; -1 for a blank cell.
    int EntryAt(const QModelIndex& index) const;
    static Column ColumnKind(int column) { return static_cast<Column>(column % 3); }
    const EntryMask& MaskOf(int column) const;
    // The entries were changed behind the model's back.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<TShownRow>& entries_;
    const std::vector<TPeriodRecord>& rows_;
    TAdjustKind kind_;
    bool datesEditable_;
    EntryMask value_;
    EntryMask date_;
};

// Edits a cell in an entry field of the column's mask.
class AdjustmentsDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// The table: the cursor moves only over cells the user may change, and Tab, the arrows,
// Home and End wrap from the end of a line to the start of the next and back. Columns keep
// their share of the width.
class AdjustmentsTableView : public QTableView {
    Q_OBJECT

  public:
    explicit AdjustmentsTableView(QWidget* parent = nullptr);

    // Ends an edit in progress, keeping what was typed.
    void CommitEdit();
    // The first cell the user may change.
    QModelIndex FirstEditable() const;
    // A key typed on a cell is opening its editor: the key starts a new value.
    bool Typing() const { return typing_; }

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool Editable(int row, int column) const;
    // The next editable cell from (row, column) in reading order, `step` +1 or -1; invalid
    // when there is none.
    QModelIndex Step(int row, int column, int step) const;
    void FitColumns();

    bool typing_ = false;
};

}  // namespace qv
