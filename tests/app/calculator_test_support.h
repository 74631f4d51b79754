#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "app/calculators/calculator_registration.h"
#include "app/help/help_topics.h"
#include "app/printing/shared_printer.h"
#include "app/shell/calculator_kinds.h"
#include "app/shell/quorvant_main_window.h"
#include "app/widgets/entry_field.h"
#include "core/calculators/calculator_layout.h"
#include "core/settings/printer_font.h"
#include "core/settings/program_settings.h"
#include "core/text/captions.h"
#include "core/text/locale_conventions.h"
#include "shell_fixture.h"

// Driving calculator windows as the user does: through the main window's menu, typing into
// the fields and pressing the buttons.
namespace qv::test {

// The main window over fresh settings, with the calculators registered.
class CalculatorHarness {
  public:
    void Start() {
        fixture_.emplace();
        SetUserLocale(LocaleConventions::EnUs());
        fixture_->RegIni().SetShowTips(false);
        RegisterCalculatorWindows();
        OpenMainWindow();
    }
    void Stop() {
        main_.reset();
        fixture_.reset();
    }
    // Starts the program again over the same settings, as the next run would.
    void Restart() {
        main_.reset();
        fixture_->objects.reset();
        fixture_->objects = std::make_unique<ApplicationObjects>();
        OpenMainWindow();
    }

    TStRegIniEx& RegIni() { return fixture_->RegIni(); }
    TfrmQuorvantMain& Main() { return *main_; }

    // Opens a window of the kind through its menu item and returns it.
    template <typename Window>
    Window* Open(const char* menuItem, CalculatorKind kind) {
        main_->findChild<QAction*>(QString::fromLatin1(menuItem))->trigger();
        const int first = KindInfo(kind).firstSlot;
        for (int slot = first + 1; slot >= first; --slot) {
            auto* window = qobject_cast<Window*>(main_->CalculatorSlot(slot));
            if (window != nullptr && !window->property("seenByTest").toBool()) {
                window->setProperty("seenByTest", true);
                return window;
            }
        }
        return nullptr;
    }

  private:
    void OpenMainWindow() {
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        main_->show();
    }

    std::optional<ShellFixture> fixture_;
    std::unique_ptr<TfrmQuorvantMain> main_;
};

inline EntryField* Entry(QWidget* window, const char* name) {
    return window->findChild<EntryField*>(QString::fromLatin1(name));
}

inline QString FieldText(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

inline void Type(QWidget* window, const char* name, const QString& text) {
    EntryField* field = Entry(window, name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

inline void Choose(QWidget* window, const char* combo, int index) {
    window->findChild<QComboBox*>(QString::fromLatin1(combo))->setCurrentIndex(index);
}

inline void Click(QWidget* window, const char* button) {
    window->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// The asterisks the window shows.
inline int ShownAsterisks(QWidget* window) {
    int shown = 0;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        shown += label->text() == QStringLiteral("*") && label->isVisibleTo(window);
    }
    return shown;
}

// Every help context of the window, its fields and its defaults opens a topic.
inline void CheckHelpTopics(const CalculatorLayout& layout) {
    std::vector<int> contexts = {layout.helpContext};
    for (const FieldSpec& field : layout.fields) {
        contexts.push_back(field.helpContext);
    }
    for (const DefaultFieldSpec& field : layout.defaults) {
        contexts.push_back(field.helpContext);
    }
    for (const int context : contexts) {
        QVERIFY2(context == 0 || FindHelpTopic(context) != nullptr,
                 qPrintable(QStringLiteral("no help topic %1").arg(context)));
    }
}

inline QStringList ClipboardLines() {
    return QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
}

// A printout sent to the "PDF file" printer, read back word by word with the positions of
// the words in points from the top left corner of the page.
class PrintedPdf {
  public:
    struct Word {
        QString text;
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    PrintedPdf() {
        SharedPrinterDevice().Reset({{kPdfPrinterName, ""}}, 0);
        SetPdfOutputFile(Path());
    }
    ~PrintedPdf() { SetPdfOutputFile({}); }

    QString Path() const { return folder_.filePath(QStringLiteral("printout.pdf")); }

    int Pages() const {
        return Run("pdfinfo", {Path()})
            .section(QStringLiteral("Pages:"), 1)
            .trimmed()
            .section(QLatin1Char('\n'), 0, 0)
            .toInt();
    }
    QString Text() const { return Run("pdftotext", {"-layout", Path(), "-"}); }
    QString Fonts() const { return Run("pdffonts", {Path()}); }

    std::vector<Word> Words() const {
        static const QRegularExpression pattern(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        std::vector<Word> words;
        auto matches = pattern.globalMatch(Run("pdftotext", {"-bbox", Path(), "-"}));
        while (matches.hasNext()) {
            const auto m = matches.next();
            words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        return words;
    }
    // The words printed on the same line as the first word `text`, left to right.
    std::vector<Word> LineOf(const QString& text) const {
        const auto words = Words();
        std::vector<Word> line;
        for (const Word& word : words) {
            if (word.text == text) {
                for (const Word& other : words) {
                    if (std::abs(other.top - word.top) < 1) {
                        line.push_back(other);
                    }
                }
                break;
            }
        }
        return line;
    }

  private:
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir folder_;
};

inline constexpr double kPointsPerInch = 72;

}  // namespace qv::test

namespace qv::test {

// One printed page in the calculator printout's geometry: the title bold and centred at
// `centre` inches on a baseline 1.5 inches from the top; the line starting with `label` has its
// label in the column [centre - c, centre] and its last word ending at centre + c, c being
// ReportValueTab of the printer font.
inline void CheckCalculatorPrintout(const PrintedPdf& pdf, const QString& titleWord,
                                    const QString& label, double centre) {
    QCOMPARE(pdf.Pages(), 1);
    QVERIFY(pdf.Fonts().contains(QStringLiteral("Bold")));
    const auto title = pdf.LineOf(titleWord);
    QVERIFY(!title.empty());
    QVERIFY(std::abs((title.front().left + title.back().right) / 2 - centre * kPointsPerInch) < 2);
    // Its baseline: the words stand on it, their descenders reach a little below.
    const double baseline = 1.5 * kPointsPerInch;
    QVERIFY(title.front().top < baseline);
    QVERIFY(title.front().bottom > baseline);
    QVERIFY(title.front().bottom < baseline + 6);

    const double c = ReportValueTab(AppObjects().PrinterFont().Size());
    const auto line = pdf.LineOf(label);
    QVERIFY(line.size() >= 2);
    QVERIFY(line.front().left >= (centre - c) * kPointsPerInch);
    QVERIFY(line.front().left < (centre - c) * kPointsPerInch + 4);
    QVERIFY(line.back().right <= (centre + c) * kPointsPerInch);
    QVERIFY(line.back().right > (centre + c) * kPointsPerInch - 4);
}

}  // namespace qv::test
