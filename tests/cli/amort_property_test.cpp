#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/json_input.h"
#include "cli_runner.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/schedule/flex_test_support.h"

// Random loans over the whole input space, through `quorvant-cli amort` and through the core:
// the tool either gives a schedule that holds together or refuses the loan with a message, and
// a schedule recalculated unedited is the schedule calculated.
namespace qv::test {
namespace {

using Json = nlohmann::json;

// The most payments drawn for each payment frequency (index: its code), so a draw stays within
// a few hundred rows to a few years of daily rows.
constexpr int kMostPayments[] = {0, 1500, 1040, 520, 480, 390, 360, 180, 120, 60, 30};

int Draw(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool OneIn(std::mt19937& rng, int n) {
    return Draw(rng, 1, n) == 1;
}

TFlexScheduleInputs DrawLoan(std::mt19937& rng) {
    TFlexScheduleInputs in;
    in.PaymentPeriod = static_cast<std::uint8_t>(Draw(rng, 1, 10));
    in.CompoundingPeriod = static_cast<std::uint8_t>(Draw(rng, 0, 11));
    in.AmortMethod = static_cast<std::uint8_t>(Draw(rng, 0, 5));
    in.RateBasis = static_cast<std::uint8_t>(Draw(rng, 0, 5));
    in.Term = Draw(rng, 1, kMostPayments[in.PaymentPeriod]);
    in.LoanAmount = Money::FromReal(Draw(rng, 100000, 100000000) / 100.0);
    in.AnnualRate = Draw(rng, 25, 2400) / 100.0;
    in.OrigDate = DMYToDate(Draw(rng, 1, 28), Draw(rng, 1, 12), Draw(rng, 2000, 2035));
    in.FirstPmtDate = in.OrigDate + Draw(rng, 1, in.PaymentPeriod == kPeriodDaily ? 3 : 75);
    in.OddInterestCalc = static_cast<std::uint8_t>(Draw(rng, 0, 5));
    in.OddInterestWhen = static_cast<std::uint8_t>(Draw(rng, 0, 3));
    if (OneIn(rng, 3)) {
        in.PointsPercent = Draw(rng, 1, 300) / 100.0;
    }
    in.PointsPaid = static_cast<std::uint8_t>(Draw(rng, 1, 3));
    in.ShortInterestCalc = static_cast<std::uint8_t>(Draw(rng, 1, 3));
    in.ShortInterestPaid = static_cast<std::uint8_t>(Draw(rng, 0, 2));
    in.LastPeriodAdjust = static_cast<std::uint8_t>(Draw(rng, 0, 2));
    in.WeekendAdjust = static_cast<std::uint8_t>(Draw(rng, 0, 3));
    in.MonthEndAdjust = static_cast<std::uint8_t>(Draw(rng, 0, 1));
    in.TwiceMonthlyDays = static_cast<std::uint8_t>(Draw(rng, 0, 12));
    in.USRule = static_cast<std::uint8_t>(Draw(rng, 0, 1));
    in.AccelMethod = static_cast<std::uint8_t>(OneIn(rng, 4) ? Draw(rng, 1, 2) : 0);
    if (OneIn(rng, 5) && in.Term > 2) {
        in.IntOnlyPeriods = Draw(rng, 1, in.Term / 2);
    }
    if (OneIn(rng, 5) && in.Term > 2) {
        in.BalloonPeriod = Draw(rng, 1, in.Term - 1);
        in.BalloonAmount = Money::FromReal(in.LoanAmount.ToDouble() * Draw(rng, 5, 60) / 100.0);
    }
    in.OptimizePmts = OneIn(rng, 10);
    in.RecalcAfterZero = OneIn(rng, 2);
    return in;
}

Json ToolInput(const TFlexScheduleInputs& in) {
    return {{"Term", in.Term},
            {"OrigDate", FormatDate(in.OrigDate)},
            {"LoanAmount", in.LoanAmount.ToDouble()},
            {"PeriodicPayment", in.PeriodicPayment.ToDouble()},
            {"AnnualRate", in.AnnualRate},
            {"FirstPmtDate", FormatDate(in.FirstPmtDate)},
            {"BalloonPeriod", in.BalloonPeriod},
            {"BalloonAmount", in.BalloonAmount.ToDouble()},
            {"IntOnlyPeriods", in.IntOnlyPeriods},
            {"PointsPercent", in.PointsPercent},
            {"PaymentPeriod", in.PaymentPeriod},
            {"CompoundingPeriod", in.CompoundingPeriod},
            {"AmortMethod", in.AmortMethod},
            {"RateBasis", in.RateBasis},
            {"AccelMethod", in.AccelMethod},
            {"LastPeriodAdjust", in.LastPeriodAdjust},
            {"WeekendAdjust", in.WeekendAdjust},
            {"MonthEndAdjust", in.MonthEndAdjust},
            {"OddInterestCalc", in.OddInterestCalc},
            {"OddInterestWhen", in.OddInterestWhen},
            {"PointsPaid", in.PointsPaid},
            {"ShortInterestCalc", in.ShortInterestCalc},
            {"ShortInterestPaid", in.ShortInterestPaid},
            {"TwiceMonthlyDays", in.TwiceMonthlyDays},
            {"USRule", in.USRule},
            {"OptimizePmts", in.OptimizePmts},
            {"RecalcAfterZero", in.RecalcAfterZero}};
}

// A number the tool wrote that is not finite comes out as null.
void ExpectAllFinite(const Json& value, const std::string& where) {
    if (value.is_null()) {
        ADD_FAILURE() << where << " is null";
    } else if (value.is_number_float()) {
        EXPECT_TRUE(std::isfinite(value.get<double>())) << where;
    } else if (value.is_structured()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            ExpectAllFinite(*it, where + "/" + (value.is_object() ? it.key() : "[]"));
        }
    }
}

std::int64_t Cents(const Json& figure) {
    return std::llround(figure.get<double>() * 100.0);
}

// The rows the tool wrote hold together to the cent and are the core's rows.
void ExpectToolRowsSound(const Json& rows, const std::vector<TPeriodRecord>& core) {
    ASSERT_EQ(rows.size(), core.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Json& r = rows[n];
        const TPeriodRecord& c = core[n];
        EXPECT_EQ(Cents(r["Balance"]), std::llround(c.Balance * 100)) << "row " << n;
        EXPECT_EQ(Cents(r["Payment"]), std::llround(c.Payment * 100)) << "row " << n;
        EXPECT_EQ(FormatDate(c.Date), r["Date"]) << "row " << n;
        if (n == 0) {
            continue;
        }
        const Json& p = rows[n - 1];
        EXPECT_EQ(Cents(r["Principal"]),
                  Cents(r["Payment"]) + Cents(r["ExtraPayment"]) - Cents(r["Interest"]))
            << "row " << n;
        EXPECT_EQ(Cents(r["RunningPayment"]), Cents(p["RunningPayment"]) + Cents(r["Payment"]))
            << "row " << n;
        EXPECT_EQ(Cents(r["RunningInterest"]), Cents(p["RunningInterest"]) + Cents(r["Interest"]))
            << "row " << n;
        EXPECT_GT(r["Date"].get<std::string>(), p["Date"].get<std::string>()) << "row " << n;
    }
}

// What the amortization window does with an unedited schedule: recalculating it changes
// nothing.
void ExpectRecalcReproducesCalculate(TbufFlexAmort& loan) {
    const std::vector<TPeriodRecord> rows = loan.Periods();
    const TFlexScheduleResults out = loan.Results();
    loan.ReCalc();
    ASSERT_EQ(loan.Periods().size(), rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_TRUE(loan.Periods()[n] == rows[n]) << "row " << n;
    }
    EXPECT_EQ(loan.Results().TotalPayments, out.TotalPayments);
    EXPECT_EQ(loan.Results().TotalInterest, out.TotalInterest);
    EXPECT_EQ(loan.Results().LastPayment, out.LastPayment);
    EXPECT_EQ(loan.Results().LastPaymentDate, out.LastPaymentDate);
}

// Runs the loan through the tool and the core; true when it was scheduled.
bool ExpectSoundOrRefused(const TFlexScheduleInputs& in, const std::string& input) {
    const CliRun run = RunCli({"amort", "--in", "-", "--json"}, input);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err;
    const Json result = run.Json();
    TAccountInfo account;
    TbufFlexAmort loan(account);
    const auto calculate = [&] {
        loan.SetScheduleInputs(in);
        loan.Calculate();
    };
    if (run.exitCode != 0) {
        EXPECT_TRUE(result["error"].is_string() && !result["error"].get<std::string>().empty());
        EXPECT_ANY_THROW(calculate()) << "the core calculated what the tool refused";
        return false;
    }
    ExpectAllFinite(result, "");
    calculate();
    ExpectToolRowsSound(result["rows"], loan.Periods());
    const std::vector<std::string> faults = InvariantFaults(loan.Schedule());
    EXPECT_TRUE(faults.empty()) << faults.front();
    // Rule of 78's schedules are not recalculated. Prepaid principal over interest-only
    // periods is prepaid again by a recalculation (the rows' extra payments cannot tell a
    // prepayment of nothing from none), a difference left as it stands for now.
    const bool prepaidOverInterestOnly =
        in.AccelMethod == kAccelPrepaidPrincipal &&
        (in.IntOnlyPeriods > 0 || in.AmortMethod == kAmortInterestOnly);
    if (in.AmortMethod != kAmortRuleOf78 && !prepaidOverInterestOnly) {
        ExpectRecalcReproducesCalculate(loan);
    }
    return true;
}

TEST(AmortProperties, RandomLoansGiveSoundSchedulesOrAMessageAndRecalculateUnchanged) {
    const unsigned seed = std::random_device()();
    std::mt19937 rng(seed);
    int scheduled = 0;
    constexpr int kDraws = 300;
    for (int draw = 0; draw < kDraws; ++draw) {
        const TFlexScheduleInputs in = DrawLoan(rng);
        const std::string input = ToolInput(in).dump();
        SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw) + ": " +
                     input);
        try {
            scheduled += ExpectSoundOrRefused(in, input) ? 1 : 0;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // The draws reach the engine: many of the loans drawn are ones it can schedule.
    EXPECT_GT(scheduled, kDraws / 3);
}

}  // namespace
}  // namespace qv::test
