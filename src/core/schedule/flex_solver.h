#pragma once

#include <vector>

#include "core/finance/loan_equation.h"
#include "core/finance/money.h"
#include "core/finance/rate_equation.h"
#include "core/schedule/flex_schedule_inputs.h"
#include "core/schedule/period_record.h"

namespace qv {

// Normal and Canadian loans: level payments whose interest the rows accrue. Only they take a
// balloon or optimised payments, and only their unknown the rows can settle.
bool AccruesOnLevelPayments(int amortMethod);

// TermTooLong for more payments than a schedule holds.
void RequireTermWithinSchedule(int term);

// A payment halved and rounded to the cent, as half-monthly acceleration pays it.
Money HalfPayment(Money payment);

// The schedule a solver tries figures on.
class TFlexTrials {
  public:
    // Builds the rows from the inputs as they stand. With `fullTerm` they run to the term
    // whatever the balance, so that the balance after the last payment tells how far a trial
    // figure is off.
    virtual void BuildTrial(bool fullTerm) = 0;
    // The rows built, all of them or as far as a failed build got.
    virtual const std::vector<TPeriodRecord>& TrialRows() const = 0;
    // The last-period adjustment and totals of the rows built, into the results.
    virtual void FinishTrial() = 0;
    // While the payment is kept, financing odd-days interest leaves it alone.
    virtual void KeepPayment(bool keep) = 0;

  protected:
    ~TFlexTrials() = default;
};

// Solves the unknown of a flexible schedule's inputs, writing the solved figure back into
// them. The loan and balloon equations see regular periods of average length while the rows
// accrue over the real calendar, so a figure the loan equation solves for a level-payment loan
// is then moved to the one that retires the loan as the rows accrue.
class TFlexSolver {
  public:
    // `loan` solves the loan equation and keeps which figure it solved last.
    TFlexSolver(TFlexScheduleInputs& in, TFlexScheduleResults& out, TequLoan& loan, bool inAdvance,
                TFlexTrials& trials);

    // The unknown by the balloon equation when a balloon is set, else by the loan equation and
    // then against the rows; the results take which figure it was.
    void Solve();
    // Steps the solved payment by 100, 10, 1, 0.1 and 0.01 towards the one, to the cent, that
    // leaves the smallest final balance while the loan still runs its whole term; the rows are
    // left built with it. PaymentNotOptimized when the last step runs out of tries.
    void OptimizePayments();

    // The level payment of `payments` payments of `period` that retires `balance` at the
    // inputs' rate, halved under half-monthly acceleration: the solved payment once odd-days
    // interest is financed. `period` and `payments` are those solved, before any acceleration.
    static Money PaymentOverFinancedBalance(const TFlexScheduleInputs& in, int period, int payments,
                                            bool inAdvance, Money balance);

  private:
    void SolveLoan(double periodicRate);
    void SolveWithBalloon();
    // Moves a solved payment, amount or rate (actual bases) and a solved term (any basis) of a
    // level-payment loan to the figure that retires the loan as the rows accrue.
    void FitUnknownToRows();
    // The balance after the term's last payment of a trial schedule.
    long double TrialFinalBalance();
    // The whole cent of a money input, whose trial final balance is nearly affine in it, that
    // leaves the smallest final balance.
    void FitMoneyToRows(Money& input);
    void FitRateToRows();
    void FitTermToRows();
    // LoanError::InfiniteTerm when the rows built so far do not repay anything.
    void RequireShrinkingBalance() const;
    // What rounding to the cent can leave owing after `payments` payments: half a cent of each
    // payment and half a cent of each row's interest, grown at the loan's rate.
    long double CentRoundingReach(int payments);

    TFlexScheduleInputs& in_;
    TFlexScheduleResults& out_;
    TequLoan& loan_;
    bool inAdvance_;
    TFlexTrials& trials_;
    TequRate rates_;
};

}  // namespace qv
