/*
 * Turns stored loan-setting codes into the captions of their item lists, and formats schedule
 * captions and dates for printing. Each setting text goes through ListItemText, which checks the
 * code against its list's size.
 */
#include "core/amortization/schedule_texts.h"

#include <algorithm>

#include "core/calculators/entry_mask.h"
#include "core/text/item_lists.h"

namespace qv {

std::string ListItemText(std::span<const std::string_view> items, int index) {
    // A negative index or one at or past the list's size gives "". For example, a PointsPaidHow of
    // 0 becomes index -1 and an empty text.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return {};
    }
    return std::string(items[index]);
}

std::string PointsPaidHowText(const TLoanSettings& settings) {
    // A stored 1 selects item 0, a stored 2 item 1.
    return ListItemText(kPointsTimingItems, settings.PointsPaidHow - 1);
}

std::string TwiceMonthlyDaysText(const TLoanSettings& settings) {
    return ListItemText(kTwiceMonthlyDaysItems, settings.TwiceMonthlyDays);
}

std::string WeekendAdjustText(const TLoanSettings& settings) {
    return ListItemText(kWeekendRuleItems, settings.WeekendAdjust);
}

std::string LastPeriodAdjustText(const TLoanSettings& settings) {
    return ListItemText(kPaymentAdjustmentItems, settings.LastPeriodAdjust);
}

std::string LastDayOfMonthText(const TLoanSettings& settings) {
    return ListItemText(kIgnoreOrAdjustItems, settings.LastDayOfMonthAdjust);
}

std::string OddInterestPaidWhenText(const TLoanSettings& settings) {
    return ListItemText(kOddDaysInterestPaidItems, settings.OddInterestPaidWhen);
}

std::string OddInterestCalcText(const TLoanSettings& settings) {
    return ListItemText(kOddDaysInterestCalculationItems, settings.OddInterestCalc);
}

std::string ShortInterestPaidHowText(const TLoanSettings& settings) {
    return ListItemText(kShortPeriodInterestPaidItems, settings.ShortInterestPaidHow);
}

std::string ShortInterestCalcText(const TLoanSettings& settings) {
    return ListItemText(kShortPeriodInterestCalculationItems, settings.ShortInterestCalc - 1);
}

std::string WithoutQuestionMarks(std::string_view text) {
    std::string out(text);
    // Erase-remove drops every '?' wherever it appears, not only a trailing one.
    out.erase(std::remove(out.begin(), out.end(), '?'), out.end());
    return out;
}

std::string ScheduleDateText(const TbufFlexAmort& buffer, TDayNumber date,
                             const LocaleConventions& locale) {
    // The buffer's DatePicture is used, so the schedule rows and the page-1 dates share one
    // format; the locale is passed through to Format.
    return EntryMask(buffer.DatePicture).Format(date, locale);
}

}  // namespace qv
