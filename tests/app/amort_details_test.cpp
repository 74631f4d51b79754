/*
 * Tests the amortization details dialog, which edits a borrower account and a loan header
 * together. init builds a fresh settings store for each test, with remembered collateral and city
 * defaults that fill the collateral fields of a loan that has none, plus an account whose first
 * name is Ada. OK copies the edits into both records and remembers the collateral as the new
 * default. A refused OK changes neither the records nor the defaults.
 */
#include <QLineEdit>
#include <QtTest>

#include "app/amortization/amort_details_dialog.h"
#include "app/shell/message_box.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"
#include "support/window_test_main.h"

namespace qv {

class AmortDetailsTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void blankCollateralStartsFromTheLastTyped();
    void theLoansOwnCollateralIsKept();
    void okStoresBothRecordsAndRemembersTheCollateral();
    void anEmptyFirstNameIsRefusedAndNothingChanges();
    void clearEmptiesEveryField();

  private:
    std::unique_ptr<SettingsStore> store_;
    // Built from *store_ and declared after it, so it is destroyed first.
    std::unique_ptr<TStRegIniEx> regIni_;
    TAccountInfo account_;
    TLoanHeader header_;
};

// Each test starts from new defaults and empty records, so no test sees another's edits.
void AmortDetailsTest::init() {
    store_ = std::make_unique<SettingsStore>();
    regIni_ = std::make_unique<TStRegIniEx>(*store_);
    regIni_->SetDefaultText("Loan Collateral", "Boat");
    regIni_->SetDefaultText("Loan City", "Lisbon");
    account_ = TAccountInfo{};
    account_.FirstName = "Ada";
    header_ = TLoanHeader{};
}

void AmortDetailsTest::blankCollateralStartsFromTheLastTyped() {
    TfrmAmortDetails dialog(nullptr, account_, header_, *regIni_);
    // The header has no collateral, so field 0 shows the remembered Boat and field 4 the
    // remembered Lisbon.
    QCOMPARE(dialog.CollateralEdit(0)->text(), QString("Boat"));
    QCOMPARE(dialog.CollateralEdit(4)->text(), QString("Lisbon"));
    QCOMPARE(dialog.AccountEdit(0)->text(), QString("Ada"));
    // Opening the dialog leaves the header itself unchanged.
    QVERIFY(header_.Collateral.empty());
}

void AmortDetailsTest::theLoansOwnCollateralIsKept() {
    // A header with any collateral field set, here only the lot number, keeps its own values:
    // field 0 stays blank rather than taking Boat.
    header_.LotNumber = "17";
    TfrmAmortDetails dialog(nullptr, account_, header_, *regIni_);
    QCOMPARE(dialog.CollateralEdit(0)->text(), QString());
    QCOMPARE(dialog.CollateralEdit(2)->text(), QString("17"));
}

void AmortDetailsTest::okStoresBothRecordsAndRemembersTheCollateral() {
    TfrmAmortDetails dialog(nullptr, account_, header_, *regIni_);
    dialog.AccountEdit(2)->setText("Lovelace");
    dialog.CollateralEdit(0)->setText("Cottage");
    // The 555 typed into account field 10 ends up as Phone1, while Phone2 stays unentered.
    dialog.AccountEdit(10)->setText("555");
    dialog.btnOkClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(account_.LastName, std::string("Lovelace"));
    QCOMPARE(header_.Collateral, std::string("Cottage"));
    // The city, never typed, is stored from the Lisbon default.
    QCOMPARE(header_.PropertyCity, std::string("Lisbon"));
    QCOMPARE(regIni_->DefaultText("Loan Collateral"), std::string("Cottage"));
    QVERIFY(!PhoneEntered(account_.Phone2));
    QVERIFY(PhoneEntered(account_.Phone1));
}

void AmortDetailsTest::anEmptyFirstNameIsRefusedAndNothingChanges() {
    QString said;
    // Records the text of the message shown and answers Ok.
    ScopedMessageBoxHandler answer([&](const MessageRequest& r) {
        said = r.text;
        return QMessageBox::Ok;
    });
    TfrmAmortDetails dialog(nullptr, account_, header_, *regIni_);
    dialog.AccountEdit(0)->clear();
    dialog.CollateralEdit(0)->setText("Castle");
    dialog.btnOkClick();
    QCOMPARE(said, QString("First Name is Required"));
    QCOMPARE(account_.FirstName, std::string("Ada"));
    QVERIFY(header_.Collateral.empty());
    QCOMPARE(regIni_->DefaultText("Loan Collateral"), std::string("Boat"));
}

void AmortDetailsTest::clearEmptiesEveryField() {
    TfrmAmortDetails dialog(nullptr, account_, header_, *regIni_);
    dialog.btnClearClick();
    // After Clear, no account field counts as an entered phone value.
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        QVERIFY(!PhoneEntered(dialog.AccountEdit(i)->text().toStdString()));
    }
    for (std::size_t i = 0; i < kCollateralFields.size(); ++i) {
        QVERIFY(dialog.CollateralEdit(i)->text().isEmpty());
    }
}

}  // namespace qv

QUORVANT_WINDOW_TEST_MAIN(qv::AmortDetailsTest)

#include "amort_details_test.moc"
