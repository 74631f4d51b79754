#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/finance/date_math.h"
#include "core/finance/money.h"
#include "core/schedule/schedule_codes.h"

namespace qv {

// One of the two loans compared. The frequency is a payment code (the list index plus one),
// the compounding a compounding index, the rate and points percentages; points are paid with
// the first payment (kPointsWithFirst) or amortized (kPointsAmortized).
struct TComparedLoan {
    std::int16_t Term = 0;
    Money Amount;
    int PYR = kPeriodMonthly;
    int Comp = kPeriodMonthly;
    float Rate = 0;
    float Points = 0;
    int PointsHow = kPointsWithFirst;

    friend bool operator==(const TComparedLoan&, const TComparedLoan&) = default;
};

// What one loan costs until the sale (or until it is paid off, when that comes first).
struct TLoanCost {
    double PointsCost = 0;
    double Payment = 0;
    double Interest = 0;
    double TotalCost = 0;
    // The payments counted: those before the sale, or the whole term.
    int Count = 0;
    bool SoldBeforePayoff = false;
};

// The loan cost comparison: each loan's level payment, its interest until the property is sold,
// the cost of its points, and which loan saves how much before taxes, written as a narrative of
// three or four paragraphs.
//
// Errors: AdvisorError 110 to 113 for a zero amount, term, rate or sale (checked before
// anything is computed); the loan equation's error 703 for a negative amount or rate and the
// simple schedule's errors pass through. After an error the previous results and narrative
// are kept.
class TadvLoanCompare {
  public:
    void Analyze(const std::array<TComparedLoan, 2>& loans, std::int16_t soldAfter);

    const std::array<TComparedLoan, 2>& Loans() const { return loans_; }
    std::int16_t SoldAfter() const { return soldAfter_; }
    const std::array<TLoanCost, 2>& Costs() const { return costs_; }
    // Each paragraph wrapped at 85 characters and followed by an empty line.
    const std::vector<std::string>& Narrative() const { return narrative_; }

  private:
    void Calculate();
    TLoanCost CostOf(const TComparedLoan& loan) const;
    void BuildNarrative();

    std::array<TComparedLoan, 2> loans_{};
    std::int16_t soldAfter_ = 0;
    std::array<TLoanCost, 2> costs_{};
    std::vector<std::string> narrative_;
};

}  // namespace qv
