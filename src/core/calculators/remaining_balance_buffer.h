#pragma once

#include "core/calculators/calculator_buffer.h"
#include "core/finance/loan_equation.h"
#include "core/finance/rate_equation.h"

namespace qv {

// The remaining balance calculator: the regular payment of a loan and its balance after a
// chosen payment, from a schedule of the loan's amortizing method built for the calculation.
class TbufRemainingBalance : public TbufCalculator {
  public:
    // Fields of CalcRecord, in the order of the Calculator page.
    enum RemBalField {
        kPV,
        kNumPmts,
        kRate,
        kPYR,
        kCmpPYR,
        kPmtMthd,
        kAmortMthd,
        kBalAfter,
        kFV,
        kPmt,
    };
    // Fields of OptionsRecord.
    enum RemBalDefaultField {
        kDefaultAmortMthd,
        kDefaultPmtMthd,
        kDefaultCmpPYR,
        kDefaultPYR,
        kDefaultRate,
    };

    static const CalculatorLayout& RemainingBalanceLayout();

    TbufRemainingBalance();

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequLoan Loan;
    TequRate Rates;
};

}  // namespace qv
