#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

class QWidget;

namespace qv {

class CalculatorWindow;

// The windows the main window opens, two copies at most of each.
enum class CalculatorKind {
    Interest,
    AccPmt,
    AffHse,
    BallPmt,
    Loan,
    RemBal,
    Amort,
    Refinance,
    LeaseBuy,
    LoanComp,
};

struct CalculatorKindInfo {
    CalculatorKind kind;
    // The calculator name: stem of its settings subkeys.
    const char* name;
    // The first of the kind's two consecutive slots.
    int firstSlot;
};

inline constexpr std::array<CalculatorKindInfo, 10> kCalculatorKinds = {{
    {CalculatorKind::Interest, "Compound/Simple Interest Calculator", 1},
    {CalculatorKind::AccPmt, "Accelerated Payment Calculator", 23},
    {CalculatorKind::AffHse, "Affordable House Calculator", 25},
    {CalculatorKind::BallPmt, "Balloon Payment Calculator", 27},
    {CalculatorKind::Loan, "Loan Calculator", 29},
    {CalculatorKind::RemBal, "Remaining Balance Calculator", 31},
    {CalculatorKind::Amort, "Amortization Schedule", 35},
    {CalculatorKind::Refinance, "Refinance Advisor", 61},
    {CalculatorKind::LeaseBuy, "Lease v. Buy Advisor", 63},
    {CalculatorKind::LoanComp, "Loan Comparison Advisor", 65},
}};

const CalculatorKindInfo& KindInfo(CalculatorKind kind);

// Every settings subkey stem whose "<stem> 1", "<stem> 2" and "<stem>" keys
// are made at program start: the kinds' names and the windows they own.
std::vector<QString> StartupSubkeyStems();

// Creates a window of a kind, owned by the given main window. A kind without
// a factory is not available in this build: its menu item and button are
// disabled.
using CalculatorFactory = std::function<CalculatorWindow*(QWidget* owner)>;

const CalculatorFactory& FactoryFor(CalculatorKind kind);
bool IsAvailable(CalculatorKind kind);

// Installs (or, with an empty factory, withdraws) a kind's factory. The
// program registers every calculator it offers before the main window is
// built, which reads availability once.
void RegisterCalculatorFactory(CalculatorKind kind, CalculatorFactory factory);

}  // namespace qv
