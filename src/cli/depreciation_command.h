#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

// quorvant-cli depreciation --in FILE|- [--json|--csv]: the MACRS schedule of one asset given
// as a JSON object (from FILE, or standard input for "-"): its yearly deductions and the basis
// each year leaves, as an aligned table, as CSV, or as JSON with the total, the special
// allowance taken and whether automobile limits stretched the schedule past its recovery period.
int RunDepreciationCommand(const std::vector<std::string>& args, std::istream& in,
                           std::ostream& out, std::ostream& err);

}  // namespace qv
