/*
 * Computes the net present value or the internal rate of return of a list of cash flows for the
 * cashflow subcommand. ParseRequest checks the words and reads the JSON object. ReadFlows and
 * ReadPeriodsPerYear fill a CashflowRequest from it. Solve passes the request to TequNPV or
 * TequIRR and collects the rounded answer together with the flow sums, which are then written as
 * JSON or as text lines. The flows are either all dated, with years measured from the dates, or
 * all undated and spaced by periods_per_year.
 */
#include "cli/cashflow_command.h"

#include <cmath>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/command_arguments.h"
#include "cli/command_report.h"
#include "cli/json_input.h"
#include "core/finance/cash_flow.h"
#include "core/finance/net_present_value.h"
#include "core/finance/rate_of_return.h"
#include "core/finance/rounding.h"

namespace qv {

namespace {

const char kUsage[] =
    "usage: quorvant-cli cashflow npv|irr --in FILE|- [--json]\n"
    "  input: {\"flows\": [{\"amount\": -1000, \"date\": \"2024-01-01\"}, ...]} (dated) or\n"
    "         {\"flows\": [{\"amount\": -1000}, ...], \"periods_per_year\": 12, \"offset\": 0}\n"
    "         (periodic); optional \"rate\" (percent a year, needed by npv) and \"guess\"\n"
    "         (percent a year, for irr)";

// Upper bound for periods_per_year, meaning daily periods. The error message in ReadPeriodsPerYear
// repeats 365, so change both together.
constexpr int kMostPeriodsPerYear = 365;

using Json = nlohmann::json;

// The checked request. periodsPerYear is 0 only for dated flows given without the key, and
// ratePercent is filled only for npv.
struct CashflowRequest {
    bool wantsNpv = false;
    TCashFlowList flows;
    bool dated = false;
    int periodsPerYear = 0;
    double offset = 0.0;
    double ratePercent = 0.0;
    double guessPercent = 0.0;
};

// isNpv picks both the output label and the number of decimals.
struct CashflowResult {
    bool isNpv = false;
    double value = 0.0;  // the net present value, or the rate of return in percent a year
    TCashFlowSums sums;
};

// Returns fallback when key is absent. Otherwise the value must be a finite number, or a
// UsageError naming the key is thrown.
double OptionalNumber(const Json& input, const char* key, double fallback) {
    const auto found = input.find(key);
    return found == input.end() ? fallback : FiniteNumber(*found, key);
}

// Appends to request.flows in input order. Unlike in apr, amounts may be negative. Counting the
// dated entries lets the check below refuse a mix, such as two flows where only the first has a
// date.
void ReadFlows(const Json& input, CashflowRequest& request) {
    const auto flows = input.find("flows");
    if (flows == input.end()) {
        throw UsageError("missing key \"flows\"");
    }
    if (!flows->is_array() || flows->empty()) {
        throw UsageError("\"flows\" needs a list of at least one flow");
    }
    int datedCount = 0;
    for (std::size_t k = 0; k < flows->size(); ++k) {
        const Json& flow = (*flows)[k];
        const std::string name = "flows[" + std::to_string(k) + "]";
        if (!flow.is_object()) {
            throw UsageError("\"" + name + "\" needs an object with an \"amount\"");
        }
        const auto amount = flow.find("amount");
        if (amount == flow.end()) {
            throw UsageError("missing key \"amount\" in \"" + name + "\"");
        }
        TCashFlow entry;
        entry.amount = FiniteNumber(*amount, name + ".amount");
        const auto date = flow.find("date");
        if (date != flow.end()) {
            entry.date = ParseDate(*date, name + ".date");
            ++datedCount;
        }
        request.flows.push_back(entry);
    }
    if (datedCount != 0 && datedCount != static_cast<int>(request.flows.size())) {
        throw UsageError("either every flow has a \"date\" or none has");
    }
    request.dated = datedCount != 0;
}

// For dated flows the key is optional, and 0 stands for its absence. When the key is given it must
// still be a whole number from 1 to 365, so 12.5 or 0 is refused.
int ReadPeriodsPerYear(const Json& input, bool dated) {
    const auto found = input.find("periods_per_year");
    if (found == input.end()) {
        if (dated) {
            return 0;  // the years are then measured by the dates
        }
        throw UsageError("missing key \"periods_per_year\" (periodic flows need it)");
    }
    const double count = FiniteNumber(*found, "periods_per_year");
    if (count != std::trunc(count) || count < 1 || count > kMostPeriodsPerYear) {
        throw UsageError("\"periods_per_year\" needs a whole number from 1 to 365");
    }
    return static_cast<int>(count);
}

// Exactly one positional word, npv or irr, is allowed. The caller reads --json again, through
// WantsJson.
CashflowRequest ParseRequest(const std::vector<std::string>& args, std::istream& in) {
    const CommandArguments arguments(args, {"--in"}, {"--json"});
    const auto& positionals = arguments.Positionals();
    if (positionals.empty()) {
        throw UsageError("npv or irr is needed");
    }
    if (positionals[0] != "npv" && positionals[0] != "irr") {
        throw UsageError("npv or irr is needed, not \"" + positionals[0] + "\"");
    }
    if (positionals.size() > 1) {
        throw UsageError("unexpected argument \"" + positionals[1] + "\"");
    }
    // The words are checked before any input is read, so a wrong subcommand word fails without
    // reading standard input.
    const Json input = ReadInputObject(arguments, in, "a JSON object with \"flows\"");

    CashflowRequest request;
    request.wantsNpv = positionals[0] == "npv";
    ReadFlows(input, request);
    request.periodsPerYear = ReadPeriodsPerYear(input, request.dated);
    // offset and guess default to 0 and are passed to the engines as they are. guess is read even
    // for npv, where Solve does not use it.
    request.offset = OptionalNumber(input, "offset", 0.0);
    request.guessPercent = OptionalNumber(input, "guess", 0.0);
    if (request.wantsNpv) {
        if (!input.contains("rate")) {
            throw UsageError("missing key \"rate\" (npv needs the discount rate in percent)");
        }
        // Presence was checked just above, so the 0.0 fallback is never used.
        request.ratePercent = OptionalNumber(input, "rate", 0.0);
    }
    return request;
}

CashflowResult Solve(const CashflowRequest& request) {
    CashflowResult result;
    result.isNpv = request.wantsNpv;
    if (request.wantsNpv) {
        // Dated flows are discounted at the annual rate; periodic ones at the rate per period
        // of the nominal annual rate.
        const double rate = request.dated ? request.ratePercent / 100.0
                                          : request.ratePercent / 100.0 / request.periodsPerYear;
        // At a rate of 12 with 12 periods a year, periodic flows are discounted at 0.01 a period
        // and dated flows at 0.12. The division is never by zero, because ReadPeriodsPerYear
        // requires a count of at least 1 for periodic flows.
        TequNPV npv;
        npv.Setup(0, request.periodsPerYear, request.dated, request.offset, request.flows, rate);
        // Rounded to two decimals, the places it is printed with.
        result.value = static_cast<double>(RoundDecimalText(2, npv.Calculate()));
        result.sums = npv.Sums();
    } else {
        // The guess goes in as the percent read from input. The engine's result is rounded to four
        // decimals below.
        TequIRR irr;
        irr.Setup(request.periodsPerYear, request.flows, request.dated, request.offset,
                  request.guessPercent);
        // Shown as a rate field shows it, to four decimals.
        result.value = static_cast<double>(RoundDecimalText(4, irr.Calculate()));
        result.sums = irr.Sums();
    }
    return result;
}

// Prints the answer first, then the three sums to two decimals and the span in years to four
// decimals.
void WriteText(const CashflowResult& result, std::ostream& out) {
    if (result.isNpv) {
        WriteLine(out, "Net Present Value:", FixedDecimals(result.value, 2));
    } else {
        WriteLine(out, "IRR (%):", FixedDecimals(result.value, 4));
    }
    WriteLine(out, "Total Inflows:", FixedDecimals(result.sums.inflows.ToDouble(), 2));
    WriteLine(out, "Total Outflows:", FixedDecimals(result.sums.outflows.ToDouble(), 2));
    WriteLine(out, "Net Cash Flow:", FixedDecimals(result.sums.netFlow.ToDouble(), 2));
    WriteLine(out, "Years:", FixedDecimals(result.sums.years, 4));
}

}  // namespace

int RunCashflowCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    // WantsJson scans the raw words. This is reliable only because ParseRequest has already
    // refused any unknown option.
    return RunReported(args, kUsage, out, err, [&] {
        const CashflowResult result = Solve(ParseRequest(args, in));
        if (WantsJson(args)) {
            WriteJson({{result.isNpv ? "npv" : "irr_percent", result.value},
                       {"inflows", result.sums.inflows.ToDouble()},
                       {"outflows", result.sums.outflows.ToDouble()},
                       {"net_flow", result.sums.netFlow.ToDouble()},
                       {"years", result.sums.years}},
                      out);
        } else {
            WriteText(result, out);
        }
        return kExitSuccess;
    });
}

}  // namespace qv
