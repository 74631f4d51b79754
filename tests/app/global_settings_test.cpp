/*
 * Drives the global settings dialog against a settings store, checking how stored values appear in
 * its controls and what OK, Close, the publisher button and the folder browse buttons write back.
 * Controls are found by object name, then clicked or typed into through the Qt test API. Each
 * result is read from the TStRegIniEx handed to the dialog and from a fresh TStRegIniEx built over
 * the same store, which is what the next start would load. initTestCase points the data and config
 * folders at a temporary directory once. init then builds a new store and marks it past the first
 * run before every test.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/settings/global_settings_dialog.h"
#include "core/settings/program_settings.h"
#include "support/window_test_main.h"

namespace qv {

// Each private slot is one test. Qt runs initTestCase once and init before each test, so every
// test gets its own store.
class GlobalSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void daysPerYearShowsTheStoredDayCount_data();
    void daysPerYearShowsTheStoredDayCount();
    void choosingActual365Stores4();
    void defaultsThenOkStoresPublisherValues();
    void cancelAfterDefaultsChangesNothing();
    void okKeepsHiddenValuesAsStored();
    void onlyTheFirstPageTabIsVisible();
    void typedRateIsStoredAndLettersAreRefused();
    void browseFillsTheFolderField();
    void preparerIsCutTo40Characters();

  private:
    // Looks a control up by object name among the dialog's descendants. qFatal ends the whole run
    // when the name is missing, so a renamed widget fails at once instead of being dereferenced as
    // null.
    template <typename T>
    T* Control(TfrmGlobalSettings& dialog, const char* name) {
        T* control = dialog.findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control %s", name);
        }
        return control;
    }
    void Click(TfrmGlobalSettings& dialog, const char* button) {
        Control<QPushButton>(dialog, button)->click();
    }
    // The values a fresh start would load from the store.
    TStRegIniEx Reloaded() { return TStRegIniEx(*store_); }
    // Writes one raw integer into the main key through a plain TStRegIni cursor. This lets a test
    // plant a stored value, even one outside the dialog's choices, before a TStRegIniEx reads it.
    void StoreInMainKey(const char* name, std::int32_t value) {
        TStRegIni cursor(*store_);
        cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
        cursor.WriteInteger(name, value);
    }

    // Holds the data and config folders for the whole run; the folder is removed when the test
    // object is destroyed.
    QTemporaryDir folders_;
    // Replaced in init before each test; every TStRegIniEx in a test reads and writes through it.
    std::unique_ptr<SettingsStore> store_;
};

void GlobalSettingsTest::initTestCase() {
    QVERIFY(folders_.isValid());
    // First-run setup creates the data folders; keep them out of the user's home.
    qputenv("QUORVANT_DATA_DIR", folders_.filePath(QStringLiteral("data")).toUtf8());
    qputenv("QUORVANT_CONFIG_DIR", folders_.filePath(QStringLiteral("config")).toUtf8());
}

void GlobalSettingsTest::init() {
    store_ = std::make_unique<SettingsStore>();
    // Past the first run, so reloading reads back exactly what was stored.
    StoreInMainKey(kValueRunTimes, 1);
}

void GlobalSettingsTest::daysPerYearShowsTheStoredDayCount_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3") << 3 << "Actual/360";
    QTest::newRow("4") << 4 << "Actual/365";
    // A stored 1 matches neither choice, and the combo then shows Actual/360, the same as for 3.
    QTest::newRow("out of range") << 1 << "Actual/360";
}

void GlobalSettingsTest::daysPerYearShowsTheStoredDayCount() {
    QFETCH(int, stored);
    QFETCH(QString, shown);
    // Stored before the TStRegIniEx is built, so it reads the planted value.
    StoreInMainKey(kValueDaysPerYear, stored);
    TStRegIniEx regIni(*store_);
    TfrmGlobalSettings dialog(regIni);
    QCOMPARE(Control<QComboBox>(dialog, "cbxDefaultDaysPerYear")->currentText(), shown);
}

void GlobalSettingsTest::choosingActual365Stores4() {
    TStRegIniEx regIni(*store_);
    TfrmGlobalSettings dialog(regIni);
    Control<QComboBox>(dialog, "cbxDefaultDaysPerYear")
        ->setCurrentText(QStringLiteral("Actual/365"));
    Click(dialog, "btnOK");
    // OK accepts the dialog, and the new value must reach both the live object and the store.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(regIni.DaysPerYear(), 4);
    QCOMPARE(Reloaded().DaysPerYear(), 4);
}

void GlobalSettingsTest::defaultsThenOkStoresPublisherValues() {
    TStRegIniEx regIni(*store_);
    regIni.SetDataPath("/srv/loans/");
    regIni.SetDatabasePath("/srv/loans/Data");
    regIni.SetPreparer("Ann Example");
    regIni.SetPaymentPeriod(2);
    regIni.SetStartingDate(1);
    regIni.SetBusinessUse(55);
    TfrmGlobalSettings dialog(regIni);
    // The publisher button only refills the controls: the combo shows Monthly and the data path is
    // cleared. As the cancel test shows, nothing reaches the store until OK.
    Click(dialog, "btnPublisher");
    QCOMPARE(Control<QComboBox>(dialog, "cbxDefaultPYR")->currentText(), QStringLiteral("Monthly"));
    QVERIFY(Control<QLineEdit>(dialog, "oedDataPath")->text().isEmpty());
    Click(dialog, "btnOK");

    // Every value set above is replaced: paths and preparer become empty, business use drops from
    // 55 to 0, and the numeric choices come back as 5, 6, 1, 2 and 3.
    TStRegIniEx stored = Reloaded();
    QCOMPARE(stored.DataPath(), std::string());
    QCOMPARE(stored.DatabasePath(), std::string());
    QCOMPARE(stored.Preparer(), std::string());
    QCOMPARE(stored.PaymentPeriod(), 5);
    QCOMPARE(stored.CompoundingPeriod(), 6);
    QCOMPARE(stored.PointsAre(), 1);
    QCOMPARE(stored.StartingDate(), 2);
    QCOMPARE(stored.DaysPerYear(), 3);
    QCOMPARE(stored.BusinessUse(), std::int16_t(0));
}

void GlobalSettingsTest::cancelAfterDefaultsChangesNothing() {
    TStRegIniEx regIni(*store_);
    regIni.SetPreparer("Ann Example");
    regIni.SetPaymentPeriod(2);
    regIni.SetDaysPerYear(4);
    // Snapshot taken after the setters and before the dialog exists, so both checks below compare
    // against what the test itself set.
    const GlobalSettingsRecord before = LoadGlobalSettings(regIni);
    TfrmGlobalSettings dialog(regIni);
    Click(dialog, "btnPublisher");
    Click(dialog, "btnClose");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Close after the publisher button must leave both the live object and the reloaded store
    // equal to the snapshot.
    QVERIFY(LoadGlobalSettings(regIni) == before);
    QVERIFY(LoadGlobalSettings(Reloaded()) == before);
}

void GlobalSettingsTest::okKeepsHiddenValuesAsStored() {
    TStRegIniEx regIni(*store_);
    // These values are set on the TStRegIniEx but are not touched through any control. A plain OK
    // must keep them as stored, whereas the publisher button reset business use from 55 to 0 in
    // the earlier test.
    regIni.SetAmountOfLoan(125000.555);
    regIni.SetBusinessUse(55);
    regIni.SetInflationRate(3.14159f);
    TfrmGlobalSettings dialog(regIni);
    Click(dialog, "btnOK");
    TStRegIniEx stored = Reloaded();
    QCOMPARE(stored.AmountOfLoan(), 125000.555);
    QCOMPARE(stored.BusinessUse(), std::int16_t(55));
    QCOMPARE(stored.InflationRate(), 3.14159f);
}

void GlobalSettingsTest::onlyTheFirstPageTabIsVisible() {
    TStRegIniEx regIni(*store_);
    TfrmGlobalSettings dialog(regIni);
    dialog.show();
    auto* pages = Control<QTabWidget>(dialog, "pgcGlobalSettings");
    // Three pages exist, but only the first tab is shown, and it is the current one.
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(pages->tabText(0), QStringLiteral("Page 1"));
    QVERIFY(pages->isTabVisible(0));
    QVERIFY(!pages->isTabVisible(1));
    QVERIFY(!pages->isTabVisible(2));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Global Settings"));
}

void GlobalSettingsTest::typedRateIsStoredAndLettersAreRefused() {
    TStRegIniEx regIni(*store_);
    TfrmGlobalSettings dialog(regIni);
    auto* rate = Control<QLineEdit>(dialog, "oedDefaultRate");
    rate->selectAll();
    // The x is refused, so typing 8.2x5 leaves 8.25.
    QTest::keyClicks(rate, QStringLiteral("8.2x5"));
    QCOMPARE(rate->text(), QStringLiteral("8.25"));
    // Of 12345 only the 1 and 2 are taken, which leaves four decimals: 8.2512.
    QTest::keyClicks(rate, QStringLiteral("12345"));
    QCOMPARE(rate->text(), QStringLiteral("8.2512"));
    Click(dialog, "btnOK");
    QCOMPARE(Reloaded().DefaultRate(), 8.2512f);
}

void GlobalSettingsTest::browseFillsTheFolderField() {
    TStRegIniEx regIni(*store_);
    regIni.SetDatabasePath("/srv/db");
    TfrmGlobalSettings dialog(regIni);
    QString startedAt;
    QString answer = QStringLiteral("/srv/loans");
    // The injected chooser replaces the folder dialog: it records the folder it was started from
    // and returns answer. Both are captured by reference, so changing answer later changes what
    // the next browse returns.
    dialog.SetFolderChooser([&](QWidget*, const QString& start) {
        startedAt = start;
        return answer;
    });
    Click(dialog, "btnDatabaseBrowse");
    QCOMPARE(startedAt, QStringLiteral("/srv/db"));
    QCOMPARE(Control<QLineEdit>(dialog, "oedDatabasePath")->text(), QStringLiteral("/srv/loans"));

    // An empty answer acts like a cancelled browse, and the data path field keeps the stored
    // DataPath.
    answer.clear();
    Click(dialog, "btnDataFileBrowse");
    QCOMPARE(Control<QLineEdit>(dialog, "oedDataPath")->text(),
             QString::fromStdString(regIni.DataPath()));
    // OK stores the browsed database path, which a fresh load then reads back.
    Click(dialog, "btnOK");
    QCOMPARE(Reloaded().DatabasePath(), std::string("/srv/loans"));
}

void GlobalSettingsTest::preparerIsCutTo40Characters() {
    TStRegIniEx regIni(*store_);
    // As a UTF-8 literal this is 39 a's and two é: 41 characters in 43 bytes.
    regIni.SetPreparer(std::string(39, 'a') + "éé");
    TfrmGlobalSettings dialog(regIni);
    // The field keeps 40 characters, so the second é is dropped whole. A cut at 40 bytes would
    // have split the first é.
    QCOMPARE(Control<QLineEdit>(dialog, "oedPreparedBy")->text(),
             QString(39, QLatin1Char('a')) + QStringLiteral("é"));
}

}  // namespace qv

QUORVANT_WINDOW_TEST_MAIN(qv::GlobalSettingsTest)

#include "global_settings_test.moc"
