/*
 * A fixed-size modal dialog that summarizes a loan through a TbufAmortSum built on it. The user
 * enters a period or a date, a discount rate and a tax bracket, and read-only money fields show
 * the results. The constructor loads the last-used inputs from the registry settings, restores the
 * window position when that is enabled, and shows the values. Calc, Copy and Print each read the
 * inputs first through TakeInputs and stop if reading fails; they then run the summary work under
 * RunGuarded. done saves the inputs and the position on every close. ShowAmortSummary opens the
 * dialog over a loan.
 */
#include "app/amortization/amort_summary_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/calculators/field_values.h"
#include "app/printing/report_printer.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/wait_cursor.h"
#include "app/shell/window_position.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"
#include "core/calculators/masks.h"
#include "core/settings/program_settings.h"
#include "core/text/captions.h"

namespace qv {

namespace {

using S = TbufAmortSum;

// A period is a 16-bit count: the field takes at most five digits.
constexpr char kPeriodMask[] = "iiiii";

// S::kCaptions is indexed by the caption constants, such as S::kPeriodCaption.
QString Caption(int index) {
    return ToQString(S::kCaptions[static_cast<std::size_t>(index)]);
}

QLabel* BuddyLabel(int caption, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(Caption(caption), parent);
    label->setBuddy(field);
    return label;
}

}  // namespace

// The dialog owns its summary object, which keeps a pointer to the loan, so the loan must outlive
// the dialog.
TfrmAmortSum::TfrmAmortSum(TbufFlexAmort* loan, QWidget* owner)
    : QDialog(owner), summary_(std::make_unique<TbufAmortSum>(loan)) {
    setObjectName(QStringLiteral("frmAmortSum"));
    setWindowTitle(QString::fromStdString(summary_->Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    const TMasks& masks = AppObjects().Masks();
    period_ = new EntryField(kPeriodMask, this);
    date_ = new EntryField(masks.DatePicture(true), this);
    discountRate_ = new EntryField(masks.RateFieldMask(), this);
    taxBracket_ = new EntryField(masks.RateFieldMask(), this);
    period_->setObjectName(QStringLiteral("oedPeriod"));
    date_->setObjectName(QStringLiteral("oedDate"));
    discountRate_->setObjectName(QStringLiteral("oedDiscountRate"));
    taxBracket_->setObjectName(QStringLiteral("oedTaxBracket"));

    auto* through = new QLabel(Caption(S::kThroughCaption), this);
    QFont bold = through->font();
    bold.setBold(true);
    through->setFont(bold);
    auto* inputs = new QGridLayout;
    // The bold heading spans all five columns above the period row.
    inputs->addWidget(through, 0, 0, 1, 5);
    inputs->addWidget(BuddyLabel(S::kPeriodCaption, period_, this), 1, 0);
    inputs->addWidget(period_, 1, 1);
    inputs->addWidget(new QLabel(Caption(S::kOrCaption), this), 1, 2, Qt::AlignCenter);
    inputs->addWidget(BuddyLabel(S::kDateCaption, date_, this), 1, 3, Qt::AlignRight);
    inputs->addWidget(date_, 1, 4);
    inputs->addWidget(BuddyLabel(S::kDiscountRateCaption, discountRate_, this), 2, 0);
    inputs->addWidget(discountRate_, 2, 1);
    inputs->addWidget(BuddyLabel(S::kTaxBracketCaption, taxBracket_, this), 3, 0);
    inputs->addWidget(taxBracket_, 3, 1);
    inputs->setColumnMinimumWidth(2, 30);

    auto* results = new QGridLayout;
    for (int r = 0; r < S::kResultCount; ++r) {
        auto* field = new EntryField(masks.MoneyFieldMask(), this);
        field->setReadOnly(true);
        // The result fields are read-only, and with ClickFocus Tab skips them while a click can
        // still select their text.
        field->setFocusPolicy(Qt::ClickFocus);
        QPalette palette = field->palette();
        // Giving the base the window color makes the results look like labels rather than inputs.
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        field->setPalette(palette);
        // The width fits the text "$999,999,999.99" plus 16 pixels.
        field->setMinimumWidth(
            field->fontMetrics().horizontalAdvance(QStringLiteral("$999,999,999.99")) + 16);
        results_[static_cast<std::size_t>(r)] = field;
        results->addWidget(BuddyLabel(S::kFirstResultCaption + r, field, this), r, 0);
        results->addWidget(field, r, 1);
    }

    // Typing a period other than 0 summarizes by period, typing a date by date.
    connect(period_, &QLineEdit::textEdited, this, [this] {
        // An empty or unreadable period counts as 0. SetPeriod decides ByDate, and the date field
        // is enabled to match it.
        const int period = static_cast<int>(period_->Value().value_or(0));
        summary_->SetPeriod(period);
        date_->setEnabled(summary_->ByDate);
    });
    connect(date_, &QLineEdit::textEdited, this, [this] {
        // Typing a date clears the period, with the period field's signals blocked while its value
        // is set.
        const QSignalBlocker blocker(period_);
        period_->SetValue(0);
        summary_->ByDate = true;
    });

    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes the default by taking focus, so Enter in any field runs Calc, the only
        // default.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* calc = button("btnCalc", "&Calc");
    calc->setDefault(true);
    QPushButton* copy = button("btnCopy", "Cop&y");
    QPushButton* print = button("btnPrint", "&Print");
    QPushButton* close = button("btnClose", "Close");
    connect(calc, &QPushButton::clicked, this, &TfrmAmortSum::btnCalcClick);
    connect(copy, &QPushButton::clicked, this, &TfrmAmortSum::btnCopyClick);
    connect(print, &QPushButton::clicked, this, &TfrmAmortSum::btnPrintClick);
    // Close accepts, so closing goes through done, as Esc and the close box do.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {calc, copy, print, close}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* box = new QVBoxLayout(this);
    box->addLayout(inputs);
    box->addWidget(line);
    box->addLayout(results);
    box->addSpacing(6);
    box->addLayout(buttons);
    box->setSizeConstraint(QLayout::SetFixedSize);

    TStRegIniEx& regIni = AppObjects().RegIni();
    // The saved inputs are loaded before ShowValues, so the fields open with the values used last
    // time.
    summary_->ReadInputs(regIni);
    if (regIni.RestorePositions()) {
        RestoreWindowPosition(*this, S::kSubKey);
    }
    ShowValues();
    period_->setFocus();
}

TfrmAmortSum::~TfrmAmortSum() = default;

std::string TfrmAmortSum::DatePicture() const {
    return date_->Mask().Picture();
}

// Reading here is best effort: if it throws, the summary keeps the values it already had. Errors
// from writing the settings are handled by RunGuarded, and the dialog still closes.
void TfrmAmortSum::done(int result) {
    try {
        ReadInputs();
    } catch (const std::exception&) {
        // A value that does not read is not worth remembering; the last good one is kept.
    }
    RunGuarded(this, [this] {
        TStRegIniEx& regIni = AppObjects().RegIni();
        summary_->WriteInputs(regIni);
        if (regIni.SavePositions()) {
            SaveWindowPosition(*this, S::kSubKey);
        }
    });
    QDialog::done(result);
}

void TfrmAmortSum::ReadInputs() {
    const auto caption = [](int index) { return StripAccelerator(S::kCaptions[index]); };
    const double period = ReadValue(period_, caption(S::kPeriodCaption));
    // For example, period 12 with ByDate false leaves the date unread and keeps summary_->Date,
    // while period 0 reads the date field and passes it to SetDate.
    const bool byDate = summary_->ByDate || period == 0;
    // The date field is off while a period is given: what it holds then does not count.
    const double date = byDate ? ReadValue(date_, caption(S::kDateCaption)) : summary_->Date;
    const double rate = ReadValue(discountRate_, caption(S::kDiscountRateCaption));
    const double bracket = ReadValue(taxBracket_, caption(S::kTaxBracketCaption));
    // SetPeriod always runs first, and SetDate runs after it only in the by-date case.
    summary_->SetPeriod(static_cast<int>(period));
    if (byDate) {
        summary_->SetDate(static_cast<TDayNumber>(date));
    }
    // The rates are narrowed from double to float.
    summary_->DiscountRate = static_cast<float>(rate);
    summary_->TaxBracket = static_cast<float>(bracket);
}

// Returns false when ReadInputs does not finish, because taken stays false. The callers then stop
// before touching the summary.
bool TfrmAmortSum::TakeInputs() {
    bool taken = false;
    RunGuarded(this, [this, &taken] {
        ReadInputs();
        taken = true;
    });
    return taken;
}

void TfrmAmortSum::ShowValues() {
    const TbufAmortSum& s = *summary_;
    // The four input fields have their signals blocked while they are filled and are unblocked
    // afterwards. The result fields are filled without blocking.
    for (EntryField* field : {period_, date_, discountRate_, taxBracket_}) {
        field->blockSignals(true);
    }
    period_->SetValue(s.Period);
    date_->SetValue(s.Date);
    discountRate_->SetValue(s.DiscountRate);
    taxBracket_->SetValue(s.TaxBracket);
    for (EntryField* field : {period_, date_, discountRate_, taxBracket_}) {
        field->blockSignals(false);
    }
    // The date field is editable only in by-date mode.
    date_->setEnabled(s.ByDate);
    for (int r = 0; r < S::kResultCount; ++r) {
        results_[static_cast<std::size_t>(r)]->SetValue(s.Results[static_cast<std::size_t>(r)]);
    }
}

void TfrmAmortSum::btnCalcClick() {
    if (!TakeInputs()) {
        return;
    }
    // The wait cursor stays until the function returns, covering Calc and the refresh. ShowValues
    // runs even if Calc fails inside RunGuarded.
    const WaitCursor wait;
    RunGuarded(this, [this] { summary_->Calc(); });
    ShowValues();
}

void TfrmAmortSum::btnCopyClick() {
    if (!TakeInputs()) {
        return;
    }
    RunGuarded(this, [this] {
        // The copied text formats dates with the date field's own picture.
        QApplication::clipboard()->setText(
            QString::fromStdString(summary_->CopyText(DatePicture())));
    });
}

// Printed at once on the current printer; the summary does not select the saved printer.
void TfrmAmortSum::btnPrintClick() {
    if (!TakeInputs()) {
        return;
    }
    RunGuarded(this, [this] {
        TReportPrinter report(TbufAmortSum::ReportPageSetup());
        const std::string picture = DatePicture();
        // The print callback captures picture by reference. This holds because Execute runs inside
        // the same lambda, while picture is still alive.
        report.SetOnPrint(
            [this, &picture](ReportCanvas& canvas) { summary_->Print(canvas, picture); });
        report.Execute(this);
    });
}

void ShowAmortSummary(QWidget* owner, TbufFlexAmort& loan) {
    // The window lives on the stack and exec blocks, so loan must stay valid until the dialog
    // closes. Errors from building the dialog are caught by RunGuarded.
    RunGuarded(owner, [owner, &loan] {
        TfrmAmortSum window(&loan, owner);
        window.exec();
    });
}

}  // namespace qv
