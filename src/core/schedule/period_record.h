#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/schedule/period_label.h"

namespace qv {

// Fields of the period record that the engine never uses. They hold these initial values on
// new records and whatever a file held on records read from one, so that saving a loan again
// keeps them. Named by their offset in the record.
struct TPeriodRecordReserved {
    std::int16_t Flag28 = -1;
    // Starts with the same value as EnteredDate.
    TDayNumber Date32 = kNoDate;
    std::int16_t Flag36 = -1;
    std::int16_t Flag50 = -1;
    std::int16_t Flag104 = -1;
    std::uint32_t Word120 = 0;
    std::int16_t Flag176 = 0;
    std::array<std::uint8_t, 26> Block184{};
    std::array<std::uint8_t, 24> Block216{};
    std::int16_t Flag282 = 0;
    std::uint8_t Byte284 = 1;
    std::uint32_t Word288 = 0;
    // The texts the database keeps with a row (user id, client reference, comment) as they are
    // stored: a length byte and up to 10, 8 and 24 Windows-1252 characters.
    std::array<std::uint8_t, 11> UserIdText{};
    std::array<std::uint8_t, 9> ClientRefText{};
    std::array<std::uint8_t, 25> CommentText{};

    friend bool operator==(const TPeriodRecordReserved&, const TPeriodRecordReserved&) = default;
};

// One row of a flexible schedule: row 0 is the origination, row n payment period n. Money in
// currency units, rates in annual percent unless noted, dates as day numbers. Stored in files
// as 344 bytes by schedule/period_record_codec.h.
struct TPeriodRecord {
    // Whole years from the first payment date to this row's date, plus one.
    std::int16_t YearNumber = 0;
    TDayNumber Date = kNoDate;
    std::int16_t PeriodNumber = 0;
    std::int16_t PaymentCount = 0;
    // UTF-8; at most 8 characters are kept in a file ("Init/1" on row 0, "7/12" after).
    TPeriodLabel Label;
    // The date as last entered in the period details.
    TDayNumber EnteredDate = kNoDate;
    double Payment = 0.0;
    // -1 while the schedule computes this period's payment, 0 once it is fixed.
    std::int16_t CalcPayment = -1;
    double ExtraPayment = 0.0;
    // Amount lent in this period; row 0: the loan amount.
    double Advance = 0.0;
    double Principal = 0.0;
    std::int16_t PrincipalFlag = -1;
    double Interest = 0.0;
    // Unpaid interest added this period (positive) or paid off (negative).
    double AccruedInterest = 0.0;
    double Balance = 0.0;
    std::int16_t Days = 0;
    // Length in payment periods (fractions for odd first periods).
    double Periods = 1.0;
    // The rate that governs the payment.
    double Rate = 0.0;
    // -1 when Rate differs from the previous row's.
    std::int16_t RateChanged = 0;
    double AccrualRate = 0.0;
    // Fractions: the rate of one accrual step, and the effective annual rate per day.
    double PeriodRate = 0.0;
    double DailyRate = 0.0;
    double RunningPayment = 0.0;
    double RunningExtra = 0.0;
    double RunningPrincipal = 0.0;
    double RunningInterest = 0.0;
    // Unpaid interest outstanding after this period.
    double RunningAccrued = 0.0;
    std::uint8_t PaymentPeriod = kPeriodMonthly;
    std::uint8_t Compounding = kPeriodMonthly;
    TPeriodRecordReserved Reserved;

    friend bool operator==(const TPeriodRecord&, const TPeriodRecord&) = default;
};

// A row's period number is a 16-bit field.
inline constexpr int kMostScheduledPayments = std::numeric_limits<std::int16_t>::max();

}  // namespace qv
