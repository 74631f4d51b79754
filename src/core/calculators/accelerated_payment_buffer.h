#pragma once

#include "core/calculators/accelerated_payment_equation.h"
#include "core/calculators/calculator_buffer.h"

namespace qv {

// The accelerated payment calculator: how far an extra amount paid with every payment from
// a chosen period on shortens a loan, and the interest that saves.
class TbufAcceleratedPmt : public TbufCalculator {
  public:
    // Fields of CalcRecord, in the order of the Calculator page.
    enum Field {
        kPV,
        kNumPmts,
        kRate,
        kIncAfter,
        kExtraPd,
        kPYR,
        kCmpPYR,
        kPmtMthd,
        kAmortMthd,
        kNewNumPmts,
        kIntSaved,
    };
    // Fields of OptionsRecord.
    enum DefaultField {
        kDefaultAmortMthd,
        kDefaultPmtMthd,
        kDefaultCmpPYR,
        kDefaultPYR,
        kDefaultRate,
    };

    static const CalculatorLayout& AcceleratedPmtLayout();

    TbufAcceleratedPmt();

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequAcceleratedPmt Equation;
};

}  // namespace qv
