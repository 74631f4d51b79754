/*
 * Builds the Loan Comparison advisor as a single input page. The two loans' fields sit side by
 * side in a grid, with the sold-after field below them and the page texts around it; Finish then
 * adds the results and options pages. Its spec names the next button Calc from the start.
 */
#include "app/advisors/loan_compare_advisor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "core/advisors/loan_compare_buffer.h"

namespace qv {

namespace {

using B = TbufLoanCompare;

constexpr int kAdvisorOptionsHelp = 301;

// Locks the buttons on the Options page and gives the advisor's files the "lcm" extension.
AdvisorForm::Spec LoanCompareSpec() {
    return {.nextName = "btnCalc",
            .nextCaption = "&Calc",
            .resultsPage = "Results",
            .resultsGroup = " Our Conclusion ",
            .optionsLockButtons = true,
            .optionsHelpContext = kAdvisorOptionsHelp,
            .fileExtension = "lcm",
            .loadDescription = "Loan Compare Calculator (*.lcm)",
            .saveFilter = "Points Calculator (*.lcm)|*.lcm"};
}

// The rows of the two loans, each by loan 1's field.
constexpr std::array<int, 7> kLoanRows = {B::kPV1,     B::kNumPmts1, B::kRate1,     B::kPYR1,
                                          B::kCmpPYR1, B::kPoints1,  B::kPointsHow1};

}  // namespace

TadvLoanComp::TadvLoanComp(QWidget* owner)
    : AdvisorForm(std::make_unique<TbufLoanCompare>(), LoanCompareSpec(), owner) {
    AddInputPage(BuildInputsPage(), QStringLiteral("Inputs"));
    Finish();
}

QWidget* TadvLoanComp::BuildInputsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgInputs"));
    auto* box = new QVBoxLayout(page);
    auto* gbx = new QGroupBox(QStringLiteral(" Which loan is most advantageous? "));
    gbx->setObjectName(QStringLiteral("gbxInputs"));
    auto* inner = new QVBoxLayout(gbx);
    for (int text : {B::kPageText1, B::kPageText2}) {
        inner->addWidget(Label(text));
    }
    auto* grid = new QGridLayout;
    // Row 0 holds the two column headings over the value columns, so the loan rows start at row 1.
    grid->addWidget(Label(B::kHeading1), 0, 1, Qt::AlignRight);
    grid->addWidget(Label(B::kHeading2), 0, 2, Qt::AlignRight);
    int row = 1;
    // Each entry is loan 1's field, and loan 2's control is taken as field + 1. The buffer must
    // therefore number every loan-2 field right after its loan-1 twin, for example kRate1 and
    // kRate1 + 1.
    for (int field : kLoanRows) {
        grid->addWidget(Label(field), row, 0);
        grid->addWidget(Control(field), row, 1);
        grid->addWidget(Control(field + 1), row, 2);
        ++row;
    }
    // Sold-after is one value shared by both loans and fills only column 1. With seven loan rows
    // at rows 1 to 7, it lands on row 8.
    grid->addWidget(Label(B::kSoldAfter), row, 0);
    grid->addWidget(Control(B::kSoldAfter), row, 1);
    grid->setColumnStretch(0, 1);
    inner->addLayout(grid);
    inner->addWidget(Label(B::kPageText3));
    box->addWidget(gbx);
    box->addStretch();
    box->addWidget(Label(B::kPageIndicator), 0, Qt::AlignRight);
    return page;
}

}  // namespace qv
