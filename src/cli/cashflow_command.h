#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

// quorvant-cli cashflow npv|irr --in FILE|- [--json]: the net present value or the internal
// rate of return of a cash-flow list given as JSON (from FILE, or standard input for "-").
int RunCashflowCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace qv
