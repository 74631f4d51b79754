#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_amort.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

// A monthly loan with monthly compounding on the ordinary basis whose last payment is
// increased or reduced to retire it; a zero figure is the unknown.
inline TFlexScheduleInputs MonthlyLoan(double amount, double ratePercent, int term, TDayNumber orig,
                                       TDayNumber first) {
    TFlexScheduleInputs in;
    in.Term = term;
    in.OrigDate = orig;
    in.FirstPmtDate = first;
    in.LoanAmount = Money::FromReal(amount);
    in.AnnualRate = ratePercent;
    in.PaymentPeriod = kPeriodMonthly;
    in.CompoundingPeriod = kPeriodMonthly;
    in.LastPeriodAdjust = kLastIncreasePayment;
    return in;
}

inline std::int64_t Cents4(double units) {
    return ToTenThousandths(units);
}

// Whole cents of a positive amount of cents as the schedules round an interest: the first
// dropped digit, itself rounded to the nearest (a tie to even), decides. An amount too near
// that edge for a closed form worked out in a test to tell fails the test.
inline std::int64_t RoundedCents(long double cents) {
    const long double whole = std::floor(cents);
    const long double dropped = (cents - whole) * 10.0L;
    if (std::fabs(dropped - 4.5L) < 0.01L) {
        ADD_FAILURE() << "too near the rounding edge: " << static_cast<double>(cents);
    }
    return static_cast<std::int64_t>(whole) + (std::nearbyint(dropped) >= 5.0L ? 1 : 0);
}

// Every broken rule of a finished schedule's rows and totals, one line each; empty when the
// schedule holds together.
inline std::vector<std::string> InvariantFaults(const TschFlexAmort& s) {
    std::vector<std::string> faults;
    const auto& rows = s.RecordList();
    auto fault = [&](std::size_t n, const std::string& what) {
        faults.push_back("row " + std::to_string(n) + ": " + what);
    };
    if (rows.size() < 2) {
        faults.push_back("fewer than two rows");
        return faults;
    }
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const TPeriodRecord& r = rows[n];
        for (double v :
             {r.Payment, r.ExtraPayment, r.Interest, r.Principal, r.Balance, r.RunningPayment,
              r.RunningPrincipal, r.RunningInterest, r.Periods, r.PeriodRate, r.DailyRate}) {
            if (!std::isfinite(v)) {
                fault(n, "value not finite");
            }
        }
        if (r.PeriodNumber != static_cast<int>(n)) {
            fault(n, "period number out of step");
        }
        if (n == 0) {
            if (r.Principal != 0.0 || r.RunningPayment != r.Payment ||
                r.RunningInterest != r.Interest || r.RunningPrincipal != 0.0) {
                fault(n, "origination row sums");
            }
            continue;
        }
        const TPeriodRecord& p = rows[n - 1];
        if (r.Date <= p.Date && !(n == 1 && r.Date == p.Date)) {
            fault(n, "date not after the previous row");
        }
        // An advance is lent in its period and raises the balance.
        if (Cents4(r.Balance) != Cents4(p.Balance) + Cents4(r.Interest) - Cents4(r.Payment) -
                                     Cents4(r.ExtraPayment) + Cents4(r.Advance)) {
            fault(n, "balance");
        }
        if (Cents4(r.Principal) !=
            Cents4(r.Payment) + Cents4(r.ExtraPayment) - Cents4(r.Interest)) {
            fault(n, "principal");
        }
        if (Cents4(r.RunningPayment) != Cents4(p.RunningPayment) + Cents4(r.Payment) ||
            Cents4(r.RunningInterest) != Cents4(p.RunningInterest) + Cents4(r.Interest) ||
            Cents4(r.RunningPrincipal) != Cents4(p.RunningPrincipal) + Cents4(r.Principal)) {
            fault(n, "running sums");
        }
        if (n + 1 < rows.size() && !(r.Balance > 0.0)) {
            fault(n, "schedule goes on after the loan is repaid");
        }
    }
    const TPeriodRecord& last = rows.back();
    const TFlexScheduleResults& out = s.Results();
    if (s.Inputs().LastPeriodAdjust != kLastNoAdjustment && std::fabs(last.Balance) >= 0.01) {
        faults.push_back("last balance not zero");
    }
    // Extra payments repay principal on top of the scheduled payments.
    if (out.TotalPayments.TenThousandths() + Cents4(last.RunningExtra) !=
        out.TotalPrincipal.TenThousandths() + out.TotalInterest.TenThousandths()) {
        faults.push_back("total payments differ from principal plus interest");
    }
    if (out.TotalPayments.TenThousandths() != Cents4(last.RunningPayment) ||
        out.LastPaymentNumber != last.PeriodNumber || out.LastPaymentDate != last.Date) {
        faults.push_back("results differ from the last row");
    }
    return faults;
}

}  // namespace qv
