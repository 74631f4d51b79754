/*
 * Turns a TAprDetail into a list of labelled, formatted fields and prints that list in two
 * columns. AprDetailFields formats money to two decimals, counts as integers, and the fractional
 * period and both rates to four decimals. Dates go through the caller's formatDate. Consecutive
 * list entries pair up as the left and right halves of one printed line, so the list order is the
 * page layout.
 */
#include "core/amortization/apr_detail_report.h"

#include "core/printing/report_layout.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

// Page positions: the left label starts at 0.75 and its value ends at 4.0; the right label starts
// at 4.5 and its value ends at 7.5.
constexpr double kLeftLabel = 0.75;
constexpr double kLeftValueEnd = 4.0;
constexpr double kRightLabel = 4.5;
constexpr double kRightValueEnd = 7.5;

}  // namespace

AprDetailFieldList AprDetailFields(const TAprDetail& d,
                                   const std::function<std::string(TDayNumber)>& formatDate,
                                   const LocaleConventions& locale) {
    // Each helper sets the display and print labels to the same text; only odd days interest gets
    // a different print label.
    const auto money = [&](std::string_view label, double value) {
        return AprDetailField{label, label, FormatText("%.2m", {value}, locale)};
    };
    const auto count = [&](std::string_view label, std::int32_t value) {
        return AprDetailField{label, label, FormatText("%d", {value}, locale)};
    };
    const auto date = [&](std::string_view label, TDayNumber value) {
        return AprDetailField{label, label, formatDate(value)};
    };
    const auto fourDecimals = [&](std::string_view label, long double value) {
        return AprDetailField{label, label, FormatText("%.4n", {value}, locale)};
    };
    // Built first, so its print label can change before it is moved into the list.
    AprDetailField oddInterest = money("Odd Days Interest:", d.OddDaysInterest);
    oddInterest.printLabel = "Odd Day's Interest:";
    // Even entries print on the left and odd ones on the right; for example, Amount of Loan shares
    // a line with Total of Payments.
    return {{
        money("Amount of Loan:", d.AmountOfLoan),
        money("Total of Payments:", d.TotalOfPayments),
        money("Total One Time Fees:", d.TotalOneTimeFees),
        date("Origination Date:", d.OriginationDate),
        money("Points:", d.Points),
        date("1st Payment Date:", d.FirstPaymentDate),
        money("Net Amount Financed:", d.NetAmountFinanced),
        count("Days to First Payment:", d.DaysToFirstPayment),
        std::move(oddInterest),
        count("Odd Days to First Period:", d.OddDaysToFirstPeriod),
        money("Total Finance Charge:", d.TotalFinanceCharge),
        count("Unit Periods to First:", d.UnitPeriodsToFirst),
        money("First Payment Amount:", d.FirstPaymentAmount),
        fourDecimals("Fractional Period:", d.FractionalPeriod),
        money("Regular Payment Amt:", d.RegularPaymentAmount),
        date("Last Payment Date:", d.LastPaymentDate),
        money("Last Payment Amount:", d.LastPaymentAmount),
        count("Days to Maturity:", d.DaysToMaturity),
        money("Balloon Pmt Interest:", d.BalloonPaymentInterest),
        count("Payments Per Year:", d.PaymentsPerYear),
        money("Balloon Payment Prin:", d.BalloonPaymentPrincipal),
        count("Number of Regular Periods:", d.NumberOfRegularPeriods),
        money("Balloon Payment Total:", d.BalloonPaymentTotal),
        count("Balloon at Payment Number:", d.BalloonAtPaymentNumber),
        fourDecimals("Quoted Nominal Rate (%):", d.QuotedNominalRate),
        fourDecimals("Disclosed Rate (APR) (%):", d.DisclosedRate),
    }};
}

PageSetup AprDetailPageSetup() {
    // A half-unit top margin, one at the bottom, 0.3 on the left and none on the right.
    return StandardPageSetup({.top = 0.5, .bottom = 1, .left = 0.3, .right = 0});
}

void PrintAprDetail(ReportCanvas& canvas, const TAprDetail& detail,
                    const std::function<std::string(TDayNumber)>& formatDate,
                    const LocaleConventions& locale) {
    canvas.SetFont("Courier New", 10);
    PrintReportTitle(canvas, "APR Detail");
    const AprDetailFieldList fields = AprDetailFields(detail, formatDate, locale);
    // Reads fields[pair + 1], so the list must have an even length; its 26 fields give 13 lines.
    for (std::size_t pair = 0; pair < fields.size(); pair += 2) {
        const AprDetailField& left = fields[pair];
        const AprDetailField& right = fields[pair + 1];
        canvas.PrintLeft(left.printLabel, kLeftLabel);
        canvas.PrintRight(left.value, kLeftValueEnd);
        canvas.PrintLeft(right.printLabel, kRightLabel);
        canvas.PrintRight(right.value, kRightValueEnd);
        canvas.NewLine();
    }
}

}  // namespace qv
