/*
 * Drives the loan database window, its account list, database path browser, progress window and
 * account information dialog through Qt Test, checking shown text, the message boxes raised and
 * what ends up in the SQLite tables. init fixes today at 15 March 2026 and starts the calculator
 * harness before each test, and cleanup stops both afterwards. Helpers look up child widgets by
 * object name, type into line edits and count the rows of each table, so a test can compare the
 * database before and after an action. Message boxes are answered by a recorder, and a watcher
 * acts for the user whenever the database window appears from the calculator.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/amortization/amort_calculator.h"
#include "app/loandb/account_info_dialog.h"
#include "app/loandb/amort_database_commands.h"
#include "app/loandb/amort_db_window.h"
#include "app/loandb/list_all_accounts_dialog.h"
#include "app/loandb/path_browser_dialog.h"
#include "app/shell/progress_window.h"
#include "calculator_test_support.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/loandb/column_values.h"
#include "core/loandb/loandb_test_support.h"
#include "core/loandb/sqlite_connection.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// The six tables whose row counts together stand for the state of the database; equal counts
// before and after an action show that nothing was written or removed.
const char* const kTables[] = {"accnts", "loans", "trans", "xref", "sysinfo", "loanballoon"};

// Counts come back in kTables order, so two results compare element by element with ==.
std::vector<std::int64_t> RowCounts(const std::filesystem::path& folder) {
    std::vector<std::int64_t> counts;
    for (const char* table : kTables) {
        counts.push_back(RowCount(folder, table));
    }
    return counts;
}

// Looks the line edit up by its object name anywhere under the window, not only among direct
// children.
QString EditText(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// Selecting all first makes the typed keys replace the text already there instead of appending to
// it. Typing by key clicks goes through the widget's own key handling, so reactions to typing,
// such as the incremental account search, fire as they would for a user.
void TypeInto(QWidget* window, const char* name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QPushButton* Button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

QString LabelOf(QWidget* window, const char* name) {
    return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Tests compare this index against the TfrmAmortDb tab constants to see which page an action
// switched to.
int Page(QWidget* window) {
    return window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex();
}

// A 10,000 loan at 6 % over 24 months from 1 March 2026, calculated.
void Calculate(TbufFlexAmort& buffer, double amount = 10000, int periods = 24) {
    // Rate and start date are fixed. Amount and period count have defaults, and every caller in
    // this file uses them.
    CalculateMonthlyLoan(buffer, amount, 6, periods, D(2026, 3, 1));
}

// Rounding each balance to whole cents with llround lets two schedules compare exactly, with no
// floating-point tolerance; a balance of 9583.3349 becomes 958333.49 and then 958333.
std::vector<long long> BalancesInCents(const std::vector<TPeriodRecord>& periods) {
    std::vector<long long> cents;
    for (const TPeriodRecord& row : periods) {
        cents.push_back(std::llround(row.Balance * 100));
    }
    return cents;
}

}  // namespace

// Qt Test runs each private slot as one test, calling init before it and cleanup after it.
class AmortDbWindowTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;
    // Optional so that init can set a fresh fixed date and cleanup can drop it, returning to the
    // real date between tests.
    std::optional<ScopedToday> today_;

    static std::filesystem::path Folder() { return LoanDatabaseFolder(); }

    // Saves a new account of the borrower with a new loan through the window; the account
    // number and the loan number.
    static std::pair<std::string, std::string> SaveNewAccountAndLoan(TbufFlexAmort& buffer) {
        // Both strings come back empty when Start fails or the final OK is not accepted; callers
        // check only that the account number is non-empty.
        TfrmAmortDb window(nullptr);
        if (!window.Start(buffer, TTransferMode::Save, Folder())) {
            return {};
        }
        // The account is posted, which gives it its number, before the loans page is opened and
        // the loan is made under it, the same order every test here uses.
        window.btnNewClick();
        window.AccountNavigatorClick(DbNavigator::Post);
        window.btnLoansClick();
        window.btnNewClick();
        // The numbers are read before OK so they come from the records the window still has
        // current.
        const std::string account = window.CurrentAccount()->AccountNumber;
        const std::string loan = window.CurrentLoan()->Header.LoanNumber;
        window.btnOKClick();
        if (window.result() != QDialog::Accepted) {
            return {};
        }
        return {account, loan};
    }

  private slots:
    // Today is fixed before the harness starts, so anything that reads the date while starting
    // sees 15 March 2026.
    void init() {
        today_.emplace(CalendarDate{2026, 3, 15});
        harness_.Start();
    }
    // Teardown runs in the reverse order of init.
    void cleanup() {
        harness_.Stop();
        today_.reset();
    }

    // Checks Save mode: the title, the button captions, account numbers built from the names, and
    // a commit on OK that writes the schedule and the collateral text exactly as typed.
    void savingNumbersNewAccountsAndTheFirstLoanAndCommitsOnOk() {
        TAccountInfo info = Borrower("Jane", "Smith");
        TbufFlexAmort buffer(info);
        Calculate(buffer);
        // Answers Yes to every message box raised during the save.
        MessageRecorder messages(QMessageBox::Yes);
        {
            TfrmAmortDb window(nullptr);
            QVERIFY(window.Start(buffer, TTransferMode::Save, Folder()));
            window.show();
            QCOMPARE(window.windowTitle(), QStringLiteral("Amort Database  - Save"));
            QCOMPARE(Button(&window, "btnOK")->text(), QStringLiteral("&Save"));
            QCOMPARE(Button(&window, "btnOK")->toolTip(),
                     QStringLiteral("Save current account and loan data."));
            QCOMPARE(Button(&window, "btnNew")->text(), QStringLiteral("New Acct"));
            // In Save mode OK starts disabled. It is checked as enabled again only once a loan has
            // been made.
            QVERIFY(!Button(&window, "btnOK")->isEnabled());

            window.btnNewClick();
            QCOMPARE(EditText(&window, "dbeLastName"), QStringLiteral("Smith"));
            QCOMPARE(EditText(&window, "dbeFirstName"), QStringLiteral("Jane"));
            window.AccountNavigatorClick(DbNavigator::Post);
            // The number takes the first three letters of the last name and of the first name,
            // upper-cased, plus a three-digit counter: Smith and Jane give SMI, JAN, 001.
            QCOMPARE(window.CurrentAccount()->AccountNumber, std::string("SMIJAN001"));
            QCOMPARE(EditText(&window, "dbeAccountNo"), QStringLiteral("SMIJAN001"));
            window.btnNewClick();
            window.AccountNavigatorClick(DbNavigator::Post);
            QCOMPARE(window.CurrentAccount()->AccountNumber, std::string("SMIJAN002"));

            // The first account has no loans, so it goes; the next Jane Smith passes over the
            // number still in use.
            window.GoToAccount("SMIJAN001");
            window.AccountNavigatorClick(DbNavigator::Delete);
            QVERIFY(!window.Module().FindAccount("SMIJAN001"));
            window.btnNewClick();
            window.AccountNavigatorClick(DbNavigator::Post);
            // Deleting 001 does not free the counter. With 002 still present, the next Jane Smith
            // gets 003.
            QCOMPARE(window.CurrentAccount()->AccountNumber, std::string("SMIJAN003"));

            window.btnLoansClick();
            QCOMPARE(Page(&window), int{TfrmAmortDb::tabLoan});
            QCOMPARE(LabelOf(&window, "lNoLoans"),
                     QStringLiteral("There are no loans linked to this account."));
            QCOMPARE(Button(&window, "btnNew")->text(), QStringLiteral("New Loan"));
            window.btnNewClick();
            // The first loan number in a fresh database is "1".
            QCOMPARE(window.CurrentLoan()->Header.LoanNumber, std::string("1"));
            QCOMPARE(LabelOf(&window, "lNoLoans"),
                     QStringLiteral("There is one loan linked to this account."));
            // The loan page shows the calculated schedule: an amount of 10000 as $10,000.00 and
            // the 1 March 2026 start as 03/01/2026, month first.
            QCOMPARE(LabelOf(&window, "dbtPV"), QStringLiteral("$10,000.00"));
            QCOMPARE(LabelOf(&window, "dbtOrgDate"), QStringLiteral("03/01/2026"));
            // Collateral with embedded double quotes, read back unchanged from the loans table
            // below.
            TypeInto(&window, "dbeCollateral", QStringLiteral("Say \"Hi\" boat"));
            QVERIFY(Button(&window, "btnOK")->isEnabled());
            window.btnOKClick();
            QCOMPARE(window.result(), int{QDialog::Accepted});
        }
        // One trans row per schedule period, 24 here.
        QCOMPARE(RowCount(Folder(), "trans"), static_cast<std::int64_t>(buffer.Periods().size()));
        auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(Folder()));
        // A database created by the window records DBVER 2 in sysinfo.
        QCOMPARE(
            static_cast<double>(NumberOf(db->Prepare("SELECT DBVER FROM sysinfo")->Scalar({}))),
            2.0);
        QCOMPARE(std::get<std::string>(db->Prepare("SELECT COLLATERIA FROM loans")->Scalar({})),
                 std::string("Say \"Hi\" boat"));
        // Releases the direct connection before the window opens the same file again.
        db.reset();

        // The next visit, as after a restart, asks nothing about versions.
        messages.messages.clear();
        TfrmAmortDb again(nullptr);
        QVERIFY(again.Start(buffer, TTransferMode::Load, Folder()));
        QVERIFY(messages.messages.empty());
        QCOMPARE(again.windowTitle(), QStringLiteral("Amort Database  - Get"));
        // Load mode is titled "Get" and hides the New button.
        QVERIFY(Button(&again, "btnNew")->isHidden());
    }

    // Cancelling the database window opened from the calculator's Save writes nothing, even though
    // an account and a loan were made in it. The calculator then warns that the loan was not saved
    // and keeps its results on screen.
    void cancellingTheSaveLeavesTheDatabaseAsItWasAndTheCalculatorSaysSo() {
        TAccountInfo info = Borrower("Jane", "Smith");
        {
            TbufFlexAmort buffer(info);
            Calculate(buffer);
            QVERIFY(!SaveNewAccountAndLoan(buffer).first.empty());
        }
        // Snapshot taken after one account and loan already exist, so the comparison covers data
        // that must survive the cancel.
        const std::vector<std::int64_t> before = RowCounts(Folder());

        TcalcAmort* window = harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
        // With quick save off, Save goes through the database window, which the watcher below sees
        // exactly once.
        window->Amort().Preferences.QuickSaveAndLoad = false;
        Type(window, "oedPV", QStringLiteral("5000"));
        Type(window, "oedNumPmts", QStringLiteral("12"));
        Type(window, "oedRate", QStringLiteral("5"));
        Type(window, "oedPmt", QStringLiteral("0"));
        window->btnCalcClick();
        QVERIFY(window->Amort().HasSchedule());
        MessageRecorder messages(QMessageBox::Ok);
        // Runs whenever a top-level widget named frmAmortDb appears and acts as the user would
        // inside it.
        TopLevelWatcher user(QStringLiteral("frmAmortDb"), [](QWidget* shown) {
            auto* db = static_cast<TfrmAmortDb*>(shown);
            db->btnNewClick();
            TypeInto(db, "dbeLastName", QStringLiteral("Doe"));
            TypeInto(db, "dbeFirstName", QStringLiteral("John"));
            db->AccountNavigatorClick(DbNavigator::Post);
            db->btnLoansClick();
            db->btnNewClick();
            QCOMPARE(db->LoanCount(), 1);
            // Clicking the real Cancel button, rather than calling a slot, also exercises the
            // button's connection.
            Button(db, "btnCancel")->click();
        });
        // btnSaveClick reports false when the user cancels.
        QVERIFY(!window->btnSaveClick());
        QCOMPARE(user.seen, 1);
        QCOMPARE(RowCounts(Folder()), before);
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("This loan was not saved."));
        QCOMPARE(messages.messages[0].icon, QMessageBox::Warning);
        QVERIFY(window->ResultsShown());
    }

    // Saving the same loan twice keeps a single loans row and one trans row per period. Loading it
    // back into a cleared calculator gives balances equal to the saved ones to the cent.
    void aLoanSavedTwiceAndLoadedInTheCalculatorRecalculatesToTheCent() {
        TcalcAmort* window = harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
        window->Amort().Preferences.QuickSaveAndLoad = false;
        Type(window, "oedPV", QStringLiteral("25000"));
        Type(window, "oedNumPmts", QStringLiteral("36"));
        Type(window, "oedRate", QStringLiteral("7.25"));
        Type(window, "oedPmt", QStringLiteral("0"));
        window->btnCalcClick();
        const std::vector<long long> balances = BalancesInCents(window->Amort().Periods());
        MessageRecorder messages(QMessageBox::Ok);
        // Counts the database window's openings: two saves and one load make 3.
        int visits = 0;
        TopLevelWatcher user(QStringLiteral("frmAmortDb"), [&visits](QWidget* shown) {
            auto* db = static_cast<TfrmAmortDb*>(shown);
            // The first visit creates the account and loan. Every later visit selects the ones
            // already saved.
            if (visits++ == 0) {
                db->btnNewClick();
                TypeInto(db, "dbeLastName", QStringLiteral("O'Brien"));
                TypeInto(db, "dbeFirstName", QStringLiteral("Pat"));
                db->AccountNavigatorClick(DbNavigator::Post);
                db->btnLoansClick();
                db->btnNewClick();
            } else {
                // Saved and loaded again under the same account and loan.
                db->GoToAccount("O'BPAT001");
                db->btnLoansClick();
            }
            // OK on every visit: it commits the save on the first two and accepts the selected
            // loan on the load.
            db->btnOKClick();
        });
        QVERIFY(window->btnSaveClick());
        // The second save replaces the loan's rows rather than adding to them, as the two counts
        // below confirm.
        QVERIFY(window->btnSaveClick());
        QCOMPARE(RowCount(Folder(), "trans"),
                 static_cast<std::int64_t>(window->Amort().Periods().size()));
        QCOMPARE(RowCount(Folder(), "loans"), std::int64_t{1});

        // The schedule is cleared first, so the balances compared after loading can only come from
        // the database.
        window->Amort().ClearSchedule();
        window->mnuLoadClick();
        QCOMPARE(visits, 3);
        QVERIFY(messages.messages.empty());
        QVERIFY(window->ResultsShown());
        QCOMPARE(window->Amort().AccountInfo().AccountNumber, std::string("O'BPAT001"));
        QCOMPARE(BalancesInCents(window->Amort().Periods()), balances);
    }

    // Covers the incremental last-name search with mixed case, prefixes, an apostrophe and double
    // quotes, then linking one loan to a second account and the rules for removing links and
    // accounts.
    void theLastNameSearchJumpsToTheFirstMatchAndQuotedNamesLinkAndSearch() {
        TAccountInfo info;
        // A blank borrower, since each name below is typed in.
        TbufFlexAmort buffer(info);
        Calculate(buffer);
        MessageRecorder messages(QMessageBox::Yes);
        TfrmAmortDb window(nullptr);
        QVERIFY(window.Start(buffer, TTransferMode::Save, Folder()));
        window.show();
        // Two Smiths that differ only in case, a name that extends "Smith", quoting characters,
        // and Young, which sorts last.
        for (const auto& [last, first] :
             std::vector<std::pair<QString, QString>>{{"Adams", "Al"},
                                                      {"SMITH", "Zed"},
                                                      {"smith", "Amy"},
                                                      {"Smithers", "Bo"},
                                                      {"O'Brien", "Pat"},
                                                      {"Say \"Hi\"", "Sam"},
                                                      {"Young", "Yo"}}) {
            window.btnNewClick();
            TypeInto(&window, "dbeLastName", last);
            TypeInto(&window, "dbeFirstName", first);
            window.AccountNavigatorClick(DbNavigator::Post);
        }
        // The search ignores case, so either Smith may come first; the test asks only that both
        // spellings of the search reach the same one.
        TypeInto(&window, "oedSearchStr", QStringLiteral("smi"));
        QCOMPARE(QString::fromStdString(window.CurrentAccount()->LastName).toUpper(),
                 QStringLiteral("SMITH"));
        const std::string firstSmith = window.CurrentAccount()->AccountNumber;
        TypeInto(&window, "oedSearchStr", QStringLiteral("SMI"));
        QCOMPARE(window.CurrentAccount()->AccountNumber, firstSmith);
        TypeInto(&window, "oedSearchStr", QStringLiteral("o'b"));
        QCOMPARE(window.CurrentAccount()->LastName, std::string("O'Brien"));
        TypeInto(&window, "oedSearchStr", QStringLiteral("say \"h"));
        QCOMPARE(window.CurrentAccount()->LastName, std::string("Say \"Hi\""));
        // Past the last name the search stops on the last account.
        TypeInto(&window, "oedSearchStr", QStringLiteral("zz'; DROP TABLE accnts; --"));
        // Quotes and semicolons in the search text are matched as plain text. The search lands on
        // Young, and the accnts table still answers FindAccount at the end of the test.
        QCOMPARE(window.CurrentAccount()->LastName, std::string("Young"));

        // A loan of Say "Hi" is linked to O'Brien as well from the loan list.
        window.GoToAccount("SAYSAM001");
        // SAY"HI and Sam give SAYSAM001, taking the first three characters of the last name.
        const std::string quoted = window.CurrentAccount()->AccountNumber;
        QCOMPARE(window.CurrentAccount()->LastName, std::string("Say \"Hi\""));
        window.btnLoansClick();
        window.btnNewClick();
        const std::string loan = window.CurrentLoan()->Header.LoanNumber;
        window.GoToAccount("O'BPAT001");
        QCOMPARE(window.CurrentAccount()->LastName, std::string("O'Brien"));
        window.btnLoansClick();
        // O'Brien has no loans before the link.
        QCOMPARE(window.LoanCount(), 0);
        // Adding a link moves to the loan list page, where OK and Cancel are disabled until the
        // link is finished.
        window.btnAddlLinkClick();
        QCOMPARE(Page(&window), int{TfrmAmortDb::tabLoanList});
        QVERIFY(!Button(&window, "btnOK")->isEnabled());
        QVERIFY(!Button(&window, "btnCancel")->isEnabled());
        TypeInto(&window, "oedLoanSearch", QString::fromStdString(loan));
        // A search that finds the loan number enables Continue.
        window.btnSearchClick();
        QVERIFY(Button(&window, "btnContinue")->isEnabled());
        // Linking returns to the loan page, now showing the linked loan under O'Brien.
        window.btnLinkClick();
        QCOMPARE(Page(&window), int{TfrmAmortDb::tabLoan});
        QCOMPARE(window.LoanCount(), 1);
        QCOMPARE(window.CurrentLoan()->Header.LoanNumber, loan);

        // Two links: one may go; the last one stays.
        messages.messages.clear();
        // With two links, removing one raises no message.
        window.btnDelinkClick();
        QVERIFY(messages.messages.empty());
        QCOMPARE(window.LoanCount(), 0);
        window.GoToAccount(quoted);
        window.btnLoansClick();
        // Say "Hi" now holds the loan's last link, so removing it is refused with a message whose
        // two lines are split by a carriage return.
        window.btnDelinkClick();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(
            messages.messages[0].text,
            QStringLiteral("This is the only link for this loan\rThis link can't be removed."));
        QCOMPARE(window.LoanCount(), 1);

        // An account with a loan is not deleted.
        messages.messages.clear();
        // Back on the accounts page, deleting an account that still has a loan shows
        // kAccountHasLoansText and keeps the account.
        window.btnAccountsClick();
        window.AccountNavigatorClick(DbNavigator::Delete);
        QCOMPARE(messages.messages.back().text, QString::fromLatin1(kAccountHasLoansText));
        QVERIFY(window.Module().FindAccount(quoted));
    }

    // OK in Save mode without a loan is refused with "Loan No MUST be given " (the trailing space
    // is part of the text). In Load mode OK without a loan, and inserting a loan at all, are
    // refused too.
    void getWithoutALoanKeepsTheWindowOpenAndInsertingALoanIsRefused() {
        TAccountInfo info = Borrower("Jane", "Smith");
        TbufFlexAmort buffer(info);
        Calculate(buffer);
        {
            // An account without loans, committed.
            MessageRecorder messages(QMessageBox::Yes);
            TfrmAmortDb window(nullptr);
            QVERIFY(window.Start(buffer, TTransferMode::Save, Folder()));
            window.btnNewClick();
            window.AccountNavigatorClick(DbNavigator::Post);
            window.btnLoansClick();
            window.btnOKClick();
            QCOMPARE(messages.messages.size(), std::size_t{1});
            QCOMPARE(messages.messages[0].text, QStringLiteral("Loan No MUST be given "));
            QVERIFY(window.result() != QDialog::Accepted);
        }
        // The account was posted but never committed, so refusing OK left the accnts table empty.
        QCOMPARE(RowCount(Folder(), "accnts"), std::int64_t{0});

        TfrmAmortDb window(nullptr);
        MessageRecorder messages(QMessageBox::Ok);
        // The database is empty again here, so the loans page has nothing to select.
        QVERIFY(window.Start(buffer, TTransferMode::Load, Folder()));
        window.btnLoansClick();
        window.btnOKClick();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("No Loan selected"));
        QCOMPARE(messages.messages[0].icon, QMessageBox::Critical);
        QVERIFY(window.result() != QDialog::Accepted);
        // Inserting a loan in Load mode is refused with a message rather than adding a row.
        window.LoanNavigatorClick(DbNavigator::Insert);
        QCOMPARE(messages.messages.back().text,
                 QStringLiteral("A loan can't be added when opening a loan."));
    }

    // A sysinfo table with only LASTLOANNO and LASTACCTNO is taken for an earlier database.
    // Answering No to the Yes/No upgrade offer shows a second message and Start fails.
    void anEarlierDatabaseIsOfferedTheUpgradeAndNoLeavesItAlone() {
        ScratchFolder old;
        // The returned connection is a temporary, released at the end of this statement, before
        // the window opens the file.
        OpenSqliteDatabase(TdmAmort::DatabaseFile(old.Path()))
            ->Execute("CREATE TABLE sysinfo (LASTLOANNO NUMERIC(9,0), LASTACCTNO CHAR(20))");
        TAccountInfo info;
        TbufFlexAmort buffer(info);
        MessageRecorder messages(QMessageBox::No);
        TfrmAmortDb window(nullptr);
        QVERIFY(!window.Start(buffer, TTransferMode::Load, old.Path()));
        QCOMPARE(messages.messages.size(), std::size_t{2});
        QVERIFY(messages.messages[0].text.startsWith(
            "An earlier version of the database has been detected."));
        QCOMPARE(messages.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(messages.messages[1].text.startsWith("Database not upgraded."));
    }

    // The account list dialog built on the window's module shows the account just posted, before
    // any commit, with 19 columns and LASTNAME in column 1.
    void theAccountListShowsTheWindowsOwnNewAccounts() {
        TAccountInfo info = Borrower("Jane", "Smith");
        TbufFlexAmort buffer(info);
        Calculate(buffer);
        TfrmAmortDb window(nullptr);
        QVERIFY(window.Start(buffer, TTransferMode::Save, Folder()));
        window.btnNewClick();
        window.AccountNavigatorClick(DbNavigator::Post);
        TfrmListAllAccnts list(nullptr, window.Module());
        QCOMPARE(list.windowTitle(), QStringLiteral("All Accounts"));
        QCOMPARE(list.Grid()->model()->rowCount(), 1);
        QCOMPARE(list.Grid()->model()->columnCount(), 19);
        QCOMPARE(list.Grid()->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("LASTNAME"));
        QCOMPARE(list.Grid()->model()->index(0, 1).data().toString(), QStringLiteral("Smith"));
        QCOMPARE(list.SelectedAccount(), std::string("SMIJAN001"));
    }

    // The path browser refuses a folder with no database file, naming quorvant.db in its message,
    // and accepts the folder once a database exists there.
    void theDatabaseLocationTakesOnlyAFolderHoldingADatabase() {
        const QString empty = QString::fromStdString((Folder().parent_path() / "empty").string());
        std::filesystem::create_directories(empty.toStdString());
        MessageRecorder messages(QMessageBox::Ok);
        TfrmPathBrowser dialog(nullptr, empty);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Database Location"));
        dialog.btnOKClick();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("'") + empty +
                                                QStringLiteral("' is not a path to \r\rthe valid "
                                                               "database file 'quorvant.db'."));
        QVERIFY(dialog.result() != QDialog::Accepted);

        { TdmAmort created(Folder()); }
        // The TdmAmort just above is built and destroyed at once so that Folder() holds a database
        // file before the browser checks it.
        const QString folder = QString::fromStdString(Folder().string());
        // The chooser lambda returns the folder without showing a dialog, so Browse needs no user.
        dialog.SetFolderChooser([folder](QWidget*, const QString&) { return folder; });
        dialog.btnBrowseClick();
        QCOMPARE(dialog.Folder(), folder);
        dialog.btnOKClick();
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        // Still one message: the accepted folder raised none.
        QCOMPARE(messages.messages.size(), std::size_t{1});
    }

    // The database path and pack menu items stay disabled until quick save is switched on. Pack
    // asks for confirmation before doing anything.
    void theDatabaseItemsFollowQuickSave() {
        TcalcAmort* window = harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
        QAction* path = window->findChild<QAction*>(QStringLiteral("mnuDatabasePath"));
        QAction* pack = window->findChild<QAction*>(QStringLiteral("mnuPackDatabase"));
        QVERIFY(!path->isEnabled());
        QVERIFY(!pack->isEnabled());
        {
            MessageRecorder messages(QMessageBox::Ok);
            // The inner scope limits the Ok answers to the quick save trigger, so the No recorder
            // below answers the pack question.
            window->findChild<QAction*>(QStringLiteral("mnuQuickSave"))->trigger();
        }
        QVERIFY(path->isEnabled());
        QVERIFY(pack->isEnabled());
        QVERIFY(window->findChild<QAction*>(QStringLiteral("mnuLoad"))->isEnabled());

        // Pack asks first; No leaves the database as it is.
        MessageRecorder messages(QMessageBox::No);
        pack->trigger();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QVERIFY(
            messages.messages[0].text.startsWith("This step packs and re-indexes the database."));
        // Answering No means the progress window never opens.
        QVERIFY(FindTopLevel(QStringLiteral("frmProgress")) == nullptr);
    }

    // Packing and re-indexing a database with one saved loan keeps every table's row count, and
    // the window ends showing Finished at 100.
    void theProgressWindowPacksAndReindexesTheDatabaseItIsGiven() {
        TAccountInfo info = Borrower("Jane", "Smith");
        TbufFlexAmort buffer(info);
        Calculate(buffer);
        QVERIFY(!SaveNewAccountAndLoan(buffer).first.empty());
        const std::vector<std::int64_t> before = RowCounts(Folder());
        TfrmProgress progress(nullptr);
        progress.show();
        progress.PackAndReindex(Folder());
        QCOMPARE(progress.findChild<QLabel*>(QStringLiteral("lStatus"))->text(),
                 QStringLiteral("Finished"));
        QCOMPARE(progress.findChild<QProgressBar*>()->value(), 100);
        QCOMPARE(RowCounts(Folder()), before);
    }

    // The account dialog refuses OK without a first name and leaves the record untouched. OK with
    // a first name writes the edits back, and Skip discards them.
    void accountInformationNeedsAFirstNameAndSkipLeavesTheRecord() {
        TAccountInfo info = Borrower("", "Smith");
        MessageRecorder messages(QMessageBox::Ok);
        TfrmAccountInfo dialog(nullptr, info, true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Account Information"));
        // A record without a first name is not shown.
        QCOMPARE(dialog.Edit(2)->text(), QString());
        dialog.Edit(2)->setText(QStringLiteral("Smith"));
        // Refused: a message appears, nothing is confirmed, and the record keeps its original
        // names.
        dialog.btnOKClick();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("First Name is Required"));
        QVERIFY(!dialog.Confirmed());
        QCOMPARE(info.LastName, std::string("Smith"));
        QCOMPARE(info.FirstName, std::string());
        dialog.Edit(0)->setText(QStringLiteral("Jane"));
        dialog.Edit(3)->setText(QStringLiteral("Acme"));
        // With Jane in field 0, OK confirms and copies both the first name and the business in
        // field 3 into info.
        dialog.btnOKClick();
        QVERIFY(dialog.Confirmed());
        QCOMPARE(info.FirstName, std::string("Jane"));
        QCOMPARE(info.Business, std::string("Acme"));

        TfrmAccountInfo again(nullptr, info, true);
        QCOMPARE(again.Edit(0)->text(), QStringLiteral("Jane"));
        again.Edit(0)->setText(QStringLiteral("Joan"));
        // Skip neither confirms nor copies, so info keeps Jane rather than the typed Joan.
        again.btnSkipClick();
        QVERIFY(!again.Confirmed());
        QCOMPARE(info.FirstName, std::string("Jane"));
    }
};

// Expands to the test program's main function, running AmortDbWindowTest.
QUORVANT_US_WINDOW_TEST_MAIN(AmortDbWindowTest)
#include "amort_db_window_test.moc"
