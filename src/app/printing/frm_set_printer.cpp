/*
 * Lets the user pick the printer the program stores as its selected printer. On each show, the
 * list is refilled from the printer device and the saved name is selected on the device. The
 * device's current row is then remembered, and accept writes the setting only when the chosen row
 * differs from it. PrinterSetup runs the dialog modally over the shared device. The two labels
 * show the system's default printer and the stored name.
 */
#include "app/printing/frm_set_printer.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help/help_topics.h"
#include "app/help/help_window.h"
#include "app/printing/shared_printer.h"
#include "core/printing/printer_device.h"
#include "core/settings/program_settings.h"

namespace qv {
namespace {

// Plain text makes printer names show exactly as given, with no rich-text interpretation.
QLabel* PlainLabel(QWidget* parent, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TfrmSetPrinter::TfrmSetPrinter(TStRegIniEx& regIni, PrinterDevice& device, QWidget* owner)
    : QDialog(owner),
      regIni_(regIni),
      device_(device),
      lstbxPrinters_(new QListWidget(this)),
      winPrinter_(PlainLabel(this, "WinPrinter")),
      appPrinter_(PlainLabel(this, "AppPrinter")) {
    setObjectName("frmSetPrinter");
    setWindowTitle("Set Quorvant!'s Default Printer");
    lstbxPrinters_->setObjectName("lstbxPrinters");
    // A double click goes through the overridden accept, so the same storing rule applies.
    connect(lstbxPrinters_, &QListWidget::itemDoubleClicked, this, &TfrmSetPrinter::accept);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel("Windows's Default Printer:", this), 0, 0);
    names->addWidget(winPrinter_, 0, 1);
    names->addWidget(new QLabel("Quorvant!'s Default Printer:", this), 1, 0);
    names->addWidget(appPrinter_, 1, 1);
    names->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    // A HelpRole button does not close the dialog; its click opens the printer set-up help topic.
    QPushButton* help = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    help->setObjectName("btnHelp");
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSetPrinter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSetPrinter::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelpContext(this, kPrinterSetupHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(lstbxPrinters_);
    layout->addWidget(buttons);
}

// Filling happens before the base class shows the dialog, so each opening reflects the current
// printers and setting.
void TfrmSetPrinter::showEvent(QShowEvent* event) {
    FillFromDevice();
    QDialog::showEvent(event);
}

void TfrmSetPrinter::FillFromDevice() {
    lstbxPrinters_->clear();
    for (const PrinterEntry& entry : device_.Printers()) {
        lstbxPrinters_->addItem(QString::fromStdString(entry.Text()));
    }
    winPrinter_->setText(QString::fromStdString(device_.SystemDefault().printer));
    // SelectSaved runs before CurrentIndex is read, so rowAtShow_ is the device's current row
    // after the saved name was applied.
    device_.SelectSaved(regIni_.SelectedPrinter());
    // List rows are added in Printers() order, so a device index is taken to be the same list row.
    rowAtShow_ = static_cast<int>(device_.CurrentIndex());
    lstbxPrinters_->setCurrentRow(rowAtShow_);
    appPrinter_->setText(QString::fromStdString(regIni_.SelectedPrinter()));
}

void TfrmSetPrinter::accept() {
    // Only a choice the user made is stored: OK on the entry the dialog
    // opened with leaves the setting as it was (a saved name that matched no
    // printer stays, and the default printer keeps following the system's).
    const int row = lstbxPrinters_->currentRow();
    // currentRow is -1 when nothing is current, and then nothing is stored.
    if (row >= 0 && row != rowAtShow_) {
        // Stores the item's text, which is the entry's Text() as listed.
        regIni_.SetSelectedPrinter(lstbxPrinters_->item(row)->text().toStdString());
    }
    QDialog::accept();
}

void PrinterSetup(TStRegIniEx& regIni, QWidget* owner) {
    TfrmSetPrinter dialog(regIni, SharedPrinterDevice(), owner);
    dialog.exec();
}

}  // namespace qv
