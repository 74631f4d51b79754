#pragma once

#include "app/advisors/advisor_form.h"

class QCheckBox;
class QTableWidget;

namespace qv {

class TbufLeaseBuy;

// The Lease v. Buy Advisor: "General Info", "Purchase", "Lease" and "Business Rules", then the
// narrative, the year-by-year cash flows and the options; the break-even charts, and the
// narrative and cash-flow reports.
class TadvLeaseBuy : public AdvisorForm {
    Q_OBJECT

  public:
    explicit TadvLeaseBuy(QWidget* owner);

    TbufLeaseBuy& LeaseBuy();
    int CashFlowsPage() const { return ResultsPage() + 1; }
    // "C&harts": the break-even charts of the last analysis, or error 125 before one.
    void btnChartsClick();

  protected:
    void AnalysisShown() override;
    void RecordShown() override;
    void PageShown(int page) override;
    bool PrintsOnPage(int page) const override;
    void PrintReport(ReportCanvas& canvas) override;

  private:
    QWidget* BuildPage(const char* name, const QString& group, int firstText, int firstField,
                       int lastField, const QString& mark);
    QWidget* BuildCashFlowsPage();
    void BuildMenus();
    void ShowCashFlows();
    void OverrideChanged();

    QTableWidget* grid_ = nullptr;
    QCheckBox* overrideEndPurchase_ = nullptr;
    QCheckBox* overrideEndLease_ = nullptr;
    QPushButton* btnCharts_ = nullptr;
    QAction* mnuCharts_ = nullptr;
};

}  // namespace qv
