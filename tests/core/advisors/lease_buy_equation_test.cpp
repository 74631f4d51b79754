/*
 * Checks the lease-versus-buy engine against a reference that rebuilds each year's basis, loan and
 * cash flows in cents, over fixed cases and 60 seeded random ones. It also checks the refusals,
 * their messages and the narrative the engine writes. Each test builds a fresh engine, calls
 * Analyze with inputs from Asset, and then reads Results, Inputs or Narrative. A refused Analyze
 * throws EAdvisorException and leaves the earlier results in place.
 */
#include "core/advisors/lease_buy_equation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_errors.h"
#include "core/finance/day_number.h"

namespace qv {
namespace {

using test::CentsLedger;
using test::Quad;

// These are payment-frequency codes as the engine takes them; the reference treats the monthly
// code as 12 payments a year.
constexpr int kMonthly = 5;
constexpr int kWeekly = 1;
// 1 March 2024: the tax year the schedules start in does not matter without automobile limits.
const TDayNumber kToday = DayNumberOf(CalendarDate{2024, 3, 1});

// IRS Publication 946, Table A-1: 5-year property, 200 % declining balance, half-year
// convention, percent of the depreciable basis by recovery year.
constexpr std::array<double, 6> kFiveYearPercent = {20.00, 32.00, 19.20, 11.52, 11.52, 5.76};

std::string Message(AdvisorError code) {
    return AdvisorErrorMessage(code);
}

// A business asset bought over `purchasePayments` and leased over `leasePayments` monthly
// payments: 5-year life, 200 % declining balance, depreciated.
TLeaseBuyInputs Asset(int purchasePayments, int leasePayments) {
    TLeaseBuyInputs in;
    in.AssetName = "Truck";
    in.Price = 20000;
    in.Downpayment = 2000;
    in.PurchaseRate = 8;
    in.PurchaseNumPmts = purchasePayments;
    in.PurchasePYR = kMonthly;
    in.BusinessUse = 100;
    in.TaxRate = 30;
    in.SaleTaxRate = 20;
    in.Depreciate = true;
    in.Life = 5;
    in.DepMethod = 1;
    in.LeasePmt = 450;
    in.LeaseNumPmts = leasePayments;
    in.LeasePYR = kMonthly;
    in.LeaseDeposit = 500;
    in.AcquisitionCosts = 300;
    in.LeaseEndExpense = 250;
    in.OptionPrice = 9000;
    return in;
}

// The analysis written out in cents from the published depreciation table, a cents ledger of
// the loan and the rules of the analysis, for an asset without automobile or listed-property
// rules, Section 179, sales tax or override.
struct Reference {
    // These hold the whole years in the horizon, the payments left after them, and the index of
    // the last year, which counts a partial year. For example, 40 payments give 3, 4 and 4.
    int years = 0;
    int rem = 0;
    int last = 0;
    // Slot 0 is the start and slots 1 to 31 are the years, matching the 31-year limit the engine
    // enforces. Unused slots stay zero, so Total can sum all of them.
    std::array<Quad, 32> basis{};
    std::array<Quad, 32> finance{};
    std::array<Quad, 32> lease{};
    // This is the loan balance left after the last payment inside the horizon, repaid from the
    // resale at its end.
    Quad payoff = 0;
    Quad purchasePV = 0;
    Quad leasePV = 0;

    explicit Reference(const TLeaseBuyInputs& in) {
        const int perYear = 12;
        // The horizon is the shorter of the two terms, counted in monthly payments.
        const int count = std::min(in.PurchaseNumPmts, in.LeaseNumPmts);
        years = count / perYear;
        rem = count % perYear;
        last = rem > 0 ? years + 1 : years;
        const Quad use = Quad(in.BusinessUse) / 100;
        // t is the share of a deduction returned as tax: 100 % business use at a 30 % rate gives
        // 0.3.
        const Quad t = use * Quad(in.TaxRate) / 100;

        // Depreciation of year y of a cost; half a year when the horizon ends inside it.
        auto depreciation = [&](Quad cost, int y) -> Quad {
            // The table has six recovery years, so nothing is depreciated outside years 1 to 6.
            if (y < 1 || y > 6) {
                return 0;
            }
            Quad amount = cost * use * Quad(kFiveYearPercent[y - 1]) / 100;
            // A horizon ending inside year 4 takes half of that year: 20,000 × 11.52 % / 2 =
            // 1,152. The last < 6 test leaves a partial year 6 at its full table value.
            return rem > 0 && y == last && last < 6 ? amount / 2 : amount;
        };
        // Rounds an amount to whole cents and converts back to units.
        auto cents = [](Quad units) { return Quad(test::Cents(units)) / 100; };

        basis[0] = in.Price;
        for (int y = 1; y <= last; ++y) {
            const Quad next = basis[y - 1] - depreciation(in.Price, y);
            // Whole years keep a cents-rounded basis; a partial last year keeps its basis
            // unrounded.
            basis[y] = y <= years ? cents(next) : next;
        }
        std::array<Quad, 32> propertyTax{};
        const Quad rate = Quad(in.PropertyTaxRate) / 100;
        for (int y = 1; y <= years; ++y) {
            // Tax is an outflow, hence negative, and is figured on the basis at the end of the
            // year.
            propertyTax[y] = -cents(basis[y] * rate);
        }
        if (rem > 0) {
            // A partial last year pays tax on rem twelfths: 4 months at 2 % on basis B is B × 0.02
            // × 4 / 12, rounded to cents.
            propertyTax[last] = -cents(Quad(rem) / perYear * basis[last] * rate);
        }
        // Property tax counts on a side only when that side opts in and the rate is positive.
        const bool purchaseTax = in.PropTaxOnPurchase && in.PropertyTaxRate > 0;
        const bool leaseTax = in.PropTaxOnLease && in.PropertyTaxRate > 0;

        const Quad amount = in.Price - in.Downpayment;
        const Quad i = test::ScheduleRate(static_cast<float>(in.PurchaseRate), perYear);
        const Quad exact = Quad(static_cast<float>(in.PurchaseRate)) / 100 / perYear;
        // The level payment is worked from the exact periodic rate over the loan's full term and
        // paid in whole cents. The ledger applies the schedule rate to that payment over the
        // horizon only.
        const std::int64_t payment =
            test::Cents(test::QuadPayment(amount, in.PurchaseNumPmts, exact, false));
        const CentsLedger loan(static_cast<std::int64_t>(in.Price * 100 - in.Downpayment * 100),
                               payment, i, count);
        std::array<Quad, 32> payments{};
        std::array<Quad, 32> interest{};
        for (int p = 0; p < count; ++p) {
            // Payment p falls in year 1 + p / 12, so payments 0 to 11 are year 1. Payments leave
            // as negatives, and interest is gathered as a deduction.
            payments[1 + p / perYear] -= Quad(payment) / 100;
            interest[1 + p / perYear] += Quad(loan.interest[p]) / 100;
        }
        // This is the balance after the count-th payment; it is near zero when the horizon is the
        // loan's whole term.
        payoff = Quad(loan.balance[count - 1]) / 100;

        finance[0] = -in.Downpayment;
        for (int y = 1; y <= last; ++y) {
            const Quad tax = purchaseTax ? propertyTax[y] : 0;
            const Quad deductions =
                -tax + (in.Depreciate ? depreciation(in.Price, y) : 0) + interest[y];
            // Each year's flow is the payments, plus t times the deductions (property tax,
            // depreciation if chosen, interest), plus the tax itself as an outflow.
            finance[y] = payments[y] + t * deductions + tax;
        }
        const Quad endValue = basis[last];
        // In the last year the asset is sold at its adjusted basis, and the loan balance is repaid
        // from that.
        finance[last] += endValue - payoff;

        const Quad acquisition = in.AcqCostsWhen == kTimingFirst ? in.AcquisitionCosts : 0.0;
        // At the start, acquisition costs paid up front leave net of their tax saving, together
        // with the deposit; other timings put no costs here.
        lease[0] = -acquisition + t * acquisition - in.LeaseDeposit;
        for (int y = 1; y <= last; ++y) {
            // Full years have 12 lease payments; a partial last year has rem.
            const Quad periods = y <= years ? perYear : rem;
            const Quad paid = -Quad(in.LeasePmt) * periods;
            // Miscellaneous expense is a yearly figure, prorated to the payments in the year and
            // rounded to cents.
            const Quad misc = cents(Quad(in.LeaseMiscExpense) * periods / perYear);
            const Quad tax = leaseTax ? propertyTax[y] : 0;
            Quad deductions = -paid + misc - tax;
            if (y == last) {
                // The lease-end expense is deductible in the last year and is paid below.
                deductions += in.LeaseEndExpense;
            }
            lease[y] = paid + t * deductions - misc + tax;
        }
        // If the end value beats the option price, buying at the option and reselling yields the
        // gap, taxed at the sale rate. For Asset(36, 48) the 5,760 basis after three years is
        // below 9,000, so the gain is zero.
        const Quad profit = endValue > in.OptionPrice ? endValue - in.OptionPrice : 0;
        lease[last] +=
            profit - profit * Quad(in.SaleTaxRate) / 100 + in.LeaseDeposit - in.LeaseEndExpense;

        // Discounting is simple interest over the last-year count: 10 % over 3 years divides by
        // 1.3.
        const Quad discount = 1 + Quad(in.DiscountRate) / 100 * last;
        // Each total sums all its year slots before the single discount is applied.
        purchasePV = Total(finance) / discount;
        leasePV = Total(lease) / discount;
    }

    static Quad Total(const std::array<Quad, 32>& years) {
        Quad sum = 0;
        for (Quad value : years) {
            sum += value;
        }
        return sum;
    }
};

// Year counts must match exactly before the per-year values are compared. Bases must agree within
// half a cent, and cash flows and present values within a cent.
void ExpectMatchesReference(const TequLeaseBuy& engine, const TLeaseBuyInputs& in) {
    const Reference ref(in);
    const TLeaseBuyResults& out = engine.Results();
    ASSERT_EQ(out.Years, ref.years);
    ASSERT_EQ(out.Rem, ref.rem);
    ASSERT_EQ(out.LastYear, ref.last);
    for (int y = 0; y <= ref.last; ++y) {
        SCOPED_TRACE("year " + std::to_string(y));
        EXPECT_NEAR(out.AdjustedBasis[y], static_cast<double>(ref.basis[y]), 0.005);
        EXPECT_NEAR(out.FinanceCashFlow[y], static_cast<double>(ref.finance[y]), 0.01);
        EXPECT_NEAR(out.LeaseCashFlow[y], static_cast<double>(ref.lease[y]), 0.01);
    }
    EXPECT_NEAR(out.LoanPayoff, static_cast<double>(ref.payoff), 0.005);
    EXPECT_NEAR(out.PurchasePV, static_cast<double>(ref.purchasePV), 0.01);
    EXPECT_NEAR(out.LeasePV, static_cast<double>(ref.leasePV), 0.01);
}

TequLeaseBuy Engine() {
    return TequLeaseBuy(std::nullopt);
}

TEST(LeaseBuyEquation, RefusesTermsItCannotAnalyseWithTheirMessages) {
    struct Case {
        const char* name;
        int purchasePayments;
        int purchasePYR;
        int leasePayments;
        int leasePYR;
        AdvisorError code;
    };
    // Monthly 48 against weekly 208 differ in frequency. 374 payments on either side, monthly or
    // weekly, are refused as too many periods. 373 monthly on both sides gives a 373-payment
    // horizon of 31 years and 1 month, so the last year is 32.
    const Case cases[] = {
        {"monthly against weekly", 48, kMonthly, 208, kWeekly,
         AdvisorError::PurchaseAndLeaseFrequencyDiffer},
        {"374 lease payments", 48, kMonthly, 374, kMonthly, AdvisorError::TooManyPeriods},
        {"384 monthly payments", 384, kMonthly, 48, kMonthly, AdvisorError::TooManyYears},
        {"374 weekly payments", 48, kWeekly, 374, kWeekly, AdvisorError::TooManyPeriods},
        {"373 monthly on both sides", 373, kMonthly, 373, kMonthly, AdvisorError::TooManyYears},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TequLeaseBuy engine = Engine();
        // Asset sets monthly on both sides, so each case overrides the two frequencies.
        TLeaseBuyInputs in = Asset(c.purchasePayments, c.leasePayments);
        in.PurchasePYR = c.purchasePYR;
        in.LeasePYR = c.leasePYR;
        try {
            engine.Analyze(in, kToday);
            ADD_FAILURE() << "no error";
        } catch (const EAdvisorException& e) {
            // 384 monthly payments are above both limits: the years are checked first.
            EXPECT_EQ(e.what(), Message(c.code));
        }
    }
    EXPECT_EQ(Message(AdvisorError::PurchaseAndLeaseFrequencyDiffer),
              "Purchase and Lease frequency must be equal.");
}

TEST(LeaseBuyEquation, YearsBeyondThirtyOneAreRefusedAndThirtyOneAreAccepted) {
    TequLeaseBuy engine = Engine();
    // 372 monthly payments are 31 whole years, and this case expects them to be accepted.
    TLeaseBuyInputs in = Asset(372, 372);
    in.Depreciate = false;
    EXPECT_NO_THROW(engine.Analyze(in, kToday));
    EXPECT_EQ(engine.Results().LastYear, 31);

    in.PurchasePYR = in.LeasePYR = 9;  // annually
    // 32 annual payments make 32 years, one past the limit.
    in.PurchaseNumPmts = in.LeaseNumPmts = 32;
    try {
        engine.Analyze(in, kToday);
        ADD_FAILURE() << "no error";
    } catch (const EAdvisorException& e) {
        EXPECT_EQ(e.what(), Message(AdvisorError::TooManyYears));
    }
    // The earlier results stay.
    EXPECT_EQ(engine.Results().LastYear, 31);
}

TEST(LeaseBuyEquation, ThirtySixAgainstFortyEightRepaysTheLoanOverThreeYears) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(36, 48);
    // A discount rate, property tax on both sides and a misc expense bring in every term the
    // reference covers.
    in.DiscountRate = 10;
    in.PropertyTaxRate = 1.5;
    in.PropTaxOnPurchase = true;
    in.PropTaxOnLease = true;
    in.LeaseMiscExpense = 120;
    engine.Analyze(in, kToday);
    const TLeaseBuyResults& out = engine.Results();
    EXPECT_EQ(out.Years, 3);
    EXPECT_EQ(out.Rem, 0);
    // Left over from paying the level payment in whole cents.
    EXPECT_NEAR(out.LoanPayoff, 0, 0.5);
    // 20,000 less 20 %, 32 % and 19.2 %.
    EXPECT_NEAR(engine.Inputs().PurchaseEndValue, 5760, 0.005);
    EXPECT_EQ(out.SaleTax, 0);
    ExpectMatchesReference(engine, in);
    // Simple discounting over three years.
    EXPECT_NEAR(out.PurchasePV, out.FinanceCost() / 1.3, 0.0001);
    EXPECT_NEAR(out.LeasePV, out.LeaseCost() / 1.3, 0.0001);
}

TEST(LeaseBuyEquation, FortyAgainstFortyEightEndsInsideTheFourthYear) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(40, 48);
    // Property tax applies only on the purchase side, so the lease cash flows carry none.
    in.PropertyTaxRate = 2;
    in.PropTaxOnPurchase = true;
    in.LeaseMiscExpense = 90;
    engine.Analyze(in, kToday);
    const TLeaseBuyResults& out = engine.Results();
    EXPECT_EQ(out.Years, 3);
    EXPECT_EQ(out.Rem, 4);
    EXPECT_EQ(out.LastYear, 4);
    // Half of the fourth year's 11.52 %.
    EXPECT_NEAR(out.PurchaseDepreciation[4], 20000 * 0.1152 / 2, 0.005);
    // The fourth year's tax is 4 of 12 months at 2 % on that year's basis, rounded to cents.
    EXPECT_NEAR(out.PurchasePropertyTax[4],
                -std::round(out.AdjustedBasis[4] * 0.02 * 4 / 12 * 100) / 100, 0.005);
    // The horizon is the loan's whole term.
    EXPECT_NEAR(out.LoanPayoff, 0, 0.5);
    ExpectMatchesReference(engine, in);
}

TEST(LeaseBuyEquation, RandomTermsMatchTheCentsReference) {
    // A fixed seed gives the same 60 runs each time the test runs.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> payments(1, 84);
    std::uniform_int_distribution<int> hundreds(50, 900);
    std::uniform_int_distribution<int> percent(0, 100);
    std::uniform_real_distribution<double> rate(1, 18);
    for (int run = 0; run < 60; ++run) {
        // Both terms range over 1 to 84 monthly payments, so either side can be the shorter.
        TLeaseBuyInputs in = Asset(payments(random), payments(random));
        in.Price = hundreds(random) * 100;
        // Down payments of 250 to 4,500 stay below prices of 5,000 to 90,000, so no run fails the
        // price check.
        in.Downpayment = hundreds(random) * 5;
        // Rates drawn from 1 to 18 are rounded to hundredths.
        in.PurchaseRate = std::round(rate(random) * 100) / 100;
        in.BusinessUse = percent(random);
        in.TaxRate = percent(random) / 2.0;
        in.DiscountRate = percent(random) / 10.0;
        in.PropertyTaxRate = percent(random) / 25.0;
        // The run number switches the flags on cycles of 2, 3, 5 and 4 runs.
        in.PropTaxOnPurchase = run % 2 == 0;
        in.PropTaxOnLease = run % 3 == 0;
        in.Depreciate = run % 5 != 0;
        in.LeaseMiscExpense = hundreds(random);
        in.AcqCostsWhen = run % 4 == 0 ? kTimingLast : kTimingFirst;
        SCOPED_TRACE("run " + std::to_string(run));
        TequLeaseBuy engine = Engine();
        engine.Analyze(in, kToday);
        ExpectMatchesReference(engine, in);
    }
}

TEST(LeaseBuyEquation, NoDiscountRateGivesPlainTotalsAndTheCashAnalysisSentence) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(36, 36);
    in.DiscountRate = 0;
    engine.Analyze(in, kToday);
    const TLeaseBuyResults& out = engine.Results();
    // With no discount rate, the present values equal the plain totals exactly rather than within
    // a tolerance.
    EXPECT_EQ(out.PurchasePV, out.FinanceCost());
    EXPECT_EQ(out.LeasePV, out.LeaseCost());
    EXPECT_NEAR(out.PurchasePV, static_cast<double>(Reference::Total(Reference(in).finance)), 0.01);
    const std::vector<std::string> paragraphs = test::Paragraphs(engine.Narrative());
    EXPECT_TRUE(paragraphs[0].ends_with(
        "Since a discount rate was NOT indicated, the conclusion is based upon a Cash Analysis. By "
        "not entering a discount rate, you are indicating that receiving one dollar four years "
        "from now is the same as having one dollar today."))
        << paragraphs[0];
}

TEST(LeaseBuyEquation, TheNarrativeHasFourParagraphsAndTwoClosingEmptyLines) {
    TequLeaseBuy engine = Engine();
    engine.Analyze(Asset(36, 48), kToday);
    const std::vector<std::string>& lines = engine.Narrative();
    // The narrative ends with two empty lines and has five empty lines in all: three between the
    // four paragraphs plus the closing pair.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 1], "");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string()), 5);
    for (const std::string& line : lines) {
        // Every line must fit within 85 characters.
        EXPECT_LE(line.size(), 85u) << line;
    }
    const std::vector<std::string> paragraphs = test::Paragraphs(lines);
    EXPECT_TRUE(paragraphs[0].starts_with(
        "In analyzing whether you should lease or finance the acquisition of the Truck, there were "
        "a number of assumptions made. First, the initial value of the asset is $20,000.00. "));
    EXPECT_TRUE(
        paragraphs[3].starts_with("Bottom line? Assuming that the asset will be disposed "
                                  "of, it is ESTIMATED that "));
}

TEST(LeaseBuyEquation, TheTaxClauseClosesOnceForEveryTaxRate) {
    struct Case {
        double discount;
        double tax;
        const char* expected;
    };
    // A tax rate of 0.05 % still gets its clause, and a zero tax or discount rate drops only that
    // clause. In each case the sentence closes once, before "The asset".
    const Case cases[] = {
        {5, 0.05,
         "Additionally, it is assumed that your discount rate is 5.000% and that your marginal "
         "tax rate is 0.050%. The asset"},
        {5, 0, "Additionally, it is assumed that your discount rate is 5.000%. The asset"},
        {0, 0.05, "Additionally, it is assumed that your marginal tax rate is 0.050%. The asset"},
        {5, 30,
         "Additionally, it is assumed that your discount rate is 5.000% and that your marginal "
         "tax rate is 30.000%. The asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TequLeaseBuy engine = Engine();
        TLeaseBuyInputs in = Asset(36, 48);
        in.DiscountRate = c.discount;
        in.TaxRate = c.tax;
        engine.Analyze(in, kToday);
        const std::string first = test::Paragraphs(engine.Narrative())[0];
        EXPECT_NE(first.find(c.expected), std::string::npos) << first;
    }
}

TEST(LeaseBuyEquation, EqualPresentValuesRecommendLeasing) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(36, 36);
    // No business use means no tax effect, and with no discounting the two present values are
    // plain sums.
    in.BusinessUse = 0;
    in.SaleTaxRate = 0;
    in.LeaseDeposit = 0;
    in.AcquisitionCosts = 0;
    in.LeaseEndExpense = 0;
    in.OptionPrice = 1e9;  // never taken
    in.LeasePmt = 100;
    // Overriding the end value lets the test set the resale directly; starting from zero gives the
    // gap to close.
    in.OverrideEndPurchase = true;
    in.PurchaseEndValue = 0;
    engine.Analyze(in, kToday);
    // With no tax and no discounting the finance cost grows one for one with the resale value.
    in.PurchaseEndValue = engine.Results().LeaseCost() - engine.Results().FinanceCost();
    engine.Analyze(in, kToday);
    // This is exact equality, so the tie rule is what is checked: a tie recommends leasing and
    // reports a $0.00 difference.
    ASSERT_EQ(engine.Results().PurchasePV, engine.Results().LeasePV);
    EXPECT_TRUE(engine.Results().LeasingIsBetter());
    const std::string bottom = test::Paragraphs(engine.Narrative())[3];
    EXPECT_NE(bottom.find("the financing will cost $0.00 more than leasing"), std::string::npos)
        << bottom;
    EXPECT_TRUE(bottom.ends_with(
        "All things being equal, it seems that leasing is the best course to follow. "))
        << bottom;
}

TEST(LeaseBuyEquation, NoBusinessUseSucceedsWithoutDepreciationOrTaxSavings) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(40, 48);
    in.BusinessUse = 0;
    in.Depreciate = true;
    // Listed property with zero business use must still be analysed without error.
    in.IsListed = true;
    ASSERT_NO_THROW(engine.Analyze(in, kToday));
    const TLeaseBuyResults& out = engine.Results();
    // Every year slot, used or not, stays zero.
    for (int y = 0; y < kLeaseBuyYearSlots; ++y) {
        EXPECT_EQ(out.PurchaseDepreciation[y], 0);
        EXPECT_EQ(out.FinanceTaxSavings[y], 0);
        EXPECT_EQ(out.LeaseTaxSavings[y], 0);
        EXPECT_EQ(out.InclusionAmounts[y], 0);
    }
    // Nothing is depreciated, so the asset keeps its price.
    EXPECT_EQ(out.AdjustedBasis[out.LastYear], in.Price);
    const std::string first = test::Paragraphs(engine.Narrative())[0];
    EXPECT_NE(first.find("The asset will not be used for business. There will be no allowance for "
                         "depreciation nor will a 179 expense deduction be taken. "),
              std::string::npos)
        << first;
    ExpectMatchesReference(engine, in);
}

TEST(LeaseBuyEquation, AnEmptyAssetNameReadsAsset) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(36, 48);
    // With no name, the narrative says "the asset" in its place.
    in.AssetName.clear();
    engine.Analyze(in, kToday);
    const std::vector<std::string> paragraphs = test::Paragraphs(engine.Narrative());
    EXPECT_NE(paragraphs[0].find("acquisition of the asset, there were"), std::string::npos);
    EXPECT_NE(paragraphs[1].find("it is expected that the asset will have"), std::string::npos);
}

TEST(LeaseBuyEquation, AnAmortizedLeaseSalesTaxIsSpreadOverThePayments) {
    TequLeaseBuy engine = Engine();
    TLeaseBuyInputs in = Asset(36, 36);
    in.LeaseSalesTax = 6;  // 1,200 over 36 payments
    in.SalesTaxWhen = kTimingAmortize;
    engine.Analyze(in, kToday);
    // Amortized sales tax is folded into the lease payments (16,200 + 1,200), so no separate
    // amount is kept and the third paragraph does not mention it.
    EXPECT_EQ(engine.Results().LeaseSalesTaxAmount, 0);
    EXPECT_NEAR(engine.Results().TotalLeasePayments, -(450.0 * 36 + 1200), 0.01);
    EXPECT_EQ(test::Paragraphs(engine.Narrative())[2].find("applicable sales tax"),
              std::string::npos);
}

TEST(LeaseBuyEquation, PriceRateAndTermAreCheckedInOrder) {
    struct Case {
        double price;
        double down;
        double rate;
        bool depreciate;
        float life;
        AdvisorError code;
    };
    // Each case fails only the check it names, so the codes show the order: a zero price, then a
    // price not above the down payment (equal here), then a zero rate.
    const Case cases[] = {
        {0, 0, 8, false, 5, AdvisorError::PurchasePriceZero},
        {1000, 1000, 8, false, 5, AdvisorError::PriceNotAboveDownPayment},
        {1000, 0, 0, false, 5, AdvisorError::PurchaseRateZero},
    };
    for (const Case& c : cases) {
        TequLeaseBuy engine = Engine();
        TLeaseBuyInputs in = Asset(36, 48);
        in.Price = c.price;
        in.Downpayment = c.down;
        in.PurchaseRate = c.rate;
        try {
            engine.Analyze(in, kToday);
            ADD_FAILURE() << "no error";
        } catch (const EAdvisorException& e) {
            EXPECT_EQ(e.what(), Message(c.code));
        }
    }
}

}  // namespace
}  // namespace qv
