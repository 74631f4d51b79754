#include "calculators/calculator_registration.h"

#include "calculators/loan_calculator.h"
#include "shell/calculator_kinds.h"

namespace qv {

void RegisterCalculatorWindows() {
    RegisterCalculatorFactory(CalculatorKind::Loan,
                              [](QWidget* owner) { return new TcalcLoan(owner); });
}

}  // namespace qv
