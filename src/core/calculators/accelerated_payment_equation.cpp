#include "core/calculators/accelerated_payment_equation.h"

#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/rounding.h"

namespace qv {

namespace {

// Below this an amount or rate counts as not entered.
constexpr long double kNotEntered = 0.0001L;

long double Cents(long double x) {
    return RoundDecimalText(2, x);
}

bool IsLevelPayment(int method) {
    return method == kAmortNormal || method == kAmortCanadian || method == kAmortInterestOnly;
}

}  // namespace

void TequAcceleratedPmt::Setup(int numPayments, int startPeriod, int amortMethod, int paymentMethod,
                               int compounding, int frequency, Money extra, double rate, Money pv) {
    // The extra amount goes against a balance that grows period by period; neither a
    // continuous nor a simple-interest loan has such periods.
    if (compounding == kCompoundContinuous || compounding == kCompoundSimple) {
        RaiseLoanError(LoanError::CompoundingPeriodZero);
    }
    if (std::fabs(pv.ToReal()) < kNotEntered || std::fabs(rate) < kNotEntered || numPayments == 0) {
        RaiseLoanError(LoanError::ZeroInputNotAllowed);
    }
    if (pv.TenThousandths() < 0) {
        RaiseLoanError(LoanError::AmountBelowZero);
    }
    if (numPayments < 0) {
        RaiseLoanError(LoanError::TermBelowZero);
    }
    if (amortMethod < kAmortNormal || amortMethod > kAmortRuleOf78) {
        RaiseLoanError(LoanError::UnknownAmortizationMethod);
    }
    if (std::fabs(extra.ToReal()) < kNotEntered || startPeriod < 1) {
        RaiseLoanError(LoanError::NoExtraPayment);
    }
    NumPayments = numPayments;
    StartPeriod = startPeriod;
    AmortMethod = static_cast<std::uint8_t>(amortMethod);
    PaymentMethod = static_cast<std::uint8_t>(paymentMethod);
    Compounding = static_cast<std::uint8_t>(compounding);
    Frequency = static_cast<std::uint8_t>(frequency);
    Extra = extra;
    Rate = rate;
    PV = pv;
    PeriodsRun = 0;
    InterestSaved = Money();
}

Money TequAcceleratedPmt::ExtraFor(int period) const {
    return period >= StartPeriod ? Extra : Money();
}

long double TequAcceleratedPmt::RegularPayment(double i) {
    if (AmortMethod == kAmortInterestOnly) {
        return Cents(PV.ToReal() * i);
    }
    if (AmortMethod == kAmortNormal || AmortMethod == kAmortCanadian) {
        // The payment of the loan as agreed, for its own timing: the rate is already the
        // rate per payment period, so a Canadian loan pays the Normal amount.
        Loan.Setup(NumPayments, PaymentMethod, kAmortNormal, Money(), i, PV);
        return Loan.GetPayment().ToReal();
    }
    return 0.0L;
}

TequAcceleratedPmt::TWalk TequAcceleratedPmt::Walk(double i, long double payment,
                                                   bool withExtra) const {
    const bool level = IsLevelPayment(AmortMethod);
    const long double step = PV.ToReal() / NumPayments;
    const auto extraFor = [&](int period) { return withExtra ? ExtraFor(period).ToReal() : 0.0L; };
    long double balance = PV.ToReal();
    int k = 0;
    // In advance the first payment is made at once and carries no interest; a No Interest
    // loan has no interest for that to change.
    if (PaymentMethod == kPaymentAdvance && AmortMethod != kAmortNoInterest) {
        k = 1;
        const long double first =
            AmortMethod == kAmortInterestOnly ? 0.0L : (level ? payment : step);
        balance = Money::FromReal(balance - first - extraFor(1)).ToReal();
    }
    long double interestPaid = 0.0L;
    while (balance > 0.0L && k < NumPayments) {
        ++k;
        const long double interest = AmortMethod == kAmortNoInterest ? 0.0L : Cents(i * balance);
        const long double repaid = level ? payment - interest : step;
        balance = Money::FromReal(balance - repaid - extraFor(k)).ToReal();
        interestPaid += interest;
    }
    return {interestPaid, k};
}

void TequAcceleratedPmt::Calculate() {
    if (NumPayments == 0) {
        RaiseLoanError(LoanError::CalculatorNotInitialized);
    }
    if (AmortMethod == kAmortRuleOf78) {
        RaiseLoanError(LoanError::AcceleratedPaymentWithRule78);
    }
    // Held in double, as the loan equation holds its periodic rate, so that the regular payment
    // and every period's interest come from the same rate.
    const double i = static_cast<double>(Rates.PeriodicRate(Frequency, Compounding, RateBasis,
                                                            static_cast<long double>(Rate) / 100));
    const long double payment = RegularPayment(i);
    // The loan as agreed is walked through the same cent-rounded periods as the accelerated
    // one, so that an extra amount that never falls due saves nothing.
    const TWalk agreed = Walk(i, payment, false);
    const TWalk accelerated = Walk(i, payment, true);
    PeriodsRun = accelerated.Periods;
    InterestSaved = Money::FromReal(agreed.Interest - accelerated.Interest);
}

}  // namespace qv
