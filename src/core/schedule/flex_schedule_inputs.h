#pragma once

#include <cstdint>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/finance/money.h"

namespace qv {

// What the amortization calculator asks the flexible schedule to build. Codes are the item
// indexes of the loan settings (finance/frequency_tables.h, schedule/schedule_codes.h); the
// payment period and "Points Paid" and "Short Interest Calc" are the index plus one. A zero
// amount, term, rate or payment marks the unknown.
struct TFlexScheduleInputs {
    std::int32_t Term = 0;
    TDayNumber OrigDate = kNoDate;
    Money LoanAmount;
    Money PeriodicPayment;
    // Annual nominal rate in percent.
    double AnnualRate = 0.0;
    TDayNumber FirstPmtDate = kNoDate;
    // The day the schedule is made, stamped on every row it builds.
    TDayNumber EnteredDate = kNoDate;
    // The payment number at which a balloon falls due, and its amount (0: none).
    std::int32_t BalloonPeriod = 0;
    Money BalloonAmount;
    std::int32_t IntOnlyPeriods = 0;
    double PointsPercent = 0.0;
    std::uint8_t PaymentPeriod = kPeriodMonthly;
    std::uint8_t CompoundingPeriod = kPeriodMonthly;
    std::uint8_t AmortMethod = 0;
    std::uint8_t RateBasis = 0;
    std::uint8_t AccelMethod = 0;
    std::uint8_t LastPeriodAdjust = 0;
    std::uint8_t WeekendAdjust = 0;
    std::uint8_t MonthEndAdjust = 0;
    std::uint8_t OddInterestCalc = 0;
    std::uint8_t OddInterestWhen = 0;
    std::uint8_t PointsPaid = 1;
    std::uint8_t ShortInterestCalc = 1;
    std::uint8_t ShortInterestPaid = 0;
    std::uint8_t TwiceMonthlyDays = 0;
    std::uint8_t USRule = 0;
    bool ForcePmtCalc = false;
    bool OptimizePmts = false;
    bool RecalcAfterZero = false;
};

// An amount of fewer ten-thousandths than this counts as not entered.
inline constexpr std::int64_t kEnteredAmount = 90;
// An annual rate of this many percent or less counts as not entered.
inline constexpr double kUnenteredRatePercent = 0.009;

// What a finished flexible schedule reports besides its rows (the solved input is written back
// into the inputs).
struct TFlexScheduleResults {
    // 1 amount, 2 term, 3 rate, 4 payment.
    std::uint8_t Unknown = 0;
    Money PointsAmount;
    // Odd-days interest of a long first period.
    Money OddInterest;
    std::int32_t OddDaysCount = 0;
    std::int32_t WholePeriodsBefore = 0;
    double ShortFraction = 0.0;
    Money FirstPeriodPayment;
    // The last row's balance before the last-period adjustment.
    Money FinalBalance;
    // Added to (negative: removed from) the last row by the adjustment.
    Money LastAdjustment;
    Money LastPaymentInterest;
    Money LastPaymentPrincipal;
    Money LastPayment;
    Money TotalPayments;
    Money TotalPrincipal;
    Money TotalInterest;
    std::int32_t LastPaymentNumber = 0;
    TDayNumber LastPaymentDate = kNoDate;
    std::int32_t DaysToMaturity = 0;
    std::int32_t LastYear = 0;
};

}  // namespace qv
