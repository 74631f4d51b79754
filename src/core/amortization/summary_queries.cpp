/*
 * Answers point questions about a calculated loan's period list: a checked lookup of a row, the
 * row for a date, the interest accrued after a row's date, and the value of extra payments and of
 * remaining payments at a discount rate. Each function checks its row index through PeriodAt,
 * which raises a schedule error and returns nothing on failure. A discount percentage becomes a
 * per-period rate through the loan's payment period, compounding period and rate basis.
 */
#include "core/amortization/summary_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/date_math.h"
#include "core/finance/loan_equation.h"
#include "core/finance/present_value.h"
#include "core/finance/rate_equation.h"
#include "core/finance/rounding.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

// A discount rate (percent) at or below this discounts nothing.
constexpr double kLeastDiscountRate = 0.0001;

long double DiscountPeriodRate(const TbufFlexAmort& loan, double discountPercent) {
    const TFlexScheduleInputs in = loan.ScheduleInputs();
    TequRate rates;
    // The percentage becomes a fraction first (6 -> 0.06), which TequRate turns into the rate for
    // one payment period.
    return rates.PaymentPeriodRate(in.PaymentPeriod, in.CompoundingPeriod, in.RateBasis,
                                   discountPercent / 100.0L);
}

}  // namespace

const TPeriodRecord& PeriodAt(const std::vector<TPeriodRecord>& rows, int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        RaiseScheduleError(ScheduleError::PeriodOutOfRange);
    }
    const TPeriodRecord& row = rows[static_cast<std::size_t>(index)];
    if (row.PeriodNumber != index) {
        RaiseScheduleError(ScheduleError::PeriodsOutOfSync);
    }
    return row;
}

int RowIndexOnOrBefore(const std::vector<TPeriodRecord>& rows, TDayNumber date) {
    if (rows.empty()) {
        RaiseScheduleError(ScheduleError::ScheduleNotAllocated);
    }
    if (date < rows.front().Date) {
        RaiseScheduleError(ScheduleError::DateBeforeLoanStart);
    }
    int index = 0;
    // A linear scan from row 0 that stops at the first row whose successor is dated after `date`.
    // With rows dated 1, 31 and 61, a date of 45 gives index 1, and a date of 31 also gives 1.
    while (index + 1 < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(index) + 1].Date <= date) {
        ++index;
    }
    return index;
}

double InterestAccruedTo(const TbufFlexAmort& loan, int index, TDayNumber date) {
    // `row` is a copy, so nothing InterestOn does through its pointer reaches the loan's period
    // list.
    TPeriodRecord row = PeriodAt(loan.Periods(), index);
    if (date <= row.Date) {
        return 0.0;
    }
    const auto engine = loan.NewScheduleEngine();

    // The probe carries only what the engine needs for the span: its end date, the row's rate,
    // period and compounding, and the span in days and periods.
    TPeriodRecord probe;
    probe.Date = date;
    probe.AccrualRate = row.AccrualRate;
    probe.PaymentPeriod = row.PaymentPeriod;
    probe.Compounding = row.Compounding;
    // A date decades past a paid-off loan still fits the row's day count.
    probe.Days = static_cast<std::int16_t>(
        std::min<int>(date - row.Date, std::numeric_limits<std::int16_t>::max()));
    // The span in payment periods, as the calendar's odd-period count from the row's date to
    // `date`.
    probe.Periods = static_cast<double>(TDateMath().OddPeriods(row.Date, date, row.PaymentPeriod));
    return engine->InterestOn(&row, &probe);
}

double FutureValueOfExtraPayments(const TbufFlexAmort& loan, int index, double discountPercent) {
    const std::vector<TPeriodRecord>& rows = loan.Periods();
    // Called only for its checks; the row it returns is not used.
    PeriodAt(rows, index);
    const long double growth =
        1.0L +
        (discountPercent > kLeastDiscountRate ? DiscountPeriodRate(loan, discountPercent) : 0.0L);
    // With payments in advance, each extra payment grows one period more.
    const int advance = loan.AdvancePayment() ? 1 : 0;
    long double total = 0.0L;
    // For example, with index 2, a growth factor of 1.005 and no advance, row 0's extra grows by
    // 1.005^2, row 1's by 1.005 and row 2's not at all. A rate at or below the floor gives a
    // factor of 1 and a plain sum.
    for (int k = 0; k <= index; ++k) {
        total += rows[static_cast<std::size_t>(k)].ExtraPayment *
                 std::pow(growth, static_cast<long double>(index - k + advance));
    }
    return static_cast<double>(RoundDigits(2, false, total));
}

double DiscountedValueOfRemainingPayments(const TbufFlexAmort& loan, int index,
                                          double discountPercent) {
    PeriodAt(loan.Periods(), index);
    // Counted from the initial number of payments in CalcRecord, not from the rows' count. For
    // example, 360 payments at index 12 leave 348.
    const int remaining = loan.CalcRecord.Index(TbufFlexAmort::kNumPmts) - index;
    if (discountPercent <= kLeastDiscountRate || remaining <= 0) {
        return 0.0;
    }
    // A present value with no future value: `remaining` regular payments of the calculator's
    // payment amount at the per-period discount rate.
    const long double value = TequPV::PresentValue(remaining, loan.AdvancePayment(), 0.0L,
                                                   loan.CalcRecord.Value(TbufFlexAmort::kPmt),
                                                   DiscountPeriodRate(loan, discountPercent));
    return static_cast<double>(RoundDigits(2, false, value));
}

}  // namespace qv
