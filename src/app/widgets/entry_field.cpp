#include "app/widgets/entry_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>
#include <exception>

namespace qv {

namespace {

// Undoes any edit that leaves a text out of the mask's form, however it came: typed, pasted,
// dropped or put in by an input method. Keystrokes are checked before this, with the text
// they change in view, so that the number of digits can be held to the picture as well.
class MaskFormValidator : public QValidator {
  public:
    explicit MaskFormValidator(EntryField* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override {
        const std::string text = input.toStdString();
        return field_->Mask().Accepts(text, text) ? Acceptable : Invalid;
    }

  private:
    const EntryField* field_;
};

}  // namespace

EntryField::EntryField(const std::string& mask, QWidget* parent) : QLineEdit(parent), mask_(mask) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new MaskFormValidator(this));
    connect(this, &QLineEdit::inputRejected, this, &EntryField::Refuse);
}

void EntryField::SetMask(const std::string& mask) {
    const auto value = Value();
    mask_ = EntryMask(mask);
    if (value) {
        SetValue(*value);
    }
}

std::optional<double> EntryField::Value() const {
    return mask_.Parse(text().toStdString());
}

void EntryField::SetValue(double value) {
    const QSignalBlocker blocker(this);
    setText(QString::fromStdString(mask_.Format(value)));
}

void EntryField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click places the cursor after this event; select once it has.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void EntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Reformat();
}

void EntryField::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() == Qt::NoModifier && mask_.IsDate()) {
        StepDate(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty() && typed.at(0).isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (inserts && !isReadOnly()) {
        QString after = text();
        int start = cursorPosition();
        if (hasSelectedText()) {
            start = selectionStart();
            after.remove(start, selectedText().size());
        }
        after.insert(start, typed);
        if (!mask_.Accepts(text().toStdString(), after.toStdString())) {
            Refuse();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EntryField::wheelEvent(QWheelEvent* event) {
    if (!mask_.IsDate() || isReadOnly()) {
        QLineEdit::wheelEvent(event);
        return;
    }
    // A notch is 120; finer wheels and touch pads send parts of one.
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / kNotch;
    wheelRest_ -= steps * kNotch;
    if (steps != 0) {
        StepDate(steps);
    }
    event->accept();
}

void EntryField::StepDate(int days) {
    const auto value = Value();
    if (isReadOnly() || !value) {
        return;
    }
    const std::string stepped = mask_.Format(*value + days);
    if (stepped.empty()) {
        return;
    }
    // Put in as the user's own edit, so the window notes it as one.
    selectAll();
    insert(QString::fromStdString(stepped));
    selectAll();
}

void EntryField::Refuse() {
    QApplication::beep();
    emit Refused();
}

// Shows a text that reads as a value in the mask's form; a text that does not stays as
// typed, so the user can see and mend it. This runs inside an event handler, which an
// exception must never leave.
void EntryField::Reformat() {
    try {
        if (const auto value = Value()) {
            SetValue(*value);
        }
    } catch (const std::exception&) {
        // Left as typed, like a text that does not read as a value.
    }
}

}  // namespace qv
