#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

// The accelerated payment calculator window.
class TcalcAccPmt : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcAccPmt(QWidget* owner);
};

}  // namespace qv
