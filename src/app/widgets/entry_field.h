#pragma once

#include <QLineEdit>
#include <string>

#include "core/calculators/entry_mask.h"

namespace qv {

// An entry field that shows and takes its value in the form its picture mask gives: money,
// rates, counts and dates. It selects its whole text when entered, refuses (with a beep) a
// keystroke or a paste the mask does not allow, and shows its value in the mask's form again
// when left. A date field reads a two-digit year with the epoch 1980, and Up, Down and the
// mouse wheel move its date a day at a time as an edit of the user's.
class EntryField : public QLineEdit {
    Q_OBJECT

  public:
    explicit EntryField(const std::string& mask, QWidget* parent = nullptr);

    const EntryMask& Mask() const { return mask_; }
    void SetMask(const std::string& mask);

    // The value of the text; 0 for an empty number. Nothing when the text is not a number
    // or not a valid date.
    std::optional<double> Value() const;
    // Shows the value; emits no signal the user's typing would.
    void SetValue(double value);

  signals:
    // A keystroke, a paste or a drop was refused.
    void Refused();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Refuse();
    void Reformat();
    // Leaves a read-only field, and one without a valid date, as it is.
    void StepDate(int days);

    EntryMask mask_;
    // Wheel rotation not yet turned into whole steps, in eighths of a degree.
    int wheelRest_ = 0;
};

}  // namespace qv
