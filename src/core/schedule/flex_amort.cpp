/*
 * Runs the flexible schedule from checked inputs to finished totals. Calculate validates the
 * method settings, forgets kept accrual rates and clears Out, then lets the solver settle the
 * unknown. It applies the balloon term and any acceleration to In, rebuilds row 0, row 1 and the
 * later periods from In as it then stands, and ends with Finish, which trues up the last row and
 * copies its figures into Out. The solver's trial builds come back through BuildTrial. The row
 * accessors read Records by index, and the running ones also require row n to be period n.
 */
#include "core/schedule/flex_amort.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/finance/date_math.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/rounding.h"
#include "core/schedule/row_money.h"
#include "core/schedule/schedule_errors.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

bool TschFlexAmort::SetInputs(const TFlexScheduleInputs& inputs) {
    if (inputs.FirstPmtDate < inputs.OrigDate) {
        RaiseScheduleError(ScheduleError::FirstPaymentBeforeOrigination);
    }
    if (inputs.USRule != 0 && inputs.CompoundingPeriod < inputs.PaymentPeriod) {
        RaiseScheduleError(ScheduleError::UsRuleCompoundingTooFrequent);
    }
    In = inputs;
    // Equal dates mean the first payment is made in advance; the flag goes to the solver and to
    // PaymentOverFinancedBalance.
    paidInAdvance_ = In.OrigDate == In.FirstPmtDate;
    return paidInAdvance_;
}

void TschFlexAmort::CheckMethodSettings() const {
    if (In.OptimizePmts && !AccruesOnLevelPayments(In.AmortMethod)) {
        RaiseScheduleError(ScheduleError::CannotOptimizeWithMethod);
    }
    // Either a balloon period or a positive balloon amount makes a balloon loan.
    const bool balloon = In.BalloonPeriod > 0 || In.BalloonAmount.TenThousandths() > 0;
    if (balloon && !AccruesOnLevelPayments(In.AmortMethod)) {
        RaiseScheduleError(ScheduleError::BalloonNeedsNormalOrCanadian);
    }
    if (In.AccelMethod == kAccelHalfMonthly && In.PaymentPeriod != kPeriodMonthly) {
        RaiseScheduleError(ScheduleError::HalfMonthlyNeedsMonthlyPayments);
    }
}

void TschFlexAmort::Calculate() {
    CheckMethodSettings();
    // Kept rates from a previous calculation may belong to another period, compounding or basis.
    accrual_.Forget();
    keepPayment_ = false;
    Out = TFlexScheduleResults{};
    // A loan amount under kEnteredAmount ten-thousandths charges no points, so PointsAmount stays
    // zero.
    if (In.LoanAmount.TenThousandths() < kEnteredAmount) {
        In.PointsPercent = 0.0;
    }
    // For example, 1.5 points on 200,000.00 gives 1.5 / 100 * 200,000 = 3,000.00, rounded to two
    // decimals.
    if (In.PointsPercent > 0.0) {
        Out.PointsAmount = Money::FromReal(
            RoundDecimalText(2, In.PointsPercent / 100.0L * In.LoanAmount.ToReal()));
    }
    TFlexSolver solver(In, Out, loan_, paidInAdvance_, *this);
    solver.Solve();
    if (In.BalloonPeriod > 0) {
        // The balance left at the balloon's payment is added to that payment by Finish.
        In.Term = In.BalloonPeriod;
        In.LastPeriodAdjust = kLastIncreasePayment;
    }
    // Taken after the balloon shortened the term but before half-monthly acceleration doubles it;
    // for example, a term of 360 with 12 interest-only periods leaves 348 amortizing payments.
    solvedPeriod_ = In.PaymentPeriod;
    amortizingPayments_ = In.Term - In.IntOnlyPeriods;
    if (In.AccelMethod == kAccelHalfMonthly) {
        AccelerateHalfMonthly();
    }
    // Checked after acceleration, since the term may have doubled.
    RequireTermWithinSchedule(In.Term);
    CreateOriginRow();
    CreateFirstPeriod();
    // When row 1 already retires the loan or the term is one period, row 1 is the last row.
    if (In.Term > 1 && Records.back().Balance > 0.0) {
        BuildPeriods();
    }
    // The balance before any optimization; Finish writes it again from the last row it settles.
    Out.FinalBalance = Money::FromReal(Records.back().Balance);
    // Optimizing needs rows beyond the origin and the first period, and applies only when the
    // payment is the unknown.
    if (In.OptimizePmts && Records.size() > 2 && Out.Unknown == kUnknownPayment) {
        solver.OptimizePayments();
    }
    Finish();
    if (In.AccelMethod == kAccelPrepaidPrincipal) {
        // Each payment also prepays the principal of the period after it.
        Recalc(&Records);
    }
}

void TschFlexAmort::AccelerateHalfMonthly() {
    In.PeriodicPayment = HalfPayment(In.PeriodicPayment);
    PayEveryTwoWeeks();
}

void TschFlexAmort::PayEveryTwoWeeks() {
    In.PaymentPeriod = kPeriodBiWeekly;
    // The loan keeps its length: 360 monthly payments become 720 every two weeks.
    In.Term *= 2;
    // The solver's trial schedules kept the rates of a monthly period.
    accrual_.Forget();
}

// Unlike Calculate, BuildPeriods runs whatever row 1's balance is, so a full-term trial can reach
// the term.
void TschFlexAmort::Rebuild() {
    CreateOriginRow();
    CreateFirstPeriod();
    if (In.Term > 1) {
        BuildPeriods();
    }
}

// runFullTerm_ is cleared on both exits, so a throwing trial cannot leave later builds running
// past payoff.
void TschFlexAmort::BuildTrial(bool fullTerm) {
    runFullTerm_ = fullTerm;
    try {
        Rebuild();
    } catch (...) {
        runFullTerm_ = false;
        throw;
    }
    runFullTerm_ = false;
}

TPeriodRecord TschFlexAmort::NewRecord() const {
    TPeriodRecord row;
    InitRecord(row);
    return row;
}

void TschFlexAmort::InitRecord(TPeriodRecord& row) const {
    row.EnteredDate = In.EnteredDate;
    row.Reserved.Date32 = In.EnteredDate;
    row.Payment = In.PeriodicPayment.ToDouble();
    // Only a payment the schedule solves is computed; any other is fixed from the first row
    // on. The rows a calculation keeps are all made once the solver has settled which figure
    // is unknown.
    row.CalcPayment = Out.Unknown == kUnknownPayment ? -1 : 0;
    // The default length; under the actual bases the calendar's SetDays replaces it with the days
    // between the row dates.
    row.Days = static_cast<std::int16_t>(DaysPerPeriod(In.PaymentPeriod));
    row.Rate = In.AnnualRate;
    row.AccrualRate = In.AnnualRate;
    row.PaymentPeriod = In.PaymentPeriod;
    row.Compounding = In.CompoundingPeriod;
}

void TschFlexAmort::CreateOriginRow() {
    Records.clear();
    calendar_.Start(In);
    // Room for row 0 and one row per period, at least two rows when the term is 0 or less.
    Records.reserve(static_cast<std::size_t>(std::max(In.Term, 1)) + 1);
    TPeriodRecord row0 = NewRecord();
    first_.Measure(In, row0, Out);
    row0.Date = In.OrigDate;
    row0.YearNumber = 1;
    row0.PeriodNumber = 0;
    row0.PaymentCount = 0;
    row0.Label = "Init/1";
    row0.EnteredDate = In.OrigDate;
    row0.Reserved.Date32 = In.OrigDate;
    row0.Advance = In.LoanAmount.ToDouble();
    row0.Principal = 0.0;
    row0.Balance = In.LoanAmount.ToDouble();
    row0.Payment = 0.0;
    row0.Interest = 0.0;
    // A positive return means odd-days interest was added to the balance. A solved payment is then
    // worked out again over that larger balance, unless the solver is fixing the payment or a
    // balloon shapes it.
    const std::int64_t financedOddInterest = first_.ChargeOrigination(In, row0, Out);
    if (!keepPayment_ && financedOddInterest > 0 && Out.Unknown == kUnknownPayment &&
        In.BalloonPeriod == 0 && In.BalloonAmount.IsZero()) {
        In.PeriodicPayment = TFlexSolver::PaymentOverFinancedBalance(
            In, solvedPeriod_, amortizingPayments_, paidInAdvance_, Money::FromReal(row0.Balance));
    }
    // Row 0's payment is its own interest, so the running sums start from the origination charges.
    row0.Payment = row0.Interest;
    row0.RunningPayment = row0.Payment;
    row0.RunningPrincipal = row0.Principal;
    row0.RunningInterest = row0.Interest;
    Records.push_back(std::move(row0));
}

TPeriodRecord TschFlexAmort::NewFirstRow() const {
    TPeriodRecord row1 = NewRecord();
    row1.Date = In.FirstPmtDate;
    row1.YearNumber = 1;
    row1.PeriodNumber = 1;
    row1.PaymentCount = 1;
    row1.Label.SetPeriod(1, 1);
    row1.EnteredDate = In.FirstPmtDate;
    row1.Reserved.Date32 = In.FirstPmtDate;
    return row1;
}

TPeriodRecord TschFlexAmort::FirstRowWithLength() {
    TPeriodRecord row1 = NewFirstRow();
    first_.SetLength(In, Records.front(), row1);
    return row1;
}

void TschFlexAmort::CreateFirstPeriod() {
    TPeriodRecord& row0 = Records.front();
    TPeriodRecord row1 = NewFirstRow();
    // The charges count as interest of row 1 and are added to its payment.
    const std::int64_t charges = FirstPaymentCharges();
    row1.Interest = FromRowCount(charges);
    AddToRow(row1.Payment, charges);
    const bool reduceShort =
        first_.Kind() == kFirstPeriodShort && In.ShortInterestPaid == kShortReduceFirst;
    double fullPeriodInterest = 0.0;
    // The full-period interest is measured at the regular length before SetLength gives row 1 its
    // true length. For example, 500.00 for 30 days against 333.33 for 20 days lowers the payment
    // by 166.67.
    if (reduceShort) {
        first_.SetRegularLength(In, row1);
        fullPeriodInterest = ComputeInterest(row0, row1, row0.Balance);
    }
    first_.SetLength(In, row0, row1);
    const double interest = InterestUnderUsRule(row0, row1);
    AddToRow(row1.Interest, ToRowCount(interest));
    if (reduceShort) {
        // The borrower pays only for the days that actually elapsed.
        AddToRow(row1.Payment, ToRowCount(interest) - ToRowCount(fullPeriodInterest));
    }
    // Interest-only and unpaid-interest booking need the final interest, and Settle needs the
    // final payment and interest, so the two run in this order.
    BookUnpaidInterest(row0, row1);
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
    Settle(row0, row1);
    Records.push_back(std::move(row1));
}

double TschFlexAmort::InterestOn(TPeriodRecord* prev, const TPeriodRecord* cur) {
    if (prev == nullptr || cur == nullptr) {
        RaiseScheduleError(ScheduleError::RecordNotAllocated);
    }
    return ComputeInterest(*prev, *cur, prev->Balance);
}

// Needs at least two rows; every schedule Calculate builds has row 0 and row 1.
void TschFlexAmort::Finish() {
    TPeriodRecord& last = Records.back();
    const TPeriodRecord& prev = Records[Records.size() - 2];
    Out.FinalBalance = Money::FromReal(last.Balance);
    last.PeriodRate = prev.PeriodRate;
    last.DailyRate = prev.DailyRate;
    const std::int64_t extra = ToRowCount(last.ExtraPayment);
    if (extra > 0) {
        // An extra payment is only ever cut to what retires the loan, never raised.
        const std::int64_t needed =
            ToRowCount(prev.Balance) + ToRowCount(last.Interest) - ToRowCount(last.Payment);
        if (extra > needed) {
            const std::int64_t cut = extra - std::max<std::int64_t>(needed, 0);
            AddToRow(last.ExtraPayment, -cut);
            AddToRow(last.Principal, -cut);
            AddToRow(last.RunningPrincipal, -cut);
            AddToRow(last.RunningExtra, -cut);
            AddToRow(last.Balance, cut);
        }
    }
    const std::int64_t b = ToRowCount(last.Balance);
    Out.LastAdjustment = Money{};
    // Only a leftover of a cent or more either way is adjusted; a negative b lowers the payment
    // and principal in the else branch.
    if (In.LastPeriodAdjust != kLastNoAdjustment && std::llabs(b) >= kOneCent) {
        // Reducing interest is chosen only for a positive leftover the last interest covers;
        // otherwise the payment absorbs it.
        if (b > 0 && In.LastPeriodAdjust == kLastReduceInterest && ToRowCount(last.Interest) >= b) {
            AddToRow(last.Interest, -b);
            AddToRow(last.RunningInterest, -b);
            AddToRow(last.Principal, b);
            AddToRow(last.RunningPrincipal, b);
            Out.LastAdjustment = Money::FromTenThousandths(-b);
        } else {
            AddToRow(last.Payment, b);
            AddToRow(last.Principal, b);
            AddToRow(last.RunningPayment, b);
            AddToRow(last.RunningPrincipal, b);
            Out.LastAdjustment = Money::FromTenThousandths(b);
        }
        last.Balance = 0.0;
    }
    Out.LastPaymentNumber = last.PeriodNumber;
    Out.LastPaymentDate = last.Date;
    Out.LastPayment = Money::FromReal(last.Payment);
    Out.LastPaymentInterest = Money::FromReal(last.Interest);
    Out.LastPaymentPrincipal = Money::FromReal(last.Principal);
    Out.TotalPayments = Money::FromReal(last.RunningPayment);
    Out.TotalPrincipal = Money::FromReal(last.RunningPrincipal);
    Out.TotalInterest = Money::FromReal(last.RunningInterest);
    // The difference of two day numbers, counted in days.
    Out.DaysToMaturity = last.Date - In.OrigDate;
    Out.LastYear = last.YearNumber;
}

const TPeriodRecord& TschFlexAmort::PeriodRow(int n) const {
    // Indexes Records directly; a row whose period number differs from n is refused here, but the
    // plain accessors below still return it.
    const TPeriodRecord& row = RecordAt(n, ScheduleError::PeriodOutOfRange);
    if (row.PeriodNumber != n) {
        RaiseScheduleError(ScheduleError::PeriodsOutOfSync);
    }
    return row;
}

double TschFlexAmort::InterestAt(int n) const {
    return RecordAt(n, ScheduleError::PeriodOutOfRange).Interest;
}

double TschFlexAmort::PaymentAt(int n) const {
    return RecordAt(n, ScheduleError::PeriodOutOfRange).Payment;
}

double TschFlexAmort::PrincipalAt(int n) const {
    return RecordAt(n, ScheduleError::PeriodOutOfRange).Principal;
}

double TschFlexAmort::RunningInterestAt(int n) const {
    return PeriodRow(n).RunningInterest;
}

double TschFlexAmort::RunningPaymentAt(int n) const {
    return PeriodRow(n).RunningPayment;
}

double TschFlexAmort::RunningPrincipalAt(int n) const {
    return PeriodRow(n).RunningPrincipal;
}

}  // namespace qv
