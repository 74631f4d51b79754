#pragma once

#include <cstdint>
#include <optional>

#include "core/finance/date_math.h"
#include "core/finance/future_value.h"
#include "core/finance/rate_equation.h"
#include "core/schedule/flex_schedule_inputs.h"
#include "core/schedule/period_record.h"

namespace qv {

// How the first period compares with a regular one.
enum TFirstPeriodKind : int {
    kFirstPeriodShort = 0,
    kFirstPeriodRegular = 1,
    kFirstPeriodLong = 2,
};

// The stretch from origination to the first payment of a flexible schedule, measured in
// payment periods. A short first period is a fraction of one, and row 1 accrues over it. A
// long one is whole periods and odd days: row 1 accrues one regular period and row 0 keeps the
// odd stretch, whose odd-days interest is charged with the origination, with the first payment
// or financed. Points are charged the same three ways.
class TFlexFirstPeriod {
  public:
    int Kind() const { return kind_; }

    // Measures origination to first payment: the kind, the odd days, the whole periods before
    // and the short fraction into `out`, and into row 0 its periods and, where they are not a
    // regular period's (which it comes with), its days.
    void Measure(const TFlexScheduleInputs& in, TPeriodRecord& row0, TFlexScheduleResults& out);
    // Row 1 takes the length of a regular or short first period from row 0; after a long one it
    // accrues one regular period and row 0 keeps the odd stretch.
    void SetLength(const TFlexScheduleInputs& in, TPeriodRecord& row0, TPeriodRecord& row1) const;
    // Row 1 as long as a regular period ending on the first payment.
    void SetRegularLength(const TFlexScheduleInputs& in, TPeriodRecord& row1) const;

    // Row 0's charges: points and odd-days interest paid with the origination are its interest,
    // financed ones go into its balance and those paid with the first payment are held for row
    // 1. `out` takes the odd-days interest. Returns the odd-days interest financed, in
    // ten-thousandths.
    std::int64_t ChargeOrigination(const TFlexScheduleInputs& in, TPeriodRecord& row0,
                                   TFlexScheduleResults& out);
    // What the first payment charges besides its interest, in ten-thousandths: the points paid
    // with it and the odd-days interest held for it.
    static std::int64_t PointsWithFirst(const TFlexScheduleInputs& in,
                                        const TFlexScheduleResults& out);
    std::int64_t OddInterestWithFirst(const TFlexScheduleInputs& in) const;
    std::int64_t ChargesWithFirst(const TFlexScheduleInputs& in,
                                  const TFlexScheduleResults& out) const {
        return PointsWithFirst(in, out) + OddInterestWithFirst(in);
    }

  private:
    // Row 0's balance grown over its odd stretch by the odd-days method of the inputs; none
    // without a method.
    std::optional<long double> GrownOverOddDays(const TFlexScheduleInputs& in,
                                                const TPeriodRecord& row0);

    TDateMath dates_;
    TequRate rates_;
    TequFV fv_;
    int kind_ = kFirstPeriodRegular;
    std::int64_t oddInterestHeld_ = 0;
};

}  // namespace qv
