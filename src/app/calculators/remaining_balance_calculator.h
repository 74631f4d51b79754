#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

// The remaining balance calculator window.
class TcalcRemBal : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcRemBal(QWidget* owner);
};

}  // namespace qv
