#pragma once

#include <cstdint>
#include <string>

#include "core/finance/money.h"

namespace qv {

// The largest mortgage, paid monthly, that the buyer's chosen share of income carries after
// taxes, insurance and maintenance, and the house price it buys together with the cash at
// hand. Raises loan error 717 for a zero income.
class TequAffordableHouse {
  public:
    // percentIncome and rate are percentages; taxes and maintenance are yearly amounts.
    void Setup(int numPayments, double percentIncome, Money maintenance, Money taxesInsurance,
               double rate, Money cash, Money income);
    void Calculate();

    Money GetAmountFinanced() const { return AmountFinanced; }
    Money GetHousePrice() const { return HousePrice; }
    // "Available cash is  10.8% of house price."
    const std::string& GetResult() const { return Result; }

  private:
    Money Income;
    Money CashAvailable;
    double Rate = 0.0;
    std::int32_t NumPayments = 0;
    Money TaxesInsurance;
    Money Maintenance;
    double PercentIncome = 0.0;
    Money AmountFinanced;
    Money HousePrice;
    std::string Result;
};

}  // namespace qv
