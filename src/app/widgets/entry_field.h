#pragma once

#include <QLineEdit>
#include <string>

#include "core/calculators/entry_mask.h"

namespace qv {

// An entry field that shows and takes its value in the form its picture mask gives: money,
// rates, counts and dates. It selects its whole text when entered, refuses (with a beep) a
// keystroke or a paste the mask does not allow, and shows its value in the mask's form again
// when left.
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

  private:
    void Refuse();
    void Reformat();

    EntryMask mask_;
};

}  // namespace qv
