#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/schedule/simple_normal_amort.h"

namespace qv {

// The refinance advisor's list choices, as item indexes.
enum TRefinanceDeductible : int { kInterestDeductible = 0, kInterestNotDeductible = 1 };
enum TRefinancePointsAre : int { kRefinancePointsWithFirst = 0, kRefinancePointsAmortized = 1 };
enum TRefinanceInvest : int { kInvestNo = 0, kInvestYes = 1 };

// The longest loan either side of a refinance may run.
inline constexpr int kRefinanceMostYears = 40;
// The most characters of the asset and lender texts.
inline constexpr int kRefinanceTextLength = 30;

// What the advisor is asked, in the order Analyze takes it. Rates and the tax bracket are
// percentages; frequencies are payment codes (the list index plus one).
struct TRefinanceInputs {
    std::string AssetName;
    int Deductible = kInterestDeductible;
    int PointsAre = kRefinancePointsWithFirst;
    std::int16_t SoldAfter = 0;  // years
    float TaxBracket = 0;
    float DiscountRate = 0;
    std::string PossibleLender;
    double NewAmount = 0;
    std::int16_t NewNumPmts = 0;
    float NewRate = 0;
    int NewPYR = kPeriodMonthly;
    float Points = 0;
    double MiscCosts = 0;
    double Penalty = 0;
    std::string CurrentLender;
    double CurrentBalance = 0;
    std::int16_t PeriodsRemaining = 0;
    float CurrentRate = 0;
    int CurrentPYR = kPeriodMonthly;
    int InvestDifference = kInvestNo;

    friend bool operator==(const TRefinanceInputs&, const TRefinanceInputs&) = default;
};

struct TRefinanceResults {
    int N = 0;  // the horizon in payment periods
    double CurrentPayment = 0;
    double NewPayment = 0;
    double CurrentCost = 0;
    double NewCost = 0;
    double SameAmountCost = 0;
    double PointsCost = 0;
    double InterestSavings = 0;
    double SameAmountSavings = 0;
    double TaxIncrease = 0;
    double PaymentInvestment = 0;
    double ExtraBorrowedInvestment = 0;
    double PaidDownCurrent = 0;
    double PaidDownNew = 0;
    double BottomLine = 0;
    // The new loan amount with financed points.
    double FinancedAmount = 0;
};

// Keeping the current loan against refinancing it, until the property is sold: the interest
// each loan costs over that time (after tax and discounted when asked), the closing costs and
// points, what investing the difference in payments or in amounts borrowed would earn, and the
// bottom line, written as a narrative of three paragraphs.
//
// Errors: AdvisorError 114 to 121 for inputs it cannot analyse (checked before anything is
// computed); the loan equation's and the simple schedule's errors pass through. After an error
// the previous results and narrative are kept.
class TequRefinance {
  public:
    // Stores the inputs (the texts cut to 30 characters), calculates and writes the narrative.
    // Discounted interest is valued at `today`.
    void Analyze(const TRefinanceInputs& inputs, TDayNumber today);

    const TRefinanceInputs& Inputs() const { return In; }
    const TRefinanceResults& Results() const { return Out; }
    // Paragraph 1, an empty line, paragraph 2, an empty line, paragraph 3, each paragraph
    // wrapped at 85 characters.
    const std::vector<std::string>& Narrative() const { return narrative_; }

    // The third paragraph's verdict on a bottom line.
    static std::string BottomLineParagraph(double bottomLine);

  private:
    void Calculate();
    void LoanCosts();
    double PaymentInvestment() const;
    double ExtraBorrowedInvestment() const;
    std::string FirstParagraph() const;
    std::string SecondParagraph() const;
    std::string CostsParagraph() const;
    std::string LargerLoanParagraph() const;
    std::string InvestmentSentences() const;

    bool Deductible() const { return In.Deductible == kInterestDeductible; }
    bool PointsAmortized() const { return In.PointsAre == kRefinancePointsAmortized; }
    bool Taxed() const { return Deductible() && In.TaxBracket != 0; }
    bool Discounted() const { return In.DiscountRate > 0; }
    // The discount rate per period of a payment frequency.
    long double DiscountPerPeriod(int frequency) const;
    // The interest of a loan's first `periods` payments, or its present value.
    double InterestCost(TschSimpleNormalAmort& schedule, int periods);

    TRefinanceInputs In;
    TRefinanceResults Out;
    TDayNumber today_ = kNoDate;
    std::vector<std::string> narrative_;
};

}  // namespace qv
