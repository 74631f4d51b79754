#include "cli/loan_command.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "cli/command_arguments.h"
#include "cli/command_report.h"
#include "cli/item_choice.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/loan_rate_conversion.h"
#include "core/finance/rounding.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

const char kUsage[] =
    "usage: quorvant-cli loan --amount A --rate R --payments N --payment P "
    "[--frequency 1..10|NAME] [--compounding 0..11|NAME] [--basis 0..5|NAME] "
    "[--timing arrears|advance] [--method 0..5|NAME] [--json]";

constexpr int kDefaultFrequency = 6;    // "Monthly"
constexpr int kDefaultCompounding = 6;  // "Monthly"

struct LoanRequest {
    Money amount;
    double ratePercent = 0.0;
    int payments = 0;
    Money payment;
    int frequency = kDefaultFrequency;
    int compounding = kDefaultCompounding;
    int basis = kBasisOrdinary;
    int timing = kPaymentArrears;
    int method = kAmortNormal;
};

struct LoanResult {
    double amount = 0.0;
    double ratePercent = 0.0;
    double periodicRate = 0.0;
    double term = 0.0;
    int numPayments = 0;
    double payment = 0.0;
    double interest = 0.0;
    const char* solved = "";
};

int ChooseOr(const CommandArguments& arguments, const std::string& option,
             std::span<const std::string_view> items, int firstCode, int fallback) {
    auto text = arguments.Value(option);
    return text ? ChooseItem(option, *text, items, firstCode) : fallback;
}

int WholeCount(const CommandArguments& arguments, const std::string& option) {
    const double count = arguments.Number(option, 0.0);
    if (count != std::trunc(count) || std::fabs(count) > std::numeric_limits<int>::max()) {
        throw UsageError("option " + option + " needs a whole number");
    }
    return static_cast<int>(count);
}

LoanRequest ParseRequest(const std::vector<std::string>& args) {
    const CommandArguments arguments(
        args,
        {"--amount", "--rate", "--payments", "--payment", "--frequency", "--compounding", "--basis",
         "--timing", "--method"},
        {"--json"});
    if (!arguments.Positionals().empty()) {
        throw UsageError("unexpected argument \"" + arguments.Positionals().front() + "\"");
    }
    LoanRequest request;
    request.payments = WholeCount(arguments, "--payments");
    request.ratePercent = arguments.Number("--rate", 0.0);
    request.frequency =
        ChooseOr(arguments, "--frequency", kPaymentFrequencyItems, 1, kDefaultFrequency);
    request.compounding =
        ChooseOr(arguments, "--compounding", kCompoundingFrequencyItems, 0, kDefaultCompounding);
    request.basis = ChooseOr(arguments, "--basis", kRateBasisItems, 0, kBasisOrdinary);
    request.timing = ChooseOr(arguments, "--timing", kPaymentTimingItems, 0, kPaymentArrears);
    request.method = ChooseOr(arguments, "--method", kAmortizationMethodItems, 0, kAmortNormal);
    // Money last: a figure too large to hold is the program's own rounding error, not bad usage.
    request.amount = Money::FromReal(arguments.Number("--amount", 0.0));
    request.payment = Money::FromReal(arguments.Number("--payment", 0.0));
    return request;
}

const char* UnknownName(int unknown) {
    switch (unknown) {
        case kUnknownAmount:
            return "amount";
        case kUnknownTerm:
            return "payments";
        case kUnknownRate:
            return "rate";
        default:
            return "payment";
    }
}

LoanResult Solve(const LoanRequest& request) {
    TequRate rates;
    // The calculator holds the annual rate in single precision.
    const float ratePercent = static_cast<float>(request.ratePercent);
    const long double periodic =
        LoanPeriodicRate(rates, request.frequency, request.compounding, request.basis, ratePercent);
    TequLoan loan;
    const int unknown = loan.Setup(request.payments, request.timing, request.method,
                                   request.payment, static_cast<double>(periodic), request.amount);
    loan.Calculate();

    LoanResult result;
    result.amount = loan.GetPV().ToDouble();
    result.periodicRate = loan.GetRate();
    result.term = loan.GetTerm();
    result.numPayments = loan.GetNumPayments();
    result.payment = loan.GetPayment().ToDouble();
    result.interest = loan.GetInterest().ToDouble();
    result.solved = UnknownName(unknown);
    result.ratePercent = request.ratePercent;
    if (unknown == kUnknownRate) {
        // Shown as the rate field shows it, to four decimals.
        result.ratePercent = static_cast<double>(
            RoundDecimalText(4, LoanAnnualPercent(rates, request.frequency, request.compounding,
                                                  request.basis, result.periodicRate)));
    }
    return result;
}

void WriteText(const LoanResult& result, std::ostream& out) {
    // Money is rounded as the program shows it before it is written out.
    WriteLine(out, "Amount of Loan?:",
              FixedDecimals(static_cast<double>(RoundDecimalText(2, result.amount)), 2));
    WriteLine(out, "Total Periods? (#):", std::to_string(result.numPayments));
    WriteLine(out, "Annual Rate? (%):", FixedDecimals(result.ratePercent, 4));
    WriteLine(out, "Periodic Payment?:", FixedDecimals(result.payment, 2));
    WriteLine(out, "Interest For Term:", FixedDecimals(result.interest, 2));
    WriteLine(out, "Periodic Rate:", FixedDecimals(result.periodicRate, 10));
    WriteLine(out, "Solved:", result.solved);
}

}  // namespace

int RunLoanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunReported(args, kUsage, out, err, [&] {
        const LoanResult result = Solve(ParseRequest(args));
        if (WantsJson(args)) {
            WriteJson({{"amount", result.amount},
                       {"rate", result.ratePercent},
                       {"periodic_rate", result.periodicRate},
                       {"payments", result.term},
                       {"num_payments", result.numPayments},
                       {"payment", result.payment},
                       {"interest", result.interest},
                       {"solved", result.solved}},
                      out);
        } else {
            WriteText(result, out);
        }
        return kExitSuccess;
    });
}

}  // namespace qv
