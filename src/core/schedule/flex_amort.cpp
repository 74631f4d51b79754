#include "core/schedule/flex_amort.h"

#include <cmath>
#include <cstdlib>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/rounding.h"
#include "core/schedule/balloon_equation.h"
#include "core/schedule/row_money.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

namespace {

// Amounts below this count as not entered.
constexpr std::int64_t kEnteredAmount = 90;
// An annual rate of this many percent or less counts as not entered.
constexpr double kUnenteredRatePercent = 0.009;

bool AllowsBalloonAndOptimizing(int method) {
    return method == kAmortNormal || method == kAmortCanadian;
}

}  // namespace

bool TschFlexAmort::SetInputs(const TFlexScheduleInputs& inputs) {
    if (inputs.FirstPmtDate < inputs.OrigDate) {
        RaiseScheduleError(ScheduleError::FirstPaymentBeforeOrigination);
    }
    if (inputs.USRule != 0 && inputs.CompoundingPeriod < inputs.PaymentPeriod) {
        RaiseScheduleError(ScheduleError::UsRuleCompoundingTooFrequent);
    }
    In = inputs;
    paidInAdvance_ = In.OrigDate == In.FirstPmtDate;
    return paidInAdvance_;
}

void TschFlexAmort::CheckMethodSettings() const {
    if (In.OptimizePmts && !AllowsBalloonAndOptimizing(In.AmortMethod)) {
        RaiseScheduleError(ScheduleError::CannotOptimizeWithMethod);
    }
    const bool balloon = In.BalloonPeriod > 0 || In.BalloonAmount.TenThousandths() > 0;
    if (balloon && !AllowsBalloonAndOptimizing(In.AmortMethod)) {
        RaiseScheduleError(ScheduleError::BalloonNeedsNormalOrCanadian);
    }
    if (In.AccelMethod == kAccelHalfMonthly && In.PaymentPeriod != kPeriodMonthly) {
        RaiseScheduleError(ScheduleError::HalfMonthlyNeedsMonthlyPayments);
    }
}

void TschFlexAmort::Calculate() {
    CheckMethodSettings();
    accrual_.Forget();
    keepPayment_ = false;
    Out = TFlexScheduleResults{};
    if (In.LoanAmount.TenThousandths() < kEnteredAmount) {
        In.PointsPercent = 0.0;
    }
    if (In.PointsPercent > 0.0) {
        Out.PointsAmount = Money::FromReal(
            RoundDecimalText(2, In.PointsPercent / 100.0L * In.LoanAmount.ToReal()));
    }
    double rate = 0.0;
    if (In.AnnualRate > 0.0) {
        rate = static_cast<double>(Rates.PaymentPeriodRate(In.PaymentPeriod, In.CompoundingPeriod,
                                                           In.RateBasis, In.AnnualRate / 100.0L));
    }
    if (In.BalloonPeriod > 0 || In.BalloonAmount.TenThousandths() > 0) {
        SolveWithBalloon();
    } else {
        SolveLoan(rate);
        RequireTermWithinSchedule();
        FitUnknownToRows();
    }
    if (In.BalloonPeriod > 0) {
        // The balance left at the balloon's payment is added to that payment by Finish.
        In.Term = In.BalloonPeriod;
        In.LastPeriodAdjust = kLastIncreasePayment;
    }
    solvedPeriod_ = In.PaymentPeriod;
    amortizingPayments_ = In.Term - In.IntOnlyPeriods;
    if (In.AccelMethod == kAccelHalfMonthly) {
        AccelerateHalfMonthly();
    }
    RequireTermWithinSchedule();
    CreateOriginRow();
    CreateFirstPeriod();
    if (In.Term > 1 && Records.back().Balance > 0.0) {
        BuildPeriods();
    }
    Out.FinalBalance = Money::FromReal(Records.back().Balance);
    if (In.OptimizePmts && Records.size() > 2 && Out.Unknown == kUnknownPayment) {
        OptimizePayments();
    }
    Finish();
    if (Out.Unknown != kUnknownPayment) {
        for (TPeriodRecord& row : Records) {
            row.CalcPayment = 0;
        }
    }
    if (In.AccelMethod == kAccelPrepaidPrincipal) {
        // Each payment also prepays the principal of the period after it.
        Recalc(&Records);
    }
}

void TschFlexAmort::RequireTermWithinSchedule() const {
    if (In.Term > kMostScheduledPayments) {
        RaiseScheduleError(ScheduleError::TermTooLong);
    }
}

void TschFlexAmort::Rebuild() {
    CreateOriginRow();
    CreateFirstPeriod();
    if (In.Term > 1) {
        BuildPeriods();
    }
}

void TschFlexAmort::OptimizePayments() {
    keepPayment_ = true;
    long double best = std::fabs(Records.back().Balance);
    bool exhausted = false;
    for (const long double size : {100.0L, 10.0L, 1.0L, 0.1L, 0.01L}) {
        const bool up = Records.back().Balance > 0.0;
        const long double step = up ? size : -size;
        Money remembered = In.PeriodicPayment;
        exhausted = true;
        for (int tries = 1; tries <= kScheduleSearchTries + 1; ++tries) {
            remembered = In.PeriodicPayment;
            In.PeriodicPayment = Money::FromReal(In.PeriodicPayment.ToReal() + step);
            Rebuild();
            const double balance = Records.back().Balance;
            const bool endsEarly = Records.back().PeriodNumber < In.Term;
            if (up || !endsEarly) {
                if (up ? balance <= 0.0 : balance >= 0.0) {
                    // Crossed zero: keep whichever side is nearer.
                    if (std::fabs(balance) > best) {
                        In.PeriodicPayment = remembered;
                    }
                    exhausted = false;
                    break;
                }
                best = std::fabs(balance);
            }
            if (endsEarly) {
                exhausted = false;
                break;
            }
        }
        if (Records.back().PeriodNumber < In.Term) {
            In.PeriodicPayment = remembered;
        }
        Rebuild();
    }
    if (In.LastPeriodAdjust != kLastNoAdjustment) {
        Finish();
        if (Out.LastAdjustment.TenThousandths() > kOneCent) {
            In.PeriodicPayment =
                Money::FromTenThousandths(In.PeriodicPayment.TenThousandths() + kOneCent);
        }
        // Calculate finishes the rows itself, so they are laid out afresh.
        Rebuild();
    }
    keepPayment_ = false;
    if (exhausted) {
        RaiseScheduleError(ScheduleError::PaymentNotOptimized);
    }
}

void TschFlexAmort::SolveLoan(double periodicRate) {
    const bool amountEntered = In.LoanAmount.TenThousandths() > kEnteredAmount;
    const bool rateEntered = In.AnnualRate > kUnenteredRatePercent;
    if (In.ForcePmtCalc && amountEntered && In.Term >= 1 && rateEntered) {
        In.PeriodicPayment = Money{};
    }
    const bool paymentEntered = std::llabs(In.PeriodicPayment.TenThousandths()) >= kOneCent;
    const bool rateKnown = rateEntered || In.AmortMethod == kAmortNoInterest;
    if (amountEntered && In.Term >= 1 && rateKnown && paymentEntered) {
        // Everything entered: the payment as typed is kept for every period.
        Out.Unknown = kUnknownNone;
        Out.TotalInterest = Money::FromTenThousandths(In.PeriodicPayment.TenThousandths() *
                                                          (In.Term - In.IntOnlyPeriods) -
                                                      In.LoanAmount.TenThousandths());
        return;
    }
    const int unknown = Loan.Setup(In.Term, paidInAdvance_ ? kPaymentAdvance : kPaymentArrears,
                                   In.AmortMethod, In.PeriodicPayment, periodicRate, In.LoanAmount);
    Out.Unknown = static_cast<std::uint8_t>(unknown);
    if (unknown != kUnknownTerm) {
        if (In.IntOnlyPeriods > 0 && In.IntOnlyPeriods >= In.Term) {
            RaiseScheduleError(ScheduleError::InterestOnlyNotFewerThanPayments);
        }
        Loan.SetNumPayments(In.Term - In.IntOnlyPeriods);
    }
    // A No Interest loan never finances its points, so they do not enter its payment.
    if (In.PointsPaid == kPointsAmortized && unknown != kUnknownAmount &&
        Out.PointsAmount.TenThousandths() > 0 && In.AmortMethod != kAmortNoInterest) {
        Loan.SetPV(Money::FromTenThousandths(In.LoanAmount.TenThousandths() +
                                             Out.PointsAmount.TenThousandths()));
    }
    switch (unknown) {
        case kUnknownAmount:
            In.LoanAmount = Loan.GetPV();
            break;
        case kUnknownTerm:
            try {
                // The interest-only periods come before the payments that amortize.
                In.Term = Loan.GetNumPayments() + In.IntOnlyPeriods;
            } catch (const ELoanException&) {
                // Over periods of average length a payment close to the interest may seem not
                // to cover it while the rows, over the real calendar, still repay the loan:
                // they decide.
                if (!FitsUnknownToRows() || !IsActualBasis(In.RateBasis)) {
                    throw;
                }
                In.Term = 1 + In.IntOnlyPeriods;
                return;
            }
            break;
        case kUnknownRate: {
            const double periodic = Loan.GetRate();
            if (!(periodic > 0.0)) {
                RaiseLoanError(LoanError::CannotSolveRate);
            }
            // Back through the same basis that turned the annual rate into the periodic one.
            In.AnnualRate = static_cast<double>(
                100.0L * Rates.AnnualRateFromPaymentPeriodRate(
                             In.PaymentPeriod, In.CompoundingPeriod, In.RateBasis, periodic));
            break;
        }
        default:
            In.PeriodicPayment = Loan.GetPayment();
            break;
    }
    Out.TotalInterest = In.AmortMethod == kAmortNoInterest ? Money{} : Loan.GetInterest();
}

void TschFlexAmort::SolveWithBalloon() {
    if (In.IntOnlyPeriods > 0) {
        RaiseScheduleError(ScheduleError::InterestOnlyWithBalloon);
    }
    if (In.ForcePmtCalc && In.LoanAmount.TenThousandths() > kEnteredAmount && In.Term >= 1 &&
        In.AnnualRate > kUnenteredRatePercent && In.BalloonPeriod >= 1 &&
        In.BalloonAmount.TenThousandths() > kEnteredAmount) {
        In.PeriodicPayment = Money{};
    }
    TequBalloonPmt balloon;
    auto setup = [&](Money amount) {
        return balloon.Setup(In.Term, In.BalloonPeriod,
                             paidInAdvance_ ? kPaymentAdvance : kPaymentArrears,
                             In.CompoundingPeriod, In.PaymentPeriod, In.BalloonAmount,
                             In.PeriodicPayment, In.AnnualRate, amount);
    };
    const int unknown = setup(In.LoanAmount);
    if (In.PointsPaid == kPointsAmortized && unknown != kBalloonUnknownAmount &&
        Out.PointsAmount.TenThousandths() > 0) {
        setup(Money::FromTenThousandths(In.LoanAmount.TenThousandths() +
                                        Out.PointsAmount.TenThousandths()));
    }
    balloon.Calculate();
    switch (unknown) {
        case kBalloonUnknownAmount:
            In.LoanAmount = balloon.Amount();
            break;
        case kBalloonUnknownRate:
            In.AnnualRate = balloon.AnnualRate();
            break;
        case kBalloonUnknownPayment:
            In.PeriodicPayment = balloon.Payment();
            break;
        case kBalloonUnknownPaymentNumber:
            In.BalloonPeriod = balloon.BalloonPaymentNumber();
            break;
        case kBalloonUnknownBalloon:
            In.BalloonAmount = balloon.Balloon();
            break;
        default:
            break;
    }
    Out.Unknown = static_cast<std::uint8_t>(unknown);
}

void TschFlexAmort::AccelerateHalfMonthly() {
    In.PeriodicPayment = Money::FromReal(RoundDecimalText(2, In.PeriodicPayment.ToReal() / 2.0L));
    In.PaymentPeriod = kPeriodBiWeekly;
    In.Term *= 2;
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
    row.Days = static_cast<std::int16_t>(DaysPerPeriod(In.PaymentPeriod));
    row.Rate = In.AnnualRate;
    row.AccrualRate = In.AnnualRate;
    row.PaymentPeriod = In.PaymentPeriod;
    row.Compounding = In.CompoundingPeriod;
}

void TschFlexAmort::CreateOriginRow() {
    Records.clear();
    calendar_.Start(In);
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
    const std::int64_t financedOddInterest = first_.ChargeOrigination(In, row0, Out);
    if (!keepPayment_ && financedOddInterest > 0 && Out.Unknown == kUnknownPayment &&
        In.BalloonPeriod == 0 && In.BalloonAmount.IsZero()) {
        RecomputePaymentOverFinancedBalance(Money::FromReal(row0.Balance));
    }
    row0.Payment = row0.Interest;
    row0.RunningPayment = row0.Payment;
    row0.RunningPrincipal = row0.Principal;
    row0.RunningInterest = row0.Interest;
    Records.push_back(std::move(row0));
}

void TschFlexAmort::RecomputePaymentOverFinancedBalance(Money balance) {
    const double rate = static_cast<double>(Rates.PaymentPeriodRate(
        solvedPeriod_, In.CompoundingPeriod, In.RateBasis, In.AnnualRate / 100.0L));
    TequLoan loan;
    loan.Setup(amortizingPayments_, paidInAdvance_ ? kPaymentAdvance : kPaymentArrears,
               In.AmortMethod, Money{}, rate, balance);
    Money payment = loan.GetPayment();
    if (In.AccelMethod == kAccelHalfMonthly) {
        payment = Money::FromReal(RoundDecimalText(2, payment.ToReal() / 2.0L));
    }
    In.PeriodicPayment = payment;
}

TPeriodRecord TschFlexAmort::NewFirstRow() const {
    TPeriodRecord row1 = NewRecord();
    row1.Date = In.FirstPmtDate;
    row1.YearNumber = 1;
    row1.PeriodNumber = 1;
    row1.PaymentCount = 1;
    row1.Label = TDateMath::PeriodLabel(1, 1);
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
    const std::int64_t charges = FirstPaymentCharges();
    row1.Interest = FromRowCount(charges);
    AddToRow(row1.Payment, charges);
    const bool reduceShort =
        first_.Kind() == kFirstPeriodShort && In.ShortInterestPaid == kShortReduceFirst;
    double fullPeriodInterest = 0.0;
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
    BookUnpaidInterest(row0, row1);
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
    Settle(row0, row1);
    Records.push_back(std::move(row1));
}

double TschFlexAmort::InterestUnderUsRule(TPeriodRecord& prev, const TPeriodRecord& cur) {
    if (In.USRule != 0 && std::fabs(prev.RunningAccrued) >= kRowUnit) {
        // Unpaid interest earns no interest.
        return ComputeInterest(
            prev, cur, FromRowCount(ToRowCount(prev.Balance) - ToRowCount(prev.RunningAccrued)));
    }
    return ComputeInterest(prev, cur, prev.Balance);
}

double TschFlexAmort::InterestOn(TPeriodRecord* prev, const TPeriodRecord* cur) {
    if (prev == nullptr || cur == nullptr) {
        RaiseScheduleError(ScheduleError::RecordNotAllocated);
    }
    return ComputeInterest(*prev, *cur, prev->Balance);
}

void TschFlexAmort::ApplyPeriodInterest(TPeriodRecord& prev, TPeriodRecord& cur) {
    cur.Interest = InterestUnderUsRule(prev, cur);
    BookUnpaidInterest(prev, cur);
}

void TschFlexAmort::BookUnpaidInterest(const TPeriodRecord& prev, TPeriodRecord& cur) {
    if (cur.PaymentCount <= In.IntOnlyPeriods) {
        cur.Payment = cur.Interest;
    }
    ledger_.BookUnpaidInterest(prev, cur);
}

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
    if (In.LastPeriodAdjust != kLastNoAdjustment && std::llabs(b) >= kOneCent) {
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
    Out.DaysToMaturity = last.Date - In.OrigDate;
    Out.LastYear = last.YearNumber;
}

const TPeriodRecord& TschFlexAmort::PeriodRow(int n) const {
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
