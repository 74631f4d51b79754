/*
 * Exercises EntryField, a masked line edit, through the events a user produces: key clicks, focus
 * changes, pastes, drag-and-drop and wheel turns. One window holding a money, a count and a date
 * field is built once in initTestCase and shared by several tests. init clears those fields and
 * parks focus on the count field, so each test starts from the same state. Tests that check one
 * rule in isolation build their own field from a mask. Refusals are counted through the Refused
 * signal, and edits through textEdited and textChanged.
 */
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/widgets/entry_field.h"
#include "core/finance/day_number.h"
#include "core/text/locale_conventions.h"
#include "support/window_test_main.h"

using namespace qv;

class EntryFieldTest : public QObject {
    Q_OBJECT

  private:
    // Owns the shared window; the three fields below belong to its layout, so these raw pointers
    // stay valid until cleanupTestCase resets it.
    std::unique_ptr<QWidget> window_;
    EntryField* money_ = nullptr;
    EntryField* count_ = nullptr;
    EntryField* date_ = nullptr;

    // Focus as the user moves it: the event loop runs before the next key.
    static void Enter(EntryField* field) {
        field->setFocus();
        QCoreApplication::processEvents();
    }

    // Drags the text in from another program and drops it at the field's left edge.
    static void Drop(EntryField& field, const QString& text) {
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at(2, 2);
        // The drag-enter is sent before the drop, the same order the window system delivers them
        // in.
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
    }

    static void Wheel(EntryField& field, int angle) {
        const QPointF at(2, 2);
        // An angle delta of 120 is one notch of a standard wheel; the pixel delta is left empty
        // and the direction is not inverted.
        QWheelEvent wheel(at, field.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&field, &wheel);
    }

  private slots:
    void initTestCase() {
        // With the US conventions, the expected texts such as "$1,500.00" use a comma for
        // thousands and a point for decimals.
        SetUserLocale(LocaleConventions::EnUs());
        window_ = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(window_.get());
        money_ = new EntryField("$###,###,###.##");
        count_ = new EntryField("ii,iii");
        date_ = new EntryField("mm/dd/yyyy");
        for (EntryField* field : {money_, count_, date_}) {
            box->addWidget(field);
        }
        window_->show();
        // A field only takes focus and receives focus events in an active window, so the tests
        // wait here until the window system reports it active.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void init() {
        for (EntryField* field : {money_, count_, date_}) {
            field->clear();
        }
        // Leaving focus on the count field makes every Enter on the money or date field a real
        // focus change, and moving back to the count field makes the other field lose focus.
        count_->setFocus();
    }
    void cleanupTestCase() { window_.reset(); }

    // Each row gives a mask, the keys typed, the text left, and the number of keystrokes refused.
    // For example, "12a3" on "ii,iii" drops only the 'a', so the text is "123" with one refusal.
    // "ii,iii" has five digit places, so a sixth digit is refused. A leading minus in money is
    // taken, with no refusal.
    void refusesWhatTheMaskDoesNotAllow_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refused");
        QTest::newRow("letters in a count") << "ii,iii"
                                            << "12a3"
                                            << "123" << 1;
        QTest::newRow("a sixth digit") << "ii,iii"
                                       << "123456"
                                       << "12345" << 1;
        QTest::newRow("a third decimal") << "$###,###,###.##"
                                         << "10.255"
                                         << "10.25" << 1;
        QTest::newRow("a second point") << "##.####"
                                        << "7.5.1"
                                        << "7.51" << 1;
        QTest::newRow("a minus sign first") << "$###,###,###.##"
                                            << "-40"
                                            << "-40" << 0;
        QTest::newRow("date separators") << "mm/dd/yyyy"
                                         << "1/2/2024x"
                                         << "1/2/2024" << 1;
    }
    void refusesWhatTheMaskDoesNotAllow() {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, refused);
        // A fresh field keeps the shared fields' text and focus out of the result; keyClicks sends
        // its keys to this widget directly.
        EntryField field(mask.toStdString());
        QSignalSpy spy(&field, &EntryField::Refused);
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), shown);
        QCOMPARE(spy.count(), refused);
    }

    void selectsEverythingWhenEntered() {
        money_->SetValue(1500);
        money_->setFocus();
        // The whole text may only be selected after the focus-in has gone through the event loop,
        // so the check is retried until it holds.
        QTRY_COMPARE(money_->selectedText(), QStringLiteral("$1,500.00"));
        QTest::keyClicks(money_, "7");  // typing replaces the whole value
        QCOMPARE(money_->text(), QStringLiteral("7"));
    }

    void showsTheMaskedFormWhenLeft() {
        Enter(money_);
        // The raw text stays as typed while the field has focus; the masked form "$1,234.50"
        // appears only after Enter moves focus away.
        QTest::keyClicks(money_, "1234.5");
        Enter(count_);
        QCOMPARE(money_->text(), QStringLiteral("$1,234.50"));
        QCOMPARE(money_->Value(), 1234.5);

        Enter(date_);
        // "85" becomes 1985 under the two-digit year rule tested below, and the month and day are
        // padded to two digits.
        QTest::keyClicks(date_, "3/7/85");
        Enter(count_);
        QCOMPARE(date_->text(), QStringLiteral("03/07/1985"));
        QCOMPARE(date_->Value(), double(DMYToDate(7, 3, 1985)));
    }

    // SetValue writes the masked text itself: -25 shows in parentheses as "($25.00)". Neither
    // textChanged nor textEdited fires.
    void settingAValueFiresNoChange() {
        QSignalSpy changed(money_, &QLineEdit::textChanged);
        QSignalSpy edited(money_, &QLineEdit::textEdited);
        money_->SetValue(-25);
        QCOMPARE(money_->text(), QStringLiteral("($25.00)"));
        QCOMPARE(money_->Value(), -25.0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(edited.count(), 0);
    }

    // Texts the standard library's number readers would take for infinity or NaN, through
    // every way a text reaches the field besides typing: each is refused as a keystroke is.
    void refusesAPastedTextThatIsNotAFiniteNumber_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("previous");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("how");
        // The rows are three masks times six texts times three ways in, which makes 54 rows.
        // "1e999" overflows a double to infinity, "(nan)" takes the parenthesised negative form,
        // and "$inf" carries the currency sign.
        const struct {
            const char* name;
            const char* mask;
            double previous;
        } fields[] = {{"money", "$###,###,###.##", 1500},
                      {"rate", "##.####", 7.25},
                      {"count", "ii,iii", 360}};
        for (const auto& field : fields) {
            for (const char* pasted : {"inf", "-inf", "nan", "(nan)", "$inf", "1e999"}) {
                for (const char* how : {"paste", "ctrl+v", "drop"}) {
                    QTest::addRow("%s %s %s", field.name, pasted, how)
                        << field.mask << field.previous << pasted << how;
                }
            }
        }
    }
    void refusesAPastedTextThatIsNotAFiniteNumber() {
        QFETCH(QString, mask);
        QFETCH(double, previous);
        QFETCH(QString, pasted);
        QFETCH(QString, how);
        EntryField field(mask.toStdString());
        field.SetValue(previous);
        const QString shown = field.text();
        QSignalSpy refused(&field, &EntryField::Refused);

        // With all the text selected, an accepted paste or drop would replace it, so an unchanged
        // text together with one refusal shows that it was turned away.
        field.selectAll();
        QApplication::clipboard()->setText(pasted);
        if (how == "paste") {
            field.paste();
        } else if (how == "ctrl+v") {
            QTest::keySequence(&field, QKeySequence::Paste);
        } else {
            Drop(field, pasted);
        }
        QCOMPARE(field.text(), shown);
        QCOMPARE(refused.count(), 1);

        // A focus-out sent directly makes the field reformat without a window. The previous value
        // must survive it.
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(&field, &left);
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.Value(), previous);
    }

    void takesAPastedOrDroppedNumber() {
        EntryField field("$###,###,###.##");
        // A thousands separator in a pasted text is accepted, and "1,250.5" reads as 1250.5.
        QApplication::clipboard()->setText("1,250.5");
        field.paste();
        QCOMPARE(field.Value(), 1250.5);
        field.clear();
        // The dropped "75" is not reformatted, because the field has not lost focus.
        Drop(field, "75");
        QCOMPARE(field.text(), QStringLiteral("75"));
        QCOMPARE(field.Value(), 75.0);
    }

    // A text put in by the program rather than the user is not checked on its way in; one
    // that is not a finite number has no value and stays as it is when the field is left.
    void aTextThatIsNotAFiniteNumberStaysWhenTheFieldIsLeft() {
        for (const char* text : {"inf", "-inf", "nan", "(nan)", "$inf", "1e999"}) {
            money_->setText(QString::fromLatin1(text));
            Enter(money_);
            Enter(count_);
            QCOMPARE(money_->text(), QString::fromLatin1(text));
            QCOMPARE(money_->Value(), std::nullopt);
        }
    }

    // Two-digit years fall in the hundred years from 1980: 80 to 99 become 1980 to 1999, and 00 to
    // 79 become 2000 to 2079. "2/29/00" is valid because 2000 is a leap year. A four-digit year is
    // kept as typed.
    void readsATwoDigitYearWithTheEpoch1980_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("year");
        QTest::newRow("79 is 2079") << "1/5/79"
                                    << "01/05/2079" << 2079;
        QTest::newRow("80 is 1980") << "1/5/80"
                                    << "01/05/1980" << 1980;
        QTest::newRow("99 is 1999") << "12/31/99"
                                    << "12/31/1999" << 1999;
        QTest::newRow("00 is 2000") << "2/29/00"
                                    << "02/29/2000" << 2000;
        QTest::newRow("four digits stay") << "1/5/1979"
                                          << "01/05/1979" << 1979;
    }
    void readsATwoDigitYearWithTheEpoch1980() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, year);
        Enter(date_);
        QTest::keyClicks(date_, typed);
        Enter(count_);
        QCOMPARE(date_->text(), shown);
        // The expected day number is rebuilt from the shown text: parts[0] is the month and
        // parts[1] the day, while DMYToDate takes day, month, year.
        const QStringList parts = shown.split('/');
        QCOMPARE(date_->Value(), double(DMYToDate(parts[1].toInt(), parts[0].toInt(), year)));
    }

    // Each step is an edit of the user's: the text changes and textEdited fires, which is the
    // signal a window takes for an input edit.
    void upDownAndTheWheelStepTheDateByOneDay_data() {
        // Each row gives a start date, space-separated steps, the expected text and the count of
        // textEdited signals. One wheel event moves by its whole notches in a single edit: -240
        // moves two days back with one edit. Two +60 events add up to one notch, which makes a
        // single edit.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("edits");
        QTest::newRow("up into a leap day") << "02/28/2024"
                                            << "up"
                                            << "02/29/2024" << 1;
        QTest::newRow("up into a new year") << "12/31/2023"
                                            << "up"
                                            << "01/01/2024" << 1;
        QTest::newRow("down twice") << "03/01/2023"
                                    << "down down"
                                    << "02/27/2023" << 2;
        QTest::newRow("wheel a notch forward") << "01/31/2025"
                                               << "wheel+120"
                                               << "02/01/2025" << 1;
        QTest::newRow("wheel two notches back") << "01/01/2025"
                                                << "wheel-240"
                                                << "12/30/2024" << 1;
        QTest::newRow("half notches add up") << "06/10/2025"
                                             << "wheel+60 wheel+60"
                                             << "06/11/2025" << 1;
    }
    void upDownAndTheWheelStepTheDateByOneDay() {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(int, edits);
        EntryField field("mm/dd/yyyy");
        field.setText(start);
        QSignalSpy edited(&field, &QLineEdit::textEdited);
        // In a wheel step, mid(5) drops "wheel" and leaves the signed angle, such as "+120".
        for (const QString& step : how.split(' ')) {
            if (step == "up") {
                QTest::keyClick(&field, Qt::Key_Up);
            } else if (step == "down") {
                QTest::keyClick(&field, Qt::Key_Down);
            } else {
                Wheel(field, step.mid(5).toInt());
            }
        }
        QCOMPARE(field.text(), shown);
        QCOMPARE(edited.count(), edits);
        // The last textEdited carries the new text. After a step the whole date is selected, so
        // further typing replaces it.
        QCOMPARE(edited.last().at(0).toString(), shown);
        QCOMPARE(field.selectedText(), shown);
    }

    // Up, down and the wheel change nothing on a read-only date, an empty date field or a field
    // whose mask is not a date. Neither the text changes nor textChanged fires.
    void stepsLeaveWhatIsNoEditableDate() {
        EntryField readOnly("mm/dd/yyyy");
        readOnly.setText("05/05/2025");
        readOnly.setReadOnly(true);
        EntryField empty("mm/dd/yyyy");
        EntryField money("$###,###,###.##");
        money.SetValue(100);
        for (EntryField* field : {&readOnly, &empty, &money}) {
            const QString before = field->text();
            QSignalSpy changed(field, &QLineEdit::textChanged);
            QTest::keyClick(field, Qt::Key_Up);
            QTest::keyClick(field, Qt::Key_Down);
            Wheel(*field, 120);
            QCOMPARE(field->text(), before);
            QCOMPARE(changed.count(), 0);
        }
    }

    void anInvalidDateHasNoValue() {
        // February 30 fits the mask but is no real date. setText puts it in without a check, and
        // Value then has nothing to give.
        date_->setText("2/30/2024");
        QCOMPARE(date_->Value(), std::nullopt);
    }
};

QUORVANT_WINDOW_TEST_MAIN(EntryFieldTest)

#include "entry_field_test.moc"
