#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

class TbufBalloonPmt;

// The balloon payment calculator window. Its asterisk turns red as soon as an input is
// changed after "&Calc" and green again with the next solved calculation.
class TcalcBallPmt : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcBallPmt(QWidget* owner);

  private:
    TbufBalloonPmt& Balloon();
    void InputChanged();
    void CalcClicked();
    void ColourAsterisks(const QString& colour);

    int calculationsShown_ = 0;
};

}  // namespace qv
