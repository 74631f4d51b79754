#pragma once

#include "finance/date_math.h"
#include "finance/rate_equation.h"
#include "schedule/base_amort.h"
#include "schedule/flex_schedule_inputs.h"
#include "schedule/period_record.h"

namespace qv {

// Base of the flexible schedules of the amortization calculator: dated rows with the 344-byte
// period record, row 0 the origination and row n payment period n. Each amortizing method
// derives from it and builds the rows.
class TschFlexAmort : public TschBaseAmort<TPeriodRecord> {
  public:
    TschFlexAmort();

    // Stores the inputs and returns whether payments are in advance (the first payment falls
    // on the origination date). Error 218 when the first payment date is before the
    // origination date, 204 when the US Rule is set and compounding is more frequent than
    // payment; nothing is stored then.
    virtual bool SetInputs(const TFlexScheduleInputs& inputs);
    const TFlexScheduleInputs& Inputs() const { return In; }
    const TFlexScheduleResults& Results() const { return Out; }

    bool PaidInAdvance() const { return paidInAdvance_; }
    // The rate basis reduced for solving the payment: 0 ordinary, 1 a 365-day year, 2 a 360-day
    // year.
    int PaymentBasis() const { return paymentBasis_; }
    // No row may fall after this date.
    TDayNumber DateLimit() const { return dateLimit_; }

    // Row 0 at the origination date, row 1 at the first payment date.
    virtual void CreateOriginRow() = 0;
    virtual void CreateFirstPeriod() = 0;
    // Rebuilds the schedule from an edited copy of its rows.
    virtual void Recalc(const TRecordList& edited) = 0;

    // Row n. Error 214 out of range; the running figures also need row n to be period n, else
    // error 225.
    double InterestAt(int n) const override;
    double PaymentAt(int n) const override;
    double PrincipalAt(int n) const override;
    double RunningInterestAt(int n) const override;
    double RunningPaymentAt(int n) const override;
    double RunningPrincipalAt(int n) const override;

  protected:
    TFlexScheduleInputs In;
    TFlexScheduleResults Out;
    TcalcDateMath DateMath;
    // A second converter for the accrual rates, so that the payment rate's year length is kept.
    TequRate AccrualRates;

  private:
    const TPeriodRecord& PeriodRow(int n) const;

    bool paidInAdvance_ = false;
    int paymentBasis_ = 0;
    TDayNumber dateLimit_ = kNoDate;
};

}  // namespace qv
