#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/advisors/advisor_buffer.h"
#include "core/advisors/lease_buy_equation.h"

namespace qv {

// The Lease v. Buy Advisor's buffer: its inputs over four pages, the last calculation and the
// options under "Lease v. Buy Advisor", the analysis by TequLeaseBuy, its narrative, the
// cash-flow table, the copy text, the two reports and the ".lb" file.
class TbufLeaseBuy : public TbufAdvisor {
  public:
    // Fields of CalcRecord: each page's texts, then its inputs, in page order.
    enum LeaseBuyField {
        kGeneralText1,
        kGeneralText2,
        kGeneralText3,
        kGeneralText4,
        kAsset,
        kBuyerLessee,
        kDiscountRate,
        kBusinessUse,
        kTaxRate,
        kTaxRateSale,
        kTaxRateProperty,
        kPropTaxOnPurchase,
        kPropTaxOnLease,
        kPurchaseText1,
        kPurchaseText2,
        kPrice,
        kPurchaseSalesTax,
        kTaxFinanced,
        kPurchaseDeposit,
        kPurchaseRate,
        kPurchaseNumPmts,
        kPurchasePYR,
        kOverrideEndPurchase,
        kPurchaseEndValue,
        kDeductiblePercent,
        kLeaseText1,
        kLeaseText2,
        kLeasePmt,
        kLeaseNumPmts,
        kLeasePYR,
        kLeaseSalesTax,
        kLeaseDeposit,
        kAcquisitionCosts,
        kLeaseMiscExpense,
        kLeaseEndExpense,
        kOverrideEndLease,
        kLeaseEndValue,
        kOptionPrice,
        kRulesText1,
        kRulesText2,
        kDepreciate,
        kLife,
        kDepMethod,
        kSection179,
        kAcqCostsWhen,
        kSalesTaxWhen,
        kListed,
        kLibertyZone,
        kAuto,
        kElectric,
        kLeaseBuyFieldCount,
    };
    // Fields of OptionsRecord.
    enum LeaseBuyDefaultField {
        kDefaultDepMethod,
        kDefaultAcqCostsWhen,
        kDefaultSalesTaxWhen,
        kDefaultLeasePYR,
        kDefaultPurchaseRate,
    };

    static const CalculatorLayout& LeaseBuyLayout();

    // The ".lb" file: its signature and the size of the record after the header.
    static constexpr const char* kFileSignature = "LB";
    static constexpr std::size_t kRecordSize = 219;
    // The most characters of the asset and buyer texts.
    static constexpr std::size_t kTextLength = 30;

    // The cash-flow table: 61 rows (index 0 holds the column titles), a label column and one
    // column per year from the signing.
    static constexpr int kCashFlowRows = 61;
    static constexpr int kCashFlowColumns = kLeaseBuyYearSlots;
    struct CashFlowRow {
        std::string label;
        std::array<std::string, kCashFlowColumns> cells;
    };

    TbufLeaseBuy();
    // With these automobile tables instead of the shipped file's.
    explicit TbufLeaseBuy(std::optional<TAutoTables> tables);

    const TequLeaseBuy& Engine() const { return engine_; }
    // The inputs of the record as the analysis takes them.
    TLeaseBuyInputs Inputs() const;

    // Row 0 holds the column titles; rows 1 to 61 the table. Empty before the first analysis.
    const std::vector<CashFlowRow>& CashFlows() const { return cashFlows_; }
    // Columns with a value: the signing and each year of the horizon.
    int CashFlowColumnCount() const;
    // The text of a grid cell: row 0 the titles, column 0 the labels ("" or "Year:" above
    // them, as the screen or the paper shows it).
    std::string CashFlowCell(int row, int column, bool onPaper = false) const;

    // The inputs page by page, then the narrative.
    std::string CopyText() const override;
    // The narrative report: the inputs page by page, then the narrative on a page of its own.
    void Print(ReportCanvas& canvas, const FontSpec& font) const override;
    // The cash-flow report: four year columns to a page.
    void PrintCashFlows(ReportCanvas& canvas, const FontSpec& font,
                        const std::string& printedAt) const;

    void SaveToFile(const std::filesystem::path& path) const override;
    void LoadFromFile(const std::filesystem::path& path) override;

    // The global options give the depreciation method and the discount rate.
    void ApplyGlobalDefaults(const TStRegIniEx& regIni) override;

  protected:
    int Compute(TransferRecord& record) override;

  private:
    void BuildCashFlows();

    TequLeaseBuy engine_;
    std::vector<CashFlowRow> cashFlows_;
};

}  // namespace qv
