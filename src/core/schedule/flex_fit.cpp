#include <algorithm>
#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/root_finder.h"
#include "core/finance/rounding.h"
#include "core/schedule/flex_solver.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

constexpr int kMostCentSteps = 100;
constexpr long double kOneCentUnits = 0.01L;
// The annual percentages a solved rate is searched between.
constexpr long double kLowestPercent = 1e-9L;
constexpr long double kHighestPercent = 1e4L;
constexpr long double kRateTolerance = 1e-14L;

}  // namespace

void TFlexSolver::FitUnknownToRows() {
    if (!AccruesOnLevelPayments(in_.AmortMethod)) {
        return;
    }
    // Under the ordinary bases every regular row accrues exactly the equation's periodic rate,
    // so only the count of payments still needs the rows.
    const bool actual = IsActualBasis(in_.RateBasis);
    switch (out_.Unknown) {
        case kUnknownTerm:
            FitTermToRows();
            break;
        case kUnknownPayment:
            if (actual) {
                // The fitted payment already covers financed odd-days interest.
                trials_.KeepPayment(true);
                FitMoneyToRows(in_.PeriodicPayment);
            }
            break;
        case kUnknownAmount:
            if (actual) {
                FitMoneyToRows(in_.LoanAmount);
            }
            break;
        case kUnknownRate:
            if (actual) {
                FitRateToRows();
            }
            break;
        default:
            break;
    }
}

long double TFlexSolver::TrialFinalBalance() {
    trials_.BuildTrial(true);
    return trials_.TrialRows().back().Balance;
}

void TFlexSolver::FitMoneyToRows(Money& input) {
    const auto trial = [&](long double units) {
        input = Money::FromReal(std::max(units, kOneCentUnits));
        return TrialFinalBalance();
    };
    // The final balance is affine in the payment and in the amount but for the cents each
    // row's interest is rounded to: the slope between two figures far apart is exact enough to
    // land within a cent or two of the root, where the rounding makes slopes meaningless.
    const long double x0 = input.ToReal();
    const long double f0 = trial(x0);
    const long double x1 = x0 + std::max(x0 / 100.0L, 1.0L);
    const long double slope = (trial(x1) - f0) / (x1 - x0);
    if (slope == 0.0L || !std::isfinite(slope)) {
        input = Money::FromReal(x0);
        return;
    }
    const long double estimate = x0 - f0 / slope;
    const long double refined = estimate - trial(estimate) / slope;
    // Then cent by cent towards a zero final balance, while the balance keeps shrinking.
    long double best = std::max(RoundDecimalText(2, refined), kOneCentUnits);
    long double bestBalance = trial(best);
    const long double step =
        (bestBalance > 0.0L) == (slope < 0.0L) ? kOneCentUnits : -kOneCentUnits;
    for (int tries = 0; tries < kMostCentSteps && best + step >= kOneCentUnits; ++tries) {
        const long double balance = trial(best + step);
        if (!(std::fabs(balance) < std::fabs(bestBalance))) {
            break;
        }
        best += step;
        bestBalance = balance;
    }
    input = Money::FromReal(best);
}

void TFlexSolver::FitRateToRows() {
    const auto trial = [&](long double percent) {
        in_.AnnualRate = static_cast<double>(percent);
        return TrialFinalBalance();
    };
    const long double guess = in_.AnnualRate;
    const auto bracket = BracketRoot(trial, guess, guess / 100.0L, kLowestPercent, kHighestPercent);
    if (!bracket) {
        RaiseLoanError(LoanError::CannotSolveRate);
    }
    in_.AnnualRate = static_cast<double>(BrentRoot(trial, bracket->Lo, bracket->FLo, bracket->Hi,
                                                   bracket->FHi, kRateTolerance, 0.0L));
}

void TFlexSolver::RequireShrinkingBalance() const {
    const std::vector<TPeriodRecord>& rows = trials_.TrialRows();
    if (rows.size() > 2 && !(rows.back().Balance < rows[1].Balance)) {
        RaiseLoanError(LoanError::InfiniteTerm);
    }
}

long double TFlexSolver::CentRoundingReach(int payments) {
    const long double i = rates_.PaymentPeriodRate(in_.PaymentPeriod, in_.CompoundingPeriod,
                                                   in_.RateBasis, in_.AnnualRate / 100.0L);
    const long double grown = i == 0.0L ? payments : std::expm1(payments * std::log1p(i)) / i;
    return kOneCentUnits * grown;
}

void TFlexSolver::FitTermToRows() {
    // The equation's count of payments, rounded, is near; the rows say where the balance is
    // paid off, so the last payment never exceeds the others, but for what rounding the
    // payment and the interest to the cent leaves over: that goes into the last payment
    // instead of a payment of cents.
    int limit = std::min(std::max(in_.Term, 1) + 1, kMostScheduledPayments);
    for (;;) {
        in_.Term = limit;
        try {
            trials_.BuildTrial(false);
        } catch (const EScheduleException&) {
            RequireShrinkingBalance();
            throw;
        }
        const std::vector<TPeriodRecord>& rows = trials_.TrialRows();
        const TPeriodRecord& last = rows.back();
        if (!(last.Balance > 0.0) || last.PeriodNumber < limit) {
            in_.Term = last.PeriodNumber;
            if (rows.size() > 2) {
                const TPeriodRecord& before = rows[rows.size() - 2];
                // Never so much that the last payment would look like one and a half.
                const long double fold = std::min(CentRoundingReach(before.PeriodNumber),
                                                  in_.PeriodicPayment.ToReal() / 2.0L);
                if (before.Balance <= fold) {
                    in_.Term = before.PeriodNumber;
                }
            }
            return;
        }
        if (limit == kMostScheduledPayments) {
            RequireShrinkingBalance();
            RaiseScheduleError(ScheduleError::TermTooLong);
        }
        limit = std::min(limit * 2, kMostScheduledPayments);
    }
}

}  // namespace qv
