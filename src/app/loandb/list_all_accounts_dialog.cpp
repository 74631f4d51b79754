/*
 * Shows every account the data module lists in a read-only, single-selection grid and returns the
 * account number of the chosen row. The accounts are read once, when the dialog is built. The
 * model's row callback builds each shown row from that stored list, so changes made while the
 * dialog is open are not seen. Choose runs the dialog modally, and OK or a double click accepts.
 */
#include "app/loandb/list_all_accounts_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/loandb/db_rows_model.h"
#include "core/loandb/amort_data_module.h"
#include "core/loandb/loandb_rows.h"

namespace qv {

TfrmListAllAccnts::TfrmListAllAccnts(QWidget* owner, TdmAmort& module)
    : QDialog(owner), accounts_(module.ListAccounts()) {
    setObjectName(QStringLiteral("frmListAllAccnts"));
    setWindowTitle(QStringLiteral("All Accounts"));

    model_ = new DbRowsModel(AccntsTable(), this);
    // The callback captures this and indexes accounts_, which lives as long as the dialog that
    // owns the model.
    model_->SetRows(static_cast<int>(accounts_.size()), [this](int row) {
        return AccountRow(accounts_[static_cast<std::size_t>(row)]);
    });
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdAccounts"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are one text line high plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    SizeColumnsToFields(grid_, AccntsTable());
    // Selecting the first row lets OK return an account without a click.
    if (!accounts_.empty()) {
        grid_->selectRow(0);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With no accounts, OK stays disabled and the grid has no rows to double-click, so Choose can
    // only return "".
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!accounts_.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttons);
    resize(760, 420);
}

std::string TfrmListAllAccnts::SelectedAccount() const {
    // Reads the current index rather than the selection, and gives "" when there is no current
    // cell.
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid()) {
        return {};
    }
    return accounts_.at(static_cast<std::size_t>(current.row())).AccountNumber;
}

std::string TfrmListAllAccnts::Choose(QWidget* owner, TdmAmort& module) {
    TfrmListAllAccnts dialog(owner, module);
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedAccount() : std::string();
}

}  // namespace qv
