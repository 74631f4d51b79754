#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/finance/money.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// quorvant-cli apr --in FILE|- [--json]: the annual percentage rate of explicit advances and
// payments by the general equation of Regulation Z, Appendix J, and whether a disclosed APR
// lies within its tolerance.
int RunAprCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

// The APR of a finished schedule with the one-time fees, for "amort --apr": {"APR": percent,
// each APR detail figure by name, "Disclosure": the four boxed figures}. Finance error 410
// when no rate balances the flows.
nlohmann::json ScheduleAprJson(const TschFlexAmort& schedule, Money oneTimeFees);

}  // namespace qv
