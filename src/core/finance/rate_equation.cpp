/*
 * Converts annual nominal rates into rates per payment period or per day and back, for a day-count
 * basis and a compounding frequency. Going forward, ConvertNominalRate restates the rate at a new
 * compounding count and the result is divided over payments or days. AnnualRateFromPeriodic
 * multiplies back and undoes the compounding with NominalFromPeriodic. For day bases, the
 * payment-period pair adds the step between a daily rate and a period's average days. Several
 * conversions set the member DaysInYear and then read it.
 */
#include "core/finance/rate_equation.h"

#include <cmath>
#include <stdexcept>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/power.h"

namespace qv {

namespace {

// Ordinary bases divide the rate over payment periods, either by payments a year or by days per
// period.
bool IsOrdinaryBasis(int basis) {
    return basis == kBasisOrdinary || basis == kBasisOrdinary365 || basis == kBasisOrdinary360;
}

bool IsActualDayBasis(int basis) {
    return basis == kBasisActual360 || basis == kBasisActual365;
}

// A rate of -100% per period or below wipes out the principal; the power behind it gives NaN or
// infinity. The equations keep rates in double, so a rate must also fit there.
long double Usable(long double rate, long double from) {
    // The test is on the double value, so a long double too large for a double fails though
    // finite. The sign of `from`, the rate before conversion, chooses the error, and a NaN `from`
    // gives RateBelowZero.
    if (!std::isfinite(static_cast<double>(rate))) {
        RaiseLoanError(from > 0 ? LoanError::RateExceeds100Percent : LoanError::RateBelowZero);
    }
    if (rate <= -1.0L) {
        RaiseLoanError(LoanError::RateBelowZero);
    }
    return rate;
}

// The days a payment period spans on average on the calendar: the weekly periods exactly, the
// others a share of a 365-day year.
long double AverageDaysPerPeriod(int frequency) {
    const int days = DaysPerPeriod(frequency);
    constexpr int kFourWeeks = 28;
    // Days of 7, 14, 21 or 28 are used as they are, and 1 stays 1. Otherwise, at 12 payments a
    // year, a period counts as 365/12 ≈ 30.42 days.
    if (days <= kFourWeeks && days % 7 == 0) {
        return days;
    }
    return days == 1 ? 1.0L : 365.0L / PaymentsPerYear(frequency);
}

int CalendarYearDays(TDayNumber date) {
    const int days = DaysInYearOf(date);
    // DaysInYearOf gives 0 for a date it cannot place, and that raises std::invalid_argument
    // rather than a LoanError.
    if (days == 0) {
        throw std::invalid_argument("Actual/Actual rate needs a valid date");
    }
    return days;
}

}  // namespace

long double TequRate::ConvertNominalRate(int periodsPerYear, int compoundingsPerYear,
                                         long double nominal) {
    long double converted = nominal;
    if (compoundingsPerYear == kContinuousPerYear) {
        converted = std::expm1(nominal);
    } else if (compoundingsPerYear != kSimplePerYear) {
        const long double m = compoundingsPerYear;
        const long double a = periodsPerYear;
        // Restates a nominal rate compounded m times a year as the nominal rate compounded a times
        // with the same growth. For example, 12% with m = 12 and a = 1 gives 1.01^12 - 1 =
        // 12.6825%.
        converted = a * (TequPower::Power(m / a, 1.0L + nominal / m) - 1.0L);
    }
    if (!std::isfinite(static_cast<double>(converted))) {
        RaiseLoanError(nominal > 0 ? LoanError::RateExceeds100Percent : LoanError::RateBelowZero);
    }
    return converted;
}

long double TequRate::NominalFromPeriodic(int periodsPerYear, int compoundingsPerYear,
                                          long double x) {
    long double nominal = x;
    if (compoundingsPerYear == kContinuousPerYear) {
        nominal = std::log1p(x);
    } else if (compoundingsPerYear != kSimplePerYear) {
        const long double m = compoundingsPerYear;
        const long double a = periodsPerYear;
        // The inverse of ConvertNominalRate: 12.6825% with a = 1 and m = 12 gives 12
        // (1.126825^(1/12) - 1) = 12%.
        nominal = m * (TequPower::Power(a / m, 1.0L + x / a) - 1.0L);
    }
    if (!std::isfinite(static_cast<double>(nominal))) {
        RaiseLoanError(x > 0 ? LoanError::RateExceeds100Percent : LoanError::RateBelowZero);
    }
    return nominal;
}

long double TequRate::SimplePeriodicRate(int frequency, int basis, long double rate) {
    // Also sets DaysInYear, with Actual/Actual taken as 365; AnnualRateFromPeriodic calls this
    // with 0 for that alone. Ordinary at 12 payments a year turns 12% into 1%.
    DaysInYear = basis == kBasisActualActual ? 365 : BasisDaysPerYear(basis);
    if (basis == kBasisOrdinary) {
        return rate / PaymentsPerYear(frequency);
    }
    if (IsOrdinaryBasis(basis)) {
        return rate / DaysInYear * DaysPerPeriod(frequency);
    }
    if (IsActualDayBasis(basis)) {
        return rate / DaysInYear;
    }
    return rate;
}

long double TequRate::PeriodicRate(int frequency, int compounding, int basis, long double rate) {
    DaysInYear = BasisDaysPerYear(basis);
    const int p = PaymentsPerYear(frequency);
    const int d = DaysPerPeriod(frequency);
    const int m = CompoundingsPerYear(compounding);
    // Usable gets the annual rate as `from`, so the error raised for an unusable result follows
    // the sign of the rate entered.
    if (compounding == kCompoundSimple) {
        return Usable(SimplePeriodicRate(frequency, basis, rate), rate);
    }
    if (compounding == kCompoundContinuous) {
        if (basis == kBasisOrdinary) {
            return Usable(std::expm1(rate / p), rate);
        }
        if (IsOrdinaryBasis(basis)) {
            return Usable(std::expm1(rate / DaysInYear * d), rate);
        }
        if (IsActualDayBasis(basis)) {
            return Usable(std::expm1(rate / DaysInYear), rate);
        }
        return Usable(ConvertNominalRate(DaysInYear, m, rate), rate);
    }
    // Compounding is restated at the payment count for ordinary bases, or at DaysInYear for the
    // others, and then divided. At 12% compounded 12 times with 4 payments a year, Ordinary gives
    // 4 (1.01^3 - 1) = 12.1204%, then 3.0301% a quarter.
    const long double converted =
        ConvertNominalRate(IsOrdinaryBasis(basis) ? p : DaysInYear, m, rate);
    if (basis == kBasisOrdinary) {
        return Usable(converted / p, rate);
    }
    if (IsOrdinaryBasis(basis)) {
        return Usable(converted / DaysInYear * d, rate);
    }
    if (IsActualDayBasis(basis)) {
        return Usable(converted / DaysInYear, rate);
    }
    return Usable(converted, rate);
}

long double TequRate::PeriodicRateForDate(int frequency, int compounding, TDayNumber date,
                                          int basis, long double rate) {
    if (basis != kBasisActualActual) {
        return PeriodicRate(frequency, compounding, basis, rate);
    }
    // Actual/Actual takes the length of the calendar year holding `date`, and the result is a rate
    // per day.
    DaysInYear = CalendarYearDays(date);
    if (compounding == kCompoundContinuous) {
        return Usable(std::expm1(rate / DaysInYear), rate);
    }
    if (compounding == kCompoundSimple) {
        return Usable(rate / DaysInYear, rate);
    }
    return Usable(
        ConvertNominalRate(DaysInYear, CompoundingsPerYear(compounding), rate) / DaysInYear, rate);
}

long double TequRate::AnnualRateFromPeriodic(int frequency, int compounding, int basis,
                                             long double periodic) {
    // Undo the division PeriodicRate ends with, then the compounding conversion.
    const long double p = PaymentsPerYear(frequency);
    long double scale = 1.0L;
    if (compounding == kCompoundSimple) {
        SimplePeriodicRate(frequency, basis, 0.0L);
    } else {
        DaysInYear = BasisDaysPerYear(basis);
    }
    if (basis == kBasisOrdinary) {
        scale = p;
    } else if (IsOrdinaryBasis(basis)) {
        scale = static_cast<long double>(DaysInYear) / DaysPerPeriod(frequency);
    } else if (IsActualDayBasis(basis)) {
        scale = DaysInYear;
    }
    if (compounding == kCompoundContinuous) {
        // The result is unused: this raises for a rate of -100% or below before log1p would give
        // infinity or NaN.
        Usable(periodic, periodic);
        return scale * std::log1p(periodic);
    }
    if (compounding == kCompoundSimple) {
        return scale * periodic;
    }
    const int a = IsOrdinaryBasis(basis) ? PaymentsPerYear(frequency) : DaysInYear;
    // Continuing the quarterly example, 3.0301% times 4 is 12.1204%, and NominalFromPeriodic(4,
    // 12, ·) gives 12 (1.030301^(1/3) - 1) = 12%.
    return NominalFromPeriodic(a, CompoundingsPerYear(compounding), scale * periodic);
}

long double TequRate::PaymentPeriodRate(int frequency, int compounding, int basis,
                                        long double rate) {
    if (IsOrdinaryBasis(basis)) {
        return PeriodicRate(frequency, compounding, basis, rate);
    }
    // Actual/Actual over a year of unknown length is taken as a 365-day year.
    const long double daily = PeriodicRate(
        frequency, compounding, basis == kBasisActualActual ? kBasisActual365 : basis, rate);
    // A daily rate is spread over the period's average days. A daily 0.01% over 7 days gives 0.07%
    // when simple and 1.0001^7 - 1 ≈ 0.070021% otherwise, continuous included.
    const long double days = AverageDaysPerPeriod(frequency);
    if (compounding == kCompoundSimple) {
        return Usable(daily * days, rate);
    }
    return Usable(std::expm1(days * std::log1p(daily)), rate);
}

long double TequRate::AnnualRateFromPaymentPeriodRate(int frequency, int compounding, int basis,
                                                      long double periodic) {
    if (IsOrdinaryBasis(basis)) {
        return AnnualRateFromPeriodic(frequency, compounding, basis, periodic);
    }
    // Raises for -100% or below before log1p; the daily rate then undoes PaymentPeriodRate's step
    // over the average days.
    Usable(periodic, periodic);
    const long double days = AverageDaysPerPeriod(frequency);
    const long double daily =
        compounding == kCompoundSimple ? periodic / days : std::expm1(std::log1p(periodic) / days);
    return AnnualRateFromPeriodic(frequency, compounding,
                                  basis == kBasisActualActual ? kBasisActual365 : basis, daily);
}

long double TequRate::PeriodsToYears(long double count, int frequency, int basis) {
    switch (basis) {
        case kBasisOrdinary:
            return count / PaymentsPerYear(frequency);
        case kBasisOrdinary365:
            return count * DaysPerPeriod(frequency) / 365.0L;
        case kBasisOrdinary360:
            return count * DaysPerPeriod(frequency) / 360.0L;
        case kBasisActual360:
            return count / 360.0L;
        case kBasisActual365:
            return count / 365.0L;
        default:
            // Actual/Actual and any unlisted basis return -1; PeriodsToYearsForDate handles
            // Actual/Actual instead.
            return -1.0L;
    }
}

long double TequRate::PeriodsToYearsForDate(long double count, int frequency, TDayNumber date,
                                            int basis) {
    if (basis != kBasisActualActual) {
        return PeriodsToYears(count, frequency, basis);
    }
    return count / CalendarYearDays(date);
}

}  // namespace qv
