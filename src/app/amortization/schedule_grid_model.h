#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "core/calculators/entry_mask.h"

namespace qv {

class TbufFlexAmort;
struct TPeriodRecord;

// The first column of a schedule row: the period label, then "‡" when the row carries a
// rate change and "†" when it carries an extra payment (beyond a tenth of a cent either way),
// cut to 10 characters.
QString PeriodCellText(const TPeriodRecord& record);

// The rows of the schedule grid: the period records of the selected range, read from the
// buffer's period list whenever the view asks for a cell. Nothing is copied, so a range of
// any length costs the same to show.
class ScheduleGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kLabel, kDate, kPayment, kPrincipal, kInterest, kBalance, kColumns };

    // Money in `moneyPicture`, dates in `datePicture`.
    ScheduleGridModel(const TbufFlexAmort& buffer, const std::string& moneyPicture,
                      const std::string& datePicture, QObject* parent = nullptr);

    // Shows the records first to last (indexes into the period list); none when last < first.
    void ShowRange(int first, int last);
    void ShowNothing() { ShowRange(0, -1); }
    // The period list index of a row.
    int RecordAt(int row) const { return first_ + row; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString CellText(const TPeriodRecord& record, int column) const;

    const TbufFlexAmort& buffer_;
    EntryMask money_;
    EntryMask date_;
    int first_ = 0;
    int count_ = 0;
};

}  // namespace qv
