#pragma once

#include <functional>
#include <string>

#include "core/apr/apr_detail.h"
#include "core/finance/day_number.h"
#include "core/text/locale_conventions.h"

namespace qv {

// The "APR Detail" window's copy text: "APR Detail", an empty line, then the fields two to a
// line, dates written by `formatDate`.
std::string AprDetailCopyText(const TAprDetail& detail,
                              const std::function<std::string(TDayNumber)>& formatDate,
                              const LocaleConventions& locale = UserLocale());

}  // namespace qv
