/*
 * Builds the lease-versus-buy narrative as four English paragraphs from the inputs In and the
 * results Out, then wraps them into display lines. Each paragraph method only reads In and Out.
 * BuildNarrative calls them in a fixed order, wraps each one with WrapNarrative, puts a blank line
 * after each, and replaces narrative_ with the result. Money and Percent keep amount and rate
 * formatting the same across the paragraphs.
 */
#include <cmath>
#include <string>

#include "core/advisors/lease_buy_equation.h"
#include "core/advisors/narrative_text.h"
#include "core/calculators/entry_mask.h"

namespace qv {

namespace {

// Amounts use the shared narrative money format.
std::string Money(double value) {
    return NarrativeMoney(value);
}

// The mask's output may be padded on the left. The erase drops the leading spaces so the number
// sits right after the preceding word; if the text were all spaces, find_first_not_of returns npos
// and erase clears it.
std::string Percent(double value) {
    std::string text = EntryMask("##.###").Format(value);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

std::string TequLeaseBuy::AssumptionsParagraph() const {
    std::string text = "In analyzing whether you should lease or finance the acquisition of the ";
    // An empty asset name falls back to the word "asset".
    text += In.AssetName.empty() ? "asset, " : In.AssetName + ", ";
    text += "there were a number of assumptions made. ";
    text += "First, the initial value of the asset is " + Money(In.Price) + ". ";
    // One test for each rate, so that a small rate neither closes the sentence twice nor
    // leaves it open, and a small discount rate is not called missing while it discounts.
    const bool discounted = In.DiscountRate > 0;
    // The four cases work out like this: both rates give "discount rate is X% and that your
    // marginal tax rate is Y%. "; discount only closes its sentence at the "%. " below; tax only
    // opens its own sentence; neither rate adds nothing.
    const bool taxed = In.TaxRate > 0;
    if (discounted) {
        text +=
            "Additionally, it is assumed that your discount rate is " + Percent(In.DiscountRate);
        if (!taxed) {
            text += "%. ";
        }
    }
    if (taxed && discounted) {
        text += "% and that your marginal tax rate is " + Percent(In.TaxRate) + "%. ";
    } else if (taxed) {
        text += "Additionally, it is assumed that your marginal tax rate is " +
                Percent(In.TaxRate) + "%. ";
    }
    // BusinessUse is printed through to_string as a whole number of percent.
    if (In.BusinessUse > 0) {
        text += "The asset will be used for business " + std::to_string(In.BusinessUse) +
                "% of the time. ";
        if (In.Depreciate) {
            text += "Depreciation will be taken on the buy side. ";
            // The 179 sentence is worded as "Also" beside depreciation and as "However" when
            // depreciation is off.
            if (In.Section179 > 0) {
                text += "Also, a 179 expense deduction will be taken. ";
            }
        } else {
            text += "No depreciation will be taken. ";
            if (In.Section179 > 0) {
                text += "However, a 179 expense deduction will be taken. ";
            }
        }
    } else {
        text += "The asset will not be used for business. ";
        text +=
            "There will be no allowance for depreciation nor will a 179 expense deduction be "
            "taken. ";
    }
    // A discount rate of zero or less selects the cash wording; otherwise the present-value
    // wording.
    if (!discounted) {
        text +=
            "Since a discount rate was NOT indicated, the conclusion is based upon a Cash "
            "Analysis. By not entering a discount rate, you are indicating that receiving one "
            "dollar four years from now is the same as having one dollar today.";
    } else {
        text +=
            "The conclusion drawn here is based upon a Present Value Analysis. That is, the net "
            "difference between buying and leasing is expressed in today's dollars. ";
    }
    return text;
}

std::string TequLeaseBuy::FinanceParagraph() const {
    // This is true only when there is a sales tax amount and it is not financed; it decides below
    // whether that tax joins the out-of-pocket total.
    const bool taxNotFinanced = !In.TaxFinanced && Out.PurchaseSalesTaxAmount != 0;
    std::string text = "Looking first at the finance side of the lease vs buy equation...";
    text += In.TaxFinanced ? "the amount being financed, including sales tax, is "
                           : "the amount being financed is ";
    text += Money(Out.AmountFinanced) + " and the total of the " +
            std::to_string(In.PurchaseNumPmts) + " payments will be " +
            Money(Out.TotalLoanPayments) + ". ";
    // The zero-tax case is tested first, so the financed and unfinanced sentences only ever quote
    // a nonzero amount.
    if (Out.PurchaseSalesTaxAmount == 0) {
        text += " There is no sales tax being collected on this purchase. ";
    } else if (In.TaxFinanced) {
        text += "Since sales or use taxes are being financed, the total include " +
                Money(Out.PurchaseSalesTaxAmount) + " to cover these local taxes. ";
    } else {
        text +=
            "Also, since the taxes are not being financed, there will be an up front charge "
            "of " +
            Money(Out.PurchaseSalesTaxAmount) + " to cover local sales taxes. ";
    }
    text += " At the end of the financing, it is expected that the ";
    text += In.AssetName.empty() ? "asset " : In.AssetName + " ";
    text += "will have a fair market value (adjusted basis) of " +
            Money(Out.AdjustedBasis[Out.LastYear]) + ". ";

    text += " Your out-of-pocket expenses including ";
    // The total starts at the loan payments and each item changes it only under the same test that
    // names it. For example, payments of 10,000, a downpayment of 1,000 and unfinanced sales tax
    // of 500 give 10,000 − 1,000 + 500 = 9,500.
    double outOfPocket = Out.TotalLoanPayments;
    if (In.Downpayment > 0) {
        text += "downpayment ";
        outOfPocket -= In.Downpayment;
    }
    if (taxNotFinanced) {
        text += ", sales tax ";
        outOfPocket += Out.PurchaseSalesTaxAmount;
    }
    if (In.PropertyTaxRate > 0) {
        text += ", property tax ";
        outOfPocket += Out.TotalPurchasePropertyTax;
    }
    if (Out.SaleTax > 0) {
        text += ", tax on the sale of the asset ";
        outOfPocket += Out.SaleTax;
    }
    text += "and the total of the periodic payment is " + Money(outOfPocket) + ". ";

    if (In.BusinessUse > 0) {
        text +=
            "Since the asset will be used for business, the government helps to underwrite the "
            "purchase cost by granting various deductions. ";
        text += "The total tax savings from";
        if (In.Section179 > 0) {
            text += " the 179 Deduction";
        }
        if (Out.PurchaseSalesTaxPaid != 0) {
            text += ", a sales tax deduction";
        }
        // Depreciation and property tax are named when their entry at index 1 is positive or
        // nonzero.
        if (Out.PurchaseDepreciation[1] > 0) {
            text += ", depreciation";
        }
        if (Out.PurchasePropertyTax[1] != 0) {
            text += ", a property tax deduction";
        }
        // The savings figure sums every entry of FinanceTaxSavings, whichever deductions were
        // named above.
        double savings = 0;
        for (double s : Out.FinanceTaxSavings) {
            savings += s;
        }
        text += " and the interest deduction is " + Money(savings) + ". ";
    }
    // FinanceCost() and PurchasePV come from Out as they stand; this method only formats them.
    text += "The net cost to finance the use of this asset for " +
            std::to_string(In.PurchaseNumPmts) +
            " payments, after expenditures and the allowance for any tax benefits and assuming "
            "that the asset is sold for the estimated selling price of " +
            Money(In.PurchaseEndValue) + ", will be " + Money(Out.FinanceCost()) +
            " or expressed in today's money (PV), that equals " + Money(Out.PurchasePV) + ".";
    return text;
}

std::string TequLeaseBuy::LeaseParagraph() const {
    std::string text = "Looking next at the lease side, ";
    text += "the total of the " + std::to_string(In.LeaseNumPmts) + " lease payments will be " +
            Money(Out.TotalLeasePayments) + ". ";

    text += "Other out-of-pocket expenses including ";
    // The total starts at zero and each named item changes it under the same test that names it.
    // Miscellaneous expenses take every yearly entry of Out.LeaseMiscExpense, not the single input
    // value.
    double expenses = 0;
    if (In.AcquisitionCosts > 0) {
        text += " up front acquisition costs";
        expenses -= In.AcquisitionCosts;
    }
    if (Out.LeaseSalesTaxAmount > 0) {
        text += ", applicable sales tax";
        expenses -= Out.LeaseSalesTaxAmount;
    }
    if (In.LeaseMiscExpense > 0) {
        text += ", miscellaneous periodic lease expenses";
        for (double misc : Out.LeaseMiscExpense) {
            expenses -= misc;
        }
    }
    // Property tax is named when the entry at index 1 is nonzero, and the whole
    // TotalLeasePropertyTax is applied.
    if (Out.LeasePropertyTax[1] != 0) {
        text += ", property taxes";
        expenses += Out.TotalLeasePropertyTax;
    }
    if (In.LeaseEndExpense > 0) {
        text += ", and end-of-lease expenses";
        expenses -= In.LeaseEndExpense;
    }
    text += " will come to " + Money(expenses) + ". ";

    if (In.BusinessUse > 0) {
        text +=
            "Again, since the asset will be used for business, there are various tax "
            "deductions which help to offset the cost of the lease. ";
        text += "The total tax savings from ";
        if (In.AcquisitionCosts > 0) {
            text += "the initial acquisition costs";
        }
        if (In.LeaseMiscExpense > 0) {
            text += ", periodic miscellaneous lease expenses";
        }
        if (In.LeaseEndExpense > 0) {
            text += ", an end-of-lease charge";
        }
        // The lease savings figure sums every entry of LeaseTaxSavings.
        double savings = 0;
        for (double s : Out.LeaseTaxSavings) {
            savings += s;
        }
        text += " and regular lease payments is " + Money(savings) + ". ";
    }

    // A margin above one currency unit counts as a buy-and-sell. An end value of 5,000 against an
    // option of 4,500 gives 500 and adds the sentence; 4,500.50 against 4,500 gives 0.50 and does
    // not.
    const double profit = In.LeaseEndValue - In.OptionPrice;
    const bool boughtAndSold = profit > 1.00;
    if (boughtAndSold) {
        text +=
            "Since the fair market value is greater than the end-of-lease option price, this "
            "analysis will assume that the asset is bought and then immediately sold for a "
            "profit of " +
            Money(profit) + ". (There will be a tax liability of " + Money(Out.OptionSaleTax) +
            " as the result of this sale.) ";
    }
    text += "The net cost to lease this asset for " + std::to_string(In.LeaseNumPmts) +
            " payments, after expenditures and the allowance for any tax benefits";
    // The not-purchased clause appears only when the buy-and-sell sentence was left out.
    if (!boughtAndSold) {
        text += " and assuming that the asset is not purchased at the end of the lease";
    }
    text += ", will be " + Money(Out.LeaseCost()) +
            " or expressed in today's money (PV), that equals " + Money(Out.LeasePV) + ".";
    return text;
}

std::string TequLeaseBuy::BottomLineParagraph() const {
    // Both sides are compared as magnitudes. With LeasePV −12,000 and PurchasePV −10,500, when
    // LeasingIsBetter() is false the text says the lease costs 1,500 more (12,000 vs. 10,500).
    const double lease = std::fabs(Out.LeasePV);
    const double purchase = std::fabs(Out.PurchasePV);
    std::string text = "Bottom line? ";
    text += "Assuming that the asset will be disposed of, it is ESTIMATED that ";
    if (!Out.LeasingIsBetter()) {
        text += "the lease will cost " + Money(lease - purchase) +
                " more than the financing scenario (" + Money(lease) + " vs. " + Money(purchase) +
                "). All things being equal, it seems as if the financing is the best course to "
                "follow. ";
    } else {
        text += "the financing will cost " + Money(purchase - lease) + " more than leasing (" +
                Money(purchase) + " vs. " + Money(lease) +
                "). All things being equal, it seems that leasing is the best course to follow. ";
    }
    return text;
}

void TequLeaseBuy::BuildNarrative() {
    std::vector<std::string> lines;
    // The trailing empty string passes one more empty paragraph through WrapNarrative, and each
    // paragraph, that one included, is followed by one blank line.
    for (const std::string& paragraph : {AssumptionsParagraph(), FinanceParagraph(),
                                         LeaseParagraph(), BottomLineParagraph(), std::string()}) {
        const std::vector<std::string> wrapped = WrapNarrative(paragraph);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        lines.emplace_back();
    }
    // The narrative is replaced as a whole, never appended to.
    narrative_ = std::move(lines);
}

}  // namespace qv
