#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "core/finance/day_number.h"
#include "core/schedule/flex_schedule_factory.h"
#include "flex_test_support.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

std::unique_ptr<TschFlexAmort> Solved(const TFlexScheduleInputs& in) {
    auto s = CreateFlexSchedule(in.AmortMethod);
    s->SetInputs(in);
    s->Calculate();
    return s;
}

std::int64_t CentsOf(double figure) {
    return ToTenThousandths(figure) / kOneCent;
}

// The calendar the reference steps through, written apart from the engine's.
int MonthDays(int month, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The level payment that repays pv over n months from a 1st of a month, each month accruing
// (1 + r/12)^(12 d / yearDays) for its d days: the rows' real calendar under an actual basis
// with monthly compounding. yearDays 0 takes each day's own year (Actual/Actual).
long double RealCalendarPayment(long double pv, long double r, int n, int month, int year,
                                int yearDays) {
    long double discount = 1.0L;
    long double annuity = 0.0L;
    for (int k = 1; k <= n; ++k) {
        const int days = MonthDays(month, year);
        const int yearLength = yearDays > 0 ? yearDays : (MonthDays(2, year) == 29 ? 366 : 365);
        discount /= std::pow(1.0L + r / 12.0L, 12.0L * days / yearLength);
        annuity += discount;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return pv / annuity;
}

// The payment solved under an actual basis repays the loan as its rows accrue: the leftover at
// the end is no more than cent rounding explains, where the payment of a 30-day month left
// 45 % of the loan unpaid.
struct TActualBasisCase {
    const char* What;
    int Basis;
    int YearDays;
};

TEST(FlexSoundFigures, APaymentSolvedUnderAnActualBasisRetiresTheLoan) {
    const TActualBasisCase cases[] = {{"Actual/360", kBasisActual360, 360},
                                      {"Actual/365", kBasisActual365, 365},
                                      {"Actual/Actual", kBasisActualActual, 0}};
    for (const TActualBasisCase& c : cases) {
        TFlexScheduleInputs in =
            MonthlyLoan(100000.0, 12.0, 360, DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026));
        in.RateBasis = static_cast<std::uint8_t>(c.Basis);
        const auto s = Solved(in);
        // The month from origination to the first payment is January.
        const long double exact = RealCalendarPayment(100000.0L, 0.12L, 360, 1, 2026, c.YearDays);
        EXPECT_NEAR(s->Inputs().PeriodicPayment.ToReal(), exact, 0.0101L) << c.What;
        // A cent of the payment moves the end by about 35.
        EXPECT_LT(std::fabs(s->Results().LastAdjustment.ToReal()), 20.0L) << c.What;
        EXPECT_TRUE(InvariantFaults(*s).empty()) << c.What;

        // Solving the amount, the rate or the term from that payment gives the loan back.
        TFlexScheduleInputs known = in;
        known.PeriodicPayment = s->Inputs().PeriodicPayment;
        TFlexScheduleInputs amount = known;
        amount.LoanAmount = Money{};
        EXPECT_NEAR(Solved(amount)->Inputs().LoanAmount.ToDouble(), 100000.0, 1.0) << c.What;
        TFlexScheduleInputs rate = known;
        rate.AnnualRate = 0.0;
        EXPECT_NEAR(Solved(rate)->Inputs().AnnualRate, 12.0, 0.0005) << c.What;
        TFlexScheduleInputs term = known;
        term.Term = 0;
        EXPECT_EQ(Solved(term)->Inputs().Term, 360) << c.What;
    }
}

// Each row's interest is the balance times the monthly rate, rounded half a cent up on its
// exact decimal value: a ledger in whole cents over fractions of a percent.
TEST(FlexSoundFigures, RowInterestMatchesAWholeCentLedger) {
    std::mt19937 rng(393255);
    for (int draw = 0; draw < 200; ++draw) {
        std::int64_t balance = std::uniform_int_distribution<std::int64_t>(100000, 200000000)(rng);
        // The annual rate in hundredths of a percent; 5 % of 393,255.60 first.
        int hundredths = std::uniform_int_distribution<int>(100, 1800)(rng);
        if (draw == 0) {
            balance = 39325560;
            hundredths = 500;
        }
        const int term = 120;
        const std::int64_t payment = balance / 100 + 1;
        TFlexScheduleInputs in = MonthlyLoan(balance / 100.0, hundredths / 100.0, term,
                                             DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026));
        in.PeriodicPayment = Money::FromTenThousandths(payment * kOneCent);
        const auto s = Solved(in);
        const auto& rows = s->RecordList();
        for (std::size_t k = 1; k < rows.size(); ++k) {
            // balance x hundredths / 120000, in cents, half up.
            const __int128 scaled = static_cast<__int128>(balance) * hundredths;
            const std::int64_t interest = static_cast<std::int64_t>((scaled + 60000) / 120000);
            ASSERT_EQ(CentsOf(rows[k].Interest), interest)
                << balance << " cents at " << hundredths << " row " << k;
            balance += interest - CentsOf(rows[k].Payment);
        }
    }
}

TEST(FlexSoundFigures, PrepaidPrincipalShortensTheFirstCalculation) {
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 6.0, 360, DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026));
    in.AccelMethod = kAccelPrepaidPrincipal;
    const auto s = Solved(in);
    EXPECT_EQ(s->RecordList().size(), 216u);
    EXPECT_EQ(s->Results().TotalInterest, Money::FromReal(66550.85));
    EXPECT_TRUE(InvariantFaults(*s).empty());
}

// Payments and row interest are whole cents whatever derived them.
TEST(FlexSoundFigures, DerivedPaymentsAndInterestAreWholeCents) {
    TFlexScheduleInputs balloon =
        MonthlyLoan(100000.0, 8.0, 360, DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026));
    balloon.BalloonAmount = Money::FromReal(95803.97);
    balloon.BalloonPeriod = 60;
    const auto b = Solved(balloon);
    EXPECT_EQ(b->Inputs().PeriodicPayment, Money::FromReal(733.76));

    TFlexScheduleInputs half =
        MonthlyLoan(100000.0, 6.0, 360, DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026));
    half.AccelMethod = kAccelHalfMonthly;
    const auto h = Solved(half);
    EXPECT_EQ(h->Inputs().PeriodicPayment, Money::FromReal(299.78));

    // Rule of 78's: 12 payments; each row within a cent of its share (13 - k) / 78 of the
    // charge, and the rows add up to the charge exactly.
    TFlexScheduleInputs digits =
        MonthlyLoan(1234.56, 17.0, 12, DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026));
    digits.AmortMethod = kAmortRuleOf78;
    const auto r = Solved(digits);
    const std::int64_t charge = CentsOf(r->Inputs().PeriodicPayment.ToDouble()) * 12 - 123456;
    std::int64_t sum = 0;
    for (int k = 1; k <= 12; ++k) {
        const double interest = r->RecordList()[k].Interest;
        EXPECT_EQ(ToTenThousandths(interest) % kOneCent, 0) << k;
        EXPECT_NEAR(interest * 100.0, charge * (13.0 - k) / 78.0, 1.0) << k;
        sum += CentsOf(interest);
    }
    EXPECT_EQ(sum, charge);

    for (const TschFlexAmort* s : {b.get(), h.get(), r.get()}) {
        for (const TPeriodRecord& row : s->RecordList()) {
            EXPECT_EQ(ToTenThousandths(row.Payment) % kOneCent, 0) << row.PeriodNumber;
            EXPECT_EQ(ToTenThousandths(row.Interest) % kOneCent, 0) << row.PeriodNumber;
        }
        EXPECT_TRUE(InvariantFaults(*s).empty());
    }
}

TEST(FlexSoundFigures, ATermBeyondWhatAScheduleHoldsIsTooLong) {
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 8.0, 40000, DMYToDate(1, 1, 2026), DMYToDate(2, 1, 2026));
    in.PaymentPeriod = kPeriodDaily;
    auto s = CreateFlexSchedule(kAmortNormal);
    s->SetInputs(in);
    EXPECT_EQ(MessageOf([&] { s->Calculate(); }),
              "Term too long.\r\rA schedule holds at most 32,767 payments.");
}

}  // namespace
}  // namespace qv
