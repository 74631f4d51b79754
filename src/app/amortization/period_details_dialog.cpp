/*
 * Edits one period at a time of the schedule copy held in a TbufAmortCFDetail. ShowPeriod loads
 * the shown row into the fields and clears the edited_ flags. Typing sets a field's flag, and
 * StoreShown writes back only flagged fields that parse as numbers. Every command that leaves the
 * period (Prior, Next, OK and the copy buttons) first runs DateAccepted and then StoreShown, so a
 * bad date blocks the move and no edit is lost. The check boxes drive enabling: a calculated
 * payment disables the payment field, and an accrual that follows the rate disables the accrual
 * field and mirrors the rate. EditPeriodDetails writes the buffer back into the caller's rows only
 * on OK.
 */
#include "app/amortization/period_details_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "app/amortization/copy_range_dialog.h"
#include "app/amortization/detail_dialog_fields.h"
#include "app/help/help_window.h"
#include "app/shell/message_box.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"

namespace qv {

namespace {

// Context passed to ShowHelpContext by the Help button.
constexpr int kPeriodDetailsHelpContext = 55;
// The most characters of a period label the dialog shows.
constexpr int kLabelLength = 15;

// Ties a dialog field to the schedule column that its "..." button copies into, with the button's
// object name and tooltip.
struct CopyButtonSpec {
    TPeriodDetailField field;
    TPeriodField copies;
    const char* name;
    const char* hint;
};

constexpr std::array<CopyButtonSpec, 5> kCopyButtons = {{
    {kDetailPayment, kFieldPayment, "sbtnCopyPayment", "Copy regular payments"},
    {kDetailExtraPayment, kFieldExtraPayment, "sbtnCopyExtraPayment", "Copy extra payments"},
    {kDetailRate, kFieldRate, "sbtnCopyRate", "Copy rate"},
    {kDetailAccrualRate, kFieldAccrualRate, "sbtnCopyAccrualRate", "Copy accrual rate"},
    {kDetailAdvance, kFieldAdvance, "sbtnCopyAdvance", "Copy advances"},
}};

// The two columns of fields; the ones the user edits come first in each, in tab order.
constexpr std::array<TPeriodDetailField, 9> kLeftColumn = {
    kDetailLabel,     kDetailDate,     kDetailPayment,         kDetailExtraPayment, kDetailAdvance,
    kDetailPrincipal, kDetailInterest, kDetailAccruedInterest, kDetailBalance};
constexpr std::array<TPeriodDetailField, 8> kRightColumn = {
    kDetailRate,           kDetailAccrualRate,      kDetailPeriodRate,      kDetailDailyRate,
    kDetailRunningPayment, kDetailRunningPrincipal, kDetailRunningInterest, kDetailRunningAccrued};

// Linear search of the five specs. Fields without a copy button get nullptr, which BuildFields
// uses to decide whether to add a button.
const CopyButtonSpec* CopyButtonOf(int field) {
    for (const CopyButtonSpec& spec : kCopyButtons) {
        if (spec.field == field) {
            return &spec;
        }
    }
    return nullptr;
}

// Amounts open the amount copy form with its yearly increase. Rates open the rate form, and
// btnCopyClick passes an increase of zero for them.
bool IsAmount(TPeriodField field) {
    return field == kFieldPayment || field == kFieldExtraPayment || field == kFieldAdvance;
}

}  // namespace

TfrmAmortDetail::TfrmAmortDetail(const std::vector<TPeriodRecord>& rows, int index,
                                 bool actualBasis, int paymentsPerYear, QWidget* owner)
    : QDialog(owner), buffer_(rows, index, actualBasis, paymentsPerYear) {
    setObjectName(QStringLiteral("frmAmortDetail"));
    setWindowTitle(QStringLiteral("Period Details"));
    SetDialogFrame(this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    // The left column uses grid columns 0 to 2 and the right column starts at 4, so column 3 is an
    // empty gap between the two.
    grid->setColumnMinimumWidth(3, 16);
    BuildFields(grid);

    calcPayment_ = new QCheckBox(QStringLiteral("Calculate Payment this Period"), this);
    calcPayment_->setObjectName(QStringLiteral("cbxCalcPayment"));
    accrualEqualsRate_ = new QCheckBox(QStringLiteral("Accrued Rate Equals Annual Rate"), this);
    accrualEqualsRate_->setObjectName(QStringLiteral("cbxAccrualEqualsRate"));
    moveByYear_ = new QCheckBox(QStringLiteral("Move by &Year"), this);
    moveByYear_->setObjectName(QStringLiteral("cbxMoveByYear"));
    auto* checks = new QHBoxLayout;
    for (QCheckBox* check : {calcPayment_, accrualEqualsRate_, moveByYear_}) {
        checks->addWidget(check);
    }
    checks->addStretch();
    // clicked fires only on a user click, not on setChecked, so ShowPeriod and oedPaymentChange
    // call ApplyEnabling themselves.
    connect(calcPayment_, &QCheckBox::clicked, this, &TfrmAmortDetail::ApplyEnabling);
    connect(accrualEqualsRate_, &QCheckBox::clicked, this,
            &TfrmAmortDetail::cbxAccrualEqualsRateClick);

    prior_ = MakeDialogButton("btnPrior", "&Prior", this);
    next_ = MakeDialogButton("btnNext", "&Next", this);
    QPushButton* ok = MakeDialogButton("btnOK", "OK", this);
    ok->setDefault(true);
    cancel_ = MakeDialogButton("btnCancel", "Cancel", this);
    help_ = MakeDialogButton("btnHelp", "&Help", this);
    connect(prior_, &QPushButton::clicked, this, &TfrmAmortDetail::btnPriorClick);
    connect(next_, &QPushButton::clicked, this, &TfrmAmortDetail::btnNextClick);
    connect(ok, &QPushButton::clicked, this, &TfrmAmortDetail::btnOkClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, &TfrmAmortDetail::btnHelpClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {prior_, next_, ok, cancel_, help_}) {
        // A click leaves the focus where it was, so a date being left is checked once: by
        // the command the button runs.
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }
    // The stretch after Prior and Next sets them apart from OK, Cancel and Help.
    buttons->insertStretch(2);

    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(checks);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);

    // The tab order runs through the editable fields, then the check boxes, then the buttons.
    // Output fields already refuse focus.
    QWidget* previous = nullptr;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             fields_[kDetailDate], fields_[kDetailPayment], fields_[kDetailExtraPayment],
             fields_[kDetailAdvance], fields_[kDetailRate], fields_[kDetailAccrualRate],
             calcPayment_, accrualEqualsRate_, moveByYear_, prior_, next_, ok, cancel_, help_}) {
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    // Lets eventFilter see the date field losing focus.
    fields_[kDetailDate]->installEventFilter(this);
    // ShowPeriod runs last because it touches the label, the check boxes and the Prior and Next
    // buttons, which must all exist.
    ShowPeriod();
}

void TfrmAmortDetail::BuildFields(QGridLayout* grid) {
    const auto specs = PeriodDetailFields();
    const auto place = [&](TPeriodDetailField field, int row, int column) {
        const FieldSpec& spec = specs[static_cast<std::size_t>(field)];
        QWidget* control = nullptr;
        // The label is a plain QLineEdit kept in label_, so fields_ holds no entry for it. This is
        // why the loops over fields_ start at kDetailDate.
        if (field == kDetailLabel) {
            label_ = new QLineEdit(this);
            label_->setObjectName(ToQString(spec.control));
            ShowReadOnly(label_, true);
            label_->setMaxLength(kLabelLength);
            control = label_;
        } else {
            EntryField* entry = MakeDialogEntry(spec, this);
            // Wide enough to show a large money amount, plus a margin.
            entry->setMinimumWidth(
                entry->fontMetrics().horizontalAdvance(QStringLiteral("$999,999,999.99")) + 12);
            fields_[static_cast<std::size_t>(field)] = entry;
            control = entry;
            // Only input fields get an edited flag, so StoreShown never writes an output field
            // back.
            if (!spec.output) {
                connect(entry, &QLineEdit::textEdited, this,
                        [this, field] { edited_[static_cast<std::size_t>(field)] = true; });
            }
        }
        grid->addWidget(MakeDialogLabel(spec, control, this), row, column,
                        Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, row, column + 1);
        if (const CopyButtonSpec* copy = CopyButtonOf(field)) {
            auto* button = new QToolButton(this);
            button->setObjectName(QString::fromLatin1(copy->name));
            button->setText(QStringLiteral("..."));
            button->setToolTip(QString::fromLatin1(copy->hint));
            // Without focus, clicking a copy button does not take focus off the date field;
            // btnCopyClick checks the date itself.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QToolButton::clicked, this, [this, field] { btnCopyClick(field); });
            copyButtons_[static_cast<std::size_t>(field)] = button;
            grid->addWidget(button, row, column + 2);
        }
    };
    for (std::size_t row = 0; row < kLeftColumn.size(); ++row) {
        place(kLeftColumn[row], static_cast<int>(row), 0);
    }
    for (std::size_t row = 0; row < kRightColumn.size(); ++row) {
        place(kRightColumn[row], static_cast<int>(row), 4);
    }
    // These connections come after both loops because both fields must exist. textEdited fires
    // only on typing, so values loaded by ShowPeriod do not trigger them.
    connect(fields_[kDetailRate], &QLineEdit::textEdited, this, &TfrmAmortDetail::oedRateChange);
    connect(fields_[kDetailPayment], &QLineEdit::textEdited, this,
            &TfrmAmortDetail::oedPaymentChange);
}

void TfrmAmortDetail::ShowPeriod() {
    const TPeriodRecord& row = buffer_.Shown();
    // The label shows at most kLabelLength characters; longer labels are cut off.
    label_->setText(QString::fromStdString(row.Label).left(kLabelLength));
    for (int field = kDetailDate; field < kDetailFieldCount; ++field) {
        EntryField* entry = fields_[static_cast<std::size_t>(field)];
        // Signals are blocked while each value is set, so loading a period raises no change
        // handlers.
        const QSignalBlocker blocker(entry);
        entry->SetValue(PeriodDetailValue(row, field));
    }
    // Cleared after loading, so a freshly shown period counts as unedited.
    edited_.fill(false);
    ShowReadOnly(fields_[kDetailDate], !buffer_.DateEditable());
    accrualEqualsRate_->setChecked(TbufAmortCFDetail::AccrualFollowsRate(row));
    calcPayment_->setChecked(row.CalcPayment != 0);
    prior_->setEnabled(!buffer_.IsFirst());
    next_->setEnabled(!buffer_.IsLast());
    ApplyEnabling();
}

void TfrmAmortDetail::ApplyEnabling() {
    // A checked box means the value is worked out, so the matching field and its copy button are
    // disabled.
    const bool payment = !calcPayment_->isChecked();
    const bool accrual = !accrualEqualsRate_->isChecked();
    fields_[kDetailPayment]->setEnabled(payment);
    copyButtons_[kDetailPayment]->setEnabled(payment);
    fields_[kDetailAccrualRate]->setEnabled(accrual);
    copyButtons_[kDetailAccrualRate]->setEnabled(accrual);
}

void TfrmAmortDetail::cbxAccrualEqualsRateClick(bool checked) {
    // On checking, the accrual rate takes the rate at once. Unchecking leaves the accrual rate as
    // it stands.
    if (checked) {
        oedRateChange();
    }
    ApplyEnabling();
}

// While the accrual follows the rate, whatever the rate becomes it becomes too.
void TfrmAmortDetail::oedRateChange() {
    if (!accrualEqualsRate_->isChecked()) {
        return;
    }
    const std::optional<double> rate = fields_[kDetailRate]->Value();
    // If the rate field does not parse, the shown row's stored rate is used instead.
    fields_[kDetailAccrualRate]->SetValue(rate.value_or(buffer_.Shown().Rate));
    // Flagged so StoreShown writes the mirrored accrual rate even though the user never typed in
    // that field.
    edited_[kDetailAccrualRate] = true;
}

void TfrmAmortDetail::oedPaymentChange() {
    // A payment typed by the user replaces the calculated one, so calculation is switched off.
    calcPayment_->setChecked(false);
    ApplyEnabling();
}

void TfrmAmortDetail::StoreShown() {
    TPeriodRecord& row = buffer_.Shown();
    for (int field = kDetailDate; field < kDetailFieldCount; ++field) {
        if (!edited_[static_cast<std::size_t>(field)]) {
            continue;
        }
        // An edited field that no longer parses keeps the row's old value.
        if (const std::optional<double> value = fields_[static_cast<std::size_t>(field)]->Value()) {
            SetPeriodDetailValue(row, field, *value);
        }
    }
    // CalcPayment is written only when its truth differs from the box. A stored 1 with the box
    // checked stays 1; an unchecked box gives 0 and a newly checked box gives -1.
    if (calcPayment_->isChecked() != (row.CalcPayment != 0)) {
        row.CalcPayment = calcPayment_->isChecked() ? -1 : 0;
    }
    edited_.fill(false);
}

bool TfrmAmortDetail::DateAccepted() {
    // A date that cannot be edited, or has not been typed in, needs no check.
    if (!buffer_.DateEditable() || !edited_[kDetailDate]) {
        return true;
    }
    EntryField* date = fields_[kDetailDate];
    const std::optional<double> typed = date->Value();
    // A date that does not parse gets the fixed period-date message. Otherwise the buffer's
    // CheckDate supplies the message, and an empty message means the date is accepted.
    const std::string message = typed ? buffer_.CheckDate(static_cast<TDayNumber>(*typed))
                                      : std::string(kPeriodDateMessage);
    if (message.empty()) {
        return true;
    }
    ShowMessage(this, QMessageBox::Critical, QString::fromStdString(message));
    // Focus goes back to the date with its text selected, ready to retype. The edited flag stays
    // set, so the date is checked again later.
    date->setFocus();
    date->selectAll();
    return false;
}

bool TfrmAmortDetail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fields_[kDetailDate] && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* to = QApplication::focusWidget();
        // Leaving for Cancel or Help, or for another window, is not leaving the date.
        const bool withinDialog =
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (withinDialog && to != cancel_ && to != help_ && edited_[kDetailDate]) {
            // Deferred with a zero timer, so the check and its message box run after the focus
            // change has finished, not inside the focus event.
            QTimer::singleShot(0, this, [this] { DateAccepted(); });
        }
    }
    // The event is passed on, so the date field still handles losing focus normally.
    return QDialog::eventFilter(watched, event);
}

void TfrmAmortDetail::btnPriorClick() {
    if (!DateAccepted()) {
        return;
    }
    // The shown row is stored before the buffer moves, because StoreShown writes into whichever
    // row is shown.
    StoreShown();
    buffer_.Prior(moveByYear_->isChecked());
    ShowPeriod();
}

void TfrmAmortDetail::btnNextClick() {
    if (!DateAccepted()) {
        return;
    }
    StoreShown();
    buffer_.Next(moveByYear_->isChecked());
    ShowPeriod();
}

void TfrmAmortDetail::btnOkClick() {
    if (!DateAccepted()) {
        return;
    }
    // OK keeps the checked edits in the buffer. Cancel only rejects, so the buffer's edits are
    // never written back.
    StoreShown();
    accept();
}

void TfrmAmortDetail::btnHelpClick() {
    ShowHelpContext(this, kPeriodDetailsHelpContext);
}

void TfrmAmortDetail::btnCopyClick(TPeriodDetailField field) {
    const CopyButtonSpec* copy = CopyButtonOf(field);
    if (copy == nullptr || !DateAccepted()) {
        return;
    }
    // Stored first so the value offered and the buffer both include what was typed.
    StoreShown();
    const bool amount = IsAmount(copy->copies);
    TCopyRangeRecord record;
    // Each button offers its own field's value, so what the user copies is what was beside it.
    record.Value = PeriodDetailValue(buffer_.Shown(), field);
    // The range offered by default runs from this period to the last.
    record.From = buffer_.Index();
    record.To = buffer_.LastIndex();
    const std::optional<TCopyRangeRecord> typed =
        EditCopyRange(this, amount ? CopyAmountFormSpec() : CopyRateFormSpec(), record);
    if (!typed) {
        return;
    }
    const std::string message = buffer_.Copy(copy->copies, typed->From, typed->To, typed->Value,
                                             amount ? typed->IncreasePercent : 0.0);
    if (!message.empty()) {
        ShowMessage(this, QMessageBox::Critical, QString::fromStdString(message));
    }
    // Runs whether or not the copy succeeded, to show what the copy changed and to clear the
    // edited flags.
    ShowPeriod();
}

bool EditPeriodDetails(QWidget* owner, std::vector<TPeriodRecord>& rows, int index,
                       bool actualBasis, int paymentsPerYear) {
    TfrmAmortDetail dialog(rows, index, actualBasis, paymentsPerYear, owner);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The rows are written only after OK; on Cancel they are left as they were.
    dialog.Buffer().WriteBack(rows);
    return true;
}

}  // namespace qv
