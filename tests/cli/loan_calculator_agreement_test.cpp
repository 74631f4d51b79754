#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/calculators/loan_buffer.h"
#include "core/finance/rounding.h"

namespace qv::test {
namespace {

using L = TbufLoan;

// One loan as typed: the four figures as text (one of them zero for the unknown), and the
// settings by the codes the tool takes.
struct LoanCase {
    const char* name;
    const char* amount;
    const char* payments;
    const char* rate;
    const char* payment;
    int frequency = 6;    // 1 "Daily" .. 10 "Annually"
    int compounding = 6;  // 0 "Continuous" .. 11 "Simple"
    int timing = 0;       // 0 arrears, 1 advance
    int method = 0;       // 0 "Normal" .. 5 "Rule of 78's"
    int basis = 0;        // 0 "Ordinary" .. 5 "Actual/Actual"
};

void PrintTo(const LoanCase& c, std::ostream* os) {
    *os << c.name << ": --amount " << c.amount << " --payments " << c.payments << " --rate "
        << c.rate << " --payment " << c.payment << " --frequency " << c.frequency
        << " --compounding " << c.compounding << " --timing " << c.timing << " --method "
        << c.method << " --basis " << c.basis;
}

// What a calculation gives, or the message it stops with.
struct Figures {
    std::string error;
    std::string solved;
    double amount = 0;
    int numPayments = 0;
    double term = 0;
    double shownRate = 0;  // as the rate field shows it, to four decimals
    double periodicRate = 0;
    double payment = 0;
    double interest = 0;
};

double Shown(double ratePercent) {
    return static_cast<double>(RoundDecimalText(4, ratePercent));
}

// A message with each run of breaks and blanks made one blank: the tool prints the message
// box's "\r" breaks as lines.
std::string OneLine(const std::string& message) {
    std::string line;
    for (const char c : message) {
        const bool space = c == ' ' || c == '\r' || c == '\n';
        if (!space) {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

Figures ThroughTheTool(const LoanCase& c) {
    const CliRun run = RunCli({"loan",
                               "--amount",
                               c.amount,
                               "--payments",
                               c.payments,
                               "--rate",
                               c.rate,
                               "--payment",
                               c.payment,
                               "--frequency",
                               std::to_string(c.frequency),
                               "--compounding",
                               std::to_string(c.compounding),
                               "--timing",
                               std::to_string(c.timing),
                               "--method",
                               std::to_string(c.method),
                               "--basis",
                               std::to_string(c.basis),
                               "--json"});
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err;
    const nlohmann::json result = run.Json();
    Figures figures;
    if (run.exitCode != 0) {
        figures.error = OneLine(result.at("error").get<std::string>());
        return figures;
    }
    figures.solved = result.at("solved").get<std::string>();
    figures.amount = result.at("amount").get<double>();
    figures.numPayments = result.at("num_payments").get<int>();
    figures.term = result.at("payments").get<double>();
    figures.shownRate = Shown(result.at("rate").get<double>());
    figures.periodicRate = result.at("periodic_rate").get<double>();
    figures.payment = result.at("payment").get<double>();
    figures.interest = result.at("interest").get<double>();
    return figures;
}

// As the loan calculator window does it: each value typed into its field, then Calc.
Figures ThroughTheBuffer(const LoanCase& c) {
    L loan;
    Figures figures;
    try {
        loan.SetInput(L::kPV, std::stod(c.amount));
        loan.SetInput(L::kNumPmts, std::stod(c.payments));
        loan.SetInput(L::kRate, std::stod(c.rate));
        loan.SetInput(L::kPmt, std::stod(c.payment));
        // The payment period combo lists the frequencies from code 1.
        loan.SetInput(L::kPYR, c.frequency - 1);
        loan.SetInput(L::kCmpPYR, c.compounding);
        loan.SetInput(L::kPmtMthd, c.timing);
        loan.SetInput(L::kAmortMthd, c.method);
        loan.RateBasis = c.basis;
        loan.Calc();
    } catch (const std::exception& error) {
        figures.error = OneLine(error.what());
        return figures;
    }
    const TransferRecord& record = loan.CalcRecord;
    switch (loan.SolvedField()) {
        case L::kPV:
            figures.solved = "amount";
            break;
        case L::kNumPmts:
            figures.solved = "payments";
            break;
        case L::kRate:
            figures.solved = "rate";
            break;
        case L::kPmt:
            figures.solved = "payment";
            break;
    }
    figures.amount = record.Value(L::kPV);
    figures.numPayments = record.Index(L::kNumPmts);
    figures.term = loan.GetTerm();
    figures.shownRate = Shown(record.Value(L::kRate));
    figures.periodicRate = loan.GetRate();
    figures.payment = record.Value(L::kPmt);
    figures.interest = record.Value(L::kInterest);
    return figures;
}

// The figures against the loan's closed form, at the periodic rate they report: the present
// value of the payments for a level payment (Normal, Canadian, Rule of 78's), else the
// payment as principal over the term, or the interest of one period for Interest Only. The
// payment and amount are held to the cent, so the amount may be off by half a cent a payment.
void ExpectTheClosedForm(const LoanCase& c, const Figures& f) {
    const long double i = f.periodicRate;
    const long double n = f.term;
    switch (c.method) {
        case 2:
        case 4:
            EXPECT_NEAR(f.payment, static_cast<double>(f.amount / n), 0.005 + 1e-9);
            return;
        case 3:
            EXPECT_NEAR(f.payment, static_cast<double>(f.amount * i), 0.005 + 1e-9);
            return;
        default: {
            // expm1 and log1p keep the annuity exact at rates near zero.
            const long double annuity = i == 0 ? n : -std::expm1(-n * std::log1p(i)) / i;
            const long double factor = annuity * (c.timing == 1 ? 1 + i : 1);
            EXPECT_NEAR(f.amount, static_cast<double>(f.payment * factor),
                        static_cast<double>(0.005 * factor + 0.006));
        }
    }
}

class CliLoanAgreesWithTheCalculator : public ::testing::TestWithParam<LoanCase> {};

TEST_P(CliLoanAgreesWithTheCalculator, FiguresAndErrorsAreTheWindowsOwn) {
    const LoanCase& c = GetParam();
    const Figures tool = ThroughTheTool(c);
    const Figures buffer = ThroughTheBuffer(c);
    ASSERT_EQ(tool.error, buffer.error);
    if (!buffer.error.empty()) {
        return;
    }
    EXPECT_EQ(tool.solved, buffer.solved);
    EXPECT_EQ(tool.amount, buffer.amount);
    EXPECT_EQ(tool.numPayments, buffer.numPayments);
    EXPECT_EQ(tool.term, buffer.term);
    EXPECT_EQ(tool.shownRate, buffer.shownRate);
    EXPECT_EQ(tool.periodicRate, buffer.periodicRate);
    EXPECT_EQ(tool.payment, buffer.payment);
    EXPECT_EQ(tool.interest, buffer.interest);
    ExpectTheClosedForm(c, tool);
}

// Fields left out of a case: monthly payments compounded monthly, in arrears, Normal, on the
// ordinary basis.
const LoanCase kLoans[] = {
    // Each unknown.
    {"Payment", "100000", "360", "12", "0"},
    {"Rate", "100000", "360", "0", "1028.61"},
    {"Amount", "0", "360", "12", "1028.61"},
    {"Term", "100000", "0", "12", "1028.61"},
    // Frequencies and compoundings, in arrears and in advance.
    {"PaymentQuarterlyContinuous", "50000", "40", "7.5", "0", 8, 0},
    {"RateWeeklyDaily", "25000", "260", "0", "120", 2, 1},
    {"TermAnnuallySimple", "10000", "0", "10", "2637.97", 10, 11},
    {"AmountBiWeeklySemiannually", "0", "520", "5.25", "400", 3, 9},
    {"PaymentDailyDaily", "287396.65", "730", "26.179", "0", 1, 1},
    {"AmountEveryFourWeeksMonthly", "0", "65", "9", "500", 5, 6},
    {"RateTwiceMonthlyAnnuallyInAdvance", "20000", "96", "0", "260", 4, 10, 1},
    {"RateSemiannuallyContinuousInAdvance", "136056.82", "440", "0", "18951.63", 9, 0, 1},
    {"TermBiMonthlyQuarterlyInAdvance", "8000", "0", "6", "700", 7, 8, 1},
    // Methods. A Canadian loan is monthly, compounded semiannually, whatever the combos say.
    {"Canadian", "100000", "300", "6", "0", 6, 9, 0, 1},
    {"CanadianWhateverTheCombosSay", "100000", "300", "6", "0", 10, 0, 0, 1},
    {"FixedPrincipal", "100000", "360", "12", "0", 6, 6, 0, 2},
    {"InterestOnly", "100000", "360", "12", "0", 6, 6, 0, 3},
    {"NoInterest", "1000", "12", "0", "0", 6, 6, 0, 4},
    {"RuleOf78sTerm", "5000", "0", "15", "200", 6, 6, 0, 5},
    // Rate bases.
    {"Ordinary365Simple", "1000", "12", "12", "0", 6, 11, 0, 0, 1},
    {"Actual365Payment", "100000", "360", "12", "0", 6, 6, 0, 0, 4},
    {"Actual360Rate", "100000", "360", "0", "1041.52", 6, 6, 0, 0, 3},
    // Odd inputs.
    {"AmountUnderACentIsTheUnknown", "0.004", "12", "12", "100"},
    {"NegativeAmount", "-5000", "24", "8", "0"},
    {"TinyRate", "100000", "360", "1e-12", "0"},
    {"TermAtTheFieldsLimit", "1000000", "32767", "1", "0"},
    {"TermBeyondTheField", "100000", "40000", "6", "0"},
    {"SolvedTermBeyondTheField", "100000", "0", "0.1", "8.5"},
    {"TwoUnknowns", "100000", "0", "12", "0"},
    {"NegativeTerm", "1000", "-12", "5", "0"},
    {"PaymentBelowTheInterest", "100000", "0", "12", "1000"},
    {"AmountTooLargeToHold", "1e15", "12", "5", "0"},
    {"RateOfAMillionPercent", "1000", "12", "1e6", "0"},
};

INSTANTIATE_TEST_SUITE_P(Loans, CliLoanAgreesWithTheCalculator, ::testing::ValuesIn(kLoans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliLoanCanadian, PaysMonthlyCompoundedSemiannuallyWhateverTheToolIsTold) {
    const LoanCase annually = {"", "100000", "300", "6", "0", 10, 0, 0, 1};
    EXPECT_NEAR(ThroughTheTool(annually).periodicRate, std::pow(1.03, 1.0 / 6) - 1, 1e-15);
}

}  // namespace
}  // namespace qv::test
