#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

// The loan calculator window.
class TcalcLoan : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcLoan(QWidget* owner);
};

}  // namespace qv
