#pragma once

#include <cstdint>

#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/money.h"
#include "core/finance/rate_equation.h"

namespace qv {

// A loan paid down faster by an extra amount added to every payment from a chosen period on:
// how many periods it then runs and how much interest that saves against the loan as agreed.
//
// Errors (ELoanException): 701 an unknown amortizing method, 709 Calculate before Setup, 710
// continuous or simple compounding, 711 a negative amount, 712 a negative term, 714 a Rule of
// 78's loan, 716 no extra amount or no start period, 718 a zero amount, rate or term; and those
// of the rate conversion and of the regular payment.
class TequAcceleratedPmt {
  public:
    // frequency is one-based, compounding a combo index, rate the annual percentage.
    void Setup(int numPayments, int startPeriod, int amortMethod, int paymentMethod,
               int compounding, int frequency, Money extra, double rate, Money pv);
    void Calculate();

    int GetPeriodsRun() const { return PeriodsRun; }
    Money GetInterestSaved() const { return InterestSaved; }

  private:
    // The interest the payments carry period by period, each rounded to the cent, with or
    // without the extra amount, and how many payments that takes.
    struct TWalk {
        long double Interest = 0.0L;
        int Periods = 0;
    };
    TWalk Walk(double i, long double payment, bool withExtra) const;
    long double RegularPayment(double i);
    Money ExtraFor(int period) const;

    Money PV;
    std::int32_t NumPayments = 0;
    double Rate = 0.0;
    std::int32_t StartPeriod = 0;
    Money Extra;
    std::uint8_t Frequency = kFirstPaymentFrequency;
    std::uint8_t Compounding = 0;
    std::uint8_t PaymentMethod = kPaymentArrears;
    std::uint8_t AmortMethod = kAmortNormal;
    std::int32_t PeriodsRun = 0;
    Money InterestSaved;
    TequLoan Loan;
    TequRate Rates;
    int RateBasis = kBasisOrdinary;
};

}  // namespace qv
