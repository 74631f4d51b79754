/*
 * Solves a thirty-year loan with the amortization engine, then checks that the copy text, the
 * printed report and the CSV each carry every period record of the result. Expected texts are
 * rebuilt from the buffer's own figures with Cents, UsDate and the shared Printf and Dollars
 * helpers. The test therefore pins formatting and completeness rather than the engine's
 * arithmetic. The one exception is a check of the solved payment against the annuity formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/amortization/schedule_copy_text.h"
#include "core/amortization/schedule_csv.h"
#include "core/amortization/schedule_report.h"
#include "core/base/today.h"
#include "core/printing/recording_canvas.h"
#include "schedule_test_loans.h"

namespace qv {
namespace {

using B = TbufFlexAmort;
using test::Day;
using test::Dollars;
using test::Printf;

// A schedule figure (a whole number of ten-thousandths) in cents, halves away from zero.
long long Cents(double value) {
    // Rounding to ten-thousandths first drops binary noise, so 12.345 becomes exactly 123450
    // before the cent step.
    const long long tenThousandths = std::llround(value * 10000);
    // Adding 50 to the magnitude before dividing by 100 rounds halves up: 123450 gives 1235 cents,
    // and -12.345 gives -1235 once the sign is restored below.
    const long long magnitude = (std::llabs(tenThousandths) + 50) / 100;
    return tenThousandths < 0 ? -magnitude : magnitude;
}

// Formats a day number as mm/dd/yyyy, the date form the copy text rows are expected to use.
std::string UsDate(TDayNumber date) {
    int d = 0;
    int m = 0;
    int y = 0;
    DateToDMY(date, d, m, y);
    return Printf("%02d/%02d/%04d", m, d, y);
}

// 200,000 at 6 % over 360 monthly payments from 1 April 2026, the payment solved by the
// engine; every output shows every record of it.
TEST(CalculatedScheduleOutputs, ReportCopyTextAndCsvShowEveryRecordOfAThirtyYearLoan) {
    // Fixes today's date for the engine and the outputs, so the run does not depend on the clock.
    ScopedToday today({2026, 3, 1});
    TAccountInfo account = test::Borrower();
    TbufFlexAmort buffer(account);
    buffer.SetTitle("Amortization Schedule 2");
    buffer.SetInput(B::kPV, 200000.0);
    buffer.SetInput(B::kRate, 6.0);
    buffer.SetInput(B::kNumPmts, 360);
    // A zero payment leaves the payment for Calculate to solve.
    buffer.SetInput(B::kPmt, 0);
    buffer.SetInput(B::kOrgDate, Day(2026, 3, 1));
    buffer.SetInput(B::kFirstPmtDate, Day(2026, 4, 1));
    buffer.Calculate();
    const std::vector<TPeriodRecord>& rows = buffer.Periods();
    // Row 0 on the origination date plus the 360 payments.
    ASSERT_EQ(rows.size(), 361u);

    // The solved payment is the annuity formula's level payment to within a cent.
    const long double r = 0.005L;
    // With r = 0.005 (6 % over twelve months) the level payment is PV·r / (1 − (1+r)^−360), about
    // 1199.10.
    const long double level = 200000.0L * r / (1.0L - std::pow(1.0L + r, -360.0L));
    const double payment = buffer.CalcRecord.Value(B::kPmt);
    EXPECT_LT(std::fabs(static_cast<long double>(payment) - level), 0.01L);
    const std::string copy = ScheduleCopyText(buffer);
    EXPECT_NE(
        copy.find(Printf("%-28s %16s\r\n", "Periodic Payment?:", Dollars(Cents(payment)).c_str())),
        std::string::npos);
    // Each search starts where the previous row was found, so the rows must appear in schedule
    // order, not merely somewhere in the text.
    std::size_t at = 0;
    for (const TPeriodRecord& row : rows) {
        const std::string line = Printf(
            "%-5s\t%10s\t%20s\t%20s\t%20s\t%20s\r\n", row.Label.c_str(), UsDate(row.Date).c_str(),
            Dollars(Cents(row.Payment)).c_str(), Dollars(Cents(row.Principal)).c_str(),
            Dollars(Cents(row.Interest)).c_str(), Dollars(Cents(row.Balance)).c_str());
        at = copy.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }

    RecordingCanvas canvas(ScheduleReportPageSetup());
    PrintAmortizationSchedule(canvas, buffer, {"Pat Preparer", Day(2026, 3, 1), {}, "mm/dd/yy"});
    // Page 1 is skipped; only schedule pages are required to carry a page number.
    for (int page = 2; page <= canvas.Pages(); ++page) {
        bool numbered = false;
        for (const RecordedText& t : canvas.Texts()) {
            numbered = numbered || (t.page == page && t.text == Printf("Page: %d", page));
        }
        EXPECT_TRUE(numbered) << page;
    }
    // One block per calendar year (the year ends in December) from 2026 to 2056; the last
    // running totals hold the whole loan: its principal is the amount lent.
    std::vector<std::string> running;
    for (const std::string& line : canvas.TextLines()) {
        if (line.starts_with("Running Totals:")) {
            running.push_back(line);
        }
    }
    // Payments run from April 2026 to March 2056, which spans thirty-one December year ends.
    ASSERT_EQ(running.size(), 31u);
    long long paid = 0;
    long long interest = 0;
    for (const TPeriodRecord& row : rows) {
        // Sums stay in ten-thousandths and (sum + 50) / 100 turns them into cents, so the expected
        // totals round once at the end rather than once per row.
        paid += std::llround((row.Payment + row.ExtraPayment) * 10000);
        interest += std::llround(row.Interest * 10000);
    }
    // Dollars(20000000) is 200,000.00 in cents, the whole principal lent.
    EXPECT_EQ(running.back(), "Running Totals: " + Dollars((paid + 50) / 100) + " " +
                                  Dollars(20000000) + " " + Dollars((interest + 50) / 100));

    // Asks for rows 0 through the last index; one header record comes before the data, so the
    // record count is rows + 1.
    const auto records = test::ParseCsv(ScheduleCsv(buffer, 0, static_cast<int>(rows.size()) - 1));
    ASSERT_EQ(records.size(), rows.size() + 1);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::vector<std::string>& f = records[n + 1];
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[0], rows[n].Label);
        // Exact equality requires each CSV figure to parse back to the very double held in the
        // record; the date field f[1] is not compared.
        EXPECT_EQ(std::strtod(f[2].c_str(), nullptr), rows[n].Payment);
        EXPECT_EQ(std::strtod(f[3].c_str(), nullptr), rows[n].Principal);
        EXPECT_EQ(std::strtod(f[4].c_str(), nullptr), rows[n].Interest);
        EXPECT_EQ(std::strtod(f[5].c_str(), nullptr), rows[n].Balance);
    }
}

}  // namespace
}  // namespace qv
