#pragma once

#include <string>

#include "core/amortization/flex_amort_buffer.h"
#include "core/text/locale_conventions.h"

namespace qv {

// The Amortization Schedule window's clipboard text: the caption, the ten inputs two to a line,
// every period record, the loan settings, preferences and events, the borrower and, once the
// loan has a header, the collateral. Lines end with "\r\n"; "\t" parts the entries of a line.
std::string ScheduleCopyText(const TbufFlexAmort& buffer,
                             const LocaleConventions& locale = UserLocale());

}  // namespace qv
