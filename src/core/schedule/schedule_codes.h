#pragma once

namespace qv {

// "Last Period Adjustment" (item index).
enum TLastPeriodAdjust : int {
    kLastNoAdjustment = 0,
    kLastIncreasePayment = 1,
    kLastReduceInterest = 2,
};

// "Loan Acceleration Method" (item index).
enum TAccelMethod : int {
    kAccelNone = 0,
    kAccelHalfMonthly = 1,
    kAccelPrepaidPrincipal = 2,
};

// "Odd Days Interest Paid" (item index).
enum TOddInterestWhen : int {
    kOddInterestNone = 0,
    kOddInterestWithOrigination = 1,
    kOddInterestWithFirst = 2,
    kOddInterestAmortized = 3,
};

// "Odd Days Interest Calculation" (item index): prorated over the odd fraction of a period, or
// simple or compound interest by the day over a 360- or 365-day year.
enum TOddInterestCalc : int {
    kOddCalcNone = 0,
    kOddCalcProrated = 1,
    kOddCalcSimple360 = 2,
    kOddCalcSimple365 = 3,
    kOddCalcCompound360 = 4,
    kOddCalcCompound365 = 5,
};

// "Short Period Interest Paid" (item index). "Reduce All" acts as "No Reduction".
enum TShortInterestPaid : int {
    kShortNoReduction = 0,
    kShortReduceFirst = 1,
    kShortReduceAll = 2,
};

// "Points Paid" (item index plus one).
enum TPointsPaid : int {
    kPointsWithOrigination = 1,
    kPointsWithFirst = 2,
    kPointsAmortized = 3,
};

}  // namespace qv
