#pragma once

#include "core/finance/day_number.h"

namespace qv {

// Conversion of an annual nominal rate under any compounding and rate basis into the rate per
// payment period, and back. Rates are decimal fractions. Frequencies are one-based payment
// codes, compoundings and bases combo indexes (finance/frequency_tables.h).
//
// A conversion whose result would not be a usable rate (not finite, or a periodic rate of
// -100% or less) raises LoanError::RateExceeds100Percent for a rate too high and RateBelowZero
// for one too low.
class TequRate {
  public:
    // Set by every conversion that uses a rate basis; read back by callers.
    int DaysInYear = 0;

    // Nominal rate compounded m times a year as a nominal rate compounded a times a year
    // (m = -1 continuous, m = 0 simple).
    static long double ConvertNominalRate(int periodsPerYear, int compoundingsPerYear,
                                          long double nominal);
    // The inverse of ConvertNominalRate when x is the periodic rate times a.
    static long double NominalFromPeriodic(int periodsPerYear, int compoundingsPerYear,
                                           long double x);

    long double SimplePeriodicRate(int frequency, int basis, long double rate);
    // The rate per payment period (per day for the Actual/360 and Actual/365 bases).
    long double PeriodicRate(int frequency, int compounding, int basis, long double rate);
    // As PeriodicRate; for Actual/Actual the year is the calendar year of `date`.
    long double PeriodicRateForDate(int frequency, int compounding, TDayNumber date, int basis,
                                    long double rate);
    // The annual nominal rate that PeriodicRate turns into `periodic` (same arguments).
    long double AnnualRateFromPeriodic(int frequency, int compounding, int basis,
                                       long double periodic);

    // The rate per payment period under every basis, for equations that know no calendar:
    // under the actual bases the daily rate over the average length of a payment period (7,
    // 14 or 28 days for the weekly periods, a share of a 365-day year for the others), and
    // Actual/Actual as Actual/365.
    long double PaymentPeriodRate(int frequency, int compounding, int basis, long double rate);
    // The annual nominal rate that PaymentPeriodRate turns into `periodic`.
    long double AnnualRateFromPaymentPeriodRate(int frequency, int compounding, int basis,
                                                long double periodic);

    // Years spanned by `count` periods; -1 for an unknown basis.
    static long double PeriodsToYears(long double count, int frequency, int basis);
    static long double PeriodsToYearsForDate(long double count, int frequency, TDayNumber date,
                                             int basis);
};

}  // namespace qv
