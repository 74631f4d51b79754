#pragma once

#include <cstdint>

#include "core/finance/date_math.h"
#include "core/finance/loan_equation.h"
#include "core/finance/money.h"
#include "core/finance/rate_equation.h"
#include "core/schedule/simple_normal_amort.h"

namespace qv {

// What TequBalloonPmt::Setup finds unknown.
enum TBalloonUnknown : int {
    kBalloonUnknownNone = 0,
    kBalloonUnknownAmount = 1,
    kBalloonUnknownTerm = 2,
    kBalloonUnknownRate = 3,
    kBalloonUnknownPayment = 4,
    kBalloonUnknownPaymentNumber = 9,
    kBalloonUnknownBalloon = 10,
};

// A loan that ends with a balloon: of the amount, annual rate, regular payment, the payment
// number at which the balloon falls due and the balloon, the one entered as zero is solved.
// The balloon due at payment n is the balance after payment n - 1 plus the interest of period
// n, read from a Normal schedule with the regular payment.
//
// Schedule errors: TooManyUnknowns for two or more zeros (the balloon and its payment number
// both zero included), NoUnknowns with nothing to solve, BalloonTooLow for a balloon below the
// payment that retires the loan by the due payment, SearchTriesExhausted for a search that
// cannot reach the balloon (the solved value and the total interest are then 0),
// TotalPeriodsNotAboveBalancePeriod for a balloon due at payment 1 or after the loan is paid
// off, PeriodOutOfRange for a due payment outside 1..65535. Errors of the loan equation pass
// through.
class TequBalloonPmt {
  public:
    // `rate` is the annual percentage; `timing` a TPaymentMethod; `term` is only used without a
    // balloon. Returns the unknown (TBalloonUnknown).
    int Setup(int term, int periodDue, int timing, int compounding, int frequency, Money balloon,
              Money payment, double rate, Money pv);
    void Calculate();

    Money Amount() const { return amount_; }
    double AnnualRate() const { return annualRate_; }
    Money Payment() const { return payment_; }
    int BalloonPaymentNumber() const { return periodDue_; }
    Money Balloon() const { return balloon_; }
    // Interest through the balloon payment.
    Money TotalInterest() const { return totalInterest_; }
    int Unknown() const { return unknown_; }
    bool BalloonMode() const { return balloonMode_; }
    bool Calculated() const { return calculated_; }

  private:
    // How a trial value compares with the one sought.
    enum class TTrial { kReached, kTooLow, kTooHigh };

    void SolveBalloon();
    void SolvePaymentNumber();
    void SolvePayment();
    void SolveAmount();
    void SolveRate();
    void SolveWithoutBalloon();

    // Builds the schedule over n payments; false when it pays off before payment n.
    bool Build(int n, Money amount, Money payment, long double rate);
    // The balloon due at payment n and the interest through payment n, from the last build.
    Money BalloonAt(int n) const;
    Money InterestThrough(int n) const;
    // Compares the balloon due at payment periodDue_ of the last build with the one sought;
    // `higherMeansMore` tells whether a larger trial value gives a larger balloon.
    TTrial Compare(bool reached, bool higherMeansMore) const;

    // Bisects [lo, hi] for a value whose trial is reached, stopping once the bracket is
    // narrower than `resolution`. The ends must lie on either side of the value.
    template <typename Trial>
    long double Bisect(long double lo, long double hi, long double resolution, Trial trial);
    // Clears the solved value and the total interest and raises SearchTriesExhausted.
    [[noreturn]] void GiveUp();

    Money amount_;
    double annualRate_ = 0.0;
    std::int32_t periodDue_ = 0;
    std::int32_t term_ = 0;
    Money payment_;
    Money balloon_;
    std::uint8_t timing_ = kPaymentArrears;
    std::uint8_t frequency_ = kPeriodMonthly;
    std::uint8_t compounding_ = kPeriodMonthly;
    std::uint8_t basis_ = 0;
    std::uint8_t method_ = kAmortNormal;
    std::uint8_t unknown_ = kBalloonUnknownNone;
    bool balloonMode_ = false;
    bool calculated_ = false;
    Money totalInterest_;
    TequLoan loan_;
    TequRate rates_;
    TschSimpleNormalAmort schedule_;
};

}  // namespace qv
