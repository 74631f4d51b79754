#include "core/schedule/flex_calendar.h"

#include <limits>

#include "core/finance/frequency_tables.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

constexpr int kLastDateYear = 2079;
// Whole years elapsed only change near an anniversary of the first payment: they are measured
// again from this many days before one.
constexpr int kAnniversaryMargin = 3;

// The days between rows of a period that is a fixed number of days; 0 for the others.
int FixedStepDays(int period) {
    switch (period) {
        case kPeriodDaily:
            return 1;
        case kPeriodWeekly:
            return 7;
        case kPeriodBiWeekly:
            return 14;
        case kPeriodEvery4Weeks:
            return 28;
        default:
            return 0;
    }
}

}  // namespace

std::int16_t RowDays(int days) {
    if (days > std::numeric_limits<std::int16_t>::max()) {
        RaiseScheduleError(ScheduleError::CashFlowBeyond2079);
    }
    return static_cast<std::int16_t>(days);
}

TFlexCalendar::TFlexCalendar() : dateLimit_(DMYToDate(1, 1, kLastDateYear)) {}

void TFlexCalendar::Start(const TFlexScheduleInputs& in) {
    dates_.Anchor(in.FirstPmtDate);
    monthEnds_ = in.MonthEndAdjust != 0 && IsMonthEnd(in.FirstPmtDate);
    // Under the month-end rule a weekend rule moves weekly dates too.
    const bool weekendMoves = monthEnds_ && in.WeekendAdjust != kWeekendNoAdjustment;
    fixedStep_ =
        weekendMoves && in.PaymentPeriod != kPeriodDaily ? 0 : FixedStepDays(in.PaymentPeriod);
    yearCheck_ = kNoDate;
    nextLabelPeriod_ = 0;
}

void TFlexCalendar::Step(const TFlexScheduleInputs& in, const TPeriodRecord& prev,
                         TPeriodRecord& cur) {
    cur.PeriodNumber = static_cast<std::int16_t>(prev.PeriodNumber + 1);
    cur.PaymentCount = static_cast<std::int16_t>(prev.PaymentCount + 1);
    TDayNumber date = kNoDate;
    if (fixedStep_ > 0) {
        // As the date stepping has it, without a call for every row.
        date = prev.Date >= 0 ? prev.Date + fixedStep_ : kNoDate;
    } else if (monthEnds_) {
        date = dates_.NextMonthEndPaymentDate(in.PaymentPeriod, prev.Date, in.WeekendAdjust,
                                              in.TwiceMonthlyDays);
    } else {
        date = dates_.NextPaymentDate(in.PaymentPeriod, prev.Date, in.WeekendAdjust,
                                      in.TwiceMonthlyDays);
    }
    // A calendar that gives no later date would never reach the end of the loan.
    if (date == kNoDate || date <= prev.Date || date > dateLimit_) {
        RaiseScheduleError(ScheduleError::CashFlowBeyond2079);
    }
    cur.Date = date;
    if (date < yearCheck_) {
        cur.YearNumber = prev.YearNumber;
    } else {
        int days = 0;
        int months = 0;
        int years = 0;
        DateDiff(in.FirstPmtDate, date, days, months, years);
        cur.YearNumber = static_cast<std::int16_t>(years + 1);
        yearCheck_ = AddMonthsClamped(in.FirstPmtDate, 0, years + 1) - kAnniversaryMargin;
    }
    WriteLabel(cur);
    SetDays(in, prev, cur);
}

void TFlexCalendar::WriteLabel(TPeriodRecord& cur) {
    if (cur.YearNumber != labelYear_ || cur.PeriodNumber != nextLabelPeriod_) {
        label_.SetPeriod(cur.PeriodNumber, cur.YearNumber);
    }
    cur.Label = label_;
    // The next period's label is made ready now, a row before it is copied out: copied at once,
    // the copy would wait for every byte just written to be stored.
    labelYear_ = cur.YearNumber;
    nextLabelPeriod_ = label_.CountUpPeriod() ? cur.PeriodNumber + 1 : 0;
}

void TFlexCalendar::SetDays(const TFlexScheduleInputs& in, const TPeriodRecord& prev,
                            TPeriodRecord& cur) {
    if (IsActualBasis(in.RateBasis)) {
        cur.Days = RowDays(cur.Date - prev.Date);
    }
}

}  // namespace qv
