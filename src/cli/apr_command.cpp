/*
 * Turns a JSON list of loan advances and payments into an annual percentage rate for the apr
 * subcommand. It also gives the APR figures of a finished schedule to other callers. RunAprCommand
 * checks the words and reads one JSON object. ParseRequest and ReadFlows check that object and
 * turn it into an AprRequest. ActuarialAPR solves the request, and the answer is written as JSON
 * or as aligned text. Any UsageError thrown along the way reaches RunReported, which answers with
 * the usage text and exit 2. ScheduleAprJson works on its own, from a schedule and its fees rather
 * than from JSON input.
 */
#include "cli/apr_command.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/command_arguments.h"
#include "cli/command_report.h"
#include "cli/json_input.h"
#include "core/apr/actuarial_apr.h"
#include "core/apr/apr_detail.h"
#include "core/apr/apr_disclosure.h"
#include "core/apr/schedule_apr.h"
#include "core/finance/date_math.h"
#include "core/finance/rounding.h"

namespace qv {

namespace {

// RunReported prints this after the problem whenever a UsageError leaves the command body, so it
// should list the same keys ParseRequest accepts.
const char kUsage[] =
    "usage: quorvant-cli apr --in FILE|- [--json]\n"
    "  input: {\"advances\": [{\"amount\": 5000, \"date\": \"1978-01-10\"}, ...],\n"
    "          \"payments\": [{\"amount\": 230, \"date\": \"1978-02-10\"}, ...],\n"
    "          \"unit_period\": 6, \"disclosed_apr\": 9.69, \"kind\": \"regular\"}\n"
    "         unit_period is a payment period code (1 daily .. 10 annually), not needed for\n"
    "         one advance repaid by one payment; disclosed_apr (percent) and kind\n"
    "         (\"regular\" or \"irregular\") are optional";

// Regulation Z's tolerances for a disclosed APR, in percentage points.
constexpr double kRegularTolerance = 0.125;
// The looser tolerance is used only when kind is "irregular". Either tolerance is compared with
// the solved percent before rounding.
constexpr double kIrregularTolerance = 0.25;

using Json = nlohmann::json;

// Carries the checked input from ParseRequest to the solver. unitPeriod is a code from 1 to 10,
// disclosedApr is empty when no disclosed rate was given, and irregular chooses the tolerance.
struct AprRequest {
    TCashFlowList advances;
    TCashFlowList payments;
    int unitPeriod = 0;
    std::optional<double> disclosedApr;
    bool irregular = false;
};

// Reads one required, non-empty array of objects under key, keeping input order. Each object needs
// an amount and a date, and the amount must be finite and zero or more. For example, an amount of
// -5 in the first payment fails with a message naming "payments[0].amount". Other keys inside a
// flow are not checked.
TCashFlowList ReadFlows(const Json& input, const char* key) {
    const auto list = input.find(key);
    if (list == input.end()) {
        throw UsageError(std::string("missing key \"") + key + "\"");
    }
    if (!list->is_array() || list->empty()) {
        throw UsageError(std::string("\"") + key + "\" needs a list of at least one flow");
    }
    TCashFlowList flows;
    for (std::size_t k = 0; k < list->size(); ++k) {
        const Json& flow = (*list)[k];
        const std::string name = std::string(key) + "[" + std::to_string(k) + "]";
        if (!flow.is_object() || !flow.contains("amount") || !flow.contains("date")) {
            throw UsageError("\"" + name + "\" needs an object with an \"amount\" and a \"date\"");
        }
        const double amount = FiniteNumber(flow["amount"], name + ".amount");
        if (amount < 0.0) {
            throw UsageError("\"" + name + ".amount\" cannot be negative");
        }
        flows.push_back({ParseDate(flow["date"], name + ".date"), amount});
    }
    return flows;
}

AprRequest ParseRequest(const Json& input) {
    // Every top-level key is checked before any value is read, so a misspelt key such as
    // "unit_periods" is reported instead of being ignored.
    for (const auto& [key, value] : input.items()) {
        if (key != "advances" && key != "payments" && key != "unit_period" &&
            key != "disclosed_apr" && key != "kind") {
            throw UsageError("unknown key " + Quoted(key));
        }
    }
    AprRequest request;
    request.advances = ReadFlows(input, "advances");
    request.payments = ReadFlows(input, "payments");
    // With exactly one advance and exactly one payment, unit_period may be left out.
    const bool singlePayment = request.advances.size() == 1 && request.payments.size() == 1;
    if (input.contains("unit_period")) {
        const double code = FiniteNumber(input["unit_period"], "unit_period");
        // The code must be a whole number from 1 to 10, so 6.5 or 0 is refused here before
        // UnitPeriodOf ever sees it.
        if (code != std::trunc(code) || code < 1 || code > 10) {
            throw UsageError("\"unit_period\" needs a payment period code from 1 to 10");
        }
        request.unitPeriod = static_cast<int>(code);
    } else if (!singlePayment) {
        throw UsageError("missing key \"unit_period\"");
    } else {
        request.unitPeriod = kPeriodMonthly;  // replaced by the term of the loan
    }
    if (input.contains("disclosed_apr")) {
        // Any finite number is taken; no range is checked here.
        request.disclosedApr = FiniteNumber(input["disclosed_apr"], "disclosed_apr");
    }
    if (input.contains("kind")) {
        const Json& kind = input["kind"];
        // A value that is not a string also compares unequal to both, so a kind of 1 or null is
        // refused as well.
        if (kind != "regular" && kind != "irregular") {
            throw UsageError("\"kind\" needs \"regular\" or \"irregular\"");
        }
        request.irregular = kind == "irregular";
    }
    return request;
}

}  // namespace

// Solves the APR once and gives that same unrounded value to both the detail builder and the
// disclosure builder, so the figures agree with each other. Only "APR", "DisclosedRate" and the
// disclosure's rate are rounded to four decimals. The other fields are written as the builders
// return them, and the three dates go through FormatDate.
Json ScheduleAprJson(const TschFlexAmort& schedule, Money oneTimeFees) {
    const long double apr = ComputeAPR(schedule, oneTimeFees).Percent;
    const TAprDetail d = BuildAprDetail(schedule, oneTimeFees, apr);
    const TAprDisclosureFigures box = BuildDisclosureFigures(schedule, oneTimeFees, apr);
    return {{"APR", static_cast<double>(RoundDecimalText(4, apr))},
            {"AmountOfLoan", d.AmountOfLoan},
            {"TotalOfPayments", d.TotalOfPayments},
            {"TotalOneTimeFees", d.TotalOneTimeFees},
            {"OriginationDate", FormatDate(d.OriginationDate)},
            {"Points", d.Points},
            {"FirstPaymentDate", FormatDate(d.FirstPaymentDate)},
            {"NetAmountFinanced", d.NetAmountFinanced},
            {"DaysToFirstPayment", d.DaysToFirstPayment},
            {"OddDaysInterest", d.OddDaysInterest},
            {"OddDaysToFirstPeriod", d.OddDaysToFirstPeriod},
            {"TotalFinanceCharge", d.TotalFinanceCharge},
            {"UnitPeriodsToFirst", d.UnitPeriodsToFirst},
            {"FirstPaymentAmount", d.FirstPaymentAmount},
            {"FractionalPeriod", d.FractionalPeriod},
            {"RegularPaymentAmount", d.RegularPaymentAmount},
            {"LastPaymentDate", FormatDate(d.LastPaymentDate)},
            {"LastPaymentAmount", d.LastPaymentAmount},
            {"DaysToMaturity", d.DaysToMaturity},
            {"BalloonPaymentInterest", d.BalloonPaymentInterest},
            {"PaymentsPerYear", d.PaymentsPerYear},
            {"BalloonPaymentPrincipal", d.BalloonPaymentPrincipal},
            {"NumberOfRegularPeriods", d.NumberOfRegularPeriods},
            {"BalloonPaymentTotal", d.BalloonPaymentTotal},
            {"BalloonAtPaymentNumber", d.BalloonAtPaymentNumber},
            {"QuotedNominalRate", d.QuotedNominalRate},
            {"DisclosedRate", static_cast<double>(RoundDecimalText(4, d.DisclosedRate))},
            {"Disclosure",
             {{"AnnualPercentageRate", static_cast<double>(RoundDecimalText(4, apr))},
              {"FinanceCharge", box.FinanceCharge.ToDouble()},
              {"AmountFinanced", box.AmountFinanced.ToDouble()},
              {"TotalOfPayments", box.TotalOfPayments.ToDouble()}}}};
}

int RunAprCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    return RunReported(args, kUsage, out, err, [&] {
        // Only --in takes a value and only --json is a switch. Any positional word is bad usage.
        const CommandArguments arguments(args, {"--in"}, {"--json"});
        if (!arguments.Positionals().empty()) {
            throw UsageError("unexpected argument \"" + arguments.Positionals()[0] + "\"");
        }
        // The request is fully checked before the solver runs, so bad input never reaches
        // ActuarialAPR.
        const AprRequest request = ParseRequest(
            ReadInputObject(arguments, in, "a JSON object with \"advances\" and \"payments\""));
        const TAprSolution apr = ActuarialAPR(request.advances, request.payments,
                                              UnitPeriodOf(request.unitPeriod), 0.0L);
        // Shown as a rate field shows it, to four decimals.
        const double percent = static_cast<double>(RoundDecimalText(4, apr.Percent));
        // The number of unit periods a year of the solved unit period. Text output shows it to six
        // decimals.
        const double perYear = static_cast<double>(apr.Unit.PerYear());
        // Stays empty when no APR was disclosed. JSON then writes null and the text output leaves
        // the line out.
        std::optional<bool> within;
        if (request.disclosedApr) {
            const double tolerance = request.irregular ? kIrregularTolerance : kRegularTolerance;
            // Compares the unrounded percent with the disclosed one. The 1e-9 slack keeps a
            // difference of exactly the tolerance counted as within, despite binary rounding. For
            // example, a solved 9.815 against a disclosed 9.69 of the regular kind differs by
            // 0.125, which is within.
            within = std::fabs(static_cast<double>(apr.Percent) - *request.disclosedApr) <=
                     tolerance + 1e-9;
        }
        if (arguments.HasFlag("--json")) {
            WriteJson({{"apr_percent", percent},
                       {"unit_periods_per_year", perYear},
                       {"within_tolerance", within ? Json(*within) : Json(nullptr)}},
                      out);
        } else {
            WriteLine(out, "APR (%):", FixedDecimals(percent, 4));
            WriteLine(out, "Unit Periods Per Year:", FixedDecimals(perYear, 6));
            if (within) {
                WriteLine(out, "Within Tolerance:", *within ? "yes" : "no");
            }
        }
        return kExitSuccess;
    });
}

}  // namespace qv
