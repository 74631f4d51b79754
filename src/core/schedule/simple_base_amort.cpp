/*
 * Builds a level-payment schedule in integer ten-thousandths, converting to units only when each
 * row is stored. Inputs are checked and stored first; a calculation then derives the periodic and
 * daily rates, builds rows until the term or the balance ends them, keeps the final balance before
 * adjustment and folds any residual into the last row. The accessors read a record by period
 * number, each raising its own schedule error for a bad one, and the present value discounts
 * interest from those records along dates stepped out from a given day.
 */
#include "core/schedule/simple_base_amort.h"

#include <cstdlib>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/present_value.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

namespace {

void Shift(double& field, std::int64_t delta) {
    // Going through ten-thousandths keeps the adjusted figure a whole count.
    field = ToUnits(Plus(ToTenThousandths(field), delta));
}

}  // namespace

void TschSimpleBaseAmort::SetInputs(const TSimpleScheduleInputs& inputs) {
    // A failed check leaves the earlier inputs in place, since In is written only after it.
    if (inputs.USRule && inputs.CompoundingPeriod < inputs.PaymentPeriod) {
        RaiseScheduleError(ScheduleError::UsRuleCompoundingTooFrequent);
    }
    In = inputs;
}

void TschSimpleBaseAmort::Calculate() {
    Records.clear();
    const long double rate = In.AnnualRate;
    // The rates must exist before BuildPeriods, because each new record copies them.
    periodRate_ = Rates.PeriodicRate(In.PaymentPeriod, In.CompoundingPeriod, In.RateBasis, rate);
    dailyRate_ = Rates.PeriodicRate(kPeriodDaily, In.CompoundingPeriod, In.RateBasis, rate);
    BuildPeriods();
    // Taken before Finish, which zeroes the last balance.
    unadjustedFinalBalance_ = Records.empty() ? 0.0 : Records.back().Balance;
    Finish();
}

TSimplePeriodRecord TschSimpleBaseAmort::NewRecord(std::int32_t period, int periodsPerYear) const {
    TSimplePeriodRecord cur;
    cur.PeriodNumber = period;
    // Integer division: at 12 a year periods 1..11 are year 0 and period 12 is year 1.
    cur.Year = static_cast<std::int16_t>(period / periodsPerYear);
    cur.AnnualRate = In.AnnualRate;
    cur.PeriodRate = periodRate_;
    cur.DailyRate = dailyRate_;
    return cur;
}

void TschSimpleBaseAmort::BuildPeriods() {
    const int periodsPerYear = PaymentsPerYear(In.PaymentPeriod);
    const std::int64_t payment = ToTenThousandths(In.PeriodicPayment);
    std::int64_t balance = ToTenThousandths(In.LoanAmount);
    std::int64_t runningPayment = 0;
    std::int64_t runningPrincipal = 0;
    std::int64_t runningInterest = 0;
    for (std::int32_t period = 1;; ++period) {
        TSimplePeriodRecord cur = NewRecord(period, periodsPerYear);
        TPeriodAmounts amounts{balance, 0, payment};
        SetPeriodAmounts(cur, amounts);
        // Uses the amounts as SetPeriodAmounts left them. Example: start 1000, interest 5, payment
        // 100 gives principal 95 and balance 905.
        const std::int64_t principal = Minus(amounts.payment, amounts.interest);
        balance = Minus(Plus(amounts.startBalance, amounts.interest), amounts.payment);
        runningPayment = Plus(runningPayment, amounts.payment);
        runningPrincipal = Plus(runningPrincipal, principal);
        runningInterest = Plus(runningInterest, amounts.interest);
        cur.Payment = ToUnits(amounts.payment);
        cur.Interest = ToUnits(amounts.interest);
        cur.Principal = ToUnits(principal);
        cur.Balance = ToUnits(balance);
        cur.RunningPayment = ToUnits(runningPayment);
        cur.RunningPrincipal = ToUnits(runningPrincipal);
        cur.RunningInterest = ToUnits(runningInterest);
        Records.push_back(cur);
        // A balance at or below zero ends the build early; Finish turns an overpayment into a
        // smaller last payment.
        if (period == In.Term || balance <= 0) {
            break;
        }
        // Without a term only the balance ends the build, so it has to keep falling.
        if (In.Term == 0 && (balance >= amounts.startBalance || period == kLongestSimpleTerm)) {
            RaiseLoanError(LoanError::InfiniteTerm);
        }
    }
}

std::int64_t TschSimpleBaseAmort::PeriodInterest(TSimplePeriodRecord& cur, std::int64_t balance) {
    // A zero rate charges nothing, without calling into FV.
    if (cur.AnnualRate == 0.0L) {
        return 0;
    }
    const long double start = ToUnits(balance);
    if (In.CompoundingPeriod == kCompoundContinuous) {
        // Grows the start balance continuously over one payment period expressed in years.
        FV.FutureValueContinuous(start, cur.AnnualRate,
                                 TequRate::PeriodsToYears(1, In.PaymentPeriod, In.RateBasis));
    } else {
        // One step at the periodic rate, so the row's daily rate is overwritten to match it.
        cur.DailyRate = cur.PeriodRate;
        FV.FutureValueByDays(1, In.CompoundingPeriod == kCompoundSimple, start, cur.PeriodRate);
    }
    return ToTenThousandths(FV.GrowthAmount());
}

void TschSimpleBaseAmort::Finish() {
    if (Records.empty()) {
        return;
    }
    TSimplePeriodRecord& last = Records.back();
    const std::int64_t residual = ToTenThousandths(last.Balance);
    // Adjusts only with a method chosen and a residual of at least a cent. Example: residual 0.37
    // with last interest 4.10 under "reduce interest" leaves interest 3.73 and principal up 0.37;
    // a residual of -0.37 lowers payment and principal by 0.37 instead.
    if (In.LastPeriodAdjust != kLastNoAdjustment && std::llabs(residual) >= kOneCent) {
        // Reducing the interest by more than it is would charge negative interest; the payment
        // grows instead.
        if (residual > 0 && In.LastPeriodAdjust == kLastReduceInterest &&
            ToTenThousandths(last.Interest) >= residual) {
            Shift(last.Interest, -residual);
            Shift(last.RunningInterest, -residual);
        } else {
            Shift(last.Payment, residual);
            Shift(last.RunningPayment, residual);
        }
        Shift(last.Principal, residual);
        Shift(last.RunningPrincipal, residual);
        last.Balance = 0.0;
    }
    // Recorded after the adjustment, so the total interest includes any reduction.
    lastYear_ = last.Year;
    totalInterest_ = last.RunningInterest;
}

double TschSimpleBaseAmort::InterestAt(int n) const {
    // InterestAt and the running and balance accessors report TotalPeriodsNotAboveBalancePeriod
    // for a bad period; PaymentAt and PrincipalAt report PeriodOutOfRange.
    return RecordAt(n, ScheduleError::TotalPeriodsNotAboveBalancePeriod).Interest;
}

double TschSimpleBaseAmort::PaymentAt(int n) const {
    return RecordAt(n, ScheduleError::PeriodOutOfRange).Payment;
}

double TschSimpleBaseAmort::PrincipalAt(int n) const {
    return RecordAt(n, ScheduleError::PeriodOutOfRange).Principal;
}

double TschSimpleBaseAmort::RunningInterestAt(int n) const {
    return RecordAt(n, ScheduleError::TotalPeriodsNotAboveBalancePeriod).RunningInterest;
}

double TschSimpleBaseAmort::RunningPaymentAt(int n) const {
    return RecordAt(n, ScheduleError::TotalPeriodsNotAboveBalancePeriod).RunningPayment;
}

double TschSimpleBaseAmort::RunningPrincipalAt(int n) const {
    return RecordAt(n, ScheduleError::TotalPeriodsNotAboveBalancePeriod).RunningPrincipal;
}

double TschSimpleBaseAmort::BalanceAt(int n) const {
    return RecordAt(n, ScheduleError::TotalPeriodsNotAboveBalancePeriod).Balance;
}

double TschSimpleBaseAmort::PresentValueOfInterest(int n, TDayNumber today) {
    // Called only to check n; the record is not used.
    RecordAt(n, ScheduleError::TotalPeriodsNotAboveBalancePeriod);
    if (DiscountRate < 0.01) {
        RaiseFinCFError(FinanceError::RateZero);
    }
    const long double rate = DiscountRate / 100.0L;
    // From Actual360 on, discounting runs by days since today; below it, by the row count.
    const bool byDays = In.RateBasis >= kBasisActual360;
    TDateMath dates;
    dates.Anchor(today);
    TDayNumber date = today;
    long double sum = 0.0L;
    // Rows 1..n+1 read Records[0..n], so the first n+1 interest figures are discounted, each
    // rounded to ten-thousandths before discounting and the sum rounded again.
    for (int row = 1; row <= n + 1; ++row) {
        date =
            dates.NextPaymentDate(In.PaymentPeriod, date, kWeekendNoAdjustment, kPairFirstAnd15th);
        if (date == kNoDate) {
            RaiseScheduleError(ScheduleError::CashFlowBeyond2079);
        }
        const long double amount = ToUnits(ToTenThousandths(Records[row - 1].Interest));
        const long double steps = byDays ? static_cast<long double>(date - today) : row;
        if (In.CompoundingPeriod == kCompoundContinuous) {
            const long double years =
                TequRate::PeriodsToYearsForDate(steps, In.PaymentPeriod, date, In.RateBasis);
            sum += TequPV::DiscountContinuous(amount, rate, years);
        } else {
            const long double i = Rates.PeriodicRateForDate(In.PaymentPeriod, In.CompoundingPeriod,
                                                            date, In.RateBasis, rate);
            sum +=
                TequPV::DiscountAmount(steps, In.CompoundingPeriod == kCompoundSimple, amount, i);
        }
    }
    return ToUnits(ToTenThousandths(sum));
}

}  // namespace qv
