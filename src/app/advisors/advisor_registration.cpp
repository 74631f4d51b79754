/*
 * Ties each advisor kind to a factory that builds that advisor's window under the given owner, so
 * the main window can create the window when it is needed.
 */
#include "app/advisors/advisor_registration.h"

#include "app/advisors/lease_buy_advisor.h"
#include "app/advisors/loan_compare_advisor.h"
#include "app/advisors/refinance_advisor.h"
#include "app/shell/calculator_kinds.h"

namespace qv {

void RegisterAdvisorWindows() {
    // The lambdas capture nothing, and each window is constructed only when its factory is called.
    RegisterCalculatorFactory(CalculatorKind::Refinance,
                              [](QWidget* owner) { return new TadvRefinance(owner); });
    RegisterCalculatorFactory(CalculatorKind::LeaseBuy,
                              [](QWidget* owner) { return new TadvLeaseBuy(owner); });
    RegisterCalculatorFactory(CalculatorKind::LoanComp,
                              [](QWidget* owner) { return new TadvLoanComp(owner); });
}

}  // namespace qv
