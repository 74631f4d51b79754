#pragma once

#include <cmath>

#include "core/finance/finance_errors.h"

namespace qv {

// A figure that overflowed or has no real value is never handed on: it becomes the finance
// error `code` (the rounding error, where nothing more particular applies).
inline long double RequireFinite(long double value, FinanceError code = FinanceError::Rounding) {
    if (!std::isfinite(value)) {
        RaiseFinanceError(code);
    }
    return value;
}

}  // namespace qv
