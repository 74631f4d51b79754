/*
 * Builds a modal form from a TCopyRangeFormSpec, with one entry field for each field the spec
 * lists, fills the fields from a record, and turns the typed numbers back into a record.
 * RecordValues fixes the order that links fields to record members: the value, then the increase
 * percent when the form has four fields, then From and To. The constructor and Record both depend
 * on that order. EditCopyRange runs the dialog and reads Record only after the user accepts it.
 */
#include "app/amortization/copy_range_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/amortization/detail_dialog_fields.h"
#include "app/help/help_window.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"

namespace qv {

namespace {

// Flattens a record into field order. With an increase the result is {Value, IncreasePercent,
// From, To}; without one it is {Value, From, To}. The integer bounds become doubles so every field
// is filled through the same SetValue.
std::vector<double> RecordValues(const TCopyRangeRecord& record, bool increase) {
    if (increase) {
        return {record.Value, record.IncreasePercent, static_cast<double>(record.From),
                static_cast<double>(record.To)};
    }
    return {record.Value, static_cast<double>(record.From), static_cast<double>(record.To)};
}

}  // namespace

TfrmCopyRange::TfrmCopyRange(const TCopyRangeFormSpec& spec, const TCopyRangeRecord& record,
                             QWidget* owner)
    : QDialog(owner), spec_(spec), opened_(record) {
    setObjectName(ToQString(spec_.windowName));
    setWindowTitle(ToQString(spec_.caption));
    SetDialogFrame(this);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const FieldSpec& fieldSpec : spec_.fields) {
        EntryField* field = MakeDialogEntry(fieldSpec, this);
        form->addRow(MakeDialogLabel(fieldSpec, field, this), field);
        fields_.push_back(field);
    }
    // The loop stops at the shorter of the two lists, so a form with fewer fields than values
    // leaves the trailing values unshown.
    const std::vector<double> values = RecordValues(record, HasIncrease());
    for (std::size_t n = 0; n < fields_.size() && n < values.size(); ++n) {
        fields_[n]->SetValue(values[n]);
    }

    QPushButton* ok = MakeDialogButton("btnOK", "OK", this);
    ok->setDefault(true);
    QPushButton* cancel = MakeDialogButton("btnCancel", "Cancel", this);
    QPushButton* help = MakeDialogButton("btnHelp", "&Help", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TfrmCopyRange::btnHelpClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, help}) {
        buttons->addWidget(button);
    }
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
    fields_.front()->setFocus();
}

// Both vectors are built with the same HasIncrease, so field n and opened value n always mean the
// same member. If the third field of a three-field form does not parse, To keeps its opening
// value.
TCopyRangeRecord TfrmCopyRange::Record() const {
    const std::vector<double> opened = RecordValues(opened_, HasIncrease());
    std::vector<double> typed(fields_.size());
    for (std::size_t n = 0; n < fields_.size(); ++n) {
        typed[n] = fields_[n]->Value().value_or(opened[n]);
    }
    // Starting from the opened record keeps any member the form does not show, such as
    // IncreasePercent on a three-field form.
    TCopyRangeRecord record = opened_;
    std::size_t n = 0;
    record.Value = typed[n++];
    if (HasIncrease()) {
        record.IncreasePercent = typed[n++];
    }
    // The bounds are truncated toward zero, so a typed 12.7 becomes period 12.
    record.From = static_cast<int>(typed[n++]);
    record.To = static_cast<int>(typed[n]);
    return record;
}

void TfrmCopyRange::btnHelpClick() {
    ShowHelpContext(this, spec_.helpContext);
}

// The dialog lives on the stack, so Record is read before it is destroyed. Cancel or the close box
// yields nullopt.
std::optional<TCopyRangeRecord> EditCopyRange(QWidget* owner, const TCopyRangeFormSpec& spec,
                                              const TCopyRangeRecord& record) {
    TfrmCopyRange dialog(spec, record, owner);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Record();
}

}  // namespace qv
