#pragma once

#include <cstdint>

#include "core/finance/day_number.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// The figures of the "APR Detail" window, money in currency units.
struct TAprDetail {
    double AmountOfLoan = 0.0;
    double TotalOfPayments = 0.0;
    double TotalOneTimeFees = 0.0;
    TDayNumber OriginationDate = kNoDate;
    double Points = 0.0;
    TDayNumber FirstPaymentDate = kNoDate;
    double NetAmountFinanced = 0.0;
    std::int32_t DaysToFirstPayment = 0;
    double OddDaysInterest = 0.0;
    std::int32_t OddDaysToFirstPeriod = 0;
    double TotalFinanceCharge = 0.0;
    std::int32_t UnitPeriodsToFirst = 0;
    double FirstPaymentAmount = 0.0;
    double FractionalPeriod = 0.0;
    double RegularPaymentAmount = 0.0;
    TDayNumber LastPaymentDate = kNoDate;
    double LastPaymentAmount = 0.0;
    std::int32_t DaysToMaturity = 0;
    double BalloonPaymentInterest = 0.0;
    std::int32_t PaymentsPerYear = 0;
    double BalloonPaymentPrincipal = 0.0;
    std::int32_t NumberOfRegularPeriods = 0;
    double BalloonPaymentTotal = 0.0;
    std::int32_t BalloonAtPaymentNumber = 0;
    double QuotedNominalRate = 0.0;
    long double DisclosedRate = 0.0L;
};

// The detail of a finished schedule whose APR (percent) is `apr`. The balloon figures are
// the last payment's when a balloon period or a balloon amount of at least 0.01 is set, else
// 0; payments a year are the calculator's, before any "Half Monthly" conversion.
TAprDetail BuildAprDetail(const TschFlexAmort& schedule, Money oneTimeFees, long double apr);

}  // namespace qv
