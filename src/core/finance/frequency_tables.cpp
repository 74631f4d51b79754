/*
 * Looks up the yearly and per-period figures of the payment-frequency, compounding and rate-basis
 * codes in fixed tables. Every lookup goes through Lookup, which checks the bounds and throws
 * std::invalid_argument for a code outside its table.
 */
#include "core/finance/frequency_tables.h"

#include <array>
#include <stdexcept>
#include <string>

namespace qv {

namespace {

// Indexed by frequency minus one, so frequency 2 reads 52 payments a year here and 7 days a period
// in kDaysPerPeriod.
constexpr std::array<int, 10> kPaymentsPerYear = {365, 52, 26, 24, 13, 12, 6, 4, 2, 1};
constexpr std::array<int, 10> kDaysPerPeriod = {1, 7, 14, 15, 28, 30, 60, 90, 180, 360};
// The first and last entries hold the continuous and simple markers, not counts.
constexpr std::array<int, 12> kCompoundingsPerYear = {
    kContinuousPerYear, 365, 52, 26, 24, 13, 12, 6, 4, 2, 1, kSimplePerYear};
constexpr std::array<int, 6> kBasisDaysPerYear = {360, 365, 360, 360, 365, 360};

template <std::size_t N>
int Lookup(const std::array<int, N>& table, int index, const char* what) {
    // The message names the index, not the code: frequency 11 becomes index 10 and throws "no such
    // payment frequency: 10".
    if (index < 0 || index >= static_cast<int>(N)) {
        throw std::invalid_argument(std::string("no such ") + what + ": " + std::to_string(index));
    }
    return table[index];
}

}  // namespace

int PaymentsPerYear(int frequency) {
    return Lookup(kPaymentsPerYear, frequency - 1, "payment frequency");
}

int DaysPerPeriod(int frequency) {
    return Lookup(kDaysPerPeriod, frequency - 1, "payment frequency");
}

int CompoundingsPerYear(int compounding) {
    return Lookup(kCompoundingsPerYear, compounding, "compounding");
}

int BasisDaysPerYear(int basis) {
    return Lookup(kBasisDaysPerYear, basis, "rate basis");
}

}  // namespace qv
