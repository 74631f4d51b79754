#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/finance/loan_equation.h"
#include "core/schedule/base_amort.h"
#include "core/schedule/flex_accrual.h"
#include "core/schedule/flex_calendar.h"
#include "core/schedule/flex_first_period.h"
#include "core/schedule/flex_ledger.h"
#include "core/schedule/flex_schedule_inputs.h"
#include "core/schedule/flex_solver.h"
#include "core/schedule/period_record.h"
#include "core/schedule/row_money.h"
#include "core/schedule/schedule_codes.h"

namespace qv {

// Base of the flexible schedules of the amortization calculator: dated rows with the 344-byte
// period record, row 0 the origination and row n payment period n. Each amortizing method
// derives from it and builds the rows after the first period. Its parts do the work: the
// solver settles the unknown, the first period is measured and charged, the calendar dates the
// rows, the accrual gives each row's interest and the ledger settles its money.
class TschFlexAmort : public TschBaseAmort<TPeriodRecord>, private TFlexTrials {
  public:
    // Stores the inputs and returns whether payments are in advance (the first payment falls
    // on the origination date). FirstPaymentBeforeOrigination when the first payment date is
    // before the origination date, UsRuleCompoundingTooFrequent when the US Rule is set and
    // compounding is more frequent than payment; nothing is stored then.
    virtual bool SetInputs(const TFlexScheduleInputs& inputs);
    const TFlexScheduleInputs& Inputs() const { return In; }
    const TFlexScheduleResults& Results() const { return Out; }

    bool PaidInAdvance() const { return paidInAdvance_; }
    // No row may fall after this date.
    TDayNumber DateLimit() const { return calendar_.DateLimit(); }
    int FirstPeriodKind() const { return first_.Kind(); }

    // Solves the unknown among amount, term, rate and payment (the solved value is written back
    // into the inputs), builds the rows and finishes the totals.
    void Calculate() override;
    // Last-row cut of an overpaying extra payment, the last-period adjustment and the totals.
    void Finish() override;
    // Rebuilds this calculated schedule from an edited copy of its rows (or its own list):
    // each row's dates, payment, extra payment, advance and rates are honoured, computed
    // payments are solved again after a rate change or a skipped payment, rows are appended up
    // to the term and those after a payoff removed. RecalcListNotAllocated without a list.
    virtual void Recalc(const TRecordList* list);

    // Row 0 at the origination date (points and odd-days interest), row 1 at the first payment
    // date.
    virtual void CreateOriginRow();
    virtual void CreateFirstPeriod();

    // The interest that accrues from `prev` to `cur` on prev's balance; RecordNotAllocated for
    // a missing record.
    double InterestOn(TPeriodRecord* prev, const TPeriodRecord* cur);

    // Row n. PeriodOutOfRange out of range; the running figures also need row n to be period
    // n, else PeriodsOutOfSync.
    double InterestAt(int n) const override;
    double PaymentAt(int n) const override;
    double PrincipalAt(int n) const override;
    double RunningInterestAt(int n) const override;
    double RunningPaymentAt(int n) const override;
    double RunningPrincipalAt(int n) const override;

  protected:
    // A new row with the schedule's defaults; balance, principal and running sums are left to
    // the builder.
    TPeriodRecord NewRecord() const;
    void InitRecord(TPeriodRecord& row) const;
    // Row 1 at the first payment date with its numbers and label.
    TPeriodRecord NewFirstRow() const;
    // Row 1 with the length of the first period, row 0 keeping the odd stretch of a long one.
    TPeriodRecord FirstRowWithLength();
    // Interest from prev to cur on `balance`, writing the accrual rates used into prev.
    double ComputeInterest(TPeriodRecord& prev, const TPeriodRecord& cur, double balance);
    // ComputeInterest on the balance less the unpaid interest when the US Rule is set.
    double InterestUnderUsRule(TPeriodRecord& prev, const TPeriodRecord& cur);
    // Interest of a later row, interest-only payments and the unpaid-interest bookkeeping.
    void ApplyPeriodInterest(TPeriodRecord& prev, TPeriodRecord& cur);
    // Interest-only payments and the unpaid interest of `cur` against the payment it holds.
    void BookUnpaidInterest(const TPeriodRecord& prev, TPeriodRecord& cur);
    // The points and odd-days interest charged with the first payment, in ten-thousandths.
    std::int64_t FirstPaymentCharges() const { return first_.ChargesWithFirst(In, Out); }
    // The interest of `cur` under the US Rule, with the first payment's charges on row 1.
    double InterestWithCharges(TPeriodRecord& prev, const TPeriodRecord& cur);
    // Balance, principal and running sums of `cur` from `prev` and cur's own figures.
    void Settle(const TPeriodRecord& prev, TPeriodRecord& cur) { ledger_.Settle(prev, cur); }

    // Appends rows until the term or a balance that is not positive; `fill` gets the previous
    // row and the new one, already dated.
    template <typename Fill>
    void BuildRows(Fill fill) {
        // Each row starts as a copy of one new record, which is quicker than clearing every new
        // row and setting its defaults again.
        const TPeriodRecord blank = NewRecord();
        while (Records.back().PeriodNumber < In.Term &&
               (Records.back().Balance > 0.0 || runFullTerm_)) {
            Records.push_back(blank);
            TPeriodRecord& cur = Records.back();
            TPeriodRecord& prev = Records[Records.size() - 2];
            cur.Balance = prev.Balance;
            try {
                calendar_.Step(In, prev, cur);
            } catch (...) {
                Records.pop_back();
                throw;
            }
            fill(prev, cur);
        }
        Out.LastYear = Records.back().YearNumber;
    }

    // RecalcListNotAllocated without a list; the balloon's term; the list taken over and the
    // date stepping started again from the first payment date.
    void BeginRecalc(const TRecordList* list);
    // Walks the rows of a list taken over by BeginRecalc: the first period is measured again,
    // each row gets its prepaid principal, rate change and days, then `fill` (previous row, row,
    // whether it is the list's last) computes it; rows are appended up to the term and those
    // after the last one reached are removed; then Finish.
    template <typename Fill>
    void RecalcRows(Fill fill) {
        if (Records.size() < 2) {
            return;
        }
        // Row 0 is measured as it was when new: row 1 has taken its days.
        Records[0].Days = NewRecord().Days;
        first_.Measure(In, Records[0], Out);
        first_.SetLength(In, Records[0], Records[1]);
        std::size_t n = 1;
        for (;;) {
            PrepareRecalcRow(n);
            fill(Records[n - 1], Records[n], n + 1 == Records.size());
            const TPeriodRecord& cur = Records[n];
            if (!(cur.Balance > 0.0) || cur.PeriodNumber >= In.Term) {
                break;
            }
            if (n + 1 == Records.size() && !AppendRecalcRow()) {
                break;
            }
            ++n;
        }
        Records.resize(n + 1);
        Finish();
    }

    TFlexScheduleInputs In;
    TFlexScheduleResults Out;

  private:
    // The solver's trials: the rows built again from the inputs as they stand.
    void BuildTrial(bool fullTerm) override;
    const std::vector<TPeriodRecord>& TrialRows() const override { return Records; }
    void FinishTrial() override { Finish(); }
    void KeepPayment(bool keep) override { keepPayment_ = keep; }

    const TPeriodRecord& PeriodRow(int n) const;
    void CheckMethodSettings() const;
    // Half Monthly acceleration: half the monthly payment every two weeks, twice the payments.
    void AccelerateHalfMonthly();
    void PayEveryTwoWeeks();
    // Rows 0 and 1 and the periods after them, from the inputs as they stand.
    void Rebuild();
    void PrepareRecalcRow(std::size_t n);
    // The level payment that retires prev's balance over the payments left from `cur` on, at
    // the rate prev sets.
    double PaymentOverRemainingTerm(const TPeriodRecord& prev, const TPeriodRecord& cur);
    // A row after the last one with its payment and rates; false when it would fall after the
    // date limit.
    bool AppendRecalcRow();

    TFlexFirstPeriod first_;
    TFlexCalendar calendar_;
    TFlexAccrual accrual_;
    TFlexLedger ledger_;
    // Solves the loan equation and keeps which figure it solved last, from one calculation to
    // the next.
    TequLoan loan_;
    bool paidInAdvance_ = false;
    // Set while the solver searches the payment, and once it fitted it to the rows: financed
    // odd-days interest then leaves the payment alone.
    bool keepPayment_ = false;
    // Set while trial schedules run to the term whatever the balance.
    bool runFullTerm_ = false;
    // The payment period and number of amortizing payments before any acceleration.
    int solvedPeriod_ = 0;
    int amortizingPayments_ = 0;
};

// In the header: every row's interest goes through these.
inline double TschFlexAmort::ComputeInterest(TPeriodRecord& prev, const TPeriodRecord& cur,
                                             double balance) {
    const std::int64_t count = ledger_.BalanceCount(balance);
    return ledger_.Interest(accrual_.Grown(In, prev, cur, balance, count), count);
}

inline double TschFlexAmort::InterestUnderUsRule(TPeriodRecord& prev, const TPeriodRecord& cur) {
    if (In.USRule != 0 && std::fabs(prev.RunningAccrued) >= kRowUnit) {
        // Unpaid interest earns no interest.
        return ComputeInterest(
            prev, cur, FromRowCount(ToRowCount(prev.Balance) - ToRowCount(prev.RunningAccrued)));
    }
    return ComputeInterest(prev, cur, prev.Balance);
}

inline void TschFlexAmort::ApplyPeriodInterest(TPeriodRecord& prev, TPeriodRecord& cur) {
    cur.Interest = InterestUnderUsRule(prev, cur);
    BookUnpaidInterest(prev, cur);
}

inline void TschFlexAmort::BookUnpaidInterest(const TPeriodRecord& prev, TPeriodRecord& cur) {
    if (cur.PaymentCount <= In.IntOnlyPeriods) {
        cur.Payment = cur.Interest;
    }
    ledger_.BookUnpaidInterest(prev, cur);
}

}  // namespace qv
