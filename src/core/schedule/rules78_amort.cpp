#include "core/schedule/rules78_amort.h"

#include "core/finance/frequency_tables.h"
#include "core/schedule/row_money.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

bool TschRules78Amort::SetInputs(const TFlexScheduleInputs& inputs) {
    const bool inAdvance = TschFlexAmort::SetInputs(inputs);
    if (In.RateBasis != kBasisOrdinary) {
        RaiseScheduleError(ScheduleError::Rules78NeedsOrdinaryBasis);
    }
    if (In.CompoundingPeriod != In.PaymentPeriod) {
        RaiseScheduleError(ScheduleError::Rules78NeedsCompoundingEqualToPayment);
    }
    // The digits spread the charge over every payment; none can be interest only.
    if (In.IntOnlyPeriods > 0) {
        RaiseScheduleError(ScheduleError::Rules78NoInterestOnly);
    }
    return inAdvance;
}

std::int64_t TschRules78Amort::ChargeEarnedThrough(int k) const {
    // Payments 1..k carry k n - k (k - 1) / 2 of the n (n + 1) / 2 digits. The share is
    // rounded to the cent, half away from zero, so the rows' cents add up to the charge.
    using Wide = __int128;
    const Wide n = In.Term;
    const Wide digits = n * (n + 1) / 2;
    const Wide earnedDigits = Wide{k} * n - Wide{k} * (k - 1) / 2;
    const Wide charge = Out.TotalInterest.TenThousandths();
    const Wide numerator = charge * earnedDigits;
    const Wide denominator = digits * kOneCent;
    const Wide half = denominator / 2;
    const Wide cents =
        numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    return static_cast<std::int64_t>(cents * kOneCent);
}

double TschRules78Amort::InterestOfPeriod(int k) const {
    return FromRowCount(ChargeEarnedThrough(k) - ChargeEarnedThrough(k - 1));
}

void TschRules78Amort::CreateFirstPeriod() {
    TPeriodRecord row1 = FirstRowWithLength();
    row1.Interest = InterestOfPeriod(1);
    AddToRow(row1.Interest, FirstPaymentCharges());
    // The odd-days interest is paid out of the level payment; points are paid on top of it.
    AddToRow(row1.Payment, TFlexFirstPeriod::PointsWithFirst(In, Out));
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
    Settle(Records.front(), row1);
    Records.push_back(std::move(row1));
}

void TschRules78Amort::BuildPeriods() {
    BuildRows([this](TPeriodRecord& prev, TPeriodRecord& cur) {
        cur.Interest = InterestOfPeriod(cur.PeriodNumber);
        Settle(prev, cur);
    });
}

void TschRules78Amort::Recalc(const TRecordList* list) {
    BeginRecalc(list);
    RaiseScheduleError(ScheduleError::Rules78NoAdjustments);
}

}  // namespace qv
