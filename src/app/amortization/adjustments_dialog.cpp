/*
 * Edits the regular payments, extra payments or rates of many schedule periods in one modal
 * dialog. The constructor checks the caller's rows, builds the shown entries from them with
 * AdjustmentEntries, and hands both to an AdjustmentsTableModel inside an AdjustmentsTableView.
 * The dialog, model and view share entries_, and rows_ refers to the caller's vector, so that
 * vector must outlive the dialog. Edits change only the entries until OK, which commits any open
 * cell edit and has WriteAdjustments copy the entries into the rows. Copy fills a range of entries
 * through CopyAdjustmentValues and redraws the table, and EditAdjustments wraps construction and
 * exec.
 */
#include "app/amortization/adjustments_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "app/amortization/adjustments_table.h"
#include "app/amortization/copy_range_dialog.h"
#include "app/amortization/detail_dialog_fields.h"
#include "app/help/help_window.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/widgets/qt_text.h"
#include "core/amortization/adjustments_form.h"
#include "core/calculators/calculator_buffer.h"
#include "core/calculators/masks.h"

namespace qv {

namespace {

// Help topic opened by the Help button.
constexpr int kAdjustmentsHelpContext = 345;
// Value picture for the two amount kinds; the rate kinds take the rate field mask from the
// application's masks instead.
constexpr char kMoneyPicture[] = "###,###,###.##";

// True for the two money kinds. Every other kind is handled as a rate, which picks the value
// picture and the copy-range form that Copy opens.
bool IsAmount(TAdjustKind kind) {
    return kind == kAdjustPayments || kind == kAdjustExtraPayments;
}

// Lets the row check run inside the member initializer list, before rows_ is bound and before
// entries_ is built from it.
std::vector<TPeriodRecord>& CheckedRows(std::vector<TPeriodRecord>* rows) {
    CheckAdjustmentRows(rows);
    return *rows;
}

}  // namespace

// Member order matters: rows_ is declared before entries_, so the rows are checked and bound
// before AdjustmentEntries reads them.
TfrmAdjustments::TfrmAdjustments(std::vector<TPeriodRecord>* rows, TAdjustKind kind,
                                 int paymentsPerYear, int selectedPeriod, bool annual,
                                 QWidget* owner)
    : QDialog(owner),
      rows_(CheckedRows(rows)),
      kind_(kind),
      paymentsPerYear_(paymentsPerYear),
      annual_(annual),
      entries_(AdjustmentEntries(rows_, kind, annual, selectedPeriod, paymentsPerYear)) {
    setObjectName(QStringLiteral("frmAdjustments"));
    setWindowTitle(QStringLiteral("Adjustments Form"));
    SetDialogFrame(this);
    // Lets the window be resized after SetDialogFrame; the view refits its columns to each new
    // width.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);

    // Dates can be typed only for periodic payment adjustments. For annual ones, and for every
    // other kind, the model's flags keep the date column read-only.
    const bool datesEditable = kind == kAdjustPayments && !annual;
    model_ = new AdjustmentsTableModel(
        entries_, rows_, kind, datesEditable,
        IsAmount(kind) ? std::string(kMoneyPicture) : AppObjects().Masks().RateFieldMask(),
        std::string(kDesignedDatePicture), this);
    table_ = new AdjustmentsTableView(this);
    table_->setObjectName(QStringLiteral("tblAdjustments"));
    table_->setModel(model_);

    auto* note = new QLabel(QStringLiteral("Please use the [Tab] key to move cursor"), this);
    note->setObjectName(QStringLiteral("lNote"));
    QPushButton* ok = MakeDialogButton("btnOK", "OK", this);
    ok->setDefault(true);
    QPushButton* cancel = MakeDialogButton("btnCancel", "Cancel", this);
    QPushButton* copy = MakeDialogButton("btnCopy", "Copy", this);
    QPushButton* help = MakeDialogButton("btnHelp", "&Help", this);
    connect(ok, &QPushButton::clicked, this, &TfrmAdjustments::btnOkClick);
    // Cancel leaves the rows untouched, since edits so far live only in entries_.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(copy, &QPushButton::clicked, this, &TfrmAdjustments::btnCopyClick);
    connect(help, &QPushButton::clicked, this, &TfrmAdjustments::btnHelpClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, copy, help}) {
        buttons->addWidget(button);
    }

    auto* box = new QVBoxLayout(this);
    box->addWidget(table_, 1);
    box->addLayout(buttons);
    resize(720, 440);
}

TfrmAdjustments::~TfrmAdjustments() = default;

void TfrmAdjustments::showEvent(QShowEvent* event) {
    // The title is replaced here by the kind's caption, in place of the fixed title set in the
    // constructor.
    const std::string_view caption = AdjustmentsCaption(kind_);
    setWindowTitle(ToQString(caption));
    QDialog::showEvent(event);
    // When no cell is current yet, the cursor starts on the first editable cell instead of a
    // read-only period cell.
    if (!table_->currentIndex().isValid()) {
        table_->setCurrentIndex(table_->FirstEditable());
    }
    table_->setFocus();
}

void TfrmAdjustments::btnOkClick() {
    // An editor still open holds a typed value the entries do not have yet, so it is committed
    // before anything reads them.
    table_->CommitEdit();
    const std::string message = WriteAdjustments(rows_, kind_, annual_, entries_);
    // A non-empty message means the entries were refused; the dialog stays open so the user can
    // correct them.
    if (!message.empty()) {
        ShowMessage(this, QMessageBox::Critical, QString::fromStdString(message));
        return;
    }
    accept();
}

void TfrmAdjustments::btnCopyClick() {
    table_->CommitEdit();
    const int entry = model_->EntryAt(table_->currentIndex());
    // EntryAt gives -1 when there is no current cell or it is a blank padding cell, and Copy then
    // does nothing.
    if (entry < 0) {
        return;
    }
    const TShownRow& shown = entries_[static_cast<std::size_t>(entry)];
    const bool amount = IsAmount(kind_);
    TCopyRangeRecord record;
    // The entry's own value is offered for rates as for amounts: a range copied without a
    // look at the value keeps the rate it had.
    record.Value = shown.Value;
    // The range offered starts at the current entry's period number, or 0 when its index lies past
    // the rows, and ends at rows_.size() - 1.
    record.From = shown.Index < rows_.size() ? rows_[shown.Index].PeriodNumber : 0;
    record.To = static_cast<int>(rows_.size()) - 1;
    const std::optional<TCopyRangeRecord> typed =
        EditCopyRange(this, amount ? CopyAmountFormSpec() : CopyRateFormSpec(), record);
    if (!typed) {
        return;
    }
    const std::string message =
        CopyAdjustmentValues(entries_, rows_, kind_, typed->From, typed->To, typed->Value,
                             amount ? typed->IncreasePercent : 0.0, paymentsPerYear_);
    if (!message.empty()) {
        ShowMessage(this, QMessageBox::Critical, QString::fromStdString(message));
        return;
    }
    // Refresh resets the model, which drops the view's current index, so its row and column are
    // saved here and reapplied on the new model; without a current cell the first editable one is
    // taken.
    const QModelIndex current = table_->currentIndex();
    model_->Refresh();
    table_->setCurrentIndex(current.isValid() ? model_->index(current.row(), current.column())
                                              : table_->FirstEditable());
}

void TfrmAdjustments::btnHelpClick() {
    ShowHelpContext(this, kAdjustmentsHelpContext);
}

bool EditAdjustments(QWidget* owner, std::vector<TPeriodRecord>& rows, TAdjustKind kind,
                     int paymentsPerYear, int selectedPeriod, bool annual) {
    // The dialog lives on the stack, and rows is passed by address so the constructor's check sees
    // it.
    TfrmAdjustments dialog(&rows, kind, paymentsPerYear, selectedPeriod, annual, owner);
    // Only OK calls accept, and only after WriteAdjustments returned no message, so true means the
    // rows were written.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qv
