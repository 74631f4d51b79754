#pragma once

#include "core/calculators/calculator_layout.h"

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv {

class EntryField;

// The pieces the schedule's detail dialogs are built from.
// A field of a dialog: the user's money and rate masks unless the field names its own, the
// designed date picture for dates; an output is read-only and skipped by Tab.
EntryField* MakeDialogEntry(const FieldSpec& spec, QWidget* parent);
// The field's label, its accelerator leading to `buddy`.
QLabel* MakeDialogLabel(const FieldSpec& spec, QWidget* buddy, QWidget* parent);
// A field the user cannot type into looks it: it takes the window's background.
void ShowReadOnly(QLineEdit* field, bool readOnly);
QPushButton* MakeDialogButton(const char* name, const char* caption, QWidget* parent);
// The title bar of a modal dialog of the window: a close box and no minimize or maximize.
void SetDialogFrame(QDialog* dialog);

}  // namespace qv
