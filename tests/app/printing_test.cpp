/*
 * Qt Test cases for the printing layer that check real output rather than mocks. init runs before
 * each case: it resets the shared printer device to a fixed two-entry list with the PDF entry
 * current, and it points PDF output at report.pdf in a temporary folder. The resulting file is
 * read back by running pdftotext on it, either as laid-out text or as word bounding boxes parsed
 * with a regular expression. Cases that open a dialog queue a callback with WhenModal before the
 * blocking call, and that callback closes the dialog. Save-dialog extension handling and the font
 * and locale conversions are covered too.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <array>
#include <functional>

#include "app/printing/printer_error.h"
#include "app/printing/report_printer.h"
#include "app/printing/report_system.h"
#include "app/printing/shared_printer.h"
#include "app/settings/file_dialogs.h"
#include "app/settings/locale_conventions_qt.h"
#include "app/settings/printer_font_qt.h"
#include "app/shell/message_box.h"
#include "core/printing/calculator_printout.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"
#include "support/choose_file.h"
#include "support/window_test_main.h"

namespace qv {
namespace {

// Caption and value pairs for the printout; the captions keep their '&' markers, and the layout
// checks below expect the printed captions without them.
const std::array<CaptionValue, 2> kLines = {
    {{"&Amount of Loan:", "$100,000.00"}, {"Number of Pa&yments:", "360"}}};

// A printer list that does not depend on what is installed: a printer that
// does not exist here, and the PDF file entry as the system default.
const std::vector<PrinterEntry> kPrinters = {{"Office Laser", "ipp://office"},
                                             {kPdfPrinterName, ""}};

// One word box from pdftotext -bbox output, in points from the page's top left; yMax is matched
// but not kept.
struct Word {
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
};

// Runs the action once the next modal dialog is open.
void WhenModal(std::function<void(QWidget*)> action) {
    // A zero-delay timer fires on the next event-loop pass, which is the dialog's own loop once it
    // blocks, so WhenModal must be called before the call that opens the dialog. A failing QVERIFY
    // here returns only from the lambda, so the action is skipped and the dialog stays open.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        action(modal);
    });
}

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void calculatorPrintoutWritesAPdfWithTheStandardColumns();
    void unknownSavedPrinterPrintsOnTheCurrentPrinter();
    void savedPrinterThatCannotPrintIsReported();
    void pdfFileThatCannotBeWrittenIsNamed_data();
    void pdfFileThatCannotBeWrittenIsNamed();
    void reportSystemRunsThroughDialogAndPreview();
    void saveDialogForcesTheDefaultExtension();
    void saveDialogAsksBeforeReplacingTheRenamedFile();
    void printerFontConvertsToAndFromQFont();
    void localeConventionsComeFromQLocale();

  private:
    QString PdfPath() const { return dir_.filePath("report.pdf"); }
    QString PdfText(const QStringList& options) const;
    std::vector<Word> PdfWords() const;

    // One folder serves every case. init removes only report.pdf, so other files made by a case,
    // such as folder.pdf or loan.amo, are still there in later cases.
    QTemporaryDir dir_;
};

void PrintingTest::init() {
    QVERIFY(dir_.isValid());
    QFile::remove(PdfPath());
    // Index 1 is the PDF entry, so every case starts with PDF output current unless it selects a
    // saved printer.
    SharedPrinterDevice().Reset(kPrinters, 1);
    // pdfFileThatCannotBeWrittenIsNamed changes this path, so it is set again here before each
    // case.
    SetPdfOutputFile(PdfPath());
}

QString PrintingTest::PdfText(const QStringList& options) const {
    QProcess process;
    process.start("pdftotext", options + QStringList{PdfPath(), "-"});
    // If pdftotext cannot finish within 30 seconds or exits with an error, this returns an empty
    // string, so the callers' contains checks fail instead of hanging.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<Word> PrintingTest::PdfWords() const {
    // Captures xMin, yMin and xMax, and the word text as group 4; yMax has to match but is not
    // captured.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    auto it = word.globalMatch(PdfText({"-bbox"}));
    while (it.hasNext()) {
        const auto match = it.next();
        words.push_back({match.captured(4), match.captured(1).toDouble(),
                         match.captured(2).toDouble(), match.captured(3).toDouble()});
    }
    return words;
}

void PrintingTest::calculatorPrintoutWritesAPdfWithTheStandardColumns() {
    TReportPrinter report;
    report.SetOnPrint([](ReportCanvas& canvas) {
        PrintCalculatorPrintout(canvas, "Loan Calculator 1", {"Courier New", 12}, kLines);
    });
    QVERIFY(report.Execute());
    QVERIFY(QFileInfo(PdfPath()).size() > 0);

    const QString text = PdfText({"-layout"});
    QVERIFY2(text.contains("Loan Calculator 1"), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(R"(Amount of Loan:\s+\$100,000\.00)")));
    QVERIFY(text.contains(QRegularExpression(R"(Number of Payments:\s+360)")));

    // Positions in points: labels start at 1.75 in (plus the cell margin),
    // values end at 6.75 in, the title is centred at 4.25 in on its own line
    // 1.5 in from the top, and the first field comes three lines below it.
    const auto words = PdfWords();
    // Returns the first word with exactly this text, or an all-zero Word with empty text when
    // there is none.
    auto find = [&words](const QString& text) {
        for (const Word& w : words) {
            if (w.text == text) {
                return w;
            }
        }
        return Word{};
    };
    const Word title = find("Loan"), titleEnd = find("Calculator"), amount = find("Amount");
    const Word value = find("$100,000.00"), count = find("360");
    // Only these three are checked for a match; a missing title word would show up as a failed
    // position check.
    QVERIFY(!amount.text.isEmpty() && !value.text.isEmpty() && !count.text.isEmpty());
    // 1.77 in is 127.44 points and 6.73 in is 484.56 points, each with a tolerance of 1.5 points.
    QVERIFY(qAbs(amount.xMin - 1.77 * 72) < 1.5);
    QVERIFY(qAbs(value.xMax - 6.73 * 72) < 1.5);
    QVERIFY(qAbs(count.xMax - 6.73 * 72) < 1.5);
    // The centre spans from the start of "Loan" to the end of "1"; the target is 4.25 in, which is
    // 306 points.
    const double titleCentre = (title.xMin + find("1").xMax) / 2;
    QVERIFY2(qAbs(titleCentre - 4.25 * 72) < 2, qPrintable(QString::number(titleCentre)));
    QVERIFY(qAbs(titleEnd.yMin - title.yMin) < 0.5);
    // 0.5 in is 36 points, which is three 12-point lines below the title's top.
    QVERIFY(qAbs(amount.yMin - title.yMin - 0.5 * 72) < 1);
}

// A fresh store holds a saved printer name that is not in kPrinters, so SelectSavedPrinter leaves
// index 1 current and the output still goes into the PDF.
void PrintingTest::unknownSavedPrinterPrintsOnTheCurrentPrinter() {
    SettingsStore store;
    TStRegIniEx regIni(store);
    QCOMPARE(regIni.SelectedPrinter(), std::string("Default Printer"));
    TReportPrinter report;
    report.SetOnBeforePrint([&regIni] { SelectSavedPrinter(regIni); });
    report.SetOnPrint([](ReportCanvas& canvas) { canvas.PrintLeft("Direct", 1); });
    QVERIFY(report.Execute());
    QCOMPARE(SharedPrinterDevice().CurrentIndex(), std::size_t(1));
    QVERIFY(PdfText({"-layout"}).contains("Direct"));
}

// Each row gives a path relative to the temporary folder and the system error text expected in the
// message.
void PrintingTest::pdfFileThatCannotBeWrittenIsNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no-such-folder/report.pdf"
                                    << "No such file or directory";
    QTest::newRow("a folder in its place") << "folder.pdf"
                                           << "Is a directory";
}

void PrintingTest::pdfFileThatCannotBeWrittenIsNamed() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // Made for every row; mkpath also succeeds when the folder already exists. It lets the second
    // row find a directory where the PDF should go.
    QVERIFY(QDir(dir_.path()).mkpath("folder.pdf"));
    const QString path = dir_.filePath(file);
    SetPdfOutputFile(path);
    TReportPrinter report;
    bool drawn = false;
    report.SetOnPrint([&drawn](ReportCanvas&) { drawn = true; });
    try {
        report.Execute();
        // Reached only when Execute returns instead of throwing.
        QFAIL("printed");
    } catch (const EPrinterError& error) {
        const QString message = QString::fromStdString(error.what());
        QCOMPARE(message, QStringLiteral("The file \"%1\" could not be written: %2.")
                              .arg(QDir::toNativeSeparators(path), reason));
    }
    // The failure is raised before OnPrint runs, and the missing folder is not created by the
    // attempt.
    QVERIFY(!drawn);
    QVERIFY(!QFileInfo::exists(dir_.filePath("no-such-folder")));
}

void PrintingTest::savedPrinterThatCannotPrintIsReported() {
    SettingsStore store;
    TStRegIniEx regIni(store);
    // This saved name matches the first kPrinters entry, a printer not installed here.
    regIni.SetSelectedPrinter("Office Laser on ipp://office");
    bool drawn = false;
    TReportPrinter report;
    report.SetOnBeforePrint([&regIni] { SelectSavedPrinter(regIni); });
    report.SetOnPrint([&drawn](ReportCanvas&) { drawn = true; });
    QVERIFY_THROWS_EXCEPTION(EPrinterError, report.Execute());
    // The saved printer stays selected even though printing on it failed, and no PDF is written.
    QCOMPARE(SharedPrinterDevice().CurrentIndex(), std::size_t(0));
    QVERIFY(!drawn);
    QVERIFY(!QFile::exists(PdfPath()));
}

void PrintingTest::reportSystemRunsThroughDialogAndPreview() {
    int drawn = 0;
    // Margins in inches; the order of the four values is up to StandardPageSetup.
    TReportSystem report(StandardPageSetup({0.5, 0.5, 0.75, 0.75}));
    report.SetOnPrint([&drawn](ReportCanvas& canvas) {
        ++drawn;
        canvas.PrintLeft("Schedule", 0.75);
    });

    WhenModal([](QWidget* dialog) {
        QVERIFY(qobject_cast<QPrintDialog*>(dialog) != nullptr);
        static_cast<QDialog*>(dialog)->reject();
    });
    // A cancelled print dialog makes Execute return false without drawing.
    QVERIFY(!report.Execute());
    QCOMPARE(drawn, 0);

    WhenModal([](QWidget* dialog) {
        static_cast<QDialog*>(dialog)->accept();
        // Queued from inside the first callback, so it fires only once the print dialog has closed
        // and the next modal window, the preview, is open.
        WhenModal([](QWidget* preview) {
            QVERIFY(qobject_cast<QPrintDialog*>(preview) == nullptr);
            static_cast<QDialog*>(preview)->reject();
        });
    });
    QVERIFY(report.Execute());
    // Rejecting the preview still gives true; drawn counts the pages rendered for the preview.
    QVERIFY(drawn > 0);
}

void PrintingTest::saveDialogForcesTheDefaultExtension() {
    const QString chosen = dir_.filePath("x.txt");
    WhenModal([chosen](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files != nullptr);
        // The dialog opens in the folder that was passed in.
        QCOMPARE(files->directory().absolutePath(), QFileInfo(chosen).absolutePath());
        test::ChooseFile(files, chosen);
    });
    const std::string file =
        SaveFileDialog("amo", "AMORT (*.amo)|*.amo|All files (*.*)|*.*", dir_.path().toStdString());
    // Choosing x.txt returns x.amo, because the chosen extension is replaced by the default one.
    QCOMPARE(QString::fromStdString(file), dir_.filePath("x.amo"));

    WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    // Cancelling gives an empty string.
    QVERIFY(SaveFileDialog("amo", "AMORT (*.amo)|*.amo", dir_.path().toStdString()).empty());
}

void PrintingTest::saveDialogAsksBeforeReplacingTheRenamedFile() {
    QFile existing(dir_.filePath("loan.amo"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    int asked = 0;
    // Answers No to every message box for this scope and counts how many were shown.
    ScopedMessageBoxHandler answerNo([&asked](const MessageRequest&) {
        ++asked;
        return QMessageBox::No;
    });
    const QString chosen = dir_.filePath("loan.txt");
    WhenModal([chosen](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        test::ChooseFile(files, chosen);
    });
    // loan.txt becomes loan.amo, which already exists, so one replace question is asked; answering
    // No makes the dialog return an empty string.
    QVERIFY(SaveFileDialog("amo", "AMORT (*.amo)|*.amo", dir_.path().toStdString()).empty());
    QCOMPARE(asked, 1);
}

void PrintingTest::printerFontConvertsToAndFromQFont() {
    // The requested family is replaced by another family, and FromQFont returns that replacement,
    // not the name that was asked for.
    const QFont font = ToQFont({"Courier New", 12, true, false, true, false});
    QCOMPARE(font.family(), QString("Liberation Mono"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
    QVERIFY(FromQFont(font) == (FontSpec{"Liberation Mono", 12, true, false, true, false}));
}

void PrintingTest::localeConventionsComeFromQLocale() {
    const LocaleConventions us =
        ConventionsFromQLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(us.currencySymbol, std::string("$"));
    QVERIFY(us.symbolBefore && !us.symbolSpaced);
    QCOMPARE(us.decimalSeparator, std::string("."));
    QCOMPARE(us.groupSeparator, std::string(","));

    const LocaleConventions de = ConventionsFromQLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(de.currencySymbol, std::string("\u20AC"));
    // German places the symbol after the amount with a space and swaps the two separators relative
    // to US English.
    QVERIFY(!de.symbolBefore && de.symbolSpaced);
    QCOMPARE(de.decimalSeparator, std::string(","));
    QCOMPARE(de.groupSeparator, std::string("."));
    QCOMPARE(de.shortDatePattern, std::string("dd.MM.yy"));
}

}  // namespace qv

QUORVANT_WINDOW_TEST_MAIN(qv::PrintingTest)

#include "printing_test.moc"
