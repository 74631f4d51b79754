#pragma once

#include <QDialog>
#include <vector>

#include "core/schedule/schedule_adjustments.h"

namespace qv {

class AdjustmentsTableModel;
class AdjustmentsTableView;

// "Adjustments Form": the regular payments, extra payments, rates or accrual rates of many
// periods at once, every period ("Periodic Adjust") or one a year from the selected period
// ("Annual Adjust"). OK writes the table into the schedule's rows for the next Recalc.
class TfrmAdjustments : public QDialog {
    Q_OBJECT

  public:
    // ScheduleError::RecalcListNotAllocated without rows, PeriodsOutOfSync with none.
    TfrmAdjustments(std::vector<TPeriodRecord>* rows, TAdjustKind kind, int paymentsPerYear,
                    int selectedPeriod, bool annual, QWidget* owner = nullptr);
    ~TfrmAdjustments() override;

    const std::vector<TShownRow>& Entries() const { return entries_; }
    AdjustmentsTableView* Table() const { return table_; }

    void btnOkClick();
    void btnCopyClick();
    void btnHelpClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::vector<TPeriodRecord>& rows_;
    TAdjustKind kind_;
    int paymentsPerYear_;
    bool annual_;
    std::vector<TShownRow> entries_;
    AdjustmentsTableModel* model_ = nullptr;
    AdjustmentsTableView* table_ = nullptr;
};

// Opens the form modally; true when OK wrote it into the rows.
bool EditAdjustments(QWidget* owner, std::vector<TPeriodRecord>& rows, TAdjustKind kind,
                     int paymentsPerYear, int selectedPeriod, bool annual);

}  // namespace qv
