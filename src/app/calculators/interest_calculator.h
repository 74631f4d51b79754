#pragma once

#include "app/calculators/calculator_form.h"

namespace qv {

class TbufInterest;

// The compound and simple interest calculator window. The number of days and the two dates
// follow each other while they are typed, and each date has its weekday beside it.
class TcalcInterest : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcInterest(QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;
    // The date fields spin: the arrow keys and the mouse wheel move a date by a day.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TbufInterest& Interest();
    void NumDaysEdited();
    void DateLeft(int field);
    void StepDate(int field, int days);
    // Each shows one field as the buffer now holds it, so the fields the user is still
    // editing keep what was typed.
    void ShowField(int field);
    void ShowWeekdays();

    bool weekdaysNamed_ = false;
};

}  // namespace qv
