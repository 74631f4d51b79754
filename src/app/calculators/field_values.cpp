/*
 * Converts between record field values and the controls that show them, choosing the path by the
 * control's dynamic type through qobject_cast.
 */
#include "app/calculators/field_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

#include "app/widgets/entry_field.h"
#include "core/calculators/field_range_error.h"

namespace qv {

void ShowValue(QWidget* control, const FieldData& data) {
    const QSignalBlocker blocker(control);
    // EntryField is tested before QLineEdit because it is one (its signals are QLineEdit's), and
    // would otherwise take the text path.
    if (auto* entry = qobject_cast<EntryField*>(control)) {
        entry->SetValue(data.value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The value is an item index, so 2.0 selects the third item.
        combo->setCurrentIndex(static_cast<int>(data.value));
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(data.value != 0);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(QString::fromStdString(data.text));
    }
}

double ReadValue(const QWidget* control, std::string_view caption) {
    if (const auto* entry = qobject_cast<const EntryField*>(control)) {
        const auto value = entry->Value();
        if (!value) {
            RaiseUnreadable(caption, entry->text().toStdString());
        }
        // Typing stops at the picture's digits; a pasted or loaded value that goes beyond
        // them is refused rather than computed on.
        const EntryMask& mask = entry->Mask();
        // Dates are not checked here, since their value is a day number and not digits of the
        // picture.
        if (!mask.IsDate() && std::fabs(*value) > mask.Largest()) {
            RaiseBeyondPicture(caption, *value, mask.Largest(), mask.Decimals());
        }
        return *value;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentIndex();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        return box->isChecked() ? 1 : 0;
    }
    // Plain text fields and any other control read as 0; their text is not returned here.
    return 0;
}

}  // namespace qv
