#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/loandb/db_navigator.h"
#include "core/loandb/amort_data_module.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace qv {

class DbRowsModel;
class TbufFlexAmort;

// "Amortization Schedule Database": the accounts-and-loans window in which the Amortization
// Schedule window picks the account and loan it saves its loan under, or the loan it loads.
// The whole visit is one transaction of its data module: OK saves or loads and commits it,
// Cancel or closing the window takes back every account, loan and link made meanwhile.
class TfrmAmortDb : public QDialog {
    Q_OBJECT

  public:
    enum Page { tabAccount, tabLoan, tabLoanList };

    explicit TfrmAmortDb(QWidget* owner);
    ~TfrmAmortDb() override;

    // Opens the database in `folder`, checks its version (offering the upgrade of an older one)
    // and starts the transfer with the buffer. False when the command ends here: the upgrade
    // was declined or has just been made, or the database could not be opened (said in a box).
    bool Start(TbufFlexAmort& buffer, TTransferMode mode, const std::filesystem::path& folder);
    // Start, then the window modally; true when it closed with the transfer done.
    static bool Run(QWidget* owner, TbufFlexAmort& buffer, TTransferMode mode,
                    const std::filesystem::path& folder);

    TdmAmort& Module() { return *module_; }
    // The account and loan on show, as last read or posted (not the unposted edits).
    std::optional<TAccountRecord> CurrentAccount() const;
    std::optional<TLoanRecord> CurrentLoan() const;
    int LoanCount() const { return static_cast<int>(loans_.size()); }

    void btnOKClick();
    void btnNewClick();
    void btnLoansClick();
    void btnAccountsClick();
    void btnListAllClick();
    void btnAddlLinkClick();
    void btnDelinkClick();
    void btnLinkClick();
    void btnDontLinkClick();
    void btnSearchClick();
    void btnContinueClick();
    void AccountNavigatorClick(DbNavigator::Button button);
    void LoanNavigatorClick(DbNavigator::Button button);
    // Goes to the account with that number, if there is one.
    void GoToAccount(const std::string& accountNumber);

  protected:
    void reject() override;

  private:
    void BuildAccountPage(QWidget* page);
    void BuildLoanPage(QWidget* page);
    void BuildLoanListPage(QWidget* page);
    QWidget* BuildButtons();
    QLineEdit* AddEdit(const char* name, int maxLength);

    // The accounts in the order of the search column, the current one kept where it can be.
    void ReadAccountOrder();
    void ShowAccount(int index);
    void ShowAccountFields(const TAccountRecord& account);
    TAccountRecord AccountFromFields() const;
    void ApplyAccountNumberRule();
    void ReadLoansOfAccount(const std::string& keepLoan = {});
    void ShowLoan(int index);
    void ShowLoanFields(const TLoanRecord* loan);
    void ReadLoanList();

    // Posts a pending account or loan edit; false (the error shown) when it was refused.
    bool PostAccount();
    bool PostLoan();
    bool PostPending();
    // Before moving off a row being edited: Yes posts, No drops the edits, Cancel stays.
    bool LeaveAccountRow();
    bool LeaveLoanRow();
    void NewAccount();
    void NewLoan();
    void DeleteAccount();
    void DeleteLoan();

    void SearchChanged();
    void SearchTextChanged();
    void PageChanged(int index);
    void ApplyEnabling();

    std::unique_ptr<TdmAmort> module_;
    TTransferMode mode_ = TTransferMode::Load;
    TAccountSearch searchColumn_ = TAccountSearch::LastName;

    std::vector<TRecordNumber> accountOrder_;
    int accountIndex_ = -1;
    // The account on show as stored; a new one (record number 0) while it is inserted.
    std::optional<TAccountRecord> account_;
    bool accountEdited_ = false;
    std::vector<TLoanRecord> loans_;
    int loanIndex_ = -1;
    bool loanEdited_ = false;
    std::vector<TLoanRecord> loanList_;
    std::optional<TRecordNumber> lastFound_;
    int shownPage_ = tabAccount;
    bool filling_ = false;

    QTabWidget* pages_ = nullptr;
    std::vector<std::pair<const char*, QLineEdit*>> accountEdits_;
    QRadioButton* rdbAutoGen_ = nullptr;
    QRadioButton* rdbUserInput_ = nullptr;
    QComboBox* cboSearch_ = nullptr;
    QLineEdit* oedSearchStr_ = nullptr;
    DbNavigator* accountNavigator_ = nullptr;

    QLabel* lLoanAccountNo_ = nullptr;
    QLabel* lLoanAccountName_ = nullptr;
    std::vector<std::pair<const char*, QLineEdit*>> loanEdits_;
    std::vector<std::pair<const char*, QLabel*>> loanFigures_;
    QLabel* lNoLoans_ = nullptr;
    DbNavigator* loanNavigator_ = nullptr;
    QPushButton* btnAddlLink_ = nullptr;
    QPushButton* btnDelink_ = nullptr;

    QLabel* lListAccount_ = nullptr;
    QTableView* grdLoans_ = nullptr;
    DbRowsModel* loanListModel_ = nullptr;
    QLineEdit* oedLoanSearch_ = nullptr;
    QComboBox* cboLoanSearch_ = nullptr;
    QComboBox* cboEquality_ = nullptr;
    QPushButton* btnSearch_ = nullptr;
    QPushButton* btnContinue_ = nullptr;

    QPushButton* btnNew_ = nullptr;
    QPushButton* btnLoans_ = nullptr;
    QPushButton* btnAccounts_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnHelp_ = nullptr;
};

}  // namespace qv
