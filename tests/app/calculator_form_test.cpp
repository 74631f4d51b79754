/*
 * Tests the table-driven calculator form with a calculator defined only here. A field table, a
 * defaults table and a layout describe a day counter whose buffer adds a number of days to a start
 * date. The tests check that the window is built from the table, that each kind of field moves
 * through the buffer into the result and the clipboard copy, that button hints follow the flag the
 * window was opened with, and that a global preference reaches a field through the defaults table.
 * Each test gets a fresh shell fixture and message recorder, and cleanup fails the test on any
 * message shown.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <array>
#include <optional>

#include "app/calculators/calculator_form.h"
#include "app/widgets/entry_field.h"
#include "core/finance/day_number.h"
#include "core/text/item_lists.h"
#include "core/text/locale_conventions.h"
#include "shell_fixture.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// A calculator declared only by its table: the date a number of days after a start date.
const std::array<FieldSpec, 5> kDayFields = {{
    {.label = "lStartDate",
     .control = "oedStartDate",
     .caption = "&Start Date?:",
     .kind = FieldKind::Date,
     .publisher = 154786,
     .helpContext = 40},
    {.label = "lNumDays",
     .control = "oedNumDays",
     .caption = "&Number of Days? (#):",
     .kind = FieldKind::LongCount,
     .helpContext = 38},
    {.label = "lNote", .control = "edNote", .caption = "N&ote?:", .kind = FieldKind::Text},
    {.label = "lRateBasis",
     .control = "cbxRateBasis",
     .caption = "Rate &Basis?:",
     .kind = FieldKind::Combo,
     .items = kDaysPerYearItems,
     .helpContext = 44},
    {.label = "lEndDate",
     .control = "oedEndDate",
     .caption = "End Date:",
     .kind = FieldKind::Date,
     .output = true,
     .asterisk = "lAsteriskEndDate",
     .stored = false},
}};

// target 3 is the index of cbxRateBasis in kDayFields. The global lambda turns the stored
// days-per-year setting into that combo's index: 1 when the setting is 4, and 0 otherwise.
const std::array<DefaultFieldSpec, 1> kDayDefaults = {{
    {.label = "lDefaultRateBasis",
     .control = "cbxDefaultRateBasis",
     .caption = "Rate &Basis?:",
     .items = kDaysPerYearItems,
     .target = 3,
     .global = [](const TStRegIniEx& g) { return g.DaysPerYear() == 4 ? 1.0 : 0.0; }},
}};

const CalculatorLayout kDayLayout = {.name = "Day Counter",
                                     .windowClass = "TcalcDays",
                                     .helpContext = 7,
                                     .fields = kDayFields,
                                     .defaults = kDayDefaults};

// Compute writes into field 4, oedEndDate, the sum of field 0 (the start date as a day number) and
// field 1 (the day count). It returns 4, the index of the field it solved.
class TbufDays : public TbufCalculator {
  public:
    TbufDays() : TbufCalculator(kDayLayout) {}

  protected:
    int Compute(TransferRecord& record) override {
        record.fields[4].value = record.Value(0) + record.Value(1);
        return 4;
    }
};

class TcalcDays : public CalculatorForm {
  public:
    // The form takes ownership of the buffer made here.
    explicit TcalcDays(QWidget* owner) : CalculatorForm(std::make_unique<TbufDays>(), owner) {}
};

}  // namespace

class CalculatorFormTest : public QObject {
    Q_OBJECT

  private:
    // Held in optionals so that init and cleanup can build and destroy a fresh instance for each
    // test.
    std::optional<ShellFixture> fixture_;
    std::optional<MessageRecorder> messages_;
    // Holds the open window. InitCalculator takes it by reference, and cleanup closes it when it
    // is set.
    CalculatorSlot slot_ = nullptr;

    // Builds the window directly rather than through a main window. It is stored in slot_ before
    // InitCalculator and opened as copy 1, so its title ends in 1.
    TcalcDays* Open(bool buttonHints = true) {
        auto* window = new TcalcDays(nullptr);
        slot_ = window;
        CalculatorFlags flags;
        flags.buttonHints = buttonHints;
        window->InitCalculator(1, slot_, flags);
        return window;
    }
    static EntryField* Entry(QWidget* window, const char* name) {
        return window->findChild<EntryField*>(QString::fromLatin1(name));
    }
    static void Type(QLineEdit* field, const QString& text) {
        // Selects the old text first, so the typed keys replace it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

  private slots:
    void init() {
        fixture_.emplace();
        messages_.emplace();
        // US conventions fix the date and number formats that the expected strings are written in.
        SetUserLocale(LocaleConventions::EnUs());
    }
    void cleanup() {
        if (slot_ != nullptr) {
            slot_->close();
        }
        // Deletes the closed window before the message check and before the fixture is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every message recorded fails the test, since no test here expects one.
        for (const MessageRequest& message : messages_->messages) {
            QFAIL(qPrintable("unexpected message: " + message.text));
        }
        messages_.reset();
        fixture_.reset();
    }

    void buildsTheWindowFromTheTable() {
        TcalcDays* window = Open();
        QCOMPARE(window->objectName(), QStringLiteral("TcalcDays"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Day Counter 1"));
        for (const FieldSpec& spec : kDayFields) {
            auto* label = window->findChild<QLabel*>(QString::fromUtf8(spec.label));
            QWidget* control = window->findChild<QWidget*>(QString::fromUtf8(spec.control));
            QVERIFY(label != nullptr && control != nullptr);
            // Labels are buddies of the input controls, and inputs take Tab focus; the output
            // field has neither.
            QCOMPARE(label->buddy() == control, !spec.output);
            QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), !spec.output);
        }
        QVERIFY(Entry(window, "oedEndDate")->isReadOnly());
        QCOMPARE(Entry(window, "oedStartDate")->text(), QStringLiteral("10/16/2023"));

        // Tab goes through the inputs in table order, then the buttons.
        QStringList order;
        QWidget* widget = window->findChild<QWidget*>("oedStartDate");
        // Five stops: the four inputs, then the first button. Widgets without Tab focus or not
        // visible, such as labels and the read-only end date, are skipped.
        for (int i = 0; i < 5; ++i) {
            order << widget->objectName();
            widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(window)) {
                widget = widget->nextInFocusChain();
            }
        }
        QCOMPARE(order,
                 (QStringList{"oedStartDate", "oedNumDays", "edNote", "cbxRateBasis", "btnCalc"}));
    }

    void movesEveryKindOfFieldThroughTheBuffer() {
        TcalcDays* window = Open();
        // A two-digit year is typed; the copy below shows it expanded to 2024.
        Type(Entry(window, "oedStartDate"), "2/27/24");
        Type(Entry(window, "oedNumDays"), "100000");
        Type(window->findChild<QLineEdit*>("edNote"), "leap");
        // Index 1 is Actual/365, as the copied text confirms.
        window->findChild<QComboBox*>("cbxRateBasis")->setCurrentIndex(1);
        window->btnCalcClick();
        window->Buffer().DatePicture = "mm/dd/yyyy";  // the copy text's dates follow the locale
        // The end date is a day number: the start date's day number plus 100000, the sum that
        // TbufDays::Compute produces.
        QCOMPARE(Entry(window, "oedEndDate")->Value(), double(DMYToDate(27, 2, 2024) + 100000));
        QVERIFY(window->findChild<QLabel*>("lAsteriskEndDate")->isVisibleTo(window));

        window->findChild<QPushButton*>("btnCopy")->click();
        const QString text = QApplication::clipboard()->text();
        // Each copied line is 41 characters before its CR LF, with the caption at the left and the
        // value against the right edge.
        QVERIFY2(text.contains("Start Date?:                   02/27/2024\r\n"), qPrintable(text));
        QVERIFY(text.contains("Number of Days? (#):               100000\r\n"));
        QVERIFY(text.contains("Note?:                               leap\r\n"));
        QVERIFY(text.contains("Rate Basis?:                   Actual/365\r\n"));
    }

    void hintsFollowTheFlagTheWindowWasOpenedWith() {
        // Opened with hints off, so no push button may carry a tooltip.
        TcalcDays* window = Open(false);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            QVERIFY(button->toolTip().isEmpty());
        }
    }

    void globalDefaultsMapThroughTheTable() {
        // 4 is the setting that the defaults table's lambda maps to index 1.
        fixture_->RegIni().SetDaysPerYear(4);
        TcalcDays* window = Open();
        TbufCalculator& buffer = window->Buffer();
        // With these states saved, Reset shows Actual/365, index 1, which is what the global
        // lambda returns for a setting of 4.
        buffer.OptionsRecord.states = {.local = false,
                                       .global = true,
                                       .publisher = false,
                                       .lastCalc = false,
                                       .defaults = true};
        buffer.SaveOptions(fixture_->RegIni());
        window->btnResetClick();
        QCOMPARE(window->findChild<QComboBox*>("cbxRateBasis")->currentText(),
                 QStringLiteral("Actual/365"));
    }
};

QUORVANT_WINDOW_TEST_MAIN(CalculatorFormTest)

#include "calculator_form_test.moc"
