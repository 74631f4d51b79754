#include "schedule/rules78_amort.h"

#include "finance/frequency_tables.h"
#include "schedule/row_money.h"
#include "schedule/schedule_codes.h"

namespace qv {

bool TschRules78Amort::SetInputs(const TFlexScheduleInputs& inputs) {
    const bool inAdvance = TschFlexAmort::SetInputs(inputs);
    if (In.RateBasis != kBasisOrdinary) {
        RaiseScheduleError(223);
    }
    if (In.CompoundingPeriod != In.PaymentPeriod) {
        RaiseScheduleError(224);
    }
    // The digits spread the charge over every payment; none can be interest only.
    if (In.IntOnlyPeriods > 0) {
        RaiseScheduleError(240);
    }
    return inAdvance;
}

double TschRules78Amort::InterestOfPeriod(int k) const {
    const long double n = In.Term;
    const long double digits = n * (n + 1.0L) / 2.0L;
    return static_cast<double>((n - k + 1.0L) * Out.TotalInterest.ToReal() / digits);
}

void TschRules78Amort::CreateFirstPeriod() {
    TPeriodRecord& row0 = Records.front();
    TPeriodRecord row1 = NewFirstRow();
    SetFirstPeriodLength(row0, row1);
    row1.Interest = InterestOfPeriod(1);
    if (In.OddInterestWhen == kOddInterestWithFirst && PendingOddInterest.TenThousandths() > 0) {
        AddToRow(row1.Interest, PendingOddInterest.TenThousandths());
    }
    const std::int64_t points = Out.PointsAmount.TenThousandths();
    if (points > 0 && In.PointsPaid == kPointsWithFirst) {
        AddToRow(row1.Interest, points);
        AddToRow(row1.Payment, points);
    }
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
    Settle(row0, row1);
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
    RaiseScheduleError(237);
}

}  // namespace qv
