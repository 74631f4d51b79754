/*
 * Exercises TbufLeaseBuy across several areas: input range checks, storing and reloading the last
 * calculation through the settings store, Calc, the cash-flow grid, the 238-byte ".lb" file, the
 * copy text and both printed reports. Each test fills a buffer with EnterTruck or EnterEverything,
 * then calls Calc, SaveToFile or a print method. Results are read back through CalcRecord,
 * CashFlowCell, the saved bytes decoded with the test helpers, or a RecordingCanvas. The fixture
 * pins today's date and gives each test a fresh settings store and scratch folder, so no test
 * depends on the clock or on another test's leftovers.
 */
#include "core/advisors/lease_buy_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_report.h"
#include "core/advisors/lease_buy_charts.h"
#include "core/advisors/narrative_text.h"
#include "core/base/today.h"
#include "core/calculators/field_range_error.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using B = TbufLeaseBuy;
using test::DamageCase;
using test::DoubleAt;
using test::Int16At;
using test::Int32At;
using test::SingleAt;
using test::TextAt;

// The ".lb" record starts after the 19-byte header.
constexpr std::size_t kRecord = 19;

const FontSpec kFont{.name = "Courier New", .size = 10};

// A truck bought over `purchase` and leased over `lease` monthly payments.
void EnterTruck(TbufLeaseBuy& buffer, int purchase = 36, int lease = 48) {
    // With the defaults, a 36-payment loan runs against a 48-payment lease. Tests pass 40 instead
    // to push the loan into a fourth year.
    buffer.SetInputText(B::kAsset, "Truck");
    buffer.SetInputText(B::kBuyerLessee, "Acme Haulage");
    buffer.SetInput(B::kDiscountRate, 6);
    buffer.SetInput(B::kBusinessUse, 100);
    buffer.SetInput(B::kTaxRate, 30);
    buffer.SetInput(B::kTaxRateSale, 20);
    buffer.SetInput(B::kPrice, 20000);
    buffer.SetInput(B::kPurchaseDeposit, 2000);
    buffer.SetInput(B::kPurchaseRate, 8);
    buffer.SetInput(B::kPurchaseNumPmts, purchase);
    buffer.SetInput(B::kLeasePmt, 450);
    buffer.SetInput(B::kLeaseNumPmts, lease);
    buffer.SetInput(B::kLeaseDeposit, 500);
    buffer.SetInput(B::kOptionPrice, 9000);
    // Depreciation is switched on with a five-year life. The 5760 purchase end value checked later
    // is the price left after three years on that schedule.
    buffer.SetInput(B::kDepreciate, 1);
    buffer.SetInput(B::kLife, 5);
}

// Every stored value differs from the publisher's, so a reload that missed a field shows.
void EnterEverything(TbufLeaseBuy& buffer) {
    // Starts from the truck and then moves every other field off its default. Business use is set
    // last, to 75, so the saved byte shows 75 and not EnterTruck's 100.
    EnterTruck(buffer);
    buffer.SetInput(B::kTaxRateProperty, 1.25);
    buffer.SetInput(B::kPropTaxOnPurchase, 1);
    buffer.SetInput(B::kPropTaxOnLease, 1);
    buffer.SetInput(B::kPurchaseSalesTax, 6.5);
    buffer.SetInput(B::kTaxFinanced, 1);
    buffer.SetInput(B::kPurchasePYR, 7);
    buffer.SetInput(B::kOverrideEndPurchase, 1);
    buffer.SetInput(B::kPurchaseEndValue, 7000.25);
    buffer.SetInput(B::kDeductiblePercent, 80);
    buffer.SetInput(B::kLeasePYR, 7);
    buffer.SetInput(B::kLeaseSalesTax, 5.5);
    buffer.SetInput(B::kAcquisitionCosts, 300);
    buffer.SetInput(B::kLeaseMiscExpense, 120);
    buffer.SetInput(B::kLeaseEndExpense, 250);
    buffer.SetInput(B::kOverrideEndLease, 1);
    buffer.SetInput(B::kLeaseEndValue, 6500.5);
    buffer.SetInput(B::kDepMethod, 2);
    buffer.SetInput(B::kSection179, 1000);
    buffer.SetInput(B::kAcqCostsWhen, 2);
    buffer.SetInput(B::kSalesTaxWhen, 1);
    buffer.SetInput(B::kListed, 1);
    buffer.SetInput(B::kAuto, 1);
    buffer.SetInput(B::kLibertyZone, 1);
    buffer.SetInput(B::kElectric, 1);
    buffer.SetInput(B::kBusinessUse, 75);
}

// A copy-text line: the label left in 45 characters, a blank, the value right in 16.
std::string Line(const std::string& label, const std::string& value) {
    // Example: "Price of asset?:" (16 characters) gets 29 blanks to reach 45, then one blank, then
    // 6 blanks before "$20,000.00", for 62 characters before CRLF. A label over 45 or a value over
    // 16 characters would make the subtraction wrap.
    return label + std::string(45 - label.size(), ' ') + " " + std::string(16 - value.size(), ' ') +
           value + "\r\n";
}

// The two answers of their own: the label in 58 characters, the answer in 3.
std::string Answer(const std::string& label, const std::string& value) {
    // The widths, 58 + 1 + 3, add up to the same 62 characters as Line, so "No" gets one leading
    // blank.
    return label + std::string(58 - label.size(), ' ') + " " + std::string(3 - value.size(), ' ') +
           value + "\r\n";
}

class LeaseBuyBuffer : public ::testing::Test {
  protected:
    // Pins the date for the life of each test so any date-dependent result is repeatable.
    ScopedToday today{CalendarDate{2024, 3, 1}};
    SettingsStore store;
    // Declared after store so it is built after it; members are constructed in declaration order.
    TStRegIniEx regIni{store};
    test::ScratchFolder folder;
};

// The accepted bounds are 0 and 100 inclusive. Values below, above, and well above are refused
// with EFieldRange.
TEST_F(LeaseBuyBuffer, BusinessUseTakesNoneToAHundredPercent) {
    TbufLeaseBuy buffer(std::nullopt);
    for (double accepted : {0.0, 1.0, 100.0}) {
        EXPECT_NO_THROW(buffer.SetInput(B::kBusinessUse, accepted));
        EXPECT_EQ(buffer.CalcRecord.Value(B::kBusinessUse), accepted);
    }
    for (double refused : {-1.0, 101.0, 255.0}) {
        EXPECT_THROW(buffer.SetInput(B::kBusinessUse, refused), EFieldRange) << refused;
    }
    // After three refusals the field still holds 100, the last accepted value, so a refused
    // SetInput leaves the record unchanged.
    EXPECT_EQ(buffer.CalcRecord.Value(B::kBusinessUse), 100);
}

// The two frequencies are stored under separate keys, so a reload cannot swap them. 1 and 7 are
// distinct list positions, so a mix-up would show.
TEST_F(LeaseBuyBuffer, ThePurchaseFrequencyIsStoredUnderItsOwnName) {
    TbufLeaseBuy saved(std::nullopt);
    saved.SetInput(B::kPurchasePYR, 1);  // weekly
    saved.SetInput(B::kLeasePYR, 7);     // quarterly
    saved.SaveLastCalc(regIni);
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Lease v. Buy Advisor");
    // Key names keep their "&" accelerator marks, so lookups must use the captions as written.
    EXPECT_EQ(regIni.ReadInteger("Payment fre&quency?:", -1), 7);
    EXPECT_EQ(regIni.ReadInteger("Purchase Payment fre&quency?:", -1), 1);
    // The purchase override was never set, so it is stored as 0. The -1 default proves the key was
    // actually written.
    EXPECT_EQ(regIni.ReadInteger("OverRide End Purchase Check Box", -1), 0);

    TbufLeaseBuy loaded(std::nullopt);
    loaded.LoadLastCalc(regIni);
    // Index reads the list position, which is what the frequencies store, rather than a numeric
    // value.
    EXPECT_EQ(loaded.CalcRecord.Index(B::kPurchasePYR), 1);
    EXPECT_EQ(loaded.CalcRecord.Index(B::kLeasePYR), 7);
}

// The out-of-range value is written straight into the store, bypassing SetInput's check.
// LoadLastCalc must apply the same 0 to 100 rule itself.
TEST_F(LeaseBuyBuffer, AStoredBusinessUseAboveAHundredIsNotTaken) {
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Lease v. Buy Advisor");
    regIni.WriteInteger("Percenta&ge used for business? (%):", 150);
    TbufLeaseBuy buffer(std::nullopt);
    EXPECT_THROW(buffer.LoadLastCalc(regIni), EFieldRange);
    // The refused value is not taken, and the field keeps the 0 of a freshly constructed buffer.
    EXPECT_EQ(buffer.CalcRecord.Value(B::kBusinessUse), 0);
}

TEST_F(LeaseBuyBuffer, CalcPutsTheComputedEndValuesIntoTheFieldsNotOverridden) {
    TbufLeaseBuy buffer(std::nullopt);
    EnterTruck(buffer);
    // Only the lease end value is overridden, so Calc must keep 4321 there and write its own
    // figure into the purchase field alone.
    buffer.SetInput(B::kOverrideEndLease, 1);
    buffer.SetInput(B::kLeaseEndValue, 4321);
    buffer.Calc();
    // 20,000 less 20 %, 32 % and 19.2 % (IRS Publication 946, Table A-1).
    EXPECT_NEAR(buffer.CalcRecord.Value(B::kPurchaseEndValue), 5760, 0.005);
    EXPECT_EQ(buffer.CalcRecord.Value(B::kLeaseEndValue), 4321);
    EXPECT_FALSE(buffer.Narrative().empty());
    EXPECT_TRUE(LeaseBuyCalculated(buffer.Engine()));
}

// Before any Calc the engine reports nothing calculated and the grid has no data columns. The
// message for this state is error 125's text.
TEST_F(LeaseBuyBuffer, NothingIsCalculatedBeforeTheFirstAnalysis) {
    TbufLeaseBuy buffer(std::nullopt);
    EXPECT_FALSE(LeaseBuyCalculated(buffer.Engine()));
    EXPECT_EQ(buffer.CashFlowColumnCount(), 0);
    EXPECT_EQ(AdvisorErrorMessage(AdvisorError::LeaseBuyNotCalculated),
              "Lease v Buy not calculated.");
}

TEST_F(LeaseBuyBuffer, FortyAgainstFortyEightShowsOriginationAndFourYearColumns) {
    TbufLeaseBuy buffer(std::nullopt);
    EnterTruck(buffer, 40, 48);
    buffer.Calc();
    // Five data columns: Origination plus four years, because 40 monthly payments reach into the
    // fourth year.
    ASSERT_EQ(buffer.CashFlowColumnCount(), 5);
    // Column 0 holds labels, columns 1 to 5 hold data, and one further column stays empty. That
    // makes seven titles in row 0.
    const std::vector<std::string> titles = {"", "Origination", "1", "2", "3", "4", ""};
    for (int column = 0; column < static_cast<int>(titles.size()); ++column) {
        EXPECT_EQ(buffer.CashFlowCell(0, column), titles[column]) << column;
    }
    // Passing true asks for the label column's alternate text, which reads "Year:" where the plain
    // cell is empty.
    EXPECT_EQ(buffer.CashFlowCell(0, 0, true), "Year:");
    // The sale, the payoff and the tax on the sale stand in the fourth year's column.
    for (int row : {18, 19, 20}) {
        EXPECT_FALSE(buffer.CashFlowCell(row, 5).empty()) << row;
        EXPECT_TRUE(buffer.CashFlowCell(row, 4).empty()) << row;
    }
    EXPECT_EQ(buffer.CashFlowCell(18, 0), "Proceeds from Sale:");
    EXPECT_EQ(buffer.CashFlowCell(61, 0), "() indicates outflow");
    // Row 9 is a rule line; the label column's rule is longer than each data column's.
    EXPECT_EQ(buffer.CashFlowCell(9, 0), "_____________________________");
    EXPECT_EQ(buffer.CashFlowCell(9, 3), "__________________");
    EXPECT_EQ(buffer.CashFlowCell(11, 0), "");
}

TEST_F(LeaseBuyBuffer, ThirtySixAgainstFortyEightPaysTheLoanOffInThreeYears) {
    TbufLeaseBuy buffer(std::nullopt);
    EnterTruck(buffer, 36, 48);
    buffer.Calc();
    const TLeaseBuyResults& out = buffer.Engine().Results();
    // 36 monthly payments make exactly three years, so the loan is paid off by the end: the payoff
    // is within half a dollar of zero, and the grid has Origination plus three year columns.
    EXPECT_EQ(out.Years, 3);
    EXPECT_NEAR(out.LoanPayoff, 0, 0.5);
    ASSERT_EQ(buffer.CashFlowColumnCount(), 4);
    // A zero payoff still prints in row 19 of the last column, as "$0" rather than an empty cell.
    EXPECT_EQ(buffer.CashFlowCell(19, 4), "$0");
}

// Each column of the purchase side's cash flows adds up to its total, as printed in whole
// dollars (within a dollar per row for the rounding of each cell).
TEST_F(LeaseBuyBuffer, TheCashFlowColumnsAddUpToTheirTotals) {
    TbufLeaseBuy buffer(std::nullopt);
    EnterTruck(buffer, 40, 48);
    buffer.SetInput(B::kTaxRateProperty, 2);
    buffer.SetInput(B::kPropTaxOnPurchase, 1);
    buffer.SetInput(B::kPropTaxOnLease, 1);
    buffer.SetInput(B::kLeaseMiscExpense, 90);
    buffer.SetInput(B::kAcquisitionCosts, 300);
    buffer.SetInput(B::kLeaseEndExpense, 250);
    buffer.Calc();
    // Keeps only the digits and takes a leading "(" or "-" as negative. Example: "(1,234)" gives
    // -1234 and "$1,234" gives 1234. An empty cell counts as 0.
    const auto dollars = [](const std::string& cell) {
        if (cell.empty()) {
            return 0.0;
        }
        std::string digits;
        for (char c : cell) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        const double value = std::stod(digits);
        return cell.front() == '(' || cell.front() == '-' ? -value : value;
    };
    for (int column = 1; column <= buffer.CashFlowColumnCount(); ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        double finance = 0;
        // Rows 13 to 20 sum against the finance total in row 22. The tolerance of 8 allows one
        // dollar of cell rounding for each of the 8 rows.
        for (int row = 13; row <= 20; ++row) {
            finance += dollars(buffer.CashFlowCell(row, column));
        }
        EXPECT_NEAR(finance, dollars(buffer.CashFlowCell(22, column)), 8);
        double lease = 0;
        // Rows 44 to 54 sum against the lease total in row 56. Its 11 rows give the tolerance of
        // 11.
        for (int row = 44; row <= 54; ++row) {
            lease += dollars(buffer.CashFlowCell(row, column));
        }
        EXPECT_NEAR(lease, dollars(buffer.CashFlowCell(56, column)), 11);
    }
}

TEST_F(LeaseBuyBuffer, SavesTwoHundredThirtyEightBytesFieldByField) {
    TbufLeaseBuy buffer(std::nullopt);
    EnterEverything(buffer);
    const auto path = folder / "truck.lb";
    buffer.SaveToFile(path);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    // The 19-byte header plus the record's fields fill exactly 238 bytes; the offsets below run
    // contiguously from 19 to the end.
    ASSERT_EQ(bytes.size(), 238u);

    // The signature is stored as a length byte of 2 followed by "LB", then zero padding through
    // byte 16.
    EXPECT_EQ(TextAt(bytes, 0), "LB");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3, bytes.begin() + 17),
              std::vector<std::uint8_t>(14, 0));
    // Bytes 17 and 18 hold the major and minor version, 1 and 2. The damage cases refuse other
    // versions, and minor version 1 is loaded with its texts skipped.
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(bytes[18], 2);
    EXPECT_EQ(bytes[19], 1);
    // Each field keeps its own width: flags and business use take 1 byte, counts 2, list choices 4
    // as Int32, rates and life 4 as singles, and money 8 as doubles.
    EXPECT_EQ(SingleAt(bytes, 20), 5.0f);
    EXPECT_EQ(Int32At(bytes, 24), 2);
    EXPECT_EQ(DoubleAt(bytes, 28), 1000.0);
    EXPECT_EQ(Int32At(bytes, 36), 2);
    EXPECT_EQ(Int32At(bytes, 40), 1);
    EXPECT_EQ(bytes[44], 1);
    EXPECT_EQ(bytes[45], 1);
    EXPECT_EQ(DoubleAt(bytes, 46), 450.0);
    // Payment counts are two-byte signed integers, so the lease's 48 and the loan's 36 each occupy
    // 2 bytes.
    EXPECT_EQ(Int16At(bytes, 54), 48);
    EXPECT_EQ(Int32At(bytes, 56), 7);
    EXPECT_EQ(SingleAt(bytes, 60), 5.5f);
    EXPECT_EQ(DoubleAt(bytes, 64), 500.0);
    EXPECT_EQ(DoubleAt(bytes, 72), 300.0);
    EXPECT_EQ(DoubleAt(bytes, 80), 120.0);
    EXPECT_EQ(DoubleAt(bytes, 88), 250.0);
    EXPECT_EQ(DoubleAt(bytes, 96), 6500.5);
    EXPECT_EQ(bytes[104], 1);
    EXPECT_EQ(DoubleAt(bytes, 105), 9000.0);
    EXPECT_EQ(DoubleAt(bytes, 113), 20000.0);
    EXPECT_EQ(SingleAt(bytes, 121), 6.5f);
    EXPECT_EQ(bytes[125], 1);
    EXPECT_EQ(DoubleAt(bytes, 126), 2000.0);
    EXPECT_EQ(SingleAt(bytes, 134), 8.0f);
    EXPECT_EQ(Int16At(bytes, 138), 36);
    EXPECT_EQ(Int32At(bytes, 140), 7);
    EXPECT_EQ(bytes[144], 1);
    EXPECT_EQ(DoubleAt(bytes, 145), 7000.25);
    EXPECT_EQ(SingleAt(bytes, 153), 80.0f);
    EXPECT_EQ(SingleAt(bytes, 157), 6.0f);
    // Business use is held in a single byte, whose 255 ceiling is why SetInput's 0 to 100 check
    // matters.
    EXPECT_EQ(bytes[161], 75);
    EXPECT_EQ(SingleAt(bytes, 162), 30.0f);
    EXPECT_EQ(SingleAt(bytes, 166), 20.0f);
    EXPECT_EQ(SingleAt(bytes, 170), 1.25f);
    EXPECT_EQ(bytes[174], 1);
    EXPECT_EQ(bytes[175], 1);
    // Each text sits in a 31-byte slot made of a length byte and room for 30 characters: the asset
    // at 176 and the buyer at 207, ending at 238.
    EXPECT_EQ(TextAt(bytes, 176), "Truck");
    EXPECT_EQ(TextAt(bytes, 207), "Acme Haulage");
}

TEST_F(LeaseBuyBuffer, AReloadRestoresEveryInputButTheLibertyZoneAndElectricAnswers) {
    TbufLeaseBuy saved(std::nullopt);
    EnterEverything(saved);
    const auto path = folder / "truck.lb";
    saved.SaveToFile(path);

    TbufLeaseBuy loaded(std::nullopt);
    loaded.LoadFromFile(path);
    for (int field = 0; field < loaded.FieldCount(); ++field) {
        SCOPED_TRACE(loaded.Field(field).caption);
        // The byte layout leaves no place for these two answers, so after a reload they hold 0
        // whatever was saved.
        if (field == B::kLibertyZone || field == B::kElectric) {
            EXPECT_EQ(loaded.CalcRecord.fields[field].value, 0);
        } else {
            EXPECT_EQ(loaded.CalcRecord.fields[field], saved.CalcRecord.fields[field]);
        }
    }
}

TEST_F(LeaseBuyBuffer, AVersionOnePointOneFileLeavesTheTextsAsTheyWere) {
    TbufLeaseBuy saved(std::nullopt);
    EnterEverything(saved);
    const auto path = folder / "truck.lb";
    saved.SaveToFile(path);
    std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    // Only the minor version byte changes, marking the file as version 1.1.
    bytes[18] = 1;
    test::WriteBytes(path, bytes);

    TbufLeaseBuy loaded(std::nullopt);
    loaded.SetInputText(B::kAsset, "Van");
    loaded.LoadFromFile(path);
    // A 1.1 file still loads its numbers, but both texts stay as they were before the load: "Van"
    // set beforehand, and the empty buyer of a new buffer.
    EXPECT_EQ(loaded.CalcRecord.fields[B::kAsset].text, "Van");
    EXPECT_EQ(loaded.CalcRecord.fields[B::kBuyerLessee].text, "");
    EXPECT_EQ(loaded.CalcRecord.Value(B::kPrice), 20000);
}

// Adds a DamageCase parameter to the LeaseBuyBuffer fixture, so each damaged file gets its own
// store and scratch folder.
class LeaseBuyFileRefused : public LeaseBuyBuffer,
                            public ::testing::WithParamInterface<DamageCase> {};

// Nothing of a refused file is taken.
TEST_P(LeaseBuyFileRefused, WithVersionMismatchAndNothingChanged) {
    TbufLeaseBuy saved(std::nullopt);
    EnterEverything(saved);
    const auto path = folder / "truck.lb";
    saved.SaveToFile(path);
    test::Damage(path, GetParam());

    TbufLeaseBuy buffer(std::nullopt);
    // Filling the buffer first makes the "before" snapshot non-trivial. Equality after the failure
    // then proves no field was partly taken.
    EnterTruck(buffer);
    const TransferRecord before = buffer.CalcRecord;
    try {
        buffer.LoadFromFile(path);
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        // Every kind of damage is reported with the same single text, error 124's "Version
        // Mismatch".
        EXPECT_EQ(std::string(e.what()), "Version Mismatch");
    }
    EXPECT_EQ(buffer.CalcRecord, before);
}

// The bit pattern of a double quiet NaN, written over the 8 price bytes by one damage case.
const std::uint64_t kNaN = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());

// The cases cover wrong versions, another advisor's signature, and wrong lengths: a size of 0 cuts
// the file, so 237 is one byte short and 19 leaves only the header, while writing at 238 adds one
// byte. Single values are also spoiled: a method or frequency outside its list, -1 timing, a flag
// of 2, business use 101, a life of 120, 0x8000 in a count, a NaN price, and text lengths beyond
// the 30-character slots.
INSTANTIATE_TEST_SUITE_P(
    Damage, LeaseBuyFileRefused,
    ::testing::Values(
        DamageCase{"Version1_3", 18, 3, 1}, DamageCase{"Version1_0", 18, 0, 1},
        DamageCase{"MajorVersion2", 17, 2, 1},
        DamageCase{"SignatureOfARefinance", 0, 3 | 'r' << 8 | 'e' << 16 | 'f' << 24, 4},
        DamageCase{"OneByteShort", 237, 0, 0}, DamageCase{"OnlyTheHeader", 19, 0, 0},
        DamageCase{"OneByteLonger", 238, 0, 1},
        DamageCase{"DepreciationMethodOutsideItsList", 24, 3, 4},
        DamageCase{"NegativeTiming", 36, 0xFFFFFFFF, 4},
        DamageCase{"FrequencyOutsideItsList", 140, 10, 4},
        DamageCase{"FlagOtherThanNoOrYes", 125, 2, 1},
        DamageCase{"BusinessUseAboveAHundred", 161, 101, 1},
        DamageCase{"LifeAboveNinetyNine", 20, std::bit_cast<std::uint32_t>(120.0f), 4},
        DamageCase{"CountAboveItsRange", 54, 0x8000, 2},
        DamageCase{"PriceNotANumber", 113, kNaN, 8},
        DamageCase{"AssetLongerThanItsPlace", 176, 31, 1},
        DamageCase{"BuyerLongerThanItsPlace", 207, 200, 1}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(LeaseBuyBuffer, TheCopyTextListsThePagesThenTheNarrative) {
    TbufLeaseBuy buffer(std::nullopt);
    buffer.SetTitle("Lease v. Buy Advisor 1");
    EnterTruck(buffer);
    buffer.Calc();
    // The copy text is built from the calculated buffer, so the narrative at its end exists only
    // after Calc.
    const std::string text = buffer.CopyText();
    // The title, a blank line, then each section heading (with its trailing blank) followed by
    // Line rows. Each field keeps its own decimals: four for the discount rate, three for tax
    // rates, none for business use, and dollars with commas and cents for money.
    const std::string general =
        "Lease v. Buy Advisor 1\r\n\r\n"
        "General Information: \r\n\r\n" +
        Line("Asset to be bought or leased?:", "Truck") +
        Line("Prospective buyer or lessee?:", "Acme Haulage") +
        Line("Discount rate or cost of capital? (%):", "6.0000") +
        Line("Percentage used for business? (%):", "100") +
        Line("Marginal tax rate on ordinary income? (%):", "30.000") +
        Line("Marginal tax rate on sale of asset? (%):", "20.000") +
        Line("Property tax rate? (%):", "0.000") + Line("Property tax on purchase? (Y/N):", "No") +
        Line("Property tax on lease? (Y/N):", "No") + "\r\n" + "Purchase Information: \r\n\r\n" +
        Line("Price of asset?:", "$20,000.00");
    EXPECT_TRUE(text.starts_with(general)) << text;
    const std::string rulesEnd = Line("Is the asset a listed property? (Y/N):", "No") +
                                 Answer("Qualified or Liberty Zone Asset?:", "No") +
                                 Line("Is the asset an auto? (Y/N):", "No") +
                                 Answer("Is Asset Electric Auto?:", "No") + "\r\n\r\n";
    // Everything after the closing business rules, the two Answer rows and a blank line, must be
    // exactly the narrative's own copy text.
    const std::size_t rules = text.find(rulesEnd);
    ASSERT_NE(rules, std::string::npos) << text;
    EXPECT_EQ(text.substr(rules + rulesEnd.size()), NarrativeCopyText(buffer.Narrative()));
    // A life of 5 prints with one decimal, unlike the rate fields.
    EXPECT_NE(text.find(Line("Depreciable life in years?:", "5.0")), std::string::npos);
}

TEST_F(LeaseBuyBuffer, TheCashFlowReportPrintsFourYearColumnsToAPage) {
    TbufLeaseBuy buffer(std::nullopt);
    buffer.SetTitle("Lease v. Buy Advisor 1");
    EnterTruck(buffer, 40, 48);
    buffer.Calc();
    RecordingCanvas canvas(StandardPageSetup(kAdvisorReportMargins));
    // The timestamp is passed in, so the printed page does not depend on the clock.
    buffer.PrintCashFlows(canvas, kFont, "03/01/2024 10:00");

    std::set<int> pagesOfTitles;
    for (const RecordedText& text : canvas.Texts()) {
        // The cash-flow title is printed bold at x 4.25 on every sheet; the set collects the
        // sheets that carry it.
        if (text.text == "Lease v. Buy Advisor 1 Cashflows") {
            EXPECT_DOUBLE_EQ(text.x, 4.25);
            EXPECT_TRUE(text.font.bold);
            pagesOfTitles.insert(text.page);
        }
    }
    ASSERT_FALSE(pagesOfTitles.empty());
    // Five columns: "Origination" and years 1 to 3 on the first sheet, year 4 on the next.
    const auto placed = [&canvas](const std::string& title) { return canvas.Find(title); };
    const RecordedText* origination = placed("Origination");
    ASSERT_NE(origination, nullptr);
    // Data columns are right-aligned one unit apart, at 4.5, 5.5, 6.5 and 7.5, so four fit on a
    // sheet. The fifth column starts again at 4.5 on a later sheet, which also carries the title.
    EXPECT_DOUBLE_EQ(origination->x, 4.5);
    EXPECT_EQ(origination->align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(placed("3")->x, 7.5);
    const RecordedText* fourth = placed("4");
    ASSERT_NE(fourth, nullptr);
    EXPECT_DOUBLE_EQ(fourth->x, 4.5);
    EXPECT_GT(fourth->page, origination->page);
    EXPECT_TRUE(pagesOfTitles.contains(fourth->page));
    // Only the longer heading is printed; no text reads just "TAXABLE INCOME".
    EXPECT_NE(canvas.Find("ADJUSTMENTS TO TAXABLE INCOME"), nullptr);
    EXPECT_EQ(canvas.Find("TAXABLE INCOME"), nullptr);
    EXPECT_NE(canvas.Find("Year:"), nullptr);
}

TEST_F(LeaseBuyBuffer, TheNarrativeReportPutsTheNarrativeOnAPageOfItsOwn) {
    TbufLeaseBuy buffer(std::nullopt);
    buffer.SetTitle("Lease v. Buy Advisor 1");
    EnterTruck(buffer);
    buffer.Calc();
    RecordingCanvas canvas(StandardPageSetup(kAdvisorReportMargins));
    buffer.Print(canvas, kFont);

    const RecordedText* title = canvas.Find("Lease v. Buy Advisor 1");
    ASSERT_NE(title, nullptr);
    // The title sits at y 1.5 and each section heading at x 1.7 on the first page.
    EXPECT_DOUBLE_EQ(title->y, 1.5);
    for (const char* heading : {"General Information: ", "Purchase Information: ",
                                "Lease Information: ", "Business Rules: "}) {
        const RecordedText* found = canvas.Find(heading);
        ASSERT_NE(found, nullptr) << heading;
        EXPECT_DOUBLE_EQ(found->x, 1.7);
    }
    // The page marker sits at x 8.0. The narrative's first text follows it on page 2 at x 0.5,
    // below the marker, so the narrative never shares a page with the inputs.
    const RecordedText* page = canvas.Find("Page: 2");
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->x, 8.0);
    const RecordedText* first = canvas.Find(buffer.Narrative().front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->page, 2);
    EXPECT_DOUBLE_EQ(first->x, 0.5);
    EXPECT_GT(first->y, page->y);
}

}  // namespace
}  // namespace qv
