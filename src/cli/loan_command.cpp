#include "cli/loan_command.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_arguments.h"
#include "cli/command_report.h"
#include "cli/item_choice.h"
#include "core/calculators/loan_buffer.h"
#include "core/finance/rounding.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

const char kUsage[] =
    "usage: quorvant-cli loan --amount A --rate R --payments N --payment P "
    "[--frequency 1..10|NAME] [--compounding 0..11|NAME] [--basis 0..5|NAME] "
    "[--timing arrears|advance] [--method 0..5|NAME] [--json]";

using L = TbufLoan;

// What the command prints: the loan calculator's record after Calc, with the periodic rate and
// the unrounded term of its equation.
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

int WholeCount(const CommandArguments& arguments, const std::string& option) {
    const double count = arguments.Number(option, 0.0);
    if (count != std::trunc(count) || std::fabs(count) > std::numeric_limits<int>::max()) {
        throw UsageError("option " + option + " needs a whole number");
    }
    return static_cast<int>(count);
}

// Puts the item chosen by `option` into a combo field, which holds its index.
void ChooseInto(const CommandArguments& arguments, const std::string& option, int firstCode,
                L& loan, int field) {
    if (auto text = arguments.Value(option)) {
        loan.CalcRecord.fields[field].value =
            ChooseItem(option, *text, loan.Field(field).items, firstCode) - firstCode;
    }
}

// Fills the calculator's record from the words. The figures go in as given, not through
// SetInput: the tool takes the rate in double precision (the buffer computes with it in single
// precision either way) and leaves a count beyond its field to the buffer's range check.
// Settings left out keep the calculator's starting values: monthly payments compounded
// monthly, in arrears, Normal.
void EnterRequest(const std::vector<std::string>& args, L& loan) {
    const CommandArguments arguments(
        args,
        {"--amount", "--rate", "--payments", "--payment", "--frequency", "--compounding", "--basis",
         "--timing", "--method"},
        {"--json"});
    if (!arguments.Positionals().empty()) {
        throw UsageError("unexpected argument \"" + arguments.Positionals().front() + "\"");
    }
    std::vector<FieldData>& fields = loan.CalcRecord.fields;
    fields[L::kNumPmts].value = WholeCount(arguments, "--payments");
    fields[L::kRate].value = arguments.Number("--rate", 0.0);
    ChooseInto(arguments, "--frequency", 1, loan, L::kPYR);
    ChooseInto(arguments, "--compounding", 0, loan, L::kCmpPYR);
    if (auto basis = arguments.Value("--basis")) {
        loan.RateBasis = ChooseItem("--basis", *basis, kRateBasisItems, 0);
    }
    ChooseInto(arguments, "--timing", 0, loan, L::kPmtMthd);
    ChooseInto(arguments, "--method", 0, loan, L::kAmortMthd);
    fields[L::kPV].value = arguments.Number("--amount", 0.0);
    fields[L::kPmt].value = arguments.Number("--payment", 0.0);
}

const char* SolvedName(int field) {
    switch (field) {
        case L::kPV:
            return "amount";
        case L::kNumPmts:
            return "payments";
        case L::kRate:
            return "rate";
        default:
            return "payment";
    }
}

LoanResult Solve(const std::vector<std::string>& args) {
    L loan;
    EnterRequest(args, loan);
    loan.Calc();

    const TransferRecord& record = loan.CalcRecord;
    LoanResult result;
    result.amount = record.Value(L::kPV);
    result.ratePercent = record.Value(L::kRate);
    result.periodicRate = loan.GetRate();
    result.term = loan.GetTerm();
    result.numPayments = record.Index(L::kNumPmts);
    result.payment = record.Value(L::kPmt);
    result.interest = record.Value(L::kInterest);
    result.solved = SolvedName(loan.SolvedField());
    if (loan.SolvedField() == L::kRate) {
        // Shown as the rate field shows it, to four decimals.
        result.ratePercent = static_cast<double>(RoundDecimalText(4, result.ratePercent));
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
        const LoanResult result = Solve(args);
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
