/*
 * Builds the APR detail window's copy text by appending one formatted field at a time to a single
 * string, in a fixed order. Each line pairs a left field ending in a tab with a right field ending
 * in CRLF. The two rates close the text on a line of their own.
 */
#include "core/amortization/apr_detail_text.h"

#include "core/text/text_format.h"

namespace qv {

std::string AprDetailCopyText(const TAprDetail& d,
                              const std::function<std::string(TDayNumber)>& formatDate,
                              const LocaleConventions& locale) {
    std::string text = "APR Detail\r\n\r\n";
    // Left half of a line: the label padded to 25 characters, the amount in a 16-character money
    // field with two decimals, then a tab before the right half.
    const auto left = [&](const char* label, double money) {
        text += FormatText("%-25s %16.2m\t", {label, money}, locale);
    };
    // The right-half helpers pad the label to 28 characters and end the line with CRLF. They
    // differ only in how the value is written.
    const auto money = [&](const char* label, double value) {
        text += FormatText("%-28s %16.2m\r\n", {label, value}, locale);
    };
    const auto date = [&](const char* label, TDayNumber value) {
        text += FormatText("%-28s %16s\r\n", {label, formatDate(value)}, locale);
    };
    const auto count = [&](const char* label, std::int32_t value) {
        text += FormatText("%-28s %16d\r\n", {label, value}, locale);
    };
    left("Amount of Loan:", d.AmountOfLoan);
    money("Total of Payments:", d.TotalOfPayments);
    left("Total One Time Fees:", d.TotalOneTimeFees);
    date("Origination Date:", d.OriginationDate);
    left("Points:", d.Points);
    date("1st Payment Date:", d.FirstPaymentDate);
    left("Net Amount Financed:", d.NetAmountFinanced);
    count("Days to First Payment:", d.DaysToFirstPayment);
    left("Odd Day's Interest:", d.OddDaysInterest);
    count("Odd Days to First Period:", d.OddDaysToFirstPeriod);
    left("Total Finance Charge:", d.TotalFinanceCharge);
    count("Unit Periods to First:", d.UnitPeriodsToFirst);
    left("First Payment Amount:", d.FirstPaymentAmount);
    // The fractional period is a right half written inline, because it takes four decimals instead
    // of the money format.
    text += FormatText("%-28s %16.4n\r\n", {"Fractional Period:", d.FractionalPeriod}, locale);
    left("Regular Payment Amt:", d.RegularPaymentAmount);
    date("Last Payment Date:", d.LastPaymentDate);
    left("Last Payment Amount:", d.LastPaymentAmount);
    count("Days to Maturity:", d.DaysToMaturity);
    left("Balloon Pmt Interest:", d.BalloonPaymentInterest);
    count("Payments Per Year:", d.PaymentsPerYear);
    left("Balloon Payment Prin:", d.BalloonPaymentPrincipal);
    count("Number of Regular Periods:", d.NumberOfRegularPeriods);
    left("Balloon Payment Total:", d.BalloonPaymentTotal);
    // The first CRLF ends the last pair and the other two leave two empty lines before the rates.
    text += FormatText("%-28s %16d\r\n\r\n\r\n",
                       {"Balloon at Payment Number:", d.BalloonAtPaymentNumber}, locale);
    text += FormatText("%-25s %16.4n\t", {"Quoted Nominal Rate (%):", d.QuotedNominalRate}, locale);
    text += FormatText("%-28s %16.4n\r\n", {"Disclosed Rate (APR) (%):", d.DisclosedRate}, locale);
    return text;
}

}  // namespace qv
