/*
 * Qt Test cases for the APR detail window built from the shared sample detail. They check 26
 * read-only fields labelled by buddy in two columns, the clipboard copy text, and the printed
 * layout, measured from the PDF by running pdftotext with -bbox. They also check that the window
 * keeps its position under the "Annual Percentage Rate" settings subkey, that help opens its
 * topic, and that ShowAprDetail runs modally. initTestCase creates the application objects once
 * for the whole run and checks the temporary folder that receives the PDF.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <array>
#include <memory>

#include "app/amortization/apr_detail_window.h"
#include "app/help/help_window.h"
#include "app/printing/shared_printer.h"
#include "app/shell/app_objects.h"
#include "core/amortization/apr_detail_text.h"
#include "core/printing/printer_selection.h"
#include "core/settings/form_position.h"
#include "core/settings/program_settings.h"
#include "support/apr_detail_sample.h"
#include "support/window_test_main.h"

namespace qv {

namespace {

using test::Iso;
using test::SampleAprDetail;

// The window's labels and the sample's figures as the user reads them, in copy-text order.
const std::array<std::pair<const char*, const char*>, 26> kShown = {{
    {"Amount of Loan:", "$125,000.00"},
    {"Total of Payments:", "$161,234.56"},
    {"Total One Time Fees:", "$350.00"},
    {"Origination Date:", "01/15/2025"},
    {"Points:", "$1,250.00"},
    {"1st Payment Date:", "03/01/2025"},
    {"Net Amount Financed:", "$123,400.00"},
    {"Days to First Payment:", "45"},
    {"Odd Days Interest:", "$48.25"},
    {"Odd Days to First Period:", "14"},
    {"Total Finance Charge:", "$36,234.56"},
    {"Unit Periods to First:", "1"},
    {"First Payment Amount:", "$1,342.11"},
    {"Fractional Period:", "0.4516"},
    {"Regular Payment Amt:", "$1,342.10"},
    {"Last Payment Date:", "02/01/2035"},
    {"Last Payment Amount:", "$1,339.87"},
    {"Days to Maturity:", "3669"},
    {"Balloon Pmt Interest:", "$12.50"},
    {"Payments Per Year:", "12"},
    {"Balloon Payment Prin:", "$5,000.00"},
    {"Number of Regular Periods:", "120"},
    {"Balloon Payment Total:", "$5,012.50"},
    {"Balloon at Payment Number:", "120"},
    {"Quoted Nominal Rate (%):", "5.3750"},
    {"Disclosed Rate (APR) (%):", "5.6123"},
}};

// One word from pdftotext's box output; the word's bottom edge is matched but not kept.
struct Word {
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
};

// The words of a PDF page with their boxes in points.
std::vector<Word> PdfWords(const QString& path) {
    // Runs pdftotext on the file and waits up to 30 seconds; a timeout or a nonzero exit gives an
    // empty list, which makes every later lookup return an empty Word.
    QProcess process;
    process.start("pdftotext", {"-bbox", path, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    // Built once and reused; groups 1 to 3 are the left, top and right edges and group 4 is the
    // word's text.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    auto it = word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto match = it.next();
        words.push_back({match.captured(4), match.captured(1).toDouble(),
                         match.captured(2).toDouble(), match.captured(3).toDouble()});
    }
    return words;
}

// Returns nullptr when no push button has that name; the layout test checks for that before
// reading a caption.
QPushButton* Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

class AprDetailWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The folder is created with the test object; an invalid one fails the whole run before
        // any print is tried.
        QVERIFY(dir_.isValid());
        // The application objects supply the settings store that the position test reads.
        objects_ = std::make_unique<ApplicationObjects>();
    }
    void cleanupTestCase() { objects_.reset(); }

    void showsTheFiguresInTwoColumns() {
        TfrmAprDetail window(SampleAprDetail(), Iso);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("APR Detail"));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.findChildren<QLineEdit*>().size(), 26);
        // Even indexes form the left column and odd ones the right: index 1, "Total of Payments:",
        // shares the row of index 0, "Amount of Loan:", to the right of its field, and index 2
        // starts the next row lower down.
        for (int index = 0; index < 26; ++index) {
            QLineEdit* field = window.Field(index);
            // The label is found by its buddy, not by its position.
            const auto* label = qobject_cast<QLabel*>(FindLabelFor(window, field));
            QVERIFY2(label != nullptr, kShown[index].first);
            QCOMPARE(label->text(), QString::fromLatin1(kShown[index].first));
            QCOMPARE(field->text(), QString::fromLatin1(kShown[index].second));
            QVERIFY(field->isReadOnly());
            // Left of each pair in the left column, right in the right, a row per pair.
            QVERIFY(label->geometry().right() < field->geometry().left());
            if (index % 2 == 1) {
                QCOMPARE(field->y(), window.Field(index - 1)->y());
                QVERIFY(window.Field(index - 1)->geometry().right() < label->geometry().left());
            } else if (index > 0) {
                QVERIFY(field->y() > window.Field(index - 2)->y());
            }
        }
        const std::array<std::pair<const char*, const char*>, 4> buttons = {{{"btnClose", "Close"},
                                                                             {"btnCopy", "Cop&y"},
                                                                             {"btnPrint", "&Print"},
                                                                             {"btnHelp", "&Help"}}};
        for (const auto& [name, caption] : buttons) {
            QVERIFY2(Button(window, name) != nullptr, name);
            QCOMPARE(Button(window, name)->text(), QString::fromLatin1(caption));
        }
    }

    void copyPutsTheCopyTextOnTheClipboard() {
        // The clipboard is preset so that a copy which wrote nothing fails the comparison.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        TfrmAprDetail window(SampleAprDetail(), Iso);
        window.show();
        Button(window, "btnCopy")->click();
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, QString::fromStdString(AprDetailCopyText(SampleAprDetail(), Iso)));
        // The copy text uses CRLF line ends and a blank line after its title.
        QVERIFY(copied.startsWith(QStringLiteral("APR Detail\r\n\r\nAmount of Loan:")));
        // The copy text reads "Odd Day's Interest:", while the window's label is "Odd Days
        // Interest:".
        QVERIFY(copied.contains(QStringLiteral("Odd Day's Interest:")));
    }

    void printWritesOnePageAtTheFourColumns() {
        const QString pdf = dir_.filePath(QStringLiteral("apr.pdf"));
        // Selects the PDF printer as the shared printer, and the next line sends its output to a
        // file in the temporary folder.
        SharedPrinterDevice().Reset({{kPdfPrinterName, ""}}, 0);
        SetPdfOutputFile(pdf);
        TfrmAprDetail window(SampleAprDetail(), Iso);
        window.show();
        Button(window, "btnPrint")->click();
        QVERIFY(QFileInfo(pdf).size() > 0);

        const auto words = PdfWords(pdf);
        // Returns the first word with exactly that text, or an empty Word when none matches.
        const auto find = [&words](const QString& text) {
            for (const Word& w : words) {
                if (w.text == text) {
                    return w;
                }
            }
            return Word{};
        };
        const Word caption = find("APR"), amount = find("Amount"), loan = find("$125,000.00");
        const Word origination = find("Origination"), payments = find("$161,234.56"),
                   apr = find("5.6123");
        // An empty text means the word was not found, which would make the position checks
        // meaningless.
        QVERIFY(!caption.text.isEmpty() && !amount.text.isEmpty() && !payments.text.isEmpty());
        // In points: labels at 0.75 and 4.5 inches, values ending at 4 and 7.5.
        const auto near = [](double at, double inches) {
            if (qAbs(at - inches * 72) < 1.5) {
                return true;
            }
            qWarning("%g pt, not %g in", at, inches);
            return false;
        };
        QVERIFY(near(amount.xMin, 0.75));
        QVERIFY(near(loan.xMax, 4.0));
        QVERIFY(near(origination.xMin, 4.5));
        QVERIFY(near(payments.xMax, 7.5));
        QVERIFY(near(apr.xMax, 7.5));
        // The title runs from the start of "APR" to the end of "Detail"; its middle should be at
        // 4.25 in, 306 pt, half of an 8.5-inch page.
        const double captionCentre = (caption.xMin + find("Detail").xMax) / 2;
        QVERIFY2(qAbs(captionCentre - 4.25 * 72) < 2, qPrintable(QString::number(captionCentre)));
        // The first pair three lines (of 12 points) below the caption.
        QVERIFY(qAbs(amount.yMin - caption.yMin - 36) < 1);
        QFile::remove(pdf);
    }

    // With both restore and save on, closing must store the position and a new window must start
    // there.
    void keepsItsPositionUnderAnnualPercentageRate() {
        TStRegIniEx& regIni = objects_->RegIni();
        regIni.SetRestorePositions(true);
        regIni.SetSavePositions(true);
        {
            TfrmAprDetail window(SampleAprDetail(), Iso);
            window.show();
            window.setGeometry(QRect(QPoint(137, 91), window.size()));
            // Closing through the button is what stores the position.
            Button(window, "btnClose")->click();
        }
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Annual Percentage Rate");
        QCOMPARE(regIni.ReadInteger("Left", 0), 137);
        QCOMPARE(regIni.ReadInteger("Top", 0), 91);
        TfrmAprDetail reopened(SampleAprDetail(), Iso);
        // The new window is not shown yet, so the position must be restored while it is being
        // built.
        QCOMPARE(reopened.geometry().topLeft(), QPoint(137, 91));

        // With both switches off, a new window must not start at the stored place and closing must
        // not overwrite it: Left stays 137.
        regIni.SetRestorePositions(false);
        regIni.SetSavePositions(false);
        {
            TfrmAprDetail window(SampleAprDetail(), Iso);
            QVERIFY(window.geometry().topLeft() != QPoint(137, 91));
            window.show();
            window.setGeometry(QRect(QPoint(300, 200), window.size()));
            window.close();
        }
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Annual Percentage Rate");
        QCOMPARE(regIni.ReadInteger("Left", 0), 137);
    }

    void helpOpensItsTopic() {
        TfrmAprDetail window(SampleAprDetail(), Iso);
        window.show();
        Button(window, "btnHelp")->click();
        HelpWindow* help = nullptr;
        // Keeps the last visible help window among the top-level widgets.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<HelpWindow*>(widget); found && found->isVisible()) {
                help = found;
            }
        }
        QVERIFY(help != nullptr);
        auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QVERIFY(browser->source().toString().endsWith(QStringLiteral("apr_detail.html")));
        help->close();
    }

    // What the amortization window calls: modal, dates in the user's picture.
    void showAprDetailOpensAModalWindow() {
        bool seen = false;
        // Queued before ShowAprDetail, which blocks in its modal loop. Fields 3 and 25 are the
        // origination date and the disclosed rate in kShown order. Escape closes the window so the
        // call returns, and seen shows that the checks ran.
        QTimer::singleShot(0, [&seen] {
            auto* window = qobject_cast<TfrmAprDetail*>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            seen = true;
            QCOMPARE(window->Field(3)->text(), QStringLiteral("01/15/2025"));
            QCOMPARE(window->Field(25)->text(), QStringLiteral("5.6123"));
            QTest::keyClick(window, Qt::Key_Escape);
        });
        ShowAprDetail(nullptr, SampleAprDetail());
        QVERIFY(seen);
    }

  private:
    // Returns the first label whose buddy is the field, or nullptr when none is.
    static QWidget* FindLabelFor(QWidget& window, QWidget* field) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() == field) {
                return label;
            }
        }
        return nullptr;
    }

    QTemporaryDir dir_;
    // Created in initTestCase and released in cleanupTestCase.
    std::unique_ptr<ApplicationObjects> objects_;
};

}  // namespace qv

QUORVANT_US_WINDOW_TEST_MAIN(qv::AprDetailWindowTest)

#include "apr_detail_window_test.moc"
