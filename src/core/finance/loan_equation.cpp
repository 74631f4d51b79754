#include "core/finance/loan_equation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/finance/finance_errors.h"
#include "core/finance/power.h"
#include "core/finance/rounding.h"

namespace qv {

namespace {

constexpr long double kSmallRate = 1e-4L;

bool IsLevelPayment(int method) {
    return method == kAmortNormal || method == kAmortCanadian || method == kAmortRuleOf78;
}

void RequireKnownMethod(int method) {
    if (method < kAmortNormal || method > kAmortRuleOf78) {
        RaiseLoanError(LoanError::UnknownAmortizationMethod);
    }
}

void RequireTerm(double n) {
    if (n == 0.0) {
        RaiseFinanceError(FinanceError::TermZero);
    }
    if (n < 0.0) {
        RaiseLoanError(LoanError::TermBelowZero);
    }
}

// The closed forms are written for a rate above -100%; at or below it the powers blow up.
void RequireRateAboveMinusOne(long double rate) {
    if (!(rate > -1.0L)) {
        RaiseLoanError(LoanError::RateBelowZero);
    }
}

// (1 - (1+i)^-n) / i, the present value of one per period in arrears; n at a zero rate. Below
// kSmallRate, 1 + i has lost most of the rate's digits, so the discount is taken through
// log1p and expm1 instead (slower, but a rate too small to change 1 + i still counts).
long double AnnuityFactor(long double n, long double i) {
    const long double discount = std::fabs(i) < kSmallRate ? -std::expm1(-n * std::log1p(i))
                                                           : 1.0L - TequPower::Power(-n, 1.0L + i);
    if (i == 0.0L || discount == 0.0L) {
        return n;
    }
    return discount / i;
}

// A of the advance forms: the annuity factor of the n - 1 payments after the first.
long double AdvanceFactor(long double n, long double i) {
    return AnnuityFactor(n - 1.0L, i);
}

// Every solved amount is rounded once, from full precision, to the cent.
Money RoundedToCents(long double value) {
    return Money::FromReal(RoundDecimalText(2, value));
}

double CheckedTerm(long double term) {
    if (!std::isfinite(term) || std::fabs(term) > std::numeric_limits<std::int32_t>::max()) {
        RaiseLoanError(LoanError::InfiniteTerm);
    }
    return static_cast<double>(term);
}

// Term of a level-payment loan: -ln|1 - i * owed / payment| / ln(1 + i), or owed / payment at
// a zero rate; `owed` is what the payments after the first must still repay.
long double LevelTerm(long double owed, long double payment, long double i) {
    const long double growth = std::log1p(i);
    if (growth == 0.0L) {
        return owed / payment;
    }
    const long double share = i * owed / payment;
    const long double shrink = share < 1.0L ? -std::log1p(-share) : -std::log(share - 1.0L);
    return shrink / growth;
}

double PrincipalOnlyTerm(Money payment, Money pv) {
    if (payment.IsZero()) {
        RaiseLoanError(LoanError::InfiniteTerm);
    }
    return CheckedTerm(pv.ToReal() / payment.ToReal());
}

// The interest a fixed-principal loan actually carries over `count` payments: each repays
// `principal`, the last what is left, and each period's interest on the balance is rounded to
// the cent, as the schedule's rows are. In advance the first payment falls before any interest
// accrues.
Money FixedPrincipalInterest(Money principal, long long count, bool advance, long double rate,
                             Money pv) {
    constexpr long long kLongestLedger = 1000000;
    if (count > kLongestLedger) {
        // Too long to walk: the interest on an evenly falling balance.
        return RoundedToCents(rate * pv.ToReal() * (advance ? count - 1 : count + 1) / 2.0L);
    }
    const std::int64_t step = principal.TenThousandths();
    std::int64_t balance = pv.TenThousandths();
    Money interest;
    for (long long k = 1; k <= count && balance > 0; ++k) {
        if (!advance || k > 1) {
            const long double owed = Money::FromTenThousandths(balance).ToReal();
            // A sum past any amount is the rounding error, not a wrapped figure.
            interest = SumOf(interest, Money::FromReal(RoundDigits(2, false, owed * rate)));
        }
        balance = k == count ? 0 : balance - std::min(step, balance);
    }
    return interest;
}

// Level payments must exceed one period's interest, or the loan is never repaid.
void RequirePaymentAboveInterest(Money payment, long double rate, Money pv) {
    if (!(payment.ToReal() > rate * pv.ToReal()) || payment.IsZero()) {
        RaiseLoanError(LoanError::InfiniteTerm);
    }
}

}  // namespace

int TequLoan::Setup(int numPayments, int paymentMethod, int amortMethod, Money payment,
                    double periodicRate, Money pv) {
    Calculated = false;
    NumPayments = numPayments;
    Term = numPayments;
    PaymentMethod = static_cast<std::uint8_t>(paymentMethod);
    AmortMethod = static_cast<std::uint8_t>(amortMethod);
    Payment = payment;
    Rate = amortMethod == kAmortNoInterest ? 0.0 : periodicRate;
    PV = pv;
    if (numPayments < 0) {
        RaiseLoanError(LoanError::TermBelowZero);
    }

    constexpr std::int64_t kOneCent = 100;
    int hits = 0;
    int unknown = kUnknownNone;
    auto hit = [&](bool isUnknown, int which) {
        if (isUnknown) {
            ++hits;
            unknown = which;
        }
    };
    hit(std::llabs(pv.TenThousandths()) < kOneCent, kUnknownAmount);
    hit(numPayments == 0, kUnknownTerm);
    hit(Rate == 0.0 && amortMethod != kAmortNoInterest, kUnknownRate);
    hit(std::llabs(payment.TenThousandths()) < kOneCent, kUnknownPayment);
    if (hits > 1) {
        RaiseLoanError(LoanError::TooManyUnknowns);
    }
    if (hits == 1) {
        Unknown = static_cast<std::uint8_t>(unknown);
    } else if (Unknown == kUnknownNone) {
        Unknown = kUnknownPayment;
    }
    return Unknown;
}

void TequLoan::Calculate() {
    if (Unknown == kUnknownNone || Unknown > kUnknownPayment) {
        RaiseLoanError(LoanError::CalculatorNotInitialized);
    }
    Interest = Money();
    const bool advance = PaymentMethod == kPaymentAdvance;
    if (Unknown != kUnknownRate) {
        RequireRateAboveMinusOne(Rate);
    }
    switch (Unknown) {
        case kUnknownPayment:
            Payment = advance ? PaymentAdvance(Term, AmortMethod, Rate, PV)
                              : PaymentArrears(Term, AmortMethod, Rate, PV);
            break;
        case kUnknownTerm: {
            const double term = advance ? TermAdvance(AmortMethod, Payment, Rate, PV)
                                        : TermArrears(AmortMethod, Payment, Rate, PV);
            Term = term;
            NumPayments = static_cast<std::int32_t>(RoundHalfEven(term));
            break;
        }
        case kUnknownRate:
            Rate = SolveLoanRate();
            break;
        default:
            PV = advance ? PVAdvance(Term, AmortMethod, Payment, Rate)
                         : PVArrears(Term, AmortMethod, Payment, Rate);
            break;
    }
    switch (AmortMethod) {
        case kAmortFixedPrincipal:
            // A solved count of payments may be fractional: the last payment is then smaller.
            Interest = FixedPrincipalInterest(
                Payment, std::max(1LL, static_cast<long long>(std::ceil(Term - 1e-9))), advance,
                Rate, PV);
            break;
        case kAmortNoInterest:
            break;
        case kAmortInterestOnly:
            Interest = Money::FromReal(Term * Payment.ToReal());
            break;
        default:
            Interest = Money::FromReal(Term * Payment.ToReal() - PV.ToReal());
            break;
    }
    Calculated = true;
}

double TequLoan::SolveLoanRate() {
    RequireKnownMethod(AmortMethod);
    if (IsLevelPayment(AmortMethod)) {
        return SolveRate(NumPayments, PaymentMethod, 0.1, 0.0L, PV.ToReal(), -Payment.ToReal());
    }
    // An interest-only payment in arrears is exactly one period's interest; in advance, and for
    // the methods whose payment does not depend on the rate, there is nothing to solve.
    if (AmortMethod == kAmortInterestOnly && PaymentMethod == kPaymentArrears) {
        return static_cast<double>(Payment.ToReal() / PV.ToReal());
    }
    RaiseLoanError(LoanError::RateNotForMethod);
}

void TequLoan::EnsureCalculated() {
    if (!Calculated) {
        Calculate();
    }
}

Money TequLoan::GetPV() {
    EnsureCalculated();
    return PV;
}

int TequLoan::GetNumPayments() {
    EnsureCalculated();
    return NumPayments;
}

double TequLoan::GetTerm() {
    EnsureCalculated();
    return Term;
}

double TequLoan::GetRate() {
    EnsureCalculated();
    return Rate;
}

Money TequLoan::GetPayment() {
    EnsureCalculated();
    return Payment;
}

Money TequLoan::GetInterest() {
    EnsureCalculated();
    return Interest;
}

void TequLoan::SetNumPayments(int n) {
    if (n != NumPayments || Term != n) {
        NumPayments = n;
        Term = n;
        Calculated = false;
    }
}

void TequLoan::SetPV(Money amount) {
    if (amount != PV) {
        PV = amount;
        Calculated = false;
    }
}

Money TequLoan::PaymentArrears(double n, int method, long double rate, Money pv) {
    RequireKnownMethod(method);
    RequireTerm(n);
    RequireRateAboveMinusOne(rate);
    long double payment = pv.ToReal() / n;
    if (IsLevelPayment(method)) {
        payment = pv.ToReal() / AnnuityFactor(n, rate);
    } else if (method == kAmortInterestOnly) {
        payment = pv.ToReal() * rate;
    }
    return RoundedToCents(payment);
}

Money TequLoan::PaymentAdvance(double n, int method, long double rate, Money pv) {
    RequireKnownMethod(method);
    RequireTerm(n);
    RequireRateAboveMinusOne(rate);
    long double payment = pv.ToReal() / n;
    if (IsLevelPayment(method)) {
        payment = pv.ToReal() / (1.0L + AdvanceFactor(n, rate));
    } else if (method == kAmortInterestOnly) {
        // Paid at the start of each period, the interest is still one period's worth.
        payment = pv.ToReal() * rate;
    }
    return RoundedToCents(payment);
}

Money TequLoan::PVArrears(double n, int method, Money payment, long double rate) {
    RequireKnownMethod(method);
    RequireRateAboveMinusOne(rate);
    switch (method) {
        case kAmortFixedPrincipal:
            RaiseLoanError(LoanError::AmountNotSolvableForFixedPrincipal);
        case kAmortInterestOnly:
            if (rate == 0.0L) {
                RaiseFinanceError(FinanceError::RateZero);
            }
            return RoundedToCents(payment.ToReal() / rate);
        case kAmortNoInterest:
            return RoundedToCents(n * payment.ToReal());
        default:
            return RoundedToCents(payment.ToReal() * AnnuityFactor(n, rate));
    }
}

Money TequLoan::PVAdvance(double n, int method, Money payment, long double rate) {
    RequireKnownMethod(method);
    RequireRateAboveMinusOne(rate);
    if (method == kAmortInterestOnly) {
        RaiseLoanError(LoanError::UnknownAmortizationMethod);
    }
    if (IsLevelPayment(method)) {
        return RoundedToCents(payment.ToReal() * (1.0L + AdvanceFactor(n, rate)));
    }
    return RoundedToCents(n * payment.ToReal());
}

double TequLoan::TermArrears(int method, Money payment, long double rate, Money pv) {
    RequireKnownMethod(method);
    RequireRateAboveMinusOne(rate);
    if (method == kAmortInterestOnly) {
        RaiseLoanError(LoanError::InfiniteTerm);
    }
    if (!IsLevelPayment(method)) {
        return PrincipalOnlyTerm(payment, pv);
    }
    RequirePaymentAboveInterest(payment, rate, pv);
    return CheckedTerm(LevelTerm(pv.ToReal(), payment.ToReal(), rate));
}

double TequLoan::TermAdvance(int method, Money payment, long double rate, Money pv) {
    RequireKnownMethod(method);
    RequireRateAboveMinusOne(rate);
    if (method == kAmortInterestOnly) {
        RaiseLoanError(LoanError::InfiniteTerm);
    }
    if (!IsLevelPayment(method)) {
        return PrincipalOnlyTerm(payment, pv);
    }
    RequirePaymentAboveInterest(payment, rate, pv);
    const long double owed = pv.ToReal() - payment.ToReal();
    return CheckedTerm(LevelTerm(owed, payment.ToReal(), rate) + 1.0L);
}

double TequLoan::SolveRate(int n, int adv, double guess, long double target, long double pv,
                           long double pmt) {
    const std::optional<long double> rate =
        SolvePeriodicRate(n, adv != 0, pv, pmt, target, guess == 0.0 ? 0.1L : guess);
    if (!rate) {
        RaiseLoanError(LoanError::CannotSolveRate);
    }
    return static_cast<double>(*rate);
}

Money TequLoan::CheckedPayment(double n, long double rate, Money pv) {
    if (pv.TenThousandths() < 0 || n < 0 || rate < 0) {
        RaiseLoanError(LoanError::PaymentDoesNotCoverPrincipal);
    }
    return PaymentArrears(n, kAmortNormal, rate, pv);
}

}  // namespace qv
