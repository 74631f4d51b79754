/*
 * Runs the depreciation subcommand. It reads one JSON object that describes an asset and builds
 * TMACRSInputs from it. TequMACRSDep computes the yearly rows, which are printed as JSON, CSV or a
 * fixed-width table. ParseRequest refuses unknown keys and maps method and convention names to
 * engine codes through the name tables. cost and section179 get only a finiteness check here. The
 * inputs must be set before Calculate, and the rows and summary values are read only after it.
 */
#include "cli/depreciation_command.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/command_arguments.h"
#include "cli/command_report.h"
#include "cli/json_input.h"
#include "core/advisors/macrs_depreciation.h"

namespace qv {

namespace {

const char kUsage[] =
    "usage: quorvant-cli depreciation --in FILE|- [--json|--csv]\n"
    "  input: {\"cost\": 10000, \"recovery_period\": 5, \"method\": \"200DB\"|\"150DB\"|\"SL\",\n"
    "          \"convention\": \"half-year\"|\"mid-quarter\"|\"mid-month\",\n"
    "          \"placed_in_service\": \"YYYY-MM-DD\"} and optionally \"business_use\" (whole\n"
    "         percent, 100 unless given), \"section179\", and the switches\n"
    "         \"special_allowance\", \"auto_limits\", \"electric\", \"listed\" (true or false)";

using Json = nlohmann::json;

// Pairs a JSON spelling with the engine code it stands for. Code searches the tables below in
// order.
struct TNamedCode {
    std::string_view Name;
    int Code;
};

constexpr TNamedCode kMethods[] = {
    {"150DB", kDeclining150}, {"200DB", kDeclining200}, {"SL", kStraightLine}};
constexpr TNamedCode kConventions[] = {
    {"half-year", kHalfYear}, {"mid-quarter", kMidQuarter}, {"mid-month", kMidMonth}};

// Every top-level key that ParseRequest accepts. A key read during parsing but missing here is
// refused as unknown before it is read.
const std::set<std::string, std::less<>> kKeys = {"cost",
                                                  "recovery_period",
                                                  "method",
                                                  "convention",
                                                  "placed_in_service",
                                                  "business_use",
                                                  "section179",
                                                  "special_allowance",
                                                  "auto_limits",
                                                  "electric",
                                                  "listed"};

// Returns a reference into input, which stays valid as long as input does. A missing key is bad
// usage.
const Json& Required(const Json& input, const char* name) {
    const auto found = input.find(name);
    if (found == input.end()) {
        throw UsageError(std::string("missing key \"") + name + "\"");
    }
    return *found;
}

// Compares value with each choice's name, and a value that is not a string never matches. The
// allowed list is built during the search, so on failure it names all N choices. For example, a
// method of "DDB" fails with: "method" needs one of "150DB", "200DB", "SL".
template <std::size_t N>
int Code(const Json& value, const char* name, const TNamedCode (&choices)[N]) {
    std::string allowed;
    for (const TNamedCode& choice : choices) {
        if (value.is_string() && value.get_ref<const std::string&>() == choice.Name) {
            return choice.Code;
        }
        allowed += (allowed.empty() ? "\"" : ", \"") + std::string(choice.Name) + "\"";
    }
    throw UsageError(std::string("\"") + name + "\" needs one of " + allowed);
}

// A missing switch means false. A present one must be a JSON boolean, so 1 or "true" is refused.
bool Switch(const Json& input, const char* name) {
    const auto found = input.find(name);
    if (found == input.end()) {
        return false;
    }
    if (!found->is_boolean()) {
        throw UsageError(std::string("\"") + name + "\" needs true or false");
    }
    return found->get<bool>();
}

// Defaults to 100. The 1e6 bound keeps the cast to int within range. 62.5 is refused here, while
// 150 passes on to the calculator.
int BusinessUsePercent(const Json& input) {
    const auto found = input.find("business_use");
    if (found == input.end()) {
        return 100;
    }
    const double percent = FiniteNumber(*found, "business_use");
    // Out of range is the calculator's to refuse, in its own words; a fraction is not a
    // whole percentage at all.
    if (percent != std::trunc(percent) || std::fabs(percent) > 1e6) {
        throw UsageError("\"business_use\" needs a whole percentage");
    }
    return static_cast<int>(percent);
}

TMACRSInputs ParseRequest(const Json& input) {
    for (const auto& [key, value] : input.items()) {
        if (kKeys.find(key) == kKeys.end()) {
            throw UsageError("unknown key " + Quoted(key));
        }
    }
    TMACRSInputs asset;
    asset.Cost = FiniteNumber(Required(input, "cost"), "cost");
    const double period = FiniteNumber(Required(input, "recovery_period"), "recovery_period");
    // Only the size is bounded, which keeps the float conversion finite. A fractional period such
    // as 27.5 passes on unchanged.
    if (std::fabs(period) > 1e6) {
        throw UsageError("\"recovery_period\" needs a number of years");
    }
    asset.RecoveryPeriod = static_cast<float>(period);
    asset.Method = Code(Required(input, "method"), "method", kMethods);
    asset.Convention = Code(Required(input, "convention"), "convention", kConventions);
    asset.PlacedInService = ParseDate(Required(input, "placed_in_service"), "placed_in_service");
    asset.BusinessUsePercent = BusinessUsePercent(input);
    // When absent, Section179 is left as TMACRSInputs sets it.
    if (const auto found = input.find("section179"); found != input.end()) {
        asset.Section179 = FiniteNumber(*found, "section179");
    }
    asset.SpecialAllowance = Switch(input, "special_allowance");
    asset.AutoLimits = Switch(input, "auto_limits");
    asset.ElectricAuto = Switch(input, "electric");
    asset.Listed = Switch(input, "listed");
    return asset;
}

// Sums the unrounded depreciation of every row. An empty list gives 0.
double Total(const TDepreciationRows& rows) {
    double total = 0;
    for (const TDepreciationRec& row : rows) {
        total += row.Depreciation;
    }
    return total;
}

Json ResultJson(const TequMACRSDep& dep) {
    Json rows = Json::array();
    for (const TDepreciationRec& row : dep.Rows()) {
        // In JSON the year is a number parsed from the label. CSV and the table print the label
        // text as it stands.
        rows.push_back({{"year", std::stoi(row.YearLabel)},
                        {"depreciation", row.Depreciation},
                        {"basis_remaining", row.BookValue}});
    }
    return {{"rows", rows},
            {"total", Total(dep.Rows())},
            {"special_allowance_amount", dep.SpecialAllowanceAmount()},
            {"extended_past_recovery", dep.ExtendedPastRecovery()}};
}

// Amounts go through the JSON dump, so they print in the same form as the --json output and are
// not rounded to cents.
void WriteCsv(const TDepreciationRows& rows, std::ostream& out) {
    out << "year,depreciation,basis_remaining\n";
    for (const TDepreciationRec& row : rows) {
        out << row.YearLabel << ',' << Json(row.Depreciation).dump() << ','
            << Json(row.BookValue).dump() << '\n';
    }
}

// The 96-byte line takes the header and rows padded to 6, 16 and 16 columns. snprintf cuts off a
// longer line instead of writing past the buffer. The special allowance line and the note appear
// only when they apply.
void WriteTable(const TequMACRSDep& dep, std::ostream& out) {
    char line[96];
    std::snprintf(line, sizeof line, "%-6s %16s %16s\n", "Year", "Depreciation", "Basis remaining");
    out << line;
    for (const TDepreciationRec& row : dep.Rows()) {
        std::snprintf(line, sizeof line, "%-6s %16.2f %16.2f\n", row.YearLabel.c_str(),
                      row.Depreciation, row.BookValue);
        out << line;
    }
    std::snprintf(line, sizeof line, "%-6s %16.2f\n", "Total", Total(dep.Rows()));
    out << line;
    if (dep.SpecialAllowanceAmount() != 0) {
        WriteLine(out, "Special allowance:", FixedDecimals(dep.SpecialAllowanceAmount(), 2));
    }
    if (dep.ExtendedPastRecovery()) {
        out << "The automobile limits carry basis past the recovery period.\n";
    }
}

}  // namespace

int RunDepreciationCommand(const std::vector<std::string>& args, std::istream& in,
                           std::ostream& out, std::ostream& err) {
    return RunReported(args, kUsage, out, err, [&] {
        // Both switches are accepted here so that giving both can be reported as a specific error
        // below, instead of as an unknown option.
        const CommandArguments arguments(args, {"--in"}, {"--json", "--csv"});
        if (!arguments.Positionals().empty()) {
            throw UsageError("unexpected argument \"" + arguments.Positionals()[0] + "\"");
        }
        if (arguments.HasFlag("--json") && arguments.HasFlag("--csv")) {
            throw UsageError("--json and --csv cannot be used together");
        }
        const TMACRSInputs asset =
            ParseRequest(ReadInputObject(arguments, in, "one JSON object describing the asset"));
        // SetInputs must come before Calculate. All three writers then read only Rows and the two
        // summary values.
        TequMACRSDep dep;
        dep.SetInputs(asset);
        dep.Calculate();
        if (arguments.HasFlag("--json")) {
            WriteJson(ResultJson(dep), out);
        } else if (arguments.HasFlag("--csv")) {
            WriteCsv(dep.Rows(), out);
        } else {
            WriteTable(dep, out);
        }
        return kExitSuccess;
    });
}

}  // namespace qv
