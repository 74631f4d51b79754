/*
 * Checks each entry of an amort request's adjustments list and writes it into the calculated rows.
 * An entry must name a whole period from 1 to the last row index and exactly one kind from kKinds.
 * A payment, extra payment or advance is written to its one period, and a rate to every row from
 * the period before through the last. Fees are summed as Money and returned, never written to a
 * row.
 */
#include "cli/amort_adjustments.h"

#include <cmath>
#include <string>

#include "cli/command_arguments.h"
#include "cli/json_input.h"
#include "core/schedule/schedule_adjustments.h"

namespace qv {

namespace {

using Json = nlohmann::json;

// Money in an adjustment beyond this is refused before it reaches the engine.
constexpr double kLargestAmount = 1e12;

// One-time fees are only totalled.
constexpr int kFee = -1;

// Pairs a request key with the period field it writes, or with kFee, which no field takes.
struct TAdjustmentKind {
    const char* Name;
    int Field;
};

constexpr TAdjustmentKind kKinds[] = {
    {"payment", kFieldPayment},
    {"extra", kFieldExtraPayment},
    {"advance", kFieldAdvance},
    {"rate", kFieldRate},
    {"fee", kFee},
};

}  // namespace

Money ApplyAdjustments(const Json& list, std::vector<TPeriodRecord>& rows) {
    if (!list.is_array()) {
        throw UsageError("\"adjustments\" needs a list of {\"period\": n, ...} entries");
    }
    // Row 0 cannot be named, so periods run from 1 to size - 1. With one row or none, lastPeriod
    // is 0 or -1, and every entry is refused.
    const int lastPeriod = static_cast<int>(rows.size()) - 1;
    std::int64_t fees = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string name = "adjustments entry " + std::to_string(i + 1);
        if (!entry.is_object() || !entry.contains("period")) {
            throw UsageError(name + " needs an object with \"period\"");
        }
        const double number = FiniteNumber(entry["period"], name + " \"period\"");
        if (number != std::floor(number) || number < 1 || number > lastPeriod) {
            throw UsageError(name + " needs a \"period\" from 1 to " + std::to_string(lastPeriod));
        }
        const int period = static_cast<int>(number);
        const TAdjustmentKind* kind = nullptr;
        // Every key but "period" is looked up. An unknown key fails at once, and so does a second
        // known kind, even one that would write the same field.
        for (const auto& [key, value] : entry.items()) {
            if (key == "period") {
                continue;
            }
            const TAdjustmentKind* found = nullptr;
            for (const TAdjustmentKind& k : kKinds) {
                if (key == k.Name) {
                    found = &k;
                }
            }
            if (found == nullptr) {
                throw UsageError(name + " has the unknown key " + Quoted(key));
            }
            if (kind != nullptr) {
                throw UsageError(name +
                                 " gives more than one of payment, extra, advance, rate "
                                 "and fee");
            }
            kind = found;
        }
        if (kind == nullptr) {
            throw UsageError(name + " needs one of payment, extra, advance, rate and fee");
        }
        // A second read of the kind's own value, now that the single kind is known.
        const double value = FiniteNumber(entry[kind->Name], name + " \"" + kind->Name + "\"");
        const bool rate = kind->Field == kFieldRate;
        // Rates are percentages up to 1000 and amounts go up to 1e12; a negative value is refused
        // for every kind.
        if (value < 0.0 || value > (rate ? 1000.0 : kLargestAmount)) {
            throw UsageError(name + " needs \"" + kind->Name + "\" from 0 to " +
                             (rate ? "1000" : "1e12"));
        }
        if (kind->Field == kFee) {
            // Fees add as whole ten-thousandths, so a long list of them sums exactly before it
            // becomes Money again.
            fees += Money::FromReal(value).TenThousandths();
        } else if (rate) {
            // The rate accrues from the row before, so the payment of period n is solved again.
            if (period < 2) {
                throw UsageError(name +
                                 " changes the rate from period 2 on; \"AnnualRate\" sets "
                                 "the rate of the whole loan");
            }
            // A rate given for period 5, for example, is written to rows 4 through lastPeriod.
            WritePeriods(rows, kFieldRate, period - 1, lastPeriod, value);
        } else {
            WritePeriods(rows, static_cast<TPeriodField>(kind->Field), period, period, value);
        }
    }
    return Money::FromTenThousandths(fees);
}

}  // namespace qv
