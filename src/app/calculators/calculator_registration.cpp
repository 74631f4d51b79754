/*
 * Registers, for each of seven calculator kinds, a factory with the shell that builds the matching
 * calculator window.
 */
#include "app/calculators/calculator_registration.h"

#include "app/amortization/amort_calculator.h"
#include "app/calculators/accelerated_payment_calculator.h"
#include "app/calculators/affordable_house_calculator.h"
#include "app/calculators/balloon_payment_calculator.h"
#include "app/calculators/interest_calculator.h"
#include "app/calculators/loan_calculator.h"
#include "app/calculators/remaining_balance_calculator.h"
#include "app/shell/calculator_kinds.h"

namespace qv {

void RegisterCalculatorWindows() {
    // Each lambda takes the owner the shell passes and returns a new window with that owner as its
    // Qt parent. The kind and the class must match pair by pair, since nothing here checks them.
    RegisterCalculatorFactory(CalculatorKind::Loan,
                              [](QWidget* owner) { return new TcalcLoan(owner); });
    RegisterCalculatorFactory(CalculatorKind::AccPmt,
                              [](QWidget* owner) { return new TcalcAccPmt(owner); });
    RegisterCalculatorFactory(CalculatorKind::AffHse,
                              [](QWidget* owner) { return new TcalcAffHse(owner); });
    RegisterCalculatorFactory(CalculatorKind::BallPmt,
                              [](QWidget* owner) { return new TcalcBallPmt(owner); });
    RegisterCalculatorFactory(CalculatorKind::RemBal,
                              [](QWidget* owner) { return new TcalcRemBal(owner); });
    RegisterCalculatorFactory(CalculatorKind::Interest,
                              [](QWidget* owner) { return new TcalcInterest(owner); });
    RegisterCalculatorFactory(CalculatorKind::Amort,
                              [](QWidget* owner) { return new TcalcAmort(owner); });
}

}  // namespace qv
