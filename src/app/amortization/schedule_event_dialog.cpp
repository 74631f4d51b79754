/*
 * Builds a dialog for one schedule event form from ScheduleEventFormSpec: note labels first, then
 * one entry field for each spec field, seeded from the given values. Values reads the fields back;
 * a field that does not parse falls back to its opening value, or to zero past the end of the
 * values. EditScheduleEvent loads the event's values, runs the dialog, and stores Values however
 * the dialog closed. The dialog has no Cancel button, so closing it with the close box stores the
 * values too.
 */
#include "app/amortization/schedule_event_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "app/amortization/detail_dialog_fields.h"
#include "app/help/help_window.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"

namespace qv {

TfrmScheduleEvent::TfrmScheduleEvent(TScheduleEventForm form, const std::vector<double>& values,
                                     QWidget* owner)
    : QDialog(owner), spec_(ScheduleEventFormSpec(form)), opened_(values) {
    setObjectName(ToQString(spec_.windowName));
    setWindowTitle(ToQString(spec_.caption));
    SetDialogFrame(this);

    auto* box = new QVBoxLayout(this);
    // Each note becomes its own label above the fields.
    for (std::string_view note : spec_.notes) {
        box->addWidget(new QLabel(ToQString(note), this));
    }
    auto* rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t n = 0; n < spec_.fields.size(); ++n) {
        EntryField* field = MakeDialogEntry(spec_.fields[n], this);
        field->setMinimumWidth(
            field->fontMetrics().horizontalAdvance(QStringLiteral("$999,999,999.99")) + 16);
        // Fields past the end of the given values start empty.
        if (n < values.size()) {
            field->SetValue(values[n]);
        }
        rows->addRow(MakeDialogLabel(spec_.fields[n], field, this), field);
        fields_.push_back(field);
    }
    box->addLayout(rows);

    QPushButton* ok = MakeDialogButton("btnOK", "OK", this);
    ok->setDefault(true);
    QPushButton* help = MakeDialogButton("btnHelp", "&Help", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, &TfrmScheduleEvent::btnHelpClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    buttons->addStretch();
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);
    if (!fields_.empty()) {
        // Focus goes to the first field only when the form has one.
        fields_.front()->setFocus();
    }
}

std::vector<double> TfrmScheduleEvent::Values() const {
    std::vector<double> values(fields_.size());
    for (std::size_t n = 0; n < fields_.size(); ++n) {
        const std::optional<double> typed = fields_[n]->Value();
        // For example, with opened values {1000, 5} and a third field left blank, the third value
        // is 0.0.
        values[n] = typed ? *typed : (n < opened_.size() ? opened_[n] : 0.0);
    }
    return values;
}

void TfrmScheduleEvent::btnHelpClick() {
    ShowHelpContext(this, spec_.helpContext);
}

void EditScheduleEvent(QWidget* owner, TScheduleEvents& events, TScheduleEventForm form) {
    TfrmScheduleEvent dialog(form, ScheduleEventValues(events, form), owner);
    dialog.exec();
    // Values is read after exec returns, while the stack dialog still exists.
    StoreScheduleEventValues(events, form, dialog.Values());
}

}  // namespace qv
