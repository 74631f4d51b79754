/*
 * Creates the flexible schedule for an amortization method code by calling the maker stored at
 * that code's index in a fixed table. Codes outside the table raise a schedule error before any
 * index is used.
 */
#include "core/schedule/flex_schedule_factory.h"

#include <array>

#include "core/finance/loan_equation.h"
#include "core/schedule/canadian_amort.h"
#include "core/schedule/fix_prin_amort.h"
#include "core/schedule/int_only_amort.h"
#include "core/schedule/no_int_amort.h"
#include "core/schedule/normal_amort.h"
#include "core/schedule/rules78_amort.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

using TMaker = std::unique_ptr<TschFlexAmort> (*)();

// Each instantiation is a plain function with no state, so its address can fill the constexpr
// table.
template <typename Schedule>
std::unique_ptr<TschFlexAmort> Make() {
    return std::make_unique<Schedule>();
}

// By method code.
constexpr std::array<TMaker, 6> kMakers = {
    &Make<TschNormalAmort>,  &Make<TschCanadianAmort>, &Make<TschFixPrinAmort>,
    &Make<TschIntOnlyAmort>, &Make<TschNoIntAmort>,    &Make<TschRules78Amort>,
};

}  // namespace

std::unique_ptr<TschFlexAmort> CreateFlexSchedule(int amortMethod) {
    // Keeps the index inside the six-entry table, whose order has to follow the method codes.
    if (amortMethod < kAmortNormal || amortMethod > kAmortRuleOf78) {
        RaiseScheduleError(ScheduleError::UnknownAmortizationMethod);
    }
    return kMakers[static_cast<std::size_t>(amortMethod)]();
}

}  // namespace qv
