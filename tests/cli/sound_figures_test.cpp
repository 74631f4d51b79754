/*
 * Checks through the amort and loan subcommands that solved figures hold up. Payments solved under
 * actual-day bases retire the loan, and rates are solved past their four shown decimals. Payments
 * and interest come out in whole cents with half-cent ties rounded up, due dates keep to short
 * months, odd days are charged, and too long a term is refused. Amort lays a loan's settings over
 * the fixture's defaults, writes them to a scratch JSON file and reads the schedule back. A failed
 * run records a failure and yields an empty object, so later at() lookups throw and end that test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace qv::test {
namespace {

using Json = nlohmann::json;

// One amortization schedule through "quorvant-cli amort --json", from the loan's inputs with
// the ordinary settings: no odd-days interest, no short-period reduction, the last payment
// increased or reduced to retire the loan.
class SoundFiguresCli : public CliScratchTest {
  protected:
    Json Amort(const Json& loan) const {
        Json in = {{"OddInterestWhen", 0},        {"OddInterestCalc", 0},
                   {"ShortInterestPaid", 0},      {"MonthEndAdjust", 0},
                   {"LastPeriodAdjust", 1},       {"OrigDate", "2026-01-01"},
                   {"FirstPmtDate", "2026-02-01"}};
        // update replaces a default with any key the loan gives, so a case may set its own dates
        // or odd-interest settings.
        in.update(loan);
        const CliRun run =
            RunCli({"amort", "--in", Write("loan.json", in.dump()).string(), "--json"});
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return run.exitCode == 0 ? run.Json() : Json::object();
    }
};

// at() throws when "results" or the key is absent, which gtest reports as a failure of the test.
double Result(const Json& schedule, const char* key) {
    return schedule.at("results").at(key).get<double>();
}

Json Loan(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"loan"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back("--json");
    const CliRun run = RunCli(all);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? run.Json() : Json::object();
}

// 100,000 at 12 % over 360 months: under every actual-day basis the solved payment retires
// the loan, where it used to leave 44-49 % of it for the last payment.
TEST_F(SoundFiguresCli, PaymentsSolvedUnderActualBasesRetireTheLoan) {
    for (int basis : {3, 4, 5}) {
        const Json s = Amort(
            {{"LoanAmount", 100000}, {"AnnualRate", 12}, {"Term", 360}, {"RateBasis", basis}});
        // A small LastAdjustment means the final payment is close to the others, so the solved
        // level payment nearly retires the loan.
        EXPECT_LT(std::fabs(Result(s, "LastAdjustment")), 20.0) << basis;
        EXPECT_GT(Result(s, "PeriodicPayment"), 1028.0) << basis;
    }
}

// The loan equation under the daily bases uses the rate of an average month.
TEST_F(SoundFiguresCli, TheLoanEquationConvertsDailyBasesToTheRatePerPayment) {
    // Indexed by basis − 3: Actual/360 (3) gives more than the 1028.61 of 1 % a month, which
    // Actual/365 (4) and Actual/Actual (5) match.
    const double expected[] = {1041.52, 1028.61, 1028.61};
    for (int basis : {3, 4, 5}) {
        const Json r = Loan({"--amount", "100000", "--rate", "12", "--payments", "360", "--basis",
                             std::to_string(basis)});
        EXPECT_DOUBLE_EQ(r.at("payment").get<double>(), expected[basis - 3]) << basis;
    }
}

// Loan options, and the rate to four decimals they must solve to.
struct TRateCase {
    std::vector<std::string> Args;
    double Shown;
};

TEST_F(SoundFiguresCli, RatesAreSolvedToFullPrecision) {
    const TRateCase cases[] = {
        {{"--amount", "100000", "--payment", "1028.61", "--payments", "360"}, 12.0},
        {{"--amount", "287396.65", "--payment", "505.85", "--payments", "730", "--frequency",
          "Daily", "--compounding", "Daily"},
         26.179},
        {{"--amount", "397801.59", "--payment", "304.93", "--payments", "2190", "--frequency",
          "Daily", "--compounding", "Daily"},
         19.0601},
        {{"--amount", "136056.82", "--payment", "18951.63", "--payments", "440", "--frequency",
          "Semiannually", "--compounding", "Continuous", "--timing", "advance"},
         30.0},
    };
    for (const TRateCase& c : cases) {
        EXPECT_DOUBLE_EQ(Loan(c.Args).at("rate").get<double>(), c.Shown) << c.Args[1];
    }
    // The schedule solved for the rate ends with a last payment within cents of the others.
    const Json s = Amort({{"LoanAmount", 100000}, {"PeriodicPayment", 1028.61}, {"Term", 360}});
    EXPECT_NEAR(Result(s, "AnnualRate"), 11.99997, 0.000005);
    EXPECT_LT(std::fabs(Result(s, "LastAdjustment")), 1.0);
    // No rate balances a first payment in advance that alone repays the loan.
    const CliRun none = RunCli({"loan", "--amount", "1000", "--payment", "1000", "--payments", "12",
                                "--timing", "advance"});
    // Only the message is pinned, not the exit code, as long as it is not 0.
    EXPECT_NE(none.exitCode, 0);
    EXPECT_NE(none.err.find("Can't solve for rate."), std::string::npos) << none.err;
}

TEST_F(SoundFiguresCli, PaymentsAreRoundedOnce) {
    // Expected to the exact cent: a payment rounded at an inner step and then again could land a
    // cent away.
    EXPECT_DOUBLE_EQ(Loan({"--amount", "200000", "--rate", "7", "--payments", "360"})
                         .at("payment")
                         .get<double>(),
                     1330.60);
    EXPECT_DOUBLE_EQ(
        Loan({"--amount", "969901.73", "--rate", "11.03", "--payments", "2", "--frequency",
              "Semiannually", "--compounding", "BiWeekly", "--timing", "advance"})
            .at("payment")
            .get<double>(),
        498291.73);
}

TEST_F(SoundFiguresCli, HalfCentTiesRoundUp) {
    // 393255.60 × 5 % / 12 = 1638.565 exactly, a half-cent tie that must round up to 1638.57.
    const Json s = Amort({{"LoanAmount", 393255.60}, {"AnnualRate", 5}, {"Term", 360}});
    EXPECT_DOUBLE_EQ(s.at("rows").at(1).at("Interest").get<double>(), 1638.57);
}

TEST_F(SoundFiguresCli, EveryMonthHoldsOneDueDate) {
    // Payments fall on the 29th: February 2025 has none, so that payment falls on the 28th, and
    // March goes back to the 29th instead of staying on the 28th. The fourteenth payment lands in
    // February 2026, again on the 28th.
    const Json s = Amort({{"LoanAmount", 10000},
                          {"AnnualRate", 6},
                          {"Term", 14},
                          {"OrigDate", "2024-12-29"},
                          {"FirstPmtDate", "2025-01-29"}});
    const char* expected[] = {"2025-01-29", "2025-02-28", "2025-03-29", "2025-04-29"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.at("rows").at(k + 1).at("Date"), expected[k]);
    }
    EXPECT_EQ(s.at("rows").at(14).at("Date"), "2026-02-28");
}

TEST_F(SoundFiguresCli, TwiceMonthlyOddDaysAreCharged) {
    const Json s = Amort({{"LoanAmount", 100000},
                          {"AnnualRate", 12},
                          {"Term", 48},
                          {"PaymentPeriod", 4},
                          {"CompoundingPeriod", 4},
                          {"OrigDate", "2026-01-10"},
                          {"OddInterestCalc", 2},
                          {"OddInterestWhen", 1}});
    // Seven odd days at 100000 × 12 % / 360 ≈ 33.33 a day make 233.33.
    EXPECT_DOUBLE_EQ(Result(s, "OddInterest"), 233.33);
    EXPECT_EQ(Result(s, "OddDaysCount"), 7);
}

TEST_F(SoundFiguresCli, PrepaidPrincipalAcceleratesTheFirstCalculation) {
    const Json s =
        Amort({{"LoanAmount", 100000}, {"AnnualRate", 6}, {"Term", 360}, {"AccelMethod", 2}});
    // With AccelMethod 2 the schedule ends at 216 rows instead of running the 360-payment term.
    EXPECT_EQ(s.at("rows").size(), 216u);
    EXPECT_DOUBLE_EQ(Result(s, "TotalInterest"), 66550.85);
}

TEST_F(SoundFiguresCli, PaymentsAndInterestAreWholeCents) {
    const Json balloon = Amort({{"LoanAmount", 100000},
                                {"AnnualRate", 8},
                                {"Term", 360},
                                {"BalloonAmount", 95803.97},
                                {"BalloonPeriod", 60}});
    EXPECT_DOUBLE_EQ(Result(balloon, "PeriodicPayment"), 733.76);
    const Json digits =
        Amort({{"LoanAmount", 1234.56}, {"AnnualRate", 17}, {"Term", 12}, {"AmortMethod", 5}});
    for (const Json& s : {balloon, digits}) {
        for (const Json& row : s.at("rows")) {
            for (const char* key : {"Payment", "Interest"}) {
                // Scaled to cents, each figure must sit within 1e-6 of a whole number, which
                // allows only binary rounding error.
                const double cents = row.at(key).get<double>() * 100.0;
                EXPECT_NEAR(cents, std::round(cents), 1e-6) << key << " " << row.dump();
            }
        }
    }
}

TEST_F(SoundFiguresCli, ATermTooLongSaysSo) {
    const CliRun run = RunCli({"amort", "--in",
                               Write("long.json", R"({"LoanAmount": 100000, "AnnualRate": 8,
                                   "Term": 40000, "PaymentPeriod": 1, "OrigDate": "2026-01-01",
                                   "FirstPmtDate": "2026-01-02"})")
                                   .string()});
    EXPECT_NE(run.exitCode, 0);
    // Both streams are searched, so the test holds whichever one carries the message.
    EXPECT_NE((run.out + run.err).find("Term too long."), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qv::test
