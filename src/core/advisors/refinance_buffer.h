#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/advisors/advisor_buffer.h"
#include "core/advisors/refinance_equation.h"

namespace qv {

// The refinance advisor's buffer: its inputs over three pages (each page's texts kept with the
// captions, as the ".ref" file holds them), the last calculation and the options under
// "Refinance Advisor", the analysis by TequRefinance, its narrative, the copy text, the
// printout and the ".ref" file.
class TbufRefinance : public TbufAdvisor {
  public:
    // Fields of CalcRecord: each page's texts, then its inputs.
    enum RefinanceField {
        kGeneralText1,
        kGeneralText2,
        kGeneralText3,
        kGeneralText4,
        kAsset,
        kDeductible,
        kPointsAre,
        kSoldAfter,
        kTaxBracket,
        kDiscountRate,
        kInvestDifference,
        kCurrentText1,
        kCurrentText2,
        kCurrentLender,
        kCurrentBalance,
        kPeriodsRemaining,
        kCurrentRate,
        kCurrentPYR,
        kPossibleText1,
        kPossibleText2,
        kPossibleLender,
        kNewPV,
        kNumPmts,
        kPossibleRate,
        kPossiblePYR,
        kPoints,
        kMisc,
        kPenalty,
        kRefinanceFieldCount,
    };
    // Fields of OptionsRecord.
    enum RefinanceDefaultField {
        kDefaultCurrentPYR,
        kDefaultRate,
        kDefaultPoints,
        kDefaultDeductible,
        kDefaultPointsAre,
        kDefaultDiscountRate,
        kDefaultInvestDifference,
    };

    static const CalculatorLayout& RefinanceLayout();

    // The ".ref" file: its signature and the size of the record after the header.
    static constexpr const char* kFileSignature = "ref";
    static constexpr std::size_t kRecordSize = 8643;

    TbufRefinance();

    const TequRefinance& Engine() const { return engine_; }

    // The inputs page by page, then the narrative.
    std::string CopyText() const override;
    void Print(ReportCanvas& canvas, const FontSpec& font) const override;

    void SaveToFile(const std::filesystem::path& path) const override;
    void LoadFromFile(const std::filesystem::path& path) override;

  protected:
    int Compute(TransferRecord& record) override;

  private:
    TequRefinance engine_;
};

}  // namespace qv
