#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/advisors/advisor_buffer.h"
#include "core/advisors/loan_compare_engine.h"

namespace qv {

// The loan cost comparison advisor's buffer: two loans side by side and the year of the sale,
// the last calculation and the options under "Loan Comparison Advisor", the comparison by
// TadvLoanCompare, its narrative, the copy text, the printout and the ".lcm" file.
//
// The two loans' fields of a row are neighbours, loan 1's first; loan 1's carries the row's
// caption, loan 2's repeats it and is stored in the settings under its own name.
class TbufLoanCompare : public TbufAdvisor {
  public:
    enum LoanCompareField {
        kHeading1,
        kHeading2,
        kPageText1,
        kPageText2,
        kPageText3,
        kPageIndicator,
        kPV1,
        kPV2,
        kNumPmts1,
        kNumPmts2,
        kRate1,
        kRate2,
        kPYR1,
        kPYR2,
        kCmpPYR1,
        kCmpPYR2,
        kPoints1,
        kPoints2,
        kPointsHow1,
        kPointsHow2,
        kSoldAfter,
        kLoanCompareFieldCount,
    };
    enum LoanCompareDefaultField {
        kDefaultRate,
        kDefaultPoints,
        kDefaultPointsHow,
        kDefaultPYR,
        kDefaultCmpPYR,
    };

    static const CalculatorLayout& LoanCompareLayout();

    static constexpr const char* kFileSignature = "pnt";
    static constexpr std::size_t kRecordSize = 5210;

    TbufLoanCompare();

    const TadvLoanCompare& Engine() const { return engine_; }

    std::string CopyText() const override;
    void Print(ReportCanvas& canvas, const FontSpec& font) const override;

    // Both loans take each local default.
    void ApplyLocalDefaults() override;
    // Both loans take the global rate, points, payment period and compounding; the ways of
    // paying the points stay.
    void ApplyGlobalDefaults(const TStRegIniEx& regIni) override;

    void SaveToFile(const std::filesystem::path& path) const override;
    void LoadFromFile(const std::filesystem::path& path) override;

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TadvLoanCompare engine_;
};

}  // namespace qv
