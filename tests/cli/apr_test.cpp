/*
 * Runs the apr command on cash flows, and the amort command with --apr, and checks both against
 * Regulation Z Appendix J examples. AppendixJExample builds the apr input from one advance,
 * optional single payments and a regular series stepping by months. Run writes that JSON to the
 * scratch file and passes the command and its words. Further tests cover the unit period chosen
 * for a single payment, the disclosure tolerance for regular and irregular transactions, refused
 * input, and the fees and advances the amort disclosure takes in.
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

using Json = nlohmann::json;

class AprCliTest : public CliScratchTest {
  protected:
    // Writes the input over the scratch file and runs the command on it; the words default to
    // --json, and an empty list gives text output.
    CliRun Run(const std::string& command, const Json& input,
               const std::vector<std::string>& words = {"--json"}) {
        std::ofstream(in_, std::ios::trunc) << input.dump();
        std::vector<std::string> args = {command, "--in", in_.string()};
        args.insert(args.end(), words.begin(), words.end());
        return RunCli(args);
    }
};

// Rounds a percent to two places to compare with the published figures, for instance 9.6912 to
// 9.69.
double TwoDecimals(double percent) {
    return std::round(percent * 100.0) / 100.0;
}

std::string IsoDate(int year, int month, int day) {
    char text[40];
    // Zero-pads to the YYYY-MM-DD form the commands read.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// A Regulation Z, Appendix J example: one advance, a regular series of payments stepping by
// whole months, and any single payments besides them.
struct AppendixJExample {
    const char* name;
    double advance;
    std::string advanceDate;
    // Passed unchanged as unit_period.
    int unitPeriod;
    // Payments apart from the series, each a date and an amount; Input lists them before the
    // series.
    std::vector<std::pair<std::string, double>> single;
    // Number of series payments; zero leaves only the single payments, as in the (c)(5) examples.
    int count;
    double amount;
    int firstYear;
    int firstMonth;
    int firstDay;
    // Months between series payments.
    int months;
    double publishedApr;

    Json Input() const {
        Json payments = Json::array();
        for (const auto& [date, paid] : single) {
            payments.push_back({{"amount", paid}, {"date", date}});
        }
        for (int k = 0; k < count; ++k) {
            // Counts months from year 0 so the step can carry across years: for c1i, 1978 × 12 + 2
            // − 1 = 23737 is February 1978, and k = 23 gives 23760, January 1980.
            const int index = firstYear * 12 + firstMonth - 1 + k * months;
            payments.push_back(
                {{"amount", amount}, {"date", IsoDate(index / 12, index % 12 + 1, firstDay)}});
        }
        return {{"advances", {{{"amount", advance}, {"date", advanceDate}}}},
                {"payments", payments},
                {"unit_period", unitPeriod}};
    }
};

const AppendixJExample kExamples[] = {
    {"c1i_MonthlyRegularFirstPeriod", 5000, "1978-01-10", 6, {}, 24, 230, 1978, 2, 10, 1, 9.69},
    {"c1ii_MonthlyLongFirstPeriod", 6000, "1978-02-10", 6, {}, 36, 200, 1978, 4, 1, 1, 11.82},
    {"c4ii_BimonthlyIrregularFirstAndFinal",
     8000,
     "1978-01-10",
     7,
     {{"1978-02-01", 449.36}, {"1981-06-01", 200}},
     18,
     465,
     1978,
     4,
     1,
     2,
     7.68},
    {"c5i_SinglePaymentNotWholeMonths",
     1000,
     "1978-01-03",
     1,
     {{"1978-09-15", 1080}},
     0,
     0,
     1978,
     1,
     1,
     1,
     11.45},
    {"c5ii_SinglePaymentWholeMonths",
     1000,
     "1978-01-15",
     6,
     {{"1978-07-15", 1044}},
     0,
     0,
     1978,
     1,
     1,
     1,
     8.80},
};

TEST_F(AprCliTest, ReproducesTheAppendixJExamples) {
    for (const AppendixJExample& example : kExamples) {
        SCOPED_TRACE(example.name);
        const CliRun run = Run("apr", example.Input());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_DOUBLE_EQ(TwoDecimals(run.Json()["apr_percent"].get<double>()),
                         example.publishedApr);
        // No disclosed_apr is given, so there is nothing to judge and within_tolerance is null.
        EXPECT_TRUE(run.Json()["within_tolerance"].is_null());
    }
}

TEST_F(AprCliTest, ASinglePaymentCountsItsTermAsTheUnitPeriod) {
    Json input = kExamples[3].Input();
    // Without a unit_period, the single payment of c5i counts its 255 days from 3 January to 15
    // September 1978 as the unit period, giving 365 / 255 periods per year.
    input.erase("unit_period");
    const CliRun days = Run("apr", input);
    ASSERT_EQ(days.exitCode, 0) << days.err;
    EXPECT_DOUBLE_EQ(days.Json()["unit_periods_per_year"].get<double>(), 365.0 / 255.0);
    // With unit_period 6 kept, the six-month term of c5ii is still the unit, so two per year; the
    // 24-payment series of c1i gives 12.
    const CliRun months = Run("apr", kExamples[4].Input());
    EXPECT_DOUBLE_EQ(months.Json()["unit_periods_per_year"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(Run("apr", kExamples[0].Input()).Json()["unit_periods_per_year"].get<double>(),
                     12.0);
}

TEST_F(AprCliTest, ToleranceIsAnEighthOfAPointForRegularAndAQuarterForIrregular) {
    struct Case {
        double disclosed;
        const char* kind;
        bool within;
    };
    // The APR of example (c)(1)(i) is 9.69 %.
    const Case cases[] = {{9.80, "regular", true},   {9.85, "regular", false},
                          {9.85, "irregular", true}, {9.40, "irregular", false},
                          {9.58, "regular", true},   {9.55, "regular", false}};
    // Against 9.69: 9.80 and 9.58 are about 0.11 off, inside the eighth of a point for regular;
    // 9.85 is about 0.16 off, outside that but inside the quarter for irregular; 9.55 at about
    // 0.14 and 9.40 at about 0.29 fall outside their bands.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disclosed);
        Json input = kExamples[0].Input();
        input["disclosed_apr"] = c.disclosed;
        input["kind"] = c.kind;
        const CliRun run = Run("apr", input);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.Json()["within_tolerance"].get<bool>(), c.within);
    }
}

TEST_F(AprCliTest, RefusesBadInputAndReportsUnsolvableFlows) {
    Json missingUnit = kExamples[0].Input();
    missingUnit.erase("unit_period");
    // A missing unit_period and an unknown kind are usage errors with exit 2, while a zero advance
    // is read but cannot be solved, so it exits 1 with the IRR message.
    EXPECT_EQ(Run("apr", missingUnit).exitCode, 2);
    Json badKind = kExamples[0].Input();
    badKind["kind"] = "odd";
    EXPECT_EQ(Run("apr", badKind).exitCode, 2);
    Json nothingLent = kExamples[0].Input();
    nothingLent["advances"][0]["amount"] = 0;
    const CliRun run = Run("apr", nothingLent);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.Json()["error"], "Sorry, can't derive IRR.");
}

// The same loans as schedules: the payment given, the rate solved, no odd-days interest.
TEST_F(AprCliTest, AmortDisclosesTheAppendixJAprOfTheSameLoans) {
    struct Loan {
        const char* name;
        Json input;
        double publishedApr;
    };
    const Loan loans[] = {
        {"c1i",
         {{"Term", 24},
          {"LoanAmount", 5000},
          {"PeriodicPayment", 230},
          {"OrigDate", "1978-01-10"},
          {"FirstPmtDate", "1978-02-10"}},
         9.69},
        {"c1ii",
         {{"Term", 36},
          {"LoanAmount", 6000},
          {"PeriodicPayment", 200},
          {"OrigDate", "1978-02-10"},
          {"FirstPmtDate", "1978-04-01"}},
         11.82},
        {"c5i",
         {{"Term", 1},
          {"LoanAmount", 1000},
          {"PeriodicPayment", 1080},
          {"PaymentPeriod", 1},
          {"CompoundingPeriod", 1},
          {"OrigDate", "1978-01-03"},
          {"FirstPmtDate", "1978-09-15"}},
         11.45},
        {"c5ii",
         {{"Term", 1},
          {"LoanAmount", 1000},
          {"PeriodicPayment", 1044},
          {"OrigDate", "1978-01-15"},
          {"FirstPmtDate", "1978-07-15"}},
         8.80},
    };
    for (const Loan& loan : loans) {
        SCOPED_TRACE(loan.name);
        Json input = loan.input;
        // Set on each copy rather than in the table so every case gets them; the given payment
        // with no AnnualRate makes the rate the input solved.
        input["OddInterestWhen"] = 0;
        input["LastPeriodAdjust"] = 0;
        const CliRun run = Run("amort", input, {"--json", "--apr"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json result = run.Json();
        EXPECT_EQ(result["solved"], "AnnualRate");
        EXPECT_DOUBLE_EQ(TwoDecimals(result["apr"]["APR"].get<double>()), loan.publishedApr);
        const Json& box = result["apr"]["Disclosure"];
        // The disclosure box must add up: total of payments equals amount financed plus finance
        // charge.
        EXPECT_NEAR(box["TotalOfPayments"].get<double>(),
                    box["AmountFinanced"].get<double>() + box["FinanceCharge"].get<double>(), 1e-9);
        // With no fees, the net amount financed is the loan amount itself.
        EXPECT_DOUBLE_EQ(result["apr"]["NetAmountFinanced"].get<double>(),
                         loan.input["LoanAmount"].get<double>());
    }
}

TEST_F(AprCliTest, AmortAprNeedsJsonAndGivesEveryDetailFigure) {
    const Json loan = {{"Term", 12},
                       {"LoanAmount", 1000},
                       {"AnnualRate", 12},
                       {"OrigDate", "2026-03-01"},
                       {"FirstPmtDate", "2026-04-01"}};
    // --apr without --json is a usage error.
    EXPECT_EQ(Run("amort", loan, {"--apr"}).exitCode, 2);
    const CliRun run = Run("amort", loan, {"--json", "--apr"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The apr object carries 28 detail figures; with no fees and monthly payments, the APR is the
    // 12 % note rate.
    EXPECT_EQ(run.Json()["apr"].size(), 28u);
    EXPECT_DOUBLE_EQ(TwoDecimals(run.Json()["apr"]["APR"].get<double>()), 12.00);
    EXPECT_EQ(run.Json()["apr"]["PaymentsPerYear"], 12);

    // One-time fees come off the amount financed.
    Json withFee = loan;
    withFee["adjustments"] = Json::array({{{"period", 1}, {"fee", 25}}});
    const CliRun fee = Run("amort", withFee, {"--json", "--apr"});
    ASSERT_EQ(fee.exitCode, 0) << fee.err;
    EXPECT_DOUBLE_EQ(fee.Json()["apr"]["TotalOneTimeFees"].get<double>(), 25.0);
    // The fee of 25 leaves 1000 − 25 = 975 financed against the same payments, so the APR rises
    // above 16 %.
    EXPECT_DOUBLE_EQ(fee.Json()["apr"]["Disclosure"]["AmountFinanced"].get<double>(), 975.0);
    EXPECT_GT(fee.Json()["apr"]["APR"].get<double>(), 16.0);

    // A later advance is lent too: it joins the amount financed, and the APR stays the rate
    // the schedule charges on it.
    Json advanced = loan;
    advanced["adjustments"] = Json::array({{{"period", 3}, {"advance", 500}}});
    const CliRun more = Run("amort", advanced, {"--json", "--apr"});
    ASSERT_EQ(more.exitCode, 0) << more.err;
    const Json result = more.Json();
    const Json& box = result["apr"]["Disclosure"];
    // The advance of 500 at period 3 adds to the 1000 lent, so 1500 is financed, and the APR stays
    // within 0.01 of 12 %.
    EXPECT_DOUBLE_EQ(box["AmountFinanced"].get<double>(), 1500.0);
    EXPECT_NEAR(box["TotalOfPayments"].get<double>(),
                box["AmountFinanced"].get<double>() + box["FinanceCharge"].get<double>(), 1e-9);
    EXPECT_NEAR(result["apr"]["APR"].get<double>(), 12.0, 0.01);
}

TEST_F(AprCliTest, TextOutputNamesTheRate) {
    const CliRun run = Run("apr", kExamples[0].Input(), {});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Text output starts with the APR line.
    EXPECT_EQ(run.out.rfind("APR (%):", 0), 0u);
}

}  // namespace
}  // namespace qv::test
