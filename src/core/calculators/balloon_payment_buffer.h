#pragma once

#include "calculators/calculator_buffer.h"
#include "schedule/balloon_equation.h"

namespace qv {

// The balloon payment calculator: of the amount, annual rate, payment number the balloon falls
// due at, regular payment and balloon, solves the one left at zero and reports the interest
// through the balloon.
class TbufBalloonPmt : public TbufCalculator {
  public:
    // Fields of CalcRecord, in the order of the Calculator page.
    enum BalloonField {
        kPV,
        kRate,
        kPeriodDue,
        kPmt,
        kFV,
        kPYR,
        kCmpPYR,
        kPmtMthd,
        kInterest,
    };
    // Fields of OptionsRecord.
    enum BalloonDefaultField {
        kDefaultPmtMthd,
        kDefaultCmpPYR,
        kDefaultPYR,
        kDefaultRate,
    };

    static const CalculatorLayout& BalloonPmtLayout();

    TbufBalloonPmt();

    // How many calculations have succeeded; the window tells a solved Calc from a refused one.
    int Calculations() const { return calculations_; }

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequBalloonPmt Equation;
    int calculations_ = 0;
};

}  // namespace qv
