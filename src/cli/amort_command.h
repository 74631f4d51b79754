#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qv {

// quorvant-cli amort --in FILE|- [--json|--csv]: the flexible amortization schedule of a loan
// given as one JSON object keyed by the schedule's input names (from FILE, or standard input
// for "-"). Prints an aligned table of the rows, the rows as CSV, or the solved inputs, the
// results and the rows as JSON.
int RunAmortCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);

}  // namespace qv
