/*
 * Runs the command-line amort command on a JSON loan with an adjustments list and checks the JSON
 * schedule it prints. Each run writes its input to the fixture's scratch file and calls the tool
 * with --json. Rows and totals are compared with those of the same loan without adjustments. The
 * exit codes checked are 0 for a schedule, 2 for a rejected adjustment entry with a message naming
 * it, and 1 for a method that refuses adjustments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace qv::test {
namespace {

// 200,000 at 6 % over 360 monthly payments, the payment left to solve, with `more` keys.
std::string Loan(const std::string& more) {
    // The raw string stops after the rate, so extra keys can be spliced in after a comma; an empty
    // argument yields the loan alone.
    return R"({"Term": 360, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01",
               "LoanAmount": 200000, "AnnualRate": 6)" +
           (more.empty() ? "" : ", " + more) + "}";
}

class AmortAdjustmentsCliTest : public CliScratchTest {
  protected:
    // Truncates the scratch input each time, so one fixture can run several inputs in a row.
    CliRun Run(const std::string& input) {
        std::ofstream(in_, std::ios::trunc) << input;
        return RunCli({"amort", "--in", in_.string(), "--json"});
    }

    // Expects success before parsing, and a failure prints the tool's stderr.
    nlohmann::json Schedule(const std::string& input) {
        const CliRun run = Run(input);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.Json();
    }
};

// Rows are indexed by position. Row n is period n, with row 0 ahead of the first payment, as
// LastPaymentNumber + 1 == rows.size() shows.
double Field(const nlohmann::json& result, int row, const char* name) {
    return result["rows"][static_cast<std::size_t>(row)][name].get<double>();
}

// An extra 5,000 at period 12 lowers that row's balance by exactly 5,000 against the plain
// schedule, so the loan pays off early and costs less interest.
TEST_F(AmortAdjustmentsCliTest, AnExtraPaymentShortensTheScheduleToAZeroBalance) {
    const auto plain = Schedule(Loan(""));
    const auto adjusted = Schedule(Loan(R"("adjustments": [{"period": 12, "extra": 5000}])"));
    const auto& rows = adjusted["rows"];
    EXPECT_LT(rows.size(), plain["rows"].size());
    EXPECT_DOUBLE_EQ(rows.back()["Balance"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(Field(adjusted, 12, "ExtraPayment"), 5000.0);
    EXPECT_NEAR(Field(adjusted, 12, "Balance"), Field(plain, 12, "Balance") - 5000.0, 1e-6);
    EXPECT_EQ(adjusted["results"]["LastPaymentNumber"].get<std::size_t>() + 1, rows.size());
    EXPECT_LT(adjusted["results"]["TotalInterest"].get<double>(),
              plain["results"]["TotalInterest"].get<double>());
}

// The rate becomes 8 at period 61. Period 60 still matches the plain payment, while 61 gets a
// larger, newly solved payment that 62 keeps, and the balance still ends at zero.
TEST_F(AmortAdjustmentsCliTest, ARateChangeSolvesThePaymentAgainFromItsPeriod) {
    const auto plain = Schedule(Loan(""));
    const auto adjusted = Schedule(Loan(R"("adjustments": [{"period": 61, "rate": 8}])"));
    EXPECT_DOUBLE_EQ(Field(adjusted, 60, "Payment"), Field(plain, 60, "Payment"));
    EXPECT_GT(Field(adjusted, 61, "Payment"), Field(plain, 61, "Payment"));
    EXPECT_DOUBLE_EQ(Field(adjusted, 62, "Payment"), Field(adjusted, 61, "Payment"));
    EXPECT_DOUBLE_EQ(Field(adjusted, 61, "Rate"), 8.0);
    EXPECT_DOUBLE_EQ(adjusted["rows"].back()["Balance"].get<double>(), 0.0);
}

// With RecalcAfterZero, skipping payment 10 leaves that period's whole interest accrued. The
// payment solved at 11 then exceeds the one before the skip and stays the same at 12.
TEST_F(AmortAdjustmentsCliTest, AZeroPaymentAccruesItsInterestAndTheNextPaymentIsSolvedAgain) {
    const auto adjusted =
        Schedule(Loan(R"("RecalcAfterZero": true, "adjustments": [{"period": 10, "payment": 0}])"));
    EXPECT_DOUBLE_EQ(Field(adjusted, 10, "Payment"), 0.0);
    EXPECT_GT(Field(adjusted, 10, "AccruedInterest"), 0.0);
    EXPECT_DOUBLE_EQ(Field(adjusted, 10, "AccruedInterest"), Field(adjusted, 10, "Interest"));
    EXPECT_GT(Field(adjusted, 11, "Payment"), Field(adjusted, 9, "Payment"));
    EXPECT_DOUBLE_EQ(Field(adjusted, 12, "Payment"), Field(adjusted, 11, "Payment"));
}

// Fees only add to OneTimeFees (250 + 99.5 = 349.5), and every row equals the plain schedule.
TEST_F(AmortAdjustmentsCliTest, FeesAreTotalledAndLeaveTheScheduleAlone) {
    const auto plain = Schedule(Loan(""));
    const auto adjusted =
        Schedule(Loan(R"("adjustments": [{"period": 1, "fee": 250}, {"period": 5, "fee": 99.5}])"));
    EXPECT_DOUBLE_EQ(adjusted["results"]["OneTimeFees"].get<double>(), 349.5);
    EXPECT_DOUBLE_EQ(plain["results"]["OneTimeFees"].get<double>(), 0.0);
    EXPECT_EQ(adjusted["rows"], plain["rows"]);
}

// Each malformed list must exit with 2 and name the problem, with entries counted from 1. The
// cases are an object instead of a list, a missing, zero or fractional period, a period past the
// 360 term and an unknown key. Also covered are two actions in one entry, no action, a negative
// extra, a non-number payment, a rate change at period 1 and a rate above 1000.
TEST_F(AmortAdjustmentsCliTest, ABadEntryIsBadUsageNamingIt) {
    struct Case {
        const char* Adjustments;
        const char* Named;
    };
    const Case cases[] = {
        {R"({"period": 3, "extra": 1})", "\"adjustments\""},
        {R"([{"extra": 1}])", "adjustments entry 1"},
        {R"([{"period": 2, "extra": 1}, {"period": 0, "extra": 1}])", "adjustments entry 2"},
        {R"([{"period": 361, "extra": 1}])", "from 1 to 360"},
        {R"([{"period": 2.5, "extra": 1}])", "adjustments entry 1"},
        {R"([{"period": 2, "bonus": 1}])", "unknown key \"bonus\""},
        {R"([{"period": 2, "extra": 1, "fee": 2}])", "more than one"},
        {R"([{"period": 2}])", "needs one of"},
        {R"([{"period": 2, "extra": -1}])", "adjustments entry 1 needs \"extra\""},
        {R"([{"period": 2, "payment": "x"}])", "adjustments entry 1"},
        {R"([{"period": 1, "rate": 5}])", "from period 2 on"},
        {R"([{"period": 5, "rate": 1001}])", "from 0 to 1000"},
    };
    for (const Case& c : cases) {
        const CliRun run = Run(Loan(std::string("\"adjustments\": ") + c.Adjustments));
        EXPECT_EQ(run.exitCode, 2) << c.Adjustments;
        EXPECT_NE(run.err.find(c.Named), std::string::npos) << c.Adjustments << ": " << run.err;
    }
}

// AmortMethod 5 with an adjustment exits 1, not the 2 of bad usage, and reports the refusal in the
// JSON error field.
TEST_F(AmortAdjustmentsCliTest, RuleOf78sRefusesAdjustments) {
    const CliRun run =
        Run(Loan(R"("AmortMethod": 5, "adjustments": [{"period": 12, "extra": 5000}])"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.Json()["error"].get<std::string>().find("does not support"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
