#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace qv {

class PrinterDevice;
class TStRegIniEx;

// "Set Quorvant!'s Default Printer": picks the printer stored as "Selected
// Printer". Opening it selects the saved printer on the shared device, as a
// print would.
class TfrmSetPrinter : public QDialog {
    Q_OBJECT

  public:
    TfrmSetPrinter(TStRegIniEx& regIni, PrinterDevice& device, QWidget* owner = nullptr);

    QListWidget* lstbxPrinters() const { return lstbxPrinters_; }
    QLabel* WinPrinter() const { return winPrinter_; }
    QLabel* AppPrinter() const { return appPrinter_; }

    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillFromDevice();

    TStRegIniEx& regIni_;
    PrinterDevice& device_;
    QListWidget* lstbxPrinters_;
    QLabel* winPrinter_;
    QLabel* appPrinter_;
    int rowAtShow_ = -1;
};

// "Printer setup...": the dialog over the program's settings and the shared
// printer device, shown modally.
void PrinterSetup(TStRegIniEx& regIni, QWidget* owner);

}  // namespace qv
