#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

// The balloon payment calculator window.
class TcalcBallPmt : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcBallPmt(QWidget* owner);
};

}  // namespace qv
