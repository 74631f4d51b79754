/*
 * Builds the lease-versus-buy cash-flow table as text and serves it one cell at a time.
 * BuildCashFlows reads the engine's inputs and its last results and fills a fresh vector of rows
 * through TableWriter. TableWriter formats each amount as a whole number and puts year y in cell
 * y, with 0 as origination. Row 0 holds the column headings, and rows never labelled stay blank as
 * spacers. The finished rows replace cashFlows_ only at the end. CashFlowColumnCount follows the
 * engine's current results, while the cells are those of the last build.
 */
#include <string>

#include "core/advisors/lease_buy_buffer.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

constexpr std::string_view kRuleLabel = "_____________________________";
constexpr std::string_view kRuleCell = "__________________";
constexpr std::string_view kHeading1 = "ADJUSTMENTS TO";
constexpr std::string_view kHeading2 = "TAXABLE INCOME";

// Every amount cell goes through here and is rendered with no decimals by FormatText's "%.0m".
std::string Whole(double value) {
    return FormatText("%.0m", {value});
}

// Fills the table row by row; a year index is the cell's column in the row.
class TableWriter {
  public:
    TableWriter(std::vector<TbufLeaseBuy::CashFlowRow>& rows, int lastYear)
        : rows_(rows), lastYear_(lastYear) {}

    void Label(int row, std::string_view label) { rows_[row].label = label; }
    // The year is the cell index, so year 0 is the origination column.
    void At(int row, int year, double value) { rows_[row].cells[year] = Whole(value); }
    // With LastYear 4, the value lands in cells[4], the horizon's last column.
    void AtEnd(int row, double value) { At(row, lastYear_, value); }
    // The years `first` to the horizon's end, each value times `sign`.
    void Years(int row, const TLeaseBuyYears& values, int first, double sign = 1) {
        // A first of 0 includes origination and 1 starts at year 1. A sign of -1 shows a stored
        // outflow, such as a negative property tax, as a positive deduction.
        for (int y = first; y <= lastYear_; ++y) {
            At(row, y, sign * values[y]);
        }
    }
    void Rule(int row) {
        Label(row, kRuleLabel);
        // Underlines every column from origination to the horizon's end.
        for (int y = 0; y <= lastYear_; ++y) {
            rows_[row].cells[y] = kRuleCell;
        }
    }

  private:
    std::vector<TbufLeaseBuy::CashFlowRow>& rows_;
    int lastYear_;
};

// Sums all year slots. Slots past LastYear stay zero because Calculate starts each analysis from
// fresh results and fills only 0 to LastYear.
double Total(const TLeaseBuyYears& years) {
    double sum = 0;
    for (double value : years) {
        sum += value;
    }
    return sum;
}

}  // namespace

int TbufLeaseBuy::CashFlowColumnCount() const {
    // Reports 0 until a table exists, and otherwise origination plus each year: a LastYear of 3
    // gives 4.
    return cashFlows_.empty() ? 0 : engine_.Results().LastYear + 1;
}

std::string TbufLeaseBuy::CashFlowCell(int row, int column, bool onPaper) const {
    // Column 0 is the label, so the highest column is kCashFlowColumns itself, not one below it.
    // Anything out of range gives an empty cell.
    if (row < 0 || row >= static_cast<int>(cashFlows_.size()) || column < 0 ||
        column > kCashFlowColumns) {
        return {};
    }
    if (column == 0) {
        // Row 0 never gets a label, so on screen its label cell is empty.
        return row == 0 && onPaper ? "Year:" : cashFlows_[row].label;
    }
    // Column c shows cells[c - 1], shifting the years one to the right of the label.
    return cashFlows_[row].cells[column - 1];
}

void TbufLeaseBuy::BuildCashFlows() {
    const TLeaseBuyInputs& in = engine_.Inputs();
    const TLeaseBuyResults& out = engine_.Results();
    const int e = out.LastYear;
    // Rows 11, 23, 24, 27, 40, 41, 43, 57 and 58 are never written, so they stay blank as spacers
    // between the sections.
    std::vector<CashFlowRow> rows(kCashFlowRows + 1);
    TableWriter t(rows, e);

    rows[0].cells[0] = "Origination";
    for (int y = 1; y <= e; ++y) {
        rows[0].cells[y] = std::to_string(y);
    }

    t.Label(1, "Adjusted Basis:");
    t.Years(1, out.AdjustedBasis, 0);
    t.Label(2, kHeading1);
    t.Label(3, kHeading2);
    t.Label(4, "Property Tax Deduction:");
    // Property tax is stored negative as an outflow, so a sign of -1 shows it as a positive
    // deduction.
    t.Years(4, out.PurchasePropertyTax, 1, -1);
    t.Label(5, "Depreciation Deduction:");
    t.Years(5, out.PurchaseDepreciation, 1);
    t.Label(6, "Interest Deduction:");
    t.Years(6, out.InterestPaid, 1);
    t.Label(7, "Section 179 Deduction:");
    t.At(7, 0, in.Section179);
    t.Label(8, "Sales Tax Amount:");
    // The sales tax paid is stored negative or zero, so negating it shows a positive deduction at
    // origination. Row 14 shows the same amount as the outflow it is.
    t.At(8, 0, -out.PurchaseSalesTaxPaid);
    t.Rule(9);
    t.Label(10, "Total Finance Deductions:");
    t.Years(10, out.FinanceDeductions, 0);

    t.Label(12, "PURCHASE SIDE CASH FLOWS");
    t.Label(13, "Downpayment:");
    t.At(13, 0, -in.Downpayment);
    t.Label(14, "Sales Tax Paid:");
    t.At(14, 0, out.PurchaseSalesTaxPaid);
    t.Label(15, "Tax Savings (+/-) from Deductions:");
    t.Years(15, out.FinanceTaxSavings, 0);
    t.Label(16, "Loan Payments:");
    t.Years(16, out.LoanPayments, 1);
    t.Label(17, "Property Tax Payments:");
    t.Years(17, out.PurchasePropertyTax, 1);
    t.Label(18, "Proceeds from Sale:");
    t.AtEnd(18, in.PurchaseEndValue);
    // The balance still owed is paid out of the proceeds: an outflow, so that the column adds
    // up to its total.
    t.Label(19, "Loan Payoff:");
    t.AtEnd(19, -out.LoanPayoff);
    t.Label(20, "Tax Savings (+/-) from Sale:");
    t.AtEnd(20, out.SaleTax);
    t.Rule(21);
    t.Label(22, "Total Finance Cash Flow:");
    t.Years(22, out.FinanceCashFlow, 0);
    t.Label(25, "Estimated Finance Cost:");
    // The undiscounted sum of the finance cash flows, placed under the last year.
    t.AtEnd(25, Total(out.FinanceCashFlow));
    t.Label(26, "Present Value of Cost:");
    t.At(26, 0, out.PurchasePV);

    // Amounts the analysis takes up front only; other timings are neither paid nor deducted.
    const bool costsUpFront = in.AcqCostsWhen == kTimingFirst;
    const bool taxUpFront = in.SalesTaxWhen == kTimingFirst;
    t.Label(28, "Lease Inclusion Amount:");
    t.Years(28, out.InclusionAmounts, 1);
    t.Label(29, kHeading1);
    t.Label(30, kHeading2);
    t.Label(31, "Lease Deposit Deduction:");
    if (costsUpFront) {
        t.At(31, 0, in.AcquisitionCosts);
    }
    t.Label(32, "Lease Payments Deduction:");
    // Lease payments are stored negative, so they are shown as positive deductions.
    t.Years(32, out.LeasePayments, 1, -1);
    t.Label(33, "Sales Tax Deduction:");
    if (taxUpFront) {
        t.At(33, 0, out.LeaseSalesTaxAmount);
    }
    t.Label(34, "Lease Inclusion Income:");
    // Inclusion amounts reduce the lease deductions, so they are shown negative.
    t.Years(34, out.InclusionAmounts, 1, -1);
    t.Label(35, "Property Tax Deduction:");
    t.Years(35, out.LeasePropertyTax, 1, -1);
    t.Label(36, "Misc. Annual Expense Deduction:");
    t.Years(36, out.LeaseMiscExpense, 1);
    t.Label(37, "End-of-Lease Expense Deduction:");
    t.AtEnd(37, in.LeaseEndExpense);
    t.Rule(38);
    t.Label(39, "Total Lease Deductions:");
    t.Years(39, out.LeaseDeductions, 0);

    t.Label(42, "LEASE SIDE CASH FLOWS");
    t.Label(44, "Tax Savings (+/-) from Deductions:");
    t.Years(44, out.LeaseTaxSavings, 0);
    t.Label(45, "Lease Payments:");
    t.Years(45, out.LeasePayments, 1);
    t.Label(46, "Refundable Deposit:");
    // The refundable deposit leaves at origination and comes back in the horizon's last year.
    t.At(46, 0, -in.LeaseDeposit);
    t.AtEnd(46, in.LeaseDeposit);
    t.Label(47, "Non-refundable Deposit:");
    if (costsUpFront) {
        t.At(47, 0, -in.AcquisitionCosts);
    }
    t.Label(48, "Sales Tax on Lease:");
    if (taxUpFront) {
        t.At(48, 0, -out.LeaseSalesTaxAmount);
    }
    t.Label(49, "Property Tax:");
    t.Years(49, out.LeasePropertyTax, 1);
    t.Label(50, "Misc. Annual Lease Expense:");
    // The misc expense is stored positive, so it is shown as an outflow.
    t.Years(50, out.LeaseMiscExpense, 1, -1);
    t.Label(51, "End-of-Lease Expense:");
    t.AtEnd(51, -in.LeaseEndExpense);
    // This is the same test as OptionProfit's. With an end value of 5000 and an option price of
    // 3000, the rows show 5000 and (3000), netting the 2000 profit.
    const bool optionTaken = in.LeaseEndValue > in.OptionPrice;
    t.Label(52, "Proceeds from sale:");
    t.AtEnd(52, optionTaken ? in.LeaseEndValue : 0.0);
    t.Label(53, "Lease Option Price:");
    t.AtEnd(53, optionTaken ? -in.OptionPrice : 0.0);
    t.Label(54, "Tax Savings (+/-) from Sale:");
    t.AtEnd(54, out.OptionSaleTax);
    t.Rule(55);
    t.Label(56, "Total Lease Cash Flow:");
    t.Years(56, out.LeaseCashFlow, 0);
    t.Label(59, "Estimated Lease Cost:");
    t.AtEnd(59, Total(out.LeaseCashFlow));
    t.Label(60, "Present Value of Cost:");
    t.At(60, 0, out.LeasePV);
    std::string outflow = "() indicates outflow";
    if (in.IsAuto && in.BusinessUse > 0) {
        // For an automobile in business use, the inclusion bracket number follows the note.
        outflow += "   " + std::to_string(out.InclusionBracket);
    }
    t.Label(61, outflow);

    cashFlows_ = std::move(rows);
}

}  // namespace qv
