#include "core/amortization/period_details.h"

#include <algorithm>
#include <cmath>

#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

constexpr double kSameRate = 0.0001;

// Whole years between two dates by calendar.
int YearsApart(TDayNumber a, TDayNumber b) {
    int days = 0;
    int months = 0;
    int years = 0;
    DateDiff(a, b, days, months, years);
    return years;
}

}  // namespace

TbufAmortCFDetail::TbufAmortCFDetail(const std::vector<TPeriodRecord>& rows, int index,
                                     bool actualBasis, int paymentsPerYear)
    : rows_(rows), index_(index), actualBasis_(actualBasis), paymentsPerYear_(paymentsPerYear) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) {
        RaiseScheduleError(ScheduleError::PeriodOutOfRange);
    }
}

bool TbufAmortCFDetail::AccrualFollowsRate(const TPeriodRecord& row) {
    return std::fabs(row.Rate - row.AccrualRate) < kSameRate;
}

std::string TbufAmortCFDetail::CheckDate(TDayNumber date) const {
    const bool afterPrevious = IsFirst() || date > rows_[static_cast<std::size_t>(index_ - 1)].Date;
    const bool beforeNext = IsLast() || date < rows_[static_cast<std::size_t>(index_ + 1)].Date;
    return afterPrevious && beforeNext ? std::string() : std::string(kPeriodDateMessage);
}

void TbufAmortCFDetail::Prior(bool byYear) {
    Move(-1, byYear);
}

void TbufAmortCFDetail::Next(bool byYear) {
    Move(1, byYear);
}

void TbufAmortCFDetail::Move(int direction, bool byYear) {
    Shown().EnteredDate = Shown().Date;
    const TDayNumber from = Shown().Date;
    for (int k = index_ + direction; k >= 0 && k <= LastIndex(); k += direction) {
        const int years = YearsApart(from, rows_[static_cast<std::size_t>(k)].Date);
        if (!byYear) {
            index_ = k;
            return;
        }
        if (years >= 2) {
            return;
        }
        if (years == 1) {
            index_ = k;
            return;
        }
    }
}

std::string TbufAmortCFDetail::Copy(TPeriodField field, int from, int to, double value,
                                    double increasePercent) {
    const int last = LastIndex();
    if (from < 1 || from > last - 1 || to < 2 || to > last || from >= to) {
        return kCopyRangeMessage;
    }
    WritePeriods(rows_, field, from, to, value, increasePercent, std::max(paymentsPerYear_, 1));
    return {};
}

void TbufAmortCFDetail::WriteBack(std::vector<TPeriodRecord>& rows) const {
    const std::size_t shared = std::min(rows.size(), rows_.size());
    for (std::size_t n = 0; n < shared; ++n) {
        const TPeriodRecord& edited = rows_[n];
        TPeriodRecord& row = rows[n];
        row.Date = edited.Date;
        // The shown period's due date follows its date as it is stored.
        row.EnteredDate = static_cast<int>(n) == index_ ? edited.Date : edited.EnteredDate;
        row.Payment = edited.Payment;
        row.CalcPayment = edited.CalcPayment;
        row.ExtraPayment = edited.ExtraPayment;
        row.Rate = edited.Rate;
        row.AccrualRate = edited.AccrualRate;
        row.Advance = edited.Advance;
    }
}

}  // namespace qv
