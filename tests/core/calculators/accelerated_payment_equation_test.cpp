#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/calculators/accelerated_payment_equation.h"
#include "core/finance/finance_errors.h"

namespace qv {
namespace {

constexpr int kMonthly = 6;  // payment frequency code and compounding index alike
constexpr int kSemiannualCompounding = 9;

struct AccelCase {
    const char* name;
    int n;
    int start;
    int method;
    int timing;
    int compounding;
    long double extra;
    double rate;
    long double pv;
};

TequAcceleratedPmt Solved(const AccelCase& c) {
    TequAcceleratedPmt equation;
    equation.Setup(c.n, c.start, c.method, c.timing, c.compounding, kMonthly,
                   Money::FromReal(c.extra), c.rate, Money::FromReal(c.pv));
    equation.Calculate();
    return equation;
}

template <typename Call>
std::string LoanErrorOf(Call call) {
    try {
        call();
    } catch (const ELoanException& e) {
        return e.what();
    }
    return "";
}

// The loan as a borrower's ledger would keep it, in whole cents at exactly 1% a month: each
// month's interest rounded half up, the payment and the extra taken off, until paid or due.
// The saving is the interest of the loan as agreed, kept the same way, less that.
struct Ledger {
    int periods = 0;
    std::int64_t interestSaved = 0;
};

Ledger LedgerAtOnePercent(std::int64_t pv, int n, bool advance, std::int64_t extra, int start) {
    const double factor = 1.0 - std::pow(1.01, -n);
    const double arrears = std::round(pv * 0.01 / factor);
    const auto payment = static_cast<std::int64_t>(advance ? std::round(arrears / 1.01) : arrears);
    const auto walk = [&](std::int64_t extraAmount, int& k) {
        std::int64_t balance = pv;
        std::int64_t interestPaid = 0;
        k = 0;
        if (advance) {
            k = 1;
            balance -= payment + (start <= 1 ? extraAmount : 0);
        }
        while (balance > 0 && k < n) {
            ++k;
            const std::int64_t interest = (balance + 50) / 100;
            interestPaid += interest;
            balance += interest - payment - (k >= start ? extraAmount : 0);
        }
        return interestPaid;
    };
    int agreedPeriods = 0;
    int periods = 0;
    const std::int64_t agreed = walk(0, agreedPeriods);
    const std::int64_t paid = walk(extra, periods);
    return {periods, agreed - paid};
}

TEST(AcceleratedPaymentTest, LevelPaymentsMatchALedgerKeptByHand) {
    const AccelCase cases[] = {
        {"100,000 at 12%, 360 months, 100 extra from period 1", 360, 1, kAmortNormal,
         kPaymentArrears, kMonthly, 100, 12.0, 100000},
        {"the same paid in advance", 360, 1, kAmortNormal, kPaymentAdvance, kMonthly, 100, 12.0,
         100000},
        {"250 extra from period 61", 360, 61, kAmortNormal, kPaymentArrears, kMonthly, 250, 12.0,
         100000},
        {"Canadian at the monthly rate pays as Normal", 120, 3, kAmortCanadian, kPaymentArrears,
         kMonthly, 75.5, 12.0, 20000},
        {"an extra amount from period 400 of 360 never falls due", 360, 400, kAmortNormal,
         kPaymentArrears, kMonthly, 100, 12.0, 100000},
    };
    for (const auto& c : cases) {
        const auto ledger = LedgerAtOnePercent(static_cast<std::int64_t>(c.pv * 100), c.n,
                                               c.timing == kPaymentAdvance,
                                               static_cast<std::int64_t>(c.extra * 100), c.start);
        const auto equation = Solved(c);
        EXPECT_EQ(equation.GetPeriodsRun(), ledger.periods) << c.name;
        EXPECT_EQ(equation.GetInterestSaved(),
                  Money::FromTenThousandths(ledger.interestSaved * 100))
            << c.name;
    }
    // Against the loan as agreed, whose 360th payment also repays the 8.17 that the payment
    // rounded down to 1,028.61 leaves.
    const auto mortgage = Solved(cases[0]);
    EXPECT_EQ(mortgage.GetPeriodsRun(), 219);
    EXPECT_EQ(mortgage.GetInterestSaved(), Money::FromReal(123953.89L));
    EXPECT_EQ(Solved(cases[4]).GetInterestSaved(), Money());
}

// 1,200 at 1% a month over 12 months with 100 extra from the first period, small enough to
// follow on paper.
struct PaperCase {
    const char* name;
    int method;
    int timing;
    int periods;
    long double saved;
};

TEST(AcceleratedPaymentTest, OtherMethodsFollowTheirWorkedFigures) {
    const PaperCase cases[] = {
        // Interest 12+10+8+6+4+2 against 78 over the full term.
        {"Fixed Principal in arrears", kAmortFixedPrincipal, kPaymentArrears, 6, 36},
        // First 100 principal at once; interest 10+8+6+4+2 against 66.
        {"Fixed Principal in advance", kAmortFixedPrincipal, kPaymentAdvance, 6, 36},
        // The payment stays at 12, so as the interest falls it repays principal too: interest
        // 12 + 11 + 9.99 + 8.97 + ... + 0.43 = 75.75 against 12 x 12.
        {"Interest Only in arrears", kAmortInterestOnly, kPaymentArrears, 12, 68.25L},
        // The same from the second period on, without the first 12: 63.75 against 11 x 12.
        {"Interest Only in advance", kAmortInterestOnly, kPaymentAdvance, 12, 68.25L},
        {"No Interest in arrears", kAmortNoInterest, kPaymentArrears, 6, 0},
        {"No Interest in advance", kAmortNoInterest, kPaymentAdvance, 6, 0},
    };
    for (const auto& c : cases) {
        const auto equation =
            Solved({c.name, 12, 1, c.method, c.timing, kMonthly, 100, 12.0, 1200});
        EXPECT_EQ(equation.GetPeriodsRun(), c.periods) << c.name;
        EXPECT_EQ(equation.GetInterestSaved(), Money::FromReal(c.saved)) << c.name;
    }
}

TEST(AcceleratedPaymentTest, ExtraStartingAfterTheTermChangesNothing) {
    for (int method : {kAmortNormal, kAmortCanadian, kAmortFixedPrincipal, kAmortInterestOnly,
                       kAmortNoInterest}) {
        for (int timing : {kPaymentArrears, kPaymentAdvance}) {
            const auto equation = Solved(
                {"late start", 24, 25, method, timing, kSemiannualCompounding, 500, 9.0, 15000});
            EXPECT_EQ(equation.GetPeriodsRun(), 24) << method << '/' << timing;
            // Only the cent rounding of the regular payment is left over.
            EXPECT_LE(std::fabs(equation.GetInterestSaved().ToReal()), 0.15L)
                << method << '/' << timing;
        }
    }
}

TEST(AcceleratedPaymentTest, RefusesWhatItCannotAccelerate) {
    const AccelCase base{"base",   360, 1,    kAmortNormal, kPaymentArrears,
                         kMonthly, 100, 12.0, 100000};
    struct Refusal {
        const char* name;
        AccelCase input;
        int code;
    };
    auto with = [&](auto change) {
        AccelCase c = base;
        change(c);
        return c;
    };
    const Refusal refusals[] = {
        {"continuous", with([](AccelCase& c) { c.compounding = 0; }), 710},
        {"simple", with([](AccelCase& c) { c.compounding = 11; }), 710},
        {"Rule of 78's", with([](AccelCase& c) { c.method = kAmortRuleOf78; }), 714},
        {"no extra", with([](AccelCase& c) { c.extra = 0; }), 716},
        {"no start period", with([](AccelCase& c) { c.start = 0; }), 716},
        {"no amount", with([](AccelCase& c) { c.pv = 0; }), 718},
        {"no rate", with([](AccelCase& c) { c.rate = 0; }), 718},
        {"no term", with([](AccelCase& c) { c.n = 0; }), 718},
        {"negative term", with([](AccelCase& c) { c.n = -12; }), 712},
        {"negative amount", with([](AccelCase& c) { c.pv = -100000; }), 711},
        {"unknown method", with([](AccelCase& c) { c.method = 6; }), 701},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(LoanErrorOf([&] { Solved(r.input); }), LoanErrorMessage(r.code)) << r.name;
    }
    EXPECT_EQ(LoanErrorOf([] { TequAcceleratedPmt().Calculate(); }), LoanErrorMessage(709));
    EXPECT_EQ(LoanErrorMessage(710), "Internal Error - compounding period equals 0.");
    EXPECT_EQ(LoanErrorMessage(714),
              "Accelerated Payment Calculator does not support 'Rule-of-78s'");
}

}  // namespace
}  // namespace qv
