#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "core/amortization/period_details.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv {

class EntryField;

// "Period Details": one period of the schedule at a time, stepped through with Prior and
// Next (by a year with "Move by Year"). Edits are kept in the dialog's copy of the rows and
// reach the schedule only on OK; a Recalc then honours them.
class TfrmAmortDetail : public QDialog {
    Q_OBJECT

  public:
    // ScheduleError::PeriodOutOfRange for an index outside the rows.
    TfrmAmortDetail(const std::vector<TPeriodRecord>& rows, int index, bool actualBasis,
                    int paymentsPerYear, QWidget* owner = nullptr);

    const TbufAmortCFDetail& Buffer() const { return buffer_; }
    EntryField* Field(int field) const { return fields_.at(static_cast<std::size_t>(field)); }

    void btnPriorClick();
    void btnNextClick();
    void btnOkClick();
    void btnHelpClick();
    // The speed button beside a payment, rate or advance field.
    void btnCopyClick(TPeriodDetailField field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildFields(QGridLayout* grid);
    void ShowPeriod();
    // The fields the user changed go into the shown row.
    void StoreShown();
    // The typed date lies between its neighbours, or the user is told and sent back to it.
    bool DateAccepted();
    void ApplyEnabling();
    void cbxAccrualEqualsRateClick(bool checked);
    void oedRateChange();
    void oedPaymentChange();

    TbufAmortCFDetail buffer_;
    QLineEdit* label_ = nullptr;
    std::array<EntryField*, kDetailFieldCount> fields_{};
    std::array<bool, kDetailFieldCount> edited_{};
    std::array<QToolButton*, kDetailFieldCount> copyButtons_{};
    QCheckBox* accrualEqualsRate_ = nullptr;
    QCheckBox* calcPayment_ = nullptr;
    QCheckBox* moveByYear_ = nullptr;
    QPushButton* prior_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

// Opens the dialog modally on a period of the rows; on OK the edits are written into the rows
// and true is returned.
bool EditPeriodDetails(QWidget* owner, std::vector<TPeriodRecord>& rows, int index,
                       bool actualBasis, int paymentsPerYear);

}  // namespace qv
