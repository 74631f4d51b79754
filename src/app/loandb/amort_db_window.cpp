/*
 * Provides the accounts-and-loans dialog over a TdmAmort database module, in three tabs: account
 * fields with a navigator, the current account's loans with a navigator, and a list of every loan
 * to link from. Start opens the module, checks the database version and begins a save or load
 * transfer; Run wraps Start and exec. accountOrder_ holds record numbers in the chosen search
 * order, accountIndex_ points into it, and account_ is the loaded record, with RecordNumber 0
 * meaning not yet posted. loans_ and loanIndex_ follow the current account. Typing sets
 * accountEdited_ or loanEdited_, and LeaveAccountRow, LeaveLoanRow or PostPending settle those
 * flags before a move, a page change or OK, which calls FinishTransfer.
 */
#include "app/loandb/amort_db_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/help/help_window.h"
#include "app/loandb/db_rows_model.h"
#include "app/loandb/list_all_accounts_dialog.h"
#include "app/shell/message_box.h"
#include "app/shell/wait_cursor.h"
#include "app/widgets/qt_text.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/loandb/column_values.h"
#include "core/loandb/loandb_rows.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

// The help context number that the Help button opens.
constexpr int kHelpTopic = 117;
// Versions within 0.01 of kLoanDatabaseVersion count as the same version.
constexpr double kVersionTolerance = 0.01;
// The longest loan search text the search box accepts.
constexpr int kLoanSearchLength = 15;

const QString kUpgradeQuestion = QStringLiteral(
    "An earlier version of the database has been detected.\n\r\n\rQuorvant! can upgrade your "
    "version of the database.\n\r\n\rSelect 'Yes' to upgrade. A backup copy will be "
    "made.\n\r\n\rSelect 'No' to abort this operation. You can upgrade later.");
const QString kNotUpgraded = QStringLiteral(
    "Database not upgraded.\n\r\n\rOperation canceled.\n\r\n\rThe database will need to be "
    "upgraded\n\r\n\rbefore it can be used with this program");
const QString kUpgraded = QStringLiteral(
    "The database has been successfully upgraded...\n\r\n\rPlease exit Quorvant!\n\r\n\rand "
    "restart before loading or saving a loan.");
const QString kOtherLinksWarning = QStringLiteral(
    "This loan is linked to other Accounts.\rThose links will be lost if you click on "
    "'Yes'.\rTo only remove the link to this account,\rplease press 'No' here, then 'Remove "
    "Linked Loan'\r");
const QString kNoLoansToEdit = QStringLiteral(
    "There are no loans linked to this account to edit.\r\rIf saving a loan, click on 'New "
    "Loan'.");

// Each row gives the widget name, the database column whose width sets the maximum length, the
// caption, and the TAccountRecord member being edited.
struct AccountEdit {
    const char* Name;
    const char* Column;
    const char* Caption;
    std::string TAccountRecord::*Text;
};

// The account page's fields: the first six on the left, the address and phones on the right,
// the comment under both.
const AccountEdit kAccountEdits[] = {
    {"dbeAccountNo", "ACCOUNTNO", "Account No:", &TAccountRecord::AccountNumber},
    {"dbeLastName", "LASTNAME", "Last Name:", &TAccountRecord::LastName},
    {"dbeFirstName", "FIRSTNAME", "First Name:", &TAccountRecord::FirstName},
    {"dbeMI", "MI", "MI:", &TAccountRecord::MiddleInitial},
    {"dbeBusiness", "BUSINESS", "&Business:", &TAccountRecord::Business},
    {"dbeSSNumber", "SSNUMBER", "Social Security No:", &TAccountRecord::SSNumber},
    {"dbeAddress1", "ADDRESS1", "Address:", &TAccountRecord::Address1},
    {"dbeAddress2", "ADDRESS2", "Address:", &TAccountRecord::Address2},
    {"dbeCity", "CITY", "City:", &TAccountRecord::City},
    {"dbeState", "STATE", "State:", &TAccountRecord::State},
    {"dbeZip", "ZIP", "Zip:", &TAccountRecord::Zip},
    {"dbeCountry", "COUNTRY", "Country:", &TAccountRecord::Country},
    {"dbePhone1", "PHONE1", "Phone1:", &TAccountRecord::Phone1},
    {"dbePhone2", "PHONE2", "Phone2:", &TAccountRecord::Phone2},
    {"dbePhone2Ext", "PHONE2EXT", "Ext:", &TAccountRecord::Phone2Extension},
    {"dbeComment", "COMMENT", "Comment:", &TAccountRecord::Comment},
};
// The first six entries go in the left column.
constexpr std::size_t kLeftAccountEdits = 6;
// The last entry is the comment, which gets its own row across the page.
constexpr std::size_t kCommentEdit = std::size(kAccountEdits) - 1;
// In the mask, 9 requires a digit and the part after ';' sets '_' as the blank character. It is
// applied to entry 5, the social security number.
constexpr char kSSNumberMask[] = "999-99-9999;_";

struct LoanEdit {
    const char* Name;
    const char* Column;
    const char* Caption;
    std::string TLoanHeader::*Text;
};

// Column names are those of the loans table; each edit's maximum length comes from that column's
// width.
const LoanEdit kLoanEdits[] = {
    {"dbeLoanNo", "LOANNO", "Loan No:", &TLoanHeader::LoanNumber},
    {"dbeCollateral", "COLLATERIA", "Collateral:", &TLoanHeader::Collateral},
    {"dbePropAddress", "PROPADDRES", "Prop.Address:", &TLoanHeader::PropertyAddress},
    {"dbeBlockNo", "BLOCKNO", "Block No:", &TLoanHeader::BlockNumber},
    {"dbeLotNo", "LOTNO", "Lot No:", &TLoanHeader::LotNumber},
    {"dbePropCity", "PROPCITY", "City:", &TLoanHeader::PropertyCity},
    {"dbePropState", "PROPSTATE", "State:", &TLoanHeader::PropertyState},
    {"dbePropZip", "PROPZIP", "&Zip:", &TLoanHeader::PropertyZip},
    {"dbePropCountry", "PROPCNTRY", "&Country", &TLoanHeader::PropertyCountry},
    {"dbeOtherCollateral", "OTHERCOLLA", "Other Collateral:", &TLoanHeader::OtherCollateral},
};

// Both loan dates are formatted through the ORGDATE column, so they look alike.
std::string DateText(TDayNumber date) {
    return ColumnText(DateValue(date), LoansTable().Column("ORGDATE"));
}

std::string Percent(double value) {
    return FormatNumber(value, 4) + "%";
}

struct LoanFigure {
    const char* Name;
    const char* Caption;
    std::function<std::string(const TLoanHeader&)> Text;
};

// These are read-only labels on the loan page, each computed from the loan header when a loan is
// shown.
const LoanFigure kLoanFigures[] = {
    {"dbtPV", "Loan Amount:", [](const TLoanHeader& h) { return FormatMoney(h.AmountOfLoan, 2); }},
    {"dbtNumPmts",
     "Periods:", [](const TLoanHeader& h) { return FormatNumber(h.InitialPeriods, 0); }},
    {"dbtRate", "Rate:", [](const TLoanHeader& h) { return Percent(h.AnnualRate); }},
    {"dbtPmt", "Payment:", [](const TLoanHeader& h) { return FormatMoney(h.PeriodicPayment, 2); }},
    {"dbtOrgDate",
     "Origination Date:", [](const TLoanHeader& h) { return DateText(h.OriginationDate); }},
    {"dbtPoints", "Points:", [](const TLoanHeader& h) { return Percent(h.Points); }},
    {"dbtFirstPmtDate",
     "First Payment Date:", [](const TLoanHeader& h) { return DateText(h.FirstPaymentDate); }},
    {"dbtOneTimeFee",
     "One Time Fees:", [](const TLoanHeader& h) { return FormatMoney(h.OneTimeFees, 2); }},
};

int ColumnWidth(const TTableDef& table, const char* column) {
    return table.Column(column).Width;
}

// Picks the wording for zero, one or several linked loans.
QString LinkedLoansText(std::size_t count) {
    if (count == 0) {
        return QStringLiteral("There are no loans linked to this account.");
    }
    if (count == 1) {
        return QStringLiteral("There is one loan linked to this account.");
    }
    return QStringLiteral("There are ") + QString::number(count) +
           QStringLiteral(" loans linked to this account.");
}

// With autoDefault off, Enter does not press whichever button has focus. ApplyEnabling makes OK
// the default only on the loan page.
QPushButton* MakeButton(const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

// Gives "First Last", or just the one name when the other is empty. For example, an empty first
// name and last name "Smith" give "Smith".
QString AccountName(const TAccountRecord& account) {
    QString name = ToQString(account.FirstName);
    if (!account.LastName.empty()) {
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + ToQString(account.LastName);
    }
    return name;
}

}  // namespace

TfrmAmortDb::TfrmAmortDb(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAmortDb"));
    setWindowTitle(QStringLiteral("Amortization Schedule Database"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* account = new QWidget;
    account->setObjectName(QStringLiteral("tabAccount"));
    auto* loan = new QWidget;
    loan->setObjectName(QStringLiteral("tabLoan"));
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("tabLoanList"));
    BuildAccountPage(account);
    BuildLoanPage(loan);
    BuildLoanListPage(list);
    pages_->addTab(account, QStringLiteral("Account Info"));
    pages_->addTab(loan, QStringLiteral("Loan Info"));
    pages_->addTab(list, QStringLiteral("Loan List"));
    // The page-change handler is connected after the tabs are added, so adding them does not run
    // PageChanged before a module exists.
    connect(pages_, &QTabWidget::currentChanged, this, &TfrmAmortDb::PageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(BuildButtons());
}

TfrmAmortDb::~TfrmAmortDb() = default;

QLineEdit* TfrmAmortDb::AddEdit(const char* name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

void TfrmAmortDb::BuildAccountPage(QWidget* page) {
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* comment = new QFormLayout;
    for (std::size_t i = 0; i < std::size(kAccountEdits); ++i) {
        const AccountEdit& f = kAccountEdits[i];
        QLineEdit* edit = AddEdit(f.Name, ColumnWidth(AccntsTable(), f.Column));
        // Entry 5 is the social security number, which takes kSSNumberMask.
        if (i == 5) {
            edit->setInputMask(QString::fromLatin1(kSSNumberMask));
        }
        auto* label = new QLabel(QString::fromLatin1(f.Caption));
        label->setBuddy(edit);
        (i < kLeftAccountEdits ? left : i == kCommentEdit ? comment : right)->addRow(label, edit);
        // textEdited fires only when the user types. Typing with no account loaded does not mark
        // anything edited.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!filling_ && account_) {
                accountEdited_ = true;
                ApplyEnabling();
            }
        });
        // The pairs are kept in the same order as kAccountEdits, which ShowAccountFields and
        // AccountFromFields index in parallel.
        accountEdits_.emplace_back(f.Column, edit);
    }

    auto* numbering = new QGroupBox(QStringLiteral("Account No:"));
    numbering->setObjectName(QStringLiteral("gbxAccountNo"));
    rdbAutoGen_ = new QRadioButton(QStringLiteral("Auto Generate"));
    rdbAutoGen_->setObjectName(QStringLiteral("rdbAutoGen"));
    rdbUserInput_ = new QRadioButton(QStringLiteral("User Input"));
    rdbUserInput_->setObjectName(QStringLiteral("rdbUserInput"));
    // New accounts are numbered for the user unless asked otherwise, so that is what shows.
    rdbAutoGen_->setChecked(true);
    auto* numberingRow = new QHBoxLayout(numbering);
    numberingRow->addWidget(rdbAutoGen_);
    numberingRow->addWidget(rdbUserInput_);
    // The two radio buttons are exclusive, so either choice toggles rdbUserInput_, and this one
    // connection covers both.
    connect(rdbUserInput_, &QRadioButton::toggled, this, &TfrmAmortDb::ApplyAccountNumberRule);
    left->addRow(numbering);

    auto* search = new QGroupBox(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("gbxSearch"));
    cboSearch_ = new QComboBox;
    cboSearch_->setObjectName(QStringLiteral("cboSearch"));
    cboSearch_->addItems(
        {QStringLiteral("Account No"), QStringLiteral("Last Name"), QStringLiteral("First Name")});
    // The items follow the order of TAccountSearch, because SearchChanged casts the index straight
    // to that enum.
    cboSearch_->setCurrentIndex(static_cast<int>(TAccountSearch::LastName));
    oedSearchStr_ = new QLineEdit;
    oedSearchStr_->setObjectName(QStringLiteral("oedSearchStr"));
    // The search text is limited to the width of the account number column.
    oedSearchStr_->setMaxLength(ColumnWidth(AccntsTable(), "ACCOUNTNO"));
    auto* listAll = MakeButton("btnListAll", QStringLiteral("List All"), {});
    auto* searchRow = new QHBoxLayout(search);
    searchRow->addWidget(cboSearch_);
    searchRow->addWidget(oedSearchStr_, 1);
    searchRow->addWidget(listAll);
    connect(cboSearch_, &QComboBox::currentIndexChanged, this, &TfrmAmortDb::SearchChanged);
    connect(oedSearchStr_, &QLineEdit::textChanged, this, &TfrmAmortDb::SearchTextChanged);
    connect(listAll, &QPushButton::clicked, this, &TfrmAmortDb::btnListAllClick);

    accountNavigator_ = new DbNavigator(QStringLiteral("navAccounts"), page);
    connect(accountNavigator_, &DbNavigator::Clicked, this, &TfrmAmortDb::AccountNavigatorClick);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(search);
    layout->addLayout(columns);
    layout->addLayout(comment);
    layout->addStretch(1);
    layout->addWidget(accountNavigator_);
}

void TfrmAmortDb::BuildLoanPage(QWidget* page) {
    auto* owner = new QFormLayout;
    lLoanAccountNo_ = new QLabel;
    lLoanAccountNo_->setObjectName(QStringLiteral("dbtAccountNo"));
    lLoanAccountName_ = new QLabel;
    lLoanAccountName_->setObjectName(QStringLiteral("dbtAccountName"));
    owner->addRow(QStringLiteral("Account No:"), lLoanAccountNo_);
    owner->addRow(QString(), lLoanAccountName_);

    auto* texts = new QFormLayout;
    for (const LoanEdit& f : kLoanEdits) {
        QLineEdit* edit = AddEdit(f.Name, ColumnWidth(LoansTable(), f.Column));
        auto* label = new QLabel(QString::fromLatin1(f.Caption));
        label->setBuddy(edit);
        texts->addRow(label, edit);
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!filling_ && loanIndex_ >= 0) {
                loanEdited_ = true;
                ApplyEnabling();
            }
        });
        loanEdits_.emplace_back(f.Column, edit);
    }
    auto* figures = new QFormLayout;
    for (const LoanFigure& f : kLoanFigures) {
        auto* value = new QLabel;
        value->setObjectName(QString::fromLatin1(f.Name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(120);
        value->setFrameShape(QFrame::StyledPanel);
        figures->addRow(QString::fromLatin1(f.Caption), value);
        loanFigures_.emplace_back(f.Name, value);
    }

    lNoLoans_ = new QLabel;
    lNoLoans_->setObjectName(QStringLiteral("lNoLoans"));
    btnAddlLink_ = MakeButton("btnAddlLink", QStringLiteral("Link Additional Loan"),
                              QStringLiteral("Link Additional loan to selected account"));
    btnDelink_ = MakeButton("btnDelink", QStringLiteral("Remove Linked Loan"),
                            QStringLiteral("Remove linked loan from selected account"));
    connect(btnAddlLink_, &QPushButton::clicked, this, &TfrmAmortDb::btnAddlLinkClick);
    connect(btnDelink_, &QPushButton::clicked, this, &TfrmAmortDb::btnDelinkClick);
    loanNavigator_ = new DbNavigator(QStringLiteral("navLoans"), page);
    connect(loanNavigator_, &DbNavigator::Clicked, this, &TfrmAmortDb::LoanNavigatorClick);

    auto* columns = new QHBoxLayout;
    columns->addLayout(texts, 3);
    columns->addLayout(figures, 2);
    auto* links = new QHBoxLayout;
    links->addWidget(lNoLoans_, 1);
    links->addWidget(btnAddlLink_);
    links->addWidget(btnDelink_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(owner);
    layout->addLayout(columns);
    layout->addStretch(1);
    layout->addLayout(links);
    layout->addWidget(loanNavigator_);
}

void TfrmAmortDb::BuildLoanListPage(QWidget* page) {
    lListAccount_ = new QLabel;
    lListAccount_->setObjectName(QStringLiteral("lListAccount"));
    grdLoans_ = new QTableView;
    grdLoans_->setObjectName(QStringLiteral("grdLoans"));
    // The model is given only a row count and a callback that builds each row; ReadLoanList
    // supplies both.
    loanListModel_ = new DbRowsModel(LoansTable(), this);
    grdLoans_->setModel(loanListModel_);
    grdLoans_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLoans_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLoans_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLoans_->verticalHeader()->setDefaultSectionSize(grdLoans_->fontMetrics().height() + 6);
    SizeColumnsToFields(grdLoans_, LoansTable());
    // A double-click links the loan the same way the Link Loan button does.
    connect(grdLoans_, &QTableView::doubleClicked, this, &TfrmAmortDb::btnLinkClick);

    auto* search = new QGroupBox;
    search->setObjectName(QStringLiteral("gbxLoanSearch"));
    auto* searchBy = new QLabel(QStringLiteral("Search by:"));
    cboLoanSearch_ = new QComboBox;
    cboLoanSearch_->setObjectName(QStringLiteral("cboLoanSearch"));
    cboLoanSearch_->addItem(QStringLiteral("Loan No"));
    cboEquality_ = new QComboBox;
    cboEquality_->setObjectName(QStringLiteral("cboEquality"));
    // The items follow the order of TLoanComparison, because btnContinueClick casts the index to
    // that enum.
    cboEquality_->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    oedLoanSearch_ = new QLineEdit;
    oedLoanSearch_->setObjectName(QStringLiteral("oedLoanSearch"));
    oedLoanSearch_->setMaxLength(kLoanSearchLength);
    btnSearch_ = MakeButton("btnSearch", QStringLiteral("Search"), {});
    btnContinue_ = MakeButton("btnContinue", QStringLiteral("Continue"), {});
    btnContinue_->setEnabled(false);
    auto* searchRow = new QHBoxLayout(search);
    searchRow->addWidget(searchBy);
    searchRow->addWidget(cboLoanSearch_);
    searchRow->addWidget(cboEquality_);
    searchRow->addWidget(oedLoanSearch_, 1);
    searchRow->addWidget(btnSearch_);
    searchRow->addWidget(btnContinue_);
    connect(btnSearch_, &QPushButton::clicked, this, &TfrmAmortDb::btnSearchClick);
    connect(btnContinue_, &QPushButton::clicked, this, &TfrmAmortDb::btnContinueClick);
    // Any change to the search text or its options turns Continue off, so it can't go on from the
    // hits of an earlier search.
    const auto stopContinuing = [this] { btnContinue_->setEnabled(false); };
    connect(oedLoanSearch_, &QLineEdit::textChanged, this, stopContinuing);
    connect(cboLoanSearch_, &QComboBox::currentIndexChanged, this, stopContinuing);
    connect(cboEquality_, &QComboBox::currentIndexChanged, this, stopContinuing);

    auto* link = MakeButton("btnLink", QStringLiteral("Link Loan"),
                            QStringLiteral("Link selected loan to the account and return to "
                                           "loans page"));
    auto* dontLink = MakeButton("btnDontLink", QStringLiteral("Don't Link"),
                                QStringLiteral("Don't link and return to loans page"));
    connect(link, &QPushButton::clicked, this, &TfrmAmortDb::btnLinkClick);
    connect(dontLink, &QPushButton::clicked, this, &TfrmAmortDb::btnDontLinkClick);
    auto* linkRow = new QHBoxLayout;
    linkRow->addStretch(1);
    linkRow->addWidget(link);
    linkRow->addWidget(dontLink);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lListAccount_);
    layout->addWidget(grdLoans_, 1);
    layout->addWidget(search);
    layout->addLayout(linkRow);
}

QWidget* TfrmAmortDb::BuildButtons() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // ApplyEnabling renames this button to New Loan on the loan page.
    btnNew_ = MakeButton("btnNew", QStringLiteral("New Acct"),
                         QStringLiteral("Create new account record."));
    btnLoans_ = MakeButton("btnLoans", QStringLiteral("&Loans"),
                           QStringLiteral("Browse loans for current account."));
    btnAccounts_ = MakeButton("btnAccounts", QStringLiteral("&Accounts"),
                              QStringLiteral("Edit account details."));
    btnOK_ = MakeButton("btnOK", QStringLiteral("&Get"), {});
    btnCancel_ = MakeButton("btnCancel", QStringLiteral("Cancel"), {});
    btnHelp_ = MakeButton("btnHelp", QStringLiteral("Help"), QStringLiteral("Help [F1]"));
    for (QPushButton* button : {btnNew_, btnLoans_, btnAccounts_}) {
        row->addWidget(button);
    }
    row->addStretch(1);
    for (QPushButton* button : {btnOK_, btnCancel_, btnHelp_}) {
        row->addWidget(button);
    }
    connect(btnNew_, &QPushButton::clicked, this, &TfrmAmortDb::btnNewClick);
    connect(btnLoans_, &QPushButton::clicked, this, &TfrmAmortDb::btnLoansClick);
    connect(btnAccounts_, &QPushButton::clicked, this, &TfrmAmortDb::btnAccountsClick);
    connect(btnOK_, &QPushButton::clicked, this, &TfrmAmortDb::btnOKClick);
    // reject is overridden to cancel the module's transfer before the dialog closes.
    connect(btnCancel_, &QPushButton::clicked, this, &TfrmAmortDb::reject);
    connect(btnHelp_, &QPushButton::clicked, this, [this] { ShowHelpContext(this, kHelpTopic); });
    return bar;
}

// ---- starting

bool TfrmAmortDb::Start(TbufFlexAmort& buffer, TTransferMode mode,
                        const std::filesystem::path& folder) {
    try {
        // Any exception from opening, upgrading or BeginTransfer is shown, and the module is
        // dropped, so a failed Start leaves module_ empty.
        module_ = std::make_unique<TdmAmort>(folder);
        // On a version mismatch, both answers end Start with false; after an upgrade the user must
        // restart before any transfer.
        if (std::fabs(module_->DatabaseVersion() - kLoanDatabaseVersion) > kVersionTolerance) {
            if (ShowMessage(this, QMessageBox::Information, kUpgradeQuestion,
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
                ShowMessage(this, QMessageBox::Information, kNotUpgraded);
                return false;
            }
            {
                // The wait cursor is scoped so that it ends before the message box appears.
                const WaitCursor wait;
                module_->UpgradeDatabase();
            }
            ShowMessage(this, QMessageBox::Information, kUpgraded);
            return false;
        }
        // The transfer begins only once the version matches.
        module_->BeginTransfer(buffer, mode);
    } catch (const std::exception& error) {
        ShowError(this, QString::fromStdString(error.what()));
        module_.reset();
        return false;
    }
    mode_ = mode;
    const bool saving = mode == TTransferMode::Save;
    setWindowTitle(QStringLiteral("Amort Database ") +
                   (saving ? QStringLiteral(" - Save") : QStringLiteral(" - Get")));
    btnOK_->setText(saving ? QStringLiteral("&Save") : QStringLiteral("&Get"));
    btnOK_->setToolTip(saving ? QStringLiteral("Save current account and loan data.")
                              : QStringLiteral("Get current account and loan data."));
    btnCancel_->setToolTip(saving ? QStringLiteral("Cancel saving data.")
                                  : QStringLiteral("Cancel loading data."));
    // New is hidden in load mode.
    btnNew_->setVisible(saving);
    ApplyAccountNumberRule();
    RunGuarded(this, [this] {
        ReadAccountOrder();
        // Shows the first account in search order, or none when the database has no accounts.
        ShowAccount(accountOrder_.empty() ? -1 : 0);
    });
    pages_->setCurrentIndex(tabAccount);
    // ApplyEnabling is called directly because setting the page that is already current emits no
    // currentChanged.
    ApplyEnabling();
    return true;
}

bool TfrmAmortDb::Run(QWidget* owner, TbufFlexAmort& buffer, TTransferMode mode,
                      const std::filesystem::path& folder) {
    // The window lives on the stack, so the module and its transfer are destroyed when Run
    // returns.
    TfrmAmortDb window(owner);
    if (!window.Start(buffer, mode, folder)) {
        return false;
    }
    return window.exec() == QDialog::Accepted;
}

std::optional<TAccountRecord> TfrmAmortDb::CurrentAccount() const {
    // A new, unposted record does not count as the current account, so loans can't be linked to
    // it.
    if (!account_ || account_->RecordNumber == 0) {
        return std::nullopt;
    }
    return account_;
}

std::optional<TLoanRecord> TfrmAmortDb::CurrentLoan() const {
    if (loanIndex_ < 0 || loanIndex_ >= LoanCount()) {
        return std::nullopt;
    }
    return loans_[static_cast<std::size_t>(loanIndex_)];
}

// ---- accounts

void TfrmAmortDb::ReadAccountOrder() {
    // Rereads the order and keeps the position of the loaded account if it is still there;
    // otherwise the index becomes -1.
    accountOrder_ = module_->AccountOrder(searchColumn_);
    accountIndex_ = -1;
    if (account_ && account_->RecordNumber != 0) {
        const auto at =
            std::find(accountOrder_.begin(), accountOrder_.end(), account_->RecordNumber);
        if (at != accountOrder_.end()) {
            accountIndex_ = static_cast<int>(at - accountOrder_.begin());
        }
    }
}

void TfrmAmortDb::ShowAccount(int index) {
    const int count = static_cast<int>(accountOrder_.size());
    accountEdited_ = false;
    // A negative index or an empty database clears the account. An index past the end is clamped:
    // index 7 with 5 accounts shows account 4.
    if (count == 0 || index < 0) {
        accountIndex_ = -1;
        account_.reset();
    } else {
        accountIndex_ = std::clamp(index, 0, count - 1);
        account_ = module_->ReadAccount(accountOrder_[static_cast<std::size_t>(accountIndex_)]);
    }
    ShowAccountFields(account_ ? *account_ : TAccountRecord{});
    // The loans always follow the account just shown.
    ReadLoansOfAccount();
}

void TfrmAmortDb::ShowAccountFields(const TAccountRecord& account) {
    filling_ = true;
    for (std::size_t i = 0; i < accountEdits_.size(); ++i) {
        accountEdits_[i].second->setText(ToQString(account.*kAccountEdits[i].Text));
        accountEdits_[i].second->setCursorPosition(0);
        // Without an account there is nothing to type into: "New Acct" makes one.
        accountEdits_[i].second->setReadOnly(!account_);
    }
    filling_ = false;
    // Runs after the loop because the loop sets every edit's read-only state; the rule then
    // overrides it for the account number.
    ApplyAccountNumberRule();
    ApplyEnabling();
}

TAccountRecord TfrmAmortDb::AccountFromFields() const {
    TAccountRecord account = account_ ? *account_ : TAccountRecord{};
    for (std::size_t i = 0; i < accountEdits_.size(); ++i) {
        const QLineEdit* edit = accountEdits_[i].second;
        std::string text = edit->text().trimmed().toStdString();
        // An untouched masked field holds only its separators.
        if (!edit->inputMask().isEmpty() && !edit->hasAcceptableInput() &&
            std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // Only fields with no digit are cleared. For example, an empty social security mask
            // trims to "--" and is stored as empty, while a part-typed number is kept as typed.
            text.clear();
        }
        account.*kAccountEdits[i].Text = text;
    }
    return account;
}

void TfrmAmortDb::ApplyAccountNumberRule() {
    QLineEdit* number = accountEdits_.front().second;
    const bool typed = rdbUserInput_->isChecked();
    // The number is editable only under User Input and only while an account is loaded.
    number->setReadOnly(!typed || !account_);
    const bool inserting = account_ && account_->RecordNumber == 0;
    // The placeholder shows only for an unposted new account that is numbered automatically.
    number->setPlaceholderText(inserting && !typed ? QStringLiteral("(automatic)") : QString());
}

bool TfrmAmortDb::PostAccount() {
    // Having nothing to post counts as success, so callers go ahead.
    if (!account_ || !accountEdited_) {
        return true;
    }
    TAccountRecord account = AccountFromFields();
    // Under Auto Generate, a new account is posted with an empty account number, whatever was
    // typed.
    if (account.RecordNumber == 0 && !rdbUserInput_->isChecked()) {
        account.AccountNumber.clear();
    }
    try {
        module_->PostAccount(account);
    } catch (const std::exception& error) {
        ShowError(this, QString::fromStdString(error.what()));
        return false;
    }
    account_ = account;
    accountEdited_ = false;
    // The order is reread because a new or renamed account can sort elsewhere; ReadAccountOrder
    // then finds the account's new index.
    ReadAccountOrder();
    ShowAccountFields(account);
    ReadLoansOfAccount();
    return true;
}

bool TfrmAmortDb::LeaveAccountRow() {
    if (!accountEdited_) {
        return true;
    }
    // Yes posts, and a failed post keeps the row. No reloads the row, dropping the edits. Cancel,
    // or closing the box, returns false so the caller stays.
    switch (ShowMessage(this, QMessageBox::Question, QStringLiteral("Save changes?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return PostAccount();
        case QMessageBox::No:
            // For a new, unposted account accountIndex_ is still -1, so answering No clears the
            // fields to no account.
            ShowAccount(accountIndex_);
            return true;
        default:
            return false;
    }
}

void TfrmAmortDb::NewAccount() {
    // Pending account and loan edits are settled first; if either is cancelled, no new account is
    // made.
    if (!LeaveAccountRow() || !LeaveLoanRow()) {
        return;
    }
    pages_->setCurrentIndex(tabAccount);
    account_ = module_->NewAccount();
    // The new record stays unposted until PostAccount. Marking it edited makes any move away ask
    // to save it.
    accountEdited_ = true;
    ShowAccountFields(*account_);
    ReadLoansOfAccount();
    // Focus goes to the account number when it is typed by hand, otherwise to the last name (entry
    // 1).
    accountEdits_[rdbUserInput_->isChecked() ? 0 : 1].second->setFocus();
}

void TfrmAmortDb::DeleteAccount() {
    if (!account_) {
        return;
    }
    // An unposted record is discarded by showing the current row again.
    if (account_->RecordNumber == 0) {
        ShowAccount(accountIndex_);
        return;
    }
    // The module checks again when deleting, and a refusal there shows the same message.
    if (!loans_.empty()) {
        ShowMessage(this, QMessageBox::Information, QString::fromLatin1(kAccountHasLoansText));
        return;
    }
    if (ShowMessage(this, QMessageBox::Question, QStringLiteral("Delete record?"),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    RunGuarded(this, [this] {
        if (!module_->DeleteAccount(account_->RecordNumber)) {
            ShowMessage(this, QMessageBox::Information, QString::fromLatin1(kAccountHasLoansText));
            return;
        }
        // The index is kept so that the account now at that position is shown; ShowAccount clamps
        // it when the last account was removed.
        const int index = accountIndex_;
        account_.reset();
        ReadAccountOrder();
        ShowAccount(index);
    });
}

void TfrmAmortDb::AccountNavigatorClick(DbNavigator::Button button) {
    const int count = static_cast<int>(accountOrder_.size());
    // Each move settles pending edits first and stays on the row if the user cancels.
    const auto moveTo = [this](int index) {
        if (LeaveAccountRow()) {
            RunGuarded(this, [this, index] { ShowAccount(index); });
        }
    };
    switch (button) {
        case DbNavigator::First:
            moveTo(0);
            break;
        case DbNavigator::Prior:
            moveTo(std::max(0, accountIndex_ - 1));
            break;
        case DbNavigator::Next:
            // With no accounts, count - 1 is -1, and ShowAccount clears the fields.
            moveTo(std::min(count - 1, accountIndex_ + 1));
            break;
        case DbNavigator::Last:
            moveTo(count - 1);
            break;
        case DbNavigator::Insert:
            NewAccount();
            break;
        case DbNavigator::Delete:
            DeleteAccount();
            break;
        case DbNavigator::Edit:
            // Edit only marks the row edited, which turns on Post and Cancel through the
            // navigator.
            if (account_) {
                accountEdited_ = true;
                accountEdits_[1].second->setFocus();
                ApplyEnabling();
            }
            break;
        case DbNavigator::Post:
            PostAccount();
            break;
        case DbNavigator::Cancel:
            // Cancel drops the edits by reloading the row.
            RunGuarded(this, [this] { ShowAccount(accountIndex_); });
            break;
        case DbNavigator::Refresh:
            if (LeaveAccountRow()) {
                RunGuarded(this, [this] {
                    ReadAccountOrder();
                    ShowAccount(accountIndex_ < 0 ? 0 : accountIndex_);
                });
            }
            break;
        case DbNavigator::Count:
            break;
    }
}

void TfrmAmortDb::GoToAccount(const std::string& accountNumber) {
    if (!LeaveAccountRow() || !LeaveLoanRow()) {
        return;
    }
    RunGuarded(this, [this, &accountNumber] {
        const std::optional<TAccountRecord> found = module_->FindAccount(accountNumber);
        if (!found) {
            return;
        }
        // account_ is set before ReadAccountOrder so that its index in the order is found.
        account_ = found;
        ReadAccountOrder();
        ShowAccount(accountIndex_);
    });
}

void TfrmAmortDb::SearchChanged() {
    searchColumn_ = static_cast<TAccountSearch>(cboSearch_->currentIndex());
    {
        // Blocking the signals keeps clearing the box from running a seek.
        const QSignalBlocker blocker(oedSearchStr_);
        oedSearchStr_->clear();
    }
    RunGuarded(this, [this] {
        ReadAccountOrder();
        ShowAccount(accountIndex_ < 0 ? 0 : accountIndex_);
    });
}

// A soft seek: the first account at or after the text, or the last when none is.
void TfrmAmortDb::SearchTextChanged() {
    // textChanged can arrive before Start has made a module; a cancelled save prompt leaves the
    // loaded account in place.
    if (!module_ || !LeaveAccountRow()) {
        return;
    }
    RunGuarded(this, [this] {
        const std::optional<TRecordNumber> found =
            module_->SeekAccount(searchColumn_, oedSearchStr_->text().toStdString());
        if (!found) {
            ShowAccount(static_cast<int>(accountOrder_.size()) - 1);
            return;
        }
        const auto at = std::find(accountOrder_.begin(), accountOrder_.end(), *found);
        // A record missing from the order gives an index equal to the count, which ShowAccount
        // clamps to the last account.
        ShowAccount(static_cast<int>(at - accountOrder_.begin()));
    });
}

void TfrmAmortDb::btnListAllClick() {
    if (!LeaveAccountRow()) {
        return;
    }
    std::string chosen;
    // An empty string from Choose means nothing was picked.
    RunGuarded(this, [this, &chosen] { chosen = TfrmListAllAccnts::Choose(this, *module_); });
    if (!chosen.empty()) {
        GoToAccount(chosen);
    }
}

// ---- loans

void TfrmAmortDb::ReadLoansOfAccount(const std::string& keepLoan) {
    loanEdited_ = false;
    const std::optional<TAccountRecord> account = CurrentAccount();
    // An unposted or absent account has no loans.
    loans_ = account ? module_->LoansOfAccount(account->AccountNumber) : std::vector<TLoanRecord>{};
    int index = loans_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < loans_.size(); ++i) {
        // Shows the loan numbered keepLoan if it is there, otherwise the first loan. If several
        // loans share that number, the last one wins.
        if (loans_[i].Header.LoanNumber == keepLoan) {
            index = static_cast<int>(i);
        }
    }
    lLoanAccountNo_->setText(account ? ToQString(account->AccountNumber) : QString());
    lLoanAccountName_->setText(account ? AccountName(*account) : QString());
    lListAccount_->setText(account ? QStringLiteral("Account No: ") +
                                         ToQString(account->AccountNumber) + QStringLiteral("   ") +
                                         AccountName(*account)
                                   : QString());
    lNoLoans_->setText(LinkedLoansText(loans_.size()));
    ShowLoan(index);
}

void TfrmAmortDb::ShowLoan(int index) {
    // Clamping means Next on the last loan stays on it.
    loanIndex_ = loans_.empty() ? -1 : std::clamp(index, 0, LoanCount() - 1);
    loanEdited_ = false;
    ShowLoanFields(loanIndex_ < 0 ? nullptr : &loans_[static_cast<std::size_t>(loanIndex_)]);
}

void TfrmAmortDb::ShowLoanFields(const TLoanRecord* loan) {
    filling_ = true;
    for (std::size_t i = 0; i < loanEdits_.size(); ++i) {
        QLineEdit* edit = loanEdits_[i].second;
        edit->setText(loan ? ToQString(loan->Header.*kLoanEdits[i].Text) : QString());
        edit->setCursorPosition(0);
        // The fields can't be typed into when there is no loan.
        edit->setReadOnly(loan == nullptr);
    }
    for (std::size_t i = 0; i < loanFigures_.size(); ++i) {
        loanFigures_[i].second->setText(loan ? ToQString(kLoanFigures[i].Text(loan->Header))
                                             : QString());
    }
    filling_ = false;
    ApplyEnabling();
}

bool TfrmAmortDb::PostLoan() {
    if (!loanEdited_ || loanIndex_ < 0) {
        return true;
    }
    // Working on a copy means a failed post leaves loans_ unchanged.
    TLoanRecord loan = loans_[static_cast<std::size_t>(loanIndex_)];
    for (std::size_t i = 0; i < loanEdits_.size(); ++i) {
        loan.Header.*kLoanEdits[i].Text = loanEdits_[i].second->text().trimmed().toStdString();
    }
    try {
        module_->PostLoan(loan);
    } catch (const std::exception& error) {
        ShowError(this, QString::fromStdString(error.what()));
        return false;
    }
    loans_[static_cast<std::size_t>(loanIndex_)] = loan;
    loanEdited_ = false;
    ShowLoanFields(&loans_[static_cast<std::size_t>(loanIndex_)]);
    return true;
}

bool TfrmAmortDb::PostPending() {
    // If the account fails to post, the loan is not tried.
    return PostAccount() && PostLoan();
}

bool TfrmAmortDb::LeaveLoanRow() {
    if (!loanEdited_) {
        return true;
    }
    switch (ShowMessage(this, QMessageBox::Question, QStringLiteral("Save changes?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return PostLoan();
        case QMessageBox::No:
            ShowLoan(loanIndex_);
            return true;
        default:
            return false;
    }
}

void TfrmAmortDb::NewLoan() {
    // New loans are made only in save mode, and only after pending edits post. With no account, an
    // empty account number is passed.
    if (mode_ != TTransferMode::Save || !PostPending()) {
        return;
    }
    const std::string account = account_ ? account_->AccountNumber : std::string();
    RunGuarded(this, [this, &account] {
        const std::string number = module_->NewLoan(account);
        ReadLoansOfAccount(number);
        pages_->setCurrentIndex(tabLoan);
    });
}

void TfrmAmortDb::DeleteLoan() {
    const std::optional<TLoanRecord> loan = CurrentLoan();
    const std::optional<TAccountRecord> account = CurrentAccount();
    if (!loan || !account) {
        return;
    }
    RunGuarded(this, [&] {
        QString question = QStringLiteral("Delete this loan?");
        // The warning is added in front when the loan is also linked to other accounts.
        if (module_->OtherLinkCount(account->AccountNumber, loan->Header.LoanNumber) > 0) {
            question = kOtherLinksWarning + question;
        }
        if (ShowMessage(this, QMessageBox::Question, question,
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        const WaitCursor wait;
        module_->DeleteLoan(loan->Header.LoanNumber);
        // After the delete, the loans are reread and the first remaining loan is shown.
        ReadLoansOfAccount();
    });
}

void TfrmAmortDb::LoanNavigatorClick(DbNavigator::Button button) {
    const auto moveTo = [this](int index) {
        if (LeaveLoanRow()) {
            ShowLoan(index);
        }
    };
    switch (button) {
        case DbNavigator::First:
            moveTo(0);
            break;
        case DbNavigator::Prior:
            moveTo(std::max(0, loanIndex_ - 1));
            break;
        case DbNavigator::Next:
            // No bound is applied here because ShowLoan clamps the index.
            moveTo(loanIndex_ + 1);
            break;
        case DbNavigator::Last:
            moveTo(LoanCount() - 1);
            break;
        case DbNavigator::Insert:
            if (mode_ == TTransferMode::Load) {
                ShowMessage(this, QMessageBox::Information,
                            QStringLiteral("A loan can't be added when opening a loan."));
            } else {
                NewLoan();
            }
            break;
        case DbNavigator::Delete:
            DeleteLoan();
            break;
        case DbNavigator::Edit:
            if (loans_.empty()) {
                ShowMessage(this, QMessageBox::Information, kNoLoansToEdit);
            } else {
                loanEdited_ = true;
                loanEdits_.front().second->setFocus();
                ApplyEnabling();
            }
            break;
        case DbNavigator::Post:
            PostLoan();
            break;
        case DbNavigator::Cancel:
            ShowLoan(loanIndex_);
            break;
        case DbNavigator::Refresh:
            if (LeaveLoanRow()) {
                const std::optional<TLoanRecord> loan = CurrentLoan();
                RunGuarded(this, [this, &loan] {
                    // The same loan stays shown after the reread if it is still linked.
                    ReadLoansOfAccount(loan ? loan->Header.LoanNumber : "");
                });
            }
            break;
        case DbNavigator::Count:
            break;
    }
}

// ---- links and the loan list

void TfrmAmortDb::ReadLoanList() {
    loanList_ = module_->ListLoans();
    // The model's callback reads loanList_ by row, so the list and the count given here must stay
    // in step.
    loanListModel_->SetRows(static_cast<int>(loanList_.size()), [this](int row) {
        return LoanRow(loanList_[static_cast<std::size_t>(row)]);
    });
    if (!loanList_.empty()) {
        grdLoans_->selectRow(0);
    }
}

void TfrmAmortDb::btnAddlLinkClick() {
    pages_->setCurrentIndex(tabLoanList);
}

void TfrmAmortDb::btnDelinkClick() {
    const std::optional<TLoanRecord> loan = CurrentLoan();
    const std::optional<TAccountRecord> account = CurrentAccount();
    // The save prompt comes last, so it is asked only when there is a loan and an account to
    // unlink.
    if (!loan || !account || !LeaveLoanRow()) {
        return;
    }
    RunGuarded(this, [&] {
        // The module refuses to remove an account's only link to a loan, and the message explains
        // this.
        if (!module_->RemoveLink(account->AccountNumber, loan->Header.LoanNumber)) {
            ShowMessage(this, QMessageBox::Information, QString::fromLatin1(kOnlyLinkText));
            return;
        }
        ReadLoansOfAccount();
    });
}

void TfrmAmortDb::btnLinkClick() {
    // Uses the view's current index rather than its selection.
    const QModelIndex selected = grdLoans_->currentIndex();
    const std::optional<TAccountRecord> account = CurrentAccount();
    if (!selected.isValid() || !account) {
        return;
    }
    const std::string number =
        loanList_.at(static_cast<std::size_t>(selected.row())).Header.LoanNumber;
    RunGuarded(this, [&] {
        module_->LinkAccountLoan(account->AccountNumber, number);
        ReadLoansOfAccount(number);
        pages_->setCurrentIndex(tabLoan);
    });
}

void TfrmAmortDb::btnDontLinkClick() {
    pages_->setCurrentIndex(tabLoan);
}

void TfrmAmortDb::btnSearchClick() {
    // Clearing lastFound_ makes SearchLoan start from record 0, the start of the list.
    lastFound_.reset();
    btnContinueClick();
}

void TfrmAmortDb::btnContinueClick() {
    const auto comparison = static_cast<TLoanComparison>(cboEquality_->currentIndex());
    const std::string text = oedLoanSearch_->text().toStdString();
    std::optional<TRecordNumber> found;
    try {
        // Passing the previous hit lets Continue find the next match after it.
        found = module_->SearchLoan(comparison, text, lastFound_.value_or(0));
    } catch (const std::exception&) {
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("Error"));
        return;
    }
    // Continue is on only after a hit.
    btnContinue_->setEnabled(found.has_value());
    if (!found) {
        return;
    }
    lastFound_ = found;
    // Selects the row with the found record number; if no row has it, the selection stays as it
    // was.
    for (std::size_t i = 0; i < loanList_.size(); ++i) {
        if (loanList_[i].RecordNumber == *found) {
            grdLoans_->selectRow(static_cast<int>(i));
            grdLoans_->scrollTo(loanListModel_->index(static_cast<int>(i), 0));
            break;
        }
    }
}

// ---- pages and buttons

void TfrmAmortDb::btnNewClick() {
    if (pages_->currentIndex() == tabLoan) {
        NewLoan();
    } else {
        NewAccount();
    }
}

void TfrmAmortDb::btnLoansClick() {
    pages_->setCurrentIndex(tabLoan);
}

void TfrmAmortDb::btnAccountsClick() {
    pages_->setCurrentIndex(tabAccount);
}

// Pending edits are posted before another page shows; a refused post keeps the page.
void TfrmAmortDb::PageChanged(int index) {
    // Setting the page that is already shown is ignored.
    if (index == shownPage_) {
        return;
    }
    if (!PostPending()) {
        // The signals are blocked so that putting the tab back does not run PageChanged again.
        const QSignalBlocker blocker(pages_);
        pages_->setCurrentIndex(shownPage_);
        return;
    }
    shownPage_ = index;
    if (index == tabLoanList) {
        cboLoanSearch_->setCurrentIndex(0);
        cboEquality_->setCurrentIndex(0);
        btnContinue_->setEnabled(false);
        // The loan list is read again each time its page is shown.
        RunGuarded(this, [this] { ReadLoanList(); });
    }
    ApplyEnabling();
}

void TfrmAmortDb::ApplyEnabling() {
    const bool saving = mode_ == TTransferMode::Save;
    const int page = pages_->currentIndex();
    const bool list = page == tabLoanList;
    const bool loanPage = page == tabLoan;
    btnNew_->setText(loanPage ? QStringLiteral("New Loan") : QStringLiteral("New Acct"));
    btnNew_->setToolTip(loanPage ? QStringLiteral("Create a new loan record.")
                                 : QStringLiteral("Create new account record."));
    btnNew_->setEnabled(saving && !list);
    btnLoans_->setEnabled(!list);
    btnAccounts_->setEnabled(loanPage);
    // Get or Save works only from the loan page, where it is also the default button.
    btnOK_->setEnabled(loanPage);
    btnCancel_->setEnabled(!list);
    btnOK_->setDefault(loanPage);

    // stored is true only for a posted account; an unposted one can't take loans.
    const bool stored = CurrentAccount().has_value();
    btnAddlLink_->setEnabled(stored);
    btnDelink_->setEnabled(CurrentLoan().has_value());
    accountNavigator_->Follow(accountIndex_, static_cast<int>(accountOrder_.size()),
                              accountEdited_);
    // Delete is on for an unposted account as well, where it just discards the record.
    accountNavigator_->ButtonOf(DbNavigator::Delete)->setEnabled(account_.has_value());
    loanNavigator_->Follow(loanIndex_, LoanCount(), loanEdited_);
    loanNavigator_->ButtonOf(DbNavigator::Insert)->setEnabled(stored);
    loanNavigator_->ButtonOf(DbNavigator::Edit)->setEnabled(stored && !loanEdited_);
}

void TfrmAmortDb::btnOKClick() {
    if (!module_ || !PostPending()) {
        return;
    }
    const std::optional<TAccountRecord> account = CurrentAccount();
    const std::optional<TLoanRecord> loan = CurrentLoan();
    // Load mode needs a selected loan before it can finish.
    if (mode_ == TTransferMode::Load && !loan) {
        ShowError(this, QString::fromLatin1(kNoLoanSelectedText));
        return;
    }
    bool done = false;
    {
        const WaitCursor wait;
        RunGuarded(this, [&] {
            // An empty string is passed when there is no account or no loan.
            done = module_->FinishTransfer(account ? account->AccountNumber : std::string(),
                                           loan ? loan->Header.LoanNumber : std::string());
        });
    }
    if (!done) {
        // A load that fails while the module is still in transfer is reported as no loan selected.
        if (mode_ == TTransferMode::Load && module_->InTransfer()) {
            ShowError(this, QString::fromLatin1(kNoLoanSelectedText));
        }
        return;
    }
    accept();
}

// The Cancel button and closing the dialog both come here, so the transfer is always cancelled
// when the dialog is dismissed.
void TfrmAmortDb::reject() {
    if (module_) {
        module_->CancelTransfer();
    }
    QDialog::reject();
}

}  // namespace qv
