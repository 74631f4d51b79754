#pragma once

#include <QString>
#include <array>

#include "app/amortization/amort_menus.h"
#include "app/calculators/calculator_form.h"
#include "app/printing/report_printer.h"

class QLabel;
class QShortcut;
class QTableView;
class QToolButton;

namespace qv {

class ScheduleGridModel;
class TbufFlexAmort;
class YearTabBar;

// The Amortization Schedule window: the loan's inputs on the Calculator page beside its
// schedule, shown year by year under the year tabs with the year's and the running totals.
// The window keeps no loan data of its own: every command moves the inputs into the buffer
// (or back) and calls it, and the grid reads the buffer's period list.
class TcalcAmort : public CalculatorForm {
    Q_OBJECT

  public:
    explicit TcalcAmort(QWidget* owner);

    TbufFlexAmort& Amort();
    const TbufFlexAmort& Amort() const;
    // The grid, the totals and the year tabs are on show.
    bool ResultsShown() const { return resultsShown_; }

    void btnCalcClick();
    void btnReCalcClick();
    void btnResetClick();
    void btnUndoClick();
    void btnCopyClick();
    void btnPrintClick();
    void btnHelpClick();
    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnLastClick();
    void mnuLoadClick();
    // False when nothing was saved (no schedule, or no file chosen).
    bool btnSaveClick();
    void mnuSaveClick();
    // Writes the rows on show as comma-separated values to a file the user names.
    void mnuExportCsvClick();
    void mnuYearEndingClick(int month);
    void mnuQuickSaveClick(bool checked);
    void mnuLoanSettingsClick();
    void mnuAprDetailClick();
    // Shows the whole schedule.
    void SelectAllRecords();

    // The adjust items, by index of AmortMenus::adjust: what an item says instead of
    // opening the adjustments dialog, or nothing when the schedule may be adjusted.
    QString AdjustRefusal(int item) const;

  protected:
    void InputChanged() override;
    int SolvedField() const override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildButtonBar();
    QWidget* BuildSchedulePanel();
    QWidget* BuildTotalPanel();
    void BuildStatusBar();
    void BuildNoteMemo();
    void ConnectCommands();
    void ApplyHints();

    // Moves the buffer's inputs to the controls: the fields, the year-ending month, the
    // preference items and the periods field's state.
    void ShowInputs();
    void ShowPreferences();
    // The periods are given by the balloon when there is one.
    void ApplyBalloonRule();

    // After a calculation, a recalculation or a load: the year tabs, the whole schedule, the
    // results on show and the status bar.
    void ShowSchedule();
    void ShowResults(bool shown);
    // Hides the results and empties the schedule.
    void DropSchedule();
    void BuildYearTabs();
    void YearsChange(int index);
    void ShowTotals(double payments, double principal, double interest, double runningPayments,
                    double runningPrincipal, double runningInterest);
    void SelectTab(int index);
    void StepTabWrapped(int step);

    // Enables every command for the state of the window.
    void ApplyEnabling();
    void PageChanged(int index);
    void ShowStatus();
    void RestoreFieldStatus();

    bool RecalculateShown();
    bool LoadFile();
    // The ".amo" file of "Quick Save && Load", after the borrower's and the loan's details.
    bool SaveFile();
    // Controls to the buffer; false, after saying why, when a field cannot be read.
    bool TakeInputs();
    // The borrower's and the loan's details, edited before a save or a print; true on OK.
    bool EditDetails();

    AmortMenus menus_;
    TReportPrinter report_;
    QToolButton* btnFirst_ = nullptr;
    QToolButton* btnPrev_ = nullptr;
    QToolButton* btnNext_ = nullptr;
    QToolButton* btnLast_ = nullptr;
    QToolButton* btnCalc_ = nullptr;
    QToolButton* btnReCalc_ = nullptr;
    QToolButton* btnSave_ = nullptr;
    QToolButton* btnOpen_ = nullptr;
    QToolButton* btnPrint_ = nullptr;
    QToolButton* btnCopy_ = nullptr;
    QToolButton* btnReset_ = nullptr;
    QToolButton* btnUndo_ = nullptr;
    QToolButton* btnChart_ = nullptr;
    QToolButton* btnHelp_ = nullptr;
    QToolButton* btnClose_ = nullptr;
    QWidget* buttonBar_ = nullptr;
    YearTabBar* years_ = nullptr;
    QTableView* grid_ = nullptr;
    ScheduleGridModel* model_ = nullptr;
    QWidget* totalPanel_ = nullptr;
    std::array<QLabel*, 4> status_{};
    QShortcut* priorYear_ = nullptr;
    QShortcut* nextYear_ = nullptr;
    bool resultsShown_ = false;
    bool onOptionsPage_ = false;
    bool shown_ = false;
};

}  // namespace qv
