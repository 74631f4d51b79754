#pragma once

#include "core/finance/day_number.h"

namespace qv {

// Whether a date read from a file or the database can be one the program wrote: no date, or a
// day of the years kMinYear to kMaxYear.
inline bool IsStoredDate(TDayNumber date) {
    if (date == kNoDate) {
        return true;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    return year >= kMinYear && year <= kMaxYear;
}

}  // namespace qv
