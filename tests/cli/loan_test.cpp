/*
 * Drives the "loan" subcommand in process through RunCli and checks its JSON and plain-text
 * answers. Each of the four figures is solved from the other three. Compounding and rate basis
 * convert the rate as the calculator does, and options are taken by name in any case or by numeric
 * code. The tool exits 0 with figures, 1 with a message of the equations and 2 for bad usage. The
 * last test sweeps zero, tiny, huge and negative inputs and requires every answer to be finite
 * figures or a message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace qv::test {
namespace {

using Args = std::vector<std::string>;

// Compared whole against both the JSON "error" and the text on standard error, so any change to
// its wording must be made here too.
const char kTooManyUnknowns[] = "Too many unknowns. Enter only one Zero value.";

// Takes the options by value so it can wrap them: {"--amount", "1"} becomes {"loan", "--amount",
// "1", "--json"}.
Args LoanArgs(Args options) {
    options.insert(options.begin(), "loan");
    options.push_back("--json");
    return options;
}

// The payment is left out and so is the unknown. At 12 % / 12 = 1 % a period over 360 periods it
// is 1028.61, and interest is 360 × 1028.61 − 100000 = 270299.60.
TEST(CliLoanTest, SolvesThePaymentOfTheStandardMortgage) {
    const CliRun run =
        RunCli(LoanArgs({"--amount", "100000", "--rate", "12", "--payments", "360"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto result = run.Json();
    EXPECT_DOUBLE_EQ(result["payment"].get<double>(), 1028.61);
    EXPECT_DOUBLE_EQ(result["interest"].get<double>(), 270299.60);
    EXPECT_DOUBLE_EQ(result["amount"].get<double>(), 100000);
    EXPECT_DOUBLE_EQ(result["rate"].get<double>(), 12);
    EXPECT_DOUBLE_EQ(result["periodic_rate"].get<double>(), 0.01);
    EXPECT_EQ(result["num_payments"].get<int>(), 360);
    EXPECT_EQ(result["solved"], "payment");
}

TEST(CliLoanTest, SolvesTheRateFromThatPayment) {
    const CliRun run =
        RunCli(LoanArgs({"--amount", "100000", "--payments", "360", "--payment", "1028.61"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto result = run.Json();
    // 1,028.61 is the payment at 12 % rounded down to the cent: 11.99997 %, shown to four
    // decimals.
    EXPECT_DOUBLE_EQ(result["rate"].get<double>(), 12.0);
    // The rate field rounds to 12.0000, but periodic_rate keeps full precision; the 1e-14
    // tolerance checks that.
    EXPECT_NEAR(result["periodic_rate"].get<double>(), 0.00999997188588, 1e-14);
    EXPECT_EQ(result["solved"], "rate");
}

TEST(CliLoanTest, SolvesTheAmountAndTheTerm) {
    const CliRun amount =
        RunCli(LoanArgs({"--rate", "12", "--payments", "360", "--payment", "1028.61"}));
    ASSERT_EQ(amount.exitCode, 0) << amount.err;
    // 1028.61 is below the exact 12 % payment, so the amount it supports falls a little short of
    // 100000.
    EXPECT_NEAR(amount.Json()["amount"].get<double>(), 99999.75, 0.005);
    EXPECT_EQ(amount.Json()["solved"], "amount");

    const CliRun term =
        RunCli(LoanArgs({"--amount", "100000", "--rate", "12", "--payment", "1028.61"}));
    ASSERT_EQ(term.exitCode, 0) << term.err;
    // The solved term is fractional: it takes slightly more than 360 payments of 1028.61 to retire
    // 100000, while num_payments gives the whole count, 360 here.
    EXPECT_NEAR(term.Json()["payments"].get<double>(), 360.0089, 0.0001);
    EXPECT_EQ(term.Json()["num_payments"].get<int>(), 360);
    EXPECT_EQ(term.Json()["solved"], "payments");
}

// A compounding given by name or code, and the periodic rate it must give for 6 % paid monthly.
struct PeriodicRateCase {
    const char* compounding;
    double expected;
};

TEST(CliLoanTest, ConvertsTheRateAsTheLoanCalculatorDoes) {
    // Semiannually spreads 3 % a half-year over six months as 1.03^(1/6) − 1; Simple divides, 6 %
    // / 12 = 0.005; Continuous is e^(0.06/12) − 1. Codes 9 and 0 must match their names.
    const PeriodicRateCase cases[] = {
        {"Semiannually", std::pow(1.03, 1.0 / 6) - 1},
        {"9", std::pow(1.03, 1.0 / 6) - 1},
        {"simple", 0.005},
        {"Continuous", std::exp(0.005) - 1},
        {"0", std::exp(0.005) - 1},
    };
    for (const auto& c : cases) {
        const CliRun run =
            RunCli(LoanArgs({"--amount", "1000", "--rate", "6", "--payments", "12", "--frequency",
                             "Monthly", "--compounding", c.compounding}));
        ASSERT_EQ(run.exitCode, 0) << c.compounding << ": " << run.err;
        EXPECT_NEAR(run.Json()["periodic_rate"].get<double>(), c.expected, 1e-15) << c.compounding;
    }
}

TEST(CliLoanTest, RateBasisByNameOrCode) {
    // The name in either case and the code 1 must all give 12 % / 365 a day over 30 days as the
    // monthly rate under simple compounding.
    for (const char* basis : {"Ordinary/365", "ordinary/365", "1"}) {
        const CliRun run = RunCli(LoanArgs({"--amount", "1000", "--rate", "12", "--payments", "12",
                                            "--compounding", "Simple", "--basis", basis}));
        ASSERT_EQ(run.exitCode, 0) << basis << ": " << run.err;
        EXPECT_NEAR(run.Json()["periodic_rate"].get<double>(), 0.12 / 365 * 30, 1e-15) << basis;
    }
}

// Options added after "loan", and the payment they must solve to, to the cent.
struct PaymentCase {
    Args options;
    double payment;
};

TEST(CliLoanTest, FrequenciesTimingsAndMethodsByNameOrCode) {
    // In advance the first payment falls at once, so the payment is about the arrears payment over
    // 1 + i, e.g. 1028.61 / 1.01 ≈ 1018.43. Fixed Principal gives 100000 / 360 = 277.78, method 3
    // the 1 % interest of 1000, and No Interest 1000 / 12 = 83.33. With one payment a year, annual
    // and simple compounding give the same 2637.97.
    const PaymentCase cases[] = {
        // A Canadian mortgage: 6% compounded semiannually, 25 years of monthly payments.
        {{"--amount", "100000", "--rate", "6", "--payments", "300", "--compounding", "SEMIANNUALLY",
          "--method", "canadian"},
         639.81},
        {{"--amount", "100000", "--rate", "12", "--payments", "360", "--timing", "advance"},
         1018.43},
        {{"--amount", "10000", "--rate", "8", "--payments", "10", "--timing", "Advance"}, 1030.16},
        {{"--amount", "100000", "--rate", "12", "--payments", "360", "--method", "Fixed Principal"},
         277.78},
        {{"--amount", "100000", "--rate", "12", "--payments", "360", "--method", "3"}, 1000},
        {{"--amount", "1000", "--payments", "12", "--method", "No Interest"}, 83.33},
        // Annual payments, annual compounding: 10,000 at 10% over 5 years.
        {{"--amount", "10000", "--rate", "10", "--payments", "5", "--frequency", "10",
          "--compounding", "annually"},
         2637.97},
        {{"--amount", "10000", "--rate", "10", "--payments", "5", "--frequency", "Annually",
          "--compounding", "Simple"},
         2637.97},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(LoanArgs(c.options));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_DOUBLE_EQ(run.Json()["payment"].get<double>(), c.payment) << run.out;
    }
}

TEST(CliLoanTest, ErrorsOfTheEquationsExitOneWithTheirMessage) {
    // With --json the message is an object holding only "error"; without it the message goes to
    // standard error with a newline and standard output stays empty.
    const CliRun json = RunCli(LoanArgs({"--amount", "100000", "--rate", "12"}));
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.Json(), nlohmann::json({{"error", kTooManyUnknowns}}));

    const CliRun text = RunCli({"loan", "--amount", "100000", "--rate", "12"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, std::string(kTooManyUnknowns) + "\n");
    EXPECT_EQ(text.out, "");

    // The message box's "\r" breaks become plain line breaks.
    const CliRun infinite =
        RunCli(LoanArgs({"--amount", "100000", "--rate", "12", "--payment", "1000"}));
    EXPECT_EQ(infinite.exitCode, 1);
    EXPECT_EQ(infinite.Json()["error"], "Infinite term.\nPayment is less than interest.");
    const CliRun infiniteText =
        RunCli({"loan", "--amount", "100000", "--rate", "12", "--payment", "1000"});
    EXPECT_EQ(infiniteText.exitCode, 1);
    EXPECT_EQ(infiniteText.err, "Infinite term.\nPayment is less than interest.\n");
}

TEST(CliLoanTest, BadUsageExitsTwoWithTheUsageLine) {
    // The bad inputs are a missing value, a word or NaN as a number, and a fractional payment
    // count. Frequency, compounding, basis, method and timing are each given out of range, and
    // there is a repeated option, an unknown option and a stray word. Each must exit 2 with the
    // usage line and print nothing on standard output.
    const std::vector<Args> bad = {
        {"loan", "--amount"},
        {"loan", "--amount", "ten"},
        {"loan", "--rate", "nan", "--amount", "1", "--payments", "1"},
        {"loan", "--payments", "12.5"},
        {"loan", "--frequency", "Hourly"},
        {"loan", "--frequency", "0"},
        {"loan", "--compounding", "12"},
        {"loan", "--basis", "6"},
        {"loan", "--method", "Balloon"},
        {"loan", "--timing", "later"},
        {"loan", "--amount", "1", "--amount", "2"},
        {"loan", "--colour", "red"},
        {"loan", "extra"},
    };
    for (const Args& args : bad) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_NE(run.err.find("usage: quorvant-cli loan"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // No subcommand, or an unknown one, is bad usage as well.
    EXPECT_EQ(RunCli({}).exitCode, 2);
    EXPECT_EQ(RunCli({"mortgage"}).exitCode, 2);
}

TEST(CliLoanTest, PlainTextShowsTheFiguresAsTheCalculatorDoes) {
    // Each label is padded to a fixed column and money is shown to two decimals, so whole lines
    // are matched padding included.
    const CliRun run = RunCli({"loan", "--amount", "100000", "--rate", "12", "--payments", "360"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Periodic Payment?:                1028.61\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Interest For Term:              270299.60\n"), std::string::npos);
}

// Every combination of zero and extreme figures either solves to finite figures or stops with
// a message of the program's own.
TEST(CliLoanTest, ExtremeInputsNeverGiveNaNOrInfinity) {
    const std::vector<std::string> amounts = {"0", "0.004", "100000", "1e14", "-5000"};
    const std::vector<std::string> rates = {"0", "1e-12", "12", "1e6", "1e300", "-1200"};
    // 2147483647 is the largest int, checking that a count past any term the calculator can hold
    // is refused with a message, not bad usage.
    const std::vector<std::string> counts = {"0", "1", "32767", "2147483647"};
    const std::vector<std::string> payments = {"0", "0.01", "1028.61", "1e13", "-100"};
    const std::vector<std::string> compoundings = {"Continuous", "Daily", "Simple"};
    int solved = 0;
    for (const auto& amount : amounts) {
        for (const auto& rate : rates) {
            for (const auto& count : counts) {
                for (const auto& payment : payments) {
                    // The index advances only after a case solves, so the three compoundings take
                    // turns across the sweep without tripling its 600 runs.
                    const auto& compounding = compoundings[solved % compoundings.size()];
                    const CliRun run =
                        RunCli(LoanArgs({"--amount", amount, "--rate", rate, "--payments", count,
                                         "--payment", payment, "--compounding", compounding}));
                    const std::string inputs = amount + " " + rate + " " + count + " " + payment;
                    // Every input here is meant to parse, so exit 2 stops the sweep.
                    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << inputs << run.err;
                    const auto result = run.Json();
                    if (run.exitCode == 1) {
                        EXPECT_FALSE(result["error"].get<std::string>().empty()) << inputs;
                        continue;
                    }
                    ++solved;
                    for (const char* key :
                         {"amount", "rate", "periodic_rate", "payments", "payment", "interest"}) {
                        // nlohmann::json writes NaN and infinity as null, so is_number catches
                        // them before the isfinite check.
                        ASSERT_TRUE(result[key].is_number()) << inputs << " " << key;
                        EXPECT_TRUE(std::isfinite(result[key].get<double>())) << inputs;
                    }
                }
            }
        }
    }
    // Keeps the sweep from passing by turning every combination into an error.
    EXPECT_GT(solved, 50);
}

}  // namespace
}  // namespace qv::test
