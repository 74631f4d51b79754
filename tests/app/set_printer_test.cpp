/*
 * Tests the dialog that picks the program's default printer. It is built over a settings store, a
 * registry-style reader on that store and a printer device with three entries. init rebuilds all
 * of these before each test. The tests show the dialog, change the list row, press OK or Cancel,
 * then read back what the reader and a fresh reader on the same store hold. The last test uses the
 * shared printer device and two report runs to check that a saved choice carries over to later
 * printing.
 */
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/printing/frm_set_printer.h"
#include "app/printing/report_printer.h"
#include "app/printing/shared_printer.h"
#include "core/printing/printer_device.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"
#include "support/window_test_main.h"

namespace qv {

class SetPrinterTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void showsThePrintersAndBothDefaults();
    void choosingTheSecondEntryStoresIt();
    void okWithoutChangeWritesNothing();
    void cancelWritesNothing();
    void savedNameSelectsItsPrinterWhenShown();
    void laterReportsPrintOnTheChosenPrinter();

  private:
    // Waits until the window is exposed, so clicks reach widgets that are actually on screen.
    void Show() {
        dialog_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    }
    // A fresh cursor on the store reads the printer subkey directly, telling an absent value apart
    // from one that reads back as the fallback name.
    bool StoredSelectionExists() {
        TStRegIni cursor(store_);
        cursor.SetCurrentSubKey(TStRegIniEx::PrinterKey);
        return cursor.ValueExists("Selected Printer");
    }
    template <typename T>
    T* Control(const char* name) {
        // A wrong name aborts the whole run, because every caller dereferences the result at once.
        T* control = dialog_->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control %s", name);
        }
        return control;
    }

    SettingsStore store_;
    std::unique_ptr<TStRegIniEx> regIni_;
    std::unique_ptr<PrinterDevice> device_;
    std::unique_ptr<TfrmSetPrinter> dialog_;
};

void SetPrinterTest::init() {
    // Empties the stored tree, so no printer selection survives from the previous test.
    store_.Root() = {};
    // The old dialog goes first, while the reader and device it was built over still exist.
    dialog_.reset();
    regIni_ = std::make_unique<TStRegIniEx>(store_);
    // Index 0 is the system default. The second entry carries a port and is listed as "name on
    // port"; the empty port of the third leaves its name alone.
    device_ = std::make_unique<PrinterDevice>(
        std::vector<PrinterEntry>{
            {"Office Laser", "ipp://office"}, {"HP LaserJet 4", "LPT1:"}, {"PDF file", ""}},
        0);
    dialog_ = std::make_unique<TfrmSetPrinter>(*regIni_, *device_);
}

// WinPrinter names the system default. AppPrinter shows the fallback text when nothing is saved,
// and is set as plain text so that a printer name is not read as markup.
void SetPrinterTest::showsThePrintersAndBothDefaults() {
    Show();
    QCOMPARE(dialog_->objectName(), QString("frmSetPrinter"));
    QCOMPARE(dialog_->windowTitle(), QString("Set Quorvant!'s Default Printer"));
    auto* list = Control<QListWidget>("lstbxPrinters");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(1)->text(), QString("HP LaserJet 4 on LPT1:"));
    QCOMPARE(list->item(2)->text(), QString("PDF file"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(Control<QLabel>("WinPrinter")->text(), QString("Office Laser"));
    QCOMPARE(Control<QLabel>("AppPrinter")->text(), QString("Default Printer"));
    QCOMPARE(Control<QLabel>("AppPrinter")->textFormat(), Qt::PlainText);
}

// OK stores the list text with the port included. A new reader on the same store sees it, as the
// next run would.
void SetPrinterTest::choosingTheSecondEntryStoresIt() {
    Show();
    Control<QListWidget>("lstbxPrinters")->setCurrentRow(1);
    QTest::mouseClick(Control<QPushButton>("btnOK"), Qt::LeftButton);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(regIni_->SelectedPrinter(), std::string("HP LaserJet 4 on LPT1:"));
    TStRegIniEx nextRun(store_);
    QCOMPARE(nextRun.SelectedPrinter(), std::string("HP LaserJet 4 on LPT1:"));

    // The next print selects it on the shared device.
    device_->Select(0);
    // Starting from index 0 shows that SelectSaved moves the device to the entry matching the
    // stored text.
    QVERIFY(device_->SelectSaved(nextRun.SelectedPrinter()));
    QCOMPARE(device_->CurrentIndex(), std::size_t(1));
}

// Accepting with the default row still selected must not create the value, yet the reader still
// reports the fallback name.
void SetPrinterTest::okWithoutChangeWritesNothing() {
    QVERIFY(!StoredSelectionExists());
    Show();
    QTest::mouseClick(Control<QPushButton>("btnOK"), Qt::LeftButton);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QVERIFY(!StoredSelectionExists());
    QCOMPARE(regIni_->SelectedPrinter(), std::string("Default Printer"));
}

// Even with another row chosen, Cancel rejects the dialog and stores nothing.
void SetPrinterTest::cancelWritesNothing() {
    Show();
    Control<QListWidget>("lstbxPrinters")->setCurrentRow(2);
    QTest::mouseClick(Control<QPushButton>("btnCancel"), Qt::LeftButton);
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(!StoredSelectionExists());
}

// The stored lowercase "laserjet" is not an exact entry text, yet it selects the second entry in
// both the list and the device.
void SetPrinterTest::savedNameSelectsItsPrinterWhenShown() {
    regIni_->SetSelectedPrinter("laserjet");
    Show();
    QCOMPARE(Control<QListWidget>("lstbxPrinters")->currentRow(), 1);
    QCOMPARE(device_->CurrentIndex(), std::size_t(1));
    QCOMPARE(Control<QLabel>("AppPrinter")->text(), QString("laserjet"));

    // OK on what the saved name found keeps the name as it was stored.
    QTest::mouseClick(Control<QPushButton>("btnOK"), Qt::LeftButton);
    QCOMPARE(regIni_->SelectedPrinter(), std::string("laserjet"));
}

void SetPrinterTest::laterReportsPrintOnTheChosenPrinter() {
    // The system default here is a printer that cannot print; choosing the
    // PDF file entry must carry both later reports to it.
    PrinterDevice& shared = SharedPrinterDevice();
    // Reset replaces the shared device's entries, putting the unusable default at 0 and the PDF
    // entry at 1.
    shared.Reset({{"Office Laser", "ipp://office"}, {kPdfPrinterName, ""}}, 0);
    TfrmSetPrinter dialog(*regIni_, shared);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QListWidget*>("lstbxPrinters")->setCurrentRow(1);
    dialog.accept();
    QCOMPARE(regIni_->SelectedPrinter(), std::string(kPdfPrinterName));
    // Moving back to index 0 makes the first report depend on SelectSavedPrinter to reach the PDF
    // entry again.
    shared.Select(0);

    QTemporaryDir output;
    // Each call sends PDF output to its own file and prints one line. Only the first installs a
    // before-print hook that selects the saved printer. The second checks that the device is still
    // on the PDF entry without the hook.
    auto printTo = [&output](const QString& name, bool selectSaved, TStRegIniEx& regIni) {
        SetPdfOutputFile(output.filePath(name));
        TReportPrinter report;
        if (selectSaved) {
            report.SetOnBeforePrint([&regIni] { SelectSavedPrinter(regIni); });
        }
        report.SetOnPrint([](ReportCanvas& canvas) { canvas.PrintLeft("page", 1); });
        return report.Execute();
    };
    QVERIFY(printTo("calculator.pdf", true, *regIni_));
    QVERIFY(printTo("summary.pdf", false, *regIni_));
    // Non-empty files show that both reports went to the PDF entry.
    QVERIFY(QFileInfo(output.filePath("calculator.pdf")).size() > 0);
    QVERIFY(QFileInfo(output.filePath("summary.pdf")).size() > 0);
    // Clears the output path so later printing does not aim at the temporary folder, which is
    // removed when this test ends.
    SetPdfOutputFile({});
}

}  // namespace qv

QUORVANT_WINDOW_TEST_MAIN(qv::SetPrinterTest)

#include "set_printer_test.moc"
