/*
 * Runs the lease-versus-buy analysis and keeps its inputs and results. Analyze checks the
 * frequencies and the term limits, then runs Calculate, restoring the earlier In and Out if
 * anything throws. Calculate derives the common horizon of whole years plus a possible partial
 * year, validates the inputs, and runs the steps in a fixed order. PurchaseSide builds the
 * adjusted basis that FinanceTotals, PropertyTax and LeaseSide's default end value all read, and
 * each totals step reads the arrays its side step filled. Calculate may also write back into In: a
 * default Life and the two end values.
 */
#include "core/advisors/lease_buy_equation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_schedule.h"
#include "core/advisors/macrs_depreciation.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/money.h"
#include "core/finance/present_value.h"
#include "core/finance/rounding.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// Rounds to two decimals through RoundDecimalText, as used for the basis, the property tax and the
// prorated amounts.
double Cents(long double value) {
    return static_cast<double>(RoundDecimalText(2, value));
}

double TenThousandths(long double value) {
    return Money::FromReal(value).ToDouble();
}

double Sum(const TLeaseBuyYears& years) {
    return std::accumulate(years.begin(), years.end(), 0.0);
}

bool IsFrequency(int index) {
    return index >= 0 && index < static_cast<int>(kPaymentFrequencyItems.size());
}

int PerYearOf(int frequencyIndex) {
    // Frequency codes are one above list indexes, so index 0 is code 1.
    return PaymentsPerYear(frequencyIndex + 1);
}

}  // namespace

// Totals are currency, as the present values are, so that an undiscounted present value and
// its total read alike to the cent.
double TLeaseBuyResults::FinanceCost() const {
    return TenThousandths(Sum(FinanceCashFlow));
}

double TLeaseBuyResults::LeaseCost() const {
    return TenThousandths(Sum(LeaseCashFlow));
}

bool TLeaseBuyResults::LeasingIsBetter() const {
    // Compares magnitudes only. A LeasePV of -18000 against a PurchasePV of -20000 gives true.
    return !(std::fabs(LeasePV) > std::fabs(PurchasePV));
}

void TequLeaseBuy::Analyze(const TLeaseBuyInputs& inputs, TDayNumber today) {
    // Both indexes must be valid before PerYearOf can use them below.
    if (!IsFrequency(inputs.PurchasePYR) || !IsFrequency(inputs.LeasePYR)) {
        RaiseAdvisorError(AdvisorError::PurchaseAndLeaseFrequencyDiffer);
    }
    // Whole years first: a term of too many years is told so even when it also has too many
    // periods.
    if (inputs.PurchaseNumPmts / PerYearOf(inputs.PurchasePYR) > kLeaseBuyMostYears ||
        inputs.LeaseNumPmts / PerYearOf(inputs.LeasePYR) > kLeaseBuyMostYears) {
        RaiseAdvisorError(AdvisorError::TooManyYears);
    }
    if (inputs.PurchaseNumPmts > kLeaseBuyMostPeriods ||
        inputs.LeaseNumPmts > kLeaseBuyMostPeriods) {
        RaiseAdvisorError(AdvisorError::TooManyPeriods);
    }

    // Calculate overwrites In and Out piecewise, so both are snapshotted and restored on any
    // exception.
    const TLeaseBuyInputs keptInputs = In;
    const TLeaseBuyResults keptResults = Out;
    try {
        In = inputs;
        today_ = today;
        Calculate();
    } catch (...) {
        In = keptInputs;
        Out = keptResults;
        throw;
    }
}

void TequLeaseBuy::Calculate() {
    const int perYear = PerYearOf(In.PurchasePYR);
    // Analyze checks only that each index is in range, and the two sides must also share a
    // frequency.
    if (perYear != PerYearOf(In.LeasePYR)) {
        RaiseAdvisorError(AdvisorError::PurchaseAndLeaseFrequencyDiffer);
    }
    // Built apart and copied into Out only after validation, so a rejected input leaves the
    // earlier results alone.
    TLeaseBuyResults horizon;
    horizon.PerYear = perYear;
    // For purchase 60 and lease 40 monthly payments: Count 40, Years 3, Rem 4, LastYear 4.
    horizon.Count = std::max(0, std::min(In.PurchaseNumPmts, In.LeaseNumPmts));
    horizon.Years = horizon.Count / perYear;
    horizon.Rem = horizon.Count % perYear;
    horizon.LastYear = horizon.Rem > 0 ? horizon.Years + 1 : horizon.Years;
    // A partial year after the 31st would need a year the arrays do not have.
    if (horizon.LastYear > kLeaseBuyMostYears) {
        RaiseAdvisorError(AdvisorError::TooManyYears);
    }
    if (In.Life == 0) {
        // The longer term's payment count is divided by 12 and rounded up, so 40 gives 4. The
        // value is written back into In.
        In.Life =
            std::ceil(static_cast<float>(std::max(In.PurchaseNumPmts, In.LeaseNumPmts)) / 12.0f);
    }
    // Written as a negation so that a NaN price also fails, and a zero price gets its own error.
    if (!(In.Price - In.Downpayment > 0)) {
        RaiseAdvisorError(In.Price == 0 ? AdvisorError::PurchasePriceZero
                                        : AdvisorError::PriceNotAboveDownPayment);
    }
    if (!(In.PurchaseRate > 0)) {
        RaiseAdvisorError(AdvisorError::PurchaseRateZero);
    }
    if (In.PurchaseNumPmts <= 0) {
        RaiseAdvisorError(AdvisorError::PurchasePeriodsZero);
    }
    if (In.Depreciate && In.Life == 0) {
        RaiseAdvisorError(AdvisorError::UsefulLifeMissing);
    }
    // The fresh horizon replaces the old results, so every array starts at zero.
    Out = horizon;

    PurchaseSide();
    FinanceTotals();
    LeaseSide();
    LeaseTotals();
    BuildNarrative();
}

TequLeaseBuy::TequLeaseBuy() = default;

TequLeaseBuy::TequLeaseBuy(std::optional<TAutoTables> tables) : macrs_(std::move(tables)) {}

TLeaseBuyYears TequLeaseBuy::DepreciationByYear(double cost) {
    TLeaseBuyYears years{};
    // An asset kept out of business is not depreciated at all; the depreciation calculator
    // would refuse a business use below 1 %.
    if (In.BusinessUse <= 0) {
        return years;
    }
    TMACRSInputs asset;
    asset.PlacedInService = today_;
    asset.BusinessUsePercent = In.BusinessUse;
    asset.Cost = cost;
    asset.RecoveryPeriod = In.Life;
    asset.Section179 = In.Section179;
    asset.Method = In.DepMethod;
    asset.Convention = kHalfYear;
    asset.SpecialAllowance = In.LibertyZone;
    asset.Listed = In.IsListed;
    asset.AutoLimits = In.IsAuto;
    asset.ElectricAuto = In.IsElectric;
    macrs_.SetInputs(asset);
    macrs_.Calculate();
    const TDepreciationRows& rows = macrs_.Rows();
    // Schedule row k is tax year k + 1. Years past the horizon stay zero.
    for (std::size_t k = 0; k < rows.size() && static_cast<int>(k) < Out.LastYear; ++k) {
        years[k + 1] = rows[k].Depreciation;
    }
    // Halves the partial year only when the schedule runs past it. With Years 3, Rem 4 and 6 rows,
    // years[4] is halved; with 4 rows it is not.
    if (Out.Rem > 0 && static_cast<int>(rows.size()) > Out.Years + 1) {
        years[Out.Years + 1] /= 2;
    }
    return years;
}

TLeaseBuyYears TequLeaseBuy::PropertyTax() const {
    TLeaseBuyYears tax{};
    const double rate = In.PropertyTaxRate / 100.0;
    for (int y = 1; y <= Out.Years; ++y) {
        // Stored negative as an outflow: a basis of 10000 at 2 % gives -200.
        tax[y] = Cents(-(Out.AdjustedBasis[y] * rate));
    }
    if (Out.Rem > 0) {
        const int y = Out.Years + 1;
        // Prorated by Rem/PerYear: Rem 4 of 12 on a basis of 9000 at 2 % gives -60.
        tax[y] =
            Cents(static_cast<long double>(Out.Rem) / Out.PerYear * -(Out.AdjustedBasis[y] * rate));
    }
    return tax;
}

double TequLeaseBuy::Discounted(double total) const {
    // The rate is entered as a percentage, so it is divided by 100 before discounting the total
    // over LastYear years.
    return TenThousandths(
        TequPV::DiscountAmount(Out.LastYear, true, total, In.DiscountRate / 100.0));
}

double TequLeaseBuy::TaxShare() const {
    // With business use 80 and a tax rate of 30, the share is 0.24.
    return In.BusinessUse / 100.0 * (In.TaxRate / 100.0);
}

void TequLeaseBuy::PurchaseSide() {
    const int e = Out.LastYear;
    // Negative, as an outflow: a price of 20000 at 6 % gives -1200.
    Out.PurchaseSalesTaxAmount =
        In.PurchaseSalesTax > 0 ? TenThousandths(-(In.Price * In.PurchaseSalesTax / 100.0)) : 0.0;
    // Subtracting the negative tax adds it when financed: 20000 becomes 21200.
    const double basis = In.Price - (In.TaxFinanced ? Out.PurchaseSalesTaxAmount : 0.0);

    // The adjusted basis always declines by the depreciation of the price, whether or not
    // Depreciate is set.
    const TLeaseBuyYears valueLost = DepreciationByYear(In.Price);
    Out.AdjustedBasis[0] = In.Price;
    for (int y = 1; y <= Out.Years; ++y) {
        Out.AdjustedBasis[y] = Cents(Out.AdjustedBasis[y - 1] - valueLost[y]);
    }
    if (Out.Rem > 0) {
        Out.AdjustedBasis[e] = Out.AdjustedBasis[e - 1] - valueLost[e];
    }
    if (!In.OverrideEndPurchase) {
        // Written back into In, so the cash-flow table and the gain test read the same value.
        In.PurchaseEndValue = Out.AdjustedBasis[e];
    }

    // The depreciation calculator takes business use and the Section 179 expense off the
    // basis itself, so the basis goes in whole.
    if (In.Depreciate) {
        Out.PurchaseDepreciation = DepreciationByYear(basis);
    }

    Out.AmountFinanced = basis - In.Downpayment;
    Out.PurchaseSalesTaxPaid = In.TaxFinanced ? 0.0 : Out.PurchaseSalesTaxAmount;

    // The rate is narrowed to float for the payment and schedule calls.
    const int frequency = In.PurchasePYR + 1;
    const float rate = static_cast<float>(In.PurchaseRate);
    Out.LoanPayment = -AdvisorLevelPayment(Out.AmountFinanced, In.PurchaseNumPmts, rate, frequency);
    TschSimpleNormalAmort loan;
    CalculateAdvisorSchedule(loan, In.PurchaseNumPmts, frequency, frequency, Out.AmountFinanced,
                             -Out.LoanPayment, rate);
    // Only the periods of the common horizon are spread over years, for example p = 12 at 12 per
    // year falls in year 2. Interest is taken only for periods the schedule has.
    for (int p = 0; p < Out.Count; ++p) {
        const int y = 1 + p / Out.PerYear;
        Out.LoanPayments[y] += Out.LoanPayment;
        if (p <= loan.LastIndex()) {
            Out.InterestPaid[y] += loan.InterestAt(p);
        }
    }
    Out.TotalLoanPayments = Sum(Out.LoanPayments);
    Out.TotalInterest = Sum(Out.InterestPaid);
    // The balance left at the horizon, with payments negative and interest positive: 10000
    // financed, -3000 paid and 500 interest leave 7500.
    Out.LoanPayoff = TenThousandths(Out.AmountFinanced + Out.TotalLoanPayments + Out.TotalInterest);

    if (In.PropTaxOnPurchase && In.PropertyTaxRate > 0) {
        // This runs after the adjusted basis above is complete, because PropertyTax reads it.
        Out.PurchasePropertyTax = PropertyTax();
    }
    Out.TotalPurchasePropertyTax = Sum(Out.PurchasePropertyTax);
}

void TequLeaseBuy::FinanceTotals() {
    const int e = Out.LastYear;
    const double t = TaxShare();
    // The sales tax paid is negative or zero, so subtracting it adds the up-front tax to the
    // signing deduction.
    Out.FinanceDeductions[0] = In.Section179 - Out.PurchaseSalesTaxPaid;
    for (int y = 1; y <= e; ++y) {
        Out.FinanceDeductions[y] =
            -Out.PurchasePropertyTax[y] + Out.PurchaseDepreciation[y] + Out.InterestPaid[y];
    }
    Out.TotalFinanceDeductions = Sum(Out.FinanceDeductions);
    for (int y = 0; y <= e; ++y) {
        // Each year's savings are TaxShare times that year's deductions, and a negative deduction
        // gives negative savings.
        Out.FinanceTaxSavings[y] = t * Out.FinanceDeductions[y];
    }

    Out.FinanceCashFlow[0] = Out.FinanceTaxSavings[0] + Out.PurchaseSalesTaxPaid - In.Downpayment;
    for (int y = 1; y <= e; ++y) {
        Out.FinanceCashFlow[y] =
            Out.LoanPayments[y] + Out.FinanceTaxSavings[y] + Out.PurchasePropertyTax[y];
    }
    // The sale proceeds and the loan payoff fall in the horizon's last year.
    Out.FinanceCashFlow[e] += In.PurchaseEndValue - Out.LoanPayoff;
    // The gain is zero when the end value is not overridden. A gain is taxed as an outflow, and a
    // loss gives a positive amount.
    const double gain = In.PurchaseEndValue - Out.AdjustedBasis[e];
    if (gain != 0) {
        Out.SaleTax = TenThousandths(-(gain * In.SaleTaxRate / 100.0));
        Out.FinanceCashFlow[e] += Out.SaleTax;
    }
    Out.PurchasePV = Discounted(Out.FinanceCost());
}

void TequLeaseBuy::LeaseSide() {
    const int e = Out.LastYear;
    // Positive here, unlike the purchase side's negative amount.
    Out.LeaseSalesTaxAmount = TenThousandths(In.Price * In.LeaseSalesTax / 100.0);
    double taxPerPayment = 0;
    if (In.SalesTaxWhen == kTimingAmortize) {
        // Amortized tax is spread over the payments and zeroed as a lump: 1200 over 36 periods
        // adds 33.33 to each payment.
        if (Out.Count > 0) {
            taxPerPayment = TenThousandths(Out.LeaseSalesTaxAmount / Out.Count);
        }
        Out.LeaseSalesTaxAmount = 0;
    }
    if (!In.OverrideEndLease) {
        In.LeaseEndValue = Out.AdjustedBasis[e];
    }

    if (In.IsAuto) {
        // The auto tables fill the whole array and return the bracket, and each amount is then
        // scaled by business use.
        Out.InclusionBracket = In.IsElectric
                                   ? macrs_.ElectricAutoInclusion(Out.InclusionAmounts, In.Price)
                                   : macrs_.AutoInclusion(Out.InclusionAmounts, In.Price);
        for (double& amount : Out.InclusionAmounts) {
            amount *= In.BusinessUse / 100.0;
        }
    } else if (In.IsListed && In.BusinessUse > 0) {
        // The business-use percentage goes in once, as the inclusion's own percentage.
        Out.InclusionAmounts[1] =
            macrs_.ListedPropertyInclusion(1, In.Price, In.BusinessUse, 0, In.Life);
    }
    // A partial last year includes its share of the year's amount; none after the horizon.
    if (Out.Rem > 0) {
        Out.InclusionAmounts[e] =
            Cents(Out.InclusionAmounts[e] * static_cast<double>(Out.Rem) / Out.PerYear);
    }
    std::fill(Out.InclusionAmounts.begin() + e + 1, Out.InclusionAmounts.end(), 0.0);

    for (int p = 0; p < Out.Count; ++p) {
        // Each period's payment and its share of tax are subtracted from its year, so the payments
        // are stored negative.
        Out.LeasePayments[1 + p / Out.PerYear] -= In.LeasePmt + taxPerPayment;
    }
    Out.TotalLeasePayments = Sum(Out.LeasePayments);

    if (In.PropTaxOnLease && In.PropertyTaxRate > 0) {
        Out.LeasePropertyTax = PropertyTax();
    }
    Out.TotalLeasePropertyTax = Sum(Out.LeasePropertyTax);
}

void TequLeaseBuy::LeaseTotals() {
    const int e = Out.LastYear;
    const double t = TaxShare();
    for (int y = 1; y <= Out.Years; ++y) {
        Out.LeaseMiscExpense[y] = In.LeaseMiscExpense;
    }
    if (Out.Rem > 0) {
        Out.LeaseMiscExpense[e] =
            Cents(static_cast<double>(Out.Rem) / Out.PerYear * In.LeaseMiscExpense);
    }

    // Only up-front costs and tax count at signing, and amortized tax is already inside the
    // payments.
    const double upFrontCosts = In.AcqCostsWhen == kTimingFirst ? In.AcquisitionCosts : 0.0;
    const double upFrontTax = In.SalesTaxWhen == kTimingFirst ? Out.LeaseSalesTaxAmount : 0.0;
    Out.LeaseDeductions[0] = upFrontCosts + upFrontTax;
    // A partial last year deducts its payments, inclusion and expenses as a whole year does.
    for (int y = 1; y <= e; ++y) {
        // Payments and property tax are negative, so negating them makes deductions. Inclusion
        // income reduces the total.
        Out.LeaseDeductions[y] = -Out.LeasePayments[y] - Out.InclusionAmounts[y] +
                                 Out.LeaseMiscExpense[y] - Out.LeasePropertyTax[y];
    }
    // A zero horizon gets no end-of-lease deduction.
    if (e > 0) {
        Out.LeaseDeductions[e] += In.LeaseEndExpense;
    }
    for (int y = 0; y <= e; ++y) {
        Out.LeaseTaxSavings[y] = t * Out.LeaseDeductions[y];
    }

    // Profit arises only when the end value exceeds the option price, and otherwise it is zero.
    Out.OptionProfit = In.OptionPrice < In.LeaseEndValue ? In.LeaseEndValue - In.OptionPrice : 0.0;
    Out.OptionSaleTax = TenThousandths(-(In.SaleTaxRate / 100.0 * Out.OptionProfit));

    // Up-front costs, tax and the deposit leave at signing, offset by that year's tax savings.
    Out.LeaseCashFlow[0] = -upFrontCosts - upFrontTax + Out.LeaseTaxSavings[0] - In.LeaseDeposit;
    for (int y = 1; y <= e; ++y) {
        Out.LeaseCashFlow[y] = Out.LeasePayments[y] + Out.LeaseTaxSavings[y] -
                               Out.LeaseMiscExpense[y] + Out.LeasePropertyTax[y];
    }
    // At the horizon the deposit comes back, the option profit and its tax land, and the end
    // expense is paid.
    Out.LeaseCashFlow[e] +=
        Out.OptionProfit + Out.OptionSaleTax + In.LeaseDeposit - In.LeaseEndExpense;
    Out.LeasePV = Discounted(Out.LeaseCost());
}

}  // namespace qv
