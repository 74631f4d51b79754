#pragma once

#include "core/calculators/calculator_buffer.h"
#include "core/schedule/balloon_equation.h"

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

    // The refusal of a calculation with no field left at zero.
    static constexpr const char* kNoUnknownMessage =
        "No unknowns. Enter '0' for unknown.\r\rEnter 0 in the one field to solve for: the "
        "amount, the rate, the payment number, the payment or the balloon.";

    TbufBalloonPmt();

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequBalloonPmt Equation;
};

}  // namespace qv
