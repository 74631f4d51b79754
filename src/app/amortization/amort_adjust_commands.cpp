// The Amortization Schedule window's commands that open the schedule's detail dialogs: the
// adjust items, the loan events and a double click in the grid.
#include <QAction>
#include <QTableView>
#include <functional>

#include "app/amortization/adjustments_dialog.h"
#include "app/amortization/amort_calculator.h"
#include "app/amortization/period_details_dialog.h"
#include "app/amortization/schedule_event_dialog.h"
#include "app/amortization/schedule_grid_model.h"
#include "app/amortization/year_tab_bar.h"
#include "app/shell/message_box.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/frequency_tables.h"

namespace qv {

namespace {

// Shows the rows again after a dialog changed them, the cursor staying on its row.
void KeepActiveRow(QTableView* grid, const std::function<void()>& reshow) {
    // Only the row and column of this index are reused, on the model as it is after reshow.
    const QModelIndex active = grid->currentIndex();
    reshow();
    if (active.isValid()) {
        grid->setCurrentIndex(grid->model()->index(active.row(), active.column()));
    }
}

}  // namespace

void TcalcAmort::ConnectAdjustCommands() {
    // Each adjust item's slot carries its position in menus_.adjust, which mnuAdjustClick decodes
    // into a kind and periodic or annual.
    for (std::size_t item = 0; item < menus_.adjust.size(); ++item) {
        connect(menus_.adjust[item], &QAction::triggered, this,
                [this, item] { mnuAdjustClick(static_cast<int>(item)); });
    }
    connect(menus_.balloon, &QAction::triggered, this, &TcalcAmort::mnuBalloonClick);
    connect(menus_.fees, &QAction::triggered, this, &TcalcAmort::mnuFeesClick);
    connect(menus_.interestOnly, &QAction::triggered, this, &TcalcAmort::mnuInterestOnlyClick);
    connect(grid_, &QTableView::doubleClicked, this, &TcalcAmort::grdTransDblClick);
    // The window filters the grid's keys so that Enter opens the period details.
    grid_->installEventFilter(this);
}

// The items come in pairs by kind, each periodic first and annual second. The dialog edits
// the rows; the user's Recalc computes from them.
void TcalcAmort::mnuAdjustClick(int item) {
    const QString refusal = AdjustRefusal(item);
    if (!refusal.isEmpty()) {
        ShowMessage(this, QMessageBox::Critical, refusal);
        return;
    }
    // Example: item 3 is kind 1, annual; item 4 is kind 2, periodic.
    const auto kind = static_cast<TAdjustKind>(item / 2);
    const bool annual = item % 2 == 1;
    const QModelIndex active = grid_->currentIndex();
    // With no current row the record defaults to 0, and a record outside the rows gives a selected
    // period of 0.
    const int record = active.isValid() ? model_->RecordAt(active.row()) : 0;
    std::vector<TPeriodRecord>& rows = Amort().EditablePeriods();
    const int selected =
        record >= 0 && record < static_cast<int>(rows.size()) ? rows[record].PeriodNumber : 0;
    bool changed = false;
    // changed stays false unless the dialog ran through to an accepted end.
    RunGuarded(this, [&] {
        changed = EditAdjustments(this, rows, kind, Amort().PaymentsPerYear(), selected, annual);
    });
    if (changed) {
        // Shows the year tab on show again so the grid reads the edited rows.
        KeepActiveRow(grid_, [this] { YearsChange(years_->currentIndex()); });
    }
}

void TcalcAmort::grdTransDblClick() {
    // Details are offered only on the 'All' tab, index 0.
    if (years_->currentIndex() != 0) {
        ShowMessage(this, QMessageBox::Information,
                    QStringLiteral("The 'All' year tab must be selected.\r"));
        return;
    }
    const QModelIndex active = grid_->currentIndex();
    if (!Amort().HasSchedule() || !active.isValid()) {
        return;
    }
    bool changed = false;
    RunGuarded(this, [&] {
        changed =
            EditPeriodDetails(this, Amort().EditablePeriods(), model_->RecordAt(active.row()),
                              IsActualBasis(Amort().Settings.RateBasis), Amort().PaymentsPerYear());
    });
    if (changed) {
        KeepActiveRow(grid_, [this] { YearsChange(years_->currentIndex()); });
    }
}

void TcalcAmort::mnuBalloonClick() {
    EditScheduleEvent(this, Amort().Events, TScheduleEventForm::BalloonInfo);
    // A balloon changes whether the number of payments can be entered, and the balloon item's hint
    // shows the new period.
    ApplyBalloonRule();
    ApplyHints();
}

void TcalcAmort::mnuFeesClick() {
    // Fees affect no enabling or hint, so nothing is reapplied.
    EditScheduleEvent(this, Amort().Events, TScheduleEventForm::OneTimeFees);
}

void TcalcAmort::mnuInterestOnlyClick() {
    EditScheduleEvent(this, Amort().Events, TScheduleEventForm::IntOnlyPeriods);
    // The interest-only item's hint shows the new count.
    ApplyHints();
}

}  // namespace qv
