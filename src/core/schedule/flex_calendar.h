#pragma once

#include <cstdint>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/schedule/flex_schedule_inputs.h"
#include "core/schedule/period_record.h"

namespace qv {

// A day count kept in a row's 16-bit field; CashFlowBeyond2079 for more days than it holds.
std::int16_t RowDays(int days);

// The dates of a flexible schedule's rows. Each row after the first payment is one payment
// period after the row before it, keeping the first payment's day of the month, or its month
// ends when it falls on one and the month-end rule is set; a row takes its period and payment
// numbers, its loan year and label and, under the actual bases, the days since the row before.
class TFlexCalendar {
  public:
    TFlexCalendar();

    // No row may fall after this date.
    TDayNumber DateLimit() const { return dateLimit_; }

    // Starts the stepping from the inputs' first payment date.
    void Start(const TFlexScheduleInputs& in);
    // Dates, numbers, label and days of the row after `prev`; CashFlowBeyond2079 when the date
    // would fall after the date limit or the calendar gives no later date.
    void Step(const TFlexScheduleInputs& in, const TPeriodRecord& prev, TPeriodRecord& cur);
    // Under the actual bases a row counts the days since the row before it.
    static void SetDays(const TFlexScheduleInputs& in, const TPeriodRecord& prev,
                        TPeriodRecord& cur);

  private:
    // The label of `cur`: mostly the last label counted up by one period.
    void WriteLabel(TPeriodRecord& cur);

    TDateMath dates_;
    TDayNumber dateLimit_;
    // Rows step from month end to month end.
    bool monthEnds_ = false;
    // Rows this many days apart, without the date stepping (0: with it).
    int fixedStep_ = 0;
    // Rows dated before this are in the same loan year as the row before them.
    TDayNumber yearCheck_ = kNoDate;
    // The label of period nextLabelPeriod_ in loan year labelYear_ (none when 0).
    TPeriodLabel label_;
    int nextLabelPeriod_ = 0;
    int labelYear_ = 0;
};

}  // namespace qv
