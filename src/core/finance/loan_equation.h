#pragma once

#include <cstdint>

#include "core/finance/money.h"
#include "core/finance/periodic_rate_solver.h"

namespace qv {

enum TPaymentMethod : std::uint8_t { kPaymentArrears = 0, kPaymentAdvance = 1 };

enum TAmortMethod : std::uint8_t {
    kAmortNormal = 0,
    kAmortCanadian = 1,
    kAmortFixedPrincipal = 2,
    kAmortInterestOnly = 3,
    kAmortNoInterest = 4,
    kAmortRuleOf78 = 5,
};

enum TLoanUnknown : std::uint8_t {
    kUnknownNone = 0,
    kUnknownAmount = 1,
    kUnknownTerm = 2,
    kUnknownRate = 3,
    kUnknownPayment = 4,
};

// The four-unknown loan equation: amount, number of payments, periodic rate and payment. The
// one input left at zero is solved; Canadian and Rule of 78's loans use the Normal formulas.
//
// Errors (LoanError unless noted): UnknownAmortizationMethod, InfiniteTerm, RateBelowZero for
// a periodic rate of -100% or less, CannotSolveRate when no rate is found, RateNotForMethod,
// TooManyUnknowns, CalculatorNotInitialized with nothing to solve, TermBelowZero for a
// negative number of payments, AmountNotSolvableForFixedPrincipal; FinanceError Rounding for a
// figure too large to hold, TermZero for a zero term and RateZero for an Interest Only amount
// at a zero rate. After an error the inputs are
// kept and the next getter tries again.
class TequLoan {
  public:
    virtual ~TequLoan() = default;

    // Stores the inputs and returns the unknown it will solve (TLoanUnknown).
    int Setup(int numPayments, int paymentMethod, int amortMethod, Money payment,
              double periodicRate, Money pv);
    void Calculate();

    Money GetPV();
    int GetNumPayments();
    // The solved number of payments may be fractional; GetNumPayments rounds it.
    double GetTerm();
    double GetRate();
    Money GetPayment();
    Money GetInterest();
    int GetUnknown() const { return Unknown; }

    void SetNumPayments(int n);
    void SetPV(Money amount);

    static Money PaymentArrears(double n, int method, long double rate, Money pv);
    static Money PaymentAdvance(double n, int method, long double rate, Money pv);
    static Money PVArrears(double n, int method, Money payment, long double rate);
    static Money PVAdvance(double n, int method, Money payment, long double rate);
    static double TermArrears(int method, Money payment, long double rate, Money pv);
    static double TermAdvance(int method, Money payment, long double rate, Money pv);
    // The periodic rate at which the future value of pv and n payments of pmt (signs as cash
    // flows) reaches `target`, in advance when adv is 1, to full precision;
    // CannotSolveRate when no rate above -100% does.
    double SolveRate(int n, int adv, double guess, long double target, long double pv,
                     long double pmt);
    // The Normal payment in arrears for inputs that are all zero or above;
    // PaymentDoesNotCoverPrincipal otherwise.
    static Money CheckedPayment(double n, long double rate, Money pv);

  protected:
    Money PV;
    double Rate = 0.0;
    double Term = 0.0;
    std::int32_t NumPayments = 0;
    Money Payment;
    std::uint8_t PaymentMethod = kPaymentArrears;
    std::uint8_t AmortMethod = kAmortNormal;
    Money Interest;
    std::uint8_t Unknown = kUnknownNone;
    bool Calculated = false;

  private:
    double SolveLoanRate();
    void EnsureCalculated();
};

}  // namespace qv
