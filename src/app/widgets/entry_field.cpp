#include "widgets/entry_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace qv {

EntryField::EntryField(const std::string& mask, QWidget* parent) : QLineEdit(parent), mask_(mask) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
            QApplication::beep();
            emit Refused();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// Shows a text that reads as a value in the mask's form; a text that does not stays as
// typed, so the user can see and mend it.
void EntryField::Reformat() {
    if (const auto value = Value()) {
        SetValue(*value);
    }
}

}  // namespace qv
