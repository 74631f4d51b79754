#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/calculators/calculator_layout.h"
#include "core/finance/day_number.h"
#include "core/schedule/period_record.h"
#include "core/schedule/schedule_adjustments.h"

namespace qv {

inline constexpr const char* kCopyRangeMessage =
    " 'Copy From' and/or 'Copy To' are not within the range.";
inline constexpr const char* kPeriodDateMessage =
    "Date must be later than previous period's date,\n\r\n\rand it must be before next period's "
    "date.";

// The fields of "Period Details" in control order. Only the date, the payments, the rates and
// the advance are the user's to change (outputs: what a recalculation computes).
enum TPeriodDetailField : int {
    kDetailLabel,
    kDetailDate,
    kDetailPayment,
    kDetailExtraPayment,
    kDetailPrincipal,
    kDetailInterest,
    kDetailBalance,
    kDetailRate,
    kDetailPeriodRate,
    kDetailDailyRate,
    kDetailAccrualRate,
    kDetailAccruedInterest,
    kDetailRunningPayment,
    kDetailRunningPrincipal,
    kDetailRunningInterest,
    kDetailRunningAccrued,
    kDetailAdvance,
    kDetailFieldCount
};
std::span<const FieldSpec> PeriodDetailFields();
// A field's value in a row; the period and daily rates in percent. The label has none (0).
double PeriodDetailValue(const TPeriodRecord& row, int field);
// A typed value into its field of a row; fields the user does not edit are left alone.
void SetPeriodDetailValue(TPeriodRecord& row, int field, double value);

// The "Period Details" dialog's data: a private copy of a schedule's rows, one of them shown
// at a time. The window edits Shown() and the copy keeps the edits while it moves from period
// to period; only WriteBack changes the schedule's own rows.
class TbufAmortCFDetail {
  public:
    // ScheduleError::PeriodOutOfRange for an index outside the rows.
    TbufAmortCFDetail(const std::vector<TPeriodRecord>& rows, int index, bool actualBasis,
                      int paymentsPerYear);

    int Index() const { return index_; }
    int LastIndex() const { return static_cast<int>(rows_.size()) - 1; }
    bool IsFirst() const { return index_ == 0; }
    bool IsLast() const { return index_ == LastIndex(); }
    // The date is typed only under an actual-day rate basis.
    bool DateEditable() const { return actualBasis_; }
    TPeriodRecord& Shown() { return rows_[static_cast<std::size_t>(index_)]; }
    const TPeriodRecord& Shown() const { return rows_[static_cast<std::size_t>(index_)]; }
    const std::vector<TPeriodRecord>& Rows() const { return rows_; }

    // "Accrued Rate Equals Annual Rate": the two rates differ by less than 0.0001.
    static bool AccrualFollowsRate(const TPeriodRecord& row);
    // The shown period's date typed as `date`: kPeriodDateMessage unless it lies after the
    // previous period's date and before the next one's (a missing neighbour sets no bound);
    // "" when it may stand.
    std::string CheckDate(TDayNumber date) const;
    // Keeps the shown date as the period's due date too, then moves to the period before or
    // after; by year to the nearest period one year (and less than two) away by calendar, or
    // nowhere when there is none.
    void Prior(bool byYear);
    void Next(bool byYear);

    // The copy buttons: from-period `from` to `to` of the copy get `value`, amounts growing by
    // the annual increase from period to period (TPeriodField as WritePeriods takes it).
    // kCopyRangeMessage, nothing written, unless 1 <= from < to <= the last index and from is
    // below the last index.
    std::string Copy(TPeriodField field, int from, int to, double value,
                     double increasePercent = 0.0);

    // OK: the shown date becomes its period's due date too; then every row takes the copy's
    // date, due date, payment, calculated-payment flag, extra payment, rate, accrual rate and
    // advance.
    void WriteBack(std::vector<TPeriodRecord>& rows) const;

  private:
    void Move(int direction, bool byYear);

    std::vector<TPeriodRecord> rows_;
    int index_;
    bool actualBasis_;
    int paymentsPerYear_;
};

}  // namespace qv
