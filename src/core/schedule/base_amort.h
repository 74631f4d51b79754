#pragma once

#include <cstddef>

#include "core/finance/future_value.h"
#include "core/finance/rate_equation.h"
#include "core/schedule/abstract_schedule.h"
#include "core/schedule/schedule_errors.h"

namespace qv {

// Base of the amortization schedules: the record list, and the rate and future-value objects
// every period's interest goes through.
template <typename Record>
class TschBaseAmort : public TAbstractSchedule<Record> {
  public:
    using typename TAbstractSchedule<Record>::TRecordList;

    int LastIndex() const override { return static_cast<int>(this->Records.size()) - 1; }

    // DestinationNotAllocated without a target; copying the list onto itself changes nothing.
    void CopyTo(TRecordList* target) const override {
        if (target == nullptr) {
            RaiseScheduleError(ScheduleError::DestinationNotAllocated);
        }
        if (target != &this->Records) {
            *target = this->Records;
        }
    }

    // RecordNotAllocated without a target.
    void CopyRecord(const Record& source, Record* target) const override {
        if (target == nullptr) {
            RaiseScheduleError(ScheduleError::RecordNotAllocated);
        }
        *target = source;
    }

    // Last-period adjustment and totals.
    virtual void Finish() = 0;
    // Appends the periods after the first ones.
    virtual void BuildPeriods() = 0;
    // Validates, solves the unknown, builds and finishes.
    virtual void Calculate() = 0;

    // The last record's balance and period number; PeriodOutOfRange when there is no
    // record.
    virtual double FinalBalance() const { return LastRecord().Balance; }
    virtual int LastPeriodNumber() const { return LastRecord().PeriodNumber; }

    // Figures of record n.
    virtual double InterestAt(int n) const = 0;
    virtual double PaymentAt(int n) const = 0;
    virtual double PrincipalAt(int n) const = 0;
    virtual double RunningInterestAt(int n) const = 0;
    virtual double RunningPaymentAt(int n) const = 0;
    virtual double RunningPrincipalAt(int n) const = 0;

  protected:
    // Record n, or the schedule error `code` when there is no such record.
    const Record& RecordAt(int n, ScheduleError code) const {
        if (n < 0 || n > LastIndex()) {
            RaiseScheduleError(code);
        }
        return this->Records[static_cast<std::size_t>(n)];
    }

    const Record& LastRecord() const {
        return RecordAt(LastIndex(), ScheduleError::PeriodOutOfRange);
    }

    TequRate Rates;
    TequFV FV;
};

}  // namespace qv
