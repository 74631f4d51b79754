#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_schedule_factory.h"
#include "flex_test_support.h"

namespace qv {
namespace {

bool WholeCents(double figure) {
    return ToTenThousandths(figure) % kOneCent == 0;
}

// What rounding to the cent can leave owing at the end: half a cent for each payment and half
// a cent for each row's interest, grown to the end at the rate each later row actually accrued
// (its interest over the balance it was charged on).
long double CentRoundingGrown(const TschFlexAmort& s) {
    const auto& rows = s.RecordList();
    long double growth = 1.0L;
    long double sum = 0.0L;
    for (std::size_t j = rows.size() - 1; j >= 1; --j) {
        sum += growth;
        const long double charged = rows[j - 1].Balance;
        if (charged >= 1.0L) {
            growth *= 1.0L + static_cast<long double>(rows[j].Interest) / charged;
        }
    }
    return 0.01L * sum;
}

// A loan drawn at random over every setting that shapes its figures, first payment one period
// after origination.
struct TRandomLoan {
    TFlexScheduleInputs In;
    std::string Text;
};

TRandomLoan DrawLoan(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TFlexScheduleInputs in;
    const int methodDraw = pick(0, 9);
    in.AmortMethod = static_cast<std::uint8_t>(methodDraw < 4 ? kAmortNormal : methodDraw - 4);
    in.PaymentPeriod = static_cast<std::uint8_t>(pick(kPeriodDaily, kPeriodAnnually));
    in.CompoundingPeriod = static_cast<std::uint8_t>(pick(kCompoundContinuous, kCompoundSimple));
    in.RateBasis = static_cast<std::uint8_t>(pick(kBasisOrdinary, kBasisActualActual));
    if (in.AmortMethod == kAmortCanadian) {
        in.PaymentPeriod = kPeriodMonthly;
        in.CompoundingPeriod = kPeriodSemiannually;
    }
    if (in.AmortMethod == kAmortRuleOf78) {
        in.CompoundingPeriod = in.PaymentPeriod;
        in.RateBasis = kBasisOrdinary;
    }
    in.LoanAmount = Money::FromTenThousandths(std::int64_t{pick(100000, 100000000)} * kOneCent);
    in.AnnualRate = pick(500, 24000) / 1000.0;
    const int perYear = PaymentsPerYear(in.PaymentPeriod);
    const int years = in.PaymentPeriod == kPeriodDaily ? pick(1, 4) : pick(1, 30);
    in.Term = perYear * years;
    // Not on a month's last day, which the month count takes as the next month's day 0.
    in.OrigDate = DMYToDate(pick(1, 27), pick(1, 12), pick(2020, 2030));
    const int days = DaysPerPeriod(in.PaymentPeriod);
    const int months = days >= 30 ? days / 30 : 0;
    in.FirstPmtDate = months > 0 ? AddMonthsClamped(in.OrigDate, months, 0) : in.OrigDate + days;
    if (in.PaymentPeriod == kPeriodTwiceMonthly) {
        // From the 1st to the 16th is one whole period of the day pair "1st & 15th" (the
        // 16th steps on to the 1st).
        int d = 0;
        int m = 0;
        int y = 0;
        DateToDMY(in.OrigDate, d, m, y);
        in.OrigDate = DMYToDate(1, m, y);
        in.FirstPmtDate = DMYToDate(16, m, y);
    }
    // Under the actual bases the payment is fitted to the rows, odd first periods included.
    if (IsActualBasis(in.RateBasis) && months > 0 && pick(0, 2) == 0) {
        in.FirstPmtDate += pick(-10, 20);
        in.OddInterestCalc = static_cast<std::uint8_t>(pick(1, 5));
        in.OddInterestWhen = static_cast<std::uint8_t>(pick(0, 3));
    }
    if (in.AmortMethod == kAmortNormal && pick(0, 4) == 0) {
        in.IntOnlyPeriods = pick(1, std::min(12, in.Term - 1));
    }
    if (pick(0, 3) == 0) {
        // Points of a percentage with three decimals: their amount is rounded to the cent.
        in.PointsPercent = pick(1, 3000) / 1000.0;
        in.PointsPaid = static_cast<std::uint8_t>(pick(kPointsWithOrigination, kPointsAmortized));
    }
    in.LastPeriodAdjust = kLastIncreasePayment;
    std::ostringstream text;
    text.precision(17);
    text << "method " << int{in.AmortMethod} << " period " << int{in.PaymentPeriod}
         << " compounding " << int{in.CompoundingPeriod} << " basis " << int{in.RateBasis}
         << " amount " << in.LoanAmount.ToDouble() << " rate " << in.AnnualRate << " term "
         << in.Term << " interest only " << in.IntOnlyPeriods << " odd interest "
         << int{in.OddInterestCalc} << "/" << int{in.OddInterestWhen} << " points "
         << in.PointsPercent << "/" << int{in.PointsPaid} << " from day " << in.OrigDate << " to "
         << in.FirstPmtDate;
    return {in, text.str()};
}

std::unique_ptr<TschFlexAmort> Solved(const TFlexScheduleInputs& in) {
    auto s = CreateFlexSchedule(in.AmortMethod);
    s->SetInputs(in);
    s->Calculate();
    return s;
}

// Every payment and every row's interest is whole cents.
void ExpectWholeCents(const TschFlexAmort& s, const std::string& what) {
    EXPECT_TRUE(InvariantFaults(s).empty()) << what;
    for (const TPeriodRecord& row : s.RecordList()) {
        EXPECT_TRUE(WholeCents(row.Payment) && WholeCents(row.Interest))
            << what << " row " << row.PeriodNumber << " payment " << row.Payment << " interest "
            << row.Interest;
    }
}

// Whole cents, and a last payment adjusted by no more than cent rounding explains.
void ExpectSoundSchedule(const TschFlexAmort& s, const std::string& what) {
    ExpectWholeCents(s, what);
    EXPECT_LE(std::fabs(s.Results().LastAdjustment.ToReal()), CentRoundingGrown(s))
        << what << ": last adjustment " << s.Results().LastAdjustment.ToReal() << ", bound "
        << CentRoundingGrown(s) << ", payment " << s.Inputs().PeriodicPayment.ToReal();
}

bool LevelPayment(int method) {
    return method == kAmortNormal || method == kAmortCanadian;
}

void ExpectSolvedFiguresSound(const TRandomLoan& loan) {
    const auto paymentSolved = Solved(loan.In);
    ExpectSoundSchedule(*paymentSolved, loan.Text + " solving the payment");
    TFlexScheduleInputs known = loan.In;
    known.PeriodicPayment = paymentSolved->Inputs().PeriodicPayment;

    TFlexScheduleInputs amount = known;
    amount.LoanAmount = Money{};
    if (loan.In.AmortMethod != kAmortFixedPrincipal) {
        const auto s = Solved(amount);
        EXPECT_TRUE(WholeCents(s->Inputs().LoanAmount.ToDouble())) << loan.Text;
        ExpectSoundSchedule(*s, loan.Text + " solving the amount");
    }
    if (LevelPayment(loan.In.AmortMethod)) {
        TFlexScheduleInputs rate = known;
        rate.AnnualRate = 0.0;
        const auto rateSolved = Solved(rate);
        ExpectSoundSchedule(*rateSolved, loan.Text + " solving the rate");
        // And the payment at that rate is the payment the rate came from, to the cent.
        TFlexScheduleInputs back = loan.In;
        back.AnnualRate = rateSolved->Inputs().AnnualRate;
        EXPECT_EQ(Solved(back)->Inputs().PeriodicPayment, known.PeriodicPayment)
            << loan.Text << " solving the payment at rate " << back.AnnualRate;

        TFlexScheduleInputs term = known;
        term.Term = 0;
        // The same count of payments comes back, the last one no larger than the others but
        // for what cent rounding leaves.
        const auto s = Solved(term);
        // A cent of a payment can be worth several payments when the payment barely covers
        // the interest.
        const long double payment = known.PeriodicPayment.ToReal();
        const int drift = static_cast<int>(CentRoundingGrown(*s) / payment) + 1;
        EXPECT_LE(std::abs(s->Inputs().Term - loan.In.Term), drift)
            << loan.Text << " solving the term";
        ExpectWholeCents(*s, loan.Text + " solving the term");
        // (A first payment also carries the odd-days interest and points charged with it.)
        if (s->Results().LastPaymentNumber > 1) {
            EXPECT_LE(s->Results().LastPayment.ToReal(), payment + CentRoundingGrown(*s))
                << loan.Text << " solving the term";
        }
    }
}

TEST(FlexSolvedFigures, RandomLoansRetireWithinTheCentRoundingOfThePayment) {
    std::mt19937 rng(20261213);
    for (int draw = 0; draw < 400; ++draw) {
        const TRandomLoan loan = DrawLoan(rng);
        try {
            ExpectSolvedFiguresSound(loan);
        } catch (const std::exception& e) {
            ADD_FAILURE() << loan.Text << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace qv
