/*
 * Today returns the date pinned by the innermost live ScopedToday, else the local calendar date.
 * Each ScopedToday saves the prior pin and restores it when destroyed, so nested pins unwind in
 * order.
 */
#include "core/base/today.h"

#include <ctime>

namespace qv {

namespace {
std::optional<CalendarDate> g_fixedToday;
}

CalendarDate Today() {
    if (g_fixedToday) {
        return *g_fixedToday;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

ScopedToday::ScopedToday(CalendarDate fixed) : previous_(g_fixedToday) {
    g_fixedToday = fixed;
}

ScopedToday::~ScopedToday() {
    g_fixedToday = previous_;
}

}  // namespace qv
