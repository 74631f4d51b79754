// fuzz_seed_writer <folder>: the first corpus of every fuzz target, <folder>/<target>/<seed>,
// made by the program's own writers: ".amo" files saved by "quorvant-cli amort --save", the
// advisors' files saved by their buffers, "auto.bin" encoded from the shipped tables, settings
// files saved by the store, version-1 tables as the upgrade tests write them, and the JSON
// inputs of the command-line tool.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/quorvant_cli.h"
#include "core/advisors/auto_tables.h"
#include "core/advisors/lease_buy_buffer.h"
#include "core/advisors/loan_compare_buffer.h"
#include "core/advisors/refinance_buffer.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/loandb/dbf_test_files.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

// Amortization loans in the tool's JSON input; each is saved as an ".amo" seed and also used as a
// seed of the cli_amort target. They cover a plain loan, adjustments by extra, rate and fee, a
// payment given instead of a rate, non-monthly periods with other method settings, and a zero
// payment with RecalcAfterZero set.
const std::vector<std::string> kAmortLoans = {
    R"({"Term": 12, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "LoanAmount": 1000,
        "AnnualRate": 12})",
    R"({"Term": 360, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01",
        "LoanAmount": 200000, "AnnualRate": 6,
        "adjustments": [{"period": 12, "extra": 5000}, {"period": 61, "rate": 8},
                        {"period": 5, "fee": 99.5}]})",
    R"({"Term": 24, "LoanAmount": 5000, "PeriodicPayment": 230, "OrigDate": "1978-01-10",
        "FirstPmtDate": "1978-02-10"})",
    R"({"Term": 36, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-06-01", "LoanAmount": 9000,
        "AnnualRate": 7.5, "PaymentPeriod": 3, "CompoundingPeriod": 2, "AmortMethod": 2,
        "RateBasis": 3, "IntOnlyPeriods": 4, "PointsPercent": 1.5})",
    R"({"Term": 48, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "LoanAmount": 20000,
        "AnnualRate": 9, "RecalcAfterZero": true, "adjustments": [{"period": 10, "payment": 0}]})",
};

// Inputs for the apr subcommand: advances and payments with dates, some with a unit period, a
// disclosed rate and a kind, one with only a single advance and payment.
const std::vector<std::string> kAprInputs = {
    R"({"advances": [{"amount": 5000, "date": "1978-01-10"}],
        "payments": [{"amount": 230, "date": "1978-02-10"}, {"amount": 230, "date": "1978-03-10"},
                     {"amount": 4700, "date": "1978-04-10"}],
        "unit_period": 6, "disclosed_apr": 9.69, "kind": "regular"})",
    R"({"advances": [{"amount": 1000, "date": "1978-01-03"}],
        "payments": [{"amount": 1080, "date": "1978-09-15"}]})",
    R"({"advances": [{"amount": 6000, "date": "1978-02-10"}, {"amount": 500, "date": "1978-03-01"}],
        "payments": [{"amount": 3300, "date": "1978-04-01"}, {"amount": 3400, "date": "1978-06-01"}],
        "unit_period": 7, "kind": "irregular"})",
};

// Cash-flow inputs, one with dated flows and two with undated flows and periods_per_year instead.
const std::vector<std::string> kCashflowInputs = {
    R"({"flows": [{"amount": -10000, "date": "2008-01-01"}, {"amount": 2750, "date": "2008-03-01"},
                  {"amount": 4250, "date": "2008-10-30"}, {"amount": 3250, "date": "2009-02-15"},
                  {"amount": 2750, "date": "2009-04-01"}], "rate": 9})",
    R"({"flows": [{"amount": -1000}, {"amount": 1100}], "periods_per_year": 12, "offset": 0})",
    R"({"flows": [{"amount": -10000}, {"amount": 3000}, {"amount": 4200}, {"amount": 6800}],
        "periods_per_year": 1, "rate": 8, "guess": 10})",
};

// Depreciation inputs across methods and conventions, with business use, section 179, special
// allowance, listed, automobile limit and electric options.
const std::vector<std::string> kDepreciationInputs = {
    R"({"cost": 1000, "recovery_period": 5, "method": "200DB", "convention": "half-year",
        "placed_in_service": "2024-03-15"})",
    R"({"cost": 2000, "recovery_period": 5, "method": "200DB", "convention": "half-year",
        "placed_in_service": "2024-03-15", "business_use": 60, "section179": 200,
        "special_allowance": true, "listed": true})",
    R"({"cost": 1000, "recovery_period": 3, "method": "200DB", "convention": "mid-quarter",
        "placed_in_service": "2024-11-02"})",
    R"({"cost": 48000, "recovery_period": 5, "method": "150DB", "convention": "half-year",
        "placed_in_service": "2004-06-15", "auto_limits": true, "electric_auto": true})",
    R"({"cost": 300000, "recovery_period": 39, "method": "SL", "convention": "mid-month",
        "placed_in_service": "2010-07-01"})",
};

// One target's seed folder, numbering the files it hands out in order.
class SeedFolder {
  public:
    // Implicit, so main can pass {root, target} where a SeedFolder is taken; the folder and any
    // missing parents are made at once.
    SeedFolder(const fs::path& root, const std::string& target) : folder_(root / target) {
        fs::create_directories(folder_);
    }

    // The counter rises before use, so names run seed1, seed2 and so on, whatever the extension.
    fs::path Next(const std::string& extension) {
        return folder_ / ("seed" + std::to_string(++count_) + extension);
    }

    // Writes the content unchanged as the next ".json" seed.
    void Text(const std::string& content) {
        std::ofstream(Next(".json"), std::ios::binary | std::ios::trunc) << content;
    }

  private:
    fs::path folder_;
    int count_ = 0;
};

// A nonzero exit from the tool becomes an exception carrying its error output, which ends main
// with 1.
void Require(int exitCode, const std::string& err) {
    if (exitCode != 0) {
        throw std::runtime_error("quorvant-cli refused a seed: " + err);
    }
}

// Each loan runs through quorvant-cli amort, which reads it from the stream given as standard
// input ("--in -") and saves its file to the next ".amo" seed path; the printed output is
// discarded.
void WriteAmortizationSeeds(SeedFolder seeds) {
    for (const std::string& loan : kAmortLoans) {
        std::istringstream in(loan);
        std::ostringstream out;
        std::ostringstream err;
        Require(qv::RunQuorvantCli({"amort", "--in", "-", "--save", seeds.Next(".amo").string()},
                                   in, out, err),
                err.str());
    }
}

// One value typed into an advisor's field.
struct TypedInput {
    // Field number as the advisor's constants give it, passed to SetInput.
    int Field;
    double Value;
};

using LB = qv::TbufLeaseBuy;
using RF = qv::TbufRefinance;
using LC = qv::TbufLoanCompare;

// A truck bought over 36 and leased over 48 monthly payments.
const std::vector<TypedInput> kLeaseBuy = {
    {LB::kDiscountRate, 6},       {LB::kBusinessUse, 100},
    {LB::kTaxRate, 30},           {LB::kTaxRateSale, 20},
    {LB::kPrice, 20000},          {LB::kPurchaseDeposit, 2000},
    {LB::kPurchaseRate, 8},       {LB::kPurchaseNumPmts, 36},
    {LB::kLeasePmt, 450},         {LB::kLeaseNumPmts, 48},
    {LB::kLeaseDeposit, 500},     {LB::kOptionPrice, 9000},
    {LB::kDepreciate, 1},         {LB::kLife, 5},
    {LB::kTaxRateProperty, 1.25}, {LB::kPurchaseSalesTax, 6.5},
    {LB::kAcquisitionCosts, 300},
};
// 100,000 at 8 % with 360 monthly payments left, against 7 % and a point.
const std::vector<TypedInput> kRefinance = {
    {RF::kSoldAfter, 5},          {RF::kTaxBracket, 28}, {RF::kCurrentBalance, 100000},
    {RF::kPeriodsRemaining, 360}, {RF::kCurrentRate, 8}, {RF::kCurrentPYR, 5},
    {RF::kNewPV, 100000},         {RF::kNumPmts, 360},   {RF::kPossibleRate, 7},
    {RF::kPossiblePYR, 5},        {RF::kPoints, 1},      {RF::kMisc, 1500},
};
// 30 years at 7 % with two points against 65 years at 7.5 %, sold after 5.
const std::vector<TypedInput> kLoanCompare = {
    {LC::kPV1, 100000},  {LC::kPV2, 100000}, {LC::kNumPmts1, 360}, {LC::kNumPmts2, 780},
    {LC::kRate1, 7},     {LC::kRate2, 7.5},  {LC::kPYR1, 5},       {LC::kPYR2, 2},
    {LC::kCmpPYR1, 6},   {LC::kCmpPYR2, 3},  {LC::kPoints1, 2},    {LC::kPointsHow1, 1},
    {LC::kSoldAfter, 5},
};

// The publisher's record as it stands, then `inputs` entered and analysed.
template <class Advisor>
void WriteAdvisorSeeds(SeedFolder seeds, const std::string& extension,
                       const std::vector<TypedInput>& inputs) {
    // One advisor makes both seeds, so the entered inputs overlay the starting record rather than
    // a cleared one; fields not in the list keep their starting values.
    Advisor advisor;
    advisor.SaveToFile(seeds.Next(extension));
    for (const TypedInput& input : inputs) {
        advisor.SetInput(input.Field, input.Value);
    }
    advisor.Calc();
    advisor.SaveToFile(seeds.Next(extension));
}

void WriteAutoTablesSeeds(SeedFolder seeds) {
    // The shipped tables are copied as the first seed; without them the run stops with an error.
    const auto shipped = qv::LoadAutoTables(qv::FindAutoTables());
    if (!shipped) {
        throw std::runtime_error("no auto.bin beside the seed writer");
    }
    qv::SaveAutoTables(seeds.Next(".bin"), *shipped);
    // The second seed is the encoding of a default-constructed TAutoTables.
    qv::SaveAutoTables(seeds.Next(".bin"), qv::TAutoTables{});
}

void WriteSettingsSeeds(SeedFolder seeds) {
    {
        qv::SettingsStore store(seeds.Next(".json"));
        qv::TStRegIniEx regIni(store);
        store.Save();
    }
    qv::SettingsStore store(seeds.Next(".json"));
    qv::TStRegIniEx regIni(store);
    qv::TAccountInfo accountInfo;
    qv::TbufFlexAmort amort(accountInfo);
    // The second seed adds the amortization buffer's options and last calculation, and a data
    // path, all through the same settings object.
    amort.SaveOptions(regIni);
    amort.SaveLastCalc(regIni);
    regIni.SetDataPath("/home/user/loans");
    store.Save();
}

void WriteDbfSeeds(SeedFolder seeds) {
    using qv::test::WriteDbf;
    // A table of the four field kinds C, N, D and L; its rows hold a name with leading blanks and
    // a non-ASCII byte, a negative amount, a leap day and a true value, then a row passed with the
    // extra flag set, then blank, empty and "?" values.
    WriteDbf(seeds.Next(".dbf"),
             {{"NAME", 'C', 10}, {"AMOUNT", 'N', 9, 2}, {"WHEN", 'D', 8}, {"OK", 'L', 1}},
             {{{"  M\xFCller", "-12.50", "20240229", "T"}},
              {{"Deleted", "1", "20240101", "F"}, true},
              {{"", "", "        ", "?"}}});
    // A second table with numeric widths and decimals set per field and two complete rows.
    WriteDbf(seeds.Next(".dbf"),
             {{"LOANNO", 'C', 9},
              {"INITAMT", 'N', 11, 2},
              {"INITTERM", 'N', 5},
              {"INITRATE", 'N', 7, 4},
              {"ORIGDATE", 'D', 8},
              {"PMTSPERYR", 'N', 1}},
             {{{"7", "100000.00", "360", "7.5000", "19980301", "4"}},
              {{"8", "2500.50", "12", "12.0000", "20010115", "6"}}});
}

// Each input string becomes its own ".json" seed, numbered in list order.
void WriteJsonSeeds(SeedFolder seeds, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        seeds.Text(input);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A usage error exits with 2, distinct from 1 for a failure while writing.
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_writer <folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Targets are written in order and the first exception stops the rest; folders already written
    // stay.
    try {
        WriteAmortizationSeeds({root, "amortization_file"});
        WriteAdvisorSeeds<LB>({root, "lease_buy_file"}, ".lb", kLeaseBuy);
        WriteAdvisorSeeds<RF>({root, "refinance_file"}, ".ref", kRefinance);
        WriteAdvisorSeeds<LC>({root, "loan_compare_file"}, ".lcm", kLoanCompare);
        WriteAutoTablesSeeds({root, "auto_tables"});
        WriteSettingsSeeds({root, "settings_file"});
        WriteDbfSeeds({root, "dbf_table"});
        // The same loans seed the JSON target of the amort subcommand, which the cli fuzzer feeds
        // to standard input.
        WriteJsonSeeds({root, "cli_amort"}, kAmortLoans);
        WriteJsonSeeds({root, "cli_apr"}, kAprInputs);
        WriteJsonSeeds({root, "cli_cashflow"}, kCashflowInputs);
        WriteJsonSeeds({root, "cli_depreciation"}, kDepreciationInputs);
    } catch (const std::exception& error) {
        std::cerr << "fuzz_seed_writer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
