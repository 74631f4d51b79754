#pragma once

#include "core/calculators/calculator_buffer.h"
#include "core/finance/frequency_tables.h"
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

    // The rate basis of the conversion between the annual and the periodic rate. The window
    // has no field for it and keeps the ordinary basis; the command-line tool offers the others.
    int RateBasis = kBasisOrdinary;

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequRate Rates;
};

}  // namespace qv
