/*
 * A date split into year, month and day, compared member by member.
 */
#pragma once

namespace qv {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace qv
