#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/amortization/apr_info_buffer.h"
#include "core/amortization/apr_payment_stream.h"
#include "core/apr/apr_disclosure.h"
#include "core/finance/day_number.h"
#include "core/printing/page_setup.h"
#include "core/printing/report_canvas.h"
#include "core/text/locale_conventions.h"

namespace qv {

class TbufFlexAmort;

// The Truth-in-Lending disclosure statement: the creditor and borrower, the four boxed
// figures, the payment schedule, the insurance, security, filing-fee, late-charge and
// prepayment statements, and on request a blank itemization of the amount financed.
class TrptAPRDisclosure {
  public:
    // One copy, 6 lines per inch, inches, bottom margin 0.75 inch, the others 0.
    static PageSetup ReportPageSetup();

    void Setup(const TAprDisclosureFigures& figures, const TAprInfoBlock& info);
    // Filled by the caller, first run first.
    std::vector<TAprPmtRec>& PaymentStream() { return stream_; }
    const TAprDisclosureFigures& Figures() const { return figures_; }
    const TAprInfoBlock& Info() const { return info_; }

    // Draws the statement dated `today` on a canvas set up with ReportPageSetup().
    void Print(ReportCanvas& canvas, TDayNumber today,
               const LocaleConventions& locale = UserLocale()) const;

  private:
    void PrintHeading(ReportCanvas& canvas, TDayNumber today) const;
    void PrintBoxes(ReportCanvas& canvas, const LocaleConventions& locale) const;
    void PrintItemizationChoice(ReportCanvas& canvas) const;
    void PrintPaymentSchedule(ReportCanvas& canvas, const LocaleConventions& locale) const;
    void PrintInsurance(ReportCanvas& canvas) const;
    void PrintSecurity(ReportCanvas& canvas) const;
    void PrintFees(ReportCanvas& canvas, const LocaleConventions& locale) const;
    void PrintLateCharge(ReportCanvas& canvas, const LocaleConventions& locale) const;
    void PrintPrepayment(ReportCanvas& canvas) const;
    void PrintContractNote(ReportCanvas& canvas) const;
    void PrintItemization(ReportCanvas& canvas) const;

    TAprDisclosureFigures figures_;
    TAprInfoBlock info_;
    std::vector<TAprPmtRec> stream_;
};

// The statement of a calculated loan: the APR is computed, the boxed figures are the APR's
// consistent ones (total of payments = amount financed + finance charge), the payment stream
// is the schedule's runs of equal payments with their first dates written by `formatDate`,
// and the loan keeps the late-charge kind. Errors of the APR leave nothing to print.
TrptAPRDisclosure PrepareDisclosure(TbufFlexAmort& loan, const TAprInfoBlock& info,
                                    const std::function<std::string(TDayNumber)>& formatDate);

// A phone as the heading prints it: one of fewer than 5 characters, one whose fifth is a blank
// (a picture field left unfilled) and one of nothing but dashes and blanks as 12 blanks.
std::string DisclosedPhone(const std::string& phone);

// The statement's date: the month's name, the day in two digits and the year
// ("March 05 2026").
std::string DisclosureDateText(TDayNumber date);

}  // namespace qv
