#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/advisors/macrs_depreciation.h"
#include "core/finance/day_number.h"

namespace qv {

// The list choices of the lease versus buy analysis, as item indexes.
enum TLeaseBuyTiming : int { kTimingFirst = 0, kTimingAmortize = 1, kTimingLast = 2 };

// Index 0 is the signing, index y the tax year y.
inline constexpr int kLeaseBuyYearSlots = 32;
using TLeaseBuyYears = TLeaseYearAmounts;
static_assert(std::tuple_size_v<TLeaseBuyYears> == kLeaseBuyYearSlots);

// What the analysis is asked, in the order Analyze takes it. Money in units, percentages as
// entered (7.5 is 7.5 %), frequencies as indexes of the payment-frequency list.
struct TLeaseBuyInputs {
    std::string AssetName;
    bool TaxFinanced = false;
    double Price = 0;
    double PurchaseSalesTax = 0;
    double Downpayment = 0;
    double PurchaseRate = 0;
    int PurchaseNumPmts = 0;
    int PurchasePYR = 5;
    bool OverrideEndPurchase = false;
    double PurchaseEndValue = 0;
    double DeductiblePercent = 0;
    double DiscountRate = 0;
    int BusinessUse = 0;
    double TaxRate = 0;
    double SaleTaxRate = 0;
    double PropertyTaxRate = 0;
    bool PropTaxOnPurchase = false;
    bool PropTaxOnLease = false;
    bool Depreciate = false;
    float Life = 0;
    int DepMethod = 1;
    double Section179 = 0;
    int AcqCostsWhen = kTimingFirst;
    int SalesTaxWhen = kTimingFirst;
    bool IsAuto = false;
    bool IsListed = false;
    double LeasePmt = 0;
    int LeaseNumPmts = 0;
    int LeasePYR = 5;
    double LeaseSalesTax = 0;
    double LeaseDeposit = 0;
    double AcquisitionCosts = 0;
    double LeaseMiscExpense = 0;
    double LeaseEndExpense = 0;
    double LeaseEndValue = 0;
    bool OverrideEndLease = false;
    double OptionPrice = 0;
    bool LibertyZone = false;
    bool IsElectric = false;
};

// The year arrays and totals of one analysis. Outflows are negative.
struct TLeaseBuyResults {
    int Count = 0;  // the common horizon in payment periods
    int PerYear = 0;
    int Years = 0;  // whole years of the horizon
    int Rem = 0;    // periods of a last, partial year
    int LastYear = 0;

    TLeaseBuyYears LoanPayments{};
    TLeaseBuyYears InterestPaid{};
    TLeaseBuyYears PurchaseDepreciation{};
    TLeaseBuyYears FinanceDeductions{};
    TLeaseBuyYears FinanceTaxSavings{};
    TLeaseBuyYears AdjustedBasis{};
    TLeaseBuyYears FinanceCashFlow{};
    TLeaseBuyYears PurchasePropertyTax{};
    TLeaseBuyYears InclusionAmounts{};
    TLeaseBuyYears LeasePayments{};
    TLeaseBuyYears LeaseDeductions{};
    TLeaseBuyYears LeaseTaxSavings{};
    TLeaseBuyYears LeaseCashFlow{};
    TLeaseBuyYears LeasePropertyTax{};
    TLeaseBuyYears LeaseMiscExpense{};  // the yearly expense, prorated in a partial year

    double AmountFinanced = 0;
    double LoanPayment = 0;
    double PurchaseSalesTaxAmount = 0;
    double PurchaseSalesTaxPaid = 0;
    double TotalFinanceDeductions = 0;
    double TotalPurchasePropertyTax = 0;
    double TotalLoanPayments = 0;
    double TotalInterest = 0;
    double LoanPayoff = 0;
    double SaleTax = 0;
    double PurchasePV = 0;
    double LeaseSalesTaxAmount = 0;
    double OptionProfit = 0;
    double OptionSaleTax = 0;
    double LeasePV = 0;
    double TotalLeasePropertyTax = 0;
    double TotalLeasePayments = 0;
    int InclusionBracket = 0;

    double FinanceCost() const;
    double LeaseCost() const;
    // Leasing costs no more than financing (a tie goes to leasing).
    bool LeasingIsBetter() const;
};

// Buying an asset with a loan against leasing it, year by year over the shorter of the two
// terms: each side's deductions, tax savings and net cash flows, their totals discounted with
// simple interest, and a narrative of the verdict.
//
// Errors: AdvisorError 102 to 109 for inputs it cannot analyse; the depreciation's and the loan
// equation's errors pass through. After an error the previous results are kept.
class TequLeaseBuy {
  public:
    // The automobile tables are read once, from where the program ships them.
    TequLeaseBuy();
    // Uses these tables; nothing stands for a missing or damaged file.
    explicit TequLeaseBuy(std::optional<TAutoTables> tables);

    // Stores the inputs, calculates and writes the narrative. The asset is placed in service on
    // `today`. Unless overridden, the two end values become the adjusted basis at the horizon.
    void Analyze(const TLeaseBuyInputs& inputs, TDayNumber today);

    const TLeaseBuyInputs& Inputs() const { return In; }
    const TLeaseBuyResults& Results() const { return Out; }
    // Four paragraphs, each wrapped at 85 characters and followed by an empty line, and the
    // empty fifth paragraph's line.
    const std::vector<std::string>& Narrative() const { return narrative_; }

  private:
    void Calculate();
    void PurchaseSide();
    void FinanceTotals();
    void LeaseSide();
    void LeaseTotals();
    void BuildNarrative();

    // The depreciation of tax years 1 to 31 (index 0 unused) of `cost` placed in service
    // today, the year after a partial last year's halved and later years cleared.
    TLeaseBuyYears DepreciationByYear(double cost);
    // A yearly tax of the adjusted basis, prorated in a partial last year.
    TLeaseBuyYears PropertyTax() const;
    double Discounted(double total) const;

    std::string AssumptionsParagraph() const;
    std::string FinanceParagraph() const;
    std::string LeaseParagraph() const;
    std::string BottomLineParagraph() const;

    double TaxShare() const;

    TequMACRSDep macrs_;
    TLeaseBuyInputs In;
    TLeaseBuyResults Out;
    TDayNumber today_ = kNoDate;
    std::vector<std::string> narrative_;
};

}  // namespace qv
