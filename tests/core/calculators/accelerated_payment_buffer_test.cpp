/*
 * Exercises the accelerated payment calculator's buffer from input to output. Inputs are set by
 * field index, and Calc fills the result fields of CalcRecord. That record then drives the copy
 * text, the printout and the stored settings. A refused input must throw a loan error and leave
 * the record exactly as entered. Stored settings and copies into new windows keep the inputs but
 * drop the two results.
 */
#include "core/calculators/accelerated_payment_buffer.h"

#include <gtest/gtest.h>

#include "core/finance/finance_errors.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using A = TbufAcceleratedPmt;

// 100,000 at 12% over 360 months, Monthly/Monthly, Arrears, Normal, 100 extra from period 1.
void EnterMortgage(TbufAcceleratedPmt& buffer) {
    buffer.SetInput(A::kPV, 100000);
    buffer.SetInput(A::kNumPmts, 360);
    buffer.SetInput(A::kRate, 12);
    buffer.SetInput(A::kIncAfter, 1);
    buffer.SetInput(A::kExtraPd, 100);
}

TEST(AcceleratedPaymentBuffer, ReportsThePeriodsToPayOffAndTheInterestSaved) {
    TbufAcceleratedPmt buffer;
    EnterMortgage(buffer);
    buffer.Calc();
    // These are the same 219 periods and 123,953.89 saved that a hand-kept ledger reaches for this
    // loan at 1% a month.
    EXPECT_EQ(buffer.CalcRecord.Index(A::kNewNumPmts), 219);
    EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(A::kIntSaved), 123953.89);
    EXPECT_EQ(buffer.SolvedField(), -1);  // no asterisks on this calculator
}

TEST(AcceleratedPaymentBuffer, ErrorsKeepTheOutputsOfTheLastCalculation) {
    TbufAcceleratedPmt buffer;
    EnterMortgage(buffer);
    buffer.Calc();
    struct Refusal {
        int field;
        double value;
        int code;
    };
    // Each refusal changes one field of the last good inputs. The paired code selects the loan
    // error message that must be thrown.
    for (const Refusal r :
         {Refusal{A::kCmpPYR, 0, 710}, Refusal{A::kCmpPYR, 11, 710}, Refusal{A::kAmortMthd, 5, 714},
          Refusal{A::kExtraPd, 0, 716}, Refusal{A::kIncAfter, 0, 716}, Refusal{A::kRate, 0, 718}}) {
        // A fresh buffer seeded with the calculated record starts with valid inputs and the old
        // results. Comparing CalcRecord after the throw therefore shows that a failed Calc writes
        // nothing.
        TbufAcceleratedPmt failing;
        failing.CalcRecord = buffer.CalcRecord;
        failing.SetInput(r.field, r.value);
        // The snapshot is taken after SetInput, so the changed field itself is expected; only
        // writes made during Calc would break the comparison.
        const TransferRecord entered = failing.CalcRecord;
        try {
            failing.Calc();
            // This is reached only if Calc returns normally, which means the bad input was
            // accepted.
            ADD_FAILURE() << "field " << r.field << " = " << r.value << " was accepted";
        } catch (const ELoanException& e) {
            EXPECT_EQ(e.what(), LoanErrorMessage(r.code));
        }
        EXPECT_EQ(failing.CalcRecord, entered);
    }
}

TEST(AcceleratedPaymentBuffer, CopyTextEndsEveryValueInTheSameColumn) {
    TbufAcceleratedPmt buffer;
    buffer.SetTitle("Accelerated Payment 1");
    EnterMortgage(buffer);
    buffer.Calc();
    // Every value is right-aligned to one end column after its label, and every line ends in CR
    // LF, the title and blank line included. The labels appear without the ampersands that the
    // settings keys carry.
    EXPECT_EQ(buffer.CopyText(),
              "Accelerated Payment 1\r\n"
              "\r\n"
              "Amount of Loan?:              $100,000.00\r\n"
              "Total Periods? (#):                   360\r\n"
              "Annual Rate? (%):                   12.00\r\n"
              "Increase Starts at Period? (#):         1\r\n"
              "Extra Amount Paid?:               $100.00\r\n"
              "Payment Period?:                  Monthly\r\n"
              "Compounding Period?:              Monthly\r\n"
              "Payment Method?:                  Arrears\r\n"
              "Amortizing Method?:                Normal\r\n"
              "Periods To Pay Off:                   219\r\n"
              "Total Interest Saved:         $123,953.89\r\n");
}

TEST(AcceleratedPaymentBuffer, PrintsOnePageWithTheRateToFourDecimals) {
    TbufAcceleratedPmt buffer;
    buffer.SetTitle("Accelerated Payment 2");
    EnterMortgage(buffer);
    // A rate with three decimals shows the printout's four places, where the copy text uses two.
    buffer.SetInput(A::kRate, 7.125);
    buffer.Calc();
    RecordingCanvas canvas;
    buffer.Print(canvas, {"Courier New", 10});
    const RecordedText* title = canvas.Find("Accelerated Payment 2");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(title->x, 4.25);
    EXPECT_DOUBLE_EQ(title->y, 1.5);
    const RecordedText* rate = canvas.Find("7.1250");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->align, TextAlign::Right);
    const RecordedText* label = canvas.Find("Increase Starts at Period? (#):");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x, 4.25 - 2.0, 0.05);  // the label column of a 10-point font
    EXPECT_NE(canvas.Find("Total Interest Saved:"), nullptr);
    EXPECT_EQ(canvas.Pages(), 1);
}

TEST(AcceleratedPaymentBuffer, KeepsInputsButNotResultsInSettingsAndNewWindows) {
    SettingsStore store;
    TStRegIniEx regIni{store};
    TbufAcceleratedPmt first;
    EnterMortgage(first);
    // A non-default payment method checks that index inputs are stored, not only money values.
    first.SetInput(A::kPmtMthd, 1);
    first.Calc();
    first.SaveLastCalc(regIni);
    // Values sit under the calculator's own subkey and are named by the on-screen labels,
    // ampersands included.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Accelerated Payment Calculator");
    EXPECT_EQ(regIni.ReadInteger("Increa&se Starts at Period? (#):", 0), 1);
    EXPECT_DOUBLE_EQ(regIni.ReadFloat("E&xtra Amount Paid?:", 0), 100);
    EXPECT_EQ(regIni.ReadInteger("Payment &Method?:", 0), 1);
    EXPECT_FALSE(regIni.ValueExists("Periods To Pay Off:"));
    EXPECT_FALSE(regIni.ValueExists("Total Interest Saved:"));

    // The whole record is passed in, yet both results must come out zero, so a new window starts
    // with the inputs only.
    TbufAcceleratedPmt second;
    second.CopyResultsFrom(first.CalcRecord);
    EXPECT_EQ(second.CalcRecord.Index(A::kIncAfter), 1);
    EXPECT_EQ(second.CalcRecord.Index(A::kPmtMthd), 1);
    EXPECT_EQ(second.CalcRecord.Value(A::kIntSaved), 0);
    EXPECT_EQ(second.CalcRecord.Value(A::kNewNumPmts), 0);
}

}  // namespace
}  // namespace qv
