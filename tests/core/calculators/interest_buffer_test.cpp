/*
 * Tests TbufInterest, which keeps a start date, an end date and a number of days in step through
 * DaysChanged and DatesChanged. Calc fills the interest, future value, APY and daily rate from the
 * amount, rate, compounding and rate basis. ScopedToday pins the current date, so a new buffer's
 * dates and the weekday names shown beside them are fixed. Further tests check the copy text,
 * printouts across paper widths and date pictures, and the global rate basis setting mapped to the
 * buffer's year choice.
 */
#include "core/calculators/interest_buffer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using I = TbufInterest;

// Compounding Period indices as the buffer uses them; 11 shows as "Simple" in the copy text below.
constexpr int kDaily = 1;
constexpr int kSimple = 11;

// Sunday 13 December 2026.
const CalendarDate kToday{2026, 12, 13};

TEST(InterestBuffer, StartsAtTodayAndNamesItsWeekday) {
    // Pins today to 13 December 2026 so the default dates and the weekdays are known.
    const ScopedToday today(kToday);
    TbufInterest buffer;
    EXPECT_EQ(buffer.CalcRecord.Value(I::kStartDate), DMYToDate(13, 12, 2026));
    EXPECT_EQ(buffer.CalcRecord.Value(I::kEndDate), DMYToDate(13, 12, 2026));
    EXPECT_EQ(buffer.CalcRecord.fields[I::kStartDay].text, "Sunday");
    // Index 6 is Monthly compounding, the default of a new buffer.
    EXPECT_EQ(buffer.CalcRecord.Index(I::kCmpPYR), 6);
}

TEST(InterestBuffer, AThousandAtFivePercentForAYear) {
    struct Case {
        int compounding;
        double interest;
        double apy;
    };
    // Simple interest is 5 % of 1,000 = 50. Daily compounding gives 51.27, and its APY, 5.127,
    // follows from the cent-rounded future value. Rate basis 1 is Actual/365.
    for (const Case c : {Case{kSimple, 50.00, 5.0}, Case{kDaily, 51.27, 5.127}}) {
        TbufInterest buffer;
        buffer.SetInput(I::kPV, 1000);
        buffer.SetInput(I::kRate, 5);
        buffer.SetInput(I::kNumDays, 365);
        buffer.SetInput(I::kCmpPYR, c.compounding);
        buffer.SetInput(I::kRateBasis, 1);
        buffer.Calc();
        EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(I::kInterest), c.interest);
        EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(I::kFV), 1000 + c.interest);
        EXPECT_NEAR(buffer.CalcRecord.Value(I::kAPY), c.apy, 1e-5);
    }
}

TEST(InterestBuffer, FreshCalculationGivesFiniteZeroes) {
    TbufInterest buffer;
    // Calc on a new buffer, with zero amount and days, must give 0 in every result, not NaN.
    buffer.Calc();
    for (int field : {I::kInterest, I::kFV, I::kAPY, I::kDailyRate}) {
        EXPECT_EQ(buffer.CalcRecord.Value(field), 0) << field;
    }
}

TEST(InterestBuffer, DaysAndDatesFollowEachOther) {
    const ScopedToday today(kToday);
    TbufInterest buffer;
    const double start = DMYToDate(13, 12, 2026);

    buffer.SetInput(I::kNumDays, 30);
    // 30 days after Sunday 13 December ends on 12 January, two weekdays on: Tuesday.
    buffer.DaysChanged();
    EXPECT_EQ(buffer.CalcRecord.Value(I::kStartDate), start);
    EXPECT_EQ(buffer.CalcRecord.Value(I::kEndDate), start + 30);
    EXPECT_EQ(buffer.CalcRecord.fields[I::kEndDay].text, "Tuesday");

    // Negative days count back from the end date.
    buffer.SetInput(I::kNumDays, -30);
    // -30 counts back from the end, 12 January, to 13 December, so neither date moves.
    buffer.DaysChanged();
    EXPECT_EQ(buffer.CalcRecord.Value(I::kStartDate), start);
    EXPECT_EQ(buffer.CalcRecord.Value(I::kEndDate), start + 30);
    buffer.SetInput(I::kEndDate, start);
    // With the end set to 13 December, counting back 30 days starts on 13 November, two weekdays
    // before Sunday: Friday.
    buffer.DaysChanged();
    EXPECT_EQ(buffer.CalcRecord.Value(I::kStartDate), start - 30);
    EXPECT_EQ(buffer.CalcRecord.fields[I::kStartDay].text, "Friday");

    buffer.SetInput(I::kEndDate, DMYToDate(1, 1, 2027));
    // From 13 November to 1 January is 17 + 31 + 1 = 49 days.
    buffer.DatesChanged();
    EXPECT_EQ(buffer.CalcRecord.Index(I::kNumDays), 49);
    buffer.SetInput(I::kStartDate, DMYToDate(11, 1, 2027));
    // A start after the end gives a negative count: 11 January back to 1 January is -10.
    buffer.DatesChanged();
    EXPECT_EQ(buffer.CalcRecord.Index(I::kNumDays), -10);

    // No date to count from: nothing moves.
    buffer.SetInput(I::kStartDate, kNoDate);
    buffer.SetInput(I::kNumDays, 5);
    buffer.DaysChanged();
    buffer.DatesChanged();
    EXPECT_EQ(buffer.CalcRecord.Value(I::kEndDate), DMYToDate(1, 1, 2027));
    EXPECT_EQ(buffer.CalcRecord.Index(I::kNumDays), 5);
}

TEST(InterestBuffer, CopyTextPutsTheWeekdayBeforeEachDate) {
    const ScopedToday today(kToday);
    TbufInterest buffer;
    buffer.SetTitle("Compound/Simple Interest Calculator 1");
    buffer.SetInput(I::kPV, 1000);
    buffer.SetInput(I::kRate, 5);
    buffer.SetInput(I::kNumDays, 365);
    buffer.SetInput(I::kCmpPYR, kSimple);
    buffer.SetInput(I::kRateBasis, 1);
    buffer.DaysChanged();
    buffer.Calc();
    // Each date carries its weekday; 365 days from Sunday 13 December 2026 end on Monday 13
    // December 2027, and 5 / 365 % shows as 0.013699 to six decimals.
    EXPECT_EQ(buffer.CopyText(),
              "Compound/Simple Interest Calculator 1\r\n"
              "\r\n"
              "Amount?:                                  $1,000.00\r\n"
              "Number of Days? (#):                            365\r\n"
              "Annual Rate? (%):                            5.0000\r\n"
              "Start Date?:                      Sunday 12/13/2026\r\n"
              "End Date?:                        Monday 12/13/2027\r\n"
              "Compounding Period?:                         Simple\r\n"
              "Rate Basis?:                             Actual/365\r\n"
              "Interest For Term:                           $50.00\r\n"
              "Future Value:                             $1,050.00\r\n"
              "Annual Percentage Yield (APY):               5.0000\r\n"
              "Daily Periodic Rate:                       0.013699\r\n");
}

TEST(InterestBuffer, PrintoutCentresOnTheConfiguredPaperWidth) {
    const ScopedToday today(kToday);
    // 8.5 and 11 inches, both the title and the label column follow the width. Calc runs on a new
    // buffer here, so the daily rate prints as 0.000000.
    for (const double width : {8.5, 11.0}) {
        TbufInterest buffer;
        buffer.PaperWidth = width;
        buffer.SetTitle("Compound/Simple Interest Calculator 2");
        buffer.Calc();
        RecordingCanvas canvas;
        buffer.Print(canvas, {"Courier New", 10});
        const RecordedText* title = canvas.Find("Compound/Simple Interest Calculator 2");
        ASSERT_NE(title, nullptr);
        EXPECT_DOUBLE_EQ(title->x, width / 2);
        const RecordedText* label = canvas.Find("Daily Periodic Rate:");
        ASSERT_NE(label, nullptr);
        // The label column starts 2 inches left of the centre, inside its cell margin.
        EXPECT_NEAR(label->x, width / 2 - 2.0, 0.05);
        EXPECT_NE(canvas.Find("0.000000"), nullptr);
        EXPECT_NE(canvas.Find("Sunday 12/13/2026"), nullptr);
        EXPECT_EQ(canvas.Pages(), 1);
    }
}

// The date fields show "mm/dd/yyyy" whatever the locale; a printout shows its dates as the
// screen does, not in the locale's own short date.
TEST(InterestBuffer, PrintoutWritesDatesAsTheScreenShowsThem) {
    const ScopedToday today(kToday);
    for (const char* localePicture : {"dd mm yyyy", "dd.mm.yyyy", "yyyy-mm-dd"}) {
        TbufInterest buffer;
        // Each picture is set as the buffer's DatePicture, and the printed dates must not follow
        // it.
        buffer.DatePicture = localePicture;
        buffer.SetTitle("Compound/Simple Interest Calculator 1");
        buffer.Calc();
        RecordingCanvas canvas;
        buffer.Print(canvas, {"Courier New", 10});
        EXPECT_NE(canvas.Find("Sunday 12/13/2026"), nullptr) << localePicture;
    }
}

TEST(InterestBuffer, GlobalRateBasisPicksTheYearLength) {
    SettingsStore store;
    TStRegIniEx regIni{store};
    regIni.SetDefaultRate(4.5f);
    // Pairs of a global rate basis setting and the buffer's expected year index: of the settings
    // tried, only 4 maps to index 1. The rate always comes from the global default, 4.5.
    for (const auto& [basis, year] : {std::pair{0, 0}, {3, 0}, {4, 1}, {5, 0}}) {
        regIni.SetRateBasis(basis);
        TbufInterest buffer;
        buffer.ApplyGlobalDefaults(regIni);
        EXPECT_EQ(buffer.CalcRecord.Index(I::kRateBasis), year) << basis;
        EXPECT_FLOAT_EQ(buffer.CalcRecord.Value(I::kRate), 4.5f);
    }
}

}  // namespace
}  // namespace qv
