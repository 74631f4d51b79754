#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "core/finance/money.h"

namespace qv {

namespace {

// Sums in ten-thousandths, so a year's total does not depend on the order of the rows.
class TRangeSums {
  public:
    void Add(const TPeriodRecord& row) {
        payments_ += Money::FromReal(row.Payment).TenThousandths();
        principal_ += Money::FromReal(row.Principal).TenThousandths();
        interest_ += Money::FromReal(row.Interest).TenThousandths();
    }
    void Into(TYearRange& range) const {
        range.Payments = Money::FromTenThousandths(payments_).ToDouble();
        range.Principal = Money::FromTenThousandths(principal_).ToDouble();
        range.Interest = Money::FromTenThousandths(interest_).ToDouble();
    }

  private:
    std::int64_t payments_ = 0;
    std::int64_t principal_ = 0;
    std::int64_t interest_ = 0;
};

void TakeRunningTotals(const TPeriodRecord& last, TYearRange& range) {
    range.RunningPayments = last.RunningPayment;
    range.RunningPrincipal = last.RunningPrincipal;
    range.RunningInterest = last.RunningInterest;
}

}  // namespace

// The year holds the records dated from the 1st of its start month up to the day before the
// next year starts; record 0 belongs to the year its origination falls in. Years are found by
// date, not by calendar month and year, so quarterly, semiannual and annual payments land in
// the fiscal year their dates fall in; a year without a payment is an empty range whose
// running totals are those it starts with.
const TYearRange& TbufFlexAmort::YearTotals(int startMonth, int startYear) {
    const TDayNumber start = DMYToDate(1, startMonth, startYear);
    const TDayNumber nextStart = DMYToDate(1, startMonth, startYear + 1);
    const int count = static_cast<int>(periods_.size());
    int first = 0;
    while (first < count && periods_[static_cast<std::size_t>(first)].Date < start) {
        ++first;
    }
    int last = first - 1;
    TRangeSums sums;
    while (last + 1 < count && periods_[static_cast<std::size_t>(last + 1)].Date < nextStart) {
        ++last;
        sums.Add(periods_[static_cast<std::size_t>(last)]);
    }
    yearRange_ = TYearRange{.First = first, .Last = last};
    sums.Into(yearRange_);
    if (last >= 0) {
        TakeRunningTotals(periods_[static_cast<std::size_t>(last)], yearRange_);
    }
    return yearRange_;
}

const TYearRange& TbufFlexAmort::ResetYearRange() {
    yearRange_ = TYearRange{.First = 0, .Last = static_cast<int>(periods_.size()) - 1};
    yearRange_.Payments = results_.TotalPayments.ToDouble();
    yearRange_.Principal = results_.TotalPrincipal.ToDouble();
    yearRange_.Interest = results_.TotalInterest.ToDouble();
    yearRange_.RunningPayments = yearRange_.Payments;
    yearRange_.RunningPrincipal = yearRange_.Principal;
    yearRange_.RunningInterest = yearRange_.Interest;
    return yearRange_;
}

}  // namespace qv
