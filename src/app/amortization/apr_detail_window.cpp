/*
 * Builds the modal APR Detail window from a copy of a TAprDetail and a date formatter, and lays
 * out its figures as read-only fields in a two-column grid with Close, Copy, Print and Help. The
 * constructor asks AprDetailFields for each figure's label and value. The copy and print handlers
 * pass the same stored detail and formatter to AprDetailCopyText and PrintAprDetail, so all three
 * outputs come from the same inputs. The window's place is restored when it is built and saved in
 * done, each only when the program settings say so. ShowAprDetail is the usual way in: it builds
 * the formatter from the date mask and runs the window until it closes.
 */
#include "app/amortization/apr_detail_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help/help_window.h"
#include "app/printing/report_printer.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/window_position.h"
#include "app/widgets/qt_text.h"
#include "core/amortization/apr_detail_text.h"
#include "core/calculators/entry_mask.h"
#include "core/calculators/masks.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// The help context that the Help button passes to ShowHelpContext.
constexpr int kAprDetailHelpContext = 343;

// Makes one figure's display field. It is right-aligned like a column of amounts and takes focus
// only by click, so Tab passes over the figures to the buttons.
QLineEdit* FigureField(const std::string& value, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromStdString(value), parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFocusPolicy(Qt::ClickFocus);
    // Figures to read, not to enter: they sit on the window's colour.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
    // Room for the widest amount a field can show, and the field's frame.
    field->setMinimumWidth(
        field->fontMetrics().horizontalAdvance(QStringLiteral("$999,999,999.99")) + 12);
    return field;
}

}  // namespace

// The key is built once, on the first call, and kept for the life of the program. It is the main
// settings key plus this window's subkey.
const std::string& TfrmAprDetail::PositionKey() {
    static const std::string key = TStRegIniEx::MainKey + "\\Annual Percentage Rate";
    return key;
}

TfrmAprDetail::TfrmAprDetail(const TAprDetail& detail, DateFormatter formatDate, QWidget* owner)
    : QDialog(owner), detail_(detail), formatDate_(std::move(formatDate)) {
    setObjectName(QStringLiteral("frmAprDetail"));
    setWindowTitle(QStringLiteral("APR Detail"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(8);
    // Figures fill the grid in pairs, row by row. For example, index 5 lands on row 5/2 = 2 and
    // column (5%2)*3 = 3, so even indices take the left pair of columns (0 and 1) and odd indices
    // the right pair (3 and 4), in the order Field documents.
    const AprDetailFieldList figures = AprDetailFields(detail_, formatDate_);
    for (int index = 0; index < kAprDetailFieldCount; ++index) {
        const AprDetailField& figure = figures[index];
        const int row = index / 2;
        // Column 2 is never used by this loop, which leaves it free as the gap that is widened
        // below.
        const int column = (index % 2) * 3;
        auto* label = new QLabel(ToQString(figure.label), this);
        QLineEdit* field = FigureField(figure.value, this);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        fields_[index] = field;
    }
    // A gap between the two columns.
    grid->setColumnMinimumWidth(2, 16);

    const auto button = [this](const char* name, const char* caption,
                               void (TfrmAprDetail::*click)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Auto-default is off on every button, so Enter always fires Close, the one explicit
        // default, whichever button has focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    QPushButton* close = button("btnClose", "Close", &TfrmAprDetail::btnCloseClick);
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(button("btnCopy", "Cop&y", &TfrmAprDetail::btnCopyClick));
    buttons->addWidget(button("btnPrint", "&Print", &TfrmAprDetail::btnPrintClick));
    buttons->addWidget(button("btnHelp", "&Help", &TfrmAprDetail::btnHelpClick));
    buttons->addStretch();

    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addSpacing(8);
    box->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint so the user cannot resize it, and
    // adjustSize applies that before any saved position is restored.
    box->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();

    if (AppObjects().RegIni().RestorePositions()) {
        RestoreWindowPosition(*this, PositionKey());
    }
}

TfrmAprDetail::~TfrmAprDetail() = default;

// Close, Escape and the title-bar button all end in done, so the position is saved here rather
// than in one button's handler. The save is wrapped in RunGuarded like the other handlers.
void TfrmAprDetail::done(int result) {
    if (AppObjects().RegIni().SavePositions()) {
        RunGuarded(this, [this] { SaveWindowPosition(*this, PositionKey()); });
    }
    QDialog::done(result);
}

void TfrmAprDetail::btnCloseClick() {
    accept();
}

// The clipboard text is built from the same stored detail and formatter as the fields on screen.
void TfrmAprDetail::btnCopyClick() {
    RunGuarded(this, [this] {
        QApplication::clipboard()->setText(
            QString::fromStdString(AprDetailCopyText(detail_, formatDate_)));
    });
}

// The report object lives for one print, and prints on the current printer without
// selecting the saved one first.
void TfrmAprDetail::btnPrintClick() {
    RunGuarded(this, [this] {
        TReportPrinter report(AprDetailPageSetup());
        report.SetOnPrint(
            [this](ReportCanvas& canvas) { PrintAprDetail(canvas, detail_, formatDate_); });
        report.Execute(this);
    });
}

void TfrmAprDetail::btnHelpClick() {
    ShowHelpContext(this, kAprDetailHelpContext);
}

// The mask is captured by copy into the formatter, so the formatter holds its own mask for as long
// as the window keeps it. The window lives on the stack and is destroyed when exec returns.
void ShowAprDetail(QWidget* owner, const TAprDetail& detail) {
    const EntryMask dates(AppObjects().Masks().DatePicture(true));
    TfrmAprDetail window(
        detail, [dates](TDayNumber date) { return dates.Format(date); }, owner);
    window.exec();
}

}  // namespace qv
