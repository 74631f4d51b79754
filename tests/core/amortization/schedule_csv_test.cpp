/*
 * Tests that ScheduleCsv writes a clamped range of period rows as CRLF-separated CSV that ParseCsv
 * reads back exactly. The fixture builds a monthly ledger and then overwrites some figures and
 * labels with hard cases. One test round-trips many ranges row by row, and the other checks the
 * raw quoting.
 */
#include "core/amortization/schedule_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/today.h"
#include "schedule_test_loans.h"

namespace qv {
namespace {

using test::Day;
using test::ParseCsv;

class ScheduleCsvTest : public ::testing::Test {
  protected:
    ScheduleCsvTest() {
        test::SetPeriods(buffer_,
                         test::MonthlyLedger(1000000, 86656, 4, Day(2026, 3, 15), 2026, 5));
        std::vector<TPeriodRecord>& rows = buffer_.EditablePeriods();
        // Figures no short decimal writes exactly, and labels that need quoting.
        rows[1].Payment = 0.1 + 0.2;
        rows[1].Interest = 1.0 / 3.0;
        rows[2].Principal = 123456789.01234567;
        // Negative zero compares equal to zero, so the signbit check below is what proves its sign
        // survives.
        rows[2].Balance = -0.0;
        // 5e-324 is the smallest positive subnormal double, so it fails the exact comparison
        // unless every digit is written out.
        rows[3].Interest = 5e-324;
        rows[3].Label = "3,\"a\"";
        rows[4].Label = "two\r\nlines";
        // A missing date must come out as an empty field, matching the "" entry of isoDates.
        rows[4].Date = kNoDate;
    }

    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_;
    TbufFlexAmort buffer_{account_};
};

TEST_F(ScheduleCsvTest, ReadsBackToTheRowsOfTheRange) {
    const std::vector<TPeriodRecord>& rows = buffer_.Periods();
    const std::string isoDates[] = {"2026-03-15", "2026-05-01", "2026-06-01", "2026-07-01", ""};
    struct Range {
        int First;
        int Last;
        int From;
        int To;
    };
    // First and Last are requested, and From and To are the rows expected after clamping: {-5,1}
    // gives 0..1 and {3,99} gives 3..4. The ranges {3,2} and {7,9} have To = From - 1, so only the
    // header comes back.
    const Range ranges[] = {{0, 4, 0, 4}, {1, 3, 1, 3}, {-5, 1, 0, 1}, {3, 99, 3, 4},
                            {2, 2, 2, 2}, {3, 2, 3, 2}, {7, 9, 7, 6}};
    for (const Range& r : ranges) {
        const auto records = ParseCsv(ScheduleCsv(buffer_, r.First, r.Last));
        // One header record plus To - From + 1 data rows; for {1,3} that is 1 + 3 = 4.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(r.To - r.From + 2));
        EXPECT_EQ(records[0], (std::vector<std::string>{"#/YR", "Date", "Payment", "Principal",
                                                        "Interest", "Balance"}));
        for (int n = r.From; n <= r.To; ++n) {
            const std::vector<std::string>& f = records[n - r.From + 1];
            ASSERT_EQ(f.size(), 6u);
            const TPeriodRecord& row = rows[n];
            EXPECT_EQ(f[0], row.Label);
            EXPECT_EQ(f[1], isoDates[n]);
            const double figures[] = {row.Payment, row.Principal, row.Interest, row.Balance};
            for (int k = 0; k < 4; ++k) {
                const double read = std::strtod(f[2 + k].c_str(), nullptr);
                // Exact equality only holds if each double is written with enough digits to read
                // back bit for bit.
                EXPECT_EQ(read, figures[k]) << f[2 + k];
                EXPECT_EQ(std::signbit(read), std::signbit(figures[k])) << f[2 + k];
            }
        }
    }
}

TEST_F(ScheduleCsvTest, QuotesOnlyTheFieldsThatNeedIt) {
    const std::string csv = ScheduleCsv(buffer_, 0, 4);
    // rfind with a start of 0 checks that the text begins with this prefix.
    EXPECT_EQ(csv.rfind("#/YR,Date,Payment,Principal,Interest,Balance\r\nInit/1,2026-03-15,", 0),
              0u);
    // The label is quoted because it holds a comma, and each of its quotes is doubled.
    EXPECT_NE(csv.find("\r\n\"3,\"\"a\"\"\",2026-07-01,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n\"two\r\nlines\",,"), std::string::npos);
    // A plain label such as "1/1" must be written without quotes.
    EXPECT_EQ(csv.find("\"1/1\""), std::string::npos);
    EXPECT_NE(csv.find("\r\n1/1,2026-05-01,"), std::string::npos);
}

}  // namespace
}  // namespace qv
