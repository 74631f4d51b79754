/*
 * Serves the schedule grid's cells straight from the buffer's period list. ShowRange picks a run
 * of record indexes, rowCount reports its length, and data maps each row to a record by adding
 * first_, then formats it with the money or date mask and aligns it. Each range change is wrapped
 * in a model reset, so the view reads every cell again instead of keeping rows from the old range.
 */
#include "app/amortization/schedule_grid_model.h"

#include <array>
#include <cmath>

#include "core/amortization/flex_amort_buffer.h"

namespace qv {

namespace {

// Indexed by the Column enum, so headerData can return kHeadings[section] once it has checked
// section against kColumns.
const std::array<QString, ScheduleGridModel::kColumns> kHeadings = {
    QStringLiteral("#/YR"),      QStringLiteral("Date"),     QStringLiteral("Payment"),
    QStringLiteral("Principal"), QStringLiteral("Interest"), QStringLiteral("Balance")};

constexpr int kLabelCellLength = 10;
// An extra payment below this, either way, is rounding left over, not a payment.
constexpr double kExtraPaymentThreshold = 0.001;

}  // namespace

// The marks are added after the label and the cut comes last, so a long label can lose them: a
// 9-character label with both marks is 11 characters long and keeps only the double dagger.
QString PeriodCellText(const TPeriodRecord& record) {
    QString text = QString::fromStdString(record.Label);
    if (record.RateChanged != 0) {
        text += QChar(0x2021);
    }
    // With the 0.001 threshold, an extra payment of -0.0004 gets no mark, while 0.01 or -25 does.
    if (std::fabs(record.ExtraPayment) > kExtraPaymentThreshold) {
        text += QChar(0x2020);
    }
    return text.left(kLabelCellLength);
}

ScheduleGridModel::ScheduleGridModel(const TbufFlexAmort& buffer, const std::string& moneyPicture,
                                     const std::string& datePicture, QObject* parent)
    : QAbstractTableModel(parent), buffer_(buffer), money_(moneyPicture), date_(datePicture) {}

void ScheduleGridModel::ShowRange(int first, int last) {
    beginResetModel();
    first_ = first;
    // For first 12 and last 23, twelve rows show, and row 0 reads record 12 through RecordAt.
    count_ = last < first ? 0 : last - first + 1;
    endResetModel();
}

int ScheduleGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

int ScheduleGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ScheduleGridModel::data(const QModelIndex& index, int role) const {
    // The range is checked against the list as it is now, which a recalculation may have
    // shortened before the view hears of it.
    const int record = RecordAt(index.row());
    // A row outside the list gives an empty variant, so the view draws a blank cell instead of
    // reading past the end.
    if (!index.isValid() || record < 0 || record >= static_cast<int>(buffer_.Periods().size())) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return CellText(buffer_.Periods()[record], index.column());
    }
    if (role == Qt::TextAlignmentRole) {
        // The label column sits left and the date and money columns sit right; headerData uses the
        // same split so each heading lines up over its cells.
        return index.column() == kLabel ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                        : int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QString ScheduleGridModel::CellText(const TPeriodRecord& record, int column) const {
    switch (column) {
        case kLabel:
            return PeriodCellText(record);
        case kDate:
            return QString::fromStdString(date_.Format(record.Date));
        case kPayment:
            return QString::fromStdString(money_.Format(record.Payment));
        case kPrincipal:
            return QString::fromStdString(money_.Format(record.Principal));
        case kInterest:
            return QString::fromStdString(money_.Format(record.Interest));
        case kBalance:
            return QString::fromStdString(money_.Format(record.Balance));
        default:
            return {};
    }
}

QVariant ScheduleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the column range get no text.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return kHeadings[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return section == kLabel ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                 : int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

}  // namespace qv
