/*
 * Sorts the stretch from origination to the first payment into short, regular or long, sizes rows
 * 0 and 1 for it, and charges row 0 with points and odd-days interest. Measure has to run first.
 * It sets `kind_`, which SetLength and ChargeOrigination branch on, and it fills row 0's Periods
 * and Days, which GrownOverOddDays later grows the balance over. ChargeOrigination keeps the
 * odd-days interest owed with the first payment in `oddInterestHeld_`, and OddInterestWithFirst
 * returns it. Amounts are handled as whole ten-thousandths through the row helpers.
 */
#include "core/schedule/flex_first_period.h"

#include <algorithm>
#include <cmath>

#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_calendar.h"
#include "core/schedule/row_money.h"
#include "core/schedule/schedule_codes.h"

namespace qv {

void TFlexFirstPeriod::Measure(const TFlexScheduleInputs& in, TPeriodRecord& row0,
                               TFlexScheduleResults& out) {
    // WholePeriods and OddDays take no arguments and are read after this call, so they describe
    // this same measure.
    const long double measure = dates_.OddPeriods(in.OrigDate, in.FirstPmtDate, in.PaymentPeriod);
    row0.Periods = static_cast<double>(measure);
    const int whole = dates_.WholePeriods();
    const int odd = dates_.OddDays();
    const bool actual = IsActualBasis(in.RateBasis);
    // Cleared so that a daily or regular first period reports zeros, whatever an earlier call
    // left.
    out.OddDaysCount = 0;
    out.WholePeriodsBefore = 0;
    out.ShortFraction = 0.0;
    // Daily payments are always regular: row 0 keeps the measured periods and no odd days or short
    // fraction are reported.
    if (in.PaymentPeriod == kPeriodDaily) {
        kind_ = kFirstPeriodRegular;
        if (actual) {
            // The first daily period runs from origination, as it does under ordinary bases.
            row0.Days = RowDays(in.FirstPmtDate - in.OrigDate);
        }
        return;
    }
    // At most one whole period and no odd days is regular. With whole 0, row 0 is empty; with
    // whole 1, row 0 holds one period and, under an actual basis, its calendar days.
    if (whole <= 1 && odd == 0) {
        kind_ = kFirstPeriodRegular;
        out.WholePeriodsBefore = whole;
        row0.Periods = whole;
        if (whole == 0) {
            row0.Days = 0;
        } else if (actual) {
            row0.Days = RowDays(in.FirstPmtDate - in.OrigDate);
        }
    } else if (whole == 0) {
        kind_ = kFirstPeriodShort;
        out.OddDaysCount = odd;
        out.ShortFraction = row0.Periods;
        row0.Days = RowDays(odd);
    } else {
        // Long, e.g. a measure of 1.4: WholePeriodsBefore 1, ShortFraction 0.4, and row 0 keeps
        // 0.4 periods once row 1 takes one regular period.
        kind_ = kFirstPeriodLong;
        out.OddDaysCount = odd;
        out.WholePeriodsBefore = whole;
        out.ShortFraction = static_cast<double>(measure - std::floor(measure));
        // A first payment off its twice-monthly day pair can step back to before origination:
        // then no odd stretch precedes the first period.
        row0.Days = RowDays(
            actual ? std::max(dates_.PriorPaymentDate(in.PaymentPeriod, in.FirstPmtDate,
                                                      in.WeekendAdjust, in.TwiceMonthlyDays) -
                                  in.OrigDate,
                              0)
                   : dates_.DaysBeforeFirstPeriod());
        // Row 1 takes one whole period (SetLength), so row 0 keeps the measure less one.
        row0.Periods = static_cast<double>(measure - 1.0L);
    }
}

// After a long first period under an actual basis, row 1's days are origination to its date less
// row 0's days, so the two rows split the stretch. Otherwise row 1 takes row 0's whole length and
// row 0 is emptied, so the short or regular stretch accrues in row 1 alone.
void TFlexFirstPeriod::SetLength(const TFlexScheduleInputs& in, TPeriodRecord& row0,
                                 TPeriodRecord& row1) const {
    if (kind_ == kFirstPeriodLong) {
        row1.Periods = 1.0;
        if (IsActualBasis(in.RateBasis)) {
            row1.Days = RowDays(row1.Date - in.OrigDate - row0.Days);
        }
        return;
    }
    row1.Periods = row0.Periods;
    row1.Days = row0.Days;
    row0.Periods = 0.0;
    row0.Days = 0;
}

// Under an actual basis, the days run from the regular payment date before the first payment, so
// the period is a full regular one. Ordinary bases leave row 1's days as they were.
void TFlexFirstPeriod::SetRegularLength(const TFlexScheduleInputs& in, TPeriodRecord& row1) const {
    row1.Periods = 1.0;
    if (IsActualBasis(in.RateBasis)) {
        row1.Days = RowDays(in.FirstPmtDate -
                            dates_.PriorPaymentDate(in.PaymentPeriod, in.FirstPmtDate,
                                                    in.WeekendAdjust, in.TwiceMonthlyDays));
    }
}

// Points paid with the origination replace row 0's interest. The odd-days interest is then charged
// on top of it, or added to the balance.
std::int64_t TFlexFirstPeriod::ChargeOrigination(const TFlexScheduleInputs& in, TPeriodRecord& row0,
                                                 TFlexScheduleResults& out) {
    const std::int64_t points = out.PointsAmount.TenThousandths();
    if (points > 0 && in.PointsPaid == kPointsWithOrigination) {
        row0.Interest = FromRowCount(points);
    } else if (points > 0 && in.PointsPaid == kPointsAmortized) {
        // Financed points live in the balance; row 0 repays nothing.
        AddToRow(row0.Balance, points);
    }
    // Reset on every call so that an earlier call's odd-days interest is neither reported nor held
    // again.
    out.OddInterest = Money{};
    oddInterestHeld_ = 0;
    // Only a long first period whose inputs name a time for odd-days interest charges any.
    if (kind_ != kFirstPeriodLong || in.OddInterestWhen == kOddInterestNone) {
        return 0;
    }
    // Grown from the balance with any financed points.
    const std::optional<long double> grown = GrownOverOddDays(in, row0);
    if (!grown) {
        return 0;
    }
    // Both figures are turned into counts before subtracting, so the interest is a whole number of
    // ten-thousandths.
    const std::int64_t odd = ToRowCount(static_cast<double>(*grown)) - ToRowCount(row0.Balance);
    out.OddInterest = Money::FromTenThousandths(odd);
    // Only financed odd-days interest is returned. Paid with the origination it becomes row 0's
    // interest, and any other timing holds it for the first payment.
    switch (in.OddInterestWhen) {
        case kOddInterestWithOrigination:
            AddToRow(row0.Interest, odd);
            return 0;
        case kOddInterestAmortized:
            // Financed like points: it lives in the balance, row 0 repays nothing.
            AddToRow(row0.Balance, odd);
            return odd;
        default:
            oddInterestHeld_ = odd;
            return 0;
    }
}

std::optional<long double> TFlexFirstPeriod::GrownOverOddDays(const TFlexScheduleInputs& in,
                                                              const TPeriodRecord& row0) {
    // AccrualRate is a percent, e.g. 6.0 becomes 0.06.
    const long double r = row0.AccrualRate / 100.0L;
    const long double balance = row0.Balance;
    // Prorated grows over row 0's fractional periods at the ordinary-basis periodic rate. The
    // other methods grow over row 0's days at a 360- or 365-day basis, with the flag passed as
    // true for the simple methods and false for the compound ones.
    switch (in.OddInterestCalc) {
        case kOddCalcProrated:
            return fv_.FutureValueByPeriods(
                false, balance, row0.Periods,
                rates_.PeriodicRate(in.PaymentPeriod, in.CompoundingPeriod, kBasisOrdinary, r));
        case kOddCalcSimple360:
        case kOddCalcSimple365:
            return fv_.FutureValueByDays(
                row0.Days, true, balance,
                rates_.SimplePeriodicRate(
                    in.PaymentPeriod,
                    in.OddInterestCalc == kOddCalcSimple360 ? kBasisActual360 : kBasisActual365,
                    r));
        case kOddCalcCompound360:
        case kOddCalcCompound365:
            return fv_.FutureValueByDays(
                row0.Days, false, balance,
                rates_.PeriodicRate(
                    in.PaymentPeriod, in.CompoundingPeriod,
                    in.OddInterestCalc == kOddCalcCompound360 ? kBasisActual360 : kBasisActual365,
                    r));
        default:
            return std::nullopt;
    }
}

// Zero unless the points are positive and paid with the first payment.
std::int64_t TFlexFirstPeriod::PointsWithFirst(const TFlexScheduleInputs& in,
                                               const TFlexScheduleResults& out) {
    const std::int64_t points = out.PointsAmount.TenThousandths();
    return points > 0 && in.PointsPaid == kPointsWithFirst ? points : 0;
}

// Zero unless the inputs pay odd-days interest with the first payment and ChargeOrigination held a
// positive amount.
std::int64_t TFlexFirstPeriod::OddInterestWithFirst(const TFlexScheduleInputs& in) const {
    return in.OddInterestWhen == kOddInterestWithFirst && oddInterestHeld_ > 0 ? oddInterestHeld_
                                                                               : 0;
}

}  // namespace qv
