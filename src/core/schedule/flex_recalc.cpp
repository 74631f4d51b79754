#include <algorithm>
#include <cmath>

#include "core/finance/day_number.h"
#include "core/schedule/flex_amort.h"
#include "core/schedule/row_money.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

void TschFlexAmort::BeginRecalc(const TRecordList* list) {
    if (list == nullptr) {
        RaiseScheduleError(ScheduleError::RecalcListNotAllocated);
    }
    if (In.BalloonPeriod > 0) {
        In.Term = In.BalloonPeriod;
        In.LastPeriodAdjust = kLastIncreasePayment;
    }
    // A Half Monthly loan's inputs set again as entered (monthly, with the half payment its
    // calculation made): its rows are payments every two weeks, as Calculate made them.
    if (In.AccelMethod == kAccelHalfMonthly && In.PaymentPeriod == kPeriodMonthly) {
        PayEveryTwoWeeks();
    }
    if (list != &Records) {
        Records = *list;
    }
    Records.reserve(static_cast<std::size_t>(std::max(In.Term, 1)) + 1);
    // The list may come from another schedule object, so rows appended after it step from the
    // first payment date as Calculate's do.
    calendar_.Start(In);
}

void TschFlexAmort::PrepareRecalcRow(std::size_t n) {
    TPeriodRecord& prev = Records[n - 1];
    TPeriodRecord& cur = Records[n];
    // Each payment also prepays the principal of the period after it.
    if (In.AccelMethod == kAccelPrepaidPrincipal && n + 1 < Records.size() &&
        std::fabs(cur.ExtraPayment) < kOneCentFigure) {
        cur.ExtraPayment = Records[n + 1].Principal;
    }
    cur.RateChanged = cur.Rate != prev.Rate ? -1 : 0;
    if (n > 1) {
        TFlexCalendar::SetDays(In, prev, cur);
    }
    cur.AccruedInterest = 0.0;
}

bool TschFlexAmort::AppendRecalcRow() {
    const TPeriodRecord& last = Records.back();
    TPeriodRecord row = NewRecord();
    row.Payment = last.Payment;
    row.CalcPayment = last.CalcPayment;
    row.Rate = last.Rate;
    row.AccrualRate = last.AccrualRate;
    row.Balance = last.Balance;
    try {
        calendar_.Step(In, last, row);
    } catch (const EScheduleException&) {
        // The schedule ends at the last date it can hold.
        return false;
    }
    Records.push_back(std::move(row));
    return true;
}

double TschFlexAmort::InterestWithCharges(TPeriodRecord& prev, const TPeriodRecord& cur) {
    double interest = InterestUnderUsRule(prev, cur);
    if (cur.PeriodNumber == 1) {
        AddToRow(interest, FirstPaymentCharges());
    }
    return interest;
}

void TschFlexAmort::Recalc(const TRecordList* list) {
    BeginRecalc(list);
    if (Records.size() < 2) {
        return;
    }
    // Undo the last-period adjustment: the last row pays what the rows before it pay.
    TPeriodRecord& last = Records.back();
    if (Records.size() == 2) {
        last.Payment = Out.FirstPeriodPayment.ToDouble();
    } else if (Records.size() == 3) {
        // Row 1 carries the first payment's charges, which the last row does not repeat.
        last.Payment = In.PeriodicPayment.ToDouble();
    } else {
        last.Payment = Records[Records.size() - 2].Payment;
    }
    double recomputed = 0.0;
    RecalcRows([&](TPeriodRecord& prev, TPeriodRecord& cur, bool isLast) {
        const bool computed = cur.CalcPayment != 0;
        if (computed || In.RecalcAfterZero) {
            const bool afterRateChange = computed && prev.RateChanged != 0;
            const bool afterSkipped = In.RecalcAfterZero && std::fabs(prev.Payment) < kRowUnit &&
                                      std::fabs(cur.Payment) > kRowUnit && prev.PaymentCount != 0;
            if (!isLast && (afterRateChange || afterSkipped)) {
                recomputed = PaymentOverRemainingTerm(prev, cur);
                cur.Payment = recomputed;
            } else if (recomputed > 0.0 && computed) {
                // The last row too, so that it does not fall back to the payment before.
                cur.Payment = recomputed;
            }
        }
        cur.Interest = InterestWithCharges(prev, cur);
        BookUnpaidInterest(prev, cur);
        Settle(prev, cur);
    });
}

double TschFlexAmort::PaymentOverRemainingTerm(const TPeriodRecord& prev,
                                               const TPeriodRecord& cur) {
    // The loan keeps its term: a schedule that extra payments had shortened is not squeezed.
    const int payments = In.Term - cur.PaymentCount + 1;
    const Money balance = Money::FromReal(prev.Balance);
    const double rate = static_cast<double>(Rates.PaymentPeriodRate(
        In.PaymentPeriod, In.CompoundingPeriod, In.RateBasis, prev.Rate / 100.0L));
    if (!(rate > 0.0)) {
        return Money::FromReal(balance.ToReal() / payments).ToDouble();
    }
    TequLoan loan;
    loan.Setup(payments, kPaymentArrears, In.AmortMethod, Money{}, rate, balance);
    return loan.GetPayment().ToDouble();
}

}  // namespace qv
