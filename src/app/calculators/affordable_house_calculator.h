#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

// The affordable house calculator window. Its result sentence is the caption of the label
// `lResult`, under the figures.
class TcalcAffHse : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcAffHse(QWidget* owner);
};

}  // namespace qv
