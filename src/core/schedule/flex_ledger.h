#pragma once

#include <cstdint>
#include <limits>

#include "core/schedule/period_record.h"
#include "core/schedule/row_money.h"

namespace qv {

// The money of a flexible schedule's rows, settled in whole ten-thousandths: a row's principal,
// balance and running sums from its payment, extra payment, interest and advance, and the
// interest it leaves unpaid or pays off. Each figure goes to its count and back through a
// one-entry cache, because the next row mostly repeats the last conversion: the previous row's
// running sums, the level payment, a zero extra payment.
class TFlexLedger {
  public:
    // The count of `balance`, a row's balance figure.
    std::int64_t BalanceCount(double balance) { return balance_.Count(balance); }
    // The figure of the interest that grows a balance of `balanceCount` to `grown`
    // ten-thousandths.
    double Interest(std::int64_t grown, std::int64_t balanceCount) {
        return interest_.Figure(grown - balanceCount);
    }
    // Balance, principal and running sums of `cur` from `prev` and cur's own figures.
    void Settle(const TPeriodRecord& prev, TPeriodRecord& cur);
    // The unpaid interest of `cur`: what its payment leaves of its interest is added, what it
    // pays beyond its interest pays off earlier unpaid interest.
    void BookUnpaidInterest(const TPeriodRecord& prev, TPeriodRecord& cur) {
        // Most rows pay more than their interest, with nothing extra and nothing unpaid before
        // them: they book nothing. Rounding to counts keeps the figures' order, so such a
        // payment is at least the interest in counts too, which books nothing either.
        if (cur.ExtraPayment == 0.0 && prev.RunningAccrued == 0.0 && cur.Payment > cur.Interest) {
            cur.AccruedInterest = 0.0;
            cur.RunningAccrued = 0.0;
            return;
        }
        BookInCounts(prev, cur);
    }

  private:
    void BookInCounts(const TPeriodRecord& prev, TPeriodRecord& cur);

    // The last conversion between a row figure and its count.
    class TRowCountCache {
      public:
        // Equals ToRowCount(figure).
        std::int64_t Count(double figure) {
            if (figure != figure_) {
                count_ = ToRowCount(figure);
                figure_ = figure;
            }
            return count_;
        }
        // FromRowCount(count), whose figure converts back to the count while it is this small.
        double Figure(std::int64_t count) {
            constexpr std::int64_t kExactRoundTrip = std::int64_t{1} << 50;
            const double figure = FromRowCount(count);
            const bool exact = count > -kExactRoundTrip && count < kExactRoundTrip;
            figure_ = exact ? figure : std::numeric_limits<double>::quiet_NaN();
            count_ = count;
            return figure;
        }

      private:
        double figure_ = 0.0;
        std::int64_t count_ = 0;
    };

    TRowCountCache payment_;
    TRowCountCache extra_;
    TRowCountCache interest_;
    TRowCountCache advance_;
    TRowCountCache balance_;
    TRowCountCache runningPayment_;
    TRowCountCache runningExtra_;
    TRowCountCache runningPrincipal_;
    TRowCountCache runningInterest_;
    TRowCountCache runningAccrued_;
};

}  // namespace qv
