#pragma once

#include <string_view>

#include "core/calculators/transfer_record.h"

class QWidget;

namespace qv {

// The value moves between a calculator's or advisor's controls and its record fields: entry
// fields, combo boxes (the item index), check boxes (a "No"/"Yes" index) and text fields.

// Shows the field's value without firing the control's change signals.
void ShowValue(QWidget* control, const FieldData& data);

// The value of an entry field or the index of a combo box. An entry that does not read as its
// kind of value, or that goes beyond its picture's digits, raises EFieldRange naming the caption.
double ReadValue(const QWidget* control, std::string_view caption);

}  // namespace qv
