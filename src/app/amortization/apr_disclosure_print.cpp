/*
 * Prints the APR disclosure statement of a loan. RunAprDisclosure checks that the loan has a
 * schedule, asks for the borrower, creditor and requirements in TfrmAprInfo, builds the statement
 * from the loan and the accepted block, and hands it to a report system that SetUpDisclosureReport
 * has given the page set-up and the drawing callback.
 */
#include "app/amortization/apr_disclosure_print.h"

#include "app/amortization/apr_info_dialog.h"
#include "app/printing/report_system.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "core/amortization/apr_disclosure_report.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/calculators/entry_mask.h"
#include "core/calculators/masks.h"
#include "core/finance/day_number.h"

namespace qv {

void SetUpDisclosureReport(ReportObject& report, const TrptAPRDisclosure& statement) {
    report.Setup() = TrptAPRDisclosure::ReportPageSetup();
    // The statement is captured by reference, and today's date is taken each time the callback
    // draws, not when it is set up.
    report.SetOnPrint(
        [&statement](ReportCanvas& canvas) { statement.Print(canvas, DayNumberOf(Today())); });
}

void RunAprDisclosure(QWidget* owner, TbufFlexAmort& loan) {
    // Without a schedule the command returns without a message.
    if (!loan.HasSchedule()) {
        return;
    }
    TfrmAprInfo dialog(loan.AccountInfo(), AppObjects().RegIni(), owner);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The statement is a local of this lambda, so it outlives report.Execute, as
    // SetUpDisclosureReport requires.
    RunGuarded(owner, [owner, &loan, &dialog] {
        const EntryMask dates(AppObjects().Masks().DatePicture(true));
        const TrptAPRDisclosure statement = PrepareDisclosure(
            loan, dialog.Block(), [&dates](TDayNumber date) { return dates.Format(date); });
        TReportSystem report;
        SetUpDisclosureReport(report, statement);
        report.Execute(owner);
    });
}

}  // namespace qv
