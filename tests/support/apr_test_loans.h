#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_schedule_factory.h"
#include "core/schedule/schedule_codes.h"

// Small loans the APR tests and the disclosure text tests share.
namespace qv::test {

inline TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// 1,000 at 12 % over 12 monthly payments from 1 April 2026, a regular first period, the
// payment solved.
inline TFlexScheduleInputs TwelveMonths() {
    TFlexScheduleInputs in;
    in.Term = 12;
    in.OrigDate = D(2026, 3, 1);
    in.FirstPmtDate = D(2026, 4, 1);
    in.LoanAmount = Money::FromReal(1000);
    in.AnnualRate = 12.0;
    in.PaymentPeriod = kPeriodMonthly;
    in.CompoundingPeriod = kPeriodMonthly;
    in.LastPeriodAdjust = kLastIncreasePayment;
    in.PointsPaid = kPointsWithOrigination;
    return in;
}

inline std::unique_ptr<TschFlexAmort> Calculated(const TFlexScheduleInputs& in) {
    auto schedule = CreateFlexSchedule(in.AmortMethod);
    schedule->SetInputs(in);
    schedule->Calculate();
    return schedule;
}

// A date as mm/dd/yyyy.
inline std::string Iso(TDayNumber date) {
    int d = 0;
    int m = 0;
    int y = 0;
    DateToDMY(date, d, m, y);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", m, d, y);
    return text;
}

}  // namespace qv::test
