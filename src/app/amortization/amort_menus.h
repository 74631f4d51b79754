#pragma once

#include <array>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace qv {

// The menu bar of an Amortization Schedule window (`mnuAmort`) and the items the window
// drives. Items are named as in the window's design ("mnuLoad", "mnuReCalc"); the window
// connects and enables them.
struct AmortMenus {
    QMenuBar* bar = nullptr;
    // The top-level menus and items, "&Help" last.
    std::array<QAction*, 9> topLevel{};

    QAction* load = nullptr;
    QAction* save = nullptr;
    QAction* print = nullptr;
    QAction* exportCsv = nullptr;
    QAction* databasePath = nullptr;
    QAction* packDatabase = nullptr;
    QAction* exit = nullptr;

    QAction* copy = nullptr;
    QAction* reset = nullptr;
    QAction* undo = nullptr;

    QAction* calc = nullptr;
    QAction* reCalc = nullptr;
    QAction* aprDetail = nullptr;
    QAction* summary = nullptr;

    QMenu* payments = nullptr;
    QMenu* rates = nullptr;
    // Regular payments, extra payments, rates, accrual rates; each periodic, then annual.
    std::array<QAction*, 8> adjust{};
    QAction* balloon = nullptr;
    QAction* fees = nullptr;
    QAction* interestOnly = nullptr;

    QAction* loanSettings = nullptr;
    QAction* forcePayment = nullptr;
    QAction* optimizePayments = nullptr;
    QAction* quickSave = nullptr;
    QAction* recalcPayment = nullptr;

    // January to December, one checked.
    QActionGroup* yearEnding = nullptr;
    std::array<QAction*, 12> months{};

    QAction* aprDisclosure = nullptr;
    QAction* schedule = nullptr;
    QAction* charts = nullptr;
    QAction* help = nullptr;
};

// Builds the menus inside `window`; the items carry their shortcuts and help contexts.
AmortMenus BuildAmortMenus(QWidget* window);

}  // namespace qv
