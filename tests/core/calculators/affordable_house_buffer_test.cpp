/*
 * Exercises the affordable house calculator's buffer. After Calc the record holds the amount
 * financed, the affordable amount and a sentence in the result field's caption, and the copy text
 * and printout both show all three. Unlike the accelerated calculator, it stores its results in
 * settings. Applying global defaults may change only the rate.
 */
#include "core/calculators/affordable_house_buffer.h"

#include <gtest/gtest.h>

#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using H = TbufAffHse;

void EnterBuyer(TbufAffHse& buffer) {
    buffer.SetInput(H::kAnnualIncome, 60000);
    buffer.SetInput(H::kCashAvailable, 20000);
    buffer.SetInput(H::kRate, 7.5);
    buffer.SetInput(H::kNumPmts, 360);
    buffer.SetInput(H::kEstTaxIns, 2400);
    buffer.SetInput(H::kEstMaintenance, 600);
    buffer.SetInput(H::kPercentIncome, 28);
}

TEST(AffordableHouseBuffer, CopyTextCarriesTheFiguresAndTheSentence) {
    TbufAffHse buffer;
    buffer.SetTitle("Affordable House  Calculator 1");
    EnterBuyer(buffer);
    buffer.Calc();
    // The sentence is the result field's caption, not a value. Its doubled space before the
    // percentage is part of the expected text.
    EXPECT_EQ(buffer.CalcRecord.fields[H::kResult].caption,
              "Available cash is  10.8% of house price.");
    // The affordable amount is the amount financed plus the cash, 164,470.27 + 20,000 =
    // 184,470.27. The cash is 20,000 / 184,470.27, or about 10.8%, of that. The sentence follows a
    // blank line, starts with a tab and has no closing CR LF.
    EXPECT_EQ(buffer.CopyText(),
              "Affordable House  Calculator 1\r\n"
              "\r\n"
              "Buyers Annual Income?:                       $60,000.00\r\n"
              "Cash Available?:                             $20,000.00\r\n"
              "Annual Rate? (%):                                  7.50\r\n"
              "Total Periods? (#):                                 360\r\n"
              "Est. Taxes & Insurance?:                      $2,400.00\r\n"
              "Est. Maintenance?:                              $600.00\r\n"
              "Percent of Income for Payments? (%):              28.00\r\n"
              "Amount Financed:                            $164,470.27\r\n"
              "Affordable Amount:                          $184,470.27\r\n"
              "\r\n"
              "\tAvailable cash is  10.8% of house price.");
}

TEST(AffordableHouseBuffer, PrintoutShowsTheTaxesLabelAsOnScreen) {
    TbufAffHse buffer;
    buffer.SetTitle("Affordable House  Calculator 2");
    EnterBuyer(buffer);
    buffer.Calc();
    RecordingCanvas canvas;
    buffer.Print(canvas, {"Courier New", 12});
    const RecordedText* title = canvas.Find("Affordable House  Calculator 2");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->x, 4.25);
    // The label's literal ampersand must print as a single ampersand, as the screen shows it.
    EXPECT_NE(canvas.Find("Est. Taxes & Insurance?:"), nullptr);
    // The percent of income prints to four decimals on the printout.
    EXPECT_NE(canvas.Find("28.0000"), nullptr);
    EXPECT_NE(canvas.Find("$184,470.27"), nullptr);
    EXPECT_NE(canvas.Find("Available cash is  10.8% of house price."), nullptr);
    EXPECT_EQ(canvas.Pages(), 1);
}

TEST(AffordableHouseBuffer, StoresItsResultsAndTakesOnlyTheRateFromDefaults) {
    SettingsStore store;
    TStRegIniEx regIni{store};
    TbufAffHse buffer;
    EnterBuyer(buffer);
    buffer.Calc();
    buffer.SaveLastCalc(regIni);
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Affordable House Calculator");
    // Results are stored at full precision, past the cent, not as the rounded displayed amounts.
    EXPECT_NEAR(regIni.ReadFloat("Amount Financed:", 0), 164470.2714, 1e-9);
    EXPECT_NEAR(regIni.ReadFloat("Affordable Amount:", 0), 184470.2714, 1e-9);
    EXPECT_EQ(regIni.ReadInteger("&Total Periods? (#):", 0), 360);

    // SetDefaultRate takes a float, which is why the rate is checked with a float comparison.
    regIni.SetDefaultRate(6.25f);
    const TransferRecord before = buffer.CalcRecord;
    buffer.ApplyGlobalDefaults(regIni);
    EXPECT_FLOAT_EQ(buffer.CalcRecord.Value(H::kRate), 6.25f);
    // Once the rate is put back, the record must match exactly, results included, so no other
    // field took a default.
    buffer.CalcRecord.fields[H::kRate] = before.fields[H::kRate];
    EXPECT_EQ(buffer.CalcRecord, before);
}

}  // namespace
}  // namespace qv
