/*
 * Runs the amort command. It takes loan inputs from a JSON request or a saved .amo file and
 * calculates the flexible amortization schedule in a TbufFlexAmort buffer. For a request, it
 * writes any adjustments into the rows and recalculates. It may then save the loan, and prints a
 * table, CSV or JSON. InputKeys is one table of read and write closures, so the same list parses a
 * request and writes the solved inputs back out. Inputs left out of a request keep the values that
 * the buffer loads from an empty store.
 */
#include "cli/amort_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <istream>
#include <ostream>

#include "cli/amort_adjustments.h"

#include <nlohmann/json.hpp>

#include "cli/apr_command.h"
#include "cli/command_arguments.h"
#include "cli/command_report.h"
#include "cli/json_input.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/schedule/schedule_codes.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

const char kUsage[] =
    "usage: quorvant-cli amort (--in FILE|- | --amo FILE) [--save FILE] [--json [--apr]|--csv]\n"
    "  --amo: a loan saved by the amortization window, recalculated as the window loads it\n"
    "  --save: saves the calculated loan as an amortization data file (.amo)\n"
    "  input: one JSON object keyed by the schedule's inputs: Term, OrigDate, LoanAmount,\n"
    "         PeriodicPayment, AnnualRate, FirstPmtDate, BalloonPeriod, BalloonAmount,\n"
    "         IntOnlyPeriods, PointsPercent, PaymentPeriod, CompoundingPeriod, AmortMethod,\n"
    "         RateBasis, AccelMethod, LastPeriodAdjust, WeekendAdjust, MonthEndAdjust,\n"
    "         OddInterestCalc, OddInterestWhen, PointsPaid, ShortInterestCalc,\n"
    "         ShortInterestPaid, TwiceMonthlyDays, USRule, ForcePmtCalc, OptimizePmts,\n"
    "         RecalcAfterZero; dates YYYY-MM-DD, settings as their codes, a zero figure is\n"
    "         the unknown; an omitted input keeps the amortization window's starting value\n"
    "  \"adjustments\": [{\"period\": n, \"payment\"|\"extra\"|\"advance\"|\"rate\"|\"fee\": "
    "value}]\n"
    "         recalculates the schedule: a payment, extra payment or advance in period n,\n"
    "         the annual rate in force from period n on, or a one-time fee (only totalled)";

// The edits recalculated after the schedule is built.
const char kAdjustmentsKey[] = "adjustments";

// Money inputs beyond this are refused before they reach the engine.
constexpr double kLargestAmount = 1e12;

using Json = nlohmann::json;
using TInputs = TFlexScheduleInputs;

// One input key: how it is read from the request and written back after solving.
struct TInputKey {
    // The key as it appears in the request and in the JSON output.
    const char* Name;
    // Checks the JSON value and stores it in the inputs, throwing UsageError when it is out of
    // form or out of range.
    std::function<void(const Json&, TInputs&)> Read;
    // Gives the field's current value as JSON, used for the solved inputs in --json output.
    std::function<Json(const TInputs&)> Write;
};

long long WholeNumber(const Json& value, const std::string& name, long long lo, long long hi) {
    const double number = FiniteNumber(value, name);
    if (number != std::floor(number) || number < static_cast<double>(lo) ||
        number > static_cast<double>(hi)) {
        throw UsageError("\"" + name + "\" needs a whole number from " + std::to_string(lo) +
                         " to " + std::to_string(hi));
    }
    return static_cast<long long>(number);
}

// A count may be anywhere from 0 to 1000000, and zero is allowed because a zero figure is the
// unknown to solve for.
TInputKey CountKey(const char* name, std::int32_t TInputs::*field) {
    return {name,
            [=](const Json& v, TInputs& in) {
                in.*field = static_cast<std::int32_t>(WholeNumber(v, name, 0, 1000000));
            },
            [=](const TInputs& in) { return Json(in.*field); }};
}

// Each setting code has its own range, given in InputKeys. Every range used there lies within 0 to
// 12, so the cast to uint8 is exact.
TInputKey CodeKey(const char* name, std::uint8_t TInputs::*field, int lo, int hi) {
    return {name,
            [=](const Json& v, TInputs& in) {
                in.*field = static_cast<std::uint8_t>(WholeNumber(v, name, lo, hi));
            },
            [=](const TInputs& in) { return Json(in.*field); }};
}

// A money input may take either sign, up to 1e12 in magnitude. Adjustments, by contrast, refuse
// negatives.
TInputKey MoneyKey(const char* name, Money TInputs::*field) {
    return {name,
            [=](const Json& v, TInputs& in) {
                const double amount = FiniteNumber(v, name);
                if (std::fabs(amount) > kLargestAmount) {
                    throw UsageError("\"" + std::string(name) + "\" is too large");
                }
                in.*field = Money::FromReal(amount);
            },
            [=](const TInputs& in) { return Json((in.*field).ToDouble()); }};
}

// A percentage from 0 to 1000, stored as given: 7.5 means 7.5 percent, not 0.075.
TInputKey PercentKey(const char* name, double TInputs::*field) {
    return {
        name,
        [=](const Json& v, TInputs& in) {
            const double percent = FiniteNumber(v, name);
            if (percent < 0.0 || percent > 1000.0) {
                throw UsageError("\"" + std::string(name) + "\" needs a percentage from 0 to 1000");
            }
            in.*field = percent;
        },
        [=](const TInputs& in) { return Json(in.*field); }};
}

// Dates go through the shared ParseDate and FormatDate, so a date read in comes back out in the
// same form.
TInputKey DateKey(const char* name, TDayNumber TInputs::*field) {
    return {name, [=](const Json& v, TInputs& in) { in.*field = ParseDate(v, name); },
            [=](const TInputs& in) { return Json(FormatDate(in.*field)); }};
}

// Only JSON true or false is accepted; 0, 1 and "true" are refused.
TInputKey FlagKey(const char* name, bool TInputs::*field) {
    return {name,
            [=](const Json& v, TInputs& in) {
                if (!v.is_boolean()) {
                    throw UsageError("\"" + std::string(name) + "\" needs true or false");
                }
                in.*field = v.get<bool>();
            },
            [=](const TInputs& in) { return Json(in.*field); }};
}

// The schedule's inputs in their source order.
const std::vector<TInputKey>& InputKeys() {
    // Built on the first call and kept. Each closure copies its name pointer and member pointer,
    // so it stays valid for the life of the table.
    static const std::vector<TInputKey> keys = {
        CountKey("Term", &TInputs::Term),
        DateKey("OrigDate", &TInputs::OrigDate),
        MoneyKey("LoanAmount", &TInputs::LoanAmount),
        MoneyKey("PeriodicPayment", &TInputs::PeriodicPayment),
        PercentKey("AnnualRate", &TInputs::AnnualRate),
        DateKey("FirstPmtDate", &TInputs::FirstPmtDate),
        CountKey("BalloonPeriod", &TInputs::BalloonPeriod),
        MoneyKey("BalloonAmount", &TInputs::BalloonAmount),
        CountKey("IntOnlyPeriods", &TInputs::IntOnlyPeriods),
        PercentKey("PointsPercent", &TInputs::PointsPercent),
        CodeKey("PaymentPeriod", &TInputs::PaymentPeriod, 1, 10),
        CodeKey("CompoundingPeriod", &TInputs::CompoundingPeriod, 0, 11),
        CodeKey("AmortMethod", &TInputs::AmortMethod, 0, 5),
        CodeKey("RateBasis", &TInputs::RateBasis, 0, 5),
        CodeKey("AccelMethod", &TInputs::AccelMethod, 0, 2),
        CodeKey("LastPeriodAdjust", &TInputs::LastPeriodAdjust, 0, 2),
        CodeKey("WeekendAdjust", &TInputs::WeekendAdjust, 0, 3),
        CodeKey("MonthEndAdjust", &TInputs::MonthEndAdjust, 0, 1),
        CodeKey("OddInterestCalc", &TInputs::OddInterestCalc, 0, 5),
        CodeKey("OddInterestWhen", &TInputs::OddInterestWhen, 0, 3),
        CodeKey("PointsPaid", &TInputs::PointsPaid, 1, 3),
        CodeKey("ShortInterestCalc", &TInputs::ShortInterestCalc, 1, 3),
        CodeKey("ShortInterestPaid", &TInputs::ShortInterestPaid, 0, 2),
        CodeKey("TwiceMonthlyDays", &TInputs::TwiceMonthlyDays, 0, 12),
        CodeKey("USRule", &TInputs::USRule, 0, 1),
        FlagKey("ForcePmtCalc", &TInputs::ForcePmtCalc),
        FlagKey("OptimizePmts", &TInputs::OptimizePmts),
        FlagKey("RecalcAfterZero", &TInputs::RecalcAfterZero),
    };
    return keys;
}

// What a new amortization window starts with when nothing has been stored yet.
TInputs StartingInputs() {
    TAccountInfo account;
    TbufFlexAmort buffer(account);
    SettingsStore nothingStored;
    TStRegIniEx regIni(nothingStored);
    // Loads through a wrapper of the local store built just above, which has had nothing written
    // to it.
    buffer.LoadLastCalc(regIni);
    return buffer.ScheduleInputs();
}

// Starts from the starting inputs and overwrites only the keys the request gives. The adjustments
// key is passed over here, since it needs calculated rows. Any other key not in InputKeys fails
// the whole request.
TInputs ParseInputs(const Json& request) {
    TInputs in = StartingInputs();
    const auto& keys = InputKeys();
    for (const auto& item : request.items()) {
        const std::string& name = item.key();
        if (name == kAdjustmentsKey) {
            continue;
        }
        // A linear search by name through the key table.
        const auto key = std::find_if(keys.begin(), keys.end(),
                                      [&name](const TInputKey& k) { return name == k.Name; });
        if (key == keys.end()) {
            throw UsageError("unknown key " + Quoted(name));
        }
        key->Read(item.value(), in);
    }
    return in;
}

// Maps the buffer's solved-for code to the name of the input that was solved. Any code not listed
// gives JSON null for "solved".
Json SolvedName(int unknown) {
    switch (unknown) {
        case 1:
            return "LoanAmount";
        case 2:
            return "Term";
        case 3:
            return "AnnualRate";
        case 4:
            return "PeriodicPayment";
        case 9:
            return "BalloonPeriod";
        case 10:
            return "BalloonAmount";
        default:
            return nullptr;
    }
}

// Money goes out as doubles and dates as formatted text. The four inputs come from the schedule,
// so they include a solved value.
Json ResultsJson(const TschFlexAmort& s) {
    const TFlexScheduleResults& r = s.Results();
    const TInputs& in = s.Inputs();
    return {{"LoanAmount", in.LoanAmount.ToDouble()},
            {"AnnualRate", in.AnnualRate},
            {"Term", in.Term},
            {"PeriodicPayment", in.PeriodicPayment.ToDouble()},
            {"PointsAmount", r.PointsAmount.ToDouble()},
            {"OddInterest", r.OddInterest.ToDouble()},
            {"OddDaysCount", r.OddDaysCount},
            {"WholePeriodsBefore", r.WholePeriodsBefore},
            {"ShortFraction", r.ShortFraction},
            {"FirstPeriodPayment", r.FirstPeriodPayment.ToDouble()},
            {"FinalBalance", r.FinalBalance.ToDouble()},
            {"LastAdjustment", r.LastAdjustment.ToDouble()},
            {"LastPaymentInterest", r.LastPaymentInterest.ToDouble()},
            {"LastPaymentPrincipal", r.LastPaymentPrincipal.ToDouble()},
            {"LastPayment", r.LastPayment.ToDouble()},
            {"TotalPayments", r.TotalPayments.ToDouble()},
            {"TotalPrincipal", r.TotalPrincipal.ToDouble()},
            {"TotalInterest", r.TotalInterest.ToDouble()},
            {"LastPaymentNumber", r.LastPaymentNumber},
            {"LastPaymentDate", FormatDate(r.LastPaymentDate)},
            {"DaysToMaturity", r.DaysToMaturity},
            {"LastYear", r.LastYear}};
}

// The CSV column order. Each name must match a key that RowJson writes, because WriteCsv looks up
// each field by these names.
const char* const kRowColumns[] = {"PeriodNumber",   "Label",           "Date",
                                   "Days",           "Periods",         "Payment",
                                   "ExtraPayment",   "Interest",        "Principal",
                                   "Balance",        "AccruedInterest", "Rate",
                                   "RunningPayment", "RunningInterest", "RunningPrincipal"};

Json RowJson(const TPeriodRecord& row) {
    return {{"PeriodNumber", row.PeriodNumber},
            {"Label", row.Label},
            {"Date", FormatDate(row.Date)},
            {"Days", row.Days},
            {"Periods", row.Periods},
            {"Payment", row.Payment},
            {"ExtraPayment", row.ExtraPayment},
            {"Interest", row.Interest},
            {"Principal", row.Principal},
            {"Balance", row.Balance},
            {"AccruedInterest", row.AccruedInterest},
            {"Rate", row.Rate},
            {"RunningPayment", row.RunningPayment},
            {"RunningInterest", row.RunningInterest},
            {"RunningPrincipal", row.RunningPrincipal}};
}

// A header line, then one line per row, with fields taken from RowJson. Strings are written bare,
// without quotes, and numbers as JSON prints them.
void WriteCsv(const TschFlexAmort& s, std::ostream& out) {
    const char* separator = "";
    for (const char* column : kRowColumns) {
        out << separator << column;
        separator = ",";
    }
    out << '\n';
    for (const TPeriodRecord& row : s.RecordList()) {
        const Json fields = RowJson(row);
        separator = "";
        for (const char* column : kRowColumns) {
            const Json& field = fields[column];
            out << separator << (field.is_string() ? field.get<std::string>() : field.dump());
            separator = ",";
        }
        out << '\n';
    }
}

void WriteTable(const TschFlexAmort& s, std::ostream& out) {
    // A row takes about 82 characters at the given widths. A label or date longer than its width
    // widens the line, and snprintf cuts anything past 159 characters.
    char line[160];
    std::snprintf(line, sizeof line, "%-8s %-10s %14s %14s %14s %16s\n", "Period", "Date",
                  "Payment", "Interest", "Principal", "Balance");
    out << line;
    for (const TPeriodRecord& row : s.RecordList()) {
        std::snprintf(line, sizeof line, "%-8s %-10s %14.2f %14.2f %14.2f %16.2f\n",
                      row.Label.c_str(), FormatDate(row.Date).c_str(), row.Payment, row.Interest,
                      row.Principal, row.Balance);
        out << line;
    }
    const TFlexScheduleResults& r = s.Results();
    // The width of 19 covers the Period and Date columns (8 + 1 + 10), so the totals fall under
    // Payment, Interest and Principal; no Balance total is printed.
    std::snprintf(line, sizeof line, "%-19s %14.2f %14.2f %14.2f\n", "Totals",
                  r.TotalPayments.ToDouble(), r.TotalInterest.ToDouble(),
                  r.TotalPrincipal.ToDouble());
    out << line;
}

// The loan of the request or of the saved file, calculated in `buffer`.
void CalculateLoan(const CommandArguments& arguments, std::istream& in, TbufFlexAmort& buffer) {
    // A saved loan is loaded and recalculated, and --in alongside it is refused. A request's
    // adjustments never apply on this path.
    if (const auto saved = arguments.Value("--amo")) {
        if (arguments.Value("--in")) {
            throw UsageError("--in and --amo cannot be used together");
        }
        buffer.LoadFromFile(*saved);
        buffer.ReCalc();
        return;
    }
    // Calculate builds the rows first, because ApplyAdjustments writes into those rows, and ReCalc
    // then works the edits through.
    const Json request = ReadInputObject(arguments, in, "one JSON object of loan inputs");
    buffer.SetScheduleInputs(ParseInputs(request));
    buffer.Calculate();
    if (request.contains(kAdjustmentsKey)) {
        // The fees join the buffer's one-time fees, which the JSON results and the APR read back.
        buffer.Events.OneTimeFees +=
            ApplyAdjustments(request.at(kAdjustmentsKey), buffer.EditablePeriods()).ToDouble();
        buffer.ReCalc();
    }
}

}  // namespace

int RunAmortCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    return RunReported(args, kUsage, out, err, [&] {
        // The first list names options that take a value, and the second names bare flags.
        const CommandArguments arguments(args, {"--in", "--amo", "--save"},
                                         {"--json", "--csv", "--apr"});
        if (!arguments.Positionals().empty()) {
            throw UsageError("unexpected argument \"" + arguments.Positionals()[0] + "\"");
        }
        if (arguments.HasFlag("--json") && arguments.HasFlag("--csv")) {
            throw UsageError("--json and --csv cannot be used together");
        }
        // APR figures only go into the JSON result, so --apr without --json is refused.
        if (arguments.HasFlag("--apr") && !arguments.HasFlag("--json")) {
            throw UsageError("--apr needs --json");
        }
        TAccountInfo account;
        TbufFlexAmort buffer(account);
        CalculateLoan(arguments, in, buffer);
        // The loan is saved after calculation, so the file holds the recalculated loan with its
        // adjustments.
        if (const auto target = arguments.Value("--save")) {
            buffer.SaveToFile(*target);
        }
        const TschFlexAmort& schedule = buffer.Schedule();
        // The fees are turned back into Money for the results and for the APR.
        const Money fees = Money::FromReal(buffer.Events.OneTimeFees);
        if (arguments.HasFlag("--json")) {
            Json inputsJson = Json::object();
            // Written from the schedule's inputs after solving, so the unknown shows its solved
            // value.
            for (const TInputKey& key : InputKeys()) {
                inputsJson[key.Name] = key.Write(schedule.Inputs());
            }
            Json rows = Json::array();
            for (const TPeriodRecord& row : buffer.Periods()) {
                rows.push_back(RowJson(row));
            }
            Json results = ResultsJson(schedule);
            results["OneTimeFees"] = fees.ToDouble();
            // The solved input's name, or null when the code has no name.
            Json result = {{"solved", SolvedName(static_cast<int>(buffer.SolvedFor()))},
                           {"inputs", inputsJson},
                           {"results", results},
                           {"rows", rows}};
            if (arguments.HasFlag("--apr")) {
                result["apr"] = ScheduleAprJson(schedule, fees);
            }
            WriteJson(result, out);
        } else if (arguments.HasFlag("--csv")) {
            WriteCsv(schedule, out);
        } else {
            WriteTable(schedule, out);
        }
        // The exit code when nothing was thrown; failures leave the lambda as exceptions for
        // RunReported.
        return kExitSuccess;
    });
}

}  // namespace qv
