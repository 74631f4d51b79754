#pragma once

namespace qv {

// "Last Period Adjustment" (item index).
enum TLastPeriodAdjust : int {
    kLastNoAdjustment = 0,
    kLastIncreasePayment = 1,
    kLastReduceInterest = 2,
};

// "Points Paid" (item index plus one).
enum TPointsPaid : int {
    kPointsWithOrigination = 1,
    kPointsWithFirst = 2,
    kPointsAmortized = 3,
};

}  // namespace qv
