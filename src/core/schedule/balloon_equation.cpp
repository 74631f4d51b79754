/*
 * Solves whichever balloon-loan input was entered as zero. Setup stores the inputs and picks that
 * unknown; Calculate, which must follow it, runs the loan equation and hands off to a solver. The
 * balloon and its payment number are read from one Normal schedule made by Build. Payment, amount
 * and rate are bisected, each trial rebuilding that schedule and judging it with Compare. Every
 * solver then reads the total interest from the last build.
 */
#include "core/schedule/balloon_equation.h"

#include <cmath>
#include <cstdlib>

#include "core/finance/rounding.h"
#include "core/schedule/schedule_errors.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

namespace {

// Annual rates searched, as fractions.
constexpr long double kLowestRate = 0.0001L;
// As fractions this brackets the annual rate between 0.01% and 200%.
constexpr long double kHighestRate = 2.0L;
// A search has settled once its bracket is narrower than a cent, or this for a rate.
constexpr long double kMoneyResolution = 0.01L;
constexpr long double kRateResolution = 1e-12L;
// A balloon that would already fall due by this payment leaves no payment number to find.
constexpr int kFewestPayments = 3;

// Amounts under a cent, positive or negative, count as zero, which means entered as unknown.
bool BelowOneCent(Money m) {
    return std::llabs(m.TenThousandths()) < kOneCent;
}

Money Plus(Money a, Money b) {
    return Money::FromTenThousandths(a.TenThousandths() + b.TenThousandths());
}

}  // namespace

int TequBalloonPmt::Setup(int term, int periodDue, int timing, int compounding, int frequency,
                          Money balloon, Money payment, double rate, Money pv) {
    calculated_ = false;
    term_ = term;
    periodDue_ = periodDue;
    timing_ = static_cast<std::uint8_t>(timing);
    compounding_ = static_cast<std::uint8_t>(compounding);
    frequency_ = static_cast<std::uint8_t>(frequency);
    balloon_ = balloon;
    payment_ = payment;
    annualRate_ = rate;
    amount_ = pv;
    // A positive balloon or a given due payment switches to solving with a balloon, and term is
    // then ignored.
    balloonMode_ = balloon.TenThousandths() > 0 || periodDue > 0;

    int hits = 0;
    // Each hit counts and overwrites unknown_, so a single hit names that unknown; a zero amount
    // and a zero payment give two hits and TooManyUnknowns.
    auto hit = [&](bool isUnknown, int which) {
        if (isUnknown) {
            ++hits;
            unknown_ = static_cast<std::uint8_t>(which);
        }
    };
    unknown_ = kBalloonUnknownNone;
    hit(BelowOneCent(pv), kBalloonUnknownAmount);
    hit(balloonMode_ && periodDue == 0, kBalloonUnknownPaymentNumber);
    // With neither a balloon nor its payment number, both are missing.
    hit(!balloonMode_ && term == 0, kBalloonUnknownPaymentNumber);
    hit(!balloonMode_ && term == 0, kBalloonUnknownBalloon);
    hit(std::fabs(rate) < 0.001, kBalloonUnknownRate);
    hit(BelowOneCent(payment), kBalloonUnknownPayment);
    hit(balloonMode_ && balloon.TenThousandths() < kOneCent, kBalloonUnknownBalloon);
    if (hits > 1) {
        RaiseScheduleError(ScheduleError::TooManyUnknowns);
    }
    return unknown_;
}

void TequBalloonPmt::Calculate() {
    // Rejects kBalloonUnknownNone, and values Setup never sets such as kBalloonUnknownTerm, before
    // any work is done.
    switch (unknown_) {
        case kBalloonUnknownAmount:
        case kBalloonUnknownRate:
        case kBalloonUnknownPayment:
        case kBalloonUnknownPaymentNumber:
        case kBalloonUnknownBalloon:
            break;
        default:
            RaiseScheduleError(ScheduleError::NoUnknowns);
    }
    totalInterest_ = Money();
    // The annual percentage becomes a fraction, then the rate per payment period for frequency_,
    // compounding_ and basis_.
    const double periodic = static_cast<double>(
        rates_.PeriodicRate(frequency_, compounding_, basis_, annualRate_ / 100.0));
    // Runs over the due payment with a balloon and over the term without one. Its results are the
    // whole answer without a balloon, and with one they bound the searches.
    loan_.Setup(balloonMode_ ? periodDue_ : term_, timing_, method_, payment_, periodic, amount_);
    if (!balloonMode_) {
        SolveWithoutBalloon();
    } else {
        switch (unknown_) {
            case kBalloonUnknownBalloon:
                SolveBalloon();
                break;
            case kBalloonUnknownPaymentNumber:
                SolvePaymentNumber();
                break;
            case kBalloonUnknownPayment:
                SolvePayment();
                break;
            case kBalloonUnknownAmount:
                SolveAmount();
                break;
            default:
                SolveRate();
                break;
        }
    }
    calculated_ = true;
}

bool TequBalloonPmt::Build(int n, Money amount, Money payment, long double rate) {
    if (n < 1 || n > kLongestSimpleTerm) {
        RaiseScheduleError(ScheduleError::PeriodOutOfRange);
    }
    TSimpleScheduleInputs inputs;
    inputs.Term = static_cast<std::uint16_t>(n);
    inputs.PaymentPeriod = frequency_;
    inputs.LoanAmount = amount.ToDouble();
    inputs.PeriodicPayment = payment.ToDouble();
    inputs.AnnualRate = static_cast<float>(rate);
    inputs.CompoundingPeriod = compounding_;
    inputs.AmortMethod = method_;
    inputs.PaidInAdvance = timing_ == kPaymentAdvance;
    inputs.RateBasis = basis_;
    schedule_.SetInputs(inputs);
    schedule_.Calculate();
    return schedule_.LastIndex() + 1 >= n;
}

Money TequBalloonPmt::BalloonAt(int n) const {
    // Record k holds payment k + 1: for n = 36 this adds the balance at index 34 (after payment
    // 35) to the interest at index 35 (of period 36).
    return Money::FromReal(static_cast<long double>(schedule_.BalanceAt(n - 2)) +
                           schedule_.InterestAt(n - 1));
}

Money TequBalloonPmt::InterestThrough(int n) const {
    return Money::FromReal(schedule_.RunningInterestAt(n - 1));
}

TequBalloonPmt::TTrial TequBalloonPmt::Compare(bool reached, bool higherMeansMore) const {
    // A build that pays off before the due payment leaves no balloon, which counts as too small.
    bool tooSmall = !reached;
    if (reached) {
        const Money due = BalloonAt(periodDue_);
        if (std::llabs(due.TenThousandths() - balloon_.TenThousandths()) < kOneCent) {
            return TTrial::kReached;
        }
        tooSmall = balloon_ > due;
    }
    // A balloon that is too small means raise the trial value when a higher value grows the
    // balloon (amount, rate), and lower it otherwise (payment), so a payment is then kTooHigh.
    return tooSmall == higherMeansMore ? TTrial::kTooLow : TTrial::kTooHigh;
}

template <typename Trial>
long double TequBalloonPmt::Bisect(long double lo, long double hi, long double resolution,
                                   Trial trial) {
    // Unless the ends straddle the value sought, no point between them reaches it.
    const TTrial atLo = trial(lo);
    // Every return leaves schedule_ built with the value it returns; here lo was built last,
    // because trial(hi) has not run yet.
    if (atLo == TTrial::kReached) {
        return lo;
    }
    const TTrial atHi = trial(hi);
    if (atHi == TTrial::kReached) {
        return hi;
    }
    if (atLo != TTrial::kTooLow || atHi != TTrial::kTooHigh) {
        GiveUp();
    }
    for (int tries = 1; tries <= kScheduleSearchTries; ++tries) {
        const long double mid = (lo + hi) / 2.0L;
        const TTrial result = trial(mid);
        if (result == TTrial::kReached) {
            return mid;
        }
        (result == TTrial::kTooLow ? lo : hi) = mid;
        // The value lies within the bracket; narrower than its resolution, it is found.
        if (hi - lo < resolution) {
            const long double found = (lo + hi) / 2.0L;
            // Rebuilds at the midpoint returned, so InterestThrough afterwards reads that value's
            // schedule rather than the last trial's.
            trial(found);
            return found;
        }
    }
    GiveUp();
}

void TequBalloonPmt::GiveUp() {
    switch (unknown_) {
        case kBalloonUnknownAmount:
            amount_ = Money();
            break;
        case kBalloonUnknownRate:
            annualRate_ = 0.0;
            break;
        case kBalloonUnknownPayment:
            payment_ = Money();
            break;
        case kBalloonUnknownPaymentNumber:
            periodDue_ = 0;
            break;
        default:
            balloon_ = Money();
            break;
    }
    totalInterest_ = Money();
    RaiseScheduleError(ScheduleError::SearchTriesExhausted);
}

void TequBalloonPmt::SolveWithoutBalloon() {
    // Without a balloon the loan equation has already solved over term_. Its figures are only read
    // back here, with the rate turned back into an annual percentage.
    switch (unknown_) {
        case kBalloonUnknownAmount:
            amount_ = loan_.GetPV();
            break;
        case kBalloonUnknownRate:
            annualRate_ = 100.0 * static_cast<double>(rates_.AnnualRateFromPeriodic(
                                      frequency_, compounding_, basis_, loan_.GetRate()));
            break;
        default:
            payment_ = loan_.GetPayment();
            break;
    }
    totalInterest_ = loan_.GetInterest();
}

void TequBalloonPmt::SolveBalloon() {
    Build(periodDue_, amount_, payment_, annualRate_ / 100.0L);
    balloon_ = BalloonAt(periodDue_);
    totalInterest_ = InterestThrough(periodDue_);
}

void TequBalloonPmt::SolvePaymentNumber() {
    // The number of payments that retires the loan at the given payment bounds the search, because
    // the balloon cannot fall due after it.
    const int payoff = loan_.GetNumPayments();
    if (payoff < kFewestPayments || payoff > kLongestSimpleTerm) {
        GiveUp();
    }
    Build(payoff, amount_, payment_, annualRate_ / 100.0L);
    int n = schedule_.LastIndex() + 1;
    // The balloon entered is below even the one due at the last payment built, so no due payment
    // fits.
    if (balloon_ < BalloonAt(n)) {
        RaiseScheduleError(ScheduleError::BalloonTooLow);
    }
    // Walk back to the last payment whose balloon the given one no longer covers; the balloon
    // falls due at the payment after it.
    while (n >= kFewestPayments && balloon_ >= BalloonAt(n)) {
        --n;
    }
    if (n < kFewestPayments) {
        GiveUp();
    }
    // A balloon covering those due at payments 120 down to 101 but not at 100 stops the loop at n
    // = 100, so it falls due at 101.
    periodDue_ = n + 1;
    totalInterest_ = InterestThrough(periodDue_);
}

void TequBalloonPmt::SolvePayment() {
    const Money retiring = loan_.GetPayment();
    if (balloon_ < retiring) {
        RaiseScheduleError(ScheduleError::BalloonTooLow);
    }
    const long double rate = annualRate_ / 100.0L;
    const long double found =
        Bisect(0.01L, retiring.ToReal(), kMoneyResolution, [&](long double f) {
            return Compare(Build(periodDue_, amount_, Money::FromReal(f), rate), false);
        });
    // A payment is whole cents; the balloon takes what the cent leaves over.
    payment_ = Money::FromReal(RoundDecimalText(2, found));
    totalInterest_ = InterestThrough(periodDue_);
}

void TequBalloonPmt::SolveAmount() {
    // The top of the bracket adds the full balloon to the amount the payments alone repay over the
    // due payments.
    const Money highest = Plus(loan_.GetPV(), balloon_);
    const long double rate = annualRate_ / 100.0L;
    const long double found = Bisect(0.0L, highest.ToReal(), kMoneyResolution, [&](long double f) {
        // A larger amount leaves a larger balloon, hence true; like the payment, the amount is
        // rounded to cents afterwards.
        return Compare(Build(periodDue_, Money::FromReal(f), payment_, rate), true);
    });
    amount_ = Money::FromReal(RoundDecimalText(2, found));
    totalInterest_ = InterestThrough(periodDue_);
}

void TequBalloonPmt::SolveRate() {
    // A higher rate leaves a larger balloon; the search runs on fractions and the result goes back
    // to a percentage.
    const long double found = Bisect(
        kLowestRate, kHighestRate, kRateResolution,
        [&](long double r) { return Compare(Build(periodDue_, amount_, payment_, r), true); });
    annualRate_ = static_cast<double>(found * 100.0L);
    totalInterest_ = InterestThrough(periodDue_);
}

}  // namespace qv
