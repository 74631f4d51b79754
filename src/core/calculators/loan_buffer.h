#pragma once

#include "core/calculators/calculator_buffer.h"
#include "core/finance/loan_equation.h"
#include "core/finance/rate_equation.h"

namespace qv {

// The loan calculator: solves whichever of amount, number of payments, annual rate and
// payment is left at zero, and reports the interest over the term.
class TbufLoan : public TbufCalculator, public TequLoan {
  public:
    // Fields of CalcRecord, in the order of the Calculator page.
    enum LoanField {
        kPV,
        kNumPmts,
        kRate,
        kPmt,
        kPYR,
        kCmpPYR,
        kPmtMthd,
        kAmortMthd,
        kInterest,
    };
    // Fields of OptionsRecord.
    enum LoanDefaultField {
        kDefaultAmortMthd,
        kDefaultPmtMthd,
        kDefaultCmpPYR,
        kDefaultPYR,
        kDefaultRate,
    };

    static const CalculatorLayout& LoanLayout();

    TbufLoan();

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequRate Rates;
};

}  // namespace qv
