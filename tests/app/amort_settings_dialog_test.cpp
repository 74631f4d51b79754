/*
 * Checks the loan settings dialog: its fixed size, its centring on the owner, its captions and
 * lists, and the way EditLoanSettings reports changes. EditLoanSettings returns nullopt unless a
 * setting was changed and OK pressed. Tests that go through it arm WhenModal first. A zero-delay
 * timer then runs the checks on the active modal dialog once its loop processes events. Other
 * tests build the dialog directly, load it with SetSettings and read the combos. They show that
 * each stored code selects a named item and that loading leaves Changed false. Every way of
 * cancelling clears Changed and returns nothing.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/amortization/amort_settings_dialog.h"
#include "app/help/help_window.h"
#include "support/window_test_main.h"

namespace qv {

namespace {

using B = TbufAmortSettings;

// Runs the action on the dialog once its modal loop runs; a check that fails inside it still
// ends the loop.
void WhenModal(std::function<void(TfrmAmortSettings&)> action) {
    // A zero-delay single shot fires once the dialog's modal loop starts processing events, so it
    // must be armed before EditLoanSettings is called.
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* dialog = qobject_cast<TfrmAmortSettings*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            // QFAIL returns from the lambda, so the action never runs on a missing dialog.
            QFAIL("the settings dialog is not open");
        }
        action(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
}

// Buttons are looked up by object name. btnClose is the button captioned OK.
void Click(QWidget& dialog, const char* button) {
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

QComboBox* Combo(QWidget& dialog, const char* name) {
    return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
}

}  // namespace

class AmortSettingsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void showsItsCaptionsListsAndButtons() {
        // An owner off the screen's centre, with room around it for the dialog.
        QWidget owner;
        // Insetting the top left by 60 and 40 moves the owner's centre off the screen's centre, so
        // centring on the owner can be told apart from centring on the screen.
        owner.setGeometry(
            QApplication::primaryScreen()->availableGeometry().adjusted(60, 40, 0, 0));
        owner.show();
        TfrmAmortSettings dialog(&owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(dialog.windowTitle(), QStringLiteral("Amortization Schedule Settings"));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // Centred to the pixel (an odd difference of widths rounds).
        const QPoint offCentre = dialog.frameGeometry().center() - owner.frameGeometry().center();
        QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        auto* group = dialog.findChild<QGroupBox*>();
        QVERIFY(group != nullptr);
        QCOMPARE(group->title(), QStringLiteral(" Calculation Settings "));

        const struct {
            const char* label;
            const char* caption;
            const char* combo;
            int items;
        } rows[] = {
            {"lRateBasis", "Rate Basis?:", "cbxRateBasis", 6},
            {"lAccelMthd", "Loan Acceleration Method?:", "cbxAccelMthd", 3},
            {"lPointsPaidMthd", "&Points Paid How?:", "cbxPointsAre", 3},
            {"lAdjustLastMthd", "Last Period Adjusting Method?:", "cbxAdjustLastMthd", 3},
            {"lUSRule", "Apply US Rule?:", "cbxUSRule", 2},
            {"lTwiceMonthly", "Twice Monthly Days?:", "cbxTwiceMonthly", 13},
            {"lWeekendAdjust", "Weekend Adjustment Method?:", "cbxWeekendAdjust", 4},
            {"lLastDayMonthMthd", "Last Day of Month Adjustment?:", "cbxLastDayMonthMthd", 2},
            {"lLongPeriodSettings", "Long Initial Period Settings:", nullptr, 0},
            {"lLongInterestPmtMthd", "Odd Days Interest Paid When?:", "cbxLongInterestPmtMthd", 4},
            {"lLongInterestCalcMthd", "Odd Days Interest Calculation?:", "cbxLongInterestCalcMthd",
             6},
            {"lShortPeriodSettings", "Short Initial Period Settings:", nullptr, 0},
            {"lShortInterestPmtMthd", "Short Period Interest Paid How?:", "cbxShortInterestPmtMthd",
             3},
            {"lShortInterestCalcMthd",
             "Short Period Interest Calculation?:", "cbxShortInterestCalcMthd", 3},
        };
        // The fourteen labels include the two section headings, which have no combo; that leaves
        // twelve combos.
        QCOMPARE(group->findChildren<QLabel*>().size(), 14);
        QCOMPARE(group->findChildren<QComboBox*>().size(), 12);
        for (const auto& row : rows) {
            auto* label = group->findChild<QLabel*>(QString::fromLatin1(row.label));
            QVERIFY2(label != nullptr, row.label);
            QCOMPARE(label->text(), QString::fromLatin1(row.caption));
            if (row.combo != nullptr) {
                QComboBox* combo = Combo(*group, row.combo);
                QVERIFY2(combo != nullptr, row.combo);
                QVERIFY(!combo->isEditable());
                QCOMPARE(combo->count(), row.items);
                // Each list shows all its items without scrolling.
                QCOMPARE(combo->maxVisibleItems(), row.items);
                // The buddy lets a label's mnemonic, such as the P in "&Points", move focus to its
                // combo.
                QCOMPARE(label->buddy(), combo);
            }
        }
        const struct {
            const char* name;
            const char* caption;
        } buttons[] = {{"btnClose", "OK"}, {"btnHelp", "Help"}, {"btnCancel", "Cancel"}};
        for (const auto& button : buttons) {
            auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button.name));
            QVERIFY2(found != nullptr, button.name);
            QCOMPARE(found->text(), QString::fromLatin1(button.caption));
        }
        dialog.reject();
    }

    void okWithoutAChangeGivesNothing() {
        WhenModal([](TfrmAmortSettings& dialog) {
            QVERIFY(!dialog.Buffer().Changed);
            Click(dialog, "btnClose");
        });
        QCOMPARE(EditLoanSettings(nullptr, TLoanSettings{}), std::nullopt);
    }

    void amortizedPointsAreCode3AndShowAgain() {
        TLoanSettings loan;
        loan.RateBasis = 4;
        loan.PointsPaidHow = 2;
        // A field that no combo shows must still come back unchanged, because the whole struct is
        // compared below.
        loan.LateChargeKind = 1;
        WhenModal([](TfrmAmortSettings& dialog) {
            QComboBox* points = Combo(dialog, "cbxPointsAre");
            QCOMPARE(points->currentText(), QStringLiteral("With First"));
            points->setFocus();
            // Down moves from "With First", code 2, to "Amortized", which is stored as code 3.
            QTest::keyClick(points, Qt::Key_Down);
            QCOMPARE(points->currentText(), QStringLiteral("Amortized"));
            QVERIFY(dialog.Buffer().Changed);
            Click(dialog, "btnClose");
        });
        const auto changed = EditLoanSettings(nullptr, loan);
        QVERIFY(changed.has_value());
        TLoanSettings expected = loan;
        expected.PointsPaidHow = 3;
        QVERIFY(*changed == expected);

        WhenModal([](TfrmAmortSettings& dialog) {
            QCOMPARE(Combo(dialog, "cbxPointsAre")->currentText(), QStringLiteral("Amortized"));
            QCOMPARE(Combo(dialog, "cbxRateBasis")->currentText(), QStringLiteral("Actual/365"));
            Click(dialog, "btnClose");
        });
        // Reopening with the changed settings shows code 3 as "Amortized" and rate basis 4 as
        // "Actual/365"; OK without a change then returns nothing.
        QCOMPARE(EditLoanSettings(nullptr, *changed), std::nullopt);
    }

    void eachSettingCodeShowsItsItem_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("code");
        QTest::newRow("short calculation 2") << "cbxShortInterestCalcMthd"
                                             << "Simple 360" << 2;
        QTest::newRow("short calculation 1") << "cbxShortInterestCalcMthd"
                                             << "Prorated" << 1;
        QTest::newRow("points 1") << "cbxPointsAre"
                                  << "With Origination" << 1;
        QTest::newRow("odd days calculation 2") << "cbxLongInterestCalcMthd"
                                                << "Simple 360" << 2;
        QTest::newRow("US Rule") << "cbxUSRule"
                                 << "True" << 1;
        QTest::newRow("twice monthly 12") << "cbxTwiceMonthly"
                                          << "2nd & 4th Fri." << 12;
        // Even a code past the six items of the rate basis list shows a named item.
        QTest::newRow("a rate basis past the list") << "cbxRateBasis"
                                                    << "Ordinary" << 9;
    }
    void eachSettingCodeShowsItsItem() {
        QFETCH(QString, combo);
        QFETCH(QString, shown);
        QFETCH(int, code);
        TLoanSettings loan;
        // Codes are stored as 8-bit values, so the int from the data row is narrowed.
        const auto value = static_cast<std::uint8_t>(code);
        if (combo == "cbxShortInterestCalcMthd") {
            loan.ShortInterestCalc = value;
        } else if (combo == "cbxPointsAre") {
            loan.PointsPaidHow = value;
        } else if (combo == "cbxLongInterestCalcMthd") {
            loan.OddInterestCalc = value;
        } else if (combo == "cbxUSRule") {
            loan.ApplyUSRule = value != 0;
        } else if (combo == "cbxTwiceMonthly") {
            loan.TwiceMonthlyDays = value;
        } else {
            loan.RateBasis = value;
        }
        TfrmAmortSettings dialog;
        dialog.SetSettings(loan);
        dialog.show();
        QCOMPARE(Combo(dialog, combo.toLatin1().constData())->currentText(), shown);
        // Loading settings does not count as a change.
        QVERIFY(!dialog.Buffer().Changed);
        dialog.reject();
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }
    void cancelChangesNothing() {
        QFETCH(QString, how);
        TLoanSettings loan;
        loan.ShortInterestCalc = 2;
        WhenModal([how](TfrmAmortSettings& dialog) {
            // Two combos change before the dialog is left by one of the three ways named in the
            // data rows.
            Combo(dialog, "cbxShortInterestCalcMthd")->setCurrentIndex(2);
            Combo(dialog, "cbxWeekendAdjust")->setCurrentIndex(3);
            QVERIFY(dialog.Buffer().Changed);
            if (how == "cancel") {
                Click(dialog, "btnCancel");
            } else if (how == "escape") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                dialog.close();
            }
            // Leaving without OK clears Changed while the dialog is still reachable.
            QVERIFY(!dialog.Buffer().Changed);
        });
        QCOMPARE(EditLoanSettings(nullptr, loan), std::nullopt);

        // A new dialog loaded with the same settings shows the stored codes, not the abandoned
        // choices: Simple 360 and No Adjustment.
        TfrmAmortSettings reopened;
        reopened.SetSettings(loan);
        QCOMPARE(Combo(reopened, "cbxShortInterestCalcMthd")->currentText(),
                 QStringLiteral("Simple 360"));
        QCOMPARE(Combo(reopened, "cbxWeekendAdjust")->currentText(),
                 QStringLiteral("No Adjustment"));
    }

    void helpOpensItsTopic() {
        TfrmAmortSettings dialog;
        dialog.show();
        Click(dialog, "btnHelp");
        QWidget* help = nullptr;
        // The help window is found among the visible top-level widgets, since the dialog keeps no
        // pointer to it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<HelpWindow*>(widget) != nullptr && widget->isVisible()) {
                help = widget;
            }
        }
        QVERIFY(help != nullptr);
        auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        // Only the end of the source is checked, so the test does not depend on where the help
        // files are stored.
        QVERIFY(browser->source().toString().endsWith(QStringLiteral("loan_settings.html")));
        help->close();
        dialog.reject();
    }
};

}  // namespace qv

QUORVANT_WINDOW_TEST_MAIN(qv::AmortSettingsDialogTest)

#include "amort_settings_dialog_test.moc"
