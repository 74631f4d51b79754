#include "core/calculators/affordable_house_equation.h"

#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

constexpr int kMonthsPerYear = 12;

// The present value of one paid at the end of each of n months at j a month; at a zero rate
// simply the n payments.
long double MonthlyAnnuityFactor(int n, long double j) {
    if (j == 0.0L) {
        return n;
    }
    return -std::expm1(-n * std::log1p(j)) / j;
}

}  // namespace

void TequAffordableHouse::Setup(int numPayments, double percentIncome, Money maintenance,
                                Money taxesInsurance, double rate, Money cash, Money income) {
    if (income.IsZero()) {
        RaiseLoanError(LoanError::AnnualIncomeZero);
    }
    NumPayments = numPayments;
    PercentIncome = percentIncome;
    Maintenance = maintenance;
    TaxesInsurance = taxesInsurance;
    Rate = rate;
    CashAvailable = cash;
    Income = income;
}

void TequAffordableHouse::Calculate() {
    const long double monthly = (PercentIncome / 100.0L * Income.ToReal() -
                                 TaxesInsurance.ToReal() - Maintenance.ToReal()) /
                                kMonthsPerYear;
    const long double j = static_cast<long double>(Rate) / 100.0L / kMonthsPerYear;
    long double share = 0.0L;
    AmountFinanced = Money();
    HousePrice = Money();
    if (monthly > 0.0L) {
        AmountFinanced = Money::FromReal(monthly * MonthlyAnnuityFactor(NumPayments, j));
        HousePrice = Money::FromReal(AmountFinanced.ToReal() + CashAvailable.ToReal());
        // A price of nothing (cash as negative as the mortgage) has no share to speak of.
        if (!HousePrice.IsZero()) {
            share = CashAvailable.ToReal() * 100.0L / HousePrice.ToReal();
        }
    }
    Result = "Available cash is " + FormatText("%5.1f", {share}) + "% of house price.";
}

}  // namespace qv
