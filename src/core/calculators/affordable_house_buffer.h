#pragma once

#include "core/calculators/affordable_house_equation.h"
#include "core/calculators/calculator_buffer.h"

namespace qv {

// The affordable house calculator: the mortgage and house price a buyer's income and cash
// carry, with a sentence on the cash's share of the price.
class TbufAffHse : public TbufCalculator {
  public:
    // Fields of CalcRecord, in the order of the Calculator page.
    enum Field {
        kAnnualIncome,
        kCashAvailable,
        kRate,
        kNumPmts,
        kEstTaxIns,
        kEstMaintenance,
        kPercentIncome,
        kPV,
        kAffordableAmount,
        // The result sentence is the caption of its label; the field holds no value.
        kResult,
    };
    enum DefaultField { kDefaultAnnualRate };

    static const CalculatorLayout& AffHseLayout();

    TbufAffHse();

    std::string CopyText() const override;
    std::vector<CaptionValue> PrintLines() const override;

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequAffordableHouse Equation;
};

}  // namespace qv
