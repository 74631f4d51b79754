#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/amortization/flex_amort_buffer.h"
#include "core/text/locale_conventions.h"

namespace qv {

// The texts the schedule's printed report and its copy text share. A code that lies outside
// its list (a damaged file or database row can hold any byte) gives an empty text.

std::string ListItemText(std::span<const std::string_view> items, int index);

// The loan settings by their item lists. "Points Paid How" and "Short Period Interest
// Calculation" are kept as the item index plus one.
std::string PointsPaidHowText(const TLoanSettings& settings);
std::string TwiceMonthlyDaysText(const TLoanSettings& settings);
std::string WeekendAdjustText(const TLoanSettings& settings);
std::string LastPeriodAdjustText(const TLoanSettings& settings);
std::string LastDayOfMonthText(const TLoanSettings& settings);
std::string OddInterestPaidWhenText(const TLoanSettings& settings);
std::string OddInterestCalcText(const TLoanSettings& settings);
std::string ShortInterestPaidHowText(const TLoanSettings& settings);
std::string ShortInterestCalcText(const TLoanSettings& settings);

// The text without any question mark ("Rate Basis?:" -> "Rate Basis:").
std::string WithoutQuestionMarks(std::string_view text);

// A date in the buffer's date picture; "" for no date.
std::string ScheduleDateText(const TbufFlexAmort& buffer, TDayNumber date,
                             const LocaleConventions& locale = UserLocale());

}  // namespace qv
