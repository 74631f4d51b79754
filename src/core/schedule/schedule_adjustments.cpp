#include "schedule/schedule_adjustments.h"

#include <cmath>

#include "schedule/schedule_errors.h"

namespace qv {

namespace {

// Accrual follows the rate on the rows where the two were equal to this.
constexpr double kSameRate = 0.001;

}  // namespace

void WritePeriods(std::vector<TPeriodRecord>& rows, TPeriodField field, int first, int last,
                  double value, double growthPercent, int paymentsPerYear) {
    const int lastRow = static_cast<int>(rows.size()) - 1;
    if (first < 1 || last > lastRow || first > last || paymentsPerYear < 1) {
        RaiseScheduleError(214);
    }
    const long double growth = 1.0L + growthPercent / paymentsPerYear / 100.0L;
    long double amount = value;
    for (int n = first; n <= last; ++n) {
        TPeriodRecord& row = rows[static_cast<std::size_t>(n)];
        const double cents = static_cast<double>(std::round(amount * 100.0L) / 100.0L);
        switch (field) {
            case kFieldPayment:
                row.Payment = cents;
                row.CalcPayment = 0;
                break;
            case kFieldExtraPayment:
                row.ExtraPayment = cents;
                break;
            case kFieldAdvance:
                row.Advance = cents;
                break;
            case kFieldRate:
                if (std::fabs(row.Rate - row.AccrualRate) < kSameRate) {
                    row.AccrualRate = value;
                }
                row.Rate = value;
                break;
            case kFieldAccrualRate:
                row.AccrualRate = value;
                break;
        }
        amount *= growth;
    }
}

}  // namespace qv
