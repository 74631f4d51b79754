/*
 * Solves a flexible schedule for whichever of amount, term, rate or payment (or a balloon figure)
 * is missing, and writes it back into the shared inputs and results. Solve first checks the rate
 * per period, then takes the balloon equation or the loan equation. After the loan equation it
 * limits the term and refines the unknown against trial rows. OptimizePayments then steps the
 * payment through repeated trial builds, reading the trials' rows each time.
 */
#include "core/schedule/flex_solver.h"

#include <cmath>
#include <cstdlib>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/rounding.h"
#include "core/schedule/balloon_equation.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/schedule_errors.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

// Only these two methods are fitted against the trial rows after the equation.
bool AccruesOnLevelPayments(int amortMethod) {
    return amortMethod == kAmortNormal || amortMethod == kAmortCanadian;
}

void RequireTermWithinSchedule(int term) {
    if (term > kMostScheduledPayments) {
        RaiseScheduleError(ScheduleError::TermTooLong);
    }
}

// The halved payment is rounded to two decimals, e.g. 1,000.00 gives 500.00.
Money HalfPayment(Money payment) {
    return Money::FromReal(RoundDecimalText(2, payment.ToReal() / 2.0L));
}

TFlexSolver::TFlexSolver(TFlexScheduleInputs& in, TFlexScheduleResults& out, TequLoan& loan,
                         bool inAdvance, TFlexTrials& trials)
    : in_(in), out_(out), loan_(loan), inAdvance_(inAdvance), trials_(trials) {}

void TFlexSolver::Solve() {
    // The rate per payment period is worked out whichever equation solves, so that a rate no
    // period can bear is refused alike.
    double rate = 0.0;
    if (in_.AnnualRate > 0.0) {
        rate = static_cast<double>(rates_.PaymentPeriodRate(
            in_.PaymentPeriod, in_.CompoundingPeriod, in_.RateBasis, in_.AnnualRate / 100.0L));
    }
    // The balloon path skips both the term limit and the fitting to rows.
    if (in_.BalloonPeriod > 0 || in_.BalloonAmount.TenThousandths() > 0) {
        SolveWithBalloon();
        return;
    }
    SolveLoan(rate);
    RequireTermWithinSchedule(in_.Term);
    FitUnknownToRows();
}

void TFlexSolver::SolveLoan(double periodicRate) {
    const bool amountEntered = in_.LoanAmount.TenThousandths() > kEnteredAmount;
    const bool rateEntered = in_.AnnualRate > kUnenteredRatePercent;
    // Clears the payment so that the equation solves for it even though one was typed.
    if (in_.ForcePmtCalc && amountEntered && in_.Term >= 1 && rateEntered) {
        in_.PeriodicPayment = Money{};
    }
    // A payment counts as entered at one cent or more, of either sign.
    const bool paymentEntered = std::llabs(in_.PeriodicPayment.TenThousandths()) >= kOneCent;
    const bool rateKnown = rateEntered || in_.AmortMethod == kAmortNoInterest;
    if (amountEntered && in_.Term >= 1 && rateKnown && paymentEntered) {
        // Everything entered: the payment as typed is kept for every period.
        out_.Unknown = kUnknownNone;
        // The payments that amortize less the amount, e.g. 500.00 × (12 − 0) − 5,000.00 =
        // 1,000.00.
        out_.TotalInterest = Money::FromTenThousandths(in_.PeriodicPayment.TenThousandths() *
                                                           (in_.Term - in_.IntOnlyPeriods) -
                                                       in_.LoanAmount.TenThousandths());
        return;
    }
    // Setup reports which figure is unknown; that figure is read back below.
    const int unknown =
        loan_.Setup(in_.Term, inAdvance_ ? kPaymentAdvance : kPaymentArrears, in_.AmortMethod,
                    in_.PeriodicPayment, periodicRate, in_.LoanAmount);
    out_.Unknown = static_cast<std::uint8_t>(unknown);
    // With the term known, only the payments after the interest-only periods amortize, so there
    // must be fewer interest-only periods than the term.
    if (unknown != kUnknownTerm) {
        if (in_.IntOnlyPeriods > 0 && in_.IntOnlyPeriods >= in_.Term) {
            RaiseScheduleError(ScheduleError::InterestOnlyNotFewerThanPayments);
        }
        loan_.SetNumPayments(in_.Term - in_.IntOnlyPeriods);
    }
    // A No Interest loan never finances its points, so they do not enter its payment.
    if (in_.PointsPaid == kPointsAmortized && unknown != kUnknownAmount &&
        out_.PointsAmount.TenThousandths() > 0 && in_.AmortMethod != kAmortNoInterest) {
        // Financed points raise the value the equation pays off. The loan amount itself stays as
        // entered.
        loan_.SetPV(Money::FromTenThousandths(in_.LoanAmount.TenThousandths() +
                                              out_.PointsAmount.TenThousandths()));
    }
    switch (unknown) {
        case kUnknownAmount:
            in_.LoanAmount = loan_.GetPV();
            break;
        case kUnknownTerm:
            try {
                // The interest-only periods come before the payments that amortize.
                in_.Term = loan_.GetNumPayments() + in_.IntOnlyPeriods;
            } catch (const ELoanException&) {
                // Over periods of average length a payment close to the interest may seem not
                // to cover it while the rows, over the real calendar, still repay the loan:
                // they decide.
                if (!AccruesOnLevelPayments(in_.AmortMethod) || !IsActualBasis(in_.RateBasis)) {
                    throw;
                }
                // A single amortizing payment is only a start: FitUnknownToRows lengthens the term
                // from the trial rows.
                in_.Term = 1 + in_.IntOnlyPeriods;
                return;
            }
            break;
        case kUnknownRate: {
            const double periodic = loan_.GetRate();
            // A periodic rate of zero or less, or NaN, is refused.
            if (!(periodic > 0.0)) {
                RaiseLoanError(LoanError::CannotSolveRate);
            }
            // Back through the same basis that turned the annual rate into the periodic one.
            in_.AnnualRate = static_cast<double>(
                100.0L * rates_.AnnualRateFromPaymentPeriodRate(
                             in_.PaymentPeriod, in_.CompoundingPeriod, in_.RateBasis, periodic));
            break;
        }
        default:
            in_.PeriodicPayment = loan_.GetPayment();
            break;
    }
    out_.TotalInterest = in_.AmortMethod == kAmortNoInterest ? Money{} : loan_.GetInterest();
}

// Setup first runs with the amount as entered, to learn the unknown. With financed points it runs
// again with the amount plus the points, and the unknown from the first run is kept.
void TFlexSolver::SolveWithBalloon() {
    if (in_.IntOnlyPeriods > 0) {
        RaiseScheduleError(ScheduleError::InterestOnlyWithBalloon);
    }
    if (in_.ForcePmtCalc && in_.LoanAmount.TenThousandths() > kEnteredAmount && in_.Term >= 1 &&
        in_.AnnualRate > kUnenteredRatePercent && in_.BalloonPeriod >= 1 &&
        in_.BalloonAmount.TenThousandths() > kEnteredAmount) {
        in_.PeriodicPayment = Money{};
    }
    TequBalloonPmt balloon;
    auto setup = [&](Money amount) {
        return balloon.Setup(in_.Term, in_.BalloonPeriod,
                             inAdvance_ ? kPaymentAdvance : kPaymentArrears, in_.CompoundingPeriod,
                             in_.PaymentPeriod, in_.BalloonAmount, in_.PeriodicPayment,
                             in_.AnnualRate, amount);
    };
    const int unknown = setup(in_.LoanAmount);
    if (in_.PointsPaid == kPointsAmortized && unknown != kBalloonUnknownAmount &&
        out_.PointsAmount.TenThousandths() > 0) {
        setup(Money::FromTenThousandths(in_.LoanAmount.TenThousandths() +
                                        out_.PointsAmount.TenThousandths()));
    }
    balloon.Calculate();
    switch (unknown) {
        case kBalloonUnknownAmount:
            in_.LoanAmount = balloon.Amount();
            break;
        case kBalloonUnknownRate:
            in_.AnnualRate = balloon.AnnualRate();
            break;
        case kBalloonUnknownPayment:
            in_.PeriodicPayment = balloon.Payment();
            break;
        case kBalloonUnknownPaymentNumber:
            in_.BalloonPeriod = balloon.BalloonPaymentNumber();
            break;
        case kBalloonUnknownBalloon:
            in_.BalloonAmount = balloon.Balloon();
            break;
        default:
            break;
    }
    out_.Unknown = static_cast<std::uint8_t>(unknown);
}

// Expects trial rows already built, since it reads the last balance before building any. Steps the
// payment by 100, 10, 1, 0.1 and 0.01, each time towards a zero final balance. The direction is
// chosen again before each step size from the sign of the last balance.
void TFlexSolver::OptimizePayments() {
    const std::vector<TPeriodRecord>& rows = trials_.TrialRows();
    trials_.KeepPayment(true);
    long double best = std::fabs(rows.back().Balance);
    bool exhausted = false;
    for (const long double size : {100.0L, 10.0L, 1.0L, 0.1L, 0.01L}) {
        const bool up = rows.back().Balance > 0.0;
        const long double step = up ? size : -size;
        Money remembered = in_.PeriodicPayment;
        exhausted = true;
        for (int tries = 1; tries <= kScheduleSearchTries + 1; ++tries) {
            remembered = in_.PeriodicPayment;
            in_.PeriodicPayment = Money::FromReal(in_.PeriodicPayment.ToReal() + step);
            trials_.BuildTrial(false);
            const double balance = rows.back().Balance;
            const bool endsEarly = rows.back().PeriodNumber < in_.Term;
            // When stepping down, a schedule that ends before the term is not a candidate.
            if (up || !endsEarly) {
                if (up ? balance <= 0.0 : balance >= 0.0) {
                    // Crossed zero: keep whichever side is nearer.
                    if (std::fabs(balance) > best) {
                        in_.PeriodicPayment = remembered;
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
        // Steps back when the payment pays off before the term.
        if (rows.back().PeriodNumber < in_.Term) {
            in_.PeriodicPayment = remembered;
        }
        trials_.BuildTrial(false);
    }
    if (in_.LastPeriodAdjust != kLastNoAdjustment) {
        trials_.FinishTrial();
        // A last adjustment above one cent adds one cent to the payment.
        if (out_.LastAdjustment.TenThousandths() > kOneCent) {
            in_.PeriodicPayment =
                Money::FromTenThousandths(in_.PeriodicPayment.TenThousandths() + kOneCent);
        }
        // The schedule finishes the rows itself, so they are laid out afresh.
        trials_.BuildTrial(false);
    }
    trials_.KeepPayment(false);
    // Only the outcome of the one-cent steps decides, since each step size resets the flag.
    if (exhausted) {
        RaiseScheduleError(ScheduleError::PaymentNotOptimized);
    }
}

// The payment over `payments` periods that pays off `balance` at the inputs' rate, converted for
// `period`. For the Half Monthly method it is halved.
Money TFlexSolver::PaymentOverFinancedBalance(const TFlexScheduleInputs& in, int period,
                                              int payments, bool inAdvance, Money balance) {
    TequRate rates;
    const double rate = static_cast<double>(rates.PaymentPeriodRate(
        period, in.CompoundingPeriod, in.RateBasis, in.AnnualRate / 100.0L));
    TequLoan loan;
    loan.Setup(payments, inAdvance ? kPaymentAdvance : kPaymentArrears, in.AmortMethod, Money{},
               rate, balance);
    const Money payment = loan.GetPayment();
    return in.AccelMethod == kAccelHalfMonthly ? HalfPayment(payment) : payment;
}

}  // namespace qv
