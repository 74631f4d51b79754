#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/loandb/loandb_records.h"

class QTableView;

namespace qv {

class DbRowsModel;
class TdmAmort;

// "All Accounts": every account in a grid. It reads through the database window's own data
// module, so accounts added in that window's transfer are listed too.
class TfrmListAllAccnts : public QDialog {
    Q_OBJECT

  public:
    TfrmListAllAccnts(QWidget* owner, TdmAmort& module);

    // Shows the list modally; the ACCOUNTNO of the row chosen with OK, or "".
    static std::string Choose(QWidget* owner, TdmAmort& module);

    QTableView* Grid() const { return grid_; }
    // The account number of the selected row, or "" without one.
    std::string SelectedAccount() const;

  private:
    std::vector<TAccountRecord> accounts_;
    DbRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
};

}  // namespace qv
